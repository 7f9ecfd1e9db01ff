/*
 * Builds the incoming letters' screen and its hooks. SuratMasuk describes the entry form's fields
 * and adds three list actions through AddIncomingButtons. One attaches a scan, read from a chosen
 * file and stored with StoreScan. One views a scan, written to a per-session temporary folder and
 * opened through ScanViewer. One makes a disposition sheet: DisposeLetter sets the file-wide
 * PendingLetter only while the sheet's entry form runs, and ShowDisposedLetter reads it to fill a
 * new sheet from the letter. ScanFileDialog and ScanViewer are reassignable function objects, so
 * the file choice and the viewer can be swapped.
 */
#include "IncomingLetterScreens.h"
#include "LetterFields.h"

#include "company/ProgramOptions.h"
#include "db/KvDB.h"
#include "docs/IncomingLetters.h"
#include "framework/DataTransForm.h"
#include "framework/Guard.h"
#include "framework/TransaksiForm.h"
#include "LetterScreens.h"
#include "db/Dataset.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

// Returns the chosen path, or an empty string when the dialog is cancelled; AttachScan stops on
// empty.
std::function<QString(QWidget *parent)> ScanFileDialog = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Pilih Berkas Pindaian Surat"), QString(),
                                        QStringLiteral("Pindaian surat (*.pdf *.jpg *.jpeg *.png *.tif *.tiff);;"
                                                       "Semua berkas (*)"));
};

// openUrl gives false when no application takes the file, and ViewScan turns that into an error.
std::function<bool(const QUrl &file)> ScanViewer = [](const QUrl &file) { return QDesktopServices::openUrl(file); };

using namespace DocumentFields;

namespace {

// The incoming letter a new disposition sheet is made from while "Disposisi" has the sheet's
// entry form open; null otherwise.
QVariant PendingLetter;

// "Disposisi": a new disposition sheet of the current letter; the list shows where the letter
// stands afterwards.
void DisposeLetter(TfrmDataTrans &list)
{
    const QVariant id = list.CurrentId();
    const TDocumentScreen *sheet = LetterScreen(QStringLiteral("n_lembardisposisi"));
    if (id.isNull() || !sheet)
        return;
    // The guard clears PendingLetter when DisposeLetter leaves, also when ShowEntry throws, so a
    // sheet opened later elsewhere never picks up this letter.
    struct TPending {
        explicit TPending(const QVariant &id) { PendingLetter = id; }
        ~TPending() { PendingLetter = QVariant(); }
    } pending(id);
    ShowEntry(*sheet, QVariant(), [&list] { list.Filter(); });
}

// Reads the chosen file for a scan: its size is checked against the limit before it is read,
// so a huge file never fills the memory.
QByteArray ReadScanFile(const QString &path, int limitMB)
{
    QFile file(path);
    // A file that cannot be opened is reported before any size check.
    if (!file.open(QIODevice::ReadOnly))
        throw EInvError(QStringLiteral("Berkas tidak dapat dibaca: ") + path);
    // limitMB is widened to qint64 before multiplying, so a 3000 MB limit (3,145,728,000 bytes)
    // does not overflow int. With a 10 MB limit, 10,485,760 bytes pass and 10,485,761 fail.
    if (file.size() > qint64(limitMB) * 1024 * 1024)
        throw EInvError(ScanTooLargeMessage(file.size(), limitMB));
    const QByteArray data = file.readAll();
    // A short read, from a file that shrank or a read error, is refused instead of being stored in
    // part.
    if (data.size() != file.size())
        throw EInvError(QStringLiteral("Berkas tidak dapat dibaca utuh: ") + path);
    return data;
}

void AttachScan(TfrmDataTrans &list)
{
    const QVariant id = list.CurrentId();
    // Without a current letter or the edit right, nothing happens even when the action is
    // triggered.
    if (id.isNull() || !list.RightEdit())
        return;
    const QString path = ScanFileDialog(&list);
    if (path.isEmpty())
        return;
    // The same limit goes to the read and to StoreScan.
    const int limit = ScanLimitMB();
    StoreScan(*KvDB(), id, path, ReadScanFile(path, limit), limit);
    // Filtering again lets the list show that the letter now keeps a scan.
    list.Filter();
}

// The folder of the scans opened in this session: the viewer reads the file after this returns,
// so it lives until the program ends.
QTemporaryDir &ViewedScans()
{
    // QTemporaryDir replaces the XXXXXX with a unique part. As a function-local static, the folder
    // is made on the first view and removed with its files when the program ends.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/inventarisasi-pindaian-XXXXXX"));
    return folder;
}

void ViewScan(TfrmDataTrans &list)
{
    const QVariant id = list.CurrentId();
    if (id.isNull())
        return;
    const TScan scan = LoadScan(*KvDB(), id);
    // Empty data means no scan is stored, which is an info message, not an error.
    if (scan.data.isEmpty()) {
        ShowInfo(QStringLiteral("Surat ini belum mempunyai berkas pindaian"));
        return;
    }
    // isValid is false when the folder could not be created.
    if (!ViewedScans().isValid())
        throw EInvError(QStringLiteral("Folder sementara tidak dapat dibuat"));
    // The stored name without any folder; the letter's id keeps two letters' files apart.
    QString name = QFileInfo(scan.fileName).fileName();
    // Backslashes and colons left in the name are dropped so it stays a single name inside the
    // folder, e.g. "C:scan.pdf" becomes "Cscan.pdf".
    name.remove(QLatin1Char('\\')).remove(QLatin1Char(':'));
    // An empty name, or one starting with a dot such as "..", becomes "pindaian".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("pindaian");
    // Id 42 and name surat.pdf give 42-surat.pdf. Viewing the same letter again overwrites that
    // file because of Truncate.
    const QString path = ViewedScans().filePath(id.toString() + QLatin1Char('-') + name);
    QFile file(path);
    // A partial write counts as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(scan.data) != scan.data.size())
        throw EInvError(QStringLiteral("Berkas sementara tidak dapat ditulis: ") + path);
    // Closing flushes the data before the viewer is asked to open the file.
    file.close();
    if (!ScanViewer(QUrl::fromLocalFile(path)))
        throw EInvError(QStringLiteral("Tidak ada program untuk membuka berkas ") + name);
}

void AddIncomingButtons(TfrmDataTrans &list)
{
    // Each action is parented to the list, so it goes with the list, and carries its name as the
    // object name.
    auto action = [&list](const char *name, const QString &text) {
        auto *a = new QAction(text, &list);
        a->setObjectName(name);
        a->setToolTip(text);
        list.addAction(a);
        return a;
    };
    QAction *attach = action("_LampirkanPindaian", QStringLiteral("Lampirkan Pindaian"));
    QAction *view = action("_LihatPindaian", QStringLiteral("Lihat Pindaian"));
    QObject::connect(attach, &QAction::triggered, &list, Guarded([&list] { AttachScan(list); }));
    QObject::connect(view, &QAction::triggered, &list, Guarded([&list] { ViewScan(list); }));
    QAction *dispose = action("_Disposisi", QStringLiteral("Disposisi"));
    QObject::connect(dispose, &QAction::triggered, &list, Guarded([&list] { DisposeLetter(list); }));
    list.AddDocumentButton("btnLampirkanPindaian", attach);
    list.AddDocumentButton("btnLihatPindaian", view);
    list.AddDocumentButton("btnDisposisi", dispose);
    // Only attaching depends on the edit right; viewing and disposition stay enabled.
    attach->setEnabled(list.RightEdit());
}

TDocumentScreen SuratMasuk(const TDocumentKind &kind)
{
    TDocumentScreen s = Letter(kind, "SuratMasuk");
    TFieldDesc nature{"cbbSifat", "sifat", "Sifat", fkChoice, "Sifat"};
    // These are the four natures onClear chooses from; "Biasa" is the default.
    nature.items = {"Biasa", "Penting", "Rahasia", "Segera"};
    s.groups = {HeaderGroup(kind, {{"edtNomor", "nomor", "No Agenda", fkText, "No Agenda"},
                                   Watched({"dtpTanggal", "tglterima", "Tgl Diterima", fkDate}),
                                   Text("edtPengirim", "pengirim", "Pengirim", "Pengirim"),
                                   Text("edtNomorSurat", "nomorsurat", "Nomor Surat", "Nomor Surat"),
                                   Dated("dtpTglSurat", "tglsurat", "Tgl Surat", fkDate, "btnTglSurat"),
                                   nature,
                                   Text("edtKlasifikasi", "klasifikasi", "Kode Klasifikasi", QString())}),
                Body({Memo("mmoPerihal", "perihal", "PERIHAL", "Perihal", 0, 0)})};
    s.linesFocus = "edtPengirim";
    s.onList = AddIncomingButtons;
    // Most letters are ordinary ones.
    s.onClear = [](TfrmTransaksi &form) { form.SetFieldText("sifat", "Biasa"); };
    return s;
}

} // namespace

QMap<QString, TScreenBuilder> IncomingLetterBuilders()
{
    // The key is the kind's action name, and SuratMasuk is called with the kind to build the
    // screen.
    return {{"_SuratMasuk", SuratMasuk}};
}

TFieldGroup DisposedLetterGroup()
{
    // The shown fields have an empty column name and are disabled, because ShowDisposedLetter
    // fills them from the letter.
    auto shown = [](const QString &control, const QString &label) {
        TFieldDesc desc{control, QString(), label, fkText};
        desc.disabled = true;
        return desc;
    };
    // Only idsuratmasuk names a column, hidden; it links the sheet to the letter.
    return {.control = "grpSuratMasuk",
            .caption = "Surat Masuk",
            .fields = {{"edtIdSuratMasuk", "idsuratmasuk", QString(), fkHidden}, shown("edtNoAgenda", "No Agenda"),
                       shown("edtNomorSuratMasuk", "Nomor Surat"), shown("edtTglSuratMasuk", "Tgl Surat"),
                       shown("edtSifatSuratMasuk", "Sifat")},
            .columns = 4};
}

void ShowDisposedLetter(TfrmTransaksi &form, bool newSheet)
{
    // A new sheet takes the id from PendingLetter, which is empty unless Disposisi started it. A
    // stored sheet takes the id from its own idsuratmasuk field.
    const QString id = newSheet ? PendingLetter.toString() : form.FieldText(QStringLiteral("idsuratmasuk"));
    TDataset letter(KvDB()->MainConnection());
    if (!id.isEmpty()) {
        // The id goes through toLongLong, so only a number reaches the statement; a non-numeric id
        // becomes 0.
        letter.SetSQL("select nomor, pengirim, nomorsurat, tglsurat, tglterima, perihal, sifat from surat_masuk where id = " +
                      QString::number(id.toLongLong()));
        letter.Open();
    }
    // With no id the dataset was never opened, so found is false and every value below is empty.
    const bool found = letter.Active() && !letter.IsEmpty();
    auto text = [&](const char *column) {
        const TField *f = found ? letter.FindField(column) : nullptr;
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    // The letter's date is shown as dd-MM-yyyy; the other values appear as stored.
    const std::pair<const char *, QString> shown[] = {
        {"edtNoAgenda", text("nomor")},
        {"edtNomorSuratMasuk", text("nomorsurat")},
        {"edtTglSuratMasuk", found && !letter.FieldByName("tglsurat").IsNull()
                                 ? letter.FieldByName("tglsurat").AsDateTime().toString("dd-MM-yyyy")
                                 : QString()},
        {"edtSifatSuratMasuk", text("sifat")}};
    // A control that is missing or is not a QLineEdit is skipped.
    for (const auto &[control, value] : shown)
        if (auto *edit = qobject_cast<QLineEdit *>(form.Editor(control)))
            edit->setText(value);
    // A stored sheet only shows the letter. Only a new sheet made from a letter that was found
    // gets the letter's fields copied.
    if (!newSheet || !found)
        return;
    form.SetFieldText("idsuratmasuk", QString::number(id.toLongLong()));
    form.SetFieldText("asalsurat", text("pengirim"));
    form.SetFieldText("isiringkas", text("perihal"));
    // The received date is set on the header dataset as a date-time, and only when the letter has
    // one.
    if (!letter.FieldByName("tglterima").IsNull())
        form.Header()->FieldByName("tglterima").SetValue(letter.FieldByName("tglterima").AsDateTime());
}
