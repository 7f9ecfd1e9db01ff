#pragma once
// The joins of an asset row to the region table, shared by the register lists and the reports.

#include <QString>

// Joins the asset (alias a) to its province (alias prop) and its regency (alias kab) in the region
// table. The region numbers are integer columns and the asset's codes are texts: the codes are
// turned into numbers (as the server compares a text with a number) before the comparison, so the
// server finds the region by its index instead of comparing every asset with every region.
QString RegionJoinsSQL();
