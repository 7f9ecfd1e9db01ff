#include "CodeLookups.h"

#include "CodeForm.h"
#include "CodeScreens.h"

#include "db/Dataset.h"
#include "util/Errors.h"

#include <QLineEdit>
#include <memory>

std::optional<TCodeRow> PickCodeRow(const QString &className, const QString &keyword)
{
    const TCodeDescription *screen = FindCodeDescription(className);
    if (!screen)
        throw EInvError(QStringLiteral("Daftar kode tidak dikenal: ") + className);
    // A look-up instance of its own (the module window may be open at the same time), freed
    // when the routine ends however it ends.
    std::unique_ptr<TfrmInvCode> form(CreateCodeForm(*screen));
    if (!form->ExecPick(keyword, screen->titleAction))
        return std::nullopt;
    TDataset *list = form->qryDaftar;
    TCodeRow row;
    // The first field of a name wins (a joined list may carry a name twice).
    for (int i = list->FieldCount() - 1; i >= 0; --i)
        row.insert(list->Field(i).FieldName(), list->Field(i).AsString());
    return row;
}

TDataKelompokBarang PickKelompokBarang(const QString &keyword)
{
    TDataKelompokBarang result;
    if (const auto row = PickCodeRow("TfrmInv_KelompokBarang", keyword)) {
        result.Kode = row->value("kode");
        result.Nama = row->value("nama");
    }
    return result;
}

TDataSubKelompokBarang PickSubKelompokBarang(const QString &keyword)
{
    TDataSubKelompokBarang result;
    if (const auto row = PickCodeRow("TfrmInv_SubKelompokBarang", keyword)) {
        result.KodeKelompok = row->value("kodekelompok");
        result.Kode = row->value("kode");
        result.Nama = row->value("nama");
    }
    return result;
}

TDataPropinsi PickPropinsi(const QString &keyword)
{
    TDataPropinsi result;
    if (const auto row = PickCodeRow("TfrmDataPropinsi", keyword)) {
        result.IdLokasi = row->value("idlokasi").toInt();
        result.KodePropinsi = row->value("lokasi_propinsi");
        result.Nama = row->value("lokasi_nama");
    }
    return result;
}

TDataBidangWilayah PickBidangWilayah(const QString &keyword)
{
    TDataBidangWilayah result;
    if (const auto row = PickCodeRow("TfrmInv_BidangWilayah", keyword)) {
        result.Kode = row->value("kode");
        result.Nama = row->value("nama");
    }
    return result;
}

TDataSatuanKerja PickSatuanKerja(const QString &keyword)
{
    TDataSatuanKerja result;
    if (const auto row = PickCodeRow("TfrmInv_SatuanKerja", keyword)) {
        result.Kode = row->value("kode");
        result.Nama = row->value("nama");
    }
    return result;
}
