#pragma once
// Preview of a laid-out report: the pages one under the other in a scroll area, with a tool
// bar for page navigation, zoom, printing (with the print dialog) and saving as PDF.
// Works as a window of its own or embedded in any widget (a list form's panel): it fills what
// it is given and scrolls with the mouse wheel. Esc asks the owner to close it.

#include "report/model/PageModel.h"

#include <QHash>
#include <QImage>
#include <QSharedPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;
class TReportPageView;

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

    // Renders one page at the current zoom (also used by the view; exposed for tests).
    QImage PageImage(int index);

signals:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TReportPageView;
    QSharedPointer<TPageModel> FModel;
    QToolBar *FToolBar = nullptr;
    QLabel *FPageLabel = nullptr;
    QComboBox *FZoomBox = nullptr;
    QScrollArea *FScroll = nullptr;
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
    void OnZoomChosen(int index);
};
