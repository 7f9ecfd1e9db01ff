#include "report/output/DataExport.h"

#include "report/layout/DocumentLayout.h"
#include "util/Decimal.h"
#include "report/util/ReportFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

#include <algorithm>
#include <clocale>
#include <locale.h>
#include <memory>

#include <xlsxwriter.h>

namespace {
enum class NCellKind { Text, Number, Date, Any };

struct TExportColumn {
    QString Caption;
    int Field = -1; // -2 row number
    NCellKind Kind = NCellKind::Text;
    int Decimals = 0;      // most decimals of a number column
    int LeastDecimals = 0; // decimals always shown
    bool WithTime = false; // a date column that shows the time too
    bool Year = false;     // a year: a whole number without thousands separator
    QString Format;
    NTotalKind Total = NTotalKind::None;
    double WidthMM = 25;
};

// The template's columns, or every field of the dataset when the template lists none (each
// cell then takes the kind of its value).
QList<TExportColumn> ExportColumns(const TReportTemplate &report, const TReportData *data)
{
    QList<TExportColumn> cols;
    if (!report.Columns.isEmpty()) {
        for (const TListColumn &c : report.Columns) {
            TExportColumn e;
            e.Caption = c.Caption;
            e.Field = c.Field == QLatin1String("#") ? -2 : (data ? data->FieldIndex(c.Field) : -1);
            e.Format = c.Format;
            e.Total = c.Total;
            e.WidthMM = c.Width;
            if (e.Field == -2 || IsNumberFormat(c.Format, &e.Decimals, &e.LeastDecimals)) {
                e.Kind = NCellKind::Number;
            } else if (c.Format.compare(QLatin1String("year"), Qt::CaseInsensitive) == 0) {
                e.Kind = NCellKind::Number;
                e.Year = true;
            } else if (c.Format.startsWith(QLatin1String("date"), Qt::CaseInsensitive)) {
                e.Kind = NCellKind::Date;
                e.WithTime = c.Format.startsWith(QLatin1String("datetime"), Qt::CaseInsensitive);
            }
            cols.append(e);
        }
    } else if (data) {
        const QStringList names = data->FieldNames();
        for (int i = 0; i < names.size(); ++i) {
            TExportColumn e;
            e.Caption = names[i];
            e.Field = i;
            e.Kind = NCellKind::Any;
            e.Decimals = MaxNumberDecimals;
            cols.append(e);
        }
    }
    return cols;
}

struct TCell {
    NCellKind Kind = NCellKind::Text;
    QString Text;    // text, or a number's plain digits ("." before decimals)
    QDateTime Date;
    bool WithTime = false;
};

bool IsNumberValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A printed cell may separate its lines with a line of dashes (the location code over the goods
// code); a spreadsheet cell keeps the lines, not the rule.
QString WithoutRuleLines(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    static const QRegularExpression rule(QStringLiteral("^\\s*-{3,}\\s*$"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return rule.match(l).hasMatch(); }))
        return text;
    lines.removeIf([](const QString &l) { return rule.match(l).hasMatch(); });
    for (QString &l : lines)
        l = l.trimmed();
    return lines.join(QLatin1Char('\n'));
}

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
    NCellKind kind = col.Kind;
    bool withTime = col.WithTime;
    if (kind == NCellKind::Any) {
        // A dataset without columns: numbers and dates by the type of the value.
        const int type = raw.typeId();
        kind = IsNumberValue(raw) ? NCellKind::Number
               : type == QMetaType::QDate ? NCellKind::Date
               : type == QMetaType::QDateTime ? NCellKind::Date
                                              : NCellKind::Text;
        withTime = type == QMetaType::QDateTime;
    }
    if (kind == NCellKind::Number) {
        bool ok = false;
        const TDecimal d = TDecimal::FromVariant(raw, &ok);
        if (ok) {
            // The exact value without trailing zeros of the fraction: 1500.0000 -> 1500
            cell.Kind = NCellKind::Number;
            cell.Text = d.Trimmed().ToPlain();
            return cell;
        }
    } else if (kind == NCellKind::Date) {
        const QDateTime dt = ReportDateTimeValue(raw);
        if (dt.isValid()) {
            cell.Kind = NCellKind::Date;
            cell.Date = dt;
            cell.WithTime = withTime;
            return cell;
        }
    }
    cell.Text = WithoutRuleLines(FormatReportValue(col.Kind == NCellKind::Text ? col.Format : QString(), raw,
                                                   data->DisplayText(row, col.Field)));
    return cell;
}

// Whether a spreadsheet opening the file could take the text for a formula: it begins with "=",
// "+", "-", "@", a tab or a carriage return. A plain number ("-5", "+2500.75") or a lone sign is
// read as a value and runs nothing, so it stays as it is (amounts of a list without columns
// arrive as exact text).
bool CouldBeFormula(const QString &text)
{
    if (text.isEmpty() || !QStringView(u"=+-@\t\r").contains(text.front()))
        return false;
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?[0-9]*([.,][0-9]+)?$"));
    return !plainNumber.match(text).hasMatch();
}

// A text field: quoted when it holds the separator, quotes or line breaks; a text a spreadsheet
// could take for a formula gets a leading "'" inside the quotes, so it is read as text.
QString CsvQuoted(const QString &text)
{
    const bool formula = CouldBeFormula(text);
    if (!formula && !text.contains(';') && !text.contains('"') && !text.contains('\n') && !text.contains('\r'))
        return text;
    QString s = formula ? QLatin1Char('\'') + text : text;
    s.replace('"', QLatin1String("\"\""));
    return '"' + s + '"';
}

// A cell as CSV text. Numbers take "," before decimals and no grouping, as a spreadsheet in an
// Indonesian locale reads them back as numbers; dates are ISO dates (with the time if shown).
QString CsvText(const TCell &cell)
{
    switch (cell.Kind) {
    case NCellKind::Number: {
        QString s = cell.Text;
        s.replace('.', ',');
        return s;
    }
    case NCellKind::Date:
        return cell.WithTime ? cell.Date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : cell.Date.date().toString(Qt::ISODate);
    default:
        return CsvQuoted(cell.Text);
    }
}

// Writes the whole file or nothing: the bytes go to a new file that replaces the old one only
// when everything was written.
bool WriteFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("File tidak bisa ditulis: %1\nFolder tidak ada, tidak boleh ditulis, atau nama itu "
                                    "sebuah folder (%2).").arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("File tidak bisa ditulis: %1\nPenulisan gagal, mungkin disk penuh (%2).")
                         .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    return true;
}

// Sums and counts of the columns that have a total, over all rows, as the printed grand total.
QList<TDecimal> ColumnTotals(const QList<TExportColumn> &cols, const TReportData *data)
{
    QList<TDecimal> totals(cols.size());
    const int rows = data ? data->RowCount() : 0;
    for (int c = 0; c < cols.size(); ++c) {
        if (cols[c].Total == NTotalKind::None || cols[c].Field < 0)
            continue;
        qint64 count = 0;
        for (int r = 0; r < rows; ++r) {
            const QVariant v = data->Value(r, cols[c].Field);
            if (v.isNull())
                continue;
            ++count;
            bool ok = false;
            const TDecimal d = TDecimal::FromVariant(v, &ok);
            if (ok && cols[c].Total == NTotalKind::Sum)
                totals[c] += d;
        }
        if (cols[c].Total == NTotalKind::Count)
            totals[c] = TDecimal::FromInt(count);
    }
    return totals;
}

// The spreadsheet's number format of a column: "#,##0" with the decimals the report prints.
// The reader's locale shows the separators: 1.234.567,50 in Indonesian settings.
QByteArray NumberFormatCode(const TExportColumn &col)
{
    if (col.Field == -2)
        return QByteArray(); // row numbers: no thousands separator
    if (col.Year)
        return QByteArrayLiteral("0");
    if (col.Kind == NCellKind::Any)
        return QByteArrayLiteral("General");
    QByteArray code = QByteArrayLiteral("#,##0");
    if (col.Decimals > 0)
        code += '.' + QByteArray(col.LeastDecimals, '0') + QByteArray(col.Decimals - col.LeastDecimals, '#');
    return code;
}

// A column printed with "as many decimals as the value has" (number:0-2) takes, per cell, a
// format with exactly the value's decimals: a fixed "#,##0.##" would show a whole 20 as "20.".
QByteArray CellNumberFormatCode(const TExportColumn &col, const QString &plain)
{
    if (col.Field == -2 || col.Kind == NCellKind::Any || col.LeastDecimals >= col.Decimals)
        return NumberFormatCode(col);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const int decimals = qBound(col.LeastDecimals, point < 0 ? 0 : int(plain.size() - point - 1), col.Decimals);
    QByteArray code = QByteArrayLiteral("#,##0");
    if (decimals > 0)
        code += '.' + QByteArray(decimals, '0');
    return code;
}

// The sheet's name: the title without the characters a sheet name may not hold, at most 31
// characters, shortened at a word's end.
QString SheetName(const QString &title)
{
    QString name = title.simplified();
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    name = name.trimmed();
    if (name.size() > 31) {
        const qsizetype space = name.lastIndexOf(QLatin1Char(' '), 31);
        name = space > 0 ? name.left(space) : name.left(31);
    }
    while (name.startsWith('\'') || name.endsWith('\''))
        name = name.startsWith('\'') ? name.mid(1) : name.chopped(1);
    if (name.size() > 1 && name.back().isHighSurrogate())
        name.chop(1);
    return name.trimmed().isEmpty() ? QStringLiteral("Laporan") : name.trimmed();
}

// The library's failures in Indonesian.
QString XlsxErrorText(lxw_error code)
{
    switch (code) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memori tidak cukup");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("file tidak bisa dibuat");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("file sementara tidak bisa dibuat atau dibaca (disk penuh?)");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("penulisan file gagal (disk penuh?)");
    default:
        return QStringLiteral("kesalahan %1 (%2)").arg(int(code)).arg(QString::fromUtf8(lxw_strerror(code)));
    }
}

// The library prints numbers (cell values, dates, column widths) with the C library's printf,
// which follows LC_NUMERIC; the program runs under the user's locale, and under an Indonesian
// one 1234567.5 would come out as "1234567,5", which no spreadsheet reads as a number. While
// the workbook is written this thread uses the C locale.
class TCNumbers {
public:
    TCNumbers() : FC(newlocale(LC_ALL_MASK, "C", locale_t(nullptr)))
    {
        if (FC)
            FPrevious = uselocale(FC);
    }
    ~TCNumbers()
    {
        if (FC) {
            uselocale(FPrevious);
            freelocale(FC);
        }
    }
    TCNumbers(const TCNumbers &) = delete;
    TCNumbers &operator=(const TCNumbers &) = delete;

private:
    locale_t FC = nullptr;
    locale_t FPrevious = nullptr;
};

// One workbook being written; the library's formats by number format and boldness.
class TXlsxSheet {
public:
    TXlsxSheet(const QByteArray &path, const QString &title)
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE; // rows go straight to disk: any number of rows
        FBook = workbook_new_opt(path.constData(), &options);
        if (!FBook)
            return;
        FSheet = workbook_add_worksheet(FBook, SheetName(title).toUtf8().constData());
        if (!FSheet)
            FSheet = workbook_add_worksheet(FBook, "Laporan");
    }
    ~TXlsxSheet()
    {
        if (FBook)
            Close();
    }
    bool Ok() const { return FBook && FSheet; }
    lxw_worksheet *Sheet() const { return FSheet; }

    lxw_format *Format(const QByteArray &numberFormat, bool bold)
    {
        if (numberFormat.isEmpty() && !bold)
            return nullptr;
        const QByteArray key = numberFormat + (bold ? "|b" : "|");
        lxw_format *&format = FFormats[key];
        if (!format) {
            format = workbook_add_format(FBook);
            if (!numberFormat.isEmpty())
                format_set_num_format(format, numberFormat.constData());
            if (bold)
                format_set_bold(format);
        }
        return format;
    }

    // Writes the package; the first failure of a write or of closing is kept.
    lxw_error Close()
    {
        const lxw_error closed = workbook_close(FBook);
        FBook = nullptr;
        return FFirstError != LXW_NO_ERROR ? FFirstError : closed;
    }
    void Check(lxw_error code)
    {
        if (code != LXW_NO_ERROR && FFirstError == LXW_NO_ERROR)
            FFirstError = code;
    }

    void Text(int row, int col, const QString &text, lxw_format *format)
    {
        if (text.isEmpty())
            return;
        // A cell holds at most 32767 characters.
        constexpr int CellTextMax = 32767;
        QString s = text.left(CellTextMax);
        if (s.size() < text.size() && s.back().isHighSurrogate())
            s.chop(1);
        Check(worksheet_write_string(FSheet, row, col, s.toUtf8().constData(), format));
    }
    void Number(int row, int col, const QString &plain, lxw_format *format)
    {
        Check(worksheet_write_number(FSheet, row, col, plain.toDouble(), format));
    }
    void Date(int row, int col, const QDateTime &value, bool withTime, lxw_format *format)
    {
        const QDate d = value.date();
        const QTime t = withTime ? value.time() : QTime(0, 0);
        if (d.year() < 1900 || d.year() > 9999) {
            // Outside the spreadsheet's calendar: the date as text.
            Text(row, col, withTime ? value.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : d.toString(QStringLiteral("dd/MM/yyyy")), nullptr);
            return;
        }
        lxw_datetime dt = {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
        Check(worksheet_write_datetime(FSheet, row, col, &dt, format));
    }

private:
    lxw_workbook *FBook = nullptr;
    lxw_worksheet *FSheet = nullptr;
    QHash<QByteArray, lxw_format *> FFormats;
    lxw_error FFirstError = LXW_NO_ERROR;
};

// Writes the sheet to path (a file the caller owns); false with the reason in error.
// headerLines: written above the table (title, institution, period, room), one per row, with an
// empty row before the table; the table's caption row stays the only row of the filter's
// captions and is frozen. signatures: the signature blocks' lines as printed, written below the
// table and its total after an empty row, the blocks side by side as on paper.
bool WriteXlsxSheet(const QString &title, const QStringList &headerLines, const QString &totalCaption,
                    const QList<TExportColumn> &cols, const TReportData *data, const QList<QStringList> &signatures,
                    const QString &path, QString *error)
{
    const TCNumbers cNumbers;
    TXlsxSheet book(QFile::encodeName(path), title);
    if (!book.Ok()) {
        if (error)
            *error = QStringLiteral("Spreadsheet tidak bisa disiapkan: memori tidak cukup");
        return false;
    }
    lxw_worksheet *sheet = book.Sheet();
    const int rows = data ? data->RowCount() : 0;
    const int last = int(cols.size()) - 1;

    // Column widths as in the template (mm at 96 pixels per inch).
    for (int c = 0; c <= last; ++c)
        book.Check(worksheet_set_column_pixels(sheet, c, c, qMax(1, qRound(cols[c].WidthMM * 96 / 25.4)), nullptr));
    // The table starts below the header block and its empty row.
    const int top = headerLines.isEmpty() ? 0 : int(headerLines.size()) + 1;
    if (last >= 0) {
        worksheet_freeze_panes(sheet, top + 1, 0);
        book.Check(worksheet_autofilter(sheet, top, 0, top + rows, last));
    }

    lxw_format *caption = book.Format(QByteArray(), true);
    for (int i = 0; i < headerLines.size(); ++i)
        book.Text(i, 0, headerLines[i], caption);
    for (int c = 0; c <= last; ++c)
        book.Text(top, c, cols[c].Caption, caption);

    QList<lxw_format *> numberFormats;
    for (const TExportColumn &col : cols)
        numberFormats.append(book.Format(NumberFormatCode(col), false));
    lxw_format *dateFormat = book.Format("dd/mm/yyyy", false);
    lxw_format *dateTimeFormat = book.Format("dd/mm/yyyy hh:mm", false);
    for (int r = 0; r < rows; ++r) {
        const int row = top + r + 1;
        for (int c = 0; c <= last; ++c) {
            const TCell cell = CellOf(cols[c], data, r);
            if (cell.Kind == NCellKind::Number)
                book.Number(row, c, cell.Text,
                            cols[c].LeastDecimals < cols[c].Decimals ? book.Format(CellNumberFormatCode(cols[c], cell.Text), false)
                                                                     : numberFormats[c]);
            else if (cell.Kind == NCellKind::Date)
                book.Date(row, c, cell.Date, cell.WithTime, cell.WithTime ? dateTimeFormat : dateFormat);
            else
                book.Text(row, c, cell.Text, nullptr);
        }
    }

    // The grand total below the rows, as values, outside the filtered range.
    const bool totals = std::any_of(cols.begin(), cols.end(), [](const TExportColumn &c) { return c.Total != NTotalKind::None; });
    if (totals) {
        const QList<TDecimal> sums = ColumnTotals(cols, data);
        const int row = top + rows + 1;
        for (int c = 0; c <= last; ++c) {
            if (cols[c].Total == NTotalKind::None)
                continue;
            const QByteArray code = cols[c].Total == NTotalKind::Count ? QByteArrayLiteral("#,##0") : NumberFormatCode(cols[c]);
            book.Number(row, c, sums[c].Trimmed().ToPlain(), book.Format(code, true));
        }
        if (cols[0].Total == NTotalKind::None)
            book.Text(row, 0, totalCaption.isEmpty() ? QStringLiteral("Total") : totalCaption, caption);
    }

    const int signatureTop = top + rows + (totals ? 3 : 2);
    const int step = signatures.isEmpty() ? 1 : qMax(1, int(cols.size() / signatures.size()));
    // Row by row: the sheet is written in row order.
    qsizetype lines = 0;
    for (const QStringList &block : signatures)
        lines = qMax(lines, block.size());
    for (int i = 0; i < lines; ++i)
        for (int b = 0; b < signatures.size(); ++b)
            book.Text(signatureTop + i, qMin(b * step, qMax(0, last)), signatures[b].value(i), nullptr);

    const lxw_error result = book.Close();
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("File XLSX tidak bisa ditulis: %1").arg(XlsxErrorText(result));
        return false;
    }
    return true;
}
} // namespace

QList<TListColumn> PrintedFieldColumns(const TReportTemplate &report, const TReportData *main,
                                       const std::function<QString(const QString &field)> &caption)
{
    QList<TListColumn> cols;
    if (!main || !caption)
        return cols;
    static const QRegularExpression mergeField(
        QStringLiteral("\\{\\{\\s*(?:#if\\s+!?)?(?:Nota\\.)?([A-Za-z_][A-Za-z0-9_]*)\\s*(\\|\\s*[a-z]+)?"));
    QStringList seen;
    for (auto it = mergeField.globalMatch(report.Html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString field = m.captured(1);
        if (seen.contains(field, Qt::CaseInsensitive) || main->FieldIndex(field) < 0)
            continue;
        seen << field;
        const QString text = caption(field);
        if (text.isEmpty())
            continue;
        TListColumn c;
        c.Field = field;
        c.Caption = text;
        c.Width = 40;
        if (m.captured(2).contains(QLatin1String("date")))
            c.Format = QStringLiteral("date");
        cols.append(c);
    }
    return cols;
}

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
        for (const TExportColumn &c : cols)
            line.append(CsvText(CellOf(c, sources.Main, r)));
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
    // The library writes to a file of its own; the finished package then replaces the target
    // in one step, so a failed export never leaves half a file under the user's name.
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/inventarisasi-XXXXXX.xlsx"));
    if (!temp.open()) {
        if (error)
            *error = QStringLiteral("File sementara tidak bisa dibuat: %1").arg(temp.errorString());
        return false;
    }
    temp.close();
    const QString title = report.Title.isEmpty() ? QFileInfo(fileName).completeBaseName() : report.Title;
    // A list's report header (institution, title, period, room) above its table, its lines as
    // printed, the empty ones left out.
    // Its signature blocks below the table, so the sheet names who signs as the paper does; the
    // blank lines kept free for the signature are left out.
    QStringList header;
    QList<QStringList> signatures;
    if (report.Body == NReportBody::List) {
        TMergeContext merge(sources);
        for (const TReportTextLine &line : report.ReportHeader) {
            QString text;
            if (merge.MergeLine(line.Text, &text) && !text.trimmed().isEmpty())
                header << text.trimmed();
        }
        for (const TSignatureBlock &block : report.Signatures) {
            QStringList lines;
            for (const QString &line : block.Lines) {
                QString text;
                if (merge.MergeLine(line, &text) && !text.trimmed().isEmpty())
                    lines << text.trimmed();
            }
            signatures << lines;
        }
    }
    if (!WriteXlsxSheet(title, header, report.TotalCaption, ExportColumns(report, sources.Main), sources.Main,
                        signatures, temp.fileName(), error))
        return false;
    QFile written(temp.fileName());
    if (!written.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("File sementara tidak bisa dibaca: %1").arg(written.errorString());
        return false;
    }
    return WriteFile(fileName, written.readAll(), error);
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
