/*
 * Measures and wraps text in millimetres at the reference resolution, using an 8×8 image with that
 * resolution as the font metrics' device. Each distinct font gets one entry with its metrics, a
 * lazily filled table of advances for code points below 256, and a cache of shaped widths. Entry
 * finds that entry through a last-used pointer first, then a linear search. Wrap converts
 * millimetres to dots and hands each paragraph to WrapParagraph, which fills lines word by word
 * using cached shaped widths. LineCount avoids shaping when the rough sum of advances already
 * fits.
 */
#include "report/layout/TextMeasure.h"

namespace {
// Shaped widths kept per font before the list is started afresh: enough for the words and
// short cells of a long list, small enough to stay a few megabytes.
constexpr qsizetype KeptWidths = 16384;
} // namespace

struct TTextMeasure::TFontEntry {
    TFontEntry(const QFont &font, QPaintDevice *device) : Font(font), Metrics(font, device) {}
    QFont Font;
    QFontMetricsF Metrics;
    double Latin[256] = {};
    bool LatinReady = false;
    QHash<QString, double> Widths;
};

TTextMeasure::TTextMeasure() : FDevice(8, 8, QImage::Format_RGB32)
{
    // Dots per metre from dots per inch: 1200 / 0.0254 ≈ 47244.
    const int dpm = qRound(ReferenceDpi / 0.0254);
    FDevice.setDotsPerMeterX(dpm);
    FDevice.setDotsPerMeterY(dpm);
}

TTextMeasure::~TTextMeasure() = default;

TTextMeasure::TFontEntry &TTextMeasure::Entry(const QFont &font)
{
    // FLast points into an entry owned by FFonts; unique_ptr keeps that address stable when the
    // vector grows.
    if (FLast && FLast->Font == font)
        return *FLast;
    for (const auto &entry : FFonts)
        if (entry->Font == font)
            return *(FLast = entry.get());
    FFonts.push_back(std::make_unique<TFontEntry>(font, &FDevice));
    return *(FLast = FFonts.back().get());
}

double TTextMeasure::Exact(TFontEntry &entry, QStringView text)
{
    const QString key = text.toString();
    auto it = entry.Widths.constFind(key);
    if (it != entry.Widths.constEnd())
        return it.value();
    // A full cache is emptied whole rather than trimmed, so memory stays bounded and texts after
    // that are shaped again.
    if (entry.Widths.size() >= KeptWidths)
        entry.Widths.clear();
    const double w = entry.Metrics.horizontalAdvance(key);
    entry.Widths.insert(key, w);
    return w;
}

double TTextMeasure::ExactDots(const QFont &font, QStringView text)
{
    return Exact(Entry(font), text);
}

double TTextMeasure::RoughDots(const QFont &font, QStringView text)
{
    TFontEntry &entry = Entry(font);
    if (!entry.LatinReady) {
        for (int c = 0; c < 256; ++c)
            entry.Latin[c] = entry.Metrics.horizontalAdvance(QChar(c));
        entry.LatinReady = true;
    }
    double w = 0;
    for (const QChar c : text)
        w += c.unicode() < 256 ? entry.Latin[c.unicode()] : entry.Metrics.horizontalAdvance(c);
    return w;
}

double TTextMeasure::Width(const QFont &font, const QString &text)
{
    return Exact(Entry(font), text) / DotsPerMM;
}

double TTextMeasure::LineHeight(const QFont &font)
{
    return Entry(font).Metrics.lineSpacing() / DotsPerMM;
}

void TTextMeasure::WrapParagraph(TFontEntry &entry, const QString &para, double width, QStringList &out)
{
    if (Exact(entry, para) <= width) {
        out.append(para);
        return;
    }
    // Splitting on spaces with SkipEmptyParts collapses runs of spaces; tabs are not separators
    // and stay inside words.
    const QStringList words = para.split(' ', Qt::SkipEmptyParts);
    QString line;
    for (const QString &word : words) {
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (Exact(entry, candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) {
            out.append(line);
            line.clear();
        }
        if (Exact(entry, word) <= width) {
            line = word;
            continue;
        }
        // A single word wider than the box: break it between characters.
        QString part;
        for (const QChar c : word) {
            // A part always takes at least one character before it can be flushed, so even a
            // character wider than the box moves the loop forward; these widths bypass the cache.
            if (!part.isEmpty() && entry.Metrics.horizontalAdvance(part + c) > width) {
                out.append(part);
                part.clear();
            }
            part += c;
        }
        // The last piece of the broken word opens the next line, so following words may still join
        // it.
        line = part;
    }
    // Appended even when empty, so an empty paragraph yields one empty line.
    out.append(line);
}

QStringList TTextMeasure::Wrap(const QFont &font, const QString &text, double widthMM)
{
    TFontEntry &entry = Entry(font);
    const double width = qMax(0.0, widthMM) * DotsPerMM;
    QStringList out;
    if (!text.contains('\n') && !text.contains('\r')) {
        WrapParagraph(entry, text.trimmed(), width, out);
        return out;
    }
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    for (const QString &para : t.split('\n'))
        WrapParagraph(entry, para.trimmed(), width, out);
    return out;
}

int TTextMeasure::LineCount(const QFont &font, const QString &text, double widthMM)
{
    // The rough width is never below the shaped width, so fitting roughly proves one line;
    // otherwise the text is wrapped fully to count.
    if (!text.contains('\n') && !text.contains('\r') &&
        RoughDots(font, QStringView(text).trimmed()) <= qMax(0.0, widthMM) * DotsPerMM)
        return 1;
    return int(Wrap(font, text, widthMM).size());
}
