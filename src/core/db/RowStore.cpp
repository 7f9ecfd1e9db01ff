/*
 * Keeps rows of text values in memory-mapped blocks and filters them by an already upper-cased
 * keyword, ignoring case. A row's fields are split into own values, stored inline behind a length
 * tag, and pooled values, stored as 4-byte numbers into a TValuePool that interns each distinct
 * text once. Rows are bump-allocated from blocks that grow with the bytes held. Rows that are
 * replaced, erased or truncated leave garbage behind, and once that garbage dominates, Replace
 * copies the live rows into fresh blocks. Matching and Contains build a TSearch that scans runs of
 * rows lying back to back in memory with memchr, tests each pooled text once, and falls back to
 * joining a row's fields for non-ASCII text or a needle holding '|'.
 */
#include "RowStore.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <thread>
#include <tuple>
#include <type_traits>

// A row is the numbers of its pooled values (4 bytes each, NullId for NULL), then its own values,
// each behind a tag: a length below TagNull is the length itself, TagNull is NULL, Tag16 and Tag32
// are followed by a 16- or 32-bit length.
namespace {
// Tags from TagNull up are markers, so an inline length byte only goes up to 249. A 249-byte value
// takes a 1-byte tag, while a 250-byte value already needs Tag16 and 3 tag bytes.
constexpr uchar TagNull = 0xFA;
constexpr uchar Tag16 = 0xFB;
constexpr uchar Tag32 = 0xFC;
// Set in TRow::flags when any own value holds a byte above 0x7F. The fast byte scan only handles
// ASCII, so rows carrying this flag are searched through Joined instead.
constexpr quint32 RowNonAscii = 1; // some value holds a byte above 0x7F
// Values and rows bigger than a quarter of this (256 KiB) get a block of their own. Shared blocks
// start at MinBlockSize (16 KiB).
constexpr size_t BlockSize = size_t(1) << 20;
constexpr size_t MinBlockSize = size_t(1) << 14;

// Reads one tag and returns the position of the value's bytes. The 16- and 32-bit lengths are
// copied with memcpy in host byte order, because they may sit unaligned right after the tag byte.
inline const char *NextValue(const char *p, quint32 *length, bool *isNull)
{
    const uchar tag = uchar(*p++);
    *isNull = false;
    if (tag < TagNull) {
        *length = tag;
    } else if (tag == TagNull) {
        *isNull = true;
        *length = 0;
    } else if (tag == Tag16) {
        quint16 v;
        std::memcpy(&v, p, 2);
        p += 2;
        *length = v;
    } else {
        std::memcpy(length, p, 4);
        p += 4;
    }
    return p;
}

// Bytes Encode needs for a tag. A NULL or a length up to 249 takes 1 byte, a length up to 65535
// takes 3, and any longer value takes 5.
inline size_t TagSize(const TRowValue &v)
{
    if (!v || v->size() < TagNull)
        return 1;
    return v->size() < 0x10000 ? 3 : 5;
}

// Maps only 'a'..'z' to upper case and leaves every byte from 0x80 unchanged. That is why
// non-ASCII text goes through QString instead.
struct TUpperTable {
    uchar map[256];
    TUpperTable()
    {
        for (int c = 0; c < 256; ++c)
            map[c] = uchar(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
};
const TUpperTable Upper;

bool IsAscii(QByteArrayView v)
{
    for (char c : v)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// Substring search tuned for many short texts: memchr for the needle's least common byte,
// then a compare (no per-call preparation as a general search would do). Needles of common
// bytes only (digits, blanks, separators) go to memmem.
struct TNeedle {
    const char *data = nullptr;
    size_t size = 0;
    size_t anchor = 0;
    bool general = false;
    // Picks the anchor, the needle byte judged least common. Digits rank 100, separators 90,
    // vowels 50, frequent consonants 40 and other bytes 20. On a tie the earlier position is kept,
    // since only a strictly lower rank replaces it.
    explicit TNeedle(const QByteArray &needle) : data(needle.constData()), size(size_t(needle.size()))
    {
        int best = 1000;
        for (size_t i = 0; i < size; ++i) {
            const uchar c = uchar(data[i]);
            int rank;
            if (c >= '0' && c <= '9')
                rank = 100;
            else if (c == ' ' || c == '|' || c == '.' || c == '-' || c == ':' || c == ',')
                rank = 90;
            else if (c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U')
                rank = 50;
            else if (c == 'N' || c == 'R' || c == 'T' || c == 'S' || c == 'L' || c == 'M')
                rank = 40;
            else
                rank = 20;
            if (rank < best) {
                best = rank;
                anchor = i;
            }
        }
        // Needles made only of digits and separators, and longer than 2 bytes, go to memmem. For
        // example "12.5" goes there, but "12" still uses an anchor at position 0.
        general = best >= 90 && size > 2;
    }
    // Scans every position where the anchor byte could sit so that the whole needle still fits: h
    // + anchor up to h + hn - size + anchor. At each hit of the anchor it compares the full
    // needle, starting anchor bytes earlier.
    bool In(QByteArrayView haystack) const
    {
        const size_t hn = size_t(haystack.size());
        if (size == 0)
            return true;
        if (hn < size)
            return false;
        const char *h = haystack.data();
        if (general)
            return memmem(h, hn, data, size) != nullptr;
        const char *first = h + anchor;
        const char *last = h + (hn - size) + anchor;
        const char a = data[anchor];
        for (const char *p = first; p <= last; ++p) {
            p = static_cast<const char *>(std::memchr(p, a, size_t(last - p) + 1));
            if (!p)
                return false;
            if (std::memcmp(p - anchor, data, size) == 0)
                return true;
        }
        return false;
    }
};
} // namespace

// Appends v upper-cased. ASCII bytes are mapped in place through the table, while other text is
// decoded as UTF-8, upper-cased by Qt and encoded again, so its byte length can change.
void AppendUpperText(QByteArray &out, QByteArrayView v)
{
    if (IsAscii(v)) {
        const qsizetype at = out.size();
        out.append(v.data(), v.size());
        char *p = out.data() + at;
        for (qsizetype i = 0; i < v.size(); ++i)
            p[i] = char(Upper.map[uchar(p[i])]);
    } else {
        out.append(QString::fromUtf8(v).toUpper().toUtf8());
    }
}

// Anonymous private mappings come back zero-filled. A failed mapping is reported as
// std::bad_alloc, just as operator new would report it.
TBlock NewBlock(size_t size)
{
    void *block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return TBlock(static_cast<char *>(block), TBlockRelease{size});
}

// The release carries the size because munmap needs the length that was mapped.
void TBlockRelease::operator()(char *block) const
{
    munmap(block, size);
}

// ---- pool --------------------------------------------------------------------------------

TValuePool::TValuePool() = default;
TValuePool::~TValuePool() = default;

// Returns the number of the value, and the same number for equal bytes interned again. The table
// uses open addressing with linear probing, where a slot holds id + 1 and 0 marks a free slot. The
// stored hash is compared before the bytes.
quint32 TValuePool::Intern(QByteArrayView value)
{
    // The table is kept at most half full. With 64 slots, adding the 32nd value gives 2 * 32 = 64,
    // which still fits. Adding the 33rd gives 66 > 64, which doubles the table to 128 slots first.
    if (FSlots.empty() || 2 * (FValues.size() + 1) > FSlots.size())
        Grow();
    const quint32 hash = quint32(qHash(value));
    const size_t mask = FSlots.size() - 1;
    size_t slot = hash & mask;
    while (const quint32 taken = FSlots[slot]) {
        if (FHashes[taken - 1] == hash && At(taken - 1) == value)
            return taken - 1;
        slot = (slot + 1) & mask;
    }
    // An entry is a 4-byte length word followed by the bytes.
    const size_t size = 4 + size_t(value.size());
    char *at;
    if (size > BlockSize / 4) {
        FBlocks.push_back(NewBlock(size));
        FBlockBytes += size;
        at = FBlocks.back().get();
    } else {
        if (size > FLeft) {
            // A new pool block is the bytes held so far, kept between 16 KiB and 64 KiB, but at
            // least the entry's size. The block sizes therefore run 16, 16, 32 and 64 KiB, then
            // stay at 64 KiB.
            const size_t block = std::max(size, std::clamp(FBlockBytes, MinBlockSize, BlockSize / 16));
            FBlocks.push_back(NewBlock(block));
            FBlockBytes += block;
            FFree = FBlocks.back().get();
            FLeft = block;
        }
        at = FFree;
        FFree += size;
        FLeft -= size;
    }
    const quint32 length = quint32(value.size());
    // The non-ASCII flag is OR-ed into the length word. This lets TSearch tell plain entries apart
    // without reading their bytes.
    const quint32 stored = length | (IsAscii(value) ? 0 : NonAscii);
    std::memcpy(at, &stored, 4);
    if (length)
        std::memcpy(at + 4, value.data(), length);
    const quint32 id = quint32(FValues.size());
    FValues.push_back(at);
    FHashes.push_back(hash);
    FSlots[slot] = id + 1;
    return id;
}

// Rebuilds the slot table at double size, or at 64 slots at first. It places every id again from
// its stored hash, so no value is hashed twice.
void TValuePool::Grow()
{
    std::vector<quint32> table(std::max<size_t>(64, FSlots.size() * 2), 0);
    const size_t mask = table.size() - 1;
    for (quint32 id = 0; id < FValues.size(); ++id) {
        size_t slot = FHashes[id] & mask;
        while (table[slot])
            slot = (slot + 1) & mask;
        table[slot] = id + 1;
    }
    FSlots.swap(table);
}

// Counts the mapped blocks and the capacity of the three vectors, not just the bytes in use.
qsizetype TValuePool::MemoryBytes() const
{
    return qsizetype(FBlockBytes + FValues.capacity() * sizeof(const char *) + FHashes.capacity() * 4 +
                     FSlots.capacity() * 4);
}

// ---- store -------------------------------------------------------------------------------

TRowStore::TRowStore() : FPool(std::make_unique<TValuePool>()) {}

// Fields are numbered with the own ones first (0 to ownFields - 1) and the pooled ones after them.
TRowStore::TRowStore(int ownFields, int pooledFields, std::vector<char> isBlob)
    : FOwn(ownFields), FPooled(pooledFields), FIsBlob(std::move(isBlob)), FPool(std::make_unique<TValuePool>())
{
    // Any missing blob marks are padded with 0, so every field index can be looked up in FIsBlob.
    FIsBlob.resize(size_t(FOwn + FPooled), 0);
}

TRowStore::TRowStore(TRowStore &&) noexcept = default;
TRowStore &TRowStore::operator=(TRowStore &&) noexcept = default;
TRowStore::~TRowStore() = default;

// Bump allocation from the current block. Shared blocks are the bytes held so far, kept between 16
// KiB and 1 MiB, so they run 16, 16, 32, 64 KiB and so on up to 1 MiB. Rows are never freed one at
// a time, only counted in FGarbage.
char *TRowStore::Allocate(size_t size)
{
    if (size > FLeft) {
        // A row larger than a block gets a block of its own; the current block stays in use.
        if (size > BlockSize / 4) {
            FBlocks.push_back(NewBlock(size));
            FBlockBytes += size;
            return FBlocks.back().get();
        }
        // Blocks grow with the rows held, from a few pages for the short lists most are.
        const size_t block = std::max(size, std::clamp(FBlockBytes, MinBlockSize, BlockSize));
        FBlocks.push_back(NewBlock(block));
        FBlockBytes += block;
        FFree = FBlocks.back().get();
        FLeft = block;
    }
    char *at = FFree;
    FFree += size;
    FLeft -= size;
    return at;
}

// Lays out a row as the pooled ids, then each own value with its tag. The size is computed first,
// so a single Allocate covers the whole row.
TRowStore::TRow TRowStore::Encode(const TRowValue *own, const quint32 *pooledIds)
{
    size_t size = 4 * size_t(FPooled);
    for (int i = 0; i < FOwn; ++i)
        size += TagSize(own[i]) + (own[i] ? size_t(own[i]->size()) : 0);
    // At least one byte is taken, so even an empty row moves the free pointer.
    char *const data = Allocate(std::max<size_t>(size, 1));
    char *p = data;
    if (FPooled > 0) {
        std::memcpy(p, pooledIds, 4 * size_t(FPooled));
        p += 4 * FPooled;
    }
    // Only own values can set RowNonAscii. The ASCII state of pooled values is kept by the pool
    // itself.
    quint32 flags = 0;
    for (int i = 0; i < FOwn; ++i) {
        const TRowValue &v = own[i];
        if (!v) {
            *p++ = char(TagNull);
            continue;
        }
        const size_t n = size_t(v->size());
        if (n < TagNull) {
            *p++ = char(n);
        } else if (n < 0x10000) {
            *p++ = char(Tag16);
            const quint16 l = quint16(n);
            std::memcpy(p, &l, 2);
            p += 2;
        } else {
            *p++ = char(Tag32);
            const quint32 l = quint32(n);
            std::memcpy(p, &l, 4);
            p += 4;
        }
        if (n) {
            std::memcpy(p, v->data(), n);
            if (!(flags & RowNonAscii) && !IsAscii(*v))
                flags |= RowNonAscii;
            p += n;
        }
    }
    // The last field of the row, the serial, starts at 0. Replace carries the old serial over to
    // the new bytes.
    return TRow{data, quint32(size), flags, 0};
}

void TRowStore::Append(const TRowValue *own, const quint32 *pooledIds)
{
    FRows.push_back(Encode(own, pooledIds));
}

// The new row has every own value NULL and every pooled id NullId.
void TRowStore::InsertEmpty(int at)
{
    std::vector<TRowValue> own(static_cast<size_t>(FOwn));
    std::vector<quint32> ids(size_t(FPooled), TValuePool::NullId);
    const TRow row = Encode(own.data(), ids.data());
    FRows.insert(FRows.begin() + at, row);
}

// The row's bytes stay in their block and only count as garbage. Erase does not trigger Compact;
// only Replace does.
void TRowStore::Erase(int at)
{
    FGarbage += FRows[size_t(at)].size;
    FRows.erase(FRows.begin() + at);
}

// A count at or above the current number of rows leaves the store unchanged.
void TRowStore::Truncate(int count)
{
    if (count >= Count())
        return;
    for (size_t i = size_t(count); i < FRows.size(); ++i)
        FGarbage += FRows[i].size;
    FRows.resize(size_t(count));
    FRows.shrink_to_fit();
}

// A pooled field is read directly from its id slot. An own field means walking the tags of all the
// own fields before it, so the cost grows with the field's position. A NULL own value returns an
// empty view and sets isNull.
QByteArrayView TRowStore::FieldIn(const char *data, int own, int pooled, const TValuePool &pool, int field,
                                  bool *isNull)
{
    if (field >= own) {
        quint32 id;
        std::memcpy(&id, data + 4 * (field - own), 4);
        if (isNull)
            *isNull = id == TValuePool::NullId;
        return id == TValuePool::NullId ? QByteArrayView() : pool.At(id);
    }
    const char *p = data + 4 * pooled;
    for (int i = 0;; ++i) {
        quint32 length;
        bool null;
        p = NextValue(p, &length, &null);
        if (i == field) {
            if (isNull)
                *isNull = null;
            return QByteArrayView(p, qsizetype(length));
        }
        p += length;
    }
}

// An out-of-range row or field reads as NULL instead of failing.
QByteArrayView TRowStore::Value(int row, int field, bool *isNull) const
{
    if (row < 0 || row >= Count() || field < 0 || field >= FieldCount()) {
        if (isNull)
            *isNull = true;
        return QByteArrayView();
    }
    return FieldIn(FRows[size_t(row)].data, FOwn, FPooled, *FPool, field, isNull);
}

// The old bytes become garbage. For example, 5 MiB of garbage in 8 MiB of blocks passes both tests
// (over 4 MiB and over half the blocks), so Compact runs. The same garbage in 12 MiB of blocks
// does not trigger it.
void TRowStore::Replace(int row, const TRow &fresh)
{
    TRow &r = FRows[size_t(row)];
    FGarbage += r.size;
    const quint64 serial = r.serial;
    r = fresh;
    r.serial = serial;
    // Rows edited over and over leave their earlier bytes behind: once they are most of what is
    // held, the rows are copied into fresh blocks.
    if (FGarbage > (size_t(1) << 22) && FGarbage > FBlockBytes / 2)
        Compact();
}

// values needs one entry per field, with nullopt meaning NULL. Own values are only viewed until
// Encode copies them. Pooled values are interned, so repeated texts share one entry.
void TRowStore::SetValues(int row, const std::vector<std::optional<QByteArray>> &values)
{
    std::vector<TRowValue> own(static_cast<size_t>(FOwn));
    std::vector<quint32> ids(size_t(FPooled), TValuePool::NullId);
    for (int i = 0; i < FieldCount(); ++i) {
        const std::optional<QByteArray> &v = values[size_t(i)];
        if (i < FOwn)
            own[size_t(i)] = v ? TRowValue(QByteArrayView(*v)) : std::nullopt;
        else if (v)
            ids[size_t(i - FOwn)] = FPool->Intern(*v);
    }
    Replace(row, Encode(own.data(), ids.data()));
}

// Copies every current value of the row and swaps in the new one for the chosen field. The whole
// row is then encoded again.
void TRowStore::SetValue(int row, int field, QByteArrayView value, bool isNull)
{
    std::vector<std::optional<QByteArray>> values(static_cast<size_t>(FieldCount()));
    for (int i = 0; i < FieldCount(); ++i) {
        bool null = false;
        const QByteArrayView v = i == field ? value : Value(row, i, &null);
        if (!(i == field ? isNull : null))
            values[size_t(i)] = v.toByteArray();
    }
    SetValues(row, values);
}

// The row's bytes followed by its 4 flag bytes, enough for Restore to bring back both.
QByteArray TRowStore::Saved(int row) const
{
    const TRow &r = FRows[size_t(row)];
    QByteArray saved(r.data, qsizetype(r.size));
    saved.append(reinterpret_cast<const char *>(&r.flags), sizeof r.flags);
    return saved;
}

void TRowStore::Restore(int row, const QByteArray &saved)
{
    // The last 4 bytes hold the flags that Saved appended, and the rest is the row layout.
    const size_t size = size_t(saved.size()) - sizeof(quint32);
    char *data = Allocate(std::max<size_t>(size, 1));
    std::memcpy(data, saved.constData(), size);
    TRow fresh{data, quint32(size), 0, 0};
    std::memcpy(&fresh.flags, saved.constData() + size, sizeof fresh.flags);
    Replace(row, fresh);
}

// Saved bytes start with the row layout, so FieldIn can read them directly. The trailing flag
// bytes are never reached, because reading stops at the requested field.
QByteArrayView TRowStore::SavedValue(const QByteArray &saved, int field, bool *isNull) const
{
    if (saved.isEmpty() || field < 0 || field >= FieldCount()) {
        if (isNull)
            *isNull = true;
        return QByteArrayView();
    }
    return FieldIn(saved.constData(), FOwn, FPooled, *FPool, field, isNull);
}

// Copies the rows in their current order into fresh blocks. Rows next to each other in FRows thus
// lie back to back in memory, which ScanPart relies on to scan them as runs. The block sizes start
// again from 16 KiB.
void TRowStore::Compact()
{
    // The old blocks are held in a local until the function ends. Their munmap runs only after
    // every row has been copied out of them.
    std::vector<TBlock> old = std::move(FBlocks);
    FBlocks.clear();
    FFree = nullptr;
    FLeft = 0;
    FBlockBytes = 0;
    FGarbage = 0;
    for (TRow &r : FRows) {
        char *data = Allocate(std::max<size_t>(r.size, 1));
        std::memcpy(data, r.data, r.size);
        r.data = data;
    }
}

// Includes the pool, because pooled texts are held apart from the row blocks.
qsizetype TRowStore::MemoryBytes() const
{
    return qsizetype(FBlockBytes + FRows.capacity() * sizeof(TRow) + FBlocks.capacity() * sizeof(void *)) +
           FPool->MemoryBytes();
}

// ---- keyword filter ----------------------------------------------------------------------

class TRowStore::TSearch {
public:
    // FExact points into FNeedle's bytes. This only works because FNeedle is declared, and so
    // built, before FExact.
    TSearch(const TRowStore &store, const QByteArray &upper) : FStore(store), FNeedle(upper), FExact(FNeedle)
    {
        // A '|' in the needle can only match across the separators that Joined inserts. Non-ASCII
        // needles need Unicode upper-casing. Both cases take the slow path.
        FSlow = upper.contains('|') || !IsAscii(upper);
        FAnchor = FExact.anchor;
        if (!FNeedle.isEmpty()) {
            FAnchorUpper = FNeedle[qsizetype(FAnchor)];
            // The anchor is searched in both cases, because the row bytes are stored as entered.
            FAnchorLower = FAnchorUpper >= 'A' && FAnchorUpper <= 'Z' ? char(FAnchorUpper + 32) : FAnchorUpper;
        }
        // One mark per pool entry: -1 untested, 0 no match, 1 match.
        FPoolHit.assign(store.FPool->Count(), -1);
    }

    // One row: the fast path tests the own values in place, then the pooled ones.
    bool Row(int row) const
    {
        if (FNeedle.isEmpty())
            return true;
        const TRow &r = FStore.FRows[size_t(row)];
        if (FSlow || (r.flags & RowNonAscii))
            return Joined(r);
        return OwnFieldsHold(r.data, r.data + r.size) || PooledHold(r);
    }

    // Marks hit[k] for the rows order[k] that match.
    void Scan(const int *order, size_t count, std::vector<char> &hit) const
    {
        // An empty needle matches every row.
        hit.assign(count, 0);
        if (FNeedle.isEmpty()) {
            hit.assign(count, 1);
            return;
        }
        // Every pooled text is tested first, so the parts below only read what they share.
        if (!FSlow)
            TestPool();
        // A long list is searched in two halves at once: a workstation has at least two cores.
        const unsigned cores = std::thread::hardware_concurrency();
        // Below 200000 rows, or with a single core, the scan runs on this thread. Otherwise each
        // half writes only its own part of hit.
        if (count < 200000 || cores < 2) {
            ScanPart(order, count, hit.data());
            return;
        }
        const size_t half = count / 2;
        std::thread second([&] { ScanPart(order + half, count - half, hit.data() + half); });
        ScanPart(order, half, hit.data());
        second.join();
    }

private:
    // Tests every pooled text: the plain ASCII ones lying one after another in one pass, as rows.
    void TestPool() const
    {
        // Scans runs of untested ASCII entries that lie back to back in memory, as Intern lays
        // them out, in one ScanRange. Already tested or non-ASCII entries go through PoolHit one
        // at a time.
        const TValuePool &pool = *FStore.FPool;
        const quint32 count = pool.Count();
        FPoolHit.resize(count, -1);
        quint32 id = 0;
        while (id < count) {
            if (FPoolHit[id] >= 0 || !pool.Ascii(id)) {
                PoolHit(id);
                ++id;
                continue;
            }
            quint32 end = id + 1;
            while (end < count && FPoolHit[end] < 0 && pool.Ascii(end) && pool.Entry(end) == pool.EntryEnd(end - 1))
                ++end;
            // The run is first marked as no match, and found raises the matching entries to 1.
            for (quint32 k = id; k < end; ++k)
                FPoolHit[k] = 0;
            quint32 k = id;
            // rowOf moves k forward to the entry holding the candidate before found is called, so
            // found marks the right entry. In scanPool mode the 4-byte length at the start of an
            // entry is skipped.
            ScanRange(
                pool.Entry(id), pool.EntryEnd(end - 1),
                [&](const char *, const char *) {
                    FPoolHit[k] = 1;
                    FAnyPoolHit = true;
                },
                nullptr,
                [&](const char *at) {
                    while (at >= pool.EntryEnd(k))
                        ++k;
                    return std::pair<const char *, const char *>(pool.Entry(k), pool.EntryEnd(k));
                },
                scanPool);
            id = end;
        }
    }

    // Marks hit[k] for the rows order[k] that match.
    void ScanPart(const int *order, size_t count, char *hit) const
    {
        // A slow row is tested alone. Otherwise the run grows while each next row is ASCII and
        // starts exactly where the previous one ends.
        size_t k = 0;
        while (k < count) {
            const TRow &first = FStore.FRows[size_t(order[k])];
            if (FSlow || (first.flags & RowNonAscii)) {
                hit[k] = Joined(first);
                ++k;
                continue;
            }
            // The rows that lie one after another in memory are searched in one pass.
            size_t end = k + 1;
            while (end < count) {
                const TRow &prev = FStore.FRows[size_t(order[end - 1])];
                const TRow &next = FStore.FRows[size_t(order[end])];
                if ((next.flags & RowNonAscii) || next.data != prev.data + prev.size)
                    break;
                ++end;
            }
            ScanRun(order + k, end - k, hit + k);
            k = end;
        }
        // Rows without a hit among their own values are then checked through their pooled ids.
        // This second pass only happens when some pooled text matched at all.
        if (FStore.FPooled > 0 && FAnyPoolHit)
            for (size_t i = 0; i < count; ++i)
                if (!hit[i]) {
                    const TRow &r = FStore.FRows[size_t(order[i])];
                    if (!FSlow && !(r.flags & RowNonAscii))
                        hit[i] = PooledHold(r);
                }
    }

    // What the filter means, for any row: its fields joined each followed by "|", upper-cased.
    bool Joined(const TRow &r) const
    {
        // For example, the fields "abc", NULL and "x" give "ABC||X|", so the needle "C|" matches
        // at the end of the first field. Blob fields add only their "|".
        QByteArray text;
        text.reserve(qsizetype(r.size) + 64);
        for (int i = 0; i < FStore.FieldCount(); ++i) {
            if (!FStore.FIsBlob[size_t(i)]) {
                bool isNull = false;
                AppendUpperText(text, FieldIn(r.data, FStore.FOwn, FStore.FPooled, *FStore.FPool, i, &isNull));
            }
            text.append('|');
        }
        return FExact.In(text);
    }

    bool PoolHit(quint32 id) const
    {
        // The pool may have grown since the search was built, so the marks grow with it as
        // untested.
        if (id >= FPoolHit.size())
            FPoolHit.resize(FStore.FPool->Count(), -1);
        signed char &h = FPoolHit[id];
        if (h < 0) {
            const QByteArrayView value = FStore.FPool->At(id);
            bool found;
            // Tests one entry and caches the result, using the byte scan for ASCII and Qt
            // upper-casing otherwise.
            if (!FSlow && IsAscii(value)) {
                found = false;
                ScanRange(value.data(), value.data() + value.size(), [&](const char *, const char *) { found = true; },
                          value.data(), nullptr, scanText);
            } else {
                QByteArray upper;
                AppendUpperText(upper, value);
                found = FExact.In(upper);
            }
            h = found ? 1 : 0;
            FAnyPoolHit = FAnyPoolHit || found;
        }
        return h == 1;
    }

    // NULL ids and blob columns are skipped.
    bool PooledHold(const TRow &r) const
    {
        for (int j = 0; j < FStore.FPooled; ++j) {
            quint32 id;
            std::memcpy(&id, r.data + 4 * j, 4);
            if (id != TValuePool::NullId && !FStore.FIsBlob[size_t(FStore.FOwn + j)] && PoolHit(id))
                return true;
        }
        return false;
    }

    // The needle, ignoring the case of letters, at `at`.
    bool EqualAt(const char *at) const
    {
        // Only the haystack is mapped, because the needle arrives upper-cased.
        const char *n = FNeedle.constData();
        for (qsizetype i = 0; i < FNeedle.size(); ++i)
            if (char(Upper.map[uchar(at[i])]) != n[i])
                return false;
        return true;
    }

    // Whether [at, at + needle) lies inside one own value (not a blob) of the row beginning at data.
    bool InsideOneValue(const char *data, const char *at) const
    {
        // Rejects matches that cross a tag or a field boundary. For example, with own values "AB"
        // and then a 67-byte value, the tag byte 0x43 reads as 'C', so "BC" would match across "B"
        // and that tag. Here the match starts in the first value but does not end inside it, so it
        // is refused.
        const char *p = data + 4 * FStore.FPooled;
        const char *const last = at + FNeedle.size();
        for (int i = 0; i < FStore.FOwn; ++i) {
            quint32 length;
            bool null;
            p = NextValue(p, &length, &null);
            if (at < p)
                return false; // in the tag
            if (at < p + length)
                return last <= p + length && !FStore.FIsBlob[size_t(i)];
            p += length;
        }
        return false;
    }

    // The own values of one ASCII row.
    bool OwnFieldsHold(const char *begin, const char *end) const
    {
        // In single-row mode ScanRange stops at the first match.
        bool hit = false;
        ScanRange(begin, end, [&](const char *, const char *) { hit = true; }, begin);
        return hit;
    }

    void ScanRun(const int *order, size_t count, char *hit) const
    {
        const TRow *rows = FStore.FRows.data();
        size_t k = 0;
        // The run's rows lie at rising addresses in the order given. k and rowEnd are shared by
        // both callbacks and only move forward.
        const char *rowEnd = rows[order[0]].data + rows[order[0]].size;
        const char *begin = rows[order[0]].data;
        const TRow &lastRow = rows[order[count - 1]];
        const char *end = lastRow.data + lastRow.size;
        // Candidates come in order: the row of each is found by moving on from the last one.
        ScanRange(begin, end,
                  [&](const char *at, const char *) {
                      while (at >= rowEnd) {
                          ++k;
                          rowEnd = rows[order[k]].data + rows[order[k]].size;
                      }
                      hit[k] = 1;
                  },
                  nullptr, [&](const char *at) {
                      while (at >= rowEnd) {
                          ++k;
                          rowEnd = rows[order[k]].data + rows[order[k]].size;
                      }
                      return std::pair<const char *, const char *>(rows[order[k]].data, rowEnd);
                  });
    }

    // Finds the needle ignoring case in [begin, end). rowOf gives the row holding a position
    // (its first byte and its end); without it the range is one row starting at `single`.
    // found(at, rowEnd) is called for each row with a match inside one of its own values;
    // the search goes on after that row.
    // What the range holds: rows, one plain text, or pool entries (each a length, then the text).
    enum NScan { scanRows, scanText, scanPool };
    template <class Found, class RowOf = std::nullptr_t>
    void ScanRange(const char *begin, const char *end, Found found, const char *single, RowOf rowOf = nullptr,
                   NScan mode = scanRows) const
    {
        // A range shorter than the needle holds no match.
        const size_t n = size_t(FNeedle.size());
        if (size_t(end - begin) < n)
            return;
        const char up = FAnchorUpper, low = FAnchorLower;
        const char *from = begin + FAnchor;
        // For example, with 10 bytes, a needle of 3 bytes and anchor 1, stop is begin + 9. The
        // last anchor position is then begin + 8, and that match ends exactly at end.
        const char *const stop = end - n + FAnchor + 1; // candidates lie before this
        const char *nextUp = nullptr, *nextLow = nullptr;
        const auto find = [&](char c, const char *at) -> const char * {
            return at < stop ? static_cast<const char *>(std::memchr(at, c, size_t(stop - at))) : nullptr;
        };
        nextUp = find(up, from);
        // Two memchr streams, one for the upper-case and one for the lower-case anchor, and the
        // nearer candidate is taken each time. A non-letter anchor uses one stream only.
        nextLow = low != up ? find(low, from) : nullptr;
        while (nextUp || nextLow) {
            const char *p = !nextLow || (nextUp && nextUp < nextLow) ? nextUp : nextLow;
            const char *start = p - FAnchor;
            const char *rowBegin, *rowEnd;
            if constexpr (std::is_same_v<RowOf, std::nullptr_t>) {
                rowBegin = single;
                rowEnd = end;
            } else {
                std::tie(rowBegin, rowEnd) = rowOf(p);
            }
            bool matched = false;
            bool inside;
            // scanText needs no bounds check, because stop already keeps the needle inside the
            // single text. The other modes must also keep the match off the header (ids or length
            // word) and inside the entry.
            if (mode == scanText)
                inside = EqualAt(start);
            else if (mode == scanPool)
                inside = start >= rowBegin + 4 && start + n <= rowEnd && EqualAt(start);
            else
                inside = start >= rowBegin + 4 * FStore.FPooled && start + n <= rowEnd && EqualAt(start) &&
                         InsideOneValue(rowBegin, start);
            if (inside) {
                found(p, rowEnd);
                matched = true;
            }
            if (matched) {
                if constexpr (std::is_same_v<RowOf, std::nullptr_t>)
                    return;
                // After a hit the search jumps to that row's end, so each row is reported once. A
                // stream is searched again only if it is behind the new start.
                from = rowEnd + FAnchor;
                if (nextUp && nextUp < from)
                    nextUp = find(up, from);
                if (nextLow && nextLow < from)
                    nextLow = find(low, from);
            } else if (p == nextUp) {
                nextUp = find(up, p + 1);
            } else {
                nextLow = find(low, p + 1);
            }
        }
    }

    const TRowStore &FStore;
    QByteArray FNeedle;
    TNeedle FExact;
    bool FSlow = false;
    size_t FAnchor = 0;
    char FAnchorUpper = 0, FAnchorLower = 0;
    // Mutable because the const search methods cache pool results. After TestPool, the threads of
    // Scan only read these marks.
    mutable std::vector<signed char> FPoolHit;
    mutable bool FAnyPoolHit = false; // some pooled text tested so far holds the needle
};

// among lists row numbers to test, or all rows in order when it is null. The result keeps the
// order of among and holds only the rows that match.
std::vector<int> TRowStore::Matching(const QByteArray &upperText, const std::vector<int> *among) const
{
    std::vector<int> all;
    if (!among) {
        all.resize(FRows.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = int(i);
        among = &all;
    }
    const TSearch search(*this, upperText);
    std::vector<char> hit;
    search.Scan(among->data(), among->size(), hit);
    std::vector<int> out;
    for (size_t i = 0; i < hit.size(); ++i)
        if (hit[i])
            out.push_back((*among)[i]);
    return out;
}

// Builds a fresh search, with its pool marks, for this single row.
bool TRowStore::Contains(int row, const QByteArray &upperText) const
{
    return TSearch(*this, upperText).Row(row);
}
