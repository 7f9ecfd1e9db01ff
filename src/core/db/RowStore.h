#pragma once
// The rows of a dataset held compactly: every row is one run of bytes in large blocks shared by
// many rows, its values kept as the server sent them (decoded only when shown), each behind a
// one-byte length for the usual short value. Columns the client adds to every row (code names,
// composed codes; see ClientColumns.h) are kept once per distinct text in a pool, and a row holds
// only their numbers. A list of 1,000,000 assets thus takes about the bytes the server sent for
// it instead of several times that.
//
// The keyword filter searches the rows where they lie: no upper-cased copy of each row is kept.
// A row of plain ASCII text is searched in its own bytes, ignoring the case of letters; a row
// with other characters, or a filter text holding "|" or other characters, is searched in the
// row's fields joined each followed by "|" and upper-cased, which is what the filter means.

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>

#include <memory>
#include <optional>
#include <vector>

// One value of a row: its bytes, or nullopt for NULL.
using TRowValue = std::optional<QByteArrayView>;

// A block of memory taken straight from the system and given back to it when freed: the rows
// of a long list let go return their memory at once, whichever thread read them.
struct TBlockRelease {
    size_t size = 0;
    void operator()(char *block) const;
};
using TBlock = std::unique_ptr<char, TBlockRelease>;
TBlock NewBlock(size_t size);

// Appends the text upper-cased as the keyword filter compares: ASCII letters directly, other
// texts through Qt's full case mapping.
void AppendUpperText(QByteArray &out, QByteArrayView text);

// Texts kept once, by number: the texts one after another in large blocks, and an open hash
// table of their numbers (about 24 bytes beside each text).
class TValuePool {
public:
    static constexpr quint32 NullId = 0xFFFFFFFFu;
    TValuePool();
    ~TValuePool();
    // The number of the text, adding it when new.
    quint32 Intern(QByteArrayView value);
    QByteArrayView At(quint32 id) const
    {
        quint32 size;
        std::memcpy(&size, FValues[id], 4);
        return QByteArrayView(FValues[id] + 4, qsizetype(size & ~NonAscii));
    }
    // Whether the text is plain ASCII; where its entry (length, then text) lies and ends.
    bool Ascii(quint32 id) const
    {
        quint32 size;
        std::memcpy(&size, FValues[id], 4);
        return !(size & NonAscii);
    }
    const char *Entry(quint32 id) const { return FValues[id]; }
    const char *EntryEnd(quint32 id) const { return FValues[id] + 4 + At(id).size(); }
    quint32 Count() const { return quint32(FValues.size()); }
    qsizetype MemoryBytes() const;

private:
    static constexpr quint32 NonAscii = 0x80000000u; // flag in a stored length
    void Grow();

    std::vector<const char *> FValues; // each: a 32-bit length, then the text
    std::vector<quint32> FHashes;      // of each text
    std::vector<quint32> FSlots;       // number + 1 (0: empty), a power of two of them
    std::vector<TBlock> FBlocks;
    char *FFree = nullptr;
    size_t FLeft = 0;
    size_t FBlockBytes = 0;
};

class TRowStore {
public:
    TRowStore();
    // ownFields values kept in the row, then pooledFields kept in the pool; isBlob marks the
    // fields (own then pooled) the keyword filter leaves out.
    TRowStore(int ownFields, int pooledFields, std::vector<char> isBlob);
    TRowStore(TRowStore &&) noexcept;
    TRowStore &operator=(TRowStore &&) noexcept;
    ~TRowStore();

    int OwnFields() const { return FOwn; }
    int PooledFields() const { return FPooled; }
    int FieldCount() const { return FOwn + FPooled; }
    int Count() const { return int(FRows.size()); }
    TValuePool &Pool() { return *FPool; }

    // A row at the end: the own values and the pool numbers of the pooled ones (NullId: NULL).
    void Append(const TRowValue *own, const quint32 *pooledIds);
    // An empty row (every value NULL) before `at`.
    void InsertEmpty(int at);
    void Erase(int at);
    // Keeps the first `count` rows.
    void Truncate(int count);

    QByteArrayView Value(int row, int field, bool *isNull = nullptr) const;
    // Replaces every value of the row (values as many as FieldCount; nullopt: NULL).
    void SetValues(int row, const std::vector<std::optional<QByteArray>> &values);
    void SetValue(int row, int field, QByteArrayView value, bool isNull);
    // The row as kept, to be put back later with Restore (an edit cancelled).
    QByteArray Saved(int row) const;
    void Restore(int row, const QByteArray &saved);
    // A value of a row put aside with Saved (its pooled values still in this store's pool).
    QByteArrayView SavedValue(const QByteArray &saved, int field, bool *isNull = nullptr) const;

    // A number of each row that stays with it while rows are added and removed.
    quint64 Serial(int row) const { return FRows[size_t(row)].serial; }
    void SetSerial(int row, quint64 serial) { FRows[size_t(row)].serial = serial; }

    // The keyword filter: the rows (all, in order, or those of `among`, in that order) in whose
    // fields joined each followed by "|" and upper-cased the upper-cased text occurs.
    std::vector<int> Matching(const QByteArray &upperText, const std::vector<int> *among = nullptr) const;
    bool Contains(int row, const QByteArray &upperText) const;

    // Bytes held: the blocks, the row index and the pool.
    qsizetype MemoryBytes() const;

private:
    struct TRow {
        const char *data;
        quint32 size;
        quint32 flags; // RowNonAscii
        quint64 serial;
    };
    class TSearch;
    friend class TSearch;

    char *Allocate(size_t size);
    TRow Encode(const TRowValue *own, const quint32 *pooledIds);
    void Replace(int row, const TRow &fresh);
    void Compact();
    static QByteArrayView FieldIn(const char *data, int own, int pooled, const TValuePool &pool, int field,
                                  bool *isNull);

    int FOwn = 0;
    int FPooled = 0;
    std::vector<char> FIsBlob;
    std::vector<TRow> FRows;
    std::vector<TBlock> FBlocks;
    char *FFree = nullptr;
    size_t FLeft = 0;
    size_t FBlockBytes = 0;   // allocated in blocks
    size_t FGarbage = 0;      // bytes of rows replaced or removed
    std::unique_ptr<TValuePool> FPool;
};
