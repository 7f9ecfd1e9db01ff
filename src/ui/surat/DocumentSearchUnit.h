#pragma once
// The one search over every document kind the user may view (docs/DocumentSearch.h), from the
// ribbon's document pages: a box "Cari dokumen" at the right of each page; Enter lists what it
// finds in a window of its own ("Hasil Pencarian Dokumen", where "Cari" searches again); "Buka"
// or a double click on a row opens the kind's own list on the document's year with the
// document's row current.

#include "framework/DialogForm.h"

#include <memory>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataset;
class TDatasetModel;
struct TDocumentKind;

// Puts the search box at the end of a ribbon page's row when the page holds a document kind's
// button (the ribbon calls it for every page with the page's actions).
void AddDocumentSearchBox(QBoxLayout *row, QWidget *page, const QStringList &pageActions);

// The kinds the logged-in user may view.
QList<const TDocumentKind *> SearchableKinds();

class TfrmDocumentSearch : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmDocumentSearch(const QString &text, QWidget *parent = nullptr);
    ~TfrmDocumentSearch() override;

    QLineEdit *edtCari = nullptr;
    QPushButton *btnCari = nullptr; // searches again for the box's text
    QTableView *dbgHasil = nullptr;
    TDataset *Rows() const { return FRows.get(); }

    // Searches again for the box's text.
    void Search();
    // Opens the current row's document in its kind's list and closes the window.
    void OpenCurrent();

protected:
    void OkClicked() override;

private:
    std::unique_ptr<TDataset> FRows;
    TDatasetModel *FModel = nullptr;
};

// Opens the kind's list (through its main-window action, so its rights are checked) on the
// document's year with the document current; false when the list could not be opened.
bool OpenDocumentInList(const TDocumentKind &kind, const QVariant &id, const QDate &date);
