#pragma once
// The parent look-ups of the code screens: a code screen's list shown modally in select mode,
// filtered by a keyword, returning the chosen row. The typed routines are the ones the child
// screens and the asset registers use.

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

// The chosen row: field name -> value as text.
using TCodeRow = QMap<QString, QString>;

// Shows the list of the code screen (class name, "TfrmInv_KelompokBarang") as a modal look-up
// with the keyword in its search box. The add / edit / delete / print bar shows only with the
// view right on the screen's module. Returns the current row when closed with Pilih (a double
// click or Enter on a row), nothing when left otherwise.
std::optional<TCodeRow> PickCodeRow(const QString &className, const QString &keyword);

struct TDataKelompokBarang {
    QString Kode;
    QString Nama;
};

struct TDataSubKelompokBarang {
    QString KodeKelompok;
    QString Kode;
    QString Nama;
};

struct TDataPropinsi {
    QVariant IdLokasi; // null until a row is chosen
    QString KodePropinsi;
    QString Nama;
};

struct TDataBidangWilayah {
    QString Kode;
    QString Nama;
};

struct TDataSatuanKerja {
    QString Kode;
    QString Nama;
};

// Each returns empty texts (and a null IdLokasi) when the look-up is left without a choice.
TDataKelompokBarang PickKelompokBarang(const QString &keyword);
TDataSubKelompokBarang PickSubKelompokBarang(const QString &keyword);
TDataPropinsi PickPropinsi(const QString &keyword);
TDataBidangWilayah PickBidangWilayah(const QString &keyword);
TDataSatuanKerja PickSatuanKerja(const QString &keyword);
