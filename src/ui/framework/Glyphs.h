#pragma once
// Pictures of the program: the button glyphs shared by every form (numbered slots), the
// action icons of the main window and the grey copy shown on disabled buttons. The symbols come
// from the Adwaita icon theme installed with the program; each is tinted and, for the menu,
// placed on a coloured tile. Where the theme lacks a symbol a letter tile is drawn instead.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

// Glyph slots used by the framework.
enum NGlyph {
    glClose = 0,
    glAdd = 1,
    glEdit = 2,
    glDelete = 3,
    glRefresh = 4,
    glDetail = 5,
    glPrint = 6,
    glSave = 7,
    glOK = 8,
    glCancel = 9,
    glLookup = 11,
    glLayout = 12,
    glToday = 13,
    glPrevious = 14,
    glNext = 15,
    glFilter = 17,
};

// The button glyph at a slot (an empty icon for an unused slot), with its grey copy for
// the disabled state.
QIcon ButtonGlyph(int slot);

// A symbol of the icon theme, tinted with the colour, at the size (null pixmap when missing).
QPixmap ThemeSymbol(const QString &name, int size, const QColor &color);

// A menu tile: rounded square in the colour with the theme symbol in white; the first letters of
// the fallback text when the symbol is missing.
QPixmap TilePixmap(const QString &symbol, const QColor &color, int size, const QString &fallback);
QIcon TileIcon(const QString &symbol, const QColor &color, const QString &fallback);

// The grey version of a picture: each pixel's three channels set to their integer mean
// (R + G + B) / 3, alpha kept.
QImage GreyImage(const QImage &image);
// An icon whose disabled state shows the grey version of the picture.
QIcon IconWithDisabled(const QPixmap &pixmap);

// Gives a button (push or tool button) the glyph at the slot; a missing control is ignored.
void SetGlyph(QWidget *control, int slot);
