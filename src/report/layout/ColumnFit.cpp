#include "report/layout/ColumnFit.h"

#include <QtGlobal>

QList<double> ShareWidths(const QList<double> &wanted, const QList<double> &minimum, double total)
{
    const int n = wanted.size();
    QList<double> widths(n, 0.0);
    QList<bool> pinned(n, false);
    // Columns that would get less than their minimum are pinned at it; the others share what is
    // left in proportion. Pinning one can push another below its minimum, so repeat until stable.
    for (bool changed = true; changed;) {
        changed = false;
        double free = total;
        double share = 0;
        for (int c = 0; c < n; ++c) {
            if (pinned[c])
                free -= minimum[c];
            else
                share += wanted[c];
        }
        for (int c = 0; c < n; ++c) {
            if (pinned[c]) {
                widths[c] = minimum[c];
                continue;
            }
            widths[c] = share > 0 ? qMax(0.0, free) * wanted[c] / share : 0;
            if (widths[c] < minimum[c]) {
                pinned[c] = true;
                changed = true;
            }
        }
    }
    return widths;
}

TColumnFitResult FitColumns(const QList<TColumnNeeds> &columns, double available, double padding, bool stretch)
{
    TColumnFitResult result;
    QList<double> wanted;
    double wantedTotal = 0;
    double textTotal = 0;
    for (const TColumnNeeds &c : columns) {
        wanted.append(qMax(1.0, c.Wanted));
        wantedTotal += wanted.last();
        textTotal += c.TextMin;
    }
    const double paddingTotal = padding * columns.size();
    // The largest font scale at which every column's unbreakable text fits the paper.
    if (textTotal > 0 && textTotal + paddingTotal > available) {
        result.FontScale = qMax(MinFontScale, (available - paddingTotal) / textTotal);
        result.Fits = textTotal * result.FontScale + paddingTotal <= available + 1e-9;
    }
    QList<double> minimum;
    double minimumTotal = 0;
    for (const TColumnNeeds &c : columns) {
        minimum.append(c.TextMin * result.FontScale + padding);
        minimumTotal += minimum.last();
    }
    if (minimumTotal > available) {
        // Even the smallest fonts leave text too wide: keep the table on the paper and let the
        // widest texts break.
        for (double &m : minimum)
            m *= available / minimumTotal;
        minimumTotal = available;
    }
    double total = stretch || wantedTotal > available ? available : wantedTotal;
    if (minimumTotal > total)
        total = qMin(available, minimumTotal);
    result.Widths = ShareWidths(wanted, minimum, total);
    return result;
}
