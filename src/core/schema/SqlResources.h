#pragma once
// The SQL scripts and data files the program carries as resources (":/sql/<name>"):
//   create_database.sql  schema of a new database
//   terbilang.sql        the stored function terbilang, statements ended by "$$"
//   reset.sql            empties users, rights, employees, settings and numbering, seeds admin
//   sample_master.sql, sample_process.sql   sample data
//   upgrade.sql          inventory tables and seeds brought in at every login
//   lokasi.tsv           the region rows of the table lokasi

#include <QString>

// The text of a resource file; raises EInvError when the program was built without it.
QString SqlResource(const QString &name);
