#include "LokasiUnit.h"

#include "framework/Guard.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>

TfrmLokasi::TfrmLokasi(const TCodeDescription &screen, QWidget *parent) : TfrmInvCode(screen, parent)
{
    QLineEdit *kode = Editor("edtKodeKabupaten");
    connect(kode, &QLineEdit::textEdited, this, [this] { RunGuarded([this] { ComposeKode(); }); });
    kode->installEventFilter(this);
    connect(qryDaftar, &TDataset::dataChanged, this, [this] { UpdateActions(); });
}

void TfrmLokasi::Picked(const TFieldDesc &desc)
{
    (void)desc;
    FKodePropinsi = qryDaftar->FieldByName("lokasi_propinsi").AsString();
    // A regency moved to another province gets that province's region code at once.
    ComposeKode();
}

// The region code: province number, ".", regency number, ".00.0000" ("33.75.00.0000").
void TfrmLokasi::ComposeKode()
{
    if (!qryDaftar->Editing())
        return;
    const QString kabupaten = Editor("edtKodeKabupaten")->text();
    if (kabupaten.isEmpty())
        return;
    SetRowValue("lokasi_kode", qryDaftar->FieldByName("lokasi_propinsi").AsString() + "." + kabupaten + ".00.0000");
}

// "7" and "007" become "07"; a text that is no number stays as typed after a warning (which
// also stops a save).
void TfrmLokasi::PadKodeKabupaten(bool abort)
{
    QLineEdit *edit = Editor("edtKodeKabupaten");
    if (!qryDaftar->Editing() || edit->isReadOnly())
        return;
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return; // the required-field check reports it when saving
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 0) {
        ShowWarning("'" + edit->text() + "' bukan bilangan bulat yang valid", abort);
        return;
    }
    if (number < 10) {
        const QString padded = "0" + QString::number(number);
        SetRowValue("lokasi_kabupatenkota", padded);
        edit->setText(padded);
        ComposeKode();
    }
}

bool TfrmLokasi::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Editor("edtKodeKabupaten") && event->type() == QEvent::FocusOut)
        RunGuarded([this] { PadKodeKabupaten(false); });
    return TfrmInvCode::eventFilter(watched, event);
}

void TfrmLokasi::UpdateActions()
{
    TfrmInvCode::UpdateActions();
    // Province rows are kept on the province screen.
    if (qryDaftar->Active() && qryDaftar->RecNo() >= 0 && !qryDaftar->Editing()) {
        const bool regency = qryDaftar->FieldByName("lokasi_kabupatenkota").AsInteger() != 0;
        act_Edit->setEnabled(act_Edit->isEnabled() && regency);
        act_Delete->setEnabled(act_Delete->isEnabled() && regency);
    }
}

void TfrmLokasi::BeforePost()
{
    // Saving with the post button leaves the focus in the field: the number is padded here too.
    PadKodeKabupaten(true);
    TfrmInvCode::BeforePost();
    // The regency number must be free in its province: checked for a new row and for a row
    // moved to another number or province. The row's own province is asked (the look-up
    // wrote it), so a row edited without the look-up is checked against its real province.
    TField &kab = qryDaftar->FieldByName("lokasi_kabupatenkota");
    TField &prop = qryDaftar->FieldByName("lokasi_propinsi");
    const QString kabupaten = kab.AsString().trimmed();
    const QString propinsi = prop.AsString().trimmed();
    if (qryDaftar->State() != dsInsert && kab.OldValue().isValid() && prop.OldValue().isValid() &&
        kab.OldValue().toLongLong() == kabupaten.toLongLong() && prop.OldValue().toString() == propinsi)
        return;
    const QString where = "lokasi_kabupatenkota = " + QuoteSQL(kabupaten) + "  and lokasi_propinsi = " + QuoteSQL(propinsi);
    const qint64 count = KvDB()->GetValue("select count(lokasi_nama) from lokasi where " + where + " ", ftLargeint).toLongLong();
    if (count <= 0)
        return;
    const QString name = KvDB()->GetValue("select lokasi_nama from lokasi where " + where, ftString).toString();
    ShowError("Kode Kabupaten sudah Digunakan untuk     \n" + name, true);
}
