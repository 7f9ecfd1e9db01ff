#pragma once
// The history of one row of a list (the "Riwayat" action of every list form): a modal window
// with the row's changes newest first, one line per changed field with its old and new value
// side by side (history/ChangeHistory.h gives the rows).

#include "BaseForm.h"
#include "history/ChangeHistory.h"
#include "history/HistoryNames.h"

#include <functional>

class QTableView;
class TDataset;
class TDatasetModel;
struct TTableDesc;

// The titles of the history grids' columns, by field of the history lists.
QStringList HistoryGridFields();
QStringList HistoryGridTitles();

class TfrmRowHistory : public TfrmBase {
    Q_OBJECT
public:
    // Loads the history of the row with the key at once.
    TfrmRowHistory(const THistorySource &source, const QString &key, const QString &caption,
                   QWidget *parent = nullptr);

    QTableView *dbgRiwayat = nullptr;
    TDataset *qryRiwayat = nullptr;
    TDatasetModel *dsRiwayat = nullptr;

private:
    THistoryNames FNames;
};

// The screens' names for tables, columns and codes (THistoryNames), which the row history
// shows as the change history screen does; set by that screen's unit, which knows every
// screen's descriptions. Without it the row history shows the stored names.
void SetRowHistoryNames(std::function<THistoryNames()> names);

// What a list that writes through a described table shows the history of: the table (without
// a database qualifier) and its keys, and the line tables.
THistorySource HistorySourceOf(const TTableDesc &table, const QStringList &lineTables = {});

// Shows the history modally; returns when it is closed.
void ShowRowHistory(const THistorySource &source, const QString &key, const QString &caption,
                    QWidget *parent = nullptr);
