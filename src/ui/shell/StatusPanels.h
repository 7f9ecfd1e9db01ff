#pragma once
// The seven panels of the main window's status bar, drawn by the window itself: connection
// state, an empty panel, server date, server time, the logged-in user and two free panels. Each
// panel shows its icon (image index = panel index) and its text in bold in the panel's colour.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>

class TStatusPanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int PanelCount = 7;

    explicit TStatusPanels(QWidget *parent = nullptr);

    void SetPanelText(int panel, const QString &text);
    QString PanelText(int panel) const;
    int PanelWidth(int panel) const;
    QColor PanelColor(int panel) const;
    // The rectangle of a panel in widget coordinates (the last one reaches the right edge).
    QRect PanelRect(int panel) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QString, PanelCount> FTexts;
    std::array<QPixmap, PanelCount> FIcons;
};
