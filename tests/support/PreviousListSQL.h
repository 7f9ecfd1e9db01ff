#pragma once
// The register list statement as it was written before the code names and composed codes were
// added on the client and the regions found by their index: the reference the list test and the
// register benchmark compare the current list with (same rows, same values in the columns it
// has).

#include "TestServer.h"

#include "catalogue/AssetRegister.h"

#include "db/ClientColumns.h"
#include "db/Connection.h"
#include "db/DatasetRows.h"

#include <QString>

namespace TestSupport {

inline QString PreviousRegisterListSQL(const TAssetRegister &desc)
{
    const QString location = "CONCAT(a.kodepemilik, '.', a.kodeprovinsi, '.', a.kodekabupaten, '.', "
                             "a.kodebidanglokasi, '.', a.kodeunitbidang, '.', a.kodetahunpembelian, '.', "
                             "a.kodesatuankerja, '.', a.kodesubsatuankerja)";
    const QString goods = "CONCAT(a.kodegolongan, '.', a.kodebidang, '.', a.kodekelompok, '.', a.kodesubkelompok, "
                          "'.', a.kodesubsubkelompok, '.', a.nomorregister)";
    QString sql =
        "SELECT a.*, b.nama AS golongan, c.nama AS bidang, d.nama AS kelompok, e.nama AS subkelompok, "
        "f.nama AS subsubkelompok, g.nama AS pemilik, i.nama AS bidangwilayah, j.nama AS bidangunit, "
        "l.nama AS satuankerja, m.nama AS subsatuankerja, n.nama AS skpd, k.nama AS " + desc.yearAlias + ", "
        "prop.lokasi_propinsi, kab.lokasi_kabupatenkota, " +
        location + " AS kodelokasi, CONCAT(" + location + ", '" + KodeBarangRule() + "', " + goods + ") AS kodebarang";
    if (!desc.extraColumns.isEmpty())
        sql += ", " + desc.extraColumns;
    sql += "\nFROM " + desc.table + " a"
           "\nLEFT JOIN inv_golbarang b ON b.kode = a.kodegolongan"
           "\nLEFT JOIN inv_bidangbarang c ON c.kode = a.kodebidang"
           "\nLEFT JOIN inv_kelompokbarang d ON d.kode = a.kodekelompok"
           "\nLEFT JOIN inv_subkelompokbarang e ON e.kodekelompok = a.kodekelompok AND e.kode = a.kodesubkelompok"
           "\nLEFT JOIN inv_subsubkelompokbarang f ON f.kodekelompok = a.kodekelompok"
           " AND f.kodesubkelompok = a.kodesubkelompok AND f.kode = a.kodesubsubkelompok"
           "\nLEFT JOIN inv_pemilikbarang g ON g.kode = a.kodepemilik"
           "\nLEFT JOIN lokasi prop ON prop.lokasi_propinsi = CAST(a.kodeprovinsi AS SIGNED)"
           " AND prop.lokasi_kabupatenkota = 0"
           "\nLEFT JOIN lokasi kab ON kab.lokasi_kabupatenkota = CAST(a.kodekabupaten AS SIGNED)"
           " AND kab.lokasi_propinsi = CAST(a.kodeprovinsi AS SIGNED) AND kab.lokasi_kabupatenkota <> 0"
           "\nLEFT JOIN inv_bidangwilayah i ON i.kode = a.kodebidanglokasi"
           "\nLEFT JOIN inv_bidangunit j ON j.kodebidang = a.kodebidanglokasi AND j.kode = a.kodeunitbidang"
           "\nLEFT JOIN inv_tahunbarang k ON k.kode = a.kodetahunpembelian"
           "\nLEFT JOIN inv_satuankerja l ON l.kode = a.kodesatuankerja"
           "\nLEFT JOIN inv_subsatuankerja m ON m.kodesatuankerja = a.kodesatuankerja AND m.kode = a.kodesubsatuankerja"
           "\nLEFT JOIN inv_skpd n ON n.kode = a.kodeskpd"
           "\nWHERE TRUE";
    if (!desc.orderBy.isEmpty())
        sql += "\n" + desc.orderBy;
    return sql;
}

// The statement sql narrowed to the columns of the statement previous, in their order (columns
// sql adds are left out), for comparing the columns both have.
inline QString OnPreviousColumns(TTestDatabase &db, const QString &sql, const QString &previous)
{
    db.Exec("DROP TEMPORARY TABLE IF EXISTS previous_columns");
    db.Exec("CREATE TEMPORARY TABLE previous_columns SELECT * FROM (" + previous + ") x LIMIT 0");
    QStringList columns;
    for (const QString &row : db.Rows("SHOW COLUMNS FROM previous_columns"))
        columns << "x.`" + row.section('|', 0, 0) + "`";
    db.Exec("DROP TEMPORARY TABLE previous_columns");
    return "SELECT " + columns.join(", ") + " FROM (" + sql + ") x";
}

// The rows the list dataset reads with the statement sql and the client columns (read over a
// connection of the program's own to db's database), narrowed to the columns of the statement
// previous in its order, each row written as TTestDatabase::Rows writes it.
inline QStringList ListRowsOnPreviousColumns(TTestDatabase &db, const QString &sql, const TClientColumns &client,
                                             const QString &previous)
{
    db.Exec("DROP TEMPORARY TABLE IF EXISTS previous_columns");
    db.Exec("CREATE TEMPORARY TABLE previous_columns SELECT * FROM (" + previous + ") x LIMIT 0");
    QStringList columns;
    for (const QString &row : db.Rows("SHOW COLUMNS FROM previous_columns"))
        columns << row.section('|', 0, 0);
    db.Exec("DROP TEMPORARY TABLE previous_columns");

    const TServerAddress a = db.Address();
    TConnection con;
    con.SetHostName(a.host);
    con.SetPort(a.port);
    con.SetUser(a.user);
    con.SetPassword(a.password);
    con.SetDatabase(db.Name());
    con.Open();
    const TDatasetRows rows = FetchDatasetRows(con, sql, nullptr, 0, {}, &client);
    const int n = int(rows.fields.size());
    std::vector<int> at;
    for (const QString &column : columns) {
        int found = -1;
        for (int i = 0; i < n && found < 0; ++i)
            if (rows.fields[size_t(i)].name.compare(column, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            return {"the list has no column " + column};
        at.push_back(found);
    }
    QStringList out;
    for (int r = 0; r < rows.store.Count(); ++r) {
        QStringList values;
        for (int i : at) {
            bool isNull = false;
            const QByteArrayView value = rows.store.Value(r, i, &isNull);
            values << (isNull ? QStringLiteral("NULL") : QString::fromUtf8(value));
        }
        out << values.join('|');
    }
    return out;
}

} // namespace TestSupport
