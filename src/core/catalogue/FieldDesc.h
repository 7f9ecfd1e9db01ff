#pragma once
// The one description shape of the screens of every family (code tables, asset registers,
// users, levels, employees and the document kinds). It holds no widgets: the asset import reads
// the registers' fields without a screen. A described field is turned into its editor by the
// editor factory (ui/framework/EditorFactory.h), then placed in Tab order, bound to its column and
// checked before a save by the detail form (TfrmDataDtl::AddDescribedField); a described table
// gives its insert, update and delete statements through TableStatements (db/UpdateSQL.h).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum NFieldKind {
    fkText,     // one line of text
    fkMemo,     // several lines
    fkNumber,   // an amount (Indonesian separators, exact decimals)
    fkInteger,  // a whole number (a quantity)
    fkYear,     // a whole number of at most four digits, shown without separators
    fkDate,     // a date: text while browsing, a drop-down calendar while editing
    fkDateTime, // a date and a time of day, likewise
    fkChoice,   // a fixed drop-down list whose chosen text is stored
    fkYesNo,    // 0 or 1: radio buttons "Tidak" and "Ya", or a check box with checkText
    fkLookup,   // a drop-down over a look-up list: the key is stored, the name shown
    fkEmployee, // an employee's name chosen with the look-up button; the id is stored
    fkPick,     // a name chosen with the look-up button from another list (a parent code)
    fkHidden,   // bound but not shown (a parent's code, a composed code)
    fkRadio,    // one of several radio buttons (items, with itemValues stored and itemControls as names)
};

// What makes a field fail its check before a save; the caption is shown with " harus diisi".
enum NFieldCheck {
    fcBlank,       // empty, or only blanks
    fcNotPositive, // a number of 0 or less (an empty number counts as 0)
    fcNegative,    // a number below 0 (an empty number counts as 0)
};

// The row a pick list returns: column name -> value as text (a null text for a null value).
using TPickedRow = QMap<QString, QString>;
// A pick list shown with a keyword in its search box; nothing when left without a choice.
using TPickRoutine = std::function<std::optional<TPickedRow>(const QString &keyword)>;

// A column of the picked row (from) written into a field of the edited row (to).
struct TPickCopy {
    QString from;
    QString to;
};

// The list behind a look-up drop-down.
struct TLookupList {
    QString name;    // the list dataset's object name ("qryGolbarang")
    QString sql;     // its statement; empty for a list the screen filters itself
    QString key;     // column stored in the field
    QString display; // column shown
};

struct TFieldDesc {
    TFieldDesc() = default;
    TFieldDesc(const QString &control, const QString &field, const QString &label, NFieldKind kind = fkText,
               const QString &required = QString(), NFieldCheck check = fcBlank)
        : control(control), field(field), label(label), kind(kind), required(required), check(check)
    {
    }

    QString control;  // object name of the editor ("edtkode")
    QString field;    // column of the row; fkEmployee: the employee id column
    QString label;    // label in the detail panel; empty: none
    NFieldKind kind = fkText;
    QString required; // caption of the check before a save; empty: not checked
    NFieldCheck check = fcBlank;
    QStringList items;     // fkChoice: the entries
    int maxLength = 0;     // fkText: at most this many characters (0: the column decides)
    int height = 0;        // fkMemo: least height in pixels (it shows three lines at least)
    QString checkText;     // fkYesNo: a check box with this text instead of the radio buttons
    bool disabled = false; // shown but never editable (filled by its look-up only)
    TLookupList list;      // fkLookup
    // The look-up button of fkEmployee, fkPick and (optionally) fkLookup: its object name, the
    // pick list it shows and what the chosen row writes into the edited row. The first copy
    // writes the key: when that changes, the clears are emptied too. A date of a document: the
    // object name of its button that sets it to the server time.
    QString button;
    TPickRoutine pick;
    QList<TPickCopy> copies;
    QStringList clears;
    QString nameField;         // fkEmployee: the column showing the employee's name
    // fkPick of a document: the field holds the chosen row's id (its first copy's column) and
    // shows its name (the second copy's column); a stored id is shown with the name this
    // statement gives when the id is appended quoted. Empty for the code screens.
    QString nameSQL;
    bool emptyKeyword = false; // the pick list starts unfiltered instead of with the shown name
    bool buttonFirst = false;  // the button stands before the editor instead of after it
    // fkChoice: the user may also type a value of his own; fkEmployee: the name may be typed too,
    // but typing drops the chosen employee, so only a choice with the button passes the check;
    // fkRadio: the stored value and the button's object name of each item (the item texts are
    // the captions).
    bool editable = false;
    QStringList itemValues;
    QStringList itemControls;
    // fkMemo of a document: filled up with empty lines to this many lines when a document is
    // cleared or loaded (so the page looks like a sheet to write on); the text is saved without
    // its surrounding blank lines.
    int padLines = 0;
    // The same when a stored document is loaded; -1: as padLines.
    int padOnLoad = -1;
    // fkText of a document: the text of a new document ("-"); a null text leaves it empty.
    QString initial;
    // A change of the field gives a new document a new number (its date, unit and title).
    bool renumbers = false;
};

// The copies a pick writes: the described ones, or for an employee look-up the id into field
// and the name into nameField.
QList<TPickCopy> PickCopies(const TFieldDesc &desc);
// The columns a list of described fields writes, in order: hidden ones included, for an
// employee look-up its id column; a picked name (fkPick) is shown, not written.
QStringList EditedColumns(const QList<TFieldDesc> &fields);
