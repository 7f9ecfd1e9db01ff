/*
 * Reads an INI file into a list of lines, each keeping its original bytes together with its parsed
 * section name, or key and value, and writes that list back. Lookups scan the list: FindSection
 * takes the first header whose name matches, SectionEnd gives the index of the next header, and
 * FindKey searches between the two. Writes replace a matching key line in place, insert a new key
 * after its section's last key, or append a new section at the end. Save joins every line's text
 * with CRLF. Text is converted to and from Windows-1252 by the table below.
 */
#include "IniFile.h"

#include "util/Errors.h"

#include <QFile>
#include <QSaveFile>

// Windows-1252 differs from Latin-1 in 0x80..0x9F only.
static const char16_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up become the code point of the same value, as in Latin-1; bytes
// 0x80..0x9F are looked up in the table, where 0xFFFD marks a byte with no character.
QString FromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const uchar c = uchar(ch);
        if (c >= 0x80 && c < 0xA0)
            out += QChar(Cp1252High[c - 0x80]);
        else
            out += QChar(c);
    }
    return out;
}

// A character becomes one byte when it is ASCII or in 0xA0..0xFF (for example "ü" stays one byte);
// otherwise the table is searched for it, and anything not found, including U+FFFD, becomes '?'.
QByteArray ToWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (Cp1252High[i] == u && u != 0xFFFD) {
                mapped = char(0x80 + i);
                break;
            }
        out += mapped;
    }
    return out;
}

// "a?b" passes, because '?' is ASCII; "a" followed by a CJK character and then "b" comes back as
// "a?b", which differs, so the result is false.
bool FitsWindows1252(const QString &text)
{
    return FromWindows1252(ToWindows1252(text)) == text;
}

// Unlike QByteArray::trimmed, which also strips CR, LF, vertical tab and form feed.
static QByteArray Trimmed(const QByteArray &s)
{
    // Spaces and tabs only: other bytes (a flipped password) are data.
    int b = 0, e = int(s.size());
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.mid(b, e - b);
}

// Names are decoded before comparing, so case folding also covers the non-ASCII letters of the
// code page.
static bool SameName(const QByteArray &a, const QString &b)
{
    return FromWindows1252(a).compare(b, Qt::CaseInsensitive) == 0;
}

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName)
{
    Load();
}

bool TIniFile::Exists() const
{
    return QFile::exists(FFileName);
}

// Discards any writes not yet saved. A missing or unreadable file leaves an empty list and no BOM,
// so a later Save creates the file.
void TIniFile::Load()
{
    FLines.clear();
    FBom = false;
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray all = file.readAll();
    // A file saved by an editor as UTF-8 may start with a byte order mark: it is kept as it was.
    FBom = all.startsWith("\xEF\xBB\xBF");
    if (FBom)
        all.remove(0, 3);
    // The split is on LF only; a trailing CR is removed from each line below, so CRLF and LF files
    // parse alike.
    QList<QByteArray> lines = all.split('\n');
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "", and dropping the final empty element keeps
    // Save from adding a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QByteArray text : lines) {
        if (text.endsWith('\r'))
            text.chop(1);
        TLine line;
        line.text = text;
        const QByteArray t = Trimmed(text);
        if (t.startsWith('[')) {
            const int close = t.indexOf(']');
            // For "[ db ] ; x" the ']' is at 5, mid(1, 4) gives " db ", and trimming gives "db".
            // Without a ']' the rest of the line becomes the name.
            line.section = Trimmed(t.mid(1, close < 0 ? -1 : close - 1));
            if (line.section.isEmpty())
                line.section = " "; // "[]" still starts a section, one nobody asks for
        } else if (!t.startsWith(';') && t.contains('=')) {
            const int eq = t.indexOf('=');
            line.key = Trimmed(t.left(eq));
            line.value = Trimmed(t.mid(eq + 1));
            // Windows strips one pair of surrounding quotes from a value.
            if (line.value.size() >= 2 && (line.value.front() == '"' || line.value.front() == '\'') &&
                line.value.back() == line.value.front())
                line.value = line.value.mid(1, line.value.size() - 2);
        }
        FLines.push_back(line);
    }
}

// An empty section marks a non-header line, which is why "[]" is given " ". With duplicate headers
// only the first is found.
int TIniFile::FindSection(const QString &section) const
{
    for (int i = 0; i < int(FLines.size()); ++i)
        if (!FLines[size_t(i)].section.isEmpty() && SameName(FLines[size_t(i)].section, section))
            return i;
    return -1;
}

// Returns the index of the next header, or the line count. Key lines above the first header belong
// to no section.
int TIniFile::SectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < int(FLines.size()) && FLines[size_t(i)].section.isEmpty())
        ++i;
    return i;
}

// With a duplicate key in a section, the first one is read and overwritten.
int TIniFile::FindKey(const QString &section, const QString &key) const
{
    const int s = FindSection(section);
    if (s < 0)
        return -1;
    const int end = SectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (!FLines[size_t(i)].key.isEmpty() && SameName(FLines[size_t(i)].key, key))
            return i;
    return -1;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindKey(section, key) >= 0;
}

QStringList TIniFile::Sections() const
{
    QStringList out;
    for (const TLine &l : FLines)
        if (!l.section.isEmpty())
            out << FromWindows1252(l.section);
    return out;
}

QStringList TIniFile::Keys(const QString &section) const
{
    QStringList out;
    const int s = FindSection(section);
    if (s < 0)
        return out;
    const int end = SectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (!FLines[size_t(i)].key.isEmpty())
            out << FromWindows1252(FLines[size_t(i)].key);
    return out;
}

QByteArray TIniFile::ReadBytes(const QString &section, const QString &key, const QByteArray &defaultValue) const
{
    const int i = FindKey(section, key);
    return i < 0 ? defaultValue : FLines[size_t(i)].value;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int i = FindKey(section, key);
    return i < 0 ? defaultValue : FromWindows1252(FLines[size_t(i)].value);
}

// A "0x" prefix reads hex, so "0x1F" gives 31. Text that does not parse, or is out of int range,
// gives the default.
int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const int i = FindKey(section, key);
    if (i < 0)
        return defaultValue;
    QByteArray v = FLines[size_t(i)].value.trimmed();
    bool ok = false;
    int result = 0;
    if (v.startsWith("0x") || v.startsWith("0X"))
        result = v.mid(2).toInt(&ok, 16);
    else
        result = v.toInt(&ok);
    return ok ? result : defaultValue;
}

// The line's text is rebuilt as "key=value", so a replaced line loses its original spacing, quotes
// and anything after the value.
void TIniFile::WriteBytes(const QString &section, const QString &key, const QByteArray &value)
{
    TLine line;
    line.key = ToWindows1252(key);
    line.value = value;
    line.text = line.key + '=' + value;
    const int k = FindKey(section, key);
    if (k >= 0) {
        FLines[size_t(k)] = line;
        return;
    }
    // A missing section is appended at the end of the file, followed by the key.
    int s = FindSection(section);
    if (s < 0) {
        TLine header;
        header.section = ToWindows1252(section);
        header.text = '[' + header.section + ']';
        FLines.push_back(header);
        FLines.push_back(line);
        return;
    }
    // After the section's last key (blank lines and comments at its end stay after it).
    int at = s + 1;
    const int end = SectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (!FLines[size_t(i)].key.isEmpty())
            at = i + 1;
    FLines.insert(FLines.begin() + at, line);
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    WriteBytes(section, key, ToWindows1252(value));
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteBytes(section, key, QByteArray::number(value));
}

// The BOM found by Load is written again. QSaveFile writes to a temporary file and replaces the
// target only on commit, so a failure leaves the previous file in place.
void TIniFile::Save() const
{
    QByteArray all = FBom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const TLine &l : FLines)
        all += l.text + "\r\n";
    QSaveFile file(FFileName);
    // The file holds the database password: readable by its owner only.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(all) != all.size() || !file.commit())
        throw EInvError(QStringLiteral("Tidak dapat menulis file %1: %2").arg(FFileName, file.errorString()));
}
