#pragma once
// Preview of a laid-out report: the pages one under the other in a scroll area, with a tool
// bar for page navigation, zoom, printing (with the print dialog), saving as PDF and, when the
// owner gives them, the data exports (spreadsheet, OpenDocument text, CSV) in an "Ekspor" menu.
// Works as a window of its own or embedded in any widget (a list form's panel): it fills what
// it is given and scrolls with the mouse wheel. Esc asks the owner to close it.

#include "report/model/PageModel.h"

#include <QHash>
#include <QImage>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;
class TReportPageView;

// One data export the preview offers: the action's name and caption, the file dialog's filter
// and default suffix, and the writer (false with a message in error on failure).
struct TPreviewExport {
    QString Name;
    QString Caption;
    QString Filter;
    QString Suffix;
    std::function<bool(const QString &fileName, QString *error)> Write;
};

class TReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit TReportPreview(QWidget *parent = nullptr);
    ~TReportPreview() override;

    void SetModel(QSharedPointer<TPageModel> model);
    QSharedPointer<TPageModel> Model() const { return FModel; }
    // Call after pages were added to the model (layout still running) or changed.
    void PagesChanged();

    int PageCount() const;
    int CurrentPage() const; // 1-based; 0 without pages
    void GoToPage(int page);

    // 1.0 = real size on a 96 dpi screen. Zero or less: fit the page width.
    void SetZoom(double zoom);
    double Zoom() const { return FZoom; }
    bool FitWidth() const { return FFitWidth; }

    // A mouse-wheel turn passed on by the owner (Ctrl zooms, Shift scrolls sideways).
    void ScrollBy(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The exports in the "Ekspor" menu (hidden without any).
    void SetExports(const QList<TPreviewExport> &exports);
    // Writes the export of that name to the file, without asking (the menu asks for the name).
    bool SaveExport(const QString &name, const QString &fileName, QString *error = nullptr);

    // Renders one page at the current zoom (also used by the view; exposed for tests).
    QImage PageImage(int index);

signals:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TReportPageView;
    QSharedPointer<TPageModel> FModel;
    QToolBar *FToolBar = nullptr;
    QLabel *FPageLabel = nullptr;
    QComboBox *FZoomBox = nullptr;
    QScrollArea *FScroll = nullptr;
    QAction *FExportAction = nullptr;
    QMenu *FExportMenu = nullptr;
    QList<TPreviewExport> FExports;
    TReportPageView *FView = nullptr;
    double FZoom = 1.0;
    bool FFitWidth = true;
    QHash<int, QImage> FCache;
    QList<int> FCacheOrder;

    double PixelsPerMM() const;
    double EffectiveZoom() const;
    QList<QRect> PageRects() const;
    void UpdateLayout();
    void UpdatePageLabel();
    void ClearCache();
    void PrintWithDialog();
    void SaveAsPdf();
    void AskAndExport(const TPreviewExport &exp);
    void OnZoomChosen(int index);
};
