#pragma once
// TfrmInvCode: the one screen behind every inventory code table. It builds its list, grid
// columns, detail fields, required checks, write statements, list report and parent look-ups
// from a TCodeScreen description. Screens with rules of their own (province, regency) derive
// from it and use the hooks below.

#include "InvCodeScreen.h"

#include "framework/DataDtlForm.h"

#include <QList>
#include <QMap>

class QPushButton;

class TfrmInvCode : public TfrmDataDtl {
    Q_OBJECT
public:
    explicit TfrmInvCode(const TCodeScreen &screen, QWidget *parent = nullptr);

    const TCodeScreen &Screen() const { return FScreen; }
    // The editor of a field by its control name ("edtkode"); nullptr when absent.
    QLineEdit *Editor(const QString &control) const { return FEditors.value(control); }
    // The look-up button of a parent by its object name ("btncarikelompok").
    QPushButton *LookupButton(const QString &name) const;

    // Runs the parent look-up (the button's work): asks the look-up screen with the shown name
    // as keyword and writes the chosen row into the row being edited; nothing changes when the
    // look-up is left without a choice.
    void ChooseParent(int index);

protected:
    // After a parent was chosen and written into the row.
    virtual void ParentChosen(int index) { (void)index; }
    // Sets a field of the row being edited (nothing while browsing).
    void SetRowValue(const QString &field, const QString &value);

private:
    void CreateFields();
    void CreateStatements();
    void ListOpened();

    TCodeScreen FScreen;
    QMap<QString, QLineEdit *> FEditors;
    QList<QPushButton *> FLookupButtons;
    QList<QLineEdit *> FParentEdits;
};
