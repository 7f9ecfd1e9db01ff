#pragma once
// Column expressions that several report statements share (letters, regulations).

#include <QString>

// The Indonesian weekday of a date column, as `namahari` ("Minggu" ... "Sabtu").
QString WeekdayColumn(const QString &column);
// The Indonesian month name of a date column, as `namabulan` ("Januari" ... "Desember").
QString MonthNameColumn(const QString &column);
// The leave letters' `cutilain` (the employee's other leave of the same year, one line per
// request; "-" without any) and `lamacuti` (the days of the request itself), over the request aliased pi.
QString LeaveHistoryColumns();
