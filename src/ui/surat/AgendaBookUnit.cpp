/*
 * A dialog that collects the agenda book's choices and hands them to a report launcher for
 * preview. The constructor lays out four labelled rows: book, from, to and paper. The date range
 * defaults to the server's month so far. OkClicked commits both date editors and checks the range
 * and the visible kinds. It then builds a TKvReport owned by a TAgendaBookLauncher, sets the paper
 * and starts the preview before accepting. AgendaBookActions registers the main-window entry,
 * which checks the print right on the incoming letters' module and runs the dialog modally.
 */
#include "AgendaBookUnit.h"

#include "framework/DateEdit.h"

#include "report/launcher/AgendaBookLauncher.h"
#include "report/launcher/ReportLauncher.h"
#include "report/widgets/KvReport.h"
#include "report/widgets/RunReport.h"

#include "auth/Rights.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/Errors.h"
#include "util/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <memory>

TfrmAgendaBook::TfrmAgendaBook(QWidget *parent) : TfrmDialog(parent)
{
    setObjectName("frmBukuAgenda");
    setWindowTitle("Buku Agenda");
    auto *grid = new QGridLayout(pnlData);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(8);
    int row = 0;
    // Each call puts the caption in column 0 and the widget in column 1 of the current row, then
    // moves down a row, so the order of the add calls is the order on screen.
    auto add = [&](const QString &caption, QWidget *widget) {
        grid->addWidget(new QLabel(caption, pnlData), row, 0);
        grid->addWidget(widget, row++, 1);
    };
    cboBuku = new QComboBox(pnlData);
    cboBuku->setObjectName("cboBuku");
    // The item data holds the enum value, which Book() reads back, so the item text can change
    // without changing the book chosen.
    cboBuku->addItem("Buku Agenda Surat Masuk", int(NAgendaBook::Masuk));
    cboBuku->addItem("Buku Agenda Surat Keluar", int(NAgendaBook::Keluar));
    add("Buku", cboBuku);
    // The range starts on the first day of the server's month.
    const QDate today = KvDB()->ServerTime().date();
    dtpDari = new TDateEdit(false, pnlData);
    dtpDari->setObjectName("dtpDari");
    // The 17th of a month gives a range from the 1st to the 17th; on the 1st both dates are the
    // same day.
    dtpDari->setDate(QDate(today.year(), today.month(), 1));
    add("Dari", dtpDari);
    dtpSampai = new TDateEdit(false, pnlData);
    dtpSampai->setObjectName("dtpSampai");
    dtpSampai->setDate(today);
    add("Sampai", dtpSampai);
    cboKertas = new QComboBox(pnlData);
    cboKertas->setObjectName("cboKertas");
    cboKertas->addItems({"F4", "A4"});
    add("Kertas", cboKertas);
    grid->setColumnStretch(1, 1);
    // Stretching the row after the last field keeps the fields at the top instead of spreading
    // them over the panel.
    grid->setRowStretch(row, 1);
}

NAgendaBook TfrmAgendaBook::Book() const { return NAgendaBook(cboBuku->currentData().toInt()); }

QList<const TDocumentKind *> TfrmAgendaBook::VisibleKinds() const
{
    QList<const TDocumentKind *> kinds;
    // A kind is kept only when the user has the status right on its module, and AgendaBookKinds'
    // order is kept.
    for (const TDocumentKind *k : AgendaBookKinds(Book()))
        if (HasRight(k->module, {haStatus}))
            kinds << k;
    return kinds;
}

void TfrmAgendaBook::OkClicked()
{
    // Both editors are committed before their dates are compared or passed to the launcher.
    dtpDari->CommitOrAbort();
    dtpSampai->CommitOrAbort();
    if (dtpDari->date() > dtpSampai->date()) {
        dtpSampai->setFocus();
        ShowWarning("Tanggal sampai tidak boleh sebelum tanggal dari", true);
    }
    const QList<const TDocumentKind *> kinds = VisibleKinds();
    if (kinds.isEmpty())
        ShowError(NoAccessMessage, true);
    auto runner = std::make_unique<TKvReport>();
    // The raw pointer is taken before the unique_ptr is moved into the launcher, which then owns
    // the report. The pointer is still used to set the paper and to hand the report to the
    // preview.
    TKvReport *report = runner.get();
    auto launcher = std::make_shared<TAgendaBookLauncher>(Book(), dtpDari->date(), dtpSampai->date(), KvDB(),
                                                          std::move(runner), kinds);
    report->Paper = cboKertas->currentText();
    // The preview stands on its own (it deletes itself when closed); the dialog closes.
    PreviewLaunched(launcher, *report);
    accept();
}

QList<TActionEntry> AgendaBookActions()
{
    return {{"_BukuAgenda", [](QAction *) {
                 if (!HasRight(DocumentKindOfAction("_SuratMasuk")->module, {haCetak}))
                     ShowError(NoAccessMessage, true);
                 // The unique_ptr owns the form, so WA_DeleteOnClose is turned off to keep closing
                 // from deleting it a second time.
                 std::unique_ptr<TfrmAgendaBook> form(new TfrmAgendaBook);
                 form->setAttribute(Qt::WA_DeleteOnClose, false);
                 form->exec();
             }}};
}
