/*
 * Writes a page model to PDF one page at a time: Open checks the file and creates the QPdfWriter
 * with its TPagedPainter, each Write paints one page through that painter, and Close finishes the
 * file. The destructor also calls Close, so a writer dropped after a failed page still ends its
 * file.
 */
#include "report/output/PageOutput.h"

#include "report/model/PagePainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

TPdfPageWriter::TPdfPageWriter(const QString &fileName, const QString &title) : FFileName(fileName), FTitle(title) {}

TPdfPageWriter::~TPdfPageWriter()
{
    Close();
}

bool TPdfPageWriter::Open(QString *error)
{
    {
        // The probe has its own scope so that its handle is closed before QPdfWriter opens the
        // same path.
        QFile probe(FFileName);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("File PDF tidak bisa ditulis: %1").arg(probe.errorString());
            return false;
        }
    }
    FWriter = std::make_unique<QPdfWriter>(FFileName);
    FWriter->setResolution(1200);
    FWriter->setTitle(FTitle);
    FWriter->setCreator(QStringLiteral("Inventarisasi"));
    FPainter = std::make_unique<TPagedPainter>(*FWriter);
    return true;
}

bool TPdfPageWriter::Write(const TReportPage &page, int pageCount, QString *error)
{
    // This also fails when Open was never called or failed, because no painter exists then.
    if (FPainter && FPainter->Paint(page, pageCount)) {
        ++FPages;
        return true;
    }
    if (error)
        *error = QStringLiteral("File PDF tidak bisa ditulis: %1").arg(FFileName);
    return false;
}

void TPdfPageWriter::Close()
{
    if (!FWriter)
        return;
    if (FPainter->PagesPainted() == 0) {
        // An empty report still gives a valid file: one blank A4 page.
        QPainter painter(FWriter.get());
    }
    // The painter is released before the writer it paints on. A second Close returns early because
    // FWriter is already reset.
    FPainter.reset();
    FWriter.reset();
}

int TPdfPageWriter::PagesWritten() const
{
    return FPages;
}

bool ExportPdf(const TPageModel &model, const QString &fileName, QString *error)
{
    TPdfPageWriter writer(fileName, model.Title);
    if (!writer.Open(error))
        return false;
    for (const TReportPage &page : model.Pages)
        if (!writer.Write(page, model.PageCount(), error))
            return false;
    writer.Close();
    return true;
}
