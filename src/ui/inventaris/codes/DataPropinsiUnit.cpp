#include "DataPropinsiUnit.h"

#include "framework/Guard.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QLineEdit>

TfrmDataPropinsi::TfrmDataPropinsi(const TCodeDescription &screen, QWidget *parent) : TfrmInvCode(screen, parent)
{
    connect(Editor("edtlokasi_propinsi"), &QLineEdit::textEdited, this,
            [this](const QString &text) { RunGuarded([&] { CodeEdited(text); }); });
}

void TfrmDataPropinsi::CodeEdited(const QString &text)
{
    SetRowValue("lokasi_kode", text + ".00.00.0000");
    SetRowValue("lokasi_kabupatenkota", "00");
}

void TfrmDataPropinsi::BeforePost()
{
    TfrmInvCode::BeforePost();
    // A new province, or a province given another number, may not take a number in use: every
    // row of the region table with that number belongs to the province that has it.
    const QString code = qryDaftar->FieldByName("lokasi_propinsi").AsString().trimmed();
    const bool inserting = qryDaftar->State() == dsInsert;
    const QVariant old = qryDaftar->FieldByName("lokasi_propinsi").OldValue();
    if (!inserting && old.isValid() && old.toString() == code)
        return;
    const qint64 count = KvDB()->GetValue("select count(lokasi_propinsi) from lokasi where lokasi_propinsi = " +
                                              QuoteSQL(code) + "  ",
                                          ftLargeint)
                             .toLongLong();
    if (count <= 0)
        return;
    const QString name = KvDB()->GetValue("select lokasi_nama from lokasi where lokasi_propinsi = " + QuoteSQL(code) + "  ",
                                          ftString)
                             .toString();
    ShowError("Kode Propinsi sudah Digunakan untuk     \n" + name, true);
}
