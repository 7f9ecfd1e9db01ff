#include "CsvReader.h"

#include "util/Errors.h"

#include <QFile>

namespace {

// Windows-1252 differs from Latin-1 in 0x80..0x9F only (the rest maps to the same code points).
const char16_t Cp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

char SeparatorOf(QByteArrayView text)
{
    int semicolons = 0, commas = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r') && semicolons + commas > 0)
            break; // the first line with a separator decides (empty lines above a header are skipped)
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
    }
    return semicolons >= commas && semicolons > 0 ? ';' : ',';
}

// The length of a well-formed UTF-8 sequence of two to four bytes at bytes[at]; 0 when there is none.
qsizetype Utf8SequenceAt(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0u; };
    const unsigned lead = byte(at);
    qsizetype length = 0;
    unsigned low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

// The 1-based line of a byte offset.
int LineAt(const QByteArray &bytes, qsizetype at)
{
    return int(QByteArrayView(bytes).first(at).count('\n')) + 1;
}

enum class NEncoding { Utf8, Cp1252 };

// How the bytes are to be read: UTF-8 when they are valid UTF-8, Windows-1252 when they hold no
// UTF-8 character of two or more bytes at all. A file with UTF-8 characters and other bytes
// besides (a UTF-8 file with one pasted Windows byte, or a Windows file re-saved in parts) has no
// one right reading: it is refused at its first byte that is not UTF-8 instead of garbling every
// accented name.
NEncoding EncodingOf(const QByteArray &bytes)
{
    qsizetype firstBad = -1;
    bool hasUtf8 = false;
    for (qsizetype i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes.at(i)) < 0x80) {
            ++i;
        } else if (const qsizetype n = Utf8SequenceAt(bytes, i)) {
            hasUtf8 = true;
            i += n;
        } else {
            if (firstBad < 0)
                firstBad = i;
            ++i;
        }
    }
    if (firstBad < 0)
        return NEncoding::Utf8;
    if (hasUtf8)
        throw EInvError(QStringLiteral("Baris %1 bukan teks UTF-8, padahal bagian lain file ini ditulis dalam UTF-8: "
                                       "pengodean huruf file ini campuran. Simpan ulang file sebagai \"CSV UTF-8\".")
                            .arg(LineAt(bytes, firstBad)));
    return NEncoding::Cp1252;
}

QString FromCp1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        text += b >= 0x80 && b < 0xA0 ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

bool HasByteOrderMark(const QByteArray &bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

} // namespace

QString DecodeSpreadsheetText(const QByteArray &bytes)
{
    if (EncodingOf(bytes) == NEncoding::Cp1252)
        return FromCp1252(bytes);
    return QString::fromUtf8(QByteArrayView(bytes).sliced(HasByteOrderMark(bytes) ? 3 : 0));
}

TSheet ParseCsv(const QByteArray &bytes, const TSheetLimits &limits)
{
    // No text file has NUL bytes (a UTF-16 text or a binary file does).
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        throw EInvError(QStringLiteral("Baris %1 berisi byte NUL: file ini bukan teks CSV. Simpan ulang file sebagai "
                                       "\"CSV UTF-8\".")
                            .arg(LineAt(bytes, nul)));
    // The separators, quotes and line ends are the same bytes in both encodings (and never part
    // of a UTF-8 character): the bytes are split as they are and each field is decoded alone.
    const bool utf8 = EncodingOf(bytes) == NEncoding::Utf8;
    const QByteArrayView text = QByteArrayView(bytes).sliced(utf8 && HasByteOrderMark(bytes) ? 3 : 0);
    const char separator = SeparatorOf(text);
    TSheetBuilder sheet(limits);
    TSheetRow row;
    QByteArray field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int quoteLine = 0; // where the open quote began
    int column = 0;
    row.line = 1;
    auto endField = [&] {
        // A field right of the header's last title is not kept.
        if (sheet.Keeps(column)) {
            if (!sheet.Admit(field.size()))
                throw EInvError(QStringLiteral("Baris %1: %2. File tidak diimpor.").arg(row.line).arg(sheet.LimitText()));
            if (utf8)
                row.cells.SetUtf8(column, TSheetCell::Text, field);
            else
                row.cells.Set(column, TSheetCell::OfText(FromCp1252(field)));
        }
        ++column;
        field.resize(0);
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        const int rowLine = row.line;
        if (!sheet.Add(std::move(row)))
            throw EInvError(QStringLiteral("Baris %1: %2. File tidak diimpor.").arg(rowLine).arg(sheet.LimitText()));
        row = TSheetRow();
        row.line = line;
        column = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text.at(i + 1) == '"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = true;
            quoteLine = line;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
            ++line;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // A quote left open takes the rest of the file into one field: refused, not read that way.
    if (quoted)
        throw EInvError(QStringLiteral("Tanda kutip (\") di baris %1 tidak ditutup: sisa file terbaca sebagai satu sel. "
                                       "File tidak diimpor.")
                            .arg(quoteLine));
    if (fieldStarted || !field.isEmpty() || column > 0)
        endRow();
    return sheet.Take();
}

TSheet ReadCsv(const QString &fileName, const TSheetLimits &limits)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvError("File tidak dapat dibuka: " + fileName);
    // The file is read whole (its encoding is known only at its end): one larger than the limit
    // is refused before it is read.
    const auto tooLarge = [&](qint64 size) {
        return EInvError(QStringLiteral("File CSV berukuran %1, lebih dari batas %2 yang dapat diimpor sekaligus. "
                                        "Bagi file menjadi beberapa file. File tidak diimpor.")
                             .arg(SizeText(size), SizeText(limits.csvBytes)));
    };
    if (file.size() > limits.csvBytes)
        throw tooLarge(file.size());
    const QByteArray bytes = file.read(limits.csvBytes + 1);
    if (bytes.size() > limits.csvBytes)
        throw tooLarge(bytes.size());
    return ParseCsv(bytes, limits);
}
