/*
 * Returns fixed join text: the province is the region row with regency number 0, the regency the
 * row matching the asset's nonzero code.
 */
#include "RegionJoins.h"

QString RegionJoinsSQL()
{
    return QStringLiteral(
        "LEFT JOIN lokasi prop ON prop.lokasi_propinsi = CAST(a.kodeprovinsi AS DOUBLE)"
        " AND prop.lokasi_kabupatenkota = 0\n"
        "LEFT JOIN lokasi kab ON kab.lokasi_propinsi = CAST(a.kodeprovinsi AS DOUBLE)"
        " AND kab.lokasi_kabupatenkota = CAST(a.kodekabupaten AS DOUBLE) AND kab.lokasi_kabupatenkota <> 0");
}
