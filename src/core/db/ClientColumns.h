#pragma once
// Columns a dataset adds to every row it reads, worked out on the client from the row's own
// values instead of being sent by the server for each row.
//
// A long list that shows the name of every code of a row (twelve names per asset in the
// registers) and codes composed of several columns makes the server send the same few names
// a hundred thousand times: most of the bytes of such a list. Reading the small code tables
// once per read and filling the names in here gives the dataset the same rows and values while
// the server sends a third of the bytes.
//
// The added columns come after the statement's own columns. They are filled while the rows are
// read (on the reading thread), each distinct text kept once (see RowStore.h), so everything
// that uses the dataset sees them as ordinary columns.

#include "DatasetRows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TConnection;

// The filler of one read.
class TClientRowFiller {
public:
    virtual ~TClientRowFiller() = default;
    // Called once the statement's result columns are known; returns the added columns.
    // Throws EDatabaseError when a column the added ones are made of is missing.
    virtual std::vector<TFieldDef> Bind(const std::vector<TFieldDef> &resultFields) = 0;
    // The added values of one row (as many as Bind returned) as numbers of texts in the pool
    // (TValuePool::NullId for NULL). The rows of a long list share a few hundred codes: a filler
    // works out the value once for each distinct code and gives the same number after that.
    virtual void Fill(const TRowValue *row, quint32 *ids, TValuePool &pool) = 0;
};

class TClientColumns {
public:
    virtual ~TClientColumns() = default;
    // Prepares one read on the connection that reads it, before its statement runs (for
    // instance reading the code tables); runs on the reading thread.
    virtual std::unique_ptr<TClientRowFiller> Prepare(TConnection &connection) const = 0;
};

// The usual added columns of a list: names of codes looked up in code tables, and texts
// composed of the row's values.
class TListColumns : public TClientColumns {
public:
    // The name of the row's code: `nameColumn` of the code table row whose `tableKeys` equal
    // the row's `rowKeys` (compared as the server compares texts in the tables' collation:
    // letter case, accents and trailing spaces do not count). NULL when no code table row
    // matches or a key of the row is NULL, as a scalar subquery gives.
    void AddCodeName(const QString &column, const QString &table, const QStringList &tableKeys,
                     const QStringList &rowKeys, const QString &nameColumn = QStringLiteral("nama"));
    // The province and regency numbers of the row's region codes, as the region table "lokasi"
    // holds them, under their names there (lokasi_propinsi, lokasi_kabupatenkota): the province
    // row (regency 0) whose number equals the row's province code, and the regency row (not 0)
    // of that province whose number equals the row's regency code. The codes are read as
    // numbers the way the server reads a text compared with a number (ServerTextNumber). NULL
    // where no region row matches.
    void AddRegionNumbers(const QString &provinceCode, const QString &regencyCode);
    // The parts joined, as CONCAT does: a part is a result column's name or, written
    // "'text'", a literal text. NULL when any column part is NULL.
    void AddComposed(const QString &column, const QStringList &parts);

    std::unique_ptr<TClientRowFiller> Prepare(TConnection &connection) const override;

    struct TCodeName {
        QString column, table, nameColumn;
        QStringList tableKeys, rowKeys;
    };
    struct TComposed {
        QString column;
        QStringList parts;
    };
    struct TRegions {
        QString provinceCode, regencyCode;
    };
    enum NKind { ckCodeName, ckComposed, ckProvince, ckRegency };
    struct TColumn {
        NKind kind;
        int index; // into FCodeNames or FComposed
    };

private:
    std::vector<TCodeName> FCodeNames;
    std::vector<TComposed> FComposed;
    std::vector<TColumn> FOrder;
    std::optional<TRegions> FRegions;
};

// A text read as a number the way the server does when it compares a text with a number: blanks,
// tabs and line breaks before it skipped, then a sign, digits, a decimal point and an exponent as far as they
// go; the rest ignored. A text without digits there is 0.
double ServerTextNumber(QByteArrayView text);

// The key under which the server's general collations find a text equal to another: trailing
// spaces dropped, accents removed, letters upper-cased.
QByteArray CollationKey(QByteArrayView text);
