#pragma once
// TfrmLokasi: the regencies and cities of the operational provinces, each listed after its
// province. The province is chosen with the province look-up only; the regency number is padded
// to two digits when the field is left; the region code follows the province and regency
// numbers; province rows can be neither changed nor deleted here; a regency number already used
// in the province is refused before the server is asked.

#include "CodeForm.h"

class TfrmLokasi : public TfrmInvCode {
    Q_OBJECT
public:
    explicit TfrmLokasi(const TCodeDescription &screen, QWidget *parent = nullptr);

    // The province code last chosen with the province look-up (empty until then).
    QString KodePropinsi() const { return FKodePropinsi; }

protected:
    void Picked(const TFieldDesc &desc) override;
    void BeforePost() override;
    void UpdateActions() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ComposeKode();
    void PadKodeKabupaten(bool abort);

    QString FKodePropinsi;
};
