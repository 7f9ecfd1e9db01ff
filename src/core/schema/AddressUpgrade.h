#pragma once
// Older databases keep the addresses of the two parties of a power of attorney
// (g_suratkuasa.pihak1alamat and pihak2alamat) in a VARCHAR(100), so a longer address could not
// be stored whole. Part of the schema upgrade at login.

class TKvDB;

// Turns both address columns into TEXT when either is still a VARCHAR; stored addresses stay as
// they are. A database whose columns are TEXT already (or without the table) costs one query, so
// it is safe at every login.
void WidenAttorneyAddresses(TKvDB &db);
