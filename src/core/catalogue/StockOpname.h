#pragma once
// TStockOpname: the stock-take of one room against the room register. The room's assets are the
// rows of inv_ruang with its name; each scanned or typed label code (AssetLabelCode in
// catalogue/AssetRegister.h) marks one of them found, or is recorded as an asset of another
// room, or as unknown. No widgets: the screen is ui/inventaris/stockopname. Saved stock-takes
// (inv_stockopname with its lines in inv_stockopnamedetail: every asset found, missing, of
// another room, unknown) can be opened again to be looked at and printed.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TConnection;

class TStockOpname {
public:
    enum NStatus { soFound, soMissing, soForeign, soUnknown };
    // The status as stored and shown: "Ditemukan", "Hilang", "Ruangan Lain", "Tidak Dikenal".
    static QString StatusText(NStatus status);

    struct TLine {
        NStatus status = soMissing;
        qint64 idbarang = 0; // 0 for an unknown code
        QString code;
        QString name;
        QString room; // the asset's room in the register
    };

    // What a scan did.
    enum NScan { scFound, scAgain, scForeign, scUnknown, scEmpty };

    explicit TStockOpname(TConnection *connection);

    // The rooms of the room register, sorted.
    QStringList Rooms() const;
    // Starts a new stock-take of the room: every asset of the room missing until scanned.
    void Start(const QString &room);
    // Opens a saved stock-take (read only); false when it does not exist.
    bool Open(qint64 id);
    // The saved stock-takes of a room, newest first: "id|yyyy-MM-dd HH:mm|petugas".
    QStringList Earlier(const QString &room) const;

    QString Room() const { return FRoom; }
    qint64 Id() const { return FId; } // 0 until saved
    QDateTime Date() const { return FDate; }
    QString Officer() const { return FOfficer; }
    bool ReadOnly() const { return FId != 0; }
    // The room's assets (found and missing) in register order, then foreign and unknown codes in
    // scan order.
    const QList<TLine> &Lines() const { return FLines; }
    int Count(NStatus status) const;

    // Marks the asset of the code (blanks around ignored): the first one of the room still missing
    // with that code is found; a code already found is reported again; a code of another room or
    // an unknown code is added once.
    NScan Scan(const QString &code);

    // Saves the stock-take with its date and officer in one transaction; returns its id.
    qint64 Save(const QDateTime &date, const QString &officer);

private:
    struct TAsset {
        qint64 id;
        QString code;
        QString name;
        QString room;
    };
    QList<TAsset> ReadAssets(const QString &condition) const;

    TConnection *FConnection;
    QString FRoom;
    qint64 FId = 0;
    QDateTime FDate;
    QString FOfficer;
    QList<TLine> FLines;
};
