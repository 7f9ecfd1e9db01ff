/*
 * Builds the screens of the letters that carry lines, a grid of detail rows below the header, and
 * wires the grids whose lines name employees. The builders reuse the LetterFields pieces and add a
 * lines group, the lines caption, the control focused before the lines, and the line column
 * captions. Screens with person lines install ConnectPersonPick as onCreate. It hooks a look-up
 * button, a double click and TPersonKeys to each grid whose detail has a person column. Each of
 * these routes runs PickPerson, which opens the employee look-up without the people already
 * listed; SetLinePerson then writes the chosen employee into the current line or a new one and
 * posts it.
 */
#include "LinesLetterScreens.h"
#include "LetterFields.h"
#include "IncomingLetterScreens.h"

#include "admin/KaryawanUnit.h"
#include "framework/Guard.h"
#include "framework/LinesGrid.h"
#include "framework/TransaksiForm.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "util/KvFunctions.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTableView>

#include <optional>

using namespace DocumentFields;

namespace {

TFieldGroup LinesGroup(const QString &caption)
{
    // A group with no fields; setting lines makes it hold the lines grid.
    return {.control = "grpDtl1", .caption = caption, .lines = true};
}

TDocumentScreen SuratPengantar(const TDocumentKind &kind)
{
    // Cover letter: the addressee, sender, recipient and receipt date, then the lines of what was
    // sent.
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
    // The receipt date is not checked, and neither are the lines.
    s.checks = {"edtNomor", "edtInstansi", "edtkepada", "edtKaryawan", "edtpenerima"};
    // A cover letter may go without lines.
    s.linesCaption.clear();
    // The header control that gets focus in place of the lines.
    s.linesFocus = "edtNomor";
    // Captions of the line columns by field: type sent, quantity and remark.
    s.lineColumns = {{"jenis", "Jenis yang Dikirim"}, {"banyaknya", "Banyaknya"}, {"keterangan", "Keterangan"}};
    return s;
}

// The header's number, unit (stored in instansi) and date and time.
QList<TFieldDesc> InstansiHeader()
{
    // Relies on Header's fixed order: [1] is the unit, now stored in the column instansi, and [2]
    // is the date, which becomes a date-time.
    QList<TFieldDesc> header = Header(hdNumberUnit);
    header[1].field = "instansi";
    header[2].kind = fkDateTime;
    return header;
}

// How a look-up puts the chosen person into the lines: as the person of the current line
// (replacing whoever is there), or as one more line (filling the current line when it names
// nobody yet).
enum class NPersonPick { Current, Added };

// Opens the employee look-up for the person lines shown, offering nobody already listed; the
// keyword is what the user typed on the line (empty: the whole list).
void PickPerson(TfrmTransaksi &form, NPersonPick how, const QString &keyword = QString())
{
    // Works on the current detail's dataset. Its person column is the first required column of
    // that detail.
    TDataset *lines = form.LineSets.value(form.CurrentLines());
    const QString column = PersonColumn(form.Kind().details.value(form.CurrentLines()));
    // Nothing happens on a read-only form, without a lines dataset, or when the detail names no
    // person.
    if (form.ReadOnly() || !lines || column.isEmpty())
        return;
    TDataKaryawan employee;
    // The condition leaves out every id already in the lines. Nothing changes unless a person is
    // chosen.
    if (PickKaryawan(keyword, NotListedCondition(*lines, column), employee))
        SetLinePerson(form, employee, how == NPersonPick::Current);
}

// Whether the grid's current cell shows the line's person (a column the user does not type
// into: the name and position come from the look-up).
bool OnPersonCell(const TfrmTransaksi &form, int detail, const QModelIndex &index)
{
    // A person cell is one whose field is among the detail's read-only columns. Without a model or
    // a valid index the answer is false.
    const TDatasetModel *model = form.LineModels.value(detail);
    return model && index.isValid() &&
           form.Kind().details.value(detail).readOnlyColumns.contains(model->ColumnField(index.column()));
}

// The keys of a person grid: Insert adds a person as a new line and F4 chooses the current
// line's person; on the person's own cells F2, Space and typing do the same as F4 (the typed
// text is the look-up's keyword). The cells the user types into keep their keys.
class TPersonKeys : public QObject {
public:
    // Parented to the grid, so the filter is destroyed with it.
    TPersonKeys(TfrmTransaksi &form, QTableView *grid, int detail) : QObject(grid), FForm(form), FGrid(grid), FDetail(detail)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A cell being edited has the keys itself (its editor is a child of the grid).
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Combinations with Ctrl, Alt or Meta pass through, so the grid's and the form's shortcuts
        // keep working.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        std::optional<NPersonPick> how;
        QString keyword;
        // Insert and F4 work on any cell. The other keys work only on a person cell.
        if (key->key() == Qt::Key_Insert) {
            how = NPersonPick::Added;
        } else if (key->key() == Qt::Key_F4) {
            how = NPersonPick::Current;
        } else if (OnPersonCell(FForm, FDetail, FGrid->currentIndex())) {
            const QString text = key->text();
            if (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Space) {
                how = NPersonPick::Current;
            } else if (!text.isEmpty() && text.at(0).isLetterOrNumber()) {
                how = NPersonPick::Current;
                keyword = text;
            }
        }
        // Every other key goes on to the grid.
        if (!how)
            return false;
        // Returning true consumes the key, so the grid does not also act on it.
        RunGuarded([&] { PickPerson(FForm, *how, keyword); });
        return true;
    }

private:
    TfrmTransaksi &FForm;
    QTableView *FGrid;
    int FDetail;
};

// The person lines by mouse and keyboard: the look-up button on each line's name, or a double
// click on a line's person, chooses another person for that line (a double click on a cell typed
// into edits it); the keys of TPersonKeys.
void ConnectPersonPick(TfrmTransaksi &form)
{
    for (int detail = 0; detail < int(form.LineGrids.size()); ++detail) {
        QTableView *grid = form.LineGrids[detail];
        // Grids whose detail names no person get none of these hooks.
        if (PersonColumn(form.Kind().details.value(detail)).isEmpty())
            continue;
        // The look-up button is added only when the lines have a "nama" column.
        if (const int name = form.LineModels[detail]->ColumnOfField("nama"); name >= 0) {
            auto *button = new TLookupButtonDelegate(grid);
            grid->setItemDelegateForColumn(name, button);
            // Room for a full name beside the button.
            grid->setColumnWidth(name, 220);
            // Ignored on a read-only form. Focus and current cell move to the clicked line first,
            // so the look-up treats that line as the current one.
            QObject::connect(button, &TLookupButtonDelegate::lookUp, &form, [&form, grid](const QModelIndex &index) {
                if (form.ReadOnly())
                    return;
                grid->setFocus();
                grid->setCurrentIndex(index);
                RunGuarded([&] { PickPerson(form, NPersonPick::Current); });
            });
        }
        // A double click opens the look-up only on a person cell. Elsewhere the grid's own double
        // click still edits the cell.
        QObject::connect(grid, &QAbstractItemView::doubleClicked, &form, [&form, detail](const QModelIndex &index) {
            if (OnPersonCell(form, detail, index))
                RunGuarded([&] { PickPerson(form, NPersonPick::Current); });
        });
        grid->installEventFilter(new TPersonKeys(form, grid, detail));
    }
}

TDocumentScreen DaftarHadir(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "DaftarHadir");
    // The meeting choice lists each detail's whenValue in detail order. The list filter below uses
    // the same values.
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
    // Built inline rather than with HeaderGroup, so its caption is fixed and not the kind's name.
    s.groups = {{.control = "grpHeader",
                 .caption = "Data NOTULEN",
                 .fields = InstansiHeader() +
                           QList<TFieldDesc>{
                               Watched(Text("edtJudul", "judul", "Judul", "Judul")),
                               Watched(Text("edttempat", "tempat", "Tempat", "Tempat")),
                               Employee("edtPimpinan", "idpimpinan", "Pimpinan I", "btnpimpinan1", "Pimpinan I"),
                               Employee("edtpimpinan2", "idpimpinan2", "Pimpinan II", "btnpimpinan2", QString()),
                               Employee("edtNotulis", "idnotulis", "Notulis", "btnNotulis", "Notulis"),
                               Memo("mmocatatan", "catatan", "Catatan", QString(), 0, 100),
                           },
                 .columns = 2},
                LinesGroup("Keterangan")};
    s.checks = {"edtNomor", "edtInstansi", "edtJudul", "edtPimpinan", "edtNotulis", "edttempat"};
    s.linesCaption = "Anggota";
    s.linesFocus = "edtJudul";
    // Member lines show a name and a position captioned as below.
    s.lineColumns = {{"nama", "Nama Anggota"}, {"jabatan", "Jabatan"}};
    s.onCreate = ConnectPersonPick;
    return s;
}

TDocumentScreen HasilRapat(const TDocumentKind &kind)
{
    // Meeting results: no onCreate, so its lines get no person look-up.
    TDocumentScreen s = Letter(kind, "HasilRapatPertemuanPelatihan");
    s.groups = {HeaderGroup(kind, InstansiHeader() +
                                         QList<TFieldDesc>{
                                             Text("edtAgenda", "agenda", "Materi", "Materi"),
                                             Watched(Text("edttempat", "tempat", "Tempat", "Tempat")),
                                             Dated("dtp1", "tglacara", "Tgl Acara", fkDateTime, "btn1"),
                                         }),
                {.control = "grpPihak1",
                 .caption = "Yang Ditugaskan",
                 .fields = {Watched(Employee("edtkepada", "idditugaskan", "Nama", "btn2", "Nama Yang Ditugaskan", true))}},
                {.control = "grpPihak2",
                 .caption = "Yang Menugaskan",
                 .fields = {Employee("edtKaryawan", "idmenugaskan", "Nama", "btnCariKaryawan", "Nama Yang Menugaskan")},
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
    // The date field at [2] is relabelled as the issue date.
    header[2].label = "Tgl Terbit";
    // Integer fields. A new sheet starts both at "0" in onClear.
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
                DisposedLetterGroup(),
                LinesGroup(QString())};
    s.linesCaption = "Ditujukan Kepada";
    s.linesFocus = "edtNomor";
    // Room for the incoming letter's group above the lines (fits a 1024x768 screen).
    s.entrySize = {877, 660};
    // Name and position come first, then the follow-up columns of the disposition.
    s.lineColumns = QList<TDocumentColumn>{{"nama", "Nama"}, {"jabatan", "Jabatan"}} + DispositionFollowUpColumns();
    s.onCreate = ConnectPersonPick;
    // A loaded sheet shows its incoming letter; the second argument is false here and true after a
    // clear.
    s.onLoad = [](TfrmTransaksi &form) { ShowDisposedLetter(form, false); };
    s.onClear = [](TfrmTransaksi &form) {
        form.SetFieldText("indeks", "0");
        form.SetFieldText("nourut", "0");
        QStringList values;
        for (const QString &instruction : DefaultInstructions())
            values << "(" + QuoteSQL(instruction) + ")";
        // Fills the second detail's temporary table with one row per default instruction, all in
        // one INSERT, with each text quoted by QuoteSQL. Two instructions give "VALUES (a),(b)".
        // This uses details[1], so the kind needs two details.
        KvDB()->ExecSQL("INSERT  INTO " + TempTableName(form.Kind().details[1]) + " (informasi) VALUES " +
                        values.join(","));
        // The grid is refreshed after the insert so that it shows the rows just written.
        form.RefreshLines();
        ShowDisposedLetter(form, true);
    };
    return s;
}

} // namespace

QMap<QString, TScreenBuilder> LinesLetterBuilders()
{
    // Keyed by the kinds' actions. LetterScreens.cpp merges this map over its own plain-letter
    // map.
    return {{"_SuratPengantar", SuratPengantar},
            {"_DaftarHadir", DaftarHadir},
            {"_Notulen", Notulen},
            {"_LembarDisposisi", LembarDisposisi},
            {"_SuratHasilRapat", HasilRapat}};
}

QString PersonColumn(const TDetailDesc &detail)
{
    // The detail's first required column names the line's person. A detail with no required
    // columns has no person column.
    return detail.required.isEmpty() ? QString() : detail.required[0].first;
}

QString NotListedCondition(const TDataset &lines, const QString &column)
{
    QStringList ids;
    for (int r = 0; r < lines.RecordCount(); ++r) {
        // Each non-empty id is normalised with toLongLong, so non-numeric text becomes 0. Empty
        // ids are skipped.
        const QString id = lines.ValueAt(r, lines.FieldIndex(column)).toString();
        if (!id.isEmpty())
            ids << QString::number(id.toLongLong());
    }
    // For example, ids 12 and 7 give " and idkaryawan not in (12,7)". It is empty when no line
    // names anyone, so the look-up then lists everyone.
    return ids.isEmpty() ? QString() : " and idkaryawan not in (" + ids.join(',') + ")";
}

void SetLinePerson(TfrmTransaksi &form, const TDataKaryawan &employee, bool replaceCurrent)
{
    TDataset *lines = form.LineSets.value(form.CurrentLines());
    const QString column = PersonColumn(form.Kind().details.value(form.CurrentLines()));
    // Nothing happens without a lines dataset, without a person column, or when the employee's id
    // is null.
    if (!lines || column.isEmpty() || employee.IdKaryawan.isNull())
        return;
    // A record already in edit is written as it is. Otherwise empty lines get a new line. A new
    // line is also added when the current line already names someone and replaceCurrent is false.
    // In the other cases the current line is edited.
    if (!lines->Editing()) {
        if (lines->IsEmpty() || (!replaceCurrent && !lines->FieldByName(column).IsNull()))
            lines->Append();
        else
            lines->Edit();
    }
    lines->FieldByName(column).SetValue(employee.IdKaryawan);
    lines->FieldByName("nama").SetValue(employee.Nama);
    // The position is written only when the lines have a jabatan column.
    if (TField *position = lines->FindField("jabatan"))
        position->SetValue(employee.Jabatan);
    // Each pick is posted at once, so the next pick sees this id in NotListedCondition.
    lines->Post();
}
