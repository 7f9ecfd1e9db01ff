#include "XlsxReader.h"

#include "ImportValues.h"
#include "util/Errors.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <cstring>
#include <functional>
#include <zip.h>

namespace {

// The last column a workbook can have (XFD), 0-based.
constexpr int LastColumn = 16383;
// No run of an XML part between two "<" is longer: a cell holds at most 32,767 characters, so
// a longer text or tag is no spreadsheet's (and the XML reader would hold it whole).
constexpr qint64 MaxRun = 4 << 20;
// The last row a workbook can have.
constexpr int LastRow = 1048576;
// Elements nest a few levels in a sheet; deeper nesting is no spreadsheet's either.
constexpr int MaxDepth = 64;

// One part of the archive read in blocks as it is unpacked: the XML reader pulls from it, so the
// part is never held whole. Stops (as a read error) when more bytes come than the limit, whatever
// size the archive declares, or a run between two "<" passes MaxRun.
class TZipPart : public QIODevice {
public:
    TZipPart(zip_t *zip, const QString &name, qint64 limit) : FLimit(limit)
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip, n.constData(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            FDeclared = qint64(st.size);
        FFile = zip_fopen(zip, n.constData(), 0);
        open(QIODevice::ReadOnly);
    }
    ~TZipPart() override
    {
        if (FFile)
            zip_fclose(FFile);
    }
    bool isSequential() const override { return true; }

    bool Opened() const { return FFile != nullptr; }
    qint64 Declared() const { return FDeclared; }
    bool OverLimit() const { return FOverLimit; }
    bool LongRun() const { return FLongRun; }
    bool Damaged() const { return FDamaged; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!FFile || FOverLimit || FLongRun || FDamaged)
            return -1;
        const zip_int64_t n = zip_fread(FFile, data, zip_uint64_t(maxSize));
        if (n < 0) {
            FDamaged = true;
            return -1;
        }
        FRead += n;
        if (FRead > FLimit) {
            FOverLimit = true;
            return -1;
        }
        const void *last = n > 0 ? memrchr(data, '<', size_t(n)) : nullptr;
        FRun = last ? (data + n) - static_cast<const char *>(last) : FRun + n;
        if (FRun > MaxRun) {
            FLongRun = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *FFile = nullptr;
    qint64 FLimit;
    qint64 FDeclared = -1;
    qint64 FRead = 0;
    qint64 FRun = 0; // bytes since the last "<"
    bool FOverLimit = false;
    bool FLongRun = false;
    bool FDamaged = false;
};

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
    zip_t *Handle() const { return FZip; }

private:
    zip_t *FZip = nullptr;
};

// Where an XML part stopped being readable, in Indonesian (the parser's own message is English).
QString XmlDamage(const QXmlStreamReader &r)
{
    return QStringLiteral("XML tidak lengkap atau tidak sah di baris %1, kolom %2").arg(r.lineNumber()).arg(r.columnNumber());
}

// Reads one part as XML, token by token, within the limits: a part declared or found larger than
// limit, a text or tag longer than MaxRun, or elements nested deeper than MaxDepth throw
// EInvError with why(...) around the reason. onToken sees each token. damage (when given) gets
// the reason the XML stopped being readable instead of a throw; without it, damage throws too.
// A part that is not in the archive reads as empty.
void ReadPart(const TZipArchive &zip, const QString &name, qint64 limit,
              const std::function<QString(const QString &)> &why,
              const std::function<void(QXmlStreamReader &)> &onToken, QString *damage = nullptr)
{
    if (!zip.Has(name))
        return;
    TZipPart part(zip.Handle(), name, limit);
    if (part.Declared() > limit)
        throw EInvError(why(QStringLiteral("bagian %1 berukuran %2 setelah dibuka, lebih dari batas %3")
                                .arg(name, SizeText(part.Declared()), SizeText(limit))));
    if (!part.Opened()) {
        const QString reason = QStringLiteral("bagian %1 tidak dapat dibuka utuh").arg(name);
        if (!damage)
            throw EInvError(why(reason));
        *damage = reason;
        return;
    }
    QXmlStreamReader r(&part);
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && ++depth > MaxDepth)
            throw EInvError(why(QStringLiteral("bagian %1 bertingkat lebih dari %2 lapis").arg(name).arg(MaxDepth)));
        if (r.isEndElement())
            --depth;
        onToken(r);
    }
    if (part.OverLimit())
        throw EInvError(why(QStringLiteral("bagian %1 setelah dibuka lebih besar dari batas %2 (ukuran yang tercatat "
                                           "di dalam file tidak benar)")
                                .arg(name, SizeText(limit))));
    if (part.LongRun())
        throw EInvError(why(QStringLiteral("bagian %1 berisi teks atau tag yang lebih panjang dari %2")
                                .arg(name, SizeText(MaxRun))));
    QString reason;
    if (part.Damaged())
        reason = QStringLiteral("bagian %1 tidak dapat dibuka utuh").arg(name);
    else if (r.hasError())
        reason = XmlDamage(r);
    if (reason.isEmpty())
        return;
    if (!damage)
        throw EInvError(why(reason));
    *damage = reason;
}

// The shared strings of the workbook in one buffer of UTF-8 text with the end of each string.
class TSharedStrings {
public:
    qsizetype size() const { return FEnds.size(); }
    QByteArrayView at(qsizetype i) const
    {
        const qsizetype from = i == 0 ? 0 : FEnds.at(i - 1);
        return QByteArrayView(FText).sliced(from, FEnds.at(i) - from);
    }
    // Adds a string; false when the strings would then take more than limit bytes.
    bool Add(const QString &s, qint64 limit)
    {
        FText += s.toUtf8();
        FEnds << quint32(FText.size());
        return FText.size() + 4 * qint64(FEnds.size()) <= limit;
    }
    void Squeeze()
    {
        FText.squeeze();
        FEnds.squeeze();
    }

private:
    QByteArray FText;
    QList<quint32> FEnds;
};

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
QList<bool> DateStyles(const TZipArchive &zip, qint64 limit, const std::function<QString(const QString &)> &why)
{
    QHash<int, bool> customDate;
    QList<bool> styles;
    bool inCellXfs = false;
    ReadPart(zip, QStringLiteral("xl/styles.xml"), limit, why, [&](QXmlStreamReader &r) {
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
    }, nullptr);
    return styles;
}

// The workbook's first sheet: its name and its part. Throws EInvError when the workbook names
// no sheet or its part is not in the file.
struct TSheetPart {
    QString name;
    QString part;
};
TSheetPart FirstSheetPart(const TZipArchive &zip, const QString &fileName, qint64 limit)
{
    const auto why = [&](const QString &reason) {
        return QStringLiteral("File XLSX tidak dapat dibaca: %1. File tidak diimpor: %2").arg(reason, fileName);
    };
    TSheetPart sheet;
    QString relId;
    ReadPart(zip, QStringLiteral("xl/workbook.xml"), limit, why, [&](QXmlStreamReader &r) {
        if (relId.isEmpty() && r.isStartElement() && r.name() == QLatin1String("sheet")) {
            sheet.name = r.attributes().value(QLatin1String("name")).toString();
            for (const QXmlStreamAttribute &a : r.attributes())
                if (a.name() == QLatin1String("id"))
                    relId = a.value().toString();
        }
    });
    if (relId.isEmpty())
        throw EInvError("File XLSX tidak menyebut satu lembar kerja pun: " + fileName);
    ReadPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), limit, why, [&](QXmlStreamReader &r) {
        if (sheet.part.isEmpty() && r.isStartElement() && r.name() == QLatin1String("Relationship") &&
            r.attributes().value(QLatin1String("Id")) == relId) {
            const QString target = r.attributes().value(QLatin1String("Target")).toString();
            sheet.part = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    });
    if (sheet.part.isEmpty() || !zip.Has(sheet.part))
        throw EInvError(QStringLiteral("Lembar kerja \"%1\" tidak ada di dalam file XLSX: %2").arg(sheet.name, fileName));
    return sheet;
}

// The name of a 0-based column ("C" for 2).
// A cell reference ("C12"): letters A to XFD, then the row number. column is -1 when the
// reference is not letters followed by digits, LastColumn + 1 when the letters lie past XFD.
struct TCellRef {
    int column = -1;
    qint64 row = 0;
};
TCellRef ParseCellRef(QStringView ref)
{
    TCellRef r;
    qsizetype i = 0;
    int column = 0;
    for (; i < ref.size() && ((ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) ||
                              (ref[i] >= QLatin1Char('a') && ref[i] <= QLatin1Char('z')));
         ++i)
        if (column <= LastColumn + 1)
            column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    const qsizetype letters = i;
    for (; i < ref.size() && ref[i] >= QLatin1Char('0') && ref[i] <= QLatin1Char('9') && i - letters < 8; ++i)
        r.row = r.row * 10 + (ref[i].unicode() - '0');
    if (letters == 0 || i == letters || i != ref.size() || r.row < 1)
        return r;
    r.column = qMin(column - 1, LastColumn + 1);
    return r;
}

// A text to name a reference in a message (a very long one is cut).
QString Shown(QStringView text)
{
    return text.size() > 20 ? text.first(20).toString() + QStringLiteral("…") : text.toString();
}

} // namespace

TSheet ReadXlsx(const QString &fileName, const TSheetLimits &limits)
{
    TZipArchive zip(fileName);
    if (!zip.IsOpen() || !zip.Has(QStringLiteral("xl/workbook.xml")))
        throw EInvError("File bukan file XLSX yang dapat dibaca: " + fileName);
    const TSheetPart sheetPart = FirstSheetPart(zip, fileName, limits.partBytes);
    // A refusal of the file for the sheet as a whole, and at a cell: the sheet and the cell
    // name where it is.
    const auto ofSheet = [&](const QString &why) {
        return QStringLiteral("Lembar \"%1\": %2. File tidak diimpor.").arg(sheetPart.name, why);
    };
    const auto refuse = [&](const QString &cell, const QString &why) {
        return EInvError(QStringLiteral("Lembar \"%1\", sel %2: %3. File tidak diimpor.").arg(sheetPart.name, cell, why));
    };

    // A workbook without shared strings has none (an index into them is then refused). A damaged
    // part is refused only when a cell uses it.
    TSharedStrings strings;
    QString stringsDamage;
    {
        const QString part = QStringLiteral("xl/sharedStrings.xml");
        QString current;
        bool inText = false;
        const auto tooMuchText = [&] {
            return EInvError(ofSheet(QStringLiteral("teks bersama (%1) melebihi %2, batas yang dapat diimpor")
                                         .arg(part, SizeText(limits.stringBytes))));
        };
        int depthInPhonetic = 0;
        ReadPart(zip, part, limits.partBytes, ofSheet, [&](QXmlStreamReader &r) {
            if (r.isStartElement()) {
                if (r.name() == QLatin1String("si"))
                    current.clear();
                else if (r.name() == QLatin1String("rPh"))
                    ++depthInPhonetic;
                else if (r.name() == QLatin1String("t"))
                    inText = depthInPhonetic == 0;
            } else if (r.isCharacters()) {
                if (inText)
                    current += r.text();
            } else if (r.isEndElement()) {
                if (r.name() == QLatin1String("t")) {
                    inText = false;
                } else if (r.name() == QLatin1String("rPh")) {
                    --depthInPhonetic;
                } else if (r.name() == QLatin1String("si") && !strings.Add(current, limits.stringBytes)) {
                    throw tooMuchText();
                }
            }
            // One string of many pieces counts while it grows, too.
            if (current.size() > limits.stringBytes)
                throw tooMuchText();
        }, &stringsDamage);
        strings.Squeeze();
    }
    const QList<bool> dateStyles = DateStyles(zip, limits.partBytes, ofSheet);

    TSheetBuilder sheet(limits);
    bool hasSheetData = false;
    // The cell being read, named for the messages only when one is needed ("B3").
    int cellColumn = -1, cellRow = 0;
    const auto cellName = [&] { return cellColumn < 0 ? QString() : ColumnLetters(cellColumn) + QString::number(cellRow); };
    TSheetRow row;
    int nextRow = 1;
    bool rowNumbered = false; // the row names its number (its cells' references must agree)
    // The cell being read.
    int column = -1;
    int nextColumn = 0;
    QString type; // its t attribute
    int style = 0;
    QString value;
    bool hasValue = false;
    bool inValue = false;
    QString damage;
    ReadPart(zip, sheetPart.part, limits.partBytes, [&](const QString &why) {
        return cellColumn < 0 ? ofSheet(why) : ofSheet(QStringLiteral("setelah sel %1, %2").arg(cellName(), why));
    }, [&](QXmlStreamReader &r) {
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("sheetData")) {
                hasSheetData = true;
            } else if (r.name() == QLatin1String("row")) {
                row = TSheetRow();
                const int number = r.attributes().value(QLatin1String("r")).toInt();
                rowNumbered = number > 0;
                row.line = number > 0 ? number : nextRow;
                nextRow = row.line + 1;
                nextColumn = 0;
                // Rows are kept even when empty: no more of them than a sheet can have.
                if (row.line > LastRow || r.attributes().value(QLatin1String("r")).size() > 7)
                    throw EInvError(ofSheet(QStringLiteral("baris %1 di luar baris terakhir lembar kerja (baris ke-1.048.576)")
                                                .arg(number > 0 ? QString::number(number)
                                                                : Shown(r.attributes().value(QLatin1String("r"))))));
            } else if (r.name() == QLatin1String("c")) {
                if (r.attributes().hasAttribute(QLatin1String("r"))) {
                    const QStringView ref = r.attributes().value(QLatin1String("r"));
                    const TCellRef at = ParseCellRef(ref);
                    if (at.column < 0 || (rowNumbered && at.row != row.line))
                        throw EInvError(QStringLiteral("Lembar \"%1\", baris %2: alamat sel \"%3\" tidak dapat dibaca. File "
                                                       "tidak diimpor.")
                                            .arg(sheetPart.name).arg(row.line).arg(Shown(ref)));
                    if (at.column > LastColumn)
                        throw refuse(Shown(ref), QStringLiteral("kolomnya di luar kolom terakhir XFD (kolom ke-16.384)"));
                    column = at.column;
                } else {
                    column = nextColumn;
                    if (column > LastColumn)
                        throw EInvError(QStringLiteral("Lembar \"%1\", baris %2: sel di luar kolom terakhir XFD (kolom "
                                                       "ke-16.384). File tidak diimpor.")
                                            .arg(sheetPart.name).arg(row.line));
                }
                nextColumn = column + 1;
                cellColumn = column;
                cellRow = row.line;
                type = r.attributes().value(QLatin1String("t")).toString();
                style = r.attributes().value(QLatin1String("s")).toInt();
                value.resize(0);
                hasValue = false;
            } else if (r.name() == QLatin1String("v") ||
                       (r.name() == QLatin1String("t") && type == QLatin1String("inlineStr"))) {
                inValue = true;
                hasValue = true;
            }
        } else if (r.isCharacters()) {
            if (inValue) {
                value += r.text();
                // An inline text of many pieces is counted while it grows.
                if (!sheet.Fits(value.size()))
                    throw refuse(cellName(), sheet.LimitText());
            }
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("v") || r.name() == QLatin1String("t")) {
                inValue = false;
            } else if (r.name() == QLatin1String("c") && hasValue) {
                TSheetCell cell;
                if (type == QLatin1String("s")) {
                    // The index of a shared string: digits only, and one of the strings there are.
                    if (!stringsDamage.isEmpty())
                        throw refuse(cellName(), QStringLiteral("daftar teks bersama (xl/sharedStrings.xml) rusak: %1")
                                                  .arg(stringsDamage));
                    bool digits = !value.isEmpty();
                    for (QChar c : std::as_const(value))
                        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
                    if (!digits)
                        throw refuse(cellName(), QStringLiteral("nomor teks bersama \"%1\" tidak sah").arg(Shown(value)));
                    const qsizetype index = value.size() <= 12 ? value.toLongLong() : -1;
                    if (index < 0 || index >= strings.size())
                        throw refuse(cellName(), QStringLiteral("nomor teks bersama %1 tidak ada (daftar teks bersama berisi "
                                                             "%2 teks)").arg(Shown(value)).arg(strings.size()));
                    // A cell right of the header's titles is not kept: its text is not copied.
                    if (sheet.Keeps(column)) {
                        const QByteArrayView text = strings.at(index);
                        if (!sheet.Admit(text.size()))
                            throw refuse(cellName(), sheet.LimitText());
                        row.cells.SetUtf8(column, TSheetCell::Text, text);
                    }
                    return;
                }
                if (!sheet.Keeps(column))
                    return;
                if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e")) {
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
                if (!sheet.Admit(cell.text.size()))
                    throw refuse(cellName(), sheet.LimitText());
                row.cells.Set(column, cell);
            } else if (r.name() == QLatin1String("row")) {
                const int line = row.line;
                if (!sheet.Add(std::move(row)))
                    throw EInvError(QStringLiteral("Lembar \"%1\", baris %2: %3. File tidak diimpor.")
                                        .arg(sheetPart.name).arg(line).arg(sheet.LimitText()));
                row = TSheetRow();
            }
        }
    }, &damage);
    if (!damage.isEmpty())
        throw EInvError(QStringLiteral("Lembar \"%1\" rusak%2: %3. File tidak diimpor.")
                            .arg(sheetPart.name, cellColumn < 0 ? QString() : QStringLiteral(" setelah sel ") + cellName(),
                                 damage));
    if (!hasSheetData)
        throw EInvError(QStringLiteral("Lembar \"%1\" tidak berisi tabel sel. File tidak diimpor.").arg(sheetPart.name));
    return sheet.Take();
}
