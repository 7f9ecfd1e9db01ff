#pragma once
// TfrmRiwayat: the administrators' history screen ("Riwayat Perubahan"): every recorded change,
// newest first, one line per changed field, filtered by a date range, a user, a table and a
// text; printed and exported like every list. The grid names tables, columns and codes as the
// screens do (history/HistoryNames.h); a cell so named shows the stored text as its tool tip. It also removes, after a question, the history
// older than a number of years. Only administrators (level 1) open it.

#include "framework/DataForm.h"
#include "history/HistoryNames.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDateEdit;

class TfrmRiwayat : public TfrmData {
    Q_OBJECT
public:
    explicit TfrmRiwayat(QWidget *parent = nullptr);

    // The filters of the edits, as the list applies them.
    THistoryFilter Filter() const;
    // Reads the list again with the filters (and the users of the user filter).
    void ApplyFilter();
    // "Hapus Riwayat Lama": asks, then removes the history older than spnTahun years.
    void RemoveOldHistory();

    TDateEdit *dtpDari = nullptr;
    TDateEdit *dtpSampai = nullptr;
    QComboBox *cbxUser = nullptr;
    QComboBox *cbxTabel = nullptr;     // the tables by their screens' captions; the table as data
    QLineEdit *edtTeks = nullptr;
    QPushButton *btnTampilkan = nullptr;
    QSpinBox *spnTahun = nullptr;
    QPushButton *btnHapusLama = nullptr;

protected:
    void UpdateActions() override;

private:
    void CreateFilterPanel();
    void FillUsers();
    QString ShownText(const TDataset &list, int row, const QString &field) const;

    THistoryNames FNames;
};

// The names of every screen that writes an audited table: the catalogue's (registers, document
// kinds) with the code tables, the letters' and regulations' entry forms, employees, users and
// user levels.
THistoryNames ScreenHistoryNames();
// Lets the row history of every list (Ctrl+H) name what it shows with these names too; the
// program installs it at start.
void InstallRowHistoryNames();

// The show routine: refuses anyone but an administrator with "Anda tidak diperkenankan
// mengakses menu ini"; otherwise opens (or brings forward) the one history screen.
TfrmBase *ShowRiwayat(QAction *action);
