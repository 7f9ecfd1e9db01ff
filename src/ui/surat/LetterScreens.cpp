/*
 * Builds the description of every letter screen and hands out that one list. Each builder composes
 * a TDocumentScreen from shared pieces: the number, unit and date header, the captioned header
 * group, body memos side by side, and the groups for two people or two parties. It then sets the
 * screen's checked controls and its hooks. MakeScreens merges this file's builder map with the
 * lines-letter and incoming-letter maps, then runs the builder registered under each kind's
 * action, falling back to SimpleLetterScreen. The list is built once in a function-local static.
 * LetterScreen, the report captions and the main-window actions keep pointers or references into
 * it, and these stay valid because the static lives until the program ends.
 */
#include "LetterScreens.h"
#include "LetterFields.h"
#include "LinesLetterScreens.h"
#include "IncomingLetterScreens.h"

#include "LeaveScreens.h"

#include "admin/KaryawanUnit.h"
#include "framework/DataTransForm.h"
#include "framework/TransaksiForm.h"

#include <QGroupBox>
#include <QRegularExpression>

#include "company/Company.h"
#include "report/launcher/ReportLauncher.h"

namespace DocumentFields {

TFieldDesc Employee(const QString &control, const QString &field, const QString &label, const QString &button,
                    const QString &required, bool editable)
{
    // The whole description comes from EmployeeField, with an empty string for its third
    // parameter. Only the editable flag is set on top, so a non-editable employee can be filled
    // only through its button.
    TFieldDesc desc = EmployeeField(control, field, QString(), label, button, required);
    desc.editable = editable;
    return desc;
}

// The three fields always come in the same order: number [0], unit [1], date [2]. InstansiHeader
// rewrites [1] and [2], and LembarDisposisi relabels [2], by these indices, so reordering them
// here would change those screens.
QList<TFieldDesc> Header(NHeader style, const QString &unit)
{
    // Both hidden styles make number and unit fkHidden. Only hdHiddenFree also empties their
    // required captions. For example, hdNumber gives a shown, checked number and a shown unit with
    // no caption.
    const bool hidden = style == hdHidden || style == hdHiddenFree;
    const bool checked = style != hdHiddenFree;
    // The fifth member is the caption the check uses. An empty one leaves the field unchecked,
    // which is how the NHeader styles differ.
    TFieldDesc number{"edtNomor", "nomor", "Nomor", hidden ? fkHidden : fkText, checked ? "Nomor" : QString()};
    TFieldDesc instansi{"edtInstansi", "unit", "Instansi (Singkat)", hidden ? fkHidden : fkText,
                        style == hdNumberUnit || style == hdHidden ? "Instansi" : QString()};
    // A new letter starts with this unit text, such as "MEMO" for Memorandum. With the default
    // empty string the unit starts blank.
    instansi.initial = unit;
    return {number, Watched(instansi), Watched({"dtpTanggal", "tglterbit", "Tanggal", fkDate})};
}

TFieldGroup HeaderGroup(const TDocumentKind &kind, const QList<TFieldDesc> &fields, int columns)
{
    // Members not named here keep their TFieldGroup defaults; columns defaults to 2 in the
    // declaration.
    return {.control = "grpHeader", .caption = kind.name, .fields = fields, .columns = columns};
}

TFieldGroup Body(const QList<TFieldDesc> &memos)
{
    // Gives one column per memo so that they sit side by side: two memos give a two-column group.
    // SimpleLetterScreen calls this only with a non-empty list, so it never builds a zero-column
    // group.
    return {.control = "grpDtl1", .caption = QString(), .fields = memos, .columns = int(memos.size())};
}

TDocumentScreen Letter(const TDocumentKind &kind, const QString &form)
{
    TDocumentScreen screen;
    // Only the address of the kind is kept, so the kind passed in has to outlive the screen.
    // LetterScreen and the caption lookup later read it through this pointer.
    screen.kind = &kind;
    // The class names are the form name with fixed prefixes. For example, "SuratBiasa" gives
    // "TfrmAdm_DataTransSuratBiasa" for the list and "TfrmAdm_TransSuratBiasa" for the entry form.
    screen.listClass = "TfrmAdm_DataTrans" + form;
    screen.entryClass = "TfrmAdm_Trans" + form;
    return screen;
}

} // namespace DocumentFields

using namespace DocumentFields;

namespace {

TFieldGroup Beside(const QString &control, const QString &caption, const QList<TFieldDesc> &fields)
{
    // A group placed beside the previous one; its column count stays at the default.
    return {.control = control, .caption = caption, .fields = fields, .beside = true};
}

TDocumentScreen SuratBiasa(const TDocumentKind &kind)
{
    // The ordinary letter: header with number and unit checked, then subject, attachment, writer,
    // addressee and destination. Its body memos are the content and the copies.
    TDocumentScreen s = Letter(kind, "SuratBiasa");
    s.groups = {HeaderGroup(kind, Header(hdNumberUnit) +
                                          QList<TFieldDesc>{
                                              Watched(Text("edtJudul", "perihal", "Perihal", "Perihal")),
                                              Watched(Text("edtlampiran", "lampiran", "Lampiran", "Lampiran", "-")),
                                              Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan",
                                                       "Pembuat Surat"),
                                              Watched(Text("edtkepada", "kepada", "Kepada", "Kepada")),
                                              Watched(Text("edttempat", "tempat", "Tempat (tujuan)", "Tempat Tujuan", "-")),
                                          }),
                Body({Memo("mmoisi", "isi", "ISI SURAT", "Isi Surat", 500),
                      Memo("mmotembusan", "tembusan", "TEMBUSAN", "Tembusan Surat", 500)})};
    // Every header and body control except the date is listed. Attachment and destination default
    // to "-", so they are already filled on a new letter.
    s.checks = {"edtNomor",    "edtInstansi", "edtJudul",    "edttempat", "edtKaryawan",
                "edtkepada",   "edtlampiran", "mmotembusan", "mmoisi"};
    return s;
}

// The two people of a certificate or an order: the one it is about and the one who issues it.
QList<TFieldGroup> TwoPeople(const QString &about, const QString &aboutCaption, const QString &issuer,
                             const QString &issuerCaption, const QString &aboutField, const QString &issuerField)
{
    // The person the letter is about is editable, so typed text is accepted, and Watched. The
    // issuer can be chosen only with btnCariKaryawan and sits beside it. Both reuse the control
    // names edtkepada and edtKaryawan, and only the stored columns differ by caller.
    return {{.control = "grpPihak1",
             .caption = about,
             .fields = {Watched(Employee("edtkepada", aboutField, "Nama", "btn1", aboutCaption, true))}},
            Beside("grpPihak2", issuer, {Employee("edtKaryawan", issuerField, "Nama", "btnCariKaryawan", issuerCaption)})};
}

TDocumentScreen SuratKeterangan(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "SuratKeterangan");
    // Three header columns, because the header holds only number, unit and date.
    s.groups = {HeaderGroup(kind, Header(hdNumber), 3)};
    // The people go into the columns idditerangkan and idmenerangkan. SuratPerintah stores its
    // people in these same two columns under other captions.
    s.groups << TwoPeople("Yang Diterangkan", "Nama Yang Diterangkan", "Yang Menerangkan", "Nama Yang Menerangkan",
                          "idditerangkan", "idmenerangkan");
    s.groups << Body({Memo("mmomaksud", "maksud", "Maksud", "Maksud Surat Keterangan", 500, 100)});
    return s;
}

TDocumentScreen SuratPerintah(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "SuratPerintah");
    s.groups = {HeaderGroup(kind, Header(hdNumber), 3)};
    // Same shape as SuratKeterangan. Only the captions and the two body memos differ.
    s.groups << TwoPeople("Yang Diperintah", "Nama Yang Diperintah", "Yang Memerintah", "Nama Yang Memerintah",
                          "idditerangkan", "idmenerangkan");
    s.groups << Body({Memo("mmomaksud", "untuk", "Untuk", "Untuk Surat Perintah", 100, 100),
                      Memo("mmotembusan", "tembusan", "Tembusan", "Tembusan Surat Perintah", 0, 100)});
    return s;
}

// One party of a power of attorney (n: "1" or "2", roman: "I" or "II").
QList<TFieldDesc> Party(const QString &n, const QString &roman)
{
    // For n "1", this builds the controls edtpihak1nama, edtpihak1ktp and mmopihak1alamat over the
    // columns idpihak1, pihak1ktp and pihak1alamat, with the button btnCariPihak1.
    const QString p = "pihak" + n;
    return {Employee("edt" + p + "nama", "id" + p, "Nama", "btnCariPihak" + n, "Nama Pihak " + roman),
            Text("edt" + p + "ktp", p + "ktp", "NIK/ KTP", "NIK/ KTP Pihak " + roman),
            Memo("mmo" + p + "alamat", p + "alamat", "Alamat", "Alamat Pihak " + roman)};
}

TDocumentScreen SuratKuasa(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "SuratKuasa");
    // hdHiddenFree leaves number and unit unshown and unchecked, so the single-column header shows
    // only the date. The grantor's party group comes first and the recipient's sits beside it.
    s.groups = {HeaderGroup(kind, Header(hdHiddenFree), 1),
                {.control = "grpPihak1", .caption = "PIHAK I (Pemberi Kuasa)", .fields = Party("1", "I")},
                Beside("grpPihak2", "PIHAK II (Penerima Kuasa)", Party("2", "II")),
                Body({Memo("mmoisi", "isi", "ISI SURAT KUASA", "Isi Surat Kuasa", 100, 100)})};
    return s;
}

TDocumentScreen SuratUndangan(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "Undangan");
    // The invitation's header adds the event's place, title and date-time to the usual letter
    // fields. The body has three memos: opening, closing and copies.
    s.groups = {
        HeaderGroup(kind,
                    Header(hdNumberUnit) +
                        QList<TFieldDesc>{
                            Watched(Text("edtJudul", "perihal", "Perihal", "Perihal")),
                            Watched(Text("edttempat", "tempatacara", "Tempat (acara)", "Tempat Acara", "-")),
                            Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan", "Pembuat Surat"),
                            Watched(Text("edtkepada", "kepada", "Kepada", "Kepada")),
                            Watched(Text("edtlampiran", "lampiran", "Lampiran", "Lampiran", "-")),
                            Watched(Text("edtacara", "acara", "Acara", "Acara")),
                            Dated("dtpacara", "tglacara", "Tanggal (acara)", fkDateTime),
                        }),
        Body({Memo("mmopembukaan", "pembukaan", "PEMBUKAAN", "Pembukaan Surat", 100, 100),
              Memo("mmopenutup", "penutup", "PENUTUP", "Penutup Surat", 100, 100),
              Memo("mmotembusan", "tembusan", "TEMBUSAN", "Tembusan", 100, 100)})};
    return s;
}

TDocumentScreen SuratPanggilan(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "Panggilan");
    // The addressee here is an employee stored as idkepada, not free text as in SuratBiasa.
    s.groups = {
        HeaderGroup(kind,
                    Header(hdNumberUnit) +
                        QList<TFieldDesc>{
                            Watched(Text("edtsifat", "sifat", "Sifat", "Sifat")),
                            Watched(Text("edtlampiran", "lampiran", "Lampiran", "Lampiran", "-")),
                            Watched(Text("edtJudul", "perihal", "Perihal", "Perihal")),
                            Watched(Employee("edtkepada", "idkepada", "Kepada", "btnkepada", "Kepada")),
                            Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan", "Pembuat Surat"),
                            Watched(Text("edttempat", "tempatacara", "Tempat (acara)", "Tempat Acara", "-")),
                            Dated("dtpacara", "tglacara", "Tanggal (acara)", fkDateTime),
                            Watched(Text("edtInstansiTujuan", "instansitujuan", "Instansi Tujuan", "Instansi Tujuan")),
                        }),
        {.control = "grpMenghadap",
         .caption = "MENGHADAP",
         .fields = {Watched(Text("edtmenghadapkepada", "menghadapkepada", "Kepada", "Menghadap Kepada")),
                    Memo("mmomenghadapalamat", "menghadapalamat", "Alamat", "Menghadap Alamat", 100, 100)}},
        {.control = "grpDtl1",
         .caption = QString(),
         .fields = {Memo("mmokeperluan", "untuk", "KEPERLUAN", "Keperluan", 100, 100),
                    Memo("mmotembusan", "tembusan", "TEMBUSAN", "Tembusan", 100, 100)},
         .columns = 2,
         .beside = true}};
    // Every control of the three groups is checked except the date-time.
    s.checks = {"edtNomor",    "edtInstansi",        "edtsifat",           "edtlampiran",  "edtJudul",
                "edtkepada",   "edtKaryawan",        "edttempat",          "edtmenghadapkepada",
                "mmomenghadapalamat", "mmokeperluan", "mmotembusan",       "edtInstansiTujuan"};
    return s;
}

TDocumentScreen Memorandum(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "Memorandum");
    // hdHidden keeps number and unit unshown but with their check captions. The unit of a new memo
    // starts as "MEMO".
    s.groups = {HeaderGroup(kind, Header(hdHidden, "MEMO") +
                                          QList<TFieldDesc>{
                                              Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan",
                                                       "Pembuat Surat"),
                                              Watched(Employee("edtkepada", "idkepada", "Kepada", "btn1", "Kepada", true)),
                                          }),
                Body({Memo("mmotembusan", "tembusan", "TEMBUSAN", "Tembusan Surat", 500, 500),
                      Memo("mmoisi", "isi", "ISI MEMORANDUM", "Isi Memorandum", 500, 500)})};
    return s;
}

TDocumentScreen Pengumuman(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "Pengumuman");
    // Same pattern with the unit starting as "PENGUMUMAN". The control edtkepada stores the column
    // tentang here.
    s.groups = {HeaderGroup(kind, Header(hdHidden, "PENGUMUMAN") +
                                          QList<TFieldDesc>{
                                              Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan",
                                                       "Pembuat Pengumuman"),
                                              Watched(Text("edtkepada", "tentang", "Tentang", "Tentang")),
                                          }),
                Body({Memo("mmoisi", "isi", "ISI PENGUMUMAN", "Isi Pengumuman", 100, 100)})};
    return s;
}

TDocumentScreen BeritaAcara(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "BeritaAcara");
    // The body comes before the signatures group. Its four employees are all editable, so typed
    // names are accepted, and they are laid out in two columns.
    s.groups = {HeaderGroup(kind, Header(hdNumberUnit) +
                                          QList<TFieldDesc>{Watched(Text("edtJudul", "judul", "Tentang", "Tentang"))}),
                Body({Memo("mmoisi", "isi", "ISI BERITA ACARA", "Isi Berita Acara", 500, 500)}),
                {.control = "grpSaksi",
                 .caption = QString(),
                 .fields = {Employee("edtsaksi1", "idsaksi1", "Saksi I", "btnsaksi1", "Saksi I", true),
                            Employee("edtsaksi2", "idsaksi2", "Saksi II", "btnsaksi2", "Saksi II", true),
                            Employee("edtpenangungjawab", "idpenanggungjawab", "Penanggung Jawab",
                                     "btnpenanggungjawab", "Penanggung Jawab", true),
                            Employee("edtatasan", "idatasan", "Atasan", "btnatasan", "Atasan", true)},
                 .columns = 2}};
    return s;
}

TDocumentScreen Rekomendasi(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "Rekomendasi");
    // The control edtkepada holds the column judul on this screen.
    s.groups = {HeaderGroup(kind, Header(hdNumberUnit) +
                                          QList<TFieldDesc>{
                                              Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan",
                                                       "Pembuat Rekomendasi"),
                                              Watched(Text("edtkepada", "judul", "Judul", "Judul")),
                                          }),
                Body({Memo("mmoisi", "isi", "ISI REKOMENDASI", "Isi Rekomendasi", 100, 100)})};
    return s;
}

TDocumentScreen SertifikasiPelatihan(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "SertifikasiPelatihan");
    // Hidden header with the unit starting as "SERTIFIKAT". The participant is an editable
    // employee stored as idpeserta.
    s.groups = {HeaderGroup(kind, Header(hdHidden, "SERTIFIKAT") +
                                          QList<TFieldDesc>{
                                              Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan",
                                                       "Pembuat Sertifikasi Pelatihan"),
                                              Watched(Employee("edtkepada", "idpeserta", "Peserta", "btn1", "Peserta", true)),
                                              Watched(Text("edtfasilitator", "fasilitator", "Fasilitator", "Fasilitator")),
                                          }),
                Body({Memo("mmoisi", "isi", "ISI SERTIFIKASI PELATIHAN", "Isi Sertifikasi Pelatihan", 100, 100)})};
    return s;
}

TDocumentScreen SuratPernyataan(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "SuratPernyataan");
    // Unlike the other screens, the title edtjudul is not Watched.
    s.groups = {HeaderGroup(kind, Header(hdNumberUnit) +
                                          QList<TFieldDesc>{
                                              Text("edtjudul", "judul", "Judul", "Judul"),
                                              Employee("edtKaryawan", "idpembuat", "Pembuat", "btnCariKaryawan",
                                                       "Pembuat Surat"),
                                              Watched(Employee("edtpejabat", "idpejabat", "Pejabat", "btn1", "Pejabat", true)),
                                          }),
                Body({Memo("mmoisi", "isi", "ISI SURAT PERNYATAAN", "Isi Surat Pernyataan", 100, 100)})};
    return s;
}

// The assignment letter and the travel order: the person sent and the person sending, what and
// where; every date button sets all dates to the server time.
TDocumentScreen Assignment(const TDocumentKind &kind, const QString &form, const QList<TFieldDesc> &dates,
                           int placePadding)
{
    // The dates are appended after the standard header, and the people are stored as idditugaskan
    // and idmenugaskan. placePadding goes to the last two parameters of the place memo.
    TDocumentScreen s = Letter(kind, form);
    s.groups = {HeaderGroup(kind, Header(hdNumber) + dates)};
    s.groups << TwoPeople("Yang Ditugaskan", "Nama Yang Ditugaskan", "Yang Menugaskan", "Nama Yang Menugaskan",
                          "idditugaskan", "idmenugaskan");
    s.groups << Body({Memo("mmoacara", "acara", "Acara", "Acara"),
                      Memo("mmotempat", "tempat", "Tempat", "Tempat", placePadding, placePadding)});
    // Makes each date button set every date of the screen, as the comment above the function
    // describes.
    s.refreshAllDates = true;
    return s;
}

TDocumentScreen SuratTugas(const TDocumentKind &kind)
{
    // One event date-time with its button btn2, and 0 for the place memo's last two parameters.
    return Assignment(kind, "SuratTugas",
                      {Watched(Dated("dtp1", "tanggalacara", "Tanggal Acara", fkDateTime, "btn2"))}, 0);
}

TDocumentScreen SuratPerjalananDinas(const TDocumentKind &kind)
{
    TDocumentScreen s = Assignment(kind, "SuratPerjalananDinas",
                                   {Watched(Dated("dtp1", "tanggalacara", "Tanggal Acara", fkDateTime, "btn2")),
                                    Watched(Dated("dtpberangkat", "tanggalberangkat", "Tgl Berangkat", fkDate, "btn3")),
                                    Watched(Dated("dtpTiba", "tanggaltujuan", "Tgl Tiba", fkDate, "btn4"))},
                                   10);
    // Inserts the journey group just before the last group, which is the body. For example, the
    // groups header, grpPihak1, grpPihak2, body (size 4) get the journey group at index 3.
    s.groups.insert(s.groups.size() - 1,
                    {.control = "grpPerjalanan",
                     .caption = QString(),
                     .fields = {Text("edtberangkat", "tempatberangkat", "Berangkat Dari", "Berangkat Dari"),
                                Text("edtTiba", "tempattujuan", "Tiba Di", "Tiba Di")},
                     .columns = 2});
    // The journey's departure and arrival places are checked, but none of the dates is.
    s.checks = {"edtNomor", "edtkepada", "edtKaryawan", "mmoacara", "mmotempat", "edtberangkat", "edtTiba"};
    // A journey starts from the organisation itself.
    s.onClear = [](TfrmTransaksi &form) { form.SetFieldText("tempatberangkat", Company(cpNama)); };
    return s;
}

// An employee's request for leave (with its type and deputy) or for permission: addressee,
// applicant, department, purpose, phones, approver, acknowledger and address during the
// absence, then the dates of the absence. during: "Cuti" or "Ijin" in the captions.
TDocumentScreen Request(const TDocumentKind &kind, const QString &form, bool leave)
{
    // Leave and permission requests share this layout; during only changes captions and the stored
    // column names stay the same. For example, leave gives "Telp Selama Cuti" and permission gives
    // "Telp Selama Ijin".
    TDocumentScreen s = Letter(kind, form);
    const QString during = leave ? QStringLiteral("Cuti") : QStringLiteral("Ijin");
    QList<TFieldDesc> fields =
        Header(hdNumberUnit) +
        QList<TFieldDesc>{
            Watched(Text("edtkepada", "kepada", "Ditujukan Kepada", "Ditujukan Kepada")),
            Employee("edtKaryawan", "idkaryawan", "Karyawan", "btnCariKaryawan", "Nama Karyawan"),
            Watched(Text("edtbagian", "bagian", "Bagian", "Bagian")),
            Watched(Text("edtkeperluan", "jenisijin", "Keperluan", "Keperluan")),
            Watched(Text("edtnotelp", "telp", "No Telp", "No Telp")),
            Employee("edtmenyetujui", "idatasan", "Menyetujui", "btnmenyetujui", "Yang Menyetujui"),
            Employee("edtmengetahui", "idmengetahui", "Mengetahui", "btnmengetahui", "Yang Mengetahui"),
            Watched(Text("edttelpijin", "telpcuti", "Telp Selama " + during, "No Telp Selama " + during)),
        };
    // The leave type and the deputy come only with leave. They follow the phone field and come
    // before the dates.
    if (leave)
        fields << LeaveTypeField()
               << Employee("edtperwakilan", "perwakilan", "Perwakilan", "btnperwakilan", "Perwakilan Selama Cuti");
    // Both kinds end with start, end and return dates, then the address during the absence.
    fields << Dated("dtpmulai", "tglmulai", "Tgl Mulai", fkDate) << Dated("dtpselesai", "tglselesai", "Tgl Selesai", fkDate)
           << Dated("dtpmasuk", "tglmasuk", "Tgl Masuk", fkDate)
           << Memo("mmoalamatijin", "alamatcuti", "Alamat Selama " + during, "Alamat Selama " + during);
    s.groups = {HeaderGroup(kind, fields)};
    // The dates are not checked. The leave-only controls are added below only when they exist on
    // the screen.
    s.checks = {"edtNomor",     "edtInstansi",   "edtkepada",     "edtKaryawan", "edtbagian",    "edtkeperluan",
                "edtnotelp",    "edtmenyetujui", "edtmengetahui", "edttelpijin", "mmoalamatijin"};
    if (leave)
        s.checks << "edtjeniscuti" << "edtperwakilan";
    return s;
}

// A field of the reply's display group: shown only, filled from the chosen request.
TFieldDesc Shown(const QString &control, const QString &label, NFieldKind kind = fkText,
                 const QString &required = QString())
{
    // The field name is empty, so the field is bound to no column; it only displays what
    // ShowLeaveRequest puts there.
    return {control, QString(), label, kind, required};
}

TDocumentScreen BalasanPermohonanCuti(const TDocumentKind &kind)
{
    // The reply stores the replying employee and the chosen request. Group grp1 repeats the
    // request's fields for display only.
    TDocumentScreen s = Letter(kind, "BalasanPermohonanCuti");
    s.groups = {HeaderGroup(kind, Header(hdNumberUnit) +
                                          QList<TFieldDesc>{
                                              Employee("edtKaryawan", "idkaryawan", "Karyawan", "btnCariKaryawan",
                                                       "Karyawan"),
                                              RequestField(),
                                          }),
                {.control = "grp1",
                 .caption = "   DATA PERMOHONAN CUTI     ",
                 .fields = {Shown("edtNomorPermohonan", "Nomor", fkText, "Nomor Permohonan"),
                            Shown("dtpTanggalPermohonan", "Tanggal", fkDateTime),
                            Shown("edtInstansiPermohonan", "Instansi (Singkat)"),
                            Shown("edtKaryawanPermohonan", "Pemohon", fkText, "Nama Pemohon Cuti"),
                            Shown("edtkepada", "Ditujukan Kepada"),
                            Shown("edtbagian", "Bagian"),
                            Shown("edtkeperluan", "Keperluan"),
                            Shown("edtnotelp", "No Telp"),
                            Shown("edtmenyetujui", "Menyetujui"),
                            Shown("edtmengetahui", "Mengetahui"),
                            Shown("dtpmulai", "Tgl Mulai", fkDate),
                            Shown("dtpselesai", "Tgl Selesai", fkDate),
                            Shown("dtpmasuk", "Tgl Masuk", fkDate),
                            Shown("edttelpijin", "Telp Selama Cuti"),
                            Shown("edtjeniscuti", "Jenis Cuti"),
                            Shown("edtperwakilan", "Perwakilan"),
                            Shown("mmoalamatijin", "Alamat Selama Cuti", fkMemo)},
                 .columns = 2}};
    // The reply needs the request it answers, and the employee who replies (the column takes
    // no empty value).
    s.checks = {"edtNomor", "edtInstansi", "edtNomorPermohonan", "edtKaryawanPermohonan", "edtKaryawan"};
    // The display group's seventeen fields need the larger entry form.
    s.entrySize = QSize(877, 640);
    // The whole display group is disabled once at creation, so its values can only change through
    // ShowLeaveRequest.
    s.onCreate = [](TfrmTransaksi &form) { form.Group("grp1")->setEnabled(false); };
    // An empty id empties the display for a new reply.
    s.onClear = [](TfrmTransaksi &form) { ShowLeaveRequest(form, QString()); };
    // A loaded reply shows the request whose id is stored in idpermohonan.
    s.onLoad = [](TfrmTransaksi &form) { ShowLeaveRequest(form, form.FieldText("idpermohonan")); };
    // Any lookup on the form arrives here, and only the request field's pick refreshes the
    // display.
    s.onPicked = [](TfrmTransaksi &form, const TFieldDesc &desc) {
        if (desc.field == QLatin1String("idpermohonan"))
            ShowLeaveRequest(form, form.FieldText("idpermohonan"));
    };
    return s;
}

} // namespace

// A simple letter's screen from its kind's fields: the header (number, unit and date checked)
// with the lines of text, employees and dates in the kind's order, and the memos side by side
// below. Controls are named by their columns ("edtperihal", "mmoisi", "btnidpembuat").
TDocumentScreen SimpleLetterScreen(const TDocumentKind &kind)
{
    // Dropping the action's first character gives the form name. For example, "_SuratX" gives the
    // classes TfrmAdm_DataTransSuratX and TfrmAdm_TransSuratX.
    TDocumentScreen s = Letter(kind, kind.action.mid(1));
    QList<TFieldDesc> header = Header(hdNumberUnit);
    QList<TFieldDesc> memos;
    // The fields keep the kind's order. Text, employee and date fields go into the header after
    // number, unit and date, and memos are collected for the body.
    for (const TKindField &f : kind.fields) {
        switch (f.type) {
        case kfText:
            // Controls take their names from the column. For example, column perihal gives
            // edtperihal, and only text fields are Watched.
            header << Watched(Text("edt" + f.column, f.column, f.label, f.required));
            break;
        case kfEmployee:
            header << Employee("edt" + f.column, f.column, f.label, "btn" + f.column, f.required);
            break;
        case kfDate:
        case kfDateTime:
            // kfDate maps to fkDate and kfDateTime to fkDateTime, each with its own button "btn" +
            // column.
            header << Dated("dtp" + f.column, f.column, f.label, f.type == kfDate ? fkDate : fkDateTime,
                            "btn" + f.column);
            break;
        case kfMemo:
            // Each memo gets its column's required caption and 100 for the last two parameters.
            memos << Memo("mmo" + f.column, f.column, f.label, f.required, 100, 100);
            break;
        }
    }
    s.groups = {HeaderGroup(kind, header)};
    // The body group is added only when the kind has memos, so a letter without memos has just the
    // header group. No checks list is set here.
    if (!memos.isEmpty())
        s.groups << Body(memos);
    return s;
}

namespace {

QList<TDocumentScreen> MakeScreens()
{
    // QMap::insert with a whole map replaces the values of keys already present. On a duplicate
    // action, the lines-letter builder wins over a plain one, and the incoming-letter builder wins
    // over both.
    QMap<QString, TScreenBuilder> builders = PlainLetterBuilders();
    builders.insert(LinesLetterBuilders());
    builders.insert(IncomingLetterBuilders());
    QList<TDocumentScreen> screens;
    for (const TDocumentKind &kind : LetterKinds())
        screens << builders.value(kind.action, SimpleLetterScreen)(kind);
    return screens;
}

} // namespace

QMap<QString, TScreenBuilder> PlainLetterBuilders()
{
    return {
        {"_SuratBiasa", SuratBiasa},
        {"_SuratKeterangan", SuratKeterangan},
        {"_SuratPerintah", SuratPerintah},
        {"_SuratPermohonanCuti", [](const TDocumentKind &kind) { return Request(kind, "PermohonanCuti", true); }},
        {"_SuratBalasanPermohonanCuti", BalasanPermohonanCuti},
        {"_SuratPermohonanIjin", [](const TDocumentKind &kind) { return Request(kind, "PermohonanIjin", false); }},
        {"_SuratKuasa", SuratKuasa},
        {"_SuratUndangan", SuratUndangan},
        {"_SuratPanggilan", SuratPanggilan},
        {"_Memorandum", Memorandum},
        {"_Pengumuman", Pengumuman},
        {"_BeritaAcara", BeritaAcara},
        {"_Rekomendasi", Rekomendasi},
        {"_SertifikasiPelatihan", SertifikasiPelatihan},
        {"_Pernyataan", SuratPernyataan},
        {"_SuratTugas", SuratTugas},
        {"_SuratPerjalananDinas", SuratPerjalananDinas},
    };
}

const QList<TDocumentScreen> &LetterScreens()
{
    // Built on the first call only. Every later caller gets the same list, and the pointers taken
    // into it stay valid.
    static const QList<TDocumentScreen> screens = MakeScreens();
    return screens;
}

const TDocumentScreen *LetterScreen(const QString &table)
{
    // Linear scan in kind order; the first screen whose kind uses the table wins.
    for (const TDocumentScreen &screen : LetterScreens())
        if (screen.kind->table == table)
            return &screen;
    return nullptr;
}

namespace {

// The caption of a field of the screen's letter as the screen shows it; empty when it shows none.
QString ScreenCaption(const TDocumentScreen &screen, const QString &field)
{
    // Only the part after the last dot is compared, ignoring case. For example, "h.Perihal"
    // matches the field "perihal".
    auto same = [&](const QString &name) { return name.section(QLatin1Char('.'), -1).compare(field, Qt::CaseInsensitive) == 0; };
    // Takes the label of the first shown, labelled field, in group and field order, that satisfies
    // the match. It trims the label and strips a trailing colon and the spaces before it, so "Nama
    // :" becomes "Nama".
    auto labelOf = [&](const std::function<bool(const TFieldDesc &)> &match) {
        for (const TFieldGroup &group : screen.groups)
            for (const TFieldDesc &desc : group.fields)
                if (desc.kind != fkHidden && !desc.label.isEmpty() && match(desc))
                    return desc.label.trimmed().remove(QRegularExpression(QStringLiteral("\\s*:$")));
        return QString();
    };
    // First try: a field stored under that column, or whose name field has it.
    if (const QString label = labelOf([&](const TFieldDesc &d) { return same(d.field) || (!d.nameField.isEmpty() && same(d.nameField)); });
        !label.isEmpty())
        return label;
    // Next, an employee's role: look up the label of the field that stores the role's id column,
    // then match the field against the role's aliases.
    for (const TLetterRole &role : screen.kind->roles) {
        const QString id = role.idColumn.section(QLatin1Char('.'), -1);
        const QString label = labelOf([&](const TFieldDesc &d) { return d.field.compare(id, Qt::CaseInsensitive) == 0; });
        // A role whose id column has no shown, labelled field on the screen is skipped.
        if (label.isEmpty())
            continue;
        if (same(role.nameAlias))
            return label;
        if (!role.positionAlias.isEmpty() && same(role.positionAlias))
            return QStringLiteral("Jabatan ") + label;
        // "nip" + the name alias gives the NIP column. For a name alias "namapembuat",
        // "nipnamapembuat" gets "NIP " + label.
        if (same(QStringLiteral("nip") + role.nameAlias))
            return QStringLiteral("NIP ") + label;
    }
    // Last: line columns, the screen's own first, then each detail's grid columns and list
    // columns. The first one with a non-empty caption wins.
    QList<TDocumentColumn> lineColumns = screen.lineColumns;
    for (const TDetailDesc &detail : screen.kind->details)
        lineColumns << detail.gridColumns << detail.listColumns;
    for (const TDocumentColumn &column : lineColumns)
        if (same(column.field) && !column.caption.isEmpty())
            return column.caption;
    // The field appears nowhere on the screen.
    return QString();
}

} // namespace

void InstallLetterFieldCaptions()
{
    // The kind is matched to the first screen whose kind prints with it. The returned function
    // keeps a reference into the static screen list.
    SetLetterFieldCaptions([](int kind) -> TFieldCaptions {
        for (const TDocumentScreen &screen : LetterScreens()) {
            if (screen.kind->PrintsWith(kind))
                return [&screen](const QString &field) { return ScreenCaption(screen, field); };
        }
        // An empty TFieldCaptions when no letter screen prints with that kind.
        return {};
    });
}

QList<TActionEntry> LetterScreenActions()
{
    QList<TActionEntry> entries;
    // One entry per screen, in list order. Each show routine captures its screen by reference into
    // the static list.
    for (const TDocumentScreen &screen : LetterScreens())
        entries.append({screen.kind->action, [&screen](QAction *action) { ShowDocumentList(screen, action); }});
    return entries;
}
