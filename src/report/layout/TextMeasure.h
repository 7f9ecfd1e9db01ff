#pragma once
// Text measurement for layout, in millimetres, at one fixed reference resolution (1200 dpi) so
// that line breaks do not depend on the screen or printer that shows the result.
//
// Reports measure the same few fonts over and over, and many cells repeat the same words: each
// font's metrics are found once (by comparing fonts, not by building their description text) and
// the shaped width of a text is remembered for a while, so a text is shaped once, not per cell.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TTextMeasure {
public:
    static constexpr double ReferenceDpi = 1200.0;
    static constexpr double DotsPerMM = ReferenceDpi / 25.4;

    TTextMeasure();
    ~TTextMeasure();

    double Width(const QFont &font, const QString &text);
    double LineHeight(const QFont &font);
    // Breaks the text at explicit line breaks and wraps each paragraph at word boundaries to
    // the width; a word wider than the width is broken between characters. Never empty.
    QStringList Wrap(const QFont &font, const QString &text, double widthMM);
    // How many lines Wrap gives, for counting pages without drawing them: a one-paragraph text
    // whose characters' own advances already fit the width is one line without shaping it
    // (see RoughDots); any other text is wrapped.
    int LineCount(const QFont &font, const QString &text, double widthMM);

    // Widths in dots at the reference resolution. ExactDots is the shaped width (remembered);
    // RoughDots adds up the characters' own advances, which is never less than the shaped width
    // (kerning and ligatures only narrow text), so a text whose rough width fits, fits.
    double ExactDots(const QFont &font, QStringView text);
    double RoughDots(const QFont &font, QStringView text);

    // A paint device with the reference resolution (for QTextDocument layouts).
    QPaintDevice *Device() { return &FDevice; }

private:
    struct TFontEntry;
    QImage FDevice;
    std::vector<std::unique_ptr<TFontEntry>> FFonts;
    TFontEntry *FLast = nullptr;

    TFontEntry &Entry(const QFont &font);
    static double Exact(TFontEntry &entry, QStringView text);
    void WrapParagraph(TFontEntry &entry, const QString &para, double width, QStringList &out);
};
