#pragma once
// Named text styles of a report (font, size, weight, colours) and the line style of the grid.
// A template carries its own styles; the style sheet "style.fs3" in the template's folder, when
// present, overrides the entries it names for every report.
//
// style.fs3 is a small INI-like text file, one section per style:
//   [Default]
//   Font=Arial
//   Size=9
//   Color=#000000
//   [ColumnHeader]
//   Bold=true
//   Fill=#d9d9d9
//   [Lines]
//   Color=#404040
//   Width=0.2
// Keys: Font, Size (points), Bold, Italic, Color, Fill. A style leaves out what it does not set
// and takes it from "Default". Unknown sections and keys are ignored.

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QMap>
#include <QString>

struct TTextStyle {
    QString Family;
    double Size = 0; // points; 0 = not set
    int Bold = -1;   // -1 not set, 0 no, 1 yes
    int Italic = -1;
    QColor Color;    // invalid = not set
    QColor Fill;

    // This style's settings over base's.
    TTextStyle Over(const TTextStyle &base) const;
};

class TReportStyle {
public:
    // Built-in defaults: Arial 9 pt black; the names the layouts use are
    // Default, Title, Company, PageHeader, PageFooter, ColumnHeader, Data, GroupHeader,
    // GroupFooter, Total, Summary, Signature.
    TReportStyle();

    // The style with everything resolved against Default.
    TTextStyle Style(const QString &name) const;
    QFont Font(const QString &name) const;
    QColor TextColor(const QString &name) const;
    QColor Fill(const QString &name) const; // invalid = none

    QColor LineColor() const { return FLineColor; }
    double LineWidth() const { return FLineWidth; }

    // Sets (merges over) one named style.
    void Set(const QString &name, const TTextStyle &style);
    void SetLines(const QColor &color, double width);

    // Overrides from a style sheet file; returns false when it cannot be read.
    bool LoadStyleSheet(const QString &fileName);
    QString ToStyleSheet() const;

    QJsonObject ToJson() const;
    void MergeJson(const QJsonObject &json);

private:
    QMap<QString, TTextStyle> FStyles; // key: lower-case name
    QMap<QString, QString> FNames;     // lower-case -> name as written
    QColor FLineColor = Qt::black;
    double FLineWidth = 0.2;
};
