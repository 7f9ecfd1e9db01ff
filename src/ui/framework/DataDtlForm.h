#pragma once
// TfrmDataDtl: the list screen turned into a master-data editor. The current row is edited in
// place through bound editors on a detail panel beside the grid, saved with the post button or
// Ctrl+S and abandoned with the cancel button or Esc. While a row is edited or inserted the
// detail panel is shown with the cream editing look; date fields are text while browsing and
// date pickers while editing. Required fields are checked in screen order before the post.

#include "DataForm.h"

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

    // Adds a labelled editor to the detail panel and binds it to the field. With a required
    // caption the field must be filled before a post (checked in the order added).
    QLineEdit *AddTextField(const QString &label, const QString &field, const QString &requiredCaption = QString());
    void AddField(const QString &label, QWidget *editor, const QString &field,
                  const QString &requiredCaption = QString());
    // A required field: before a post, an empty field stops it with caption + " harus diisi"
    // and the focus in the editor.
    void AddRequired(QWidget *editor, const QString &caption);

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
    // Runs before every post: null registered dates take the picker's date, then the required
    // fields are checked. Derived forms call the inherited one and add their own checks.
    virtual void BeforePost();
    // Focus on the first editor when an insert or edit begins.
    void FocusFirstField() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Post();
    bool FDetailDesignedVisible = true;
    QFormLayout *FDetailLayout = nullptr;
    QList<QPair<QWidget *, QString>> FRequired;
    QList<QPair<QLineEdit *, QDateTimeEdit *>> FDateEdits;
};
