#include "catalogue/ReportColumns.h"

#include "util/KvFunctions.h"

QString WeekdayColumn(const QString &column)
{
    return QStringLiteral("IF(DAYOFWEEK(%1) = 1, 'Minggu', IF(DAYOFWEEK(%1) = 2,'Senin', IF(DAYOFWEEK(%1) = 3,'Selasa', "
                          "IF(DAYOFWEEK(%1) = 4,'Rabu', IF(DAYOFWEEK(%1) = 5,'Kamis', IF(DAYOFWEEK(%1) = 6,'Jumat','Sabtu')))))) "
                          "as namahari")
        .arg(column);
}

QString MonthNameColumn(const QString &column)
{
    QString sql;
    for (int m = 1; m <= 11; ++m)
        sql += QStringLiteral("if(month(%1) = %2,'%3',").arg(column).arg(m).arg(IndonesianMonthNames.at(m - 1));
    sql += QStringLiteral("'%1'").arg(IndonesianMonthNames.at(11)) + QString(11, QLatin1Char(')'));
    return sql + QStringLiteral(" as namabulan");
}

QString LeaveHistoryColumns()
{
    // Only the requests of the same employee are listed: the letter speaks about that employee.
    // Without any, "-" is printed, so the line under its caption is not left blank.
    return QStringLiteral(
        "COALESCE(TRIM((SELECT GROUP_CONCAT(CONCAT('Cuti ', c2.nama, '      ', "
        "DATEDIFF(DATE(pi2.tglselesai), DATE(pi2.tglmulai))+1, ' hari', CHAR(10)) SEPARATOR '') "
        "FROM d_permohonancuti pi2 JOIN cuti c2 ON pi2.idcuti = c2.idcuti "
        "WHERE YEAR(pi2.tglmulai) = YEAR(pi.tglmulai) AND pi2.idcuti <> pi.idcuti AND pi2.idkaryawan = pi.idkaryawan)), '-') "
        "AS cutilain, DATEDIFF(DATE(pi.tglselesai), DATE(pi.tglmulai))+1 AS lamacuti");
}
