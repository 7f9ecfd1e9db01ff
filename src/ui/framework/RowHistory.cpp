/*
 * Shows one row's change history in a modal, read-only grid. The form runs the query from
 * RowHistorySQL for the source and key and shows the fixed history columns. When a names provider
 * was installed with SetRowHistoryNames, it loads names for just the tables found in the result
 * and routes each cell's text through them. HistorySourceOf turns a table description into a
 * source; ShowRowHistory builds the form and runs it.
 */
#include "RowHistory.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "db/UpdateSQL.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

// Positions match HistoryGridTitles, which SetColumns pairs one to one.
QStringList HistoryGridFields()
{
    return {"waktu", "uname", "komputer", "aksi", "tabel", "kunci", "kolom", "lama", "baru"};
}

QStringList HistoryGridTitles()
{
    return {"Waktu", "Pengguna", "Komputer", "Aksi", "Tabel", "Kunci", "Kolom", "Nilai Lama", "Nilai Baru"};
}

namespace {
std::function<THistoryNames()> &RowHistoryNames()
{
    // Empty until SetRowHistoryNames is called; the form checks it before it uses any names.
    static std::function<THistoryNames()> names;
    return names;
}
} // namespace

void SetRowHistoryNames(std::function<THistoryNames()> names) { RowHistoryNames() = std::move(names); }

TfrmRowHistory::TfrmRowHistory(const THistorySource &source, const QString &key, const QString &caption,
                               QWidget *parent)
    : TfrmBase(parent)
{
    setObjectName("frmRowHistory");
    SetTitle("Riwayat " + caption);
    resize(900, 480);
    qryRiwayat = new TDataset(KvDB()->MainConnection(), this);
    qryRiwayat->setObjectName("qryRiwayat");
    qryRiwayat->SetReadOnly(true);
    qryRiwayat->SetSQL(RowHistorySQL(source, key));
    dsRiwayat = new TDatasetModel(qryRiwayat, this);
    dsRiwayat->SetColumns(HistoryGridFields(), HistoryGridTitles());
    dbgRiwayat = new QTableView(this);
    dbgRiwayat->setObjectName("dbgRiwayat");
    dbgRiwayat->setModel(dsRiwayat);
    dbgRiwayat->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgRiwayat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgRiwayat->horizontalHeader()->setStretchLastSection(true);
    dbgRiwayat->horizontalHeader()->setMaximumSectionSize(360);
    dbgRiwayat->verticalHeader()->hide();
    ClientLayout()->addWidget(dbgRiwayat, 1);
    // The rows must be loaded here, before the loop below collects table names from RecordCount.
    KvDB()->RefreshDataset(qryRiwayat, 2);
    // The names of the screens, with the code lists of just the tables this row's history holds.
    if (RowHistoryNames()) {
        QSet<QString> tables;
        // The set keeps each table name once, however many history rows mention it.
        for (int r = 0; r < qryRiwayat->RecordCount(); ++r)
            tables.insert(qryRiwayat->ValueAt(r, qryRiwayat->FieldIndex("tabel")).toString());
        FNames = RowHistoryNames()();
        // With no history rows nothing is loaded, but the display hook is still installed.
        if (!tables.isEmpty())
            FNames.Load(*KvDB(), tables);
        dsRiwayat->SetDisplayHook([this](const TDataset &list, int row, const TField &field) {
            return FNames.ShownText(list, row, field.FieldName());
        });
    }
    dbgRiwayat->resizeColumnsToContents();
}

THistorySource HistorySourceOf(const TTableDesc &table, const QStringList &lineTables)
{
    // The table is the last dot-separated part with backquotes removed: "`db`.`tbl`" gives "tbl".
    return {table.table.section('.', -1).remove('`'), table.keys, lineTables};
}

void ShowRowHistory(const THistorySource &source, const QString &key, const QString &caption, QWidget *parent)
{
    std::unique_ptr<TfrmRowHistory> form(new TfrmRowHistory(source, key, caption, parent));
    // Delete-on-close is turned off because the unique_ptr owns the form and deletes it once exec
    // returns.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->exec();
}
