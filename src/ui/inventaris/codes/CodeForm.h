#pragma once
// TfrmInvCode: the one screen behind every inventory code table. It builds its list, grid
// columns, described fields (with their checks and parent look-ups), write statements and list
// report from a TCodeDescription. Screens with rules of their own (province, regency)
// derive from it and use the detail form's hooks.

#include "CodeDescription.h"

#include "framework/DataDtlForm.h"

class TfrmInvCode : public TfrmDataDtl {
    Q_OBJECT
public:
    explicit TfrmInvCode(const TCodeDescription &screen, QWidget *parent = nullptr);

    const TCodeDescription &Description() const { return FDesc; }
    // The editor of a field by its control name ("edtkode"); nullptr when absent.
    QLineEdit *Editor(const QString &control) const;

private:
    void ListOpened();

    TCodeDescription FDesc;
};
