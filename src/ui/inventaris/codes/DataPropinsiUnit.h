#pragma once
// TfrmDataPropinsi: the province rows of the region table. Typing the province number composes
// the row's region code (number + ".00.00.0000") and marks it as a province (regency number 00);
// a number already used by another province is refused before the server is asked.

#include "CodeForm.h"

class TfrmDataPropinsi : public TfrmInvCode {
    Q_OBJECT
public:
    explicit TfrmDataPropinsi(const TCodeDescription &screen, QWidget *parent = nullptr);

protected:
    void BeforePost() override;

private:
    void CodeEdited(const QString &text);
};
