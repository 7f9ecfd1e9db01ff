#pragma once
// The list forms' report (IListReport) carried out by the report runner TKvReport: the preview
// is embedded in the form's list area and kept the size of it, the designer opens on a new list
// template when the file does not exist yet, and the form's preparation fills the variables and
// the extra datasets before every show (prepare).

#include "framework/ListReport.h"

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QObject;
class TKvReport;

class TListReportBridge : public IListReport {
public:
    TListReportBridge(const QString &fileName, const QString &alias, TDataset *dataset,
                      std::function<void(IListReport *)> prepare);
    ~TListReportBridge() override;

    QString FileName() const override;
    TDataset *Dataset() const override;
    void Preview(QWidget *host) override;
    bool PreviewShowing() const override;
    void ClosePreview() override;
    void Design() override;
    void SetVariable(const QString &name, const QVariant &value) override;
    void AddDataset(const QString &name, TDataset *dataset) override;

    TKvReport *Report() const { return FReport.get(); }

private:
    std::unique_ptr<TKvReport> FReport;
    std::function<void(IListReport *)> FPrepare;
    QStringList FNames;
    QVariantList FValues;
    QStringList FDatasetNames;
    QObject *FResizeWatcher = nullptr; // keeps the embedded preview the size of its host
};
