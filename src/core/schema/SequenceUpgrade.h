#pragma once
// Older databases keep the yearly sequence `no` of the documents in a TINYINT, which holds at
// most 127: the 128th document of a year could not be saved. Part of the schema upgrade at login.

class TKvDB;

// Widens every TINYINT column named `no` of the current database's tables to INT(11), keeping
// its NULL-ability, default and comment; stored values stay as they are. A database without
// such columns costs one query, so it is safe at every login.
void WidenSequenceColumns(TKvDB &db);
