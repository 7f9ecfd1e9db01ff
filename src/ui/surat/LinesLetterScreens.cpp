#include "LinesLetterScreens.h"
#include "LetterFields.h"

#include "admin/KaryawanUnit.h"
#include "framework/Guard.h"
#include "framework/TransaksiForm.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "util/KvFunctions.h"

#include <QAbstractItemView>
#include <QTableView>

namespace {

TFieldGroup LinesGroup(const QString &caption)
{
    return {.control = "grpDtl1", .caption = caption, .lines = true};
}

TDocumentScreen SuratPengantar()
{
    TDocumentScreen s = Letter("m_suratpengantar", "SuratPengantar");
    s.entrySize = {877, 560};
    s.groups = {HeaderGroup(*s.kind,
                            Header(hdNumberUnit) +
                                QList<TFieldDesc>{
                                    Watched(Text("edtkepada", "kepada", "Ditujukan Kepada", "Ditujukan Kepada")),
                                    Employee("edtKaryawan", "idpengirim", "Pengirim", "btnCariKaryawan", "Nama Pengirim"),
                                    Employee("edtpenerima", "idpenerima", "Penerima", "btnpenerima", "Nama Penerima"),
                                    Dated("dtpterima", "tglterima", "Tanggal Terima", fkDate, "btn1"),
                                }),
                LinesGroup("Detail Yang Dikirim")};
    s.checks = {"edtNomor", "edtInstansi", "edtkepada", "edtKaryawan", "edtpenerima"};
    // A cover letter may go without lines.
    s.linesCaption.clear();
    s.linesFocus = "edtNomor";
    s.lineColumns = {{"jenis", "Jenis yang Dikirim"}, {"banyaknya", "Banyaknya"}, {"keterangan", "Keterangan"}};
    return s;
}

// Opens the employee look-up for the current recipient line, offering nobody already listed.
void PickRecipient(TfrmTransaksi &form)
{
    if (form.ReadOnly())
        return;
    TDataset *lines = form.LineSets.value(0);
    const QString keyword = lines && !lines->IsEmpty() ? lines->AsString("idkaryawan") : QString();
    TDataKaryawan employee;
    if (PickKaryawan(keyword, NotListedCondition(*lines), employee))
        SetRecipient(form, employee);
}

TDocumentScreen LembarDisposisi()
{
    TDocumentScreen s = Letter("n_lembardisposisi", "LembarDisposisi");
    QList<TFieldDesc> header = Header(hdNumberUnit);
    header[2].label = "Tgl Terbit";
    TFieldDesc index{"edtindex", "indeks", "Index", fkInteger, "Index"};
    TFieldDesc serial{"edtnourut", "nourut", "No Urut", fkInteger, "No Urut"};
    s.groups = {{.control = "grpHeader",
                 .caption = "Data Lembar Disposisi",
                 .fields = header + QList<TFieldDesc>{index, Text("edtkode", "kode", "Kode", "Kode"), serial,
                                                      Text("edtisiringkas", "isiringkas", "Perihal/ Isi Ringkas",
                                                           "Perihal/ Isi Ringkas"),
                                                      Text("edtasalsurat", "asalsurat", "Asal Surat", "Asal Surat"),
                                                      Text("edtlampiran", "lampiran", "Lampiran", "Lampiran"),
                                                      Dated("dtppenyelesaian", "tglpenyelesaian", "Tgl  Penyelesaian",
                                                            fkDate, "btnpenyelesaian"),
                                                      Dated("dtpterima", "tglterima", "Tgl  Terima", fkDate, "btnterima"),
                                                      Memo("mmocatatan", "catatan", "Catatan", "Catatan", 0, 100)},
                 .columns = 2},
                LinesGroup(QString())};
    s.linesCaption = "Ditujukan Kepada";
    s.linesFocus = "edtNomor";
    s.lineColumns = {{"nama", "Nama"}, {"jabatan", "Jabatan"}};
    s.onCreate = [](TfrmTransaksi &form) {
        // A double click on a recipient line opens the look-up.
        QObject::connect(form.LineGrids[0], &QAbstractItemView::doubleClicked, &form,
                         Guarded([&form] { PickRecipient(form); }));
    };
    s.onClear = [](TfrmTransaksi &form) {
        form.SetFieldText("indeks", "0");
        form.SetFieldText("nourut", "0");
        QStringList values;
        for (const QString &instruction : DefaultInstructions())
            values << "(" + QuoteSQL(instruction) + ")";
        KvDB()->ExecSQL("INSERT  INTO " + TempTableName(form.Kind().details[1]) + " (informasi) VALUES " +
                        values.join(","));
        form.RefreshLines();
    };
    return s;
}

} // namespace

QList<TDocumentScreen> LinesLetterScreens() { return {SuratPengantar(), LembarDisposisi()}; }

QStringList DefaultInstructions()
{
    return {"Laksanakan",   "Ajukan Usulan/ Pertimbangan", "Siapkan Laporan", "Edarkan/ Umumkan",
            "Gandakan/ Fotocopy", "Buat Balasan",          "Biarkan",         ""};
}

QString NotListedCondition(const TDataset &lines)
{
    QStringList ids;
    for (int r = 0; r < lines.RecordCount(); ++r) {
        const QString id = lines.ValueAt(r, lines.FieldIndex("idkaryawan")).toString();
        if (!id.isEmpty())
            ids << QString::number(id.toLongLong());
    }
    return ids.isEmpty() ? QString() : " and idkaryawan not in (" + ids.join(',') + ")";
}

void SetRecipient(TfrmTransaksi &form, const TDataKaryawan &employee)
{
    TDataset *lines = form.LineSets.value(0);
    if (!lines || employee.IdKaryawan.isNull())
        return;
    if (!lines->Editing()) {
        if (lines->IsEmpty() || !lines->FieldByName("idkaryawan").IsNull())
            lines->Append();
        else
            lines->Edit();
    }
    lines->FieldByName("idkaryawan").SetValue(employee.IdKaryawan);
    lines->FieldByName("nama").SetValue(employee.Nama);
    lines->FieldByName("jabatan").SetValue(employee.Jabatan);
    lines->Post();
}
