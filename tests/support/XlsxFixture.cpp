/*
 * Builds a one-sheet XLSX package in memory and writes it with libzip. WriteTestXlsx turns the
 * rows into worksheet XML and collects each distinct text into a shared-string table as it goes.
 * It pairs these with fixed package parts (content types, relationships, workbook, styles) and
 * adds each part to the archive through Add. The caller's parts map is checked per part name just
 * before writing, so a test can swap in its own bytes or drop a part. When any part fails to add,
 * the archive is discarded rather than closed, so no partial file is kept.
 */
#include "XlsxFixture.h"

#include <QFile>
#include <QHash>
#include <zip.h>

namespace TestSupport {

namespace {

// XML-escapes text for the shared-string table. The ampersand goes first: done later, it would
// turn the "&" of the entities just inserted into "&amp;" again.
QString Escaped(QString s)
{
    return s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

// Adds one named part, replacing an earlier part of the same name. Returns false when libzip
// refuses the source or the entry.
bool Add(zip_t *zip, const char *name, const QByteArray &bytes)
{
    // libzip reads the buffer when the archive is closed: keep a copy it frees itself.
    void *copy = malloc(size_t(bytes.size()));
    memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1);
    return source && zip_file_add(zip, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) >= 0;
}

// Turns a zero-based column index into spreadsheet letters, base 26 without a zero digit: 0 gives
// "A", 25 gives "Z", 26 gives "AA". For 27, the value becomes 28, (28 - 1) % 26 = 1 prepends "B",
// then (28 - 1) / 26 = 1 prepends "A": "AB".
QString ColumnName(int column)
{
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar('A' + (column - 1) % 26));
    return name;
}

} // namespace

bool WriteTestXlsx(const QString &path, const QList<QStringList> &rows, const QHash<QString, QByteArray> &parts)
{
    QStringList strings;
    // Each distinct text is stored once; a repeated text reuses the index of its first occurrence,
    // so the table lists texts in first-seen order.
    QHash<QString, qsizetype> indexOf; // string -> its index in strings
    QString sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 0; r < rows.size(); ++r) {
        // Rows and cell references are one-based, so row index 0 is row "1" and its first cell
        // "A1".
        sheet += QString("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QString cell = rows.at(r).at(c);
            const QString ref = ColumnName(c) + QString::number(r + 1);
            // An empty string writes no cell, but the column still counts: a row "x", "", "y"
            // gives cells A1 and C1.
            if (cell.isEmpty())
                continue;
            if (cell.startsWith("n:")) {
                // The text after "n:" is copied into the value as it stands, without escaping.
                sheet += QString("<c r=\"%1\"><v>%2</v></c>").arg(ref, cell.mid(2));
            } else if (cell.startsWith("d:")) {
                // s="1" selects the second cellXfs entry of the styles part, the one with the
                // dd/mm/yyyy format, so the serial number reads as a date.
                sheet += QString("<c r=\"%1\" s=\"1\"><v>%2</v></c>").arg(ref, cell.mid(2));
            } else {
                auto at = indexOf.find(cell);
                if (at == indexOf.end()) {
                    at = indexOf.insert(cell, strings.size());
                    strings << cell;
                }
                const qsizetype index = at.value();
                sheet += QString("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(index);
            }
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // count is the number of distinct texts, matching the si entries written below.
    QString shared = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"%1\">")
                         .arg(strings.size());
    for (const QString &s : strings)
        shared += "<si><t xml:space=\"preserve\">" + Escaped(s) + "</t></si>";
    shared += "</sst>";

    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>";
    const QByteArray rootRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Aset\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray workbookRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "styles\" Target=\"styles.xml\"/></Relationships>";
    // Style 1: a custom day/month/year format.
    const QByteArray styles =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs>"
        "</styleSheet>";

    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    const QList<QPair<QString, QByteArray>> written = {{"[Content_Types].xml", types},
                                                       {"_rels/.rels", rootRels},
                                                       {"xl/workbook.xml", workbook},
                                                       {"xl/_rels/workbook.xml.rels", workbookRels},
                                                       {"xl/styles.xml", styles},
                                                       {"xl/sharedStrings.xml", shared.toUtf8()},
                                                       {"xl/worksheets/sheet1.xml", sheet.toUtf8()}};
    bool ok = true;
    for (const auto &[name, bytes] : written) {
        // A part named in parts replaces the built one. A null QByteArray leaves the part out,
        // while a non-null empty one is still written, empty. Names in parts that are not in this
        // list are never written.
        const QByteArray content = parts.contains(name) ? parts.value(name) : bytes;
        if (!content.isNull())
            ok = ok && Add(zip, name.toUtf8().constData(), content);
    }
    if (!ok) {
        // Discarding drops the archive without writing it, so a failed build leaves no workbook at
        // the path.
        zip_discard(zip);
        return false;
    }
    // Only closing writes the file, and that is when libzip reads the buffers Add handed over; a
    // failure here still returns false.
    return zip_close(zip) == 0;
}

} // namespace TestSupport
