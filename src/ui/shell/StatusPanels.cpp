/*
 * Draws a hand-painted status bar as panels laid side by side. Each panel's fixed width, text
 * colour, bevel frame and optional 16-pixel symbol come from the tables below, which are indexed
 * by panel number and sized PanelCount. Setting a text repaints only that panel's rectangle.
 * Painting walks the panels from left to right, and the last panel stretches to fill any width
 * left over.
 */
#include "StatusPanels.h"

#include "framework/Glyphs.h"

#include <QPainter>

namespace {
// A width of 0 gives a panel an empty rectangle, which paintEvent skips unless it is the last
// panel.
const int Widths[TStatusPanels::PanelCount] = {85, 0, 135, 65, 160, 230, 250};
const QRgb Colors[TStatusPanels::PanelCount] = {0x000080, 0x2F88A7, 0x2F88A7, 0x2F88A7, 0x29475F, 0x29475F, 0x29475F};
const bool Bevel[TStatusPanels::PanelCount] = {true, true, true, true, true, false, false};
const char *const Symbols[TStatusPanels::PanelCount] = {"network-wired",  nullptr, "x-office-calendar",
                                                        "preferences-system-time", "avatar-default",
                                                        nullptr, nullptr};
} // namespace

TStatusPanels::TStatusPanels(QWidget *parent) : QWidget(parent)
{
    QFont f("Tahoma");
    f.setPointSize(8);
    f.setBold(true);
    setFont(f);
    // Only panels with a symbol get a pixmap. The rest keep a null pixmap, so their text starts
    // right at the inner margin.
    for (int i = 0; i < PanelCount; ++i)
        if (Symbols[i])
            FIcons[size_t(i)] = ThemeSymbol(Symbols[i], 16, QColor(Colors[i]));
    setMinimumHeight(22);
}

void TStatusPanels::SetPanelText(int panel, const QString &text)
{
    // Out-of-range panels are ignored, and setting an unchanged text skips the repaint.
    if (panel < 0 || panel >= PanelCount || FTexts[size_t(panel)] == text)
        return;
    FTexts[size_t(panel)] = text;
    update(PanelRect(panel));
}

QString TStatusPanels::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount ? FTexts[size_t(panel)] : QString();
}

int TStatusPanels::PanelWidth(int panel) const { return panel >= 0 && panel < PanelCount ? Widths[panel] : 0; }

QColor TStatusPanels::PanelColor(int panel) const
{
    return panel >= 0 && panel < PanelCount ? QColor(Colors[panel]) : QColor();
}

// The panel must lie within 0..PanelCount-1; there is no check here. x is the sum of the widths
// before the panel, e.g. panel 3 starts at 85+0+135=220 and is 65 wide. The last panel is widened
// to width() - x whenever that is larger than its own width.
QRect TStatusPanels::PanelRect(int panel) const
{
    int x = 0;
    for (int i = 0; i < panel; ++i)
        x += Widths[i];
    const int w = panel == PanelCount - 1 ? qMax(Widths[panel], width() - x) : Widths[panel];
    return QRect(x, 0, w, height());
}

// The hint is the sum of every fixed width, with the same 22-pixel height as the minimum set in
// the constructor.
QSize TStatusPanels::sizeHint() const
{
    int total = 0;
    for (int w : Widths)
        total += w;
    return QSize(total, 22);
}

void TStatusPanels::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < PanelCount; ++i) {
        const QRect r = PanelRect(i);
        if (r.width() <= 0)
            continue;
        p.fillRect(r, palette().window());
        if (Bevel[i]) {
            p.setPen(palette().color(QPalette::Mid));
            // The frame is inset by one pixel at the top and two at the right and bottom, which
            // leaves a gap between neighbouring frames.
            p.drawRect(r.adjusted(0, 1, -2, -2));
        }
        const QPixmap &icon = FIcons[size_t(i)];
        const int iconWidth = icon.isNull() ? 0 : icon.width();
        const QRect inner = r.adjusted(2, 1, -2, -1);
        p.setPen(QColor(Colors[i]));
        if (i == PanelCount - 1) {
            // The right-most panel: icon flush with the right edge, text right-aligned before it.
            if (!icon.isNull())
                p.drawPixmap(r.right() - iconWidth, r.center().y() - icon.height() / 2, icon);
            // The text's rectangle is shortened by the icon's width, so the right-aligned text
            // ends just before the icon.
            p.drawText(inner.adjusted(0, 0, -iconWidth, 0), Qt::AlignRight | Qt::AlignVCenter, FTexts[size_t(i)]);
        } else {
            if (!icon.isNull())
                p.drawPixmap(r.left() + 2, r.center().y() - icon.height() / 2, icon);
            // The text starts two pixels past the icon; with no icon it starts two pixels inside
            // the inner margin.
            p.drawText(inner.adjusted(iconWidth + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, FTexts[size_t(i)]);
        }
    }
}
