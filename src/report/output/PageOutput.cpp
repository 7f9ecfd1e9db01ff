#include "report/output/PageOutput.h"

#include "report/model/PagePainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

bool ExportPdf(const TPageModel &model, const QString &fileName, QString *error)
{
    {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("File PDF tidak bisa ditulis: %1").arg(probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setTitle(model.Title);
    writer.setCreator(QStringLiteral("Inventarisasi"));
    if (model.IsEmpty()) {
        // An empty report still gives a valid file: one blank A4 page.
        QPainter painter(&writer);
        return true;
    }
    if (!PaintReportPages(writer, model)) {
        if (error)
            *error = QStringLiteral("File PDF tidak bisa ditulis: %1").arg(fileName);
        return false;
    }
    return true;
}
