#include "CodeForm.h"
#include "framework/RowHistory.h"

#include "report/template/TemplateFinder.h"

#include "db/Dataset.h"
#include "db/DatasetModel.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

TfrmInvCode::TfrmInvCode(const TCodeDescription &screen, QWidget *parent) : TfrmDataDtl(parent), FDesc(screen)
{
    setObjectName("frm" + screen.className.mid(4));
    setMinimumSize(screen.minWidth, 500);
    if (screen.minWidth < 800)
        resize(screen.minWidth, height());
    pnlDetail->setFixedWidth(screen.detailWidth);

    SetTitle(screen.caption);
    SetModule(screen.module);
    SetReport(ReportFolder() + screen.reportFile, screen.reportAlias);
    SetListSQL(screen.listSQL);
    qryDaftar->SetKeyFields(screen.keys.join(';'));
    qryDaftar->SetUpdateObject(TableStatements(CodeTable(screen)));
    SetHistorySource(HistorySourceOf(CodeTable(screen)));
    // Long captions sit above their editors so that the narrow panel shows them whole.
    DetailLayout()->setRowWrapPolicy(QFormLayout::WrapAllRows);
    AddDescribedFields(screen.fields);

    QStringList fields, titles;
    for (const TCodeColumn &c : screen.columns) {
        fields << c.field;
        titles << c.title;
    }
    dsDaftar->SetColumns(fields, titles);
    // Code columns take the width of their codes; the names share the rest.
    for (int c = 0; c < screen.columns.size(); ++c)
        if (screen.columns[c].title.startsWith("Kode"))
            dbgDaftar->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The search box's Refresh shows in the module window, Pilih only in a look-up.
    SetSelectMode(false);
    connect(qryDaftar, &TDataset::afterOpen, this, [this] { ListOpened(); });
    connect(qryDaftar, &TDataset::afterRefresh, this, [this] { ListOpened(); });
}

QLineEdit *TfrmInvCode::Editor(const QString &control) const
{
    return qobject_cast<QLineEdit *>(TfrmDataDtl::Editor(control));
}

void TfrmInvCode::ListOpened()
{
    // Codes show exactly as stored (a zero-filled regency number keeps its "07").
    for (const TFieldDesc &f : FDesc.fields)
        if (TField *field = qryDaftar->FindField(f.field))
            field->SetDisplayFormat(QString());
    for (const TCodeColumn &c : FDesc.columns)
        if (TField *field = qryDaftar->FindField(c.field))
            field->SetDisplayFormat(QString());
    if (!FDesc.sortField.isEmpty() && qryDaftar->SortField() != FDesc.sortField)
        qryDaftar->Sort(FDesc.sortField, true);
}
