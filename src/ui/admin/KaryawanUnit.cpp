#include "KaryawanUnit.h"

#include "SiblingTable.h"

#include "framework/FieldBinder.h"
#include "framework/FormRoutines.h"
#include "shell/AppFolders.h"

#include "auth/Rights.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

namespace {

const char *const KaryawanClass = "TfrmDataKaryawan";
constexpr int KaryawanModule = 4;

// The list of the screen: every employee with the name of his position.
QString ListSQL()
{
    const QString q = KvDB()->dbklinova;
    return "select k.*, j.nama jabatan  from " + q + ".karyawan k " + " left join " + q +
           ".jabatan j on j.id=k.idjabatan   " + " where true ";
}

// The columns written back by the list, in the order of the stored statements.
const QStringList &WrittenColumns()
{
    static const QStringList columns{"idkaryawan", "nik",      "noktp",    "nama",     "jnskelamin", "alamat",
                                     "notelp",     "idjabatan", "tptlahir", "tgllahir", "goldarah"};
    return columns;
}

} // namespace

TfrmDataKaryawan::TfrmDataKaryawan(QWidget *parent) : TfrmDataDtl(parent)
{
    setObjectName("frmDataKaryawan");
    setMinimumSize(800, 500);
    SetTitle("Data Karyawan");
    SetModule(KaryawanModule);
    SetSelectMode(false); // Refresh shows in the search bar, Pilih only in a look-up
    SetReport(ReportFolder() + "DataKaryawan.fr3", "Karyawan");
    CreateFields();
    RegisterDateEdits({edtTglLahir});
    SetListSQL(ListSQL());
    qryDaftar->SetKeyFields("idkaryawan");
    CreateStatements();
    dsDaftar->SetColumns({"nik", "nama"}, {"NIK", "Nama"});
}

QString TfrmDataKaryawan::PickSQL(const QString &condition)
{
    const QString q = KvDB()->dbklinova;
    return "select k.*, j.nama jabatan  from " + q + ".karyawan k " + " left join " + q +
           ".jabatan j on j.id=k.idjabatan " + " where true " + condition + " " + " order by k.idkaryawan ";
}

void TfrmDataKaryawan::CreateFields()
{
    pnlDetail->setFixedWidth(448);
    edtKode = AddTextField("NIK", "nik", "Kode karyawan");
    edtKode->setObjectName("edtKode");
    edtNama = AddTextField("Nama", "nama", "Nama karyawan");
    edtNama->setObjectName("edtNama");
    edtNoKTP = AddTextField("No KTP", "noktp");
    edtNoKTP->setObjectName("edtNoKTP");
    edtTptLahir = AddTextField("Tempat Lahir", "tptlahir");
    edtTptLahir->setObjectName("edtTptLahir");
    edtTglLahir = AddTextField("Tgl Lahir", "tgllahir");
    edtTglLahir->setObjectName("edtTglLahir");
    edtTglLahir->setPlaceholderText("dd/mm/yyyy");
    edtTglLahir->setToolTip("dd/mm/yyyy");

    mmoAlamat = new QPlainTextEdit(pnlDtl);
    mmoAlamat->setObjectName("mmoAlamat");
    mmoAlamat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoAlamat->setTabChangesFocus(true);
    mmoAlamat->setFixedHeight(60);
    AddField("Alamat", mmoAlamat, "alamat");

    edtNoTelp = AddTextField("No Telpon", "notelp");
    edtNoTelp->setObjectName("edtNoTelp");

    cbxJnsKelamin = new QComboBox(pnlDtl);
    cbxJnsKelamin->setObjectName("cbxJnsKelamin");
    cbxJnsKelamin->addItems({"Laki-laki", "Perempuan"});
    cbxJnsKelamin->setCurrentIndex(-1);
    AddField("Jenis Kelamin", cbxJnsKelamin, "jnskelamin");

    cbxGolDarah = new QComboBox(pnlDtl);
    cbxGolDarah->setObjectName("cbxGolDarah");
    cbxGolDarah->addItems({"A", "B", "AB", "O"});
    cbxGolDarah->setCurrentIndex(-1);
    AddField("Gol Darah", cbxGolDarah, "goldarah");
}

void TfrmDataKaryawan::CreateStatements()
{
    const QString table = SiblingTable("karyawan");
    QStringList params, sets;
    for (const QString &c : WrittenColumns()) {
        params << ":" + c;
        sets << "  " + c + " = :" + c;
    }
    TUpdateSQL update;
    update.InsertSQL = "INSERT INTO " + table + "\n  (" + WrittenColumns().join(", ") + ")\nVALUES\n  (" +
                       params.join(", ") + ")";
    update.ModifySQL = "UPDATE " + table + " SET\n" + sets.join(",\n") + "\nWHERE\n  " + table +
                       ".idkaryawan = :OLD_idkaryawan";
    update.DeleteSQL = "DELETE FROM " + table + "\nWHERE\n  " + table + ".idkaryawan = :OLD_idkaryawan";
    qryDaftar->SetUpdateObject(update);
}

void TfrmDataKaryawan::BeforePost()
{
    // Null birth date from its picker, then NIK and name in screen order.
    TfrmDataDtl::BeforePost();
}

void TfrmDataKaryawan::FocusFirstField()
{
    if (edtKode->isVisibleTo(this) && edtKode->isEnabled())
        edtKode->setFocus();
}

bool TfrmDataKaryawan::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    // The address is one paragraph: Enter moves on instead of starting a new line.
    const int key = event->key();
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (focused == mmoAlamat && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        FocusNext(mods == Qt::NoModifier);
        return true;
    }
    return TfrmDataDtl::PreviewKey(focused, event);
}

TfrmBase *ShowKaryawan(QAction *action)
{
    return ShowChildForm(
        KaryawanModule, KaryawanClass, action, []() -> TfrmBase * { return new TfrmDataKaryawan; },
        [](TfrmBase *form) { static_cast<TfrmDataKaryawan *>(form)->OpenList(); });
}

bool PickKaryawan(const QString &keyword, const QString &condition, TDataKaryawan &data)
{
    data.IdKaryawan = QVariant();
    std::unique_ptr<TfrmDataKaryawan> form(new TfrmDataKaryawan);
    const bool newRow = keyword == QLatin1String("NewData");
    if (!newRow)
        form->qryDaftar->SetSQL(TfrmDataKaryawan::PickSQL(condition));
    if (!form->ExecPick(keyword, "_Karyawan", newRow))
        return false;
    TDataset *list = form->qryDaftar;
    const TField &id = list->FieldByName("idkaryawan");
    data.IdKaryawan = id.IsNull() ? QVariant() : QVariant(id.AsInteger());
    const TField &jabatan = list->FieldByName("idjabatan");
    data.IdJabatan = jabatan.IsNull() ? QVariant() : QVariant(jabatan.AsInteger());
    data.Nik = list->AsString("nik");
    data.Nama = list->AsString("nama");
    data.Alamat = list->AsString("alamat");
    data.TptLahir = list->AsString("tptlahir");
    data.Jabatan = list->AsString("jabatan");
    data.NoKtp = list->AsString("noktp");
    return !data.IdKaryawan.isNull();
}
