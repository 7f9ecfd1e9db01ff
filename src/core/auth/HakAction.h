#pragma once
// The five rights a user level holds on a module, and sets of them. A set is one byte, bit n
// for the right of ordinal n, as the rights are kept per module in the logged-in user record.

#include <QString>
#include <QtGlobal>
#include <initializer_list>

enum NHakAction : quint8 {
    haStatus = 0, // view: may open the module
    haTambah = 1, // add
    haUbah = 2,   // change
    haHapus = 3,  // delete
    haCetak = 4,  // print
};

constexpr int HakActionCount = 5;
constexpr NHakAction AllHakActions[HakActionCount] = {haStatus, haTambah, haUbah, haHapus, haCetak};

// The column of user_hakakses that holds the right: the value's name without its prefix
// ("Status", "Tambah", "Ubah", "Hapus", "Cetak"; the server ignores the case of column names).
QString HakColumnName(NHakAction action);

class THakSet {
public:
    constexpr THakSet() = default;
    constexpr THakSet(NHakAction action) : FBits(quint8(1u << action)) {}
    constexpr THakSet(std::initializer_list<NHakAction> actions)
    {
        for (NHakAction a : actions)
            FBits |= quint8(1u << a);
    }
    static constexpr THakSet FromBits(quint8 bits)
    {
        THakSet s;
        s.FBits = quint8(bits & 0x1F);
        return s;
    }
    static constexpr THakSet All() { return FromBits(0x1F); }

    constexpr quint8 Bits() const { return FBits; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool Contains(NHakAction action) const { return FBits & (1u << action); }
    // Every right of the other set is in this one.
    constexpr bool ContainsAll(THakSet other) const { return (other.FBits & ~FBits) == 0; }
    constexpr void Include(NHakAction action) { FBits |= quint8(1u << action); }
    constexpr void Exclude(NHakAction action) { FBits &= quint8(~(1u << action)); }

    constexpr THakSet operator|(THakSet other) const { return FromBits(FBits | other.FBits); }
    constexpr THakSet &operator|=(THakSet other)
    {
        FBits |= other.FBits;
        return *this;
    }
    constexpr bool operator==(const THakSet &) const = default;

private:
    quint8 FBits = 0;
};

constexpr THakSet operator|(NHakAction a, NHakAction b) { return THakSet(a) | THakSet(b); }
