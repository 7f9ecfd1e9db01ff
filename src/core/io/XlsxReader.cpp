#include "XlsxReader.h"

#include "ImportValues.h"
#include "util/Errors.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <cstring>
#include <exception>
#include <expat.h>
#include <functional>
#include <memory>
#include <zip.h>

namespace {

// The last column a workbook can have (XFD), 0-based.
constexpr int LastColumn = 16383;
// No run of an XML part between two "<" is longer: a cell holds at most 32,767 characters, so
// a longer text or tag is no spreadsheet's (and the XML parser would hold it whole).
constexpr qint64 MaxRun = 4 << 20;
// The last row a workbook can have.
constexpr int LastRow = 1048576;
// Elements nest a few levels in a sheet; deeper nesting is no spreadsheet's either.
constexpr int MaxDepth = 64;
// The parser is fed blocks of this size as they are unpacked.
constexpr int BlockSize = 256 << 10;

// One part of the archive read in blocks as it is unpacked, so that it is never held whole.
// Stops (as a read error) when more bytes come than the limit, whatever size the archive
// declares, or a run between two "<" passes MaxRun.
class TZipPart {
public:
    TZipPart(zip_t *zip, const QString &name, qint64 limit) : FLimit(limit)
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip, n.constData(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            FDeclared = qint64(st.size);
        FFile = zip_fopen(zip, n.constData(), 0);
    }
    ~TZipPart()
    {
        if (FFile)
            zip_fclose(FFile);
    }
    TZipPart(const TZipPart &) = delete;
    TZipPart &operator=(const TZipPart &) = delete;

    bool Opened() const { return FFile != nullptr; }
    qint64 Declared() const { return FDeclared; }
    bool OverLimit() const { return FOverLimit; }
    bool LongRun() const { return FLongRun; }
    bool Damaged() const { return FDamaged; }

    // Unpacks the next bytes into data: how many (0 at the end), -1 when the part stopped.
    qint64 Read(char *data, qint64 maxSize)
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

// The name without its namespace prefix ("c" for a cell or "x:c", "id" for "r:id"). The parts
// are parsed without namespace processing (it costs as much as the parse itself on a large
// sheet), and no reader tells elements apart by their namespace.
QByteArrayView LocalName(const char *name)
{
    const char *local = name;
    const char *p = name;
    for (; *p; ++p)
        if (*p == ':')
            local = p + 1;
    return QByteArrayView(local, p - local);
}

// Whether a name, without its prefix, is local.
bool HasLocalName(const char *name, QByteArrayView local)
{
    for (const char *p = name; *p; ++p)
        if (*p == ':')
            name = p + 1;
    for (qsizetype i = 0; i < local.size(); ++i)
        if (name[i] != local[i])
            return false;
    return name[local.size()] == 0;
}

// The attributes of an element as the parser gives them (name, value, ..., null), UTF-8.
// Namespace declarations (xmlns, xmlns:r) are not among them.
class TAttributes {
public:
    explicit TAttributes(const char **attributes) : FAttributes(attributes) {}
    // The value of the attribute of that local name; a null view when there is none.
    QByteArrayView Value(QByteArrayView local) const
    {
        for (const char **a = FAttributes; *a; a += 2)
            if (HasLocalName(a[0], local) && strncmp(a[0], "xmlns", 5) != 0)
                return QByteArrayView(a[1]);
        return {};
    }

private:
    const char **FAttributes;
};

// What a part's reader does with the elements and texts of the part, in document order. A text
// may come in several pieces. The names are local names; texts and values are UTF-8.
struct TXmlHandlers {
    std::function<void(QByteArrayView name, const TAttributes &attributes)> start = [](QByteArrayView, const TAttributes &) {};
    std::function<void(QByteArrayView name)> end = [](QByteArrayView) {};
    std::function<void(QByteArrayView text)> text = [](QByteArrayView) {};
};

// An encoding the parser does not know itself (it knows UTF-8, UTF-16, ISO-8859-1 and
// US-ASCII): read when it is one byte a character, as the code pages of older spreadsheets
// are; a byte the encoding does not define, or an encoding of several bytes a character, is
// refused by the parser.
int SingleByteEncoding(void *, const XML_Char *name, XML_Encoding *info)
{
    if (!QStringDecoder(name).isValid())
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder decoder(name, QStringDecoder::Flag::Stateless);
        const char c = char(byte);
        const QString decoded = decoder.decode(QByteArrayView(&c, 1));
        const bool one = decoded.size() == 1 && !decoder.hasError() && decoded.at(0) != QChar::ReplacementCharacter;
        if (byte < 0x80 && (!one || decoded.at(0).unicode() != byte))
            return XML_STATUS_ERROR; // the parser needs ASCII where XML's own marks are
        info->map[byte] = one ? decoded.at(0).unicode() : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// One parse of a part: the handlers and what stopped it. The parser is a C library: a handler
// that throws has its exception kept here and rethrown once the parser has returned.
struct TParse {
    XML_Parser parser = nullptr;
    const TXmlHandlers *handlers = nullptr;
    int depth = 0;
    std::function<EInvError()> tooDeep;
    std::exception_ptr error;
    bool doctype = false;

    void Stop(std::exception_ptr e)
    {
        error = std::move(e);
        XML_StopParser(parser, XML_FALSE);
    }
    static void OnStart(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        auto *p = static_cast<TParse *>(data);
        if (p->error || p->doctype)
            return;
        try {
            if (++p->depth > MaxDepth)
                throw p->tooDeep();
            p->handlers->start(LocalName(name), TAttributes(attributes));
        } catch (...) {
            p->Stop(std::current_exception());
        }
    }
    static void OnEnd(void *data, const XML_Char *name)
    {
        auto *p = static_cast<TParse *>(data);
        if (p->error || p->doctype)
            return;
        --p->depth;
        try {
            p->handlers->end(LocalName(name));
        } catch (...) {
            p->Stop(std::current_exception());
        }
    }
    static void OnText(void *data, const XML_Char *text, int length)
    {
        auto *p = static_cast<TParse *>(data);
        if (p->error || p->doctype)
            return;
        try {
            p->handlers->text(QByteArrayView(text, length));
        } catch (...) {
            p->Stop(std::current_exception());
        }
    }
    // A document type declaration can declare entities that expand to far more text than the
    // part holds: no spreadsheet part has one, so the part is refused before it is read.
    static void OnDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        auto *p = static_cast<TParse *>(data);
        p->doctype = true;
        XML_StopParser(p->parser, XML_FALSE);
    }
};

// Reads one part as XML, element by element, within the limits: a part declared or found
// larger than limit, a text or tag longer than MaxRun, or elements nested deeper than MaxDepth
// throw EInvError with why(...) around the reason. handlers see the elements and texts.
// damage (when given) gets the reason the XML stopped being readable instead of a throw;
// without it, damage throws too. A part that is not in the archive reads as empty.
void ReadPart(const TZipArchive &zip, const QString &name, qint64 limit,
              const std::function<QString(const QString &)> &why, const TXmlHandlers &handlers,
              QString *damage = nullptr)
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
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser)
        throw std::bad_alloc();
    TParse parse;
    parse.parser = parser.get();
    parse.handlers = &handlers;
    parse.tooDeep = [&] {
        return EInvError(why(QStringLiteral("bagian %1 bertingkat lebih dari %2 lapis").arg(name).arg(MaxDepth)));
    };
    XML_SetUserData(parser.get(), &parse);
    XML_SetElementHandler(parser.get(), &TParse::OnStart, &TParse::OnEnd);
    XML_SetCharacterDataHandler(parser.get(), &TParse::OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), &TParse::OnDoctype);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetUnknownEncodingHandler(parser.get(), &SingleByteEncoding, nullptr);
    bool parsed = true;
    for (;;) {
        // The part is unpacked straight into the parser's own buffer.
        void *buffer = XML_GetBuffer(parser.get(), BlockSize);
        if (!buffer)
            throw std::bad_alloc();
        const qint64 n = part.Read(static_cast<char *>(buffer), BlockSize);
        if (n < 0)
            break;
        if (XML_ParseBuffer(parser.get(), int(n), n == 0) != XML_STATUS_OK) {
            parsed = false;
            break;
        }
        if (n == 0)
            break;
    }
    if (parse.error)
        std::rethrow_exception(parse.error);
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
    else if (parse.doctype)
        reason = QStringLiteral("bagian %1 memuat deklarasi DOCTYPE, yang tidak dipakai file XLSX").arg(name);
    else if (!parsed)
        // Where the XML stopped being readable, in Indonesian (the parser's own message is English).
        reason = QStringLiteral("XML tidak lengkap atau tidak sah di baris %1, kolom %2")
                     .arg(XML_GetCurrentLineNumber(parser.get()))
                     .arg(XML_GetCurrentColumnNumber(parser.get()));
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
    bool Add(QByteArrayView s, qint64 limit)
    {
        FText += s;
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
    TXmlHandlers on;
    on.start = [&](QByteArrayView name, const TAttributes &a) {
        if (name == "numFmt") {
            customDate.insert(a.Value("numFmtId").toInt(), IsDateFormatCode(QString::fromUtf8(a.Value("formatCode"))));
        } else if (name == "cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && name == "xf") {
            const int id = a.Value("numFmtId").toInt();
            const bool builtInDate = (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
            styles << (customDate.contains(id) ? customDate.value(id) : builtInDate);
        }
    };
    on.end = [&](QByteArrayView name) {
        if (name == "cellXfs")
            inCellXfs = false;
    };
    ReadPart(zip, QStringLiteral("xl/styles.xml"), limit, why, on, nullptr);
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
    QByteArray relId;
    TXmlHandlers workbook;
    workbook.start = [&](QByteArrayView name, const TAttributes &a) {
        if (relId.isEmpty() && name == "sheet") {
            sheet.name = QString::fromUtf8(a.Value("name"));
            relId = a.Value("id").toByteArray();
        }
    };
    ReadPart(zip, QStringLiteral("xl/workbook.xml"), limit, why, workbook);
    if (relId.isEmpty())
        throw EInvError("File XLSX tidak menyebut satu lembar kerja pun: " + fileName);
    TXmlHandlers relations;
    relations.start = [&](QByteArrayView name, const TAttributes &a) {
        if (sheet.part.isEmpty() && name == "Relationship" && a.Value("Id") == relId) {
            const QString target = QString::fromUtf8(a.Value("Target"));
            sheet.part = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    };
    ReadPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), limit, why, relations);
    if (sheet.part.isEmpty() || !zip.Has(sheet.part))
        throw EInvError(QStringLiteral("Lembar kerja \"%1\" tidak ada di dalam file XLSX: %2").arg(sheet.name, fileName));
    return sheet;
}

// A cell reference ("C12"): letters A to XFD, then the row number. column is -1 when the
// reference is not letters followed by digits, LastColumn + 1 when the letters lie past XFD.
struct TCellRef {
    int column = -1;
    qint64 row = 0;
};
TCellRef ParseCellRef(QByteArrayView ref)
{
    TCellRef r;
    qsizetype i = 0;
    int column = 0;
    for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i)
        if (column <= LastColumn + 1)
            column = column * 26 + ((ref[i] & ~0x20) - 'A' + 1);
    const qsizetype letters = i;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && i - letters < 8; ++i)
        r.row = r.row * 10 + (ref[i] - '0');
    if (letters == 0 || i == letters || i != ref.size() || r.row < 1)
        return r;
    r.column = qMin(column - 1, LastColumn + 1);
    return r;
}

// A text to name a reference in a message (a very long one is cut).
QString Shown(QByteArrayView utf8)
{
    const QString text = QString::fromUtf8(utf8);
    return text.size() > 20 ? text.first(20) + QStringLiteral("…") : text;
}

// The kinds of cell by their t attribute; any other (a number's "n", or none) is a number, a
// date when its style shows a date.
enum class NCellType { Number, Shared, Str, Inline, Error, Date, Bool };
NCellType CellType(QByteArrayView t)
{
    static constexpr struct {
        const char *name;
        NCellType type;
    } Types[] = {{"s", NCellType::Shared}, {"str", NCellType::Str},  {"inlineStr", NCellType::Inline},
                 {"e", NCellType::Error},  {"d", NCellType::Date},   {"b", NCellType::Bool}};
    for (const auto &type : Types)
        if (t == type.name)
            return type.type;
    return NCellType::Number;
}

// Whether every byte is ASCII.
bool IsAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (c & 0x80)
            return false;
    return true;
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
        QByteArray current;
        bool inText = false;
        int depthInPhonetic = 0;
        const auto tooMuchText = [&] {
            return EInvError(ofSheet(QStringLiteral("teks bersama (%1) melebihi %2, batas yang dapat diimpor")
                                         .arg(part, SizeText(limits.stringBytes))));
        };
        TXmlHandlers on;
        on.start = [&](QByteArrayView name, const TAttributes &) {
            if (name == "si")
                current.resize(0);
            else if (name == "rPh")
                ++depthInPhonetic;
            else if (name == "t")
                inText = depthInPhonetic == 0;
        };
        on.text = [&](QByteArrayView text) {
            if (!inText)
                return;
            current += text;
            // One string of many pieces counts while it grows, too.
            if (current.size() > limits.stringBytes)
                throw tooMuchText();
        };
        on.end = [&](QByteArrayView name) {
            if (name == "t")
                inText = false;
            else if (name == "rPh")
                --depthInPhonetic;
            else if (name == "si" && !strings.Add(current, limits.stringBytes))
                throw tooMuchText();
        };
        ReadPart(zip, part, limits.partBytes, ofSheet, on, &stringsDamage);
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
    NCellType type = NCellType::Number; // its t attribute
    int style = 0;
    QByteArray value; // UTF-8
    bool hasValue = false;
    bool inValue = false;
    // Keeps a cell's text (UTF-8) once it is counted against the limits.
    const auto keep = [&](TSheetCell::NKind kind, QByteArrayView text) {
        if (!sheet.Admit(text.size()))
            throw refuse(cellName(), sheet.LimitText());
        row.cells.SetUtf8(column, kind, text);
    };
    TXmlHandlers on;
    on.start = [&](QByteArrayView name, const TAttributes &a) {
        if (name == "c") {
            const QByteArrayView ref = a.Value("r");
            if (!ref.isNull()) {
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
            type = CellType(a.Value("t"));
            style = a.Value("s").toInt();
            value.resize(0);
            hasValue = false;
        } else if (name == "v" || (name == "t" && type == NCellType::Inline)) {
            inValue = true;
            hasValue = true;
        } else if (name == "row") {
            row = TSheetRow();
            const QByteArrayView r = a.Value("r");
            const int number = r.toInt();
            rowNumbered = number > 0;
            row.line = number > 0 ? number : nextRow;
            nextRow = row.line + 1;
            nextColumn = 0;
            // Rows are kept even when empty: no more of them than a sheet can have.
            if (row.line > LastRow || r.size() > 7)
                throw EInvError(ofSheet(QStringLiteral("baris %1 di luar baris terakhir lembar kerja (baris ke-1.048.576)")
                                            .arg(number > 0 ? QString::number(number) : Shown(r))));
        } else if (name == "sheetData") {
            hasSheetData = true;
        }
    };
    on.text = [&](QByteArrayView text) {
        if (!inValue)
            return;
        value += text;
        // An inline text of many pieces is counted while it grows.
        if (!sheet.Fits(value.size()))
            throw refuse(cellName(), sheet.LimitText());
    };
    on.end = [&](QByteArrayView name) {
        if (name == "v" || name == "t") {
            inValue = false;
        } else if (name == "c" && hasValue) {
            if (type == NCellType::Shared) {
                // The index of a shared string: digits only, and one of the strings there are.
                if (!stringsDamage.isEmpty())
                    throw refuse(cellName(), QStringLiteral("daftar teks bersama (xl/sharedStrings.xml) rusak: %1")
                                              .arg(stringsDamage));
                bool digits = !value.isEmpty();
                qint64 index = 0; // past the strings' count it grows no further
                for (const char c : std::as_const(value)) {
                    if (c < '0' || c > '9') {
                        digits = false;
                        break;
                    }
                    if (index <= strings.size())
                        index = index * 10 + (c - '0');
                }
                if (!digits)
                    throw refuse(cellName(), QStringLiteral("nomor teks bersama \"%1\" tidak sah").arg(Shown(value)));
                if (index >= strings.size())
                    throw refuse(cellName(), QStringLiteral("nomor teks bersama %1 tidak ada (daftar teks bersama berisi "
                                                         "%2 teks)").arg(Shown(value)).arg(strings.size()));
                // A cell right of the header's titles is not kept: its text is not copied.
                if (sheet.Keeps(column))
                    keep(TSheetCell::Text, strings.at(index));
                return;
            }
            if (!sheet.Keeps(column))
                return;
            switch (type) {
            case NCellType::Str:
            case NCellType::Inline:
            case NCellType::Error:
                keep(TSheetCell::Text, value);
                return;
            case NCellType::Bool:
                keep(TSheetCell::Text, value == "1" ? "1" : "0");
                return;
            case NCellType::Number:
                if (!(style >= 0 && style < dateStyles.size() && dateStyles.at(style))) {
                    // The number as stored; a text beyond ASCII is trimmed of any blank there is.
                    if (IsAscii(value))
                        keep(TSheetCell::Number, QByteArrayView(value).trimmed());
                    else
                        keep(TSheetCell::Number, QString::fromUtf8(value).trimmed().toUtf8());
                    return;
                }
                break;
            default:
                break;
            }
            TSheetCell cell;
            cell.kind = TSheetCell::Date;
            if (type == NCellType::Date) {
                cell.date = QDate::fromString(QString::fromUtf8(value).left(10), Qt::ISODate);
                cell.text = cell.date.toString(Qt::ISODate);
            } else {
                cell.date = SerialDate(value.toDouble());
                // A day number that is no date is kept, so that the refusal can name it.
                cell.text = cell.date.isValid() ? cell.date.toString(Qt::ISODate) : QString::fromUtf8(value).trimmed();
            }
            if (!sheet.Admit(cell.text.toUtf8().size()))
                throw refuse(cellName(), sheet.LimitText());
            row.cells.Set(column, cell);
        } else if (name == "row") {
            const int line = row.line;
            if (!sheet.Add(std::move(row)))
                throw EInvError(QStringLiteral("Lembar \"%1\", baris %2: %3. File tidak diimpor.")
                                    .arg(sheetPart.name).arg(line).arg(sheet.LimitText()));
            row = TSheetRow();
        }
    };
    QString damage;
    ReadPart(zip, sheetPart.part, limits.partBytes, [&](const QString &why) {
        return cellColumn < 0 ? ofSheet(why) : ofSheet(QStringLiteral("setelah sel %1, %2").arg(cellName(), why));
    }, on, &damage);
    if (!damage.isEmpty())
        throw EInvError(QStringLiteral("Lembar \"%1\" rusak%2: %3. File tidak diimpor.")
                            .arg(sheetPart.name, cellColumn < 0 ? QString() : QStringLiteral(" setelah sel ") + cellName(),
                                 damage));
    if (!hasSheetData)
        throw EInvError(QStringLiteral("Lembar \"%1\" tidak berisi tabel sel. File tidak diimpor.").arg(sheetPart.name));
    return sheet.Take();
}
