#pragma once
// A report template: paper, styles and one of two bodies.
//  - A list body: columns, groups with totals, report header and summary, signature blocks,
//    page header and footer; laid out row by row by TListLayout.
//  - A document body: rich text (the HTML subset of QTextDocument) with merge fields and
//    repeat / group blocks; laid out by TDocumentLayout.
//
// Templates are JSON files with the extension ".tqr" in the program's report folder, one per
// report kind. Texts may hold merge fields; see MergeFields.h for their syntax.

#include "report/template/ReportStyle.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

enum class NReportBody { List, Document };
enum class NTotalKind { None, Sum, Count };

// One line of text in a header, footer or summary.
struct TReportTextLine {
    QString Text;
    Qt::Alignment Align = Qt::AlignLeft;
    QString Style; // style name; empty = the band's own style
};

struct TListColumn {
    QString Field;   // "#" = running row number
    QString Caption;
    double Width = 20; // mm
    Qt::Alignment Align = Qt::AlignLeft;
    QString Format;  // see ReportFormat.h
    NTotalKind Total = NTotalKind::None;
};

struct TListGroup {
    QString Field;
    QString Header;  // text of the group header row, e.g. "Golongan: {{golongan}}"
    QString Footer;  // caption of the group total row; empty = no footer row
    bool NewPage = false; // each group starts on a new page
};

// A block of signature lines, placed side by side with the other blocks.
struct TSignatureBlock {
    QStringList Lines;
    Qt::Alignment Align = Qt::AlignHCenter; // alignment of the lines inside the block
};

class TReportTemplate {
public:
    NReportBody Body = NReportBody::List;
    QString Title;

    // Paper: "A4" (210 x 297 mm), "F4" (215 x 330 mm), or "custom" with PaperSizeMM.
    QString Paper = QStringLiteral("A4");
    QSizeF PaperSizeMM;
    bool Landscape = false;
    QMarginsF MarginsMM = QMarginsF(15, 15, 15, 15);

    TReportStyle Styles;

    QList<TReportTextLine> PageHeader;
    QList<TReportTextLine> PageFooter = {PageNumberLine()}; // "Halaman X dari Y" unless set
    QList<TReportTextLine> ReportHeader; // first page only, above the columns (company, title)
    QString LogoField;    // e.g. "Company.Logo": picture left of the report header
    double LogoWidthMM = 20;

    // List body.
    QList<TListColumn> Columns;
    QList<TListGroup> Groups;
    QString TotalCaption; // caption of the grand total row; empty = no grand total row
    QList<TReportTextLine> Summary; // after the last row
    QList<TSignatureBlock> Signatures;
    double CellPaddingMM = 1.5;
    // Columns are stretched or narrowed in proportion to fill the width between the margins;
    // without it only a table wider than the paper is narrowed.
    bool FitWidth = true;

    // Document body.
    QString Html;

    // Paper size in mm with the orientation applied.
    QSizeF PageSizeMM() const;
    // Prints the template on other paper ("A4", "F4"; empty keeps its own). The columns are
    // drawn for the template's paper: on a narrower one the table takes a smaller type and
    // tighter cells, so that codes and numbers keep to one line.
    void SetPaper(const QString &paper);

    bool Load(const QString &fileName, QString *error = nullptr);
    bool Save(const QString &fileName, QString *error = nullptr) const;
    QByteArray ToJson() const;
    bool FromJson(const QByteArray &json, QString *error = nullptr);

    // The standard footer line "Halaman X dari Y" at the right.
    static TReportTextLine PageNumberLine();
};

// The portrait size in mm of a paper by its name ("A4", "F4", "A3", "Letter"; any other name
// gives A4). Every printout takes its paper sizes from here.
QSizeF NamedPaperSizeMM(const QString &paper);

// The template file for a report kind: the name keeps its base name and takes our extension,
// so "report/PenyusutanAlat.fr3" and "report/PenyusutanAlat" both give "report/PenyusutanAlat.tqr".
QString ReportTemplateFileName(const QString &fileName);

// Applies "style.fs3" from the template's folder to the template's styles when it exists.
void ApplyFolderStyleSheet(TReportTemplate &report, const QString &templateFileName);
