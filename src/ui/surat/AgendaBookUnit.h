#pragma once
// "Buku Agenda" on the "Surat Umum" page: the agenda book of the incoming letters or of the
// outgoing documents (docs/AgendaBooks.h) for a date range, on F4 or A4. OK previews it; the
// preview prints it and exports it to XLSX. The incoming book is open to a user who may print
// incoming letters; the outgoing book lists the kinds the user may view.

#include "framework/DialogForm.h"

#include "docs/AgendaBooks.h"
#include "shell/ActionRegistry.h"

class QComboBox;
class TDateEdit;

class TfrmAgendaBook : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmAgendaBook(QWidget *parent = nullptr);

    QComboBox *cboBuku = nullptr;
    TDateEdit *dtpDari = nullptr;
    TDateEdit *dtpSampai = nullptr;
    QComboBox *cboKertas = nullptr;

    NAgendaBook Book() const;
    // The kinds the chosen book lists for the logged-in user.
    QList<const TDocumentKind *> VisibleKinds() const;

protected:
    void OkClicked() override;
};

QList<TActionEntry> AgendaBookActions();
