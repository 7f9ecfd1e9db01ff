#pragma once
// A column of a TDataset: its description as the server reported it, its display settings, and
// typed access to its value in the dataset's current row. Values are kept as the server's text
// (a DECIMAL(19,4) stays "1234.5000"); the typed accessors convert on demand.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TDataset;

// Field types, also used by TKvDB::GetValue to choose the conversion of its result.
enum NFieldType {
    ftUnknown,
    ftString,   // CHAR, VARCHAR, ENUM, SET
    ftMemo,     // TEXT types
    ftBlob,     // binary strings and BLOB types
    ftBoolean,  // TINYINT(1)
    ftSmallint, // TINYINT, SMALLINT, YEAR
    ftWord,     // unsigned SMALLINT
    ftInteger,  // MEDIUMINT, INT
    ftLargeint, // BIGINT, unsigned INT, BIT
    ftFloat,    // FLOAT, DOUBLE
    ftCurrency, // (for GetValue only: converted as a float)
    ftBCD,      // DECIMAL: exact text, converted on demand
    ftDate,
    ftTime,
    ftDateTime, // DATETIME, TIMESTAMP
};

bool IsNumericType(NFieldType type);
bool IsIntegerType(NFieldType type);
bool IsDateTimeType(NFieldType type); // date, time or date-time

class TField {
public:
    TField(TDataset *dataset, int index);

    // Description from the server.
    int Index() const { return FIndex; }
    QString FieldName() const { return FName; }
    NFieldType DataType() const { return FDataType; }
    int MySQLType() const { return FMySQLType; } // enum_field_types of the client library
    int Size() const { return FSize; }           // length in characters (bytes for binary)
    int Decimals() const { return FDecimals; }
    bool Nullable() const { return FNullable; }
    bool PrimaryKey() const { return FPrimaryKey; }
    bool AutoIncrement() const { return FAutoIncrement; }
    bool Unsigned() const { return FUnsigned; }
    QString TableName() const { return FTableName; }   // table the column comes from ("" if computed)
    QString OriginName() const { return FOriginName; } // the column's name in that table

    // Display settings for grids and editors.
    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FName : FDisplayLabel; }
    void SetDisplayLabel(const QString &value) { FDisplayLabel = value; }
    // Number formats: "0", ",0", ",0.00", ",0." (thousands with ".", decimal ","), "0.####".
    // Date formats: "dd MMM yyyy", "dd MMMM yyyy", "HH:nn", "dd MMM yyyy HH:nn" (Indonesian names).
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString &value) { FDisplayFormat = value; }
    QString EditFormat() const { return FEditFormat; }
    void SetEditFormat(const QString &value) { FEditFormat = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    int DisplayWidth() const { return FDisplayWidth; } // grid width in pixels, 0: automatic
    void SetDisplayWidth(int value) { FDisplayWidth = value; }

    // Value in the current row (the edit buffer while editing). A null reads as "", 0, false,
    // 0.0 or an invalid date.
    bool IsNull() const;
    QByteArray AsBytes() const;   // the raw text (bytes for blobs)
    QString AsString() const;
    qint64 AsInteger() const;     // also AsLargeInt: 64 bits
    qint64 AsLargeInt() const { return AsInteger(); }
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const; // a DATE reads as midnight
    QDate AsDate() const;
    QVariant Value() const;       // typed value; null gives an invalid QVariant
    QString DisplayText() const;  // formatted by DisplayFormat
    // The value before the current edit began (the value the server has).
    QVariant OldValue() const;

    // Writing (the dataset must be in edit or insert state). QVariant types are converted to
    // the field's text form: dates "yyyy-MM-dd", date-times "yyyy-MM-dd HH:mm:ss", booleans
    // 1/0; an invalid QVariant, and an empty text in a number or date field, store NULL.
    void SetValue(const QVariant &value);
    void SetAsString(const QString &value) { SetValue(value); }
    void SetAsInteger(qint64 value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsDateTime(const QDateTime &value) { SetValue(value); }
    void SetNull();

    // Converting a stored text of this field's type (used by the dataset and the grid model).
    QVariant ToVariant(const QByteArray &raw, bool isNull) const;
    QString FormatText(const QByteArray &raw, bool isNull) const;

private:
    friend class TDataset;
    TDataset *FDataset;
    int FIndex;
    QString FName;
    NFieldType FDataType = ftString;
    int FMySQLType = 0;
    int FSize = 0;
    int FDecimals = 0;
    bool FNullable = true;
    bool FPrimaryKey = false;
    bool FAutoIncrement = false;
    bool FUnsigned = false;
    QString FTableName;
    QString FOriginName;
    QString FTableAlias;
    QString FDisplayLabel;
    QString FDisplayFormat;
    QString FEditFormat;
    bool FVisible = true;
    bool FReadOnly = false;
    int FDisplayWidth = 0;
};

// Converts a value of a field type to its stored text (nullptr result for NULL).
// Used by the dataset and by GetValue conversions.
bool VariantToFieldText(NFieldType type, const QVariant &value, QByteArray &text);
// Formats a number text with Indonesian separators ("1234567.5" with ",0.00" -> "1.234.567,50").
QString FormatNumberText(const QByteArray &raw, const QString &format);
