#pragma once
// Merge fields: how template texts take values from the datasets and variables.
//
//   {{Alias.field}}        a field of the main dataset (under its alias) at the current row
//   {{Company.field}}      a field of a named extra dataset, first row
//   {{Name}}               a variable (names compared without regard to case); when no
//                          variable has that name, a field of the main dataset's current row
//   {{Page}} {{Pages}}     page number and page count (page headers and footers; in a document
//                          body they are filled in on each page)
//   {{#}}                  in a document body: the number of the current row within its repeat
//                          block, from 1 ({{# | letter}} a, b, c; {{# | ordinal}} KESATU, KEDUA)
//   {{Date}}               today's date, "14 Maret 2024"
//   {{... | format}}       a format of ReportFormat.h: {{Nota.tgl|date:dd MMMM yyyy}},
//                          {{a.harga|number:2}}, {{Judul|upper}}
//
// Aliases may contain spaces ("Barang Inventaris"); the field is the part after the last dot.
// Names that match nothing give an empty text.
//
// Document bodies also know blocks (each marker may stand alone in its own paragraph):
//   {{#repeat}} ... {{/repeat}}         once per row of the main dataset (or of the group)
//   {{#group field}} ... {{/group}}     once per run of rows with the same value of field;
//                                        fields inside refer to the run's first row and a
//                                        repeat inside goes over the run's rows
//   {{#repeat field=value}}             once per row whose field shows value (case ignored)
//   {{#group field=value}}              once for all rows whose field shows value, in their
//                                        order (nothing when there are none)
//   {{#if name}} / {{#if !name}} / {{#if name=value}} ... {{/if}}
//                                        only when the value of name at the current row is
//                                        not empty / empty / shows value
// A text of one line (a list's header, summary and signature lines, group headers, page headers
// and footers) knows the if blocks: "NIP. {{NIPDirektur | nip}}" between {{#if NIPDirektur}} and
// {{/if}} prints nothing when the director's NIP is empty.
// In a document body a picture field (bytes of a JPEG or PNG) inside <img src="{{Company.Logo}}">
// becomes that picture; elsewhere it becomes an <img> of its own.

#include "report/data/ReportData.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The data a report is laid out from.
struct TReportSources {
    const TReportData *Main = nullptr;
    QString Alias;
    QList<QPair<QString, const TReportData *>> Datasets; // extra datasets by name
    QStringList VariableNames;
    QVariantList VariableValues;

    const TReportData *Dataset(const QString &name) const; // without regard to case
    bool Variable(const QString &name, QVariant *value) const;
};

class TMergeContext {
public:
    explicit TMergeContext(const TReportSources &sources) : FSources(sources) {}

    int Row = 0;   // current row of the main dataset
    int RowNumber = 0; // {{#}}: position of the row within its repeat block, from 1; 0 = none
    int Page = 0;  // 0 = unknown
    // When set, {{Pages}} is left in the text for the page model to resolve later, and so is
    // {{Page}} while the page is not known (Page 0).
    bool KeepPageCount = true;

    // Value of one expression (the text between the braces, without the format).
    QVariant RawValue(const QString &name) const;
    QString Text(const QString &expression) const;

    // Replaces every {{...}} in the text and keeps the inside of an if block only when its
    // condition holds. With html set, values are escaped for HTML.
    QString Merge(const QString &text, bool html = false) const;
    // One line of a block of lines: merged into *merged; false when the line holds an if block and
    // comes out blank, so the caller leaves the line out instead of printing an empty one.
    bool MergeLine(const QString &text, QString *merged) const;
    // Document bodies: blocks expanded, fields merged, pictures collected as (name, image).
    QString MergeDocument(const QString &html, QList<QPair<QString, QImage>> *images) const;

private:
    // Merge without blocks: every {{...}} replaced by its value.
    QString MergeFields(const QString &text, bool html) const;

    const TReportSources &FSources;
};

// Splits "{{a | b}}" contents into name and format.
void SplitMergeExpression(const QString &expression, QString *name, QString *format);
