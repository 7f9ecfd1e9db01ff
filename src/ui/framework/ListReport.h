#pragma once
// What a list form asks of its report: a list form attaches a report (template file, alias,
// dataset), previews it inside its list area, opens it in the designer and fills its variables
// before every show. TListReportBridge carries it out with the report runner.

#include <QString>
#include <QVariant>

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
