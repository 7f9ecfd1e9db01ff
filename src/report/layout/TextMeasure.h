#pragma once
// Text measurement for layout, in millimetres, at one fixed reference resolution (1200 dpi) so
// that line breaks do not depend on the screen or printer that shows the result.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class TTextMeasure {
public:
    static constexpr double ReferenceDpi = 1200.0;
    static constexpr double DotsPerMM = ReferenceDpi / 25.4;

    TTextMeasure();

    double Width(const QFont &font, const QString &text);
    double LineHeight(const QFont &font);
    // Breaks the text at explicit line breaks and wraps each paragraph at word boundaries to
    // the width; a word wider than the width is broken between characters. Never empty.
    QStringList Wrap(const QFont &font, const QString &text, double widthMM);

    // A paint device with the reference resolution (for QTextDocument layouts).
    QPaintDevice *Device() { return &FDevice; }

private:
    QImage FDevice;
    QHash<QString, std::shared_ptr<QFontMetricsF>> FMetrics;
    QFontMetricsF &Metrics(const QFont &font);
    void WrapParagraph(QFontMetricsF &fm, const QString &para, double width, QStringList &out);
};
