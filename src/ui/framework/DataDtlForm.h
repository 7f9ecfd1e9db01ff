#pragma once
// TfrmDataDtl: the list screen turned into a master-data editor. The current row is edited in
// place through bound editors on a detail panel beside the grid, saved with the post button or
// Ctrl+S and abandoned with the cancel button or Esc. While a row is edited or inserted the
// detail panel is shown with the cream editing look (a scrolling panel brings the focused field
// into view); date fields are text while browsing and date pickers while editing. Fields are
// checked in screen order before the post.
//
// Screens describe their fields (FieldDesc.h) and add them with AddDescribedField: the editor
// factory builds each editor, the form places it, binds it, gives a date its picker, a look-up
// its list and button, and adds its check.

#include "DataForm.h"
#include "catalogue/FieldDesc.h"

#include <QHash>
#include <QList>
#include <QPair>

class QFormLayout;
class QLineEdit;
class QDateTimeEdit;
class TFieldBinder;

class TfrmDataDtl : public TfrmData {
    Q_OBJECT
public:
    explicit TfrmDataDtl(QWidget *parent = nullptr);

    QFrame *pnlDetail = nullptr;
    QFrame *pnlDtl = nullptr;
    QFrame *pnlPostCancel = nullptr;
    QToolButton *btnPost = nullptr;
    QToolButton *btnCancel = nullptr;
    TFieldBinder *Binder = nullptr;

    // Whether the detail panel shows while browsing too (true) or only while editing (false).
    void SetDetailAlwaysVisible(bool visible);
    // The form layout inside pnlDtl where screens put their labelled editors.
    QFormLayout *DetailLayout() const { return FDetailLayout; }

    // Builds the editor of a described field with the editor factory and puts it in the detail
    // panel below the fields added before (so in Tab order), with its label and its look-up
    // button; binds it to its column (a look-up drop-down over a list of its own); gives a date
    // its picker; adds its check before a save. A hidden field is bound but not shown. Returns
    // the editor.
    QWidget *AddDescribedField(const TFieldDesc &desc);
    void AddDescribedFields(const QList<TFieldDesc> &fields);
    // A described editor by its control name ("edtkode"), the list of a look-up drop-down
    // ("cbxKelompok" -> qryKelompok) and a look-up button by its name; nullptr when absent.
    QWidget *Editor(const QString &control) const;
    TDataset *LookupList(const QString &control) const;
    QPushButton *LookupButton(const QString &name) const;
    // The look-up button's work: shows the field's pick list (with the shown name as keyword)
    // and writes the chosen row into the row being edited; nothing changes when the pick list
    // is left without a choice or while browsing.
    void RunPick(const QString &control);

    // Adds a labelled editor to the detail panel and binds it to the field. With a required
    // caption the field must be filled before a post (checked in the order added).
    QLineEdit *AddTextField(const QString &label, const QString &field, const QString &requiredCaption = QString());
    void AddField(const QString &label, QWidget *editor, const QString &field,
                  const QString &requiredCaption = QString());
    // A field checked before a post: when it fails (fcBlank: empty), the post stops with
    // caption + " harus diisi" and the focus in the editor.
    void AddRequired(QWidget *editor, const QString &caption, NFieldCheck check = fcBlank);
    // Checks the named controls first, in the order given; the others follow in the order added.
    void OrderChecks(const QStringList &controls);

    // Text fields bound to date columns get a date picker each, shown in their place while
    // editing. A picked date keeps the time of day of the field.
    void RegisterDateEdits(const QList<QLineEdit *> &edits);
    QDateTimeEdit *DatePickerOf(QLineEdit *edit) const;

    bool PreviewKey(QWidget *focused, QKeyEvent *event) override;

protected:
    void DoInsert() override;
    void DoEdit() override;
    void DoDelete() override;
    void UpdateActions() override;
    void DatasetStateChanged() override;
    // Runs before every post: null registered dates take the picker's date, then the checks run.
    // Derived forms call the inherited one and add their own checks.
    virtual void BeforePost();
    // Focus on the first editor when an insert or edit begins.
    void FocusFirstField() override;
    // After a pick wrote the chosen row into the row being edited.
    virtual void Picked(const TFieldDesc &desc) { (void)desc; }
    // Sets a field of the row being edited (nothing while browsing); a null text stores NULL.
    void SetRowValue(const QString &field, const QString &value);
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TCheck {
        QWidget *editor;
        QString caption;
        NFieldCheck check;
    };
    struct TDescribed {
        TFieldDesc desc;
        QWidget *editor = nullptr;
        TDataset *list = nullptr;
        QPushButton *button = nullptr;
    };

    void Post();
    void AddDatePicker(QLineEdit *edit, bool withTime);
    QWidget *WithLookupButton(QWidget *editor, const TFieldDesc &desc, QPushButton *&button);
    bool FDetailDesignedVisible = true;
    QFormLayout *FDetailLayout = nullptr;
    QList<TCheck> FChecks;
    QList<QPair<QLineEdit *, QDateTimeEdit *>> FDateEdits;
    QList<TDescribed> FDescribed;
    QHash<QString, int> FDescribedIndex;
};
