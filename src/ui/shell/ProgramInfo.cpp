/*
 * Supplies the program's name, version and drawn icon, and a translator that swaps a fixed set of
 * the toolkit's English texts for Indonesian ones. InitProgram sets the name, version and icon on
 * the application and then calls InstallIndonesianTexts, which installs the translator at most
 * once per process. The translator builds its lookup table, keyed by context and source text, the
 * first time any text is asked for, and answers every later lookup from that table. A text that is
 * not in the table gets an empty string back, which the toolkit takes as "no translation" and so
 * shows its own English text.
 */
#include "ProgramInfo.h"

#include "framework/Glyphs.h"

#include <QApplication>
#include <QHash>
#include <QTranslator>

namespace {

// The toolkit's English texts by context, with their Indonesian wording. Texts not listed stay
// as the toolkit writes them.
class TIndonesianTranslator : public QTranslator {
public:
    // No translation file is ever loaded into this translator, so the base class would report it
    // as empty; the override makes it report false because its texts come from the table below.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override
    {
        (void)disambiguation;
        (void)n;
        // A null context or source cannot form a key, so it gets the empty "no translation"
        // answer.
        if (!context || !sourceText)
            return QString();
        // The function-local static builds the table once, on the first call; every later call
        // only does a lookup.
        static const QHash<QString, QString> texts = Texts();
        // The key has the same form Texts builds: the context, '|' and the source, e.g.
        // ("QPlatformTheme", "&No") becomes "QPlatformTheme|&No" and yields "&Tidak". A key that
        // is not found returns an empty QString. Disambiguation and plural count are ignored, so
        // one source text in one context always gets one wording.
        return texts.value(QLatin1String(context) + QLatin1Char('|') + QString::fromUtf8(sourceText));
    }

private:
    static QHash<QString, QString> Texts()
    {
        struct TEntry {
            const char *context;
            const char *source;
            const char *text;
        };
        // A source must match the toolkit's text exactly, including '&' mnemonics, "..." and "%1"
        // placeholders, or it is never found. Each translation keeps the same placeholders so the
        // toolkit can still fill them in.
        static const TEntry entries[] = {
            // Standard buttons of message boxes and button boxes.
            {"QPlatformTheme", "OK", "OK"},
            {"QPlatformTheme", "Save", "Simpan"},
            {"QPlatformTheme", "Save All", "Simpan Semua"},
            {"QPlatformTheme", "Open", "Buka"},
            {"QPlatformTheme", "&Yes", "&Ya"},
            {"QPlatformTheme", "Yes to &All", "Ya untuk &Semua"},
            {"QPlatformTheme", "&No", "&Tidak"},
            {"QPlatformTheme", "N&o to All", "T&idak untuk Semua"},
            {"QPlatformTheme", "Abort", "Hentikan"},
            {"QPlatformTheme", "Retry", "Coba Lagi"},
            {"QPlatformTheme", "Ignore", "Abaikan"},
            {"QPlatformTheme", "Close", "Tutup"},
            {"QPlatformTheme", "Cancel", "Batal"},
            {"QPlatformTheme", "Discard", "Buang"},
            {"QPlatformTheme", "Help", "Bantuan"},
            {"QPlatformTheme", "Apply", "Terapkan"},
            {"QPlatformTheme", "Reset", "Atur Ulang"},
            {"QPlatformTheme", "Restore Defaults", "Kembalikan Bawaan"},
            {"QMessageBox", "Show Details...", "Tampilkan Rincian..."},
            {"QMessageBox", "Hide Details...", "Sembunyikan Rincian..."},
            // The file dialog.
            {"QFileDialog", "Look in:", "Lihat di:"},
            {"QFileDialog", "File &name:", "&Nama file:"},
            {"QFileDialog", "Files of type:", "Jenis file:"},
            {"QFileDialog", "&Open", "&Buka"},
            {"QFileDialog", "&Save", "&Simpan"},
            {"QFileDialog", "&Choose", "&Pilih"},
            {"QFileDialog", "Open", "Buka"},
            {"QFileDialog", "Save As", "Simpan Sebagai"},
            {"QFileDialog", "Back", "Kembali"},
            {"QFileDialog", "Forward", "Maju"},
            {"QFileDialog", "Parent Directory", "Folder Induk"},
            {"QFileDialog", "Go back", "Kembali"},
            {"QFileDialog", "Go forward", "Maju"},
            {"QFileDialog", "Go to the parent directory", "Ke folder induk"},
            {"QFileDialog", "Create New Folder", "Buat Folder Baru"},
            {"QFileDialog", "Create a New Folder", "Buat folder baru"},
            {"QFileDialog", "New Folder", "Folder Baru"},
            {"QFileDialog", "&New Folder", "&Folder Baru"},
            {"QFileDialog", "List View", "Tampilan Daftar"},
            {"QFileDialog", "Change to list view mode", "Tampilkan sebagai daftar"},
            {"QFileDialog", "Detail View", "Tampilan Rinci"},
            {"QFileDialog", "Change to detail view mode", "Tampilkan dengan rincian"},
            {"QFileDialog", "Sidebar", "Panel samping"},
            {"QFileDialog", "List of places and bookmarks", "Daftar tempat dan penanda"},
            {"QFileDialog", "Files", "File"},
            {"QFileDialog", "My Computer", "Komputer"},
            {"QFileDialog", "Computer", "Komputer"},
            {"QFileDialog", "Directory:", "Folder:"},
            {"QFileDialog", "Directories", "Folder"},
            {"QFileDialog", "All Files (*)", "Semua File (*)"},
            {"QFileDialog", "&Rename", "&Ganti Nama"},
            {"QFileDialog", "&Delete", "&Hapus"},
            {"QFileDialog", "Show &hidden files", "Tampilkan file &tersembunyi"},
            {"QFileDialog", "Are you sure you want to delete '%1'?", "Yakin menghapus '%1'?"},
            {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
             "%1 sudah ada.\nGanti dengan yang baru?"},
            {"QFileDialog",
             "%1\nFile not found.\nPlease verify the correct file name was given.",
             "%1\nFile tidak ditemukan.\nPeriksa nama file yang diberikan."},
            {"QFileDialog",
             "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
             "%1\nFolder tidak ditemukan.\nPeriksa nama folder yang diberikan."},
            {"QFileSystemModel", "Name", "Nama"},
            {"QFileSystemModel", "Size", "Ukuran"},
            {"QFileSystemModel", "Type", "Jenis"},
            {"QFileSystemModel", "Kind", "Jenis"},
            {"QFileSystemModel", "Date Modified", "Tanggal Diubah"},
            {"QFileSystemModel", "My Computer", "Komputer"},
            {"QFileSystemModel", "Computer", "Komputer"},
            {"QFileSystemModel", "%1 KB", "%1 KB"},
            {"QFileSystemModel", "Folder", "Folder"},
            {"QFileSystemModel", "Directory", "Folder"},
            // The edit context menus of line edits and text boxes.
            {"QLineEdit", "&Undo", "&Batalkan"},
            {"QLineEdit", "&Redo", "&Ulangi"},
            {"QLineEdit", "Cu&t", "Po&tong"},
            {"QLineEdit", "&Copy", "&Salin"},
            {"QLineEdit", "&Paste", "T&empel"},
            {"QLineEdit", "Delete", "Hapus"},
            {"QLineEdit", "Select All", "Pilih Semua"},
            {"QWidgetTextControl", "&Undo", "&Batalkan"},
            {"QWidgetTextControl", "&Redo", "&Ulangi"},
            {"QWidgetTextControl", "Cu&t", "Po&tong"},
            {"QWidgetTextControl", "&Copy", "&Salin"},
            {"QWidgetTextControl", "Copy &Link Location", "Salin &Alamat Tautan"},
            {"QWidgetTextControl", "&Paste", "T&empel"},
            {"QWidgetTextControl", "Delete", "Hapus"},
            {"QWidgetTextControl", "Select All", "Pilih Semua"},
            // The print dialog's buttons.
            {"QPrintDialog", "&Print", "&Cetak"},
            {"QPrintDialog", "Print", "Cetak"},
            {"QPrintDialog", "Print To File ...", "Cetak ke File ..."},
        };
        QHash<QString, QString> result;
        // If a context and source pair appeared twice, insert would let the later entry replace
        // the earlier one.
        for (const TEntry &e : entries)
            result.insert(QLatin1String(e.context) + QLatin1Char('|') + QString::fromUtf8(e.source),
                          QString::fromUtf8(e.text));
        return result;
    }
};

} // namespace

QString ProgramName() { return QStringLiteral("Inventarisasi"); }

// INV_VERSION must expand to a string literal, because QStringLiteral only accepts a literal.
QString ProgramVersion() { return QStringLiteral(INV_VERSION); }

QIcon ProgramIcon() { return TileIcon(QStringLiteral("x-office-spreadsheet"), QColor(0x2F6FB5), QStringLiteral("I")); }

void InstallIndonesianTexts()
{
    // The static pointer makes a second call return without installing another copy. This must be
    // called after the QApplication exists: the translator is parented to qApp, so it is destroyed
    // along with the application.
    static TIndonesianTranslator *translator = nullptr;
    if (translator)
        return;
    translator = new TIndonesianTranslator;
    translator->setParent(qApp);
    QCoreApplication::installTranslator(translator);
}

// The icon is set application-wide, so every window without an icon of its own shows it.
void InitProgram(QApplication &app)
{
    app.setApplicationName(ProgramName());
    app.setApplicationVersion(ProgramVersion());
    QApplication::setWindowIcon(ProgramIcon());
    InstallIndonesianTexts();
}
