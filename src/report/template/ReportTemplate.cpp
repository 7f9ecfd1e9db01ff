/*
 * Reads and writes report templates as JSON and works out paper sizes and template file names.
 * ToJson and FromJson mirror each other key for key, and the helpers in the anonymous namespace
 * turn alignments, total kinds and text lines into text and back. FromJson first resets the object
 * to its defaults, so any key a file leaves out keeps its default value. Load and Save wrap the
 * two with file access. SetPaper rescales cell padding and several text sizes when a template
 * moves to narrower paper, and ApplyFolderStyleSheet lays a folder's style.fs3 over the styles
 * after reading.
 */
#include "report/template/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
// Only the horizontal flags count, and right wins over centre, so AlignRight | AlignHCenter is
// written as "right"; any other value, justify included, is written as "left".
QString AlignToText(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

// Matching ignores case and also accepts the spelling "centre"; an empty or unknown text gives
// def, which signature blocks set to centre while every other caller keeps left.
Qt::Alignment AlignFromText(const QString &s, Qt::Alignment def = Qt::AlignLeft)
{
    const QString t = s.toLower();
    if (t == QLatin1String("right"))
        return Qt::AlignRight;
    if (t == QLatin1String("center") || t == QLatin1String("centre"))
        return Qt::AlignHCenter;
    if (t == QLatin1String("left"))
        return Qt::AlignLeft;
    return def;
}

// The style key is left out when empty, while align is always written, so a line reads back with
// the same text, alignment and style.
QJsonArray LinesToJson(const QList<TReportTextLine> &lines)
{
    QJsonArray a;
    for (const TReportTextLine &l : lines) {
        QJsonObject o{{"text", l.Text}, {"align", AlignToText(l.Align)}};
        if (!l.Style.isEmpty())
            o["style"] = l.Style;
        a.append(o);
    }
    return a;
}

// Each element may be a bare string, read as left-aligned text in the band's own style, or an
// object; a value that is not an array gives an empty list, and an element of any other kind
// becomes an empty line.
QList<TReportTextLine> LinesFromJson(const QJsonValue &v)
{
    QList<TReportTextLine> lines;
    for (const QJsonValue &e : v.toArray()) {
        TReportTextLine l;
        if (e.isString()) {
            l.Text = e.toString();
        } else {
            const QJsonObject o = e.toObject();
            l.Text = o["text"].toString();
            l.Align = AlignFromText(o["align"].toString());
            l.Style = o["style"].toString();
        }
        lines.append(l);
    }
    return lines;
}

// None has no text; ToJson writes the total key only for the other kinds, so this empty string
// never reaches a file.
QString TotalToText(NTotalKind t)
{
    switch (t) {
    case NTotalKind::Sum:
        return QStringLiteral("sum");
    case NTotalKind::Count:
        return QStringLiteral("count");
    default:
        return QString();
    }
}

// An absent or unrecognised total reads as None, so the column gets no total.
NTotalKind TotalFromText(const QString &s)
{
    const QString t = s.toLower();
    if (t == QLatin1String("sum"))
        return NTotalKind::Sum;
    if (t == QLatin1String("count"))
        return NTotalKind::Count;
    return NTotalKind::None;
}
} // namespace

// The name is upper-cased first, so "letter" and "Letter" match; "custom" and any unknown name
// fall through to A4.
QSizeF NamedPaperSizeMM(const QString &paper)
{
    const QString p = paper.toUpper();
    if (p == QLatin1String("F4"))
        return QSizeF(215, 330);
    if (p == QLatin1String("A3"))
        return QSizeF(297, 420);
    if (p == QLatin1String("LETTER"))
        return QSizeF(215.9, 279.4);
    return QSizeF(210, 297);
}

QSizeF TReportTemplate::PageSizeMM() const
{
    QSizeF s = NamedPaperSizeMM(Paper);
    // A custom size counts only when both sides are positive, otherwise custom paper is A4. The
    // sides are put in portrait order so that Landscape alone sets the orientation: 300 x 200
    // becomes 200 x 300, and with Landscape set it is transposed back to 300 x 200.
    if (Paper.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0 && PaperSizeMM.width() > 0 &&
        PaperSizeMM.height() > 0)
        s = QSizeF(qMin(PaperSizeMM.width(), PaperSizeMM.height()), qMax(PaperSizeMM.width(), PaperSizeMM.height()));
    return Landscape ? s.transposed() : s;
}

void TReportTemplate::SetPaper(const QString &paper)
{
    if (paper.isEmpty() || paper == Paper)
        return;
    // Widths are compared with the orientation applied, so the scale follows the width the columns
    // actually span.
    const double before = PageSizeMM().width();
    Paper = paper;
    // Only narrowing rescales: F4 (215 mm) to A4 (210 mm) in portrait gives 210 / 215 ≈ 0.977,
    // while wider paper gives 1 and returns with only Paper changed.
    const double scale = qMin(1.0, PageSizeMM().width() / before);
    if (scale >= 1)
        return;
    // Padding shrinks with the square of the scale, faster than the type: 1.5 mm × 0.977² ≈ 1.43
    // mm.
    CellPaddingMM *= scale * scale;
    for (const QString &name : {QStringLiteral("Default"), QStringLiteral("Data"), QStringLiteral("ColumnHeader"),
                                QStringLiteral("GroupHeader"), QStringLiteral("GroupFooter"), QStringLiteral("Total")}) {
        // Only Size is filled in, so Set gets no family, weight or colours for these styles; the
        // size is the resolved one, so a Default of 9 pt becomes about 8.8 pt.
        TTextStyle style;
        style.Size = Styles.Style(name).Size * scale;
        Styles.Set(name, style);
    }
}

TReportTextLine TReportTemplate::PageNumberLine()
{
    TReportTextLine l;
    l.Text = QStringLiteral("Halaman {{Page}} dari {{Pages}}");
    l.Align = Qt::AlignRight;
    return l;
}

QByteArray TReportTemplate::ToJson() const
{
    QJsonObject root;
    // format and version are written for readers of the file; FromJson does not check them.
    root["format"] = "tqr";
    root["version"] = 1;
    root["body"] = Body == NReportBody::List ? "list" : "document";
    root["title"] = Title;
    QJsonObject paper{{"size", Paper},
                      {"orientation", Landscape ? "landscape" : "portrait"},
                      {"margins", QJsonArray{MarginsMM.left(), MarginsMM.top(), MarginsMM.right(), MarginsMM.bottom()}}};
    // sizeMM is written only for custom paper, because named sizes come from NamedPaperSizeMM.
    if (Paper.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0)
        paper["sizeMM"] = QJsonArray{PaperSizeMM.width(), PaperSizeMM.height()};
    root["paper"] = paper;
    root["styles"] = Styles.ToJson();
    root["pageHeader"] = LinesToJson(PageHeader);
    root["pageFooter"] = LinesToJson(PageFooter);
    root["reportHeader"] = LinesToJson(ReportHeader);
    if (!LogoField.isEmpty())
        root["logo"] = QJsonObject{{"field", LogoField}, {"width", LogoWidthMM}};
    // Each body writes only its own keys: a list template carries no html, and a document template
    // has no columns, groups, signatures, padding or fitWidth.
    if (Body == NReportBody::List) {
        QJsonArray cols;
        for (const TListColumn &c : Columns) {
            QJsonObject o{{"field", c.Field}, {"caption", c.Caption}, {"width", c.Width}, {"align", AlignToText(c.Align)}};
            if (!c.Format.isEmpty())
                o["format"] = c.Format;
            if (c.Total != NTotalKind::None)
                o["total"] = TotalToText(c.Total);
            cols.append(o);
        }
        root["columns"] = cols;
        QJsonArray groups;
        for (const TListGroup &g : Groups)
            groups.append(QJsonObject{{"field", g.Field}, {"header", g.Header}, {"footer", g.Footer}, {"newPage", g.NewPage}});
        root["groups"] = groups;
        root["totalCaption"] = TotalCaption;
        root["summary"] = LinesToJson(Summary);
        QJsonArray sigs;
        for (const TSignatureBlock &s : Signatures)
            sigs.append(QJsonObject{{"align", AlignToText(s.Align)}, {"lines", QJsonArray::fromStringList(s.Lines)}});
        root["signatures"] = sigs;
        root["cellPadding"] = CellPaddingMM;
        root["fitWidth"] = FitWidth;
    } else {
        root["html"] = Html;
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool TReportTemplate::FromJson(const QByteArray &json, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // On a parse error or a root that is not an object, the template stays as it was, because the
    // reset has not run yet; the message carries Qt's error text and the character offset.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = QStringLiteral("Template tidak valid: %1 (posisi %2)").arg(pe.errorString()).arg(pe.offset);
        return false;
    }
    const QJsonObject root = doc.object();
    *this = TReportTemplate();
    // The object was reset to its defaults just above, so each absent key keeps its default value;
    // any body other than "document" becomes a list.
    Body = root["body"].toString().compare(QLatin1String("document"), Qt::CaseInsensitive) == 0 ? NReportBody::Document
                                                                                                : NReportBody::List;
    Title = root["title"].toString();
    const QJsonObject paper = root["paper"].toObject();
    // Without a size key the paper stays A4; margins need exactly four numbers and sizeMM exactly
    // two, otherwise the defaults stay.
    if (paper.contains("size"))
        Paper = paper["size"].toString();
    Landscape = paper["orientation"].toString().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
    const QJsonArray m = paper["margins"].toArray();
    if (m.size() == 4)
        MarginsMM = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    const QJsonArray ps = paper["sizeMM"].toArray();
    if (ps.size() == 2)
        PaperSizeMM = QSizeF(ps[0].toDouble(), ps[1].toDouble());
    // Styles in the file merge over the built-in ones that the reset restored.
    Styles.MergeJson(root["styles"].toObject());
    PageHeader = LinesFromJson(root["pageHeader"]);
    // An absent pageFooter gives the page number line, while an empty array gives no footer at
    // all.
    PageFooter = root.contains("pageFooter") ? LinesFromJson(root["pageFooter"]) : QList{PageNumberLine()};
    ReportHeader = LinesFromJson(root["reportHeader"]);
    const QJsonObject logo = root["logo"].toObject();
    LogoField = logo["field"].toString();
    if (logo.contains("width"))
        LogoWidthMM = logo["width"].toDouble();
    // Columns, groups, signatures and html are read whatever the body is. A column without a
    // caption shows its field name, and one without a width keeps 20 mm.
    for (const QJsonValue &v : root["columns"].toArray()) {
        const QJsonObject o = v.toObject();
        TListColumn c;
        c.Field = o["field"].toString();
        c.Caption = o.contains("caption") ? o["caption"].toString() : c.Field;
        if (o.contains("width"))
            c.Width = o["width"].toDouble();
        c.Align = AlignFromText(o["align"].toString());
        c.Format = o["format"].toString();
        c.Total = TotalFromText(o["total"].toString());
        Columns.append(c);
    }
    for (const QJsonValue &v : root["groups"].toArray()) {
        const QJsonObject o = v.toObject();
        TListGroup g;
        g.Field = o["field"].toString();
        // A group without header text shows its field's value: field "golongan" gives
        // "{{golongan}}".
        g.Header = o.contains("header") ? o["header"].toString() : QStringLiteral("{{%1}}").arg(g.Field);
        g.Footer = o["footer"].toString();
        g.NewPage = o["newPage"].toBool();
        Groups.append(g);
    }
    TotalCaption = root["totalCaption"].toString();
    Summary = LinesFromJson(root["summary"]);
    for (const QJsonValue &v : root["signatures"].toArray()) {
        const QJsonObject o = v.toObject();
        TSignatureBlock s;
        // Signature lines default to centred, unlike every other alignment read here.
        s.Align = AlignFromText(o["align"].toString(), Qt::AlignHCenter);
        for (const QJsonValue &l : o["lines"].toArray())
            s.Lines.append(l.toString());
        Signatures.append(s);
    }
    // Absent fitWidth and cellPadding keep their defaults of true and 1.5 mm.
    if (root.contains("fitWidth"))
        FitWidth = root["fitWidth"].toBool();
    if (root.contains("cellPadding"))
        CellPaddingMM = root["cellPadding"].toDouble();
    Html = root["html"].toString();
    return true;
}

bool TReportTemplate::Load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Template tidak bisa dibaca: %1").arg(fileName);
        return false;
    }
    return FromJson(file.readAll(), error);
}

bool TReportTemplate::Save(const QString &fileName, QString *error) const
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old template as it was; the checks short-circuit, so nothing is written when
    // open fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(ToJson()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Template tidak bisa disimpan: %1").arg(file.errorString());
        return false;
    }
    return true;
}

QString ReportTemplateFileName(const QString &fileName)
{
    // An empty name stays empty, which FindReportTemplate reports as a template without a name.
    if (fileName.isEmpty())
        return fileName;
    const QFileInfo info(fileName);
    // A .tqr suffix is kept in any letter case; otherwise only the last suffix is replaced, so
    // "a.b.fr3" becomes "a.b.tqr".
    if (info.suffix().compare(QLatin1String("tqr"), Qt::CaseInsensitive) == 0)
        return fileName;
    if (info.suffix().isEmpty())
        return fileName + QStringLiteral(".tqr");
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".tqr"));
}

void ApplyFolderStyleSheet(TReportTemplate &report, const QString &templateFileName)
{
    // The style sheet is looked for beside the template file; a missing sheet is not an error, and
    // a failed read is ignored.
    const QString sheet = QFileInfo(templateFileName).dir().filePath(QStringLiteral("style.fs3"));
    if (QFileInfo::exists(sheet))
        report.Styles.LoadStyleSheet(sheet);
}
