#pragma once
// A settings file in the Windows INI byte format, as other workstations write it: "[section]"
// lines, "key=value" lines, CRLF line ends (LF alone is read too), values as 8-bit bytes in
// Windows-1252. Section and key names compare without regard to case. Every line the program
// does not change (unknown sections and keys, comments) is written back as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(const QString &fileName);

    QString FileName() const { return FFileName; }
    bool Exists() const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList Sections() const;
    QStringList Keys(const QString &section) const;

    // Texts are decoded from and encoded to Windows-1252.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // Raw bytes (for the flipped password).
    QByteArray ReadBytes(const QString &section, const QString &key, const QByteArray &defaultValue = QByteArray()) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBytes(const QString &section, const QString &key, const QByteArray &value);

    // Writes the file (CRLF line ends), readable by its owner only (it holds the flipped
    // password). Throws EInvError when it cannot be written.
    void Save() const;
    // Rereads the file (missing file: empty).
    void Load();

private:
    struct TLine {
        QByteArray text;    // the whole line without its end
        QByteArray section; // for "[section]" lines
        QByteArray key;     // for "key=value" lines
        QByteArray value;
    };
    int FindSection(const QString &section) const;
    int FindKey(const QString &section, const QString &key) const;
    int SectionEnd(int sectionLine) const;

    QString FFileName;
    std::vector<TLine> FLines;
    bool FBom = false;
};

// Windows-1252 conversion (the code page of the settings file).
QByteArray ToWindows1252(const QString &text);
QString FromWindows1252(const QByteArray &bytes);
// Whether the text survives the round trip (ToWindows1252 writes "?" for what it cannot hold).
bool FitsWindows1252(const QString &text);
