#pragma once
// The description of a document kind's screens: the kind of the document catalogue (table,
// numbering, save columns, list statements, module, report kind) plus what only the screens
// need: the entry form's groups of described fields, the order of its checks, and small hooks
// for behaviour that is truly special to one kind. The document list (TfrmDataTrans) and the
// entry form (TfrmTransaksi) are built from it.
//
// The entry form knows a few control names of every document: edtNomor (the number, with the
// "Otomatis" check box beside it), dtpTanggal (the date, with its refresh button), edtInstansi
// and edtJudul. Fields marked renumbers give a new document a new number when they change.
// A field without a column is shown only (filled by the hooks) and never saved; its check, if
// any, looks at its text.

#include "catalogue/FieldDesc.h"

#include "catalogue/DocumentCatalogue.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TfrmDataTrans;
class TfrmTransaksi;

// A group box of the entry form.
struct TFieldGroup {
    QString control = {};          // object name ("grpHeader")
    QString caption = {};          // its title
    QList<TFieldDesc> fields = {}; // in Tab order
    int columns = 1;          // the fields run across this many columns, row by row
    bool beside = false;      // placed to the right of the group before it
    bool lines = false;       // holds the detail grid of the lines (after its fields)
};

// A filter of the list on a column of fixed values: a check box that, when ticked, limits the
// list to the value chosen in the drop-down beside it (the first value is chosen at first).
struct TListChoice {
    QString caption = {};        // the check box's caption; empty: the list has no such filter
    QString column = {};         // the column compared, in capitals, with the chosen value
    QStringList values = {};     // the values offered, in order
    QString checkControl = {};   // object name of the check box
    QString choiceControl = {};  // object name of the drop-down
};

struct TDocumentScreen {
    const TDocumentKind *kind = nullptr;
    QString listClass;  // class name of the list window ("TfrmAdm_DataTransReg1")
    QString entryClass; // class name of the entry form ("TfrmAdm_TransReg1")
    QSize entrySize{877, 580};
    QList<TFieldGroup> groups;
    // Controls checked before a save, in this order (their captions are the fields' required
    // texts); empty: every required field in screen order. The lines check comes last.
    QStringList checks;
    // The lines check: the caption shown with " harus diisi" and the control it focuses.
    QString linesCaption = QStringLiteral("Keterangan");
    QString linesFocus = QStringLiteral("edtJudul");
    // The grid columns of the lines (field and title) after the hidden idx.
    QList<TDocumentColumn> lineColumns;
    // The list: a check box with this caption decides whether the date range applies
    // (unchecked: every document).
    QString dateSwitch;
    // The list: a filter on a column of fixed values, besides the date range.
    TListChoice listChoice;
    // The refresh button of each date (dtpTanggal's and those of dates described with a button)
    // sets every date of the form to the server time, not only its own.
    bool refreshAllDates = false;

    // Hooks (each may be empty).
    std::function<void(TfrmTransaksi &)> onCreate; // after the form's layout is built
    std::function<void(TfrmTransaksi &)> onClear;  // a new document, before it is numbered
    std::function<void(TfrmTransaksi &)> onLoad;   // after a stored document was loaded
    // After a look-up button put its chosen row into its field.
    std::function<void(TfrmTransaksi &, const TFieldDesc &)> onPicked;
    // Adjusts the values of a save (column -> finished SQL text).
    std::function<void(TfrmTransaksi &, QMap<QString, QString> &)> onSave;
    // After the list window is built: buttons of the kind's own (AddDocumentButton).
    std::function<void(TfrmDataTrans &)> onList;
    // Runs before a document is printed or its layout opened.
    std::function<void(const QVariant &id)> beforePrint;

    // Every described field of the entry form, group by group.
    QList<TFieldDesc> Fields() const
    {
        QList<TFieldDesc> all;
        for (const TFieldGroup &g : groups)
            all << g.fields;
        return all;
    }
};

// Builds the screen description of a document kind. The screens of the kinds with a layout of
// their own are built by builders registered under the kinds' actions (RegulasiScreens.cpp,
// LetterScreens.cpp, LinesLetterScreens.cpp); a simple letter's screen is built from its kind's
// fields.
using TScreenBuilder = std::function<TDocumentScreen(const TDocumentKind &kind)>;
