#include "RegisterForm.h"
#include "framework/RowHistory.h"

#include "DepreciationPrint.h"

#include "inventaris/import/ImportDialog.h"
#include "inventaris/labels/LabelDialog.h"
#include "inventaris/life/ConditionDialog.h"
#include "inventaris/life/DisposalDialog.h"
#include "inventaris/life/MaintenanceDialog.h"
#include "inventaris/life/MoveDialog.h"

#include "framework/FieldBinder.h"
#include "framework/FormRoutines.h"
#include "framework/Guard.h"

#include "catalogue/AssetCondition.h"
#include "catalogue/AssetDisposal.h"
#include "company/Company.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QEvent>
#include <algorithm>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The codes that depend on a parent code, and the look-up each is chosen with: a sub kelompok
// exists only within its kelompok, a regency within its province, and so on.
struct TDependentCode {
    const char *parent;
    const char *child;
    const char *control;
};
const TDependentCode DependentCodes[] = {
    {"kodekelompok", "kodesubkelompok", "cbxSubKelompok"},
    {"kodekelompok", "kodesubsubkelompok", "cbxSubSubKelompok"},
    {"kodesubkelompok", "kodesubsubkelompok", "cbxSubSubKelompok"},
    {"kodeprovinsi", "kodekabupaten", "cbxkabupaten"},
    {"kodebidanglokasi", "kodeunitbidang", "cbxUnitBidang"},
    {"kodesatuankerja", "kodesubsatuankerja", "cbxSubSatuankerja"},
};

// The location code's parts and the goods code's parts (without the register number).
const char *const LocationFields[] = {"kodepemilik",      "kodeprovinsi",   "kodekabupaten",
                                      "kodebidanglokasi", "kodeunitbidang", "kodetahunpembelian",
                                      "kodesatuankerja",  "kodesubsatuankerja"};
const char *const GoodsFields[] = {"kodegolongan", "kodebidang", "kodekelompok", "kodesubkelompok",
                                   "kodesubsubkelompok"};

} // namespace

TfrmInvRegister::TfrmInvRegister(const TAssetRegister &description, QWidget *parent)
    : TfrmDataDtl(parent), FDesc(description)
{
    setObjectName(FDesc.className.mid(1));
    setWindowTitle(FDesc.screenCaption);
    SetTitle(FDesc.screenCaption);
    resize(qMax(width(), 1000), 690);
    setMinimumSize(800, 500);
    pnlDetail->setFixedWidth(434);

    // Many fields: the detail panel scrolls when the window is low.
    auto *scroll = new QScrollArea(pnlDetail);
    scroll->setObjectName("sbxDetail");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *detailLayout = static_cast<QVBoxLayout *>(pnlDetail->layout());
    delete detailLayout->replaceWidget(pnlDtl, scroll);
    scroll->setWidget(pnlDtl);
    detailLayout->setStretchFactor(scroll, 1);
    // The trailing stretch of the panel is not wanted: the scroll area takes the height.
    for (int i = detailLayout->count() - 1; i >= 0; --i)
        if (detailLayout->itemAt(i)->spacerItem())
            delete detailLayout->takeAt(i);
    DetailLayout()->setVerticalSpacing(3);
    DetailLayout()->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    SetListSQL(RegisterListSQL(FDesc));
    qryDaftar->SetClientColumns(RegisterListColumns(FDesc));
    TUpdateSQL update = TableStatements(RegisterTable(FDesc));
    update.RefreshSQL = RegisterListSQL(FDesc, " AND a.idbarang = :idbarang");
    qryDaftar->SetUpdateObject(update);
    SetHistorySource(HistorySourceOf(RegisterTable(FDesc)));
    qryDaftar->SetKeyFields("idbarang");

    CreateCodeCaptions();
    AddDescribedFields(RegisterFields(FDesc));
    OrderChecks(RegisterCheckOrder(FDesc));
    CreateDepreciationButtons();
    CreateToolButtons();
    edtKeyword->setMinimumWidth(SearchBoxWidth);
    CreateConditionFilter();
    SetupGrid();

    auto kode = [this] { UpdateKode(); };
    connect(qryDaftar, &TDataset::dataChanged, this, kode);
    connect(qryDaftar, &TDataset::currentRowChanged, this, kode);
    connect(qryDaftar, &TDataset::dataReset, this, kode);
    connect(qryDaftar, &TDataset::afterClose, this, kode);
    // The dependent look-ups follow the current row wherever it moves (grid, keys, wheel, search),
    // so each look-up can show the name of the row's own code.
    auto follow = [this] { RunGuarded([this] { FilterDependents(); }); };
    connect(qryDaftar, &TDataset::currentRowChanged, this, follow);
    connect(qryDaftar, &TDataset::dataReset, this, follow);
    connect(qryDaftar, &TDataset::afterCancel, this, follow);
    connect(qryDaftar, &TDataset::dataChanged, this,
            [this](TField *field) { RunGuarded([this, field] { CodeChanged(field); }); });
    connect(qryDaftar, &TDataset::afterOpen, this, [this] { ApplyColumnWidths(); });
    // A reset of the grid's model gives its columns their default widths again.
    connect(dsDaftar, &QAbstractItemModel::modelReset, this, [this] { ApplyColumnWidths(); });
    UpdateKode();
}

void TfrmInvRegister::CreateCodeCaptions()
{
    auto *box = new QWidget(pnlDtl);
    box->setObjectName("pnlKode");
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 2, 0, 6);
    lblKodebarang = new QLabel("Kode : ", box);
    lblKodebarang->setObjectName("lblKodebarang");
    QFont bold = lblKodebarang->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    lblKodebarang->setFont(bold);
    auto *codes = new QVBoxLayout;
    codes->setSpacing(1);
    lblkodeatas = new QLabel("00.00.00.00.00.00.00.00", box);
    lblkodeatas->setObjectName("lblkodeatas");
    lblKodeBawah = new QLabel("00.00.00.00.00.000", box);
    lblKodeBawah->setObjectName("lblKodeBawah");
    auto *rule = new QFrame(box);
    rule->setObjectName("shpGaris");
    rule->setFixedHeight(2);
    rule->setStyleSheet("background-color: black;");
    for (QLabel *l : {lblkodeatas, lblKodeBawah}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(bold);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    codes->addWidget(lblkodeatas);
    codes->addWidget(rule);
    codes->addWidget(lblKodeBawah);
    row->addWidget(lblKodebarang);
    row->addLayout(codes, 1);
    DetailLayout()->addRow(box);
}

void TfrmInvRegister::CreateDepreciationButtons()
{
    auto *strip = static_cast<QHBoxLayout *>(pnlPostCancel->layout());
    btnPenyusutan = new QPushButton("Penyusutan Layout", pnlPostCancel);
    btnPenyusutan->setObjectName("btnPenyusutan");
    btnPenyusutancetak = new QPushButton("Penyusutan", pnlPostCancel);
    btnPenyusutancetak->setObjectName("btnPenyusutancetak");
    for (QPushButton *b : {btnPenyusutan, btnPenyusutancetak}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setFocusPolicy(Qt::NoFocus);
    }
    strip->insertWidget(0, btnPenyusutan);
    strip->insertWidget(1, btnPenyusutancetak);
    connect(btnPenyusutan, &QPushButton::clicked, this, Guarded([this] { PrintDepreciation(true); }));
    connect(btnPenyusutancetak, &QPushButton::clicked, this, Guarded([this] { PrintDepreciation(false); }));
}

// Import, labels, moves, condition, maintenance and disposal act on the list (new rows, the
// selected rows), so they stand over the list, in a row of their own under the search bar: in
// the search bar's strip they left the search box no room in a small window.
void TfrmInvRegister::CreateToolButtons()
{
    pnlAset = new QFrame(pnlList);
    pnlAset->setObjectName("pnlAset");
    auto *strip = new QHBoxLayout(pnlAset);
    strip->setContentsMargins(4, 0, 4, 2);
    strip->setSpacing(4);
    btnImpor = new QPushButton("Impor", pnlAset);
    btnImpor->setObjectName("btnImpor");
    btnLabel = new QPushButton("Cetak Label", pnlAset);
    btnLabel->setObjectName("btnLabel");
    btnMutasi = new QPushButton("Mutasi", pnlAset);
    btnMutasi->setObjectName("btnMutasi");
    btnKondisi = new QPushButton("Kondisi", pnlAset);
    btnKondisi->setObjectName("btnKondisi");
    btnHapuskan = new QPushButton("Penghapusan", pnlAset);
    btnHapuskan->setObjectName("btnHapuskan");
    btnPemeliharaan = new QPushButton("Pemeliharaan", pnlAset);
    btnPemeliharaan->setObjectName("btnPemeliharaan");
    // Each as wide as its caption (not the style's least width).
    for (QPushButton *b : {btnImpor, btnLabel, btnMutasi, btnKondisi, btnPemeliharaan, btnHapuskan}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
        strip->addWidget(b);
    }
    strip->addStretch(1);
    auto *list = static_cast<QVBoxLayout *>(pnlList->layout());
    list->insertWidget(list->indexOf(pnlBottom) + 1, pnlAset);
    // The width the search bar's strip needs to show the list's tiles with their captions and
    // still leave the search box its least width; a narrower list shows the tiles as icons
    // (their captions as tool tips, their keys unchanged).
    FTextTilesWidth = lblKeyword->sizeHint().width() + SearchBoxWidth + btnRefresh->sizeHint().width() + 40;
    for (QToolButton *b : {btnTambah, btnUbah, btnHapus, btnCetak})
        FTextTilesWidth += qMax(b->sizeHint().width(), b->minimumWidth()) + 6;
    pnlList->installEventFilter(this);
    connect(btnPemeliharaan, &QPushButton::clicked, this, Guarded([this] { MaintainRow(); }));
    connect(btnKondisi, &QPushButton::clicked, this, Guarded([this] { AssessRows(); }));
    connect(btnMutasi, &QPushButton::clicked, this, Guarded([this] { MoveRows(); }));
    connect(btnHapuskan, &QPushButton::clicked, this, Guarded([this] { DisposeRows(); }));
    connect(btnImpor, &QPushButton::clicked, this, Guarded([this] { ImportRows(); }));
    connect(btnLabel, &QPushButton::clicked, this, Guarded([this] { PrintLabels(); }));
}

bool TfrmInvRegister::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlList && event->type() == QEvent::Resize)
        FitSearchStrip();
    return TfrmDataDtl::eventFilter(watched, event);
}

void TfrmInvRegister::resizeEvent(QResizeEvent *event)
{
    TfrmDataDtl::resizeEvent(event);
    // The list's strip is as wide as its own contents need, not as the detail panel: the
    // search box takes the rest.
    pnlButton->setMinimumWidth(0);
}

void TfrmInvRegister::FitSearchStrip()
{
    const bool wide = pnlList->width() >= FTextTilesWidth;
    for (QToolButton *b : {btnTambah, btnUbah, btnHapus, btnCetak}) {
        b->setToolButtonStyle(wide ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        b->setMinimumWidth(wide ? 75 : 0);
    }
}

QStringList TfrmInvRegister::ConditionFilterItems() const
{
    // The medical register has a scale of its own.
    return QStringList{"Semua"} + AssetConditions(FDesc.table) + QStringList{"Belum Dinilai"};
}

void TfrmInvRegister::CreateConditionFilter()
{
    // On the footer line beside the row count: the strip above has no room left on a small
    // screen, and the count is what the choice changes.
    auto *label = new QLabel("&Kondisi", pnlGrid);
    label->setObjectName("lblFilterKondisi");
    label->setFont(lblKeyword->font());
    label->setStyleSheet(lblKeyword->styleSheet());
    cbxFilterKondisi = new QComboBox(pnlGrid);
    cbxFilterKondisi->setObjectName("cbxFilterKondisi");
    cbxFilterKondisi->addItems(ConditionFilterItems());
    cbxFilterKondisi->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(cbxFilterKondisi);
    auto *grid = static_cast<QVBoxLayout *>(pnlGrid->layout());
    const int at = grid->indexOf(ftrDaftar);
    grid->removeWidget(ftrDaftar);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(4);
    footer->addWidget(ftrDaftar, 1);
    footer->addWidget(label);
    footer->addWidget(cbxFilterKondisi);
    grid->insertLayout(at, footer);
    setTabOrder(edtKeyword, cbxFilterKondisi);
    connect(cbxFilterKondisi, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { ApplyConditionFilter(); }); });
}

void TfrmInvRegister::ApplyConditionFilter()
{
    const int choice = cbxFilterKondisi->currentIndex();
    if (choice <= 0) {
        qryDaftar->SetRowFilter({});
    } else {
        // The last choice stands for the rows without a condition.
        const bool unassessed = choice == cbxFilterKondisi->count() - 1;
        const QByteArray wanted = unassessed ? QByteArray() : cbxFilterKondisi->currentText().toUtf8();
        const int field = qryDaftar->FieldIndex("kondisi");
        qryDaftar->SetRowFilter([wanted, field](const TDataset &data, int record) {
            return data.RecordRawValue(record, field) == wanted;
        });
    }
    DoGetTotal();
}

void TfrmInvRegister::DatasetAfterPost()
{
    TfrmDataDtl::DatasetAfterPost();
    // A saved row outside the chosen condition would leave the list at once: the filter goes.
    if (cbxFilterKondisi->currentIndex() > 0 && qryDaftar->RecNo() >= 0 &&
        !qryDaftar->RecordMatches(qryDaftar->RecordIndexOf(qryDaftar->RecNo())))
        cbxFilterKondisi->setCurrentIndex(0);
}

QList<int> TfrmInvRegister::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : dbgDaftar->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && qryDaftar->RecNo() >= 0)
        rows << qryDaftar->RecNo();
    return rows;
}

void TfrmInvRegister::ImportRows()
{
    if (!RightAdd())
        ShowError(AccessRefused, true);
    qryDaftar->CheckBrowseMode();
    TfrmImportAset dialog(FDesc, KvDB()->MainConnection(), this);
    dialog.exec();
    if (dialog.Added() > 0)
        KvDB()->RefreshDataset(qryDaftar, 0);
}

void TfrmInvRegister::PrintLabels()
{
    if (!RightPrint())
        ShowError(AccessRefused, true);
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        ShowWarning("Tidak ada data", true);
    QList<TAssetLabel> labels;
    for (int row : rows)
        labels << AssetLabelOfRow(FDesc, *qryDaftar, row, Company(cpNama));
    TfrmLabelAset dialog(labels, this);
    dialog.exec();
}

QList<int> TfrmInvRegister::SelectedAssetIds()
{
    qryDaftar->CheckBrowseMode();
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        ShowWarning("Tidak ada data", true);
    QList<int> ids;
    for (int row : rows)
        ids << qryDaftar->ValueAt(row, qryDaftar->FieldIndex("idbarang")).toInt();
    return ids;
}

void TfrmInvRegister::MoveRows()
{
    if (!RightEdit())
        ShowError(AccessRefused, true);
    TfrmInv_Mutasi dialog(FDesc.table, SelectedAssetIds(), this);
    if (dialog.exec() == QDialog::Accepted)
        KvDB()->RefreshDataset(qryDaftar, 0);
}

void TfrmInvRegister::AssessRows()
{
    if (!RightEdit())
        ShowError(AccessRefused, true);
    const QList<int> ids = SelectedAssetIds();
    TfrmInv_Kondisi dialog(FDesc.table, ids, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    KvDB()->RefreshDataset(qryDaftar, 0);
    ShowInfo(QStringLiteral("Kondisi %1 aset berhasil disimpan.").arg(ids.size()));
}

void TfrmInvRegister::DisposeRows()
{
    if (!RightDelete())
        ShowError(AccessRefused, true);
    const QList<int> ids = SelectedAssetIds();
    TfrmInv_Penghapusan dialog(FDesc.table, ids, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    KvDB()->RefreshDataset(qryDaftar, 0);
    // The disposed assets leave the register's list: say so, or the rows seem to vanish.
    ShowInfo(QStringLiteral("Penghapusan %1 aset berhasil disimpan. Aset yang dihapus tidak tampil lagi di daftar ini "
                            "dan dapat dilihat di \"Aset Dihapus\".")
                 .arg(ids.size()));
}

void TfrmInvRegister::MaintainRow()
{
    qryDaftar->CheckBrowseMode();
    if (qryDaftar->RecNo() < 0)
        ShowWarning("Tidak ada data", true);
    TfrmInv_Pemeliharaan dialog(FDesc.table, qryDaftar->ValueAt(qryDaftar->RecNo(), qryDaftar->FieldIndex("idbarang")).toInt(),
                                this);
    dialog.exec();
}

void TfrmInvRegister::SetupGrid()
{
    QStringList fields, titles;
    for (const TRegisterColumn &c : FDesc.columns) {
        fields << c.field;
        titles << c.title;
    }
    dsDaftar->SetColumns(fields, titles);
    // Several rows may be selected for their labels.
    dbgDaftar->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgDaftar->setWordWrap(true);
    dbgDaftar->verticalHeader()->setDefaultSectionSize(54);
    dbgDaftar->verticalHeader()->setMinimumSectionSize(19);
    dbgDaftar->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    dbgDaftar->horizontalHeader()->setFixedHeight(24);
    dbgDaftar->horizontalHeader()->setStretchLastSection(false);
    dbgDaftar->setTextElideMode(Qt::ElideRight);
    ApplyColumnWidths();
}

void TfrmInvRegister::ApplyColumnWidths()
{
    // Amounts with Indonesian separators; codes and names as stored.
    for (const char *name : {"harga", "luas"})
        if (TField *f = qryDaftar->FindField(name))
            f->SetDisplayFormat(",0.00");
    if (TField *f = qryDaftar->FindField("nilaipenyusutanpertahun"))
        f->SetDisplayFormat("0.####");
    // A year is a plain whole number: "2025", not "2.025".
    for (const TFieldDesc &d : FDesc.leadingFields + FDesc.fields)
        if (d.kind == fkYear)
            if (TField *f = qryDaftar->FindField(d.field))
                f->SetDisplayFormat("0");
    for (int i = 0; i < FDesc.columns.size(); ++i)
        dbgDaftar->horizontalHeader()->resizeSection(i, ColumnWidth(FDesc.columns[i]));
}

int TfrmInvRegister::ColumnWidth(const TRegisterColumn &column) const
{
    // The composed code is as wide as its longest line, the location code; every other column
    // is narrower than its described width (the cells wrap onto three lines) but keeps its
    // title whole, so a list in a small window shows more of its columns.
    const QFontMetrics cell(dbgDaftar->font());
    if (column.field == "kodebarang")
        return qMin(column.width, cell.horizontalAdvance("00.00.00.00.00.00.00.00") + 14);
    const QFontMetrics header(dbgDaftar->horizontalHeader()->font());
    const int title = header.horizontalAdvance(column.title) + 14;
    return qMin(column.width, qMax(title, column.width * 7 / 10));
}

void TfrmInvRegister::OpenRegister()
{
    OpenList();
    for (const TFieldDesc &f : RegisterLookups(FDesc))
        if (!f.list.sql.isEmpty())
            OpenLookupList(LookupList(f.control), f.list.sql, true);
    FilterDependents();
    ApplyColumnWidths();
    UpdateKode();
    UpdateDepreciationButtons();
}

void TfrmInvRegister::DoRefresh()
{
    TfrmDataDtl::DoRefresh();
    for (const TFieldDesc &f : RegisterLookups(FDesc))
        if (TDataset *list = LookupList(f.control); list && !list->SQL().isEmpty())
            OpenLookupList(list, list->SQL(), true);
}

void TfrmInvRegister::OpenLookupList(TDataset *list, const QString &sql, bool force)
{
    if (!list)
        return;
    if (!force && list->Active() && list->SQL() == sql)
        return;
    if (list->SQL() != sql)
        list->SetSQL(sql);
    KvDB()->RefreshDataset(list, 2);
}

QComboBox *TfrmInvRegister::Lookup(const QString &control) const
{
    return qobject_cast<QComboBox *>(Editor(control));
}

QString TfrmInvRegister::RowCode(const QString &field) const
{
    if (!qryDaftar->Active() || (qryDaftar->RecNo() < 0 && !qryDaftar->Editing()))
        return QString();
    TField *f = qryDaftar->FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool TfrmInvRegister::ListHolds(const QString &control, const QString &code) const
{
    TDataset *list = LookupList(control);
    const QComboBox *combo = Lookup(control);
    return list && combo && list->Active() && combo->findData(code) >= 0;
}

void TfrmInvRegister::FilterDependents()
{
    if (FFiltering)
        return;
    FFiltering = true;
    struct Guard {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{FFiltering};
    // Each child's list for the parent values of the row, in cascade order.
    OpenLookupList(LookupList("cbxSubKelompok"),
                   "select * from inv_subkelompokbarang where kodekelompok = " + QuoteSQL(RowCode("kodekelompok")));
    OpenLookupList(LookupList("cbxSubSubKelompok"),
                   "select * from inv_subsubkelompokbarang where kodekelompok = " + QuoteSQL(RowCode("kodekelompok")) +
                       " and kodesubkelompok = " + QuoteSQL(RowCode("kodesubkelompok")));
    OpenLookupList(LookupList("cbxkabupaten"), "select * from lokasi where lokasi_propinsi = " +
                                                   QuoteSQL(RowCode("kodeprovinsi")) +
                                                   " and lokasi_kabupatenkota <> '00'");
    OpenLookupList(LookupList("cbxUnitBidang"),
                   "select * from inv_bidangunit where kodebidang = " + QuoteSQL(RowCode("kodebidanglokasi")));
    OpenLookupList(LookupList("cbxSubSatuankerja"), "select * from inv_subsatuankerja where kodesatuankerja = " +
                                                        QuoteSQL(RowCode("kodesatuankerja")));
}

void TfrmInvRegister::RememberParentCodes()
{
    FParentCodes.clear();
    for (const TDependentCode &d : DependentCodes)
        FParentCodes.insert(d.parent, RowCode(d.parent));
}

void TfrmInvRegister::CodeChanged(TField *field)
{
    if (!field || !qryDaftar->Editing() || !FParentCodes.contains(field->FieldName()))
        return;
    const QString parent = field->FieldName();
    const QString code = RowCode(parent);
    if (FParentCodes.value(parent) == code)
        return;
    FParentCodes.insert(parent, code);
    // A code means something only within its parent ("01" is another sub kelompok under every
    // kelompok): after a new parent every dependent code is chosen again, never kept unseen.
    for (const TDependentCode &d : DependentCodes)
        if (parent == d.parent && !qryDaftar->IsNull(d.child))
            qryDaftar->SetNull(d.child);
    FilterDependents();
}

void TfrmInvRegister::ClearForeignDependents()
{
    FilterDependents();
    for (const TDependentCode &d : DependentCodes) {
        const QString code = RowCode(d.child);
        if (!code.isEmpty() && !ListHolds(d.control, code))
            qryDaftar->SetNull(d.child);
    }
}

void TfrmInvRegister::UpdateKode()
{
    if (!lblkodeatas)
        return;
    auto part = [this](const char *field) {
        const QString code = RowCode(field);
        return code.isEmpty() ? QStringLiteral("00") : code;
    };
    QStringList upper, lower;
    for (const char *f : LocationFields)
        upper << part(f);
    for (const char *f : GoodsFields)
        lower << part(f);
    const QString reg = RowCode(FDesc.registerField);
    lower << (reg.isEmpty() ? QStringLiteral("000") : reg);
    lblkodeatas->setText(upper.join('.'));
    lblKodeBawah->setText(lower.join('.'));
}

void TfrmInvRegister::BeforePost()
{
    // A dependent code must belong to the row's parent code: one that does not is emptied, so
    // that its look-up's check names it.
    ClearForeignDependents();
    // A disposed asset is not changed until its disposal is undone (the list may predate it).
    if (qryDaftar->State() == dsEdit)
        if (TField *id = qryDaftar->FindField("idbarang"))
            CheckAssetNotDisposed(*KvDB(), FDesc.table, int(id->AsInteger()));
    TfrmDataDtl::BeforePost();
    // Numbers the screen does not ask for (a price, a quantity, a year left empty) are written
    // as the column's default 0 where the column takes no null, instead of a refused row.
    for (const TFieldDesc &f : FDesc.leadingFields + FDesc.fields) {
        if (f.kind != fkNumber && f.kind != fkInteger && f.kind != fkYear && f.kind != fkYesNo)
            continue;
        TField *field = qryDaftar->FindField(f.field);
        if (field && field->IsNull() && !field->Nullable())
            field->SetValue(0);
    }
}

void TfrmInvRegister::FocusFirstField()
{
    if (QWidget *kode = Editor("edtkode"); kode && kode->isVisibleTo(this)) {
        kode->setFocus();
        return;
    }
    TfrmDataDtl::FocusFirstField();
}

void TfrmInvRegister::DatasetStateChanged()
{
    TfrmDataDtl::DatasetStateChanged();
    if (qryDaftar->Editing())
        RememberParentCodes();
    UpdateDepreciationButtons();
}

void TfrmInvRegister::UpdateDepreciationButtons()
{
    // Both buttons print from the register (the designer saves over the shared template), so
    // both need the register's print right.
    if (btnPenyusutancetak)
        btnPenyusutancetak->setEnabled(RightPrint());
    if (btnPenyusutan)
        btnPenyusutan->setEnabled(RightPrint() && DepreciationLayoutEnabled());
    if (btnImpor)
        btnImpor->setEnabled(RightAdd());
    if (btnLabel)
        btnLabel->setEnabled(RightPrint());
    if (btnHapuskan)
        btnHapuskan->setEnabled(RightDelete());
    for (QPushButton *b : {btnMutasi, btnKondisi})
        if (b)
            b->setEnabled(RightEdit());
}

void TfrmInvRegister::PrintDepreciation(bool design)
{
    if (!RightPrint())
        ShowError(AccessRefused, true);
    PrintDepreciationList(FDesc.depreciationKind, design);
}
