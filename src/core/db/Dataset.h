#pragma once
// TDataset: the rows of one query held in memory, with a current row, the states browse / edit /
// insert, an update object that writes posted rows back, refresh that keeps the position by
// key, and an in-memory keyword filter and sort over the loaded rows (so a report printed from
// a list prints exactly the rows shown).
//
// Row numbers in this interface count the visible rows (after filter and sort), from 0.
// Values are the server's text; fields convert them on demand (see Field.h).
//
// Signals are delivered directly. A handler of beforePost may throw (EAbort after its own
// message, or any other error) to stop the post: the exception reaches the caller of Post and
// the dataset stays in its edit or insert state. A post refused by the server does the same.

#include "Field.h"
#include "RowStore.h"
#include "UpdateSQL.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class TConnection;
class TClientColumns;

enum NDatasetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A remembered row: valid as long as the row exists; after a refresh it is found again by key.
struct TBookmark {
    quint64 serial = 0;
    QList<QByteArray> key; // key field values ("" with null flag lost: keys are not null)
    bool IsNull() const { return serial == 0 && key.isEmpty(); }
};

class TDataset : public QObject {
    Q_OBJECT
public:
    explicit TDataset(TConnection *connection = nullptr, QObject *parent = nullptr);
    ~TDataset() override;

    TConnection *Connection() const { return FConnection; }
    void SetConnection(TConnection *connection) { FConnection = connection; }

    // The query. Parameters written :name in the text are replaced by the quoted values given
    // with SetParam when the dataset opens (text inside quotes is left alone).
    QString SQL() const { return FSQL; }
    void SetSQL(const QString &sql); // closes the dataset
    void SetParam(const QString &name, const QVariant &value);
    QVariant Param(const QString &name) const { return FParams.value(name.toLower()); }
    // The statement as it is sent (parameters replaced).
    QString ExpandedSQL() const;

    // Columns added to every row on the client as the rows are read (see ClientColumns.h); every
    // read of the dataset fills them, the background re-read and the posted row's re-read too.
    std::shared_ptr<const TClientColumns> ClientColumns() const { return FClientColumns; }
    void SetClientColumns(std::shared_ptr<const TClientColumns> columns) { FClientColumns = std::move(columns); }

    // A read-only dataset refuses Edit, Insert, Append and Delete.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    // Statements that write the rows back. Without them a query over one table writes that
    // table directly, identifying the row by its primary key (or by all its columns).
    TUpdateSQL &UpdateObject() { return FUpdate; }
    const TUpdateSQL &UpdateObject() const { return FUpdate; }
    void SetUpdateObject(const TUpdateSQL &update) { FUpdate = update; }
    bool HasUpdateObject() const { return !FUpdate.IsEmpty(); }
    // With cached updates Post and Delete change only the rows in memory (the caller writes
    // them, for instance the detail lines of a document saved in one transaction).
    bool CachedUpdates() const { return FCachedUpdates; }
    void SetCachedUpdates(bool value) { FCachedUpdates = value; }

    // Fields that identify a row for refresh and bookmarks, separated by ";". Empty: the
    // primary key columns of the result (or none: position by row number).
    QString KeyFields() const { return FKeyFieldsText; }
    void SetKeyFields(const QString &fields);
    // The names of the fields that identify a row now (KeyFields, else the primary key columns).
    QStringList KeyFieldNames() const;

    // Opening and closing. Open loads every row in one pass; errors (EDatabaseError) propagate
    // and leave the dataset closed.
    void Open();
    void Close();
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool value) { value ? Open() : Close(); }
    // Reloads the rows from the server (an open edit is cancelled first) and puts the cursor on
    // the row with the same key as before, else on the same row number (clamped).
    void Refresh();
    // Opens with at most the first `count` rows of the query (the statement limited on the
    // server); true when that is every row. A statement that cannot be limited opens whole.
    bool OpenFirstRows(int count);
    // Takes over rows read elsewhere (a list re-read in the background): as Open when closed,
    // else as Refresh (an open edit cancelled, the cursor kept on the row with the same key).
    void TakeRows(struct TDatasetRows &&rows);

    NDatasetState State() const { return FState; }
    bool Editing() const { return FState == dsEdit || FState == dsInsert; }

    // Fields.
    int FieldCount() const { return int(FFields.size()); }
    TField &Field(int index) { return *FFields[size_t(index)]; }
    const TField &Field(int index) const { return *FFields[size_t(index)]; }
    TField *FindField(const QString &name) const; // case-insensitive; nullptr when absent
    TField &FieldByName(const QString &name) const; // throws EDatabaseError when absent
    int FieldIndex(const QString &name) const;      // -1 when absent
    QStringList FieldNames() const;

    // Shortcuts on the current row.
    bool IsNull(const QString &field) const { return FieldByName(field).IsNull(); }
    QString AsString(const QString &field) const { return FieldByName(field).AsString(); }
    qint64 AsInteger(const QString &field) const { return FieldByName(field).AsInteger(); }
    double AsFloat(const QString &field) const { return FieldByName(field).AsFloat(); }
    QDateTime AsDateTime(const QString &field) const { return FieldByName(field).AsDateTime(); }
    QVariant Value(const QString &field) const { return FieldByName(field).Value(); }
    void SetValue(const QString &field, const QVariant &value) { FieldByName(field).SetValue(value); }
    void SetNull(const QString &field) { FieldByName(field).SetNull(); }

    // Navigation over the visible rows.
    int RecordCount() const { return int(FView.size()); }
    bool IsEmpty() const { return FView.empty(); }
    int RecNo() const { return FCurrent; } // -1 when empty
    // Moving to another row posts a row being edited first (errors of the post propagate).
    bool SetRecNo(int row);
    void First() { SetRecNo(0); }
    void Last() { SetRecNo(RecordCount() - 1); }
    void Next();
    void Prior();
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    // Finds the first visible row whose fields (";"-separated) equal the values (compared as
    // text, case-sensitive) and makes it current.
    bool Locate(const QString &fields, const QVariantList &values);

    // Row data by visible row number (for grids and reports; never touches the server).
    QByteArray RawValue(int row, int field) const;
    bool IsNullAt(int row, int field) const;
    QVariant ValueAt(int row, int field) const;
    QString DisplayTextAt(int row, int field) const;

    // Editing.
    void Edit();
    void Insert(); // a new row before the current one
    void Append(); // a new row at the end
    // Runs beforePost, writes the row (update object or table), fills an auto-increment key
    // from the server, re-reads the row when a RefreshSQL is set, and returns to browse.
    void Post();
    void Cancel();
    void Delete(); // deletes the current row on the server and from the dataset
    // Posts when editing (used before moving and before inserting).
    void CheckBrowseMode();

    // The keyword filter: a row is visible when the trimmed filter text is empty, or when the
    // filter text as typed, upper-cased, occurs in the row's fields joined each followed by
    // "|", upper-cased. Filtering is switched on with SetFiltered.
    QString FilterText() const { return FFilterText; }
    void SetFilterText(const QString &text);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool value);
    // An extra row condition set by code (for instance a detail's key); combined with the
    // keyword filter. Pass an empty function to remove it.
    void SetRowFilter(std::function<bool(const TDataset &, int recordIndex)> accept);
    bool RecordMatches(int recordIndex) const; // the filter test on an internal record index

    // The sort of the loaded rows: a field and a direction (stable; numbers and dates compare
    // by value, texts without regard to case, nulls first). Empty field: the server's order.
    QString SortField() const { return FSortField; }
    bool SortAscending() const { return FSortAscending; }
    void Sort(const QString &field, bool ascending = true);

    // Bookmarks.
    TBookmark Bookmark() const;
    bool BookmarkValid(const TBookmark &bookmark) const;
    bool GotoBookmark(const TBookmark &bookmark);

    // While controls are disabled no row, data or position signals are sent; the last
    // EnableControls sends one dataReset and currentRowChanged.
    void DisableControls() { ++FControlsDisabled; }
    void EnableControls();
    bool ControlsDisabled() const { return FControlsDisabled > 0; }

    // Master-detail: whenever the master's current row changes (or it opens or refreshes),
    // the detail sets the parameter to the master field's value and reopens.
    void SetMasterSource(TDataset *master, const QString &masterField, const QString &paramName);

    // Bytes the loaded rows take (their store and the visible rows' order).
    qsizetype MemoryBytes() const { return FRows.MemoryBytes() + qsizetype(FView.capacity() * sizeof(int)); }

    // Internal access for the field class and the model.
    QByteArray CurrentRaw(int field, bool *isNull) const;
    void SetCurrentRaw(int field, const QByteArray &text, bool isNull);
    QByteArray OldRaw(int field, bool *isNull) const;
    int RecordIndexOf(int row) const { return FView[size_t(row)]; }
    // A field's value in an internal record, visible or not (for row filters); null gives "".
    QByteArray RecordRawValue(int recordIndex, int field, bool *isNull = nullptr) const;

signals:
    void afterOpen();
    void afterClose();
    void afterRefresh();
    void beforePost();
    void afterPost();
    void afterCancel();
    void beforeDelete();
    void afterDelete();
    void afterScroll();
    void stateChanged(NDatasetState state);
    // A field of the current row changed (nullptr: the whole row, for instance after a move
    // or a reload of the row).
    void dataChanged(TField *field);
    void currentRowChanged(int row);
    // For views: everything changed (open, close, refresh, filter, sort), one row added,
    // removed or changed (visible row numbers).
    void dataReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowUpdated(int row);

private:
    struct TDatasetRows FetchRows(const QString &sql) const;
    void InstallRows(struct TDatasetRows &&rows);
    void OpenWith(struct TDatasetRows &&rows);
    void RefreshWith(struct TDatasetRows &&rows);
    void BuildFields(const std::vector<struct TFieldDef> &defs);
    void Rebuild(bool narrowOnly = false); // filter + sort into FView, keeps the current record
    void RebuildView();
    void ApplySort();
    void SetCurrentRow(int row, bool force = false);
    void SetState(NDatasetState state);
    QList<QByteArray> KeyOf(int recordIndex) const;
    std::vector<int> KeyFieldIndexes() const;
    int FindRecordByKey(const QList<QByteArray> &key) const;
    int ViewIndexOfRecord(int recordIndex) const;
    void RemoveRecord(int recordIndex);
    // Insert (before the current row) and Append (at the end): a new empty record in insert state.
    void InsertRecord(bool atEnd);
    QString BuildStatement(const QString &sql) const;
    void AutoStatements(QString &insertSql, QString &modifySql, QString &deleteSql) const;
    void ReloadPostedRow(int recordIndex);
    void MasterChanged();

    TConnection *FConnection = nullptr;
    QString FSQL;
    std::shared_ptr<const TClientColumns> FClientColumns;
    QVariantMap FParams;
    bool FReadOnly = false;
    bool FCachedUpdates = false;
    TUpdateSQL FUpdate;
    QString FKeyFieldsText;
    NDatasetState FState = dsInactive;
    std::vector<std::unique_ptr<TField>> FFields;
    TRowStore FRows; // every record, in the server's order (records added by Insert among them)
    std::vector<int> FView;
    int FCurrent = -1;
    bool FBof = true;
    bool FEof = true;
    quint64 FNextSerial = 1;
    QByteArray FOldData;     // the row before Edit (TRowStore::Saved)
    int FInsertedRecord = -1;
    int FRowBeforeInsert = -1;
    QString FFilterText;
    QByteArray FFilterUpper;
    std::vector<int> FReadyMatches; // records matching FReadyFilter, found while the rows were read
    QByteArray FReadyFilter;
    bool FFiltered = false;
    std::function<bool(const TDataset &, int)> FRowFilter;
    QString FSortField;
    bool FSortAscending = true;
    int FControlsDisabled = 0;
    TDataset *FMaster = nullptr;
    QString FMasterField;
    QString FMasterParam;
    QMetaObject::Connection FMasterConnection[3];
};
