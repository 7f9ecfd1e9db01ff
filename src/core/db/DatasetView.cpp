// TDataset: the visible rows (keyword filter, sort), navigation, bookmarks and master-detail.
#include "Dataset.h"
#include "util/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// ---- position ------------------------------------------------------------------------

void TDataset::SetCurrentRow(int row, bool force)
{
    // Clamps into the view: with 10 rows, 12 becomes 9 and -1 becomes 0; an empty view leaves -1,
    // meaning no current row.
    if (row >= int(FView.size()))
        row = int(FView.size()) - 1;
    if (row < 0 && !FView.empty())
        row = 0;
    // force lets Rebuild announce the row again after it has set FCurrent to -1.
    if (row == FCurrent && !force)
        return;
    FCurrent = row;
    FBof = row <= 0;
    // FEof is true here only for an empty view; Next sets it when asked to move past the last row.
    FEof = FView.empty();
    // While controls are disabled views get no notice; EnableControls sends currentRowChanged and
    // dataChanged once when the count returns to zero. afterScroll is emitted either way.
    if (!ControlsDisabled()) {
        emit currentRowChanged(row);
        emit dataChanged(nullptr);
    }
    emit afterScroll();
}

bool TDataset::SetRecNo(int row)
{
    if (!Active() || FView.empty())
        return false;
    // Out-of-range rows are clamped, so the call fails only for an inactive or empty dataset.
    row = qBound(0, row, int(FView.size()) - 1);
    // Staying on the same row only resets the flags: no browse-mode check and no signals.
    if (row == FCurrent) {
        FBof = row == 0;
        FEof = false;
        return true;
    }
    // CheckBrowseMode runs only when the cursor really moves.
    CheckBrowseMode();
    SetCurrentRow(row);
    return true;
}

void TDataset::Next()
{
    // On the last row, or with no rows, Next does not move and only sets FEof, the end test of a
    // while-not-Eof loop.
    if (FView.empty() || FCurrent >= int(FView.size()) - 1) {
        FEof = true;
        return;
    }
    CheckBrowseMode();
    SetCurrentRow(FCurrent + 1);
    // SetCurrentRow derives FEof from emptiness alone, so it is set false explicitly after a real
    // move.
    FEof = false;
}

void TDataset::Prior()
{
    if (FView.empty() || FCurrent <= 0) {
        FBof = true;
        return;
    }
    CheckBrowseMode();
    SetCurrentRow(FCurrent - 1);
}

bool TDataset::Locate(const QString &fields, const QVariantList &values)
{
    const QStringList names = fields.split(';', Qt::SkipEmptyParts);
    std::vector<int> idx;
    std::vector<QByteArray> texts;
    std::vector<bool> nulls;
    for (int i = 0; i < names.size(); ++i) {
        const TField &f = FieldByName(names[i].trimmed());
        idx.push_back(f.Index());
        QByteArray t;
        // Each value is turned into the field's stored text, so matching is byte equality with the
        // record's raw text, e.g. Locate("idx", {5}) compares "5"; a missing or null value matches
        // only null fields.
        nulls.push_back(!VariantToFieldText(f.DataType(), values.value(i), t));
        texts.push_back(t);
    }
    // Searches the visible rows in view order and makes the first match current; rows hidden by a
    // filter are never found.
    for (int row = 0; row < int(FView.size()); ++row) {
        const int record = FView[size_t(row)];
        bool match = true;
        for (size_t k = 0; match && k < idx.size(); ++k) {
            bool isNull = true;
            const QByteArrayView v = FRows.Value(record, idx[k], &isNull);
            match = isNull == nulls[k] && (isNull || v == texts[k]);
        }
        if (match) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

// ---- keys and bookmarks ----------------------------------------------------------------

std::vector<int> TDataset::KeyFieldIndexes() const
{
    std::vector<int> idx;
    // An explicit key field list takes precedence; names not found are skipped, giving a shorter
    // key. Otherwise the fields flagged as primary key form the key.
    if (!FKeyFieldsText.trimmed().isEmpty()) {
        for (const QString &name : FKeyFieldsText.split(';', Qt::SkipEmptyParts))
            if (const TField *f = FindField(name.trimmed()))
                idx.push_back(f->Index());
        return idx;
    }
    for (const auto &f : FFields)
        if (f->PrimaryKey())
            idx.push_back(f->Index());
    return idx;
}

QStringList TDataset::KeyFieldNames() const
{
    QStringList names;
    for (int i : KeyFieldIndexes())
        names << FFields[size_t(i)]->FName;
    return names;
}

QList<QByteArray> TDataset::KeyOf(int recordIndex) const
{
    QList<QByteArray> key;
    for (int i : KeyFieldIndexes())
        key << FRows.Value(recordIndex, i).toByteArray();
    return key;
}

int TDataset::FindRecordByKey(const QList<QByteArray> &key) const
{
    const std::vector<int> idx = KeyFieldIndexes();
    // A key of another length than the current key fields never matches; the result is a record
    // index, not a view row.
    if (key.isEmpty() || int(idx.size()) != key.size())
        return -1;
    // Only visible records are searched.
    for (int v : FView) {
        bool match = true;
        for (size_t k = 0; match && k < idx.size(); ++k)
            match = FRows.Value(v, idx[k]) == key[int(k)];
        if (match)
            return v;
    }
    return -1;
}

int TDataset::ViewIndexOfRecord(int recordIndex) const
{
    for (size_t i = 0; i < FView.size(); ++i)
        if (FView[i] == recordIndex)
            return int(i);
    return -1;
}

TBookmark TDataset::Bookmark() const
{
    TBookmark b;
    // Without a current row the bookmark stays empty.
    if (FCurrent < 0)
        return b;
    const int record = FView[size_t(FCurrent)];
    // The record's serial is tried first when going back; the key values serve as a fallback when
    // no visible record has that serial any more.
    b.serial = FRows.Serial(record);
    b.key = KeyOf(record);
    return b;
}

static int FindSerial(const std::vector<int> &view, const TRowStore &rows, quint64 serial)
{
    for (size_t i = 0; i < view.size(); ++i)
        if (rows.Serial(view[i]) == serial)
            return int(i);
    return -1;
}

bool TDataset::BookmarkValid(const TBookmark &bookmark) const
{
    if (bookmark.IsNull() || !Active())
        return false;
    if (FindSerial(FView, FRows, bookmark.serial) >= 0)
        return true;
    return FindRecordByKey(bookmark.key) >= 0;
}

bool TDataset::GotoBookmark(const TBookmark &bookmark)
{
    if (bookmark.IsNull() || !Active())
        return false;
    int row = FindSerial(FView, FRows, bookmark.serial);
    if (row < 0) {
        const int ri = FindRecordByKey(bookmark.key);
        // FindRecordByKey gives a record index, turned into its view row here.
        if (ri >= 0)
            row = ViewIndexOfRecord(ri);
    }
    if (row < 0)
        return false;
    SetRecNo(row);
    return true;
}

// ---- controls ---------------------------------------------------------------------------

void TDataset::EnableControls()
{
    // Calls nest as a counter; extra calls at zero are ignored and only the call that reaches zero
    // sends the full set of signals.
    if (FControlsDisabled == 0)
        return;
    if (--FControlsDisabled == 0) {
        emit stateChanged(FState);
        emit dataReset();
        emit currentRowChanged(FCurrent);
        emit dataChanged(nullptr);
    }
}

// ---- keyword filter ---------------------------------------------------------------------

bool TDataset::RecordMatches(int recordIndex) const
{
    // The row filter applies whether or not FFiltered is set; the keyword filter only when
    // filtering is on and its text is not blank.
    if (FRowFilter && !FRowFilter(*this, recordIndex))
        return false;
    if (!FFiltered || FFilterText.trimmed().isEmpty())
        return true;
    return FRows.Contains(recordIndex, FFilterUpper);
}

void TDataset::SetFilterText(const QString &text)
{
    // Same text: no rebuild.
    if (text == FFilterText)
        return;
    const QByteArray previous = FFilterUpper;
    const bool wasActive = !FFilterText.trimmed().isEmpty();
    FFilterText = text;
    // The upper-cased text is kept even while unfiltered or inactive, so a later SetFiltered or
    // rebuild uses it.
    FFilterUpper = text.toUpper().toUtf8();
    if (FFiltered && Active()) {
        CheckBrowseMode();
        // Typing on narrows the rows shown: only they need to be searched, and their order
        // (sorted or not) stays.
        const bool narrowing = wasActive && !FFilterText.trimmed().isEmpty() && FFilterUpper.contains(previous);
        Rebuild(narrowing);
    }
}

void TDataset::SetFiltered(bool value)
{
    if (value == FFiltered)
        return;
    FFiltered = value;
    if (Active()) {
        CheckBrowseMode();
        Rebuild();
    }
}

void TDataset::SetRowFilter(std::function<bool(const TDataset &, int)> accept)
{
    FRowFilter = std::move(accept);
    if (Active()) {
        CheckBrowseMode();
        Rebuild();
    }
}

// Recomputes the visible rows, keeps the current record when it stays visible.
void TDataset::Rebuild(bool narrowOnly)
{
    // The current record is remembered by record index, because its view row changes with the
    // rebuild.
    const int currentRecord = FCurrent >= 0 && FCurrent < int(FView.size()) ? FView[size_t(FCurrent)] : -1;
    if (narrowOnly) {
        FView = FRows.Matching(FFilterUpper, &FView);
    } else {
        RebuildView();
    }
    // While inactive only the view is rebuilt: no cursor and no signals.
    if (FState == dsInactive)
        return;
    // The remembered record's new row, or the first row when it is no longer shown; -1 for an
    // empty view.
    int row = currentRecord >= 0 ? ViewIndexOfRecord(currentRecord) : -1;
    if (row < 0 && !FView.empty())
        row = 0;
    // No current row while the views reset: the old row number may lie past the narrowed rows.
    FCurrent = -1;
    if (!ControlsDisabled())
        emit dataReset();
    SetCurrentRow(row, true);
}

void TDataset::RebuildView()
{
    FView.clear();
    // Blank filter text counts as no keyword filter.
    const bool keyword = FFiltered && !FFilterText.trimmed().isEmpty();
    // Rows read in the background may come with the records that match the filter text already
    // found (on the reading thread): valid only for the same text, and only once.
    std::vector<int> ready = std::move(FReadyMatches);
    // Taken out and cleared on every path, so the reader's matches are never used by a later
    // rebuild.
    FReadyMatches.clear();
    const QByteArray readyFor = std::exchange(FReadyFilter, QByteArray());
    const int count = FRows.Count();
    if (!keyword) {
        FView.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            FView.push_back(i);
    } else if (!readyFor.isEmpty() && readyFor == FFilterUpper) {
        FView = std::move(ready);
    } else {
        FView = FRows.Matching(FFilterUpper);
    }
    // The row filter runs after the keyword filter on each path.
    if (FRowFilter) {
        std::vector<int> view;
        for (int i : FView)
            if (FRowFilter(*this, i))
                view.push_back(i);
        FView.swap(view);
    }
    // Sorting comes last so it orders only the rows left visible.
    ApplySort();
}

// ---- sort --------------------------------------------------------------------------------

void TDataset::Sort(const QString &field, bool ascending)
{
    // An empty field clears the sort: ApplySort then leaves the view in its built order.
    if (!field.isEmpty())
        FieldByName(field); // unknown names are refused before anything changes
    if (Active())
        CheckBrowseMode();
    FSortField = field;
    FSortAscending = ascending;
    if (Active())
        Rebuild();
}

void TDataset::ApplySort()
{
    if (FSortField.isEmpty())
        return;
    const TField *f = FindField(FSortField);
    // A sort field no longer among the fields, e.g. after a reopen with other columns, leaves the
    // rows unsorted.
    if (!f)
        return;
    const int fi = f->Index();
    const NFieldType type = f->DataType();
    const bool asc = FSortAscending;
    const size_t count = size_t(FRows.Count());
    // Numeric keys, booleans included, are parsed once per record and indexed by record index, so
    // the vectors are sized by record count rather than view size.
    if (IsNumericType(type)) {
        std::vector<char> nulls(count, 0);
        std::vector<long double> keys(count, 0);
        for (int v : FView) {
            bool isNull = true;
            const QByteArrayView raw = FRows.Value(v, fi, &isNull);
            nulls[size_t(v)] = isNull;
            if (!isNull) {
                char buf[64];
                // strtold needs a terminated string, so at most 63 characters are copied into the
                // buffer with a trailing zero.
                const qsizetype len = qMin<qsizetype>(raw.size(), 63);
                std::memcpy(buf, raw.data(), size_t(len));
                buf[len] = 0;
                keys[size_t(v)] = std::strtold(buf, nullptr);
            }
        }
        std::stable_sort(FView.begin(), FView.end(), [&](int a, int b) {
            // Nulls come first going up and last going down; two nulls compare equal, so
            // stable_sort keeps their view order.
            if (nulls[size_t(a)] || nulls[size_t(b)]) {
                const bool less = nulls[size_t(a)] && !nulls[size_t(b)];
                const bool greater = !nulls[size_t(a)] && nulls[size_t(b)];
                return asc ? less : greater;
            }
            // Descending swaps the operands instead of using >, keeping a strict ordering that
            // leaves equal keys in view order.
            return asc ? keys[size_t(a)] < keys[size_t(b)] : keys[size_t(b)] < keys[size_t(a)];
        });
        return;
    }
    // Texts without regard to case (upper-cased UTF-8 compares in code point order); dates
    // and times as their ISO texts. The keys lie one after another in one buffer, each with its
    // first eight bytes as a number, so most comparisons are one number against another.
    struct TTextKey {
        quint64 prefix;
        qsizetype at, size;
        int record;
    };
    QByteArray buffer;
    std::vector<TTextKey> keys;
    std::vector<int> nullRecords;
    keys.reserve(FView.size());
    const bool dates = IsDateTimeType(type);
    for (int v : FView) {
        bool isNull = true;
        const QByteArrayView raw = FRows.Value(v, fi, &isNull);
        if (isNull) {
            nullRecords.push_back(v);
            continue;
        }
        const qsizetype at = buffer.size();
        // Dates and times are compared as their stored text as is; other texts are upper-cased
        // first so case is ignored.
        if (dates)
            buffer.append(raw.data(), raw.size());
        else
            AppendUpperText(buffer, raw);
        keys.push_back({0, at, buffer.size() - at, v});
    }
    for (TTextKey &k : keys) {
        const uchar *p = reinterpret_cast<const uchar *>(buffer.constData()) + k.at;
        // Packs the first eight bytes big-endian, padded with zeros, e.g. "AB" gives
        // 0x4142000000000000, so comparing prefixes as numbers matches comparing those bytes.
        for (qsizetype i = 0; i < 8; ++i)
            k.prefix = (k.prefix << 8) | (i < k.size ? p[i] : 0u);
    }
    const char *text = buffer.constData();
    const auto less = [text](const TTextKey &a, const TTextKey &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // On equal prefixes the whole texts are compared, the shorter first when one begins the
        // other: "ABC" sorts before "ABCD".
        const int c = std::memcmp(text + a.at, text + b.at, size_t(std::min(a.size, b.size)));
        return c != 0 ? c < 0 : a.size < b.size;
    };
    if (asc)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(keys.begin(), keys.end(), [&less](const TTextKey &a, const TTextKey &b) { return less(b, a); });
    // Empty values (NULL) come first going up and last going down, in their shown order.
    std::vector<int> view;
    view.reserve(FView.size());
    if (asc)
        view = nullRecords;
    for (const TTextKey &k : keys)
        view.push_back(k.record);
    if (!asc)
        view.insert(view.end(), nullRecords.begin(), nullRecords.end());
    FView.swap(view);
}

// ---- master-detail ----------------------------------------------------------------------

void TDataset::SetMasterSource(TDataset *master, const QString &masterField, const QString &paramName)
{
    // The old master's links are dropped first; a null master only detaches and leaves the
    // parameter as it is.
    for (auto &c : FMasterConnection)
        QObject::disconnect(c);
    FMaster = master;
    FMasterField = masterField;
    FMasterParam = paramName;
    if (!master)
        return;
    // The detail follows the master's row changes and posts; destroyed clears FMaster so
    // MasterChanged stops reading it.
    FMasterConnection[0] = connect(master, &TDataset::currentRowChanged, this, [this] { MasterChanged(); });
    FMasterConnection[1] = connect(master, &TDataset::afterPost, this, [this] { MasterChanged(); });
    FMasterConnection[2] = connect(master, &TDataset::destroyed, this, [this] { FMaster = nullptr; });
    // Synchronises the parameter at once with the master's current row.
    MasterChanged();
}

void TDataset::MasterChanged()
{
    if (!FMaster)
        return;
    QVariant value;
    // An inactive master, one without a row or one inserting a new row gives an invalid QVariant
    // as the parameter.
    if (FMaster->Active() && FMaster->RecNo() >= 0 && FMaster->State() != dsInsert)
        if (const TField *f = FMaster->FindField(FMasterField))
            value = f->Value();
    const QVariant old = Param(FMasterParam);
    // Compared by validity and text, so e.g. int 5 and string "5" count as the same value and
    // cause no reopen.
    const bool same = old.isValid() == value.isValid() && old.toString() == value.toString();
    SetParam(FMasterParam, value);
    // The parameter is stored even while inactive, so the next Open uses it; reopening happens
    // only when active and the value changed.
    if (!Active() || same)
        return;
    // A pending edit is cancelled, not posted, before the reopen.
    if (Editing())
        Cancel();
    Close();
    Open();
}
