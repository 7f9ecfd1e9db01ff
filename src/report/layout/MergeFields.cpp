/*
 * Resolves merge expressions against a TReportSources and expands block markers in template texts.
 * Text splits an expression into name and format and answers the built-in names (Page, #, Pages,
 * Date) unless a variable shadows them. Otherwise Lookup tries an alias.field of the main dataset
 * at the current row, then a named extra dataset at its first row, then a variable, then a
 * main-dataset field under the whole name. Merge handles one-line texts, keeping only if blocks
 * that hold. MergeDocument parses a document body into a TNode tree and evaluates repeat, group
 * and if nodes over lists of rows, collecting pictures as it goes.
 */
#include "report/layout/MergeFields.h"

#include "report/util/ReportFormat.h"

#include <QDateTime>
#include <QRegularExpression>

#include <functional>

const TReportData *TReportSources::Dataset(const QString &name) const
{
    // A linear scan in which the first dataset whose name matches wins.
    for (const auto &d : Datasets)
        if (d.first.compare(name, Qt::CaseInsensitive) == 0)
            return d.second;
    return nullptr;
}

bool TReportSources::Variable(const QString &name, QVariant *value) const
{
    // The loop is bounded by both lists, so names without a value are never matched; the first
    // matching name wins, and value may be null when the caller only asks whether the variable
    // exists.
    for (int i = 0; i < VariableNames.size() && i < VariableValues.size(); ++i) {
        if (VariableNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            if (value)
                *value = VariableValues[i];
            return true;
        }
    }
    return false;
}

void SplitMergeExpression(const QString &expression, QString *name, QString *format)
{
    // The split is at the first bar only: "a|b|c" gives name "a" and format "b|c", and without a
    // bar the format is empty.
    const int bar = expression.indexOf('|');
    *name = (bar < 0 ? expression : expression.left(bar)).trimmed();
    *format = bar < 0 ? QString() : expression.mid(bar + 1).trimmed();
}

namespace {
// Found separates a known field at an out-of-range row (empty Raw and Display) from a name that
// matched nothing, so Lookup stops searching in the first case.
struct TLookup {
    bool Found = false;
    QVariant Raw;
    QString Display;
};

QString Unquote(QString s)
{
    s = s.trimmed();
    // Only a pair of quotes around the whole text is removed; a lone quote character of size 1
    // stays as it is.
    if (s.size() >= 2 && (s.startsWith('"') && s.endsWith('"')))
        s = s.mid(1, s.size() - 2);
    return s;
}

TLookup FieldOf(const TReportData *data, int row, const QString &field)
{
    TLookup r;
    if (!data)
        return r;
    const int f = data->FieldIndex(field);
    if (f < 0)
        return r;
    r.Found = true;
    if (row >= 0 && row < data->RowCount()) {
        r.Raw = data->Value(row, f);
        r.Display = data->DisplayText(row, f);
    }
    return r;
}

TLookup Lookup(const TReportSources &src, int row, const QString &name)
{
    // The alias is everything before the last dot, so "Barang Inventaris.nama" gives alias "Barang
    // Inventaris" and field "nama"; dot > 0 leaves a name that begins with a dot to the variable
    // and main-field lookups.
    const int dot = name.lastIndexOf('.');
    if (dot > 0) {
        const QString alias = Unquote(name.left(dot));
        const QString field = Unquote(name.mid(dot + 1));
        // The main dataset is read at the current row and an extra dataset at row 0; when neither
        // has the field, the search falls through to variables and then to a main field named by
        // the whole text.
        if (src.Main && alias.compare(src.Alias, Qt::CaseInsensitive) == 0) {
            const TLookup r = FieldOf(src.Main, row, field);
            if (r.Found)
                return r;
        }
        if (const TReportData *d = src.Dataset(alias)) {
            const TLookup r = FieldOf(d, 0, field);
            if (r.Found)
                return r;
        }
    }
    TLookup r;
    if (src.Variable(name, &r.Raw)) {
        r.Found = true;
        // Image bytes get an empty display text, so a picture variable never prints as raw bytes.
        r.Display = r.Raw.typeId() == QMetaType::QByteArray ? QString() : r.Raw.toString();
        return r;
    }
    return FieldOf(src.Main, row, name);
}

QString HtmlText(const QString &text)
{
    // Escaping comes first so the inserted <br/> is not itself escaped, and CRLF is turned into LF
    // first so it yields one break instead of a stray carriage return.
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace('\n', QLatin1String("<br/>"));
    return s;
}

// Block structure of a document body.
struct TNode {
    enum { Text, Repeat, Group, If } Kind = Text;
    QString Value;         // text; or the field of a block
    bool HasFilter = false; // "field=value": only rows whose field shows that value
    QString FilterValue;
    bool Negate = false;   // "!field": an if block for an empty field
    QList<TNode> Children;
};

// Recursive descent sharing pos with its callers: each opening marker parses its children until
// the closing marker of the same word, and an unclosed block runs to the end of the text. At top
// level closing is empty, which no word matches, so every unmatched closing marker is dropped.
QList<TNode> ParseBlocks(const QString &html, int &pos, const QString &closing)
{
    // Captures: 1 is the # or /, 2 the block word, 3 the argument up to the first closing brace.
    static const QRegularExpression marker(QStringLiteral("\\{\\{\\s*([#/])\\s*(\\w+)\\s*([^}]*)\\}\\}"));
    QList<TNode> nodes;
    while (pos < html.size()) {
        const QRegularExpressionMatch m = marker.match(html, pos);
        if (!m.hasMatch()) {
            // The initialiser follows the member order: Kind, Value, HasFilter, FilterValue,
            // Negate, Children.
            nodes.append(TNode{TNode::Text, html.mid(pos), false, {}, false, {}});
            pos = html.size();
            break;
        }
        if (m.capturedStart() > pos)
            nodes.append(TNode{TNode::Text, html.mid(pos, m.capturedStart() - pos), false, {}, false, {}});
        pos = m.capturedEnd();
        const QString word = m.captured(2).toLower();
        if (m.captured(1) == QLatin1String("/")) {
            // Block words are lowercased, so a closing marker matches whatever its case; a closing
            // marker of another kind inside a block leaves that block open.
            if (word == closing)
                return nodes;
            continue; // a stray closing marker is dropped
        }
        TNode node;
        // An unknown opening word loses its marker, but its following text stays at the current
        // level.
        if (word == QLatin1String("repeat"))
            node.Kind = TNode::Repeat;
        else if (word == QLatin1String("group"))
            node.Kind = TNode::Group;
        else if (word == QLatin1String("if"))
            node.Kind = TNode::If;
        else
            continue;
        // An editor may have escaped the quotes and ampersands of the argument.
        QString arg = m.captured(3).trimmed();
        arg.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        // The "!" is tested before "=", so "!field=value" holds for rows whose field does not show
        // value.
        if (arg.startsWith('!')) {
            node.Negate = true;
            arg = arg.mid(1).trimmed();
        }
        const int eq = arg.indexOf('=');
        node.HasFilter = eq >= 0;
        node.Value = (eq < 0 ? arg : arg.left(eq)).trimmed();
        // The filter value is unquoted, so field="x" and field=x compare the same.
        node.FilterValue = eq < 0 ? QString() : Unquote(arg.mid(eq + 1));
        node.Children = ParseBlocks(html, pos, word);
        nodes.append(node);
    }
    return nodes;
}

// Whether an if block (or a filtered repeat or group) holds at the context's current row: its
// field shows the filter value or, without one, anything; "!" turns the answer round.
bool Holds(const TMergeContext &ctx, const TNode &n)
{
    // The comparison uses the formatted display text trimmed, not the raw value, and ignores case.
    const QString shown = ctx.Text(n.Value).trimmed();
    const bool hit = n.HasFilter ? shown.compare(n.FilterValue, Qt::CaseInsensitive) == 0 : !shown.isEmpty();
    return hit != n.Negate;
}

// An if block opening somewhere in a text of one line.
bool HasIfBlock(const QString &text)
{
    // The word boundary keeps names like "#iffy" from counting as an if block.
    static const QRegularExpression open(QStringLiteral("\\{\\{\\s*#\\s*if\\b"), QRegularExpression::CaseInsensitiveOption);
    return open.match(text).hasMatch();
}
} // namespace

QVariant TMergeContext::RawValue(const QString &name) const
{
    // Only the lookup chain applies here; the built-in names of Text are not answered.
    return Lookup(FSources, Row, name).Raw;
}

QString TMergeContext::Text(const QString &expression) const
{
    QString name, format;
    SplitMergeExpression(expression, &name, &format);
    // Page yields to a variable of the same name; an unknown page (0) keeps the placeholder only
    // with KeepPageCount, otherwise it gives an empty text.
    if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0 && !FSources.Variable(name, nullptr))
        return Page > 0 ? QString::number(Page) : KeepPageCount ? QStringLiteral("{{Page}}") : QString();
    // Outside a repeat RowNumber is 0 and {{#}} gives an empty text.
    if (name == QLatin1String("#"))
        return RowNumber > 0 ? FormatReportValue(format, RowNumber, QString::number(RowNumber)) : QString();
    if (name.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0 && !FSources.Variable(name, nullptr))
        return KeepPageCount ? QStringLiteral("{{Pages}}") : QString();
    // Date also yields to a main-dataset field named Date. A format such as "date:dd MMMM yyyy"
    // keeps only the part after its last colon.
    if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0 && !FSources.Variable(name, nullptr)
        && !(FSources.Main && FSources.Main->FieldIndex(name) >= 0))
        return FormatIndonesianDate(format.isEmpty() ? QStringLiteral("d MMMM yyyy") : format.section(':', -1),
                                    QDateTime::currentDateTime());
    const TLookup r = Lookup(FSources, Row, name);
    return FormatReportValue(format, r.Raw, r.Display);
}

QString TMergeContext::Merge(const QString &text, bool html) const
{
    // Texts without braces return unchanged, skipping the parse.
    if (!text.contains(QLatin1String("{{")))
        return text;
    if (HasIfBlock(text)) {
        // The text outside the blocks and inside those whose condition holds, merged; other
        // block markers in a line of text stand for nothing.
        int pos = 0;
        const QList<TNode> nodes = ParseBlocks(text, pos, QString());
        std::function<QString(const QList<TNode> &)> eval = [&](const QList<TNode> &list) {
            QString out;
            for (const TNode &n : list) {
                if (n.Kind == TNode::Text)
                    out += MergeFields(n.Value, html);
                else if (n.Kind != TNode::If || Holds(*this, n))
                    out += eval(n.Children);
            }
            return out;
        };
        return eval(nodes);
    }
    return MergeFields(text, html);
}

bool TMergeContext::MergeLine(const QString &text, QString *merged) const
{
    *merged = Merge(text);
    // A blank result only means "leave the line out" when an if block is present; a line that is
    // blank merely for lack of values is still printed.
    return !(merged->trimmed().isEmpty() && HasIfBlock(text));
}

QString TMergeContext::MergeFields(const QString &text, bool html) const
{
    QString out;
    out.reserve(text.size());
    int pos = 0;
    while (pos < text.size()) {
        const int open = text.indexOf(QLatin1String("{{"), pos);
        // An opening "{{" without a later "}}" is copied verbatim together with the rest of the
        // text.
        if (open < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        const int close = text.indexOf(QLatin1String("}}"), open + 2);
        if (close < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        out += QStringView(text).mid(pos, open - pos);
        QString expr = text.mid(open + 2, close - open - 2);
        if (html) // an editor may have escaped quotes or ampersands inside the braces
            expr.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QString value = Text(expr);
        // The page placeholders pass through as is, so the page model can still find them in HTML
        // output.
        if (html && value != QLatin1String("{{Pages}}") && value != QLatin1String("{{Page}}"))
            out += HtmlText(value);
        else
            out += value;
        pos = close + 2;
    }
    return out;
}

QString TMergeContext::MergeDocument(const QString &html, QList<QPair<QString, QImage>> *images) const
{
    // A marker alone in a paragraph stands for the block, not for an empty paragraph.
    static const QRegularExpression alone(QStringLiteral(
        "<p[^>]*>\\s*(?:<span[^>]*>\\s*)?(\\{\\{\\s*[#/]\\s*\\w+[^}]*\\}\\})\\s*(?:</span>\\s*)?(?:<br\\s*/?>\\s*)?</p>"));
    QString source = html;
    // Each paragraph holding only a marker (maybe inside a span, maybe followed by a break) is
    // replaced by the bare marker from capture 1.
    source.replace(alone, QStringLiteral("\\1"));
    int pos = 0;
    const QList<TNode> nodes = ParseBlocks(source, pos, QString());

    // Pictures: a field whose value is image bytes becomes a document resource.
    static const QRegularExpression field(QStringLiteral("\\{\\{([^}#/][^}]*)\\}\\}"));
    // A separate context whose Row and RowNumber change as rows are evaluated, leaving this const
    // object untouched; Page and KeepPageCount are copied over.
    TMergeContext ctx(FSources);
    ctx.Page = Page;
    ctx.KeepPageCount = KeepPageCount;
    auto mergeText = [&](const QString &text, int row, int number) {
        ctx.Row = row;
        ctx.RowNumber = number;
        QString out;
        int p = 0;
        // The pattern skips names beginning with # or /, so {{#}} stays in the surrounding text
        // and is merged by Text with the row number.
        QRegularExpressionMatchIterator it = field.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            out += ctx.Merge(text.mid(p, m.capturedStart() - p), true);
            p = m.capturedEnd();
            QString name, format;
            SplitMergeExpression(m.captured(1), &name, &format);
            name.replace(QLatin1String("&quot;"), QLatin1String("\""));
            const QVariant raw = ctx.RawValue(name);
            QImage image;
            // A field becomes a picture only when images is given and its bytes load as an image;
            // any other field merges as escaped text.
            if (images && raw.typeId() == QMetaType::QByteArray && image.loadFromData(raw.toByteArray())) {
                // Resources are numbered in order of appearance from 1: the third picture is
                // "merge-image-3".
                const QString resource = QStringLiteral("merge-image-%1").arg(images->size() + 1);
                images->append({resource, image});
                // When the output so far ends inside a src attribute, only the resource name is
                // inserted; otherwise a whole img tag is added.
                const bool inSrc = out.endsWith(QLatin1String("src=\"")) || out.endsWith(QLatin1String("src='"));
                out += inSrc ? resource : QStringLiteral("<img src=\"%1\"/>").arg(resource);
            } else {
                out += ctx.Merge(m.captured(0), true);
            }
        }
        out += ctx.Merge(text.mid(p), true);
        return out;
    };

    // Whether the node's field shows its filter value (or, without one, anything) at the row.
    auto matches = [&](const TNode &n, int row, int number) {
        ctx.Row = row;
        ctx.RowNumber = number;
        return Holds(ctx, n);
    };
    const int rowCount = FSources.Main ? FSources.Main->RowCount() : 0;
    // rows: the rows the nodes stand for (the dataset, a group's run, one row of a repeat);
    // current: the row fields refer to; number: the {{#}} of that row.
    std::function<QString(const QList<TNode> &, const QList<int> &, int, int)> eval =
        [&](const QList<TNode> &list, const QList<int> &rows, int current, int number) {
            QString out;
            for (const TNode &n : list) {
                if (n.Kind == TNode::Text) {
                    out += mergeText(n.Value, current, number);
                } else if (n.Kind == TNode::If) {
                    if (matches(n, current, number))
                        out += eval(n.Children, rows, current, number);
                } else if (n.Kind == TNode::Repeat) {
                    // count advances only on matching rows, so rows 2 and 5 matching out of five
                    // give {{#}} 1 and 2. Each child evaluation gets the single row, so a nested
                    // repeat covers just that row.
                    int count = 0;
                    for (int r : rows)
                        if (n.Value.isEmpty() || matches(n, r, count + 1))
                            out += eval(n.Children, {r}, r, ++count);
                } else if (n.HasFilter) {
                    // A group of one value: once for the rows that show it, nothing without any.
                    QList<int> run;
                    // A filtered group keeps the rows' order and passes the outer row number
                    // through unchanged.
                    for (int r : rows)
                        if (matches(n, r, number))
                            run.append(r);
                    if (!run.isEmpty())
                        out += eval(n.Children, run, run.first(), number);
                } else {
                    // An unknown group field, or no main dataset, gives one run over all the rows.
                    const int f = FSources.Main ? FSources.Main->FieldIndex(n.Value) : -1;
                    for (int start = 0; start < rows.size();) {
                        int end = f < 0 ? rows.size() : start + 1;
                        if (f >= 0) {
                            const QString key = FSources.Main->DisplayText(rows[start], f);
                            // Runs are consecutive rows only: keys A, A, B, A give three runs,
                            // with the last A apart from the first two.
                            while (end < rows.size() && FSources.Main->DisplayText(rows[end], f) == key)
                                ++end;
                        }
                        // The children see the run's rows, with fields referring to its first row.
                        out += eval(n.Children, rows.mid(start, end - start), rows[start], number);
                        start = end;
                    }
                }
            }
            return out;
        };
    QList<int> all;
    for (int r = 0; r < rowCount; ++r)
        all.append(r);
    // The starting row is clamped into the dataset; with no rows it is 0 and every repeat produces
    // nothing.
    return eval(nodes, all, qBound(0, Row, qMax(0, rowCount - 1)), RowNumber);
}
