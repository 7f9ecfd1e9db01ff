#pragma once
// A minimal ZIP writer (deflate via zlib, or stored), enough for office files such as XLSX.
// Entries are collected in memory and written in one go.

#include <QByteArray>
#include <QList>
#include <QString>

class TZipWriter {
public:
    // Adds an entry; with compress set the data is deflated, else stored as is.
    void AddFile(const QString &name, const QByteArray &data, bool compress = true);
    QByteArray ToByteArray() const;
    bool Save(const QString &fileName, QString *error = nullptr) const;

private:
    struct TEntry {
        QByteArray Name;
        QByteArray Data; // as stored in the archive
        quint32 Crc = 0;
        quint32 Size = 0;
        bool Deflated = false;
    };
    QList<TEntry> FEntries;
};
