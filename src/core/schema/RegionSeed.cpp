/*
 * Turns the tab-separated region data file into rows, and those rows into one INSERT statement for
 * lokasi. ParseRegionRows checks every line, and RegionSeedSQL formats rows that have already been
 * checked.
 */
#include "RegionSeed.h"

#include "SqlResources.h"
#include "util/Errors.h"

#include <QStringList>

namespace {

QString DoubleQuoted(QString text)
{
    // Each embedded double quote is doubled, so a"b becomes "a""b" in the SQL text.
    text.replace('"', "\"\"");
    return '"' + text + '"';
}

// allOk is only ever cleared, so one bad number among the four cells checked marks the whole line
// bad.
int ToInt(const QString &text, bool &allOk)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        allOk = false;
    return value;
}

} // namespace

QList<TRegionRow> ParseRegionRows(const QString &text)
{
    QList<TRegionRow> rows;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QStringList cells = line.split('\t');
        bool ok = cells.size() == 6;
        TRegionRow row;
        if (ok) {
            row.idlokasi = ToInt(cells[0], ok);
            row.kode = cells[1];
            row.nama = cells[2];
            row.propinsi = ToInt(cells[3], ok);
            row.kabupatenkota = ToInt(cells[4], ok);
            row.operasional = ToInt(cells[5], ok);
        }
        // The error counts lines from 1, counting blank and comment lines too, so the number it
        // gives is the line in the file.
        if (!ok)
            throw EInvError(QString("Data lokasi rusak pada baris %1").arg(i + 1));
        rows << row;
    }
    return rows;
}

QList<TRegionRow> RegionSeedRows()
{
    return ParseRegionRows(SqlResource("lokasi.tsv"));
}

QString RegionSeedSQL(const QList<TRegionRow> &rows)
{
    QStringList values;
    values.reserve(rows.size());
    for (const TRegionRow &r : rows)
        values << QString("(%1,%2,%3,%4,%5,%6)")
                      .arg(r.idlokasi)
                      .arg(DoubleQuoted(r.kode), DoubleQuoted(r.nama))
                      .arg(r.propinsi)
                      .arg(r.kabupatenkota, 2, 10, QChar('0'))
                      .arg(r.operasional);
    return "INSERT INTO `lokasi` (`idlokasi`,`lokasi_kode`,`lokasi_nama`,`lokasi_propinsi`,"
           "`lokasi_kabupatenkota`,`operasional`) VALUES " +
           values.join(",\n");
}
