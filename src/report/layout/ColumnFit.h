#pragma once
// Fitting the columns of a list to the paper: every column gets at least the width its widest
// unbreakable text needs (a number, a date, the longest word), the rest of the space is shared
// in proportion to the template's widths, and when even the minimum widths do not fit, the
// table's fonts are made smaller (down to MinFontScale) until they do.

#include <QList>

struct TColumnNeeds {
    double Wanted = 0;   // the template's width in mm
    double TextMin = 0;  // widest unbreakable text at the template's font size, mm
};

struct TColumnFitResult {
    QList<double> Widths; // mm, one per column
    double FontScale = 1; // factor for the table's font sizes, MinFontScale..1
    bool Fits = true;     // false when even the smallest fonts leave a column too narrow
};

// Smallest font scale the fitting uses (9 pt becomes about 6 pt).
constexpr double MinFontScale = 0.66;

// available: width between the margins; padding: left plus right cell padding of one column;
// stretch: fill the available width even when the wanted widths are smaller.
TColumnFitResult FitColumns(const QList<TColumnNeeds> &columns, double available, double padding, bool stretch);

// Widths for the given minimums: each at least its minimum, the space left shared in proportion
// to the wanted widths, adding up to total (or to the minimums' sum when that is larger).
QList<double> ShareWidths(const QList<double> &wanted, const QList<double> &minimum, double total);
