#include "report/output/DataExport.h"

#include "report/layout/DocumentLayout.h"
#include "report/output/ZipWriter.h"
#include "util/Decimal.h"
#include "report/util/ReportFormat.h"

#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <memory>

namespace {
enum class NCellKind { Text, Number, Date };

struct TExportColumn {
    QString Caption;
    int Field = -1; // -2 row number
    NCellKind Kind = NCellKind::Text;
    int Decimals = 0;
    QString Format;
    double WidthMM = 25;
};

// The template's columns, or every field of the dataset when the template lists none.
QList<TExportColumn> ExportColumns(const TReportTemplate &report, const TReportData *data)
{
    QList<TExportColumn> cols;
    if (!report.Columns.isEmpty()) {
        for (const TListColumn &c : report.Columns) {
            TExportColumn e;
            e.Caption = c.Caption;
            e.Field = c.Field == QLatin1String("#") ? -2 : (data ? data->FieldIndex(c.Field) : -1);
            e.Format = c.Format;
            e.WidthMM = c.Width;
            if (e.Field == -2 || IsNumberFormat(c.Format, &e.Decimals))
                e.Kind = NCellKind::Number;
            else if (c.Format.startsWith(QLatin1String("date"), Qt::CaseInsensitive))
                e.Kind = NCellKind::Date;
            cols.append(e);
        }
    } else if (data) {
        const QStringList names = data->FieldNames();
        for (int i = 0; i < names.size(); ++i) {
            TExportColumn e;
            e.Caption = names[i];
            e.Field = i;
            cols.append(e);
        }
    }
    return cols;
}

struct TCell {
    NCellKind Kind = NCellKind::Text;
    QString Text;   // text, or plain number
    QDateTime Date;
};

TCell CellOf(const TExportColumn &col, const TReportData *data, int row)
{
    TCell cell;
    if (col.Field == -2) {
        cell.Kind = NCellKind::Number;
        cell.Text = QString::number(row + 1);
        return cell;
    }
    if (col.Field < 0 || !data)
        return cell;
    const QVariant raw = data->Value(row, col.Field);
    if (col.Kind == NCellKind::Number) {
        bool ok = false;
        const TDecimal d = TDecimal::FromVariant(raw, &ok);
        if (ok) {
            // The exact value without trailing zeros of the fraction: 1500.0000 -> 1500
            cell.Kind = NCellKind::Number;
            cell.Text = d.Trimmed().ToPlain();
            return cell;
        }
    } else if (col.Kind == NCellKind::Date) {
        const QDateTime dt = ReportDateTimeValue(raw);
        if (dt.isValid()) {
            cell.Kind = NCellKind::Date;
            cell.Date = dt;
            cell.Text = FormatReportValue(col.Format, raw, data->DisplayText(row, col.Field));
            return cell;
        }
    }
    cell.Text = FormatReportValue(col.Kind == NCellKind::Text ? col.Format : QString(), raw,
                                  data->DisplayText(row, col.Field));
    return cell;
}

QString CsvQuoted(const QString &text)
{
    if (!text.contains(';') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    QString s = text;
    s.replace('"', QLatin1String("\"\""));
    return '"' + s + '"';
}

QString XmlText(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue; // not allowed in XML 1.0
        switch (u) {
        case '&': s += QLatin1String("&amp;"); break;
        case '<': s += QLatin1String("&lt;"); break;
        case '>': s += QLatin1String("&gt;"); break;
        case '"': s += QLatin1String("&quot;"); break;
        default: s += c;
        }
    }
    return s;
}

QString ColumnName(int index)
{
    QString name;
    ++index;
    while (index > 0) {
        const int r = (index - 1) % 26;
        name.prepend(QChar('A' + r));
        index = (index - 1) / 26;
    }
    return name;
}

bool WriteFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("File tidak bisa ditulis: %1").arg(file.errorString());
        return false;
    }
    return true;
}

const char *ContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>)";

const char *RootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

const char *WorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";

// Cell styles: 0 plain, 1 bold caption, 2 whole number, 3 number with decimals, 4 date.
const char *Styles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="dd mmmm yyyy"/></numFmts>
<fonts count="2"><font><sz val="10"/><name val="Arial"/></font><font><b/><sz val="10"/><name val="Arial"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="5">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>
<xf numFmtId="3" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="4" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
</cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>)";

QString SheetName(const QString &title)
{
    QString name = title;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Laporan") : name;
}
} // namespace

QByteArray CsvBytes(const TReportTemplate &report, const TReportSources &sources)
{
    const QList<TExportColumn> cols = ExportColumns(report, sources.Main);
    QString out;
    QStringList line;
    for (const TExportColumn &c : cols)
        line.append(CsvQuoted(c.Caption));
    out += line.join(';') + QLatin1String("\r\n");
    const int rows = sources.Main ? sources.Main->RowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (const TExportColumn &c : cols) {
            const TCell cell = CellOf(c, sources.Main, r);
            line.append(CsvQuoted(cell.Kind == NCellKind::Date ? cell.Date.date().toString(Qt::ISODate) : cell.Text));
        }
        out += line.join(';') + QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool ExportCsv(const TReportTemplate &report, const TReportSources &sources, const QString &fileName, QString *error)
{
    return WriteFile(fileName, CsvBytes(report, sources), error);
}

bool ExportXlsx(const TReportTemplate &report, const TReportSources &sources, const QString &fileName, QString *error)
{
    const QList<TExportColumn> cols = ExportColumns(report, sources.Main);
    QString sheet;
    sheet += QLatin1String(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                           "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    if (!cols.isEmpty()) {
        sheet += QLatin1String("<cols>");
        for (int c = 0; c < cols.size(); ++c)
            sheet += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>")
                         .arg(c + 1)
                         .arg(qBound(6.0, cols[c].WidthMM / 2.0, 80.0), 0, 'f', 1);
        sheet += QLatin1String("</cols>");
    }
    sheet += QLatin1String("<sheetData>");
    auto textCell = [](const QString &ref, const QString &text, int style) {
        return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"%2><is><t xml:space=\"preserve\">%3</t></is></c>")
            .arg(ref, style ? QStringLiteral(" s=\"%1\"").arg(style) : QString(), XmlText(text));
    };
    sheet += QLatin1String("<row r=\"1\">");
    for (int c = 0; c < cols.size(); ++c)
        sheet += textCell(ColumnName(c) + '1', cols[c].Caption, 1);
    sheet += QLatin1String("</row>");
    const int rows = sources.Main ? sources.Main->RowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        const QString rowRef = QString::number(r + 2);
        sheet += QStringLiteral("<row r=\"%1\">").arg(rowRef);
        for (int c = 0; c < cols.size(); ++c) {
            const TCell cell = CellOf(cols[c], sources.Main, r);
            const QString ref = ColumnName(c) + rowRef;
            if (cell.Kind == NCellKind::Number) {
                sheet += QStringLiteral("<c r=\"%1\" s=\"%2\"><v>%3</v></c>")
                             .arg(ref)
                             .arg(cols[c].Decimals > 0 ? 3 : 2)
                             .arg(cell.Text);
            } else if (cell.Kind == NCellKind::Date) {
                // Spreadsheet dates count days from 30 December 1899.
                const qint64 serial = QDate(1899, 12, 30).daysTo(cell.Date.date());
                sheet += QStringLiteral("<c r=\"%1\" s=\"4\"><v>%2</v></c>").arg(ref).arg(serial);
            } else if (!cell.Text.isEmpty()) {
                sheet += textCell(ref, cell.Text, 0);
            }
        }
        sheet += QLatin1String("</row>");
    }
    sheet += QLatin1String("</sheetData></worksheet>");

    const QString workbook =
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       "\n<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                       "<sheets><sheet name=\"%1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
            .arg(XmlText(SheetName(report.Title)));

    TZipWriter zip;
    zip.AddFile(QStringLiteral("[Content_Types].xml"), ContentTypes);
    zip.AddFile(QStringLiteral("_rels/.rels"), RootRels);
    zip.AddFile(QStringLiteral("xl/workbook.xml"), workbook.toUtf8());
    zip.AddFile(QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRels);
    zip.AddFile(QStringLiteral("xl/styles.xml"), Styles);
    zip.AddFile(QStringLiteral("xl/worksheets/sheet1.xml"), sheet.toUtf8());
    return zip.Save(fileName, error);
}

namespace {
// A list body as rich text: the title and one table of the columns' captions and printed cells.
std::unique_ptr<QTextDocument> ListDocument(const TReportTemplate &report, const TReportSources &sources)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cursor(doc.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    if (!report.Title.isEmpty()) {
        cursor.insertText(report.Title, bold);
        cursor.insertBlock();
    }
    const QList<TExportColumn> cols = ExportColumns(report, sources.Main);
    if (cols.isEmpty())
        return doc;
    const int rows = sources.Main ? sources.Main->RowCount() : 0;
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setCellPadding(2);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextTable *table = cursor.insertTable(rows + 1, int(cols.size()), format);
    for (int c = 0; c < cols.size(); ++c)
        table->cellAt(0, c).firstCursorPosition().insertText(cols[c].Caption, bold);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols.size(); ++c) {
            const TExportColumn &col = cols[c];
            QString text;
            if (col.Field == -2)
                text = QString::number(r + 1);
            else if (col.Field >= 0)
                text = FormatReportValue(col.Format, sources.Main->Value(r, col.Field),
                                         sources.Main->DisplayText(r, col.Field));
            table->cellAt(r + 1, c).firstCursorPosition().insertText(text);
        }
    }
    return doc;
}
} // namespace

bool ExportOdt(const TReportTemplate &report, const TReportSources &sources, const QString &fileName, QString *error)
{
    std::unique_ptr<QTextDocument> doc = report.Body == NReportBody::List ? ListDocument(report, sources)
                                                                          : TDocumentLayout::MergedDocument(report, sources);
    // The text flows into the word processor's own pages: page numbers of the body are left out.
    for (const QString &field : {QStringLiteral("{{Pages}}"), QStringLiteral("{{Page}}")})
        for (QTextCursor c = doc->find(field); !c.isNull(); c = doc->find(field, c))
            c.removeSelectedText();
    QTextDocumentWriter writer(fileName, "odf");
    if (!writer.write(doc.get())) {
        if (error)
            *error = QStringLiteral("File ODT tidak bisa ditulis: %1").arg(fileName);
        return false;
    }
    return true;
}
