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
    // The entry's bytes; empty when it is missing. Throws EInvError when the entry cannot be
    // unpacked whole.
    QByteArray Read(const QString &name) const
    {
        bool damaged = false;
        const QByteArray bytes = Read(name, &damaged);
        if (damaged)
            throw EInvError(QStringLiteral("Bagian %1 dari file XLSX rusak").arg(name));
        return bytes;
    }
    // The same; damaged tells whether the entry is there but cannot be unpacked whole.
    QByteArray Read(const QString &name, bool *damaged) const
    {
        *damaged = false;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(FZip, name.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return {};
        zip_file_t *file = zip_fopen(FZip, name.toUtf8().constData(), 0);
        if (!file) {
            *damaged = true;
            return {};
        }
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        if (read != zip_int64_t(st.size)) {
            *damaged = true;
            return {};
        }
        return bytes;
    }

private:
    zip_t *FZip = nullptr;
};

// Where an XML part stopped being readable, in Indonesian (the parser's own message is English).
QString XmlDamage(const QXmlStreamReader &r)
{
    return QStringLiteral("XML tidak lengkap atau tidak sah di baris %1, kolom %2").arg(r.lineNumber()).arg(r.columnNumber());
}

// The shared strings of the workbook; damage tells why the part cannot be read whole (then the
// strings are not used at all: those after the damage are lost and the count is not known).
QList<QString> SharedStrings(const QByteArray &xml, QString *damage)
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
    if (r.hasError())
        *damage = XmlDamage(r);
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

// The workbook's first sheet: its name and its part. Throws EInvError when the workbook names
// no sheet or its part is not in the file.
struct TSheetPart {
    QString name;
    QString part;
};
TSheetPart FirstSheetPart(const TZipArchive &zip, const QString &fileName)
{
    TSheetPart sheet;
    QString relId;
    QXmlStreamReader wb(zip.Read(QStringLiteral("xl/workbook.xml")));
    while (!wb.atEnd() && relId.isEmpty()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == QLatin1String("sheet")) {
            sheet.name = wb.attributes().value(QLatin1String("name")).toString();
            for (const QXmlStreamAttribute &a : wb.attributes())
                if (a.name() == QLatin1String("id"))
                    relId = a.value().toString();
        }
    }
    QXmlStreamReader rels(zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd() && !relId.isEmpty() && sheet.part.isEmpty()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship") &&
            rels.attributes().value(QLatin1String("Id")) == relId) {
            const QString target = rels.attributes().value(QLatin1String("Target")).toString();
            sheet.part = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    if (relId.isEmpty())
        throw EInvError("File XLSX tidak menyebut satu lembar kerja pun: " + fileName);
    if (sheet.part.isEmpty() || !zip.Has(sheet.part))
        throw EInvError(QStringLiteral("Lembar kerja \"%1\" tidak ada di dalam file XLSX: %2").arg(sheet.name, fileName));
    return sheet;
}

// The name of a 0-based column ("C" for 2).
QString ColumnName(int column)
{
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar('A' + (column - 1) % 26));
    return name;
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
    const TSheetPart sheetPart = FirstSheetPart(zip, fileName);
    // A workbook without shared strings has none (an index into them is then refused).
    QList<QString> strings;
    QString stringsDamage;
    if (const QString part = QStringLiteral("xl/sharedStrings.xml"); zip.Has(part)) {
        bool unpackFailed = false;
        strings = SharedStrings(zip.Read(part, &unpackFailed), &stringsDamage);
        if (unpackFailed)
            stringsDamage = QStringLiteral("bagian ini tidak dapat dibuka utuh");
    }
    const QList<bool> dateStyles = DateStyles(zip.Read(QStringLiteral("xl/styles.xml")));
    // A refusal of the file at a cell: the sheet and the cell name where it is.
    auto refuse = [&](const QString &cell, const QString &why) {
        return EInvError(QStringLiteral("Lembar \"%1\", sel %2: %3. File tidak diimpor.").arg(sheetPart.name, cell, why));
    };

    TSheet sheet;
    QXmlStreamReader r(zip.Read(sheetPart.part));
    bool hasSheetData = false;
    QString cellRef; // the cell being read ("B3"), for the messages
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
            if (r.name() == QLatin1String("sheetData")) {
                hasSheetData = true;
            } else if (r.name() == QLatin1String("row")) {
                row = TSheetRow();
                const int number = r.attributes().value(QLatin1String("r")).toInt();
                row.line = number > 0 ? number : nextRow;
                nextRow = row.line + 1;
            } else if (r.name() == QLatin1String("c")) {
                const int at = ColumnOf(r.attributes().value(QLatin1String("r")));
                column = at >= 0 ? at : int(row.cells.size());
                cellRef = ColumnName(column) + QString::number(row.line);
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
                    // The index of a shared string: digits only, and one of the strings there are.
                    if (!stringsDamage.isEmpty())
                        throw refuse(cellRef, QStringLiteral("daftar teks bersama (xl/sharedStrings.xml) rusak: %1")
                                                  .arg(stringsDamage));
                    bool digits = !value.isEmpty();
                    for (QChar c : std::as_const(value))
                        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
                    if (!digits)
                        throw refuse(cellRef, QStringLiteral("nomor teks bersama \"%1\" tidak sah").arg(value));
                    const qsizetype index = value.size() <= 12 ? value.toLongLong() : -1;
                    if (index < 0 || index >= strings.size())
                        throw refuse(cellRef, QStringLiteral("nomor teks bersama %1 tidak ada (daftar teks bersama berisi "
                                                             "%2 teks)").arg(value).arg(strings.size()));
                    cell = TSheetCell::OfText(strings.at(index));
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
                    // A day number that is no date is kept, so that the refusal can name it.
                    cell.text = cell.date.isValid() ? cell.date.toString(Qt::ISODate) : value.trimmed();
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
        throw EInvError(QStringLiteral("Lembar \"%1\" rusak%2: %3. File tidak diimpor.")
                            .arg(sheetPart.name, cellRef.isEmpty() ? QString() : QStringLiteral(" setelah sel ") + cellRef,
                                 XmlDamage(r)));
    if (!hasSheetData)
        throw EInvError(QStringLiteral("Lembar \"%1\" tidak berisi tabel sel. File tidak diimpor.").arg(sheetPart.name));
    return sheet;
}
