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

using namespace DocumentFields;

namespace {

TFieldGroup LinesGroup(const QString &caption)
{
    return {.control = "grpDtl1", .caption = caption, .lines = true};
}

TDocumentScreen SuratPengantar(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "SuratPengantar");
    s.entrySize = {877, 560};
    s.groups = {HeaderGroup(kind,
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

// The header's number, unit (stored in instansi) and date and time.
QList<TFieldDesc> InstansiHeader()
{
    QList<TFieldDesc> header = Header(hdNumberUnit);
    header[1].field = "instansi";
    header[2].kind = fkDateTime;
    return header;
}

// Opens the employee look-up for the current person line, offering nobody already listed.
void PickPerson(TfrmTransaksi &form)
{
    TDataset *lines = form.LineSets.value(form.CurrentLines());
    const QString column = PersonColumn(form.Kind().details.value(form.CurrentLines()));
    if (form.ReadOnly() || !lines || column.isEmpty())
        return;
    const QString keyword = lines->IsEmpty() ? QString() : lines->AsString(column);
    TDataKaryawan employee;
    if (PickKaryawan(keyword, NotListedCondition(*lines, column), employee))
        SetLinePerson(form, employee);
}

// A double click on a person line opens the look-up.
void ConnectPersonPick(TfrmTransaksi &form)
{
    for (QTableView *grid : form.LineGrids)
        QObject::connect(grid, &QAbstractItemView::doubleClicked, &form, Guarded([&form] { PickPerson(form); }));
}

TDocumentScreen DaftarHadir(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "DaftarHadir");
    TFieldDesc meeting{"cbbJenis", "jenis", "Pertemuan", fkChoice};
    for (const TDetailDesc &d : kind.details)
        meeting.items << d.whenValue;
    s.groups = {HeaderGroup(kind, InstansiHeader() + QList<TFieldDesc>{
                                                            Text("edtAgenda", "agenda", "Agenda", "Agenda"),
                                                            Watched(Text("edttempat", "tempat", "Tempat", "Tempat")),
                                                            meeting,
                                                        }),
                LinesGroup("Anggota")};
    s.checks = {"edtNomor", "edtInstansi", "edtAgenda", "edttempat"};
    s.linesCaption = "Anggota";
    s.linesFocus = "edtAgenda";
    s.onCreate = ConnectPersonPick;
    // The list can be limited to one kind of meeting.
    s.listChoice = {.caption = "Per Jenis Pertemuan",
                    .column = "jenis",
                    .values = meeting.items,
                    .checkControl = "chkJenisTransaksi",
                    .choiceControl = "cbbJenis"};
    // A new list starts as a board meeting.
    s.onClear = [](TfrmTransaksi &form) { form.SetFieldText("jenis", form.Kind().details[0].whenValue); };
    return s;
}

TDocumentScreen Notulen(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "Notulen");
    s.groups = {{.control = "grpHeader",
                 .caption = "Data NOTULEN",
                 .fields = InstansiHeader() +
                           QList<TFieldDesc>{
                               Watched(Text("edtJudul", "judul", "Judul", "Judul")),
                               Watched(Text("edttempat", "tempat", "Tempat", "Tempat")),
                               Employee("edtPimpinan", "idpimpinan", "Pimpinan I", "btnpimpinan1", "Pimpinan"),
                               Employee("edtpimpinan2", "idpimpinan2", "Pimpinan II", "btnpimpinan2", QString()),
                               Employee("edtNotulis", "idnotulis", "Notulis", "btnNotulis", "Notulis"),
                               Memo("mmocatatan", "catatan", "Catatan", QString(), 0, 100),
                           },
                 .columns = 2},
                LinesGroup("Keterangan")};
    s.checks = {"edtNomor", "edtInstansi", "edtJudul", "edtPimpinan", "edtNotulis", "edttempat"};
    s.linesCaption = "Anggota";
    s.linesFocus = "edtJudul";
    s.lineColumns = {{"nama", "Nama Anggota"}, {"jabatan", "Jabatan"}};
    s.onCreate = ConnectPersonPick;
    return s;
}

TDocumentScreen HasilRapat(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "HasilRapatPertemuanPelatihan");
    s.groups = {HeaderGroup(kind, InstansiHeader() +
                                         QList<TFieldDesc>{
                                             Text("edtAgenda", "agenda", "Materi", "Agenda"),
                                             Watched(Text("edttempat", "tempat", "Tempat", "Tempat")),
                                             Dated("dtp1", "tglacara", "Tgl Acara", fkDateTime, "btn1"),
                                         }),
                {.control = "grpPihak1",
                 .caption = "Yang Ditugaskan",
                 .fields = {Watched(Employee("edtkepada", "idditugaskan", "Nama", "btn2", "Nama Yang Diperintah", true))}},
                {.control = "grpPihak2",
                 .caption = "Yang Menugaskan",
                 .fields = {Employee("edtKaryawan", "idmenugaskan", "Nama", "btnCariKaryawan", "Nama Yang Memerintah")},
                 .beside = true},
                LinesGroup("Keterangan")};
    s.checks = {"edtNomor", "edtInstansi", "edtAgenda", "edttempat", "edtkepada", "edtKaryawan"};
    s.linesCaption = "Hasil Laporan";
    s.linesFocus = "edtAgenda";
    return s;
}

TDocumentScreen LembarDisposisi(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "LembarDisposisi");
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
    s.onCreate = ConnectPersonPick;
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

QMap<QString, TScreenBuilder> LinesLetterBuilders()
{
    return {{"_SuratPengantar", SuratPengantar},
            {"_DaftarHadir", DaftarHadir},
            {"_Notulen", Notulen},
            {"_LembarDisposisi", LembarDisposisi},
            {"_SuratHasilRapat", HasilRapat}};
}

QString PersonColumn(const TDetailDesc &detail)
{
    return detail.required.isEmpty() ? QString() : detail.required[0].first;
}

QString NotListedCondition(const TDataset &lines, const QString &column)
{
    QStringList ids;
    for (int r = 0; r < lines.RecordCount(); ++r) {
        const QString id = lines.ValueAt(r, lines.FieldIndex(column)).toString();
        if (!id.isEmpty())
            ids << QString::number(id.toLongLong());
    }
    return ids.isEmpty() ? QString() : " and idkaryawan not in (" + ids.join(',') + ")";
}

void SetLinePerson(TfrmTransaksi &form, const TDataKaryawan &employee)
{
    TDataset *lines = form.LineSets.value(form.CurrentLines());
    const QString column = PersonColumn(form.Kind().details.value(form.CurrentLines()));
    if (!lines || column.isEmpty() || employee.IdKaryawan.isNull())
        return;
    if (!lines->Editing()) {
        if (lines->IsEmpty() || !lines->FieldByName(column).IsNull())
            lines->Append();
        else
            lines->Edit();
    }
    lines->FieldByName(column).SetValue(employee.IdKaryawan);
    lines->FieldByName("nama").SetValue(employee.Nama);
    if (TField *position = lines->FindField("jabatan"))
        position->SetValue(employee.Jabatan);
    lines->Post();
}
