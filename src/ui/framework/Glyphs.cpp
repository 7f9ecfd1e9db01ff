/*
 * Builds every picture from the Adwaita theme's symbolic PNG files: FindThemeFile locates a file,
 * ThemeSymbol tints it to one colour, and the rest of the file composes these into button icons or
 * menu tiles, each given a grey copy for the disabled state. File paths and finished button icons
 * are held in function-static caches for the life of the process, and a miss is cached as well, so
 * a symbol the theme lacks is searched for only once. Where no symbol is found, TilePixmap draws
 * letters taken from the fallback text.
 */
#include "Glyphs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QStandardPaths>

namespace {

// Finds the picture of a theme symbol: the Adwaita theme ships its symbols as pre-rendered
// "<name>-symbolic.symbolic.png" files per size, a few also as coloured "<name>.png".
QString FindThemeFile(const QString &name, int size)
{
    // Empty results are stored too, so a missing symbol costs one directory scan per name and
    // size.
    static QHash<QString, QString> cache;
    const QString key = name + '@' + QString::number(size);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;

    QStringList bases = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons/Adwaita",
                                                  QStandardPaths::LocateDirectory);
    // When the standard data paths hold no Adwaita folder, the system path is used.
    if (bases.isEmpty())
        bases << "/usr/share/icons/Adwaita";
    // The requested size is tried first. When it is 32 it appears twice, which only repeats a
    // lookup.
    const QList<int> sizes = {size, 32, 48, 64, 24, 16};
    QString result;
    for (const QString &base : bases) {
        for (int s : sizes) {
            QDir dir(QString("%1/%2x%2").arg(base).arg(s));
            if (!dir.exists())
                continue;
            // The search order is base, then size, then each context folder, then the two file
            // names. For "list-add" at size 16 the first candidate is
            // base/16x16/<context>/list-add-symbolic.symbolic.png.
            for (const QString &context : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                for (const QString &file : {name + "-symbolic.symbolic.png", name + ".symbolic.png"}) {
                    const QString path = dir.filePath(context + '/' + file);
                    if (QFile::exists(path)) {
                        result = path;
                        break;
                    }
                }
                if (!result.isEmpty())
                    break;
            }
            if (!result.isEmpty())
                break;
        }
        if (!result.isEmpty())
            break;
    }
    cache.insert(key, result);
    return result;
}

struct TGlyphDef {
    const char *symbol;
    QRgb color;
};

// Symbol and tint of each glyph slot.
const TGlyphDef ButtonGlyphs[] = {
    {"window-close", 0xB03030},     // 0 close
    {"list-add", 0x2E7D32},         // 1 add
    {"document-edit", 0x1E5AA8},    // 2 edit
    {"edit-delete", 0xC62828},      // 3 delete
    {"view-refresh", 0x2F88A7},     // 4 refresh
    {"view-list", 0x5D4037},        // 5 view detail
    {"document-print", 0x37474F},   // 6 print
    {"document-save", 0x1E5AA8},    // 7 save
    {"object-select", 0x2E7D32},    // 8 OK / select / post
    {"process-stop", 0xC62828},     // 9 cancel
    {nullptr, 0},                   // 10
    {"edit-find", 0x2F88A7},        // 11 look-up
    {"document-page-setup", 0x6A1B9A}, // 12 report layout
    {"x-office-calendar", 0xE65100}, // 13 this month / today
    {"go-previous", 0x2F88A7},      // 14 previous
    {"go-next", 0x2F88A7},          // 15 next
    {nullptr, 0},                   // 16
    {"edit-find", 0x6A1B9A},        // 17 filter
};

} // namespace

QImage GreyImage(const QImage &image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            // Integer mean: a pixel (200, 100, 30, alpha 255) becomes (110, 110, 110, 255).
            const int mean = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
            line[x] = qRgba(mean, mean, mean, qAlpha(p));
        }
    }
    return grey;
}

QIcon IconWithDisabled(const QPixmap &pixmap)
{
    QIcon icon;
    if (pixmap.isNull())
        return icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(GreyImage(pixmap.toImage())), QIcon::Disabled);
    return icon;
}

QPixmap ThemeSymbol(const QString &name, int size, const QColor &color)
{
    const QString path = FindThemeFile(name, size);
    if (path.isEmpty())
        return QPixmap();
    QImage image(path);
    if (image.isNull())
        return QPixmap();
    // A file from a fallback size is scaled to the requested size. Keeping the aspect ratio makes
    // a non-square source come out smaller than size on one side.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Symbolic pictures are a single grey shape: keep the shape (alpha) and paint the colour.
    QPainter painter(&image);
    // SourceIn paints the fill colour only where the image already has alpha, and scales it by
    // that alpha. This is why the image is made premultiplied first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap TilePixmap(const QString &symbol, const QColor &color, int size, const QString &fallback)
{
    QPixmap tile(size, size);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, color.lighter(125));
    gradient.setColorAt(1, color.darker(115));
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(gradient);
    const qreal radius = size / 5.0;
    // Offsetting by half a pixel and shrinking by one makes the 1-pixel pen fall on whole pixels.
    // At size 32 the corner radius is 6.4.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), radius, radius);
    // The glyph takes five eighths of the tile: 20 pixels on a 32 tile, drawn at (6, 6).
    const int inner = size * 5 / 8;
    const QPixmap glyph = symbol.isEmpty() ? QPixmap() : ThemeSymbol(symbol, inner, Qt::white);
    if (!glyph.isNull()) {
        painter.drawPixmap((size - glyph.width()) / 2, (size - glyph.height()) / 2, glyph);
    } else {
        QString letters;
        // Takes the first character of each word, up to two of them, skipping words that start
        // with a symbol. "Stock Report" gives "SR".
        for (const QString &word : fallback.split(' ', Qt::SkipEmptyParts)) {
            if (word[0].isLetterOrNumber())
                letters += word[0].toUpper();
            if (letters.size() == 2)
                break;
        }
        QFont font("DejaVu Sans");
        font.setBold(true);
        // Two letters use two fifths of the tile and one letter uses three fifths: on a 32 tile
        // that is 12 and 19 pixels.
        font.setPixelSize(size * (letters.size() > 1 ? 2 : 3) / 5);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(tile.rect(), Qt::AlignCenter, letters);
    }
    return tile;
}

QIcon TileIcon(const QString &symbol, const QColor &color, const QString &fallback)
{
    QIcon icon;
    // Each size gets its own tile, so the rounded corners and letters are drawn at every scale
    // rather than being rescaled.
    for (int size : {16, 24, 32, 48}) {
        const QPixmap pixmap = TilePixmap(symbol, color, size, fallback);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(GreyImage(pixmap.toImage())), QIcon::Disabled);
    }
    return icon;
}

QIcon ButtonGlyph(int slot)
{
    static QHash<int, QIcon> cache;
    // Slots outside the table and the empty slots 10 and 16 also end up cached, as empty icons.
    if (cache.contains(slot))
        return cache.value(slot);
    QIcon icon;
    if (slot >= 0 && slot < int(std::size(ButtonGlyphs)) && ButtonGlyphs[slot].symbol) {
        for (int size : {16, 24, 32}) {
            const QPixmap pixmap = ThemeSymbol(ButtonGlyphs[slot].symbol, size, QColor(ButtonGlyphs[slot].color));
            // A size with no picture is skipped, so the icon holds only the sizes that were found;
            // if none are found it stays empty.
            if (pixmap.isNull())
                continue;
            icon.addPixmap(pixmap, QIcon::Normal);
            icon.addPixmap(QPixmap::fromImage(GreyImage(pixmap.toImage())), QIcon::Disabled);
        }
    }
    cache.insert(slot, icon);
    return icon;
}

void SetGlyph(QWidget *control, int slot)
{
    // A control that is not a button, or is null, is left unchanged.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setIcon(ButtonGlyph(slot));
}
