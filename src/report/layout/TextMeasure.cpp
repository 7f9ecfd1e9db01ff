#include "report/layout/TextMeasure.h"

TTextMeasure::TTextMeasure() : FDevice(8, 8, QImage::Format_RGB32)
{
    const int dpm = qRound(ReferenceDpi / 0.0254);
    FDevice.setDotsPerMeterX(dpm);
    FDevice.setDotsPerMeterY(dpm);
}

QFontMetricsF &TTextMeasure::Metrics(const QFont &font)
{
    const QString key = font.key();
    auto it = FMetrics.find(key);
    if (it == FMetrics.end())
        it = FMetrics.insert(key, std::make_shared<QFontMetricsF>(font, &FDevice));
    return *it.value();
}

double TTextMeasure::Width(const QFont &font, const QString &text)
{
    return Metrics(font).horizontalAdvance(text) / DotsPerMM;
}

double TTextMeasure::LineHeight(const QFont &font)
{
    return Metrics(font).lineSpacing() / DotsPerMM;
}

void TTextMeasure::WrapParagraph(QFontMetricsF &fm, const QString &para, double width, QStringList &out)
{
    if (fm.horizontalAdvance(para) <= width) {
        out.append(para);
        return;
    }
    const QStringList words = para.split(' ', Qt::SkipEmptyParts);
    QString line;
    for (const QString &word : words) {
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (fm.horizontalAdvance(candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) {
            out.append(line);
            line.clear();
        }
        if (fm.horizontalAdvance(word) <= width) {
            line = word;
            continue;
        }
        // A single word wider than the box: break it between characters.
        QString part;
        for (const QChar c : word) {
            if (!part.isEmpty() && fm.horizontalAdvance(part + c) > width) {
                out.append(part);
                part.clear();
            }
            part += c;
        }
        line = part;
    }
    out.append(line);
}

QStringList TTextMeasure::Wrap(const QFont &font, const QString &text, double widthMM)
{
    QFontMetricsF &fm = Metrics(font);
    const double width = qMax(0.0, widthMM) * DotsPerMM;
    QStringList out;
    if (!text.contains('\n') && !text.contains('\r')) {
        WrapParagraph(fm, text.trimmed(), width, out);
        return out;
    }
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    for (const QString &para : t.split('\n'))
        WrapParagraph(fm, para.trimmed(), width, out);
    return out;
}
