#include "XlsxReader.h"

#include "ImportValues.h"
#include "util/Errors.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <zip.h>

namespace {

// The open archive; closed (without writing) when it goes away.
class TZipArchive {
public:
    explicit TZipArchive(const QString &fileName)
    {
        int error = 0;
        FZip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error);
    }
    ~TZipArchive()
    {
        if (FZip)
            zip_discard(FZip);
    }
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    bool IsOpen() const { return FZip != nullptr; }
    bool Has(const QString &name) const { return zip_name_locate(FZip, name.toUtf8().constData(), 0) >= 0; }
    // The entry's bytes; empty when it is missing.
    QByteArray Read(const QString &name) const
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(FZip, name.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return {};
        zip_file_t *file = zip_fopen(FZip, name.toUtf8().constData(), 0);
        if (!file)
            return {};
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        if (read != zip_int64_t(st.size))
            throw EInvError(QStringLiteral("Bagian %1 dari file XLSX rusak").arg(name));
        return bytes;
    }

private:
    zip_t *FZip = nullptr;
};

QList<QString> SharedStrings(const QByteArray &xml)
{
    QList<QString> strings;
    QXmlStreamReader r(xml);
    QString current;
    int depthInPhonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("si"))
                current.clear();
            else if (r.name() == QLatin1String("rPh"))
                ++depthInPhonetic;
            else if (r.name() == QLatin1String("t") && depthInPhonetic == 0)
                current += r.readElementText();
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("si"))
                strings << current;
            else if (r.name() == QLatin1String("rPh"))
                --depthInPhonetic;
        }
    }
    return strings;
}

// Whether a number format code shows a date: d, m or y outside quotes, brackets and escapes
// (an elapsed time "[h]:mm" alone is no date).
bool IsDateFormatCode(const QString &code)
{
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('['))
            bracket = true;
        else if (c == QLatin1Char(']'))
            bracket = false;
        else if (bracket)
            continue;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (QStringLiteral("dDyY").contains(c))
            return true;
        else if ((c == QLatin1Char('m') || c == QLatin1Char('M')) && !code.contains(QLatin1Char('h'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Per cell style index: whether its number format is a date.
QList<bool> DateStyles(const QByteArray &xml)
{
    QHash<int, bool> customDate;
    QList<bool> styles;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("numFmt")) {
                customDate.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                                  IsDateFormatCode(r.attributes().value(QLatin1String("formatCode")).toString()));
            } else if (r.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && r.name() == QLatin1String("xf")) {
                const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
                const bool builtInDate = (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) ||
                                         (id >= 50 && id <= 58);
                styles << (customDate.contains(id) ? customDate.value(id) : builtInDate);
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

// The worksheet part of the workbook's first sheet.
QString FirstSheetPart(const TZipArchive &zip)
{
    QString relId;
    QXmlStreamReader wb(zip.Read(QStringLiteral("xl/workbook.xml")));
    while (!wb.atEnd() && relId.isEmpty()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : wb.attributes())
                if (a.name() == QLatin1String("id"))
                    relId = a.value().toString();
    }
    QXmlStreamReader rels(zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd() && !relId.isEmpty()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship") &&
            rels.attributes().value(QLatin1String("Id")) == relId) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            if (target.startsWith(QLatin1Char('/')))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// The 0-based column of a reference ("C12" -> 2); -1 without letters.
int ColumnOf(QStringView ref)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

} // namespace

TSheet ReadXlsx(const QString &fileName)
{
    TZipArchive zip(fileName);
    if (!zip.IsOpen() || !zip.Has(QStringLiteral("xl/workbook.xml")))
        throw EInvError("File bukan file XLSX yang dapat dibaca: " + fileName);
    const QList<QString> strings = SharedStrings(zip.Read(QStringLiteral("xl/sharedStrings.xml")));
    const QList<bool> dateStyles = DateStyles(zip.Read(QStringLiteral("xl/styles.xml")));
    const QString part = FirstSheetPart(zip);
    if (!zip.Has(part))
        throw EInvError("File XLSX tanpa lembar kerja: " + fileName);

    TSheet sheet;
    QXmlStreamReader r(zip.Read(part));
    TSheetRow row;
    int nextRow = 1;
    // The cell being read.
    int column = -1;
    QString type;
    int style = 0;
    QString value;
    bool hasValue = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("row")) {
                row = TSheetRow();
                const int number = r.attributes().value(QLatin1String("r")).toInt();
                row.line = number > 0 ? number : nextRow;
                nextRow = row.line + 1;
            } else if (r.name() == QLatin1String("c")) {
                const int at = ColumnOf(r.attributes().value(QLatin1String("r")));
                column = at >= 0 ? at : int(row.cells.size());
                type = r.attributes().value(QLatin1String("t")).toString();
                style = r.attributes().value(QLatin1String("s")).toInt();
                value.clear();
                hasValue = false;
            } else if (r.name() == QLatin1String("v")) {
                value = r.readElementText();
                hasValue = true;
            } else if (r.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
                value += r.readElementText();
                hasValue = true;
            }
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("c") && hasValue) {
                TSheetCell cell;
                if (type == QLatin1String("s")) {
                    const int index = value.toInt();
                    cell = TSheetCell::OfText(index >= 0 && index < strings.size() ? strings.at(index) : QString());
                } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
                           type == QLatin1String("e")) {
                    cell = TSheetCell::OfText(value);
                } else if (type == QLatin1String("d")) {
                    cell.kind = TSheetCell::Date;
                    cell.date = QDate::fromString(value.left(10), Qt::ISODate);
                    cell.text = cell.date.toString(Qt::ISODate);
                } else if (type == QLatin1String("b")) {
                    cell = TSheetCell::OfText(value == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
                } else if (style >= 0 && style < dateStyles.size() && dateStyles.at(style)) {
                    cell.kind = TSheetCell::Date;
                    cell.date = SerialDate(value.toDouble());
                    cell.text = cell.date.toString(Qt::ISODate);
                } else {
                    cell.kind = TSheetCell::Number;
                    cell.text = value.trimmed();
                }
                while (row.cells.size() <= column)
                    row.cells << TSheetCell();
                row.cells[column] = cell;
            } else if (r.name() == QLatin1String("row")) {
                sheet << row;
            }
        }
    }
    if (r.hasError())
        throw EInvError(QStringLiteral("Lembar kerja XLSX rusak: %1").arg(r.errorString()));
    return sheet;
}
