/*
 * Builds the table, column and code names the change history is shown with, and the
 * administrators' screen that lists, filters and prunes that history. ScreenHistoryNames gathers
 * the names from the document screens, the code tables, a fixed list and the catalogue, and
 * InstallRowHistoryNames hands that builder to the row history. TfrmRiwayat keeps its own copy in
 * FNames. The filter panel takes its table captions from that copy, the grid's display hook names
 * every cell through it, and ApplyFilter reloads it before reading the list again with the edits'
 * filter.
 */
#include "RiwayatUnit.h"

#include "KaryawanUnit.h"
#include "UserLevelUnit.h"
#include "UserUnit.h"
#include "inventaris/codes/CodeDescription.h"
#include "regulasi/RegulasiScreens.h"
#include "surat/LetterScreens.h"

#include "auth/Login.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "framework/DateEdit.h"
#include "framework/FormRoutines.h"
#include "framework/Guard.h"
#include "framework/RowHistory.h"
#include "schema/HistoryTriggers.h"
#include "report/template/TemplateFinder.h"
#include "util/Messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {
const char *const RiwayatClass = "TfrmRiwayat";
// The screen belongs to the user administration; only administrators open it (ShowRiwayat).
constexpr int RiwayatModule = 1;
} // namespace

THistoryNames ScreenHistoryNames()
{
    THistoryNames names;
    // The entry forms first: their labels are the ones a clerk typed under.
    for (const QList<TDocumentScreen> *screens : {&RegulationScreens(), &LetterScreens()})
        for (const TDocumentScreen &screen : *screens) {
            // The screen's described fields label the document table, and its line columns are
            // named under the table of the kind's first detail.
            names.AddFields(screen.kind->table, screen.Fields());
            if (screen.kind->HasLines())
                for (const TDocumentColumn &c : screen.lineColumns)
                    names.AddColumn(screen.kind->details.first().table, c.field, c.caption);
        }
    // Each code table brings its caption, its described fields and the titles of its grid columns.
    for (const TCodeDescription &code : CodeDescriptions()) {
        names.AddTable(code.table, code.caption);
        names.AddFields(code.table, code.fields);
        for (const TCodeColumn &c : code.columns)
            names.AddColumn(code.table, c.field, c.title);
    }
    // These screens are named by hand; user_hakakses, jabatan and setting get only a table
    // caption.
    names.AddTable("karyawan", "Data Karyawan");
    names.AddFields("karyawan", KaryawanFields());
    names.AddTable("user", "Data User");
    names.AddFields("user", UserFields());
    names.AddTable("user_level", "Data Level Akses");
    names.AddFields("user_level", UserLevelFields());
    names.AddTable("user_hakakses", "Hak Akses Level");
    names.AddTable("jabatan", "Jabatan");
    names.AddTable("setting", "Profil Perusahaan");
    // The assets' life events and the office's templates.
    for (const auto &[table, caption] : {std::pair{"inv_mutasi", "Mutasi Aset"},
                                         {"inv_mutasidetail", "Mutasi Aset - Barang"},
                                         {"inv_kondisi", "Kondisi Aset"},
                                         {"inv_pemeliharaan", "Pemeliharaan Aset"},
                                         {"inv_penghapusan", "Penghapusan Aset"},
                                         {"inv_stockopname", "Stock Opname"},
                                         {"inv_stockopnamedetail", "Stock Opname - Barang"},
                                         {"template_kantor", "Template Laporan Kantor"}})
        names.AddTable(table, caption);
    // Their columns as their screens call them.
    for (const char *table : {"inv_mutasi", "inv_mutasidetail", "inv_kondisi", "inv_pemeliharaan", "inv_penghapusan",
                              "inv_stockopname", "inv_stockopnamedetail"})
        for (const auto &[column, label] : {std::pair{"register", "Register"},
                                            {"idbarang", "Id Aset"},
                                            {"tanggal", "Tanggal"},
                                            {"kondisi", "Kondisi"},
                                            {"kondisilama", "Kondisi Lama"},
                                            {"keterangan", "Keterangan"},
                                            {"nomor", "Nomor BAST"},
                                            {"nomorsk", "Nomor SK"},
                                            {"cara", "Cara Penghapusan"},
                                            {"hasil", "Hasil Penjualan"},
                                            {"namaruang", "Ruangan"},
                                            {"ruanglama", "Ruangan Lama"},
                                            {"ruangbaru", "Ruangan Baru"},
                                            {"petugas", "Petugas"}})
            names.AddColumn(table, column, label);
    // The fourteen labels above go to each of the seven asset tables, whatever columns a table
    // has. These three unit columns also get a lookup, so a stored unit code is shown by its name
    // from inv_satuankerja.
    for (const auto &[table, column, label] :
         {std::tuple{"inv_mutasi", "kodesatuankerja", "Satuan Kerja Tujuan"},
          {"inv_mutasidetail", "kodesatuankerjalama", "Satuan Kerja Lama"},
          {"inv_mutasidetail", "kodesatuankerjabaru", "Satuan Kerja Baru"}}) {
        names.AddColumn(table, column, label);
        names.AddLookup(table, column, "select kode, nama from inv_satuankerja", "kode", "nama");
    }
    // The handing-over and receiving employees of a transfer are stored as ids and shown by the
    // employee's nama.
    names.AddLookup("inv_mutasi", "idpenyerah", "select idkaryawan, nama from karyawan", "idkaryawan", "nama");
    names.AddLookup("inv_mutasi", "idpenerima", "select idkaryawan, nama from karyawan", "idkaryawan", "nama");
    names.AddColumn("inv_mutasi", "idpenyerah", "Yang Menyerahkan");
    names.AddColumn("inv_mutasi", "idpenerima", "Yang Menerima");
    const THistoryNames catalogue = CatalogueHistoryNames();
    // Merged last, after every name added above.
    names.Merge(catalogue);
    return names;
}

// A pointer to the builder is installed rather than a built set of names.
void InstallRowHistoryNames() { SetRowHistoryNames(&ScreenHistoryNames); }

TfrmRiwayat::TfrmRiwayat(QWidget *parent) : TfrmData(parent)
{
    setObjectName("frmRiwayat");
    setProperty("formClass", RiwayatClass);
    setWindowTitle("Riwayat Perubahan");
    SetTitle("Riwayat Perubahan");
    SetModule(RiwayatModule);
    // Nothing is added, changed or deleted here: only the triggers write the history.
    for (QAction *action : {act_Insert, act_Edit, act_Delete, act_Riwayat})
        action->setVisible(false);
    for (QToolButton *button : {btnTambah, btnUbah, btnHapus})
        button->hide();
    act_Cetak->setVisible(true);
    // Loaded before the filter panel is built, because the table filter takes its captions from
    // FNames. The panel must exist before SetListSQL, because Filter reads its edits.
    FNames = ScreenHistoryNames();
    CreateFilterPanel();
    dsDaftar->SetColumns(HistoryGridFields(), HistoryGridTitles());
    // Every grid cell is drawn through FNames, so the names that ApplyFilter reloads show the next
    // time the list is read.
    dsDaftar->SetDisplayHook([this](const TDataset &list, int row, const TField &field) {
        return ShownText(list, row, field.FieldName());
    });
    SetReport(ReportFolder() + "DataRiwayat.fr3", "Riwayat");
    SetListSQL(HistoryListSQL(Filter()));
}

void TfrmRiwayat::CreateFilterPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName("pnlFilter");
    // The filters on one line, the removal of old history on a line of its own below them: on
    // one line together they do not fit in a 1024 wide window.
    auto *lines = new QVBoxLayout(panel);
    auto *row = new QHBoxLayout;
    lines->addLayout(row);
    auto label = [&](const QString &text) { row->addWidget(new QLabel(text, panel)); };
    // Taken from server time, not the workstation clock: the default range runs from one month
    // before the server's date up to that date.
    const QDate today = KvDB()->ServerTime().date();
    dtpDari = new TDateEdit(false, panel);
    dtpDari->setObjectName("dtpDari");
    dtpDari->setDate(today.addMonths(-1));
    dtpSampai = new TDateEdit(false, panel);
    dtpSampai->setObjectName("dtpSampai");
    dtpSampai->setDate(today);
    cbxUser = new QComboBox(panel);
    cbxUser->setObjectName("cbxUser");
    cbxUser->setEditable(true);
    // The empty first entry leaves the user filter blank.
    cbxUser->addItem(QString());
    // Wide enough for a user name typed before the list of users is filled.
    cbxUser->setMinimumWidth(cbxUser->fontMetrics().averageCharWidth() * 18 + 30);
    cbxTabel = new QComboBox(panel);
    cbxTabel->setObjectName("cbxTabel");
    // Its empty first entry has no data, so Filter passes an empty table name.
    cbxTabel->addItem(QString());
    // By caption, in the order of the captions; the table is what the filter compares.
    QList<QPair<QString, QString>> tables;
    for (const TAuditedTable &t : AuditedTables())
        tables << qMakePair(FNames.Table(t.table), t.table);
    // Pairs sort by caption first, then by table, so two tables that share a caption still come in
    // a fixed order.
    std::sort(tables.begin(), tables.end());
    for (const auto &[caption, table] : tables)
        cbxTabel->addItem(caption, table);
    // As wide as a short caption: the longest ones would push the other filters out of a small
    // window (the open list shows them whole).
    cbxTabel->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxTabel->setMinimumContentsLength(18);
    // The open list is widened to its longest caption plus 24 pixels.
    cbxTabel->view()->setMinimumWidth(cbxTabel->view()->sizeHintForColumn(0) + 24);
    edtTeks = new QLineEdit(panel);
    edtTeks->setObjectName("edtTeks");
    btnTampilkan = new QPushButton("Tampilkan", panel);
    btnTampilkan->setObjectName("btnTampilkan");
    spnTahun = new QSpinBox(panel);
    spnTahun->setObjectName("spnTahun");
    spnTahun->setRange(1, 100);
    spnTahun->setValue(5);
    spnTahun->setSuffix(" tahun");
    btnHapusLama = new QPushButton("Hapus Riwayat Lama", panel);
    btnHapusLama->setObjectName("btnHapusLama");
    label("Tanggal");
    row->addWidget(dtpDari);
    label("s/d");
    row->addWidget(dtpSampai);
    label("Pengguna");
    row->addWidget(cbxUser);
    label("Tabel");
    row->addWidget(cbxTabel);
    label("Teks");
    row->addWidget(edtTeks, 1);
    row->addWidget(btnTampilkan);
    edtTeks->setMinimumWidth(edtTeks->fontMetrics().averageCharWidth() * 12);
    row = new QHBoxLayout;
    lines->addLayout(row);
    row->addStretch(1);
    label("Lebih lama dari");
    row->addWidget(spnTahun);
    row->addWidget(btnHapusLama);
    // Index 0 puts the panel above the grid.
    ClientLayout()->insertWidget(0, panel);
    connect(btnTampilkan, &QPushButton::clicked, this, Guarded([this] { ApplyFilter(); }));
    connect(edtTeks, &QLineEdit::returnPressed, this, Guarded([this] { ApplyFilter(); }));
    connect(btnHapusLama, &QPushButton::clicked, this, Guarded([this] { RemoveOldHistory(); }));
}

THistoryFilter TfrmRiwayat::Filter() const
{
    // The table filter is the table name held as item data, not the caption shown; the user and
    // the text are trimmed, so blanks alone give empty text.
    return {dtpDari->date(), dtpSampai->date(), cbxUser->currentText().trimmed(), cbxTabel->currentData().toString(),
            edtTeks->text().trimmed()};
}

void TfrmRiwayat::ApplyFilter()
{
    // A date still being typed is read first; a refused one stops with its message.
    dtpDari->CommitOrAbort();
    dtpSampai->CommitOrAbort();
    // Users are refilled first; FillUsers puts the typed text back, so the Filter read below still
    // sees it.
    FillUsers();
    // Codes named since the last time (a new unit, a new employee) are named now too.
    FNames.Load(*KvDB());
    qryDaftar->SetSQL(HistoryListSQL(Filter()));
    OpenList();
}

QString TfrmRiwayat::ShownText(const TDataset &list, int row, const QString &field) const
{
    return FNames.ShownText(list, row, field);
}

void TfrmRiwayat::FillUsers()
{
    // The users who appear in the history, for the user filter; a typed name stays.
    const QString typed = cbxUser->currentText();
    // Only user names that occur in the history are offered, once each, in name order.
    std::unique_ptr<TDataset> users = KvDB()->OpenReadOnly("select distinct uname from riwayat order by uname");
    // Blocks the combo's signals while it is cleared and refilled, so listeners see none of the
    // passing changes of the current entry.
    const QSignalBlocker block(cbxUser);
    cbxUser->clear();
    for (int r = 0; r < users->RecordCount(); ++r)
        cbxUser->addItem(users->ValueAt(r, 0).toString());
    // On an editable combo this sets the edit text even when the name is not in the new list.
    cbxUser->setCurrentText(typed);
}

void TfrmRiwayat::UpdateActions()
{
    TfrmData::UpdateActions();
    // The button is null until CreateFilterPanel has run.
    if (btnHapusLama)
        btnHapusLama->setEnabled(IsAdministrator(CurrentUser()));
}

void TfrmRiwayat::RemoveOldHistory()
{
    // Read before the question, so the message names the same count that is removed; for example,
    // 5 gives "lebih lama dari 5 tahun".
    const int years = spnTahun->value();
    if (!IsAdministrator(CurrentUser()))
        ShowError(NotAdministratorMessage, true);
    if (!Confirm("Riwayat perubahan yang lebih lama dari " + QString::number(years) +
                 " tahun akan dihapus dan tidak dapat dikembalikan." + "\n" + "Anda yakin melanjutkan proses?"))
        return;
    // The routine returns how many history rows were removed; that count is reported before the
    // list is read again.
    const qint64 removed = RemoveHistoryOlderThan(*KvDB(), CurrentUser(), years);
    ShowInfo(QString::number(removed) + " riwayat perubahan dihapus");
    OpenList();
}

TfrmBase *ShowRiwayat(QAction *action)
{
    // Checked before any form is created or brought forward.
    if (!IsAdministrator(CurrentUser()))
        ShowError(AccessRefused, true);
    return ShowChildForm(
        RiwayatModule, RiwayatClass, action, []() -> TfrmBase * { return new TfrmRiwayat; },
        [](TfrmBase *form) {
            auto *riwayat = static_cast<TfrmRiwayat *>(form);
            // The callback reads the list with the panel's current filter.
            riwayat->ApplyFilter();
        });
}
