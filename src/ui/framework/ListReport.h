#pragma once
// The bridge from the list forms to the report runner: a list form attaches a report (template
// file, alias, dataset), previews it inside its list area, opens it in the designer and fills its
// variables before every show. The report engine installs the factory at start-up; without a
// factory a list form has no report and its print action stays hidden.

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
class TDataset;

class IListReport {
public:
    virtual ~IListReport() = default;
    virtual QString FileName() const = 0;
    virtual TDataset *Dataset() const = 0;
    // Shows the preview inside the host widget (which fills the list area).
    virtual void Preview(QWidget *host) = 0;
    virtual bool PreviewShowing() const = 0;
    virtual void ClosePreview() = 0;
    // Opens the template in the report designer.
    virtual void Design() = 0;
    // Used by the preparation handler: variables (names without regard to case) and extra
    // datasets by name.
    virtual void SetVariable(const QString &name, const QVariant &value) = 0;
    virtual void AddDataset(const QString &name, TDataset *dataset) = 0;
};

// prepare runs before every show of the report.
using TListReportFactory = std::function<std::unique_ptr<IListReport>(
    const QString &fileName, const QString &alias, TDataset *dataset, std::function<void(IListReport *)> prepare)>;

void SetListReportFactory(TListReportFactory factory);
const TListReportFactory &ListReportFactory();
