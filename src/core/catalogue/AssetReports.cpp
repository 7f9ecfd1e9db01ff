/*
 * Turns a report request into one MySQL statement. AssetReportColumns gives the report's columns.
 * For the register-based reports, SelectOfRegister builds one SELECT per register and
 * AssetReportSQL joins them with UNION ALL, so every register's SELECT must give the same columns
 * in the same order. Each column comes from the depreciation rule when DepreciationColumnSQL knows
 * it, and from the Sources table otherwise. The schedule, maintenance and disposal reports get
 * their own statements. Each report's name, title and template sit in the Reports table, found by
 * linear search.
 */
#include "AssetReports.h"

#include "catalogue/AssetCondition.h"
#include "catalogue/AssetDisposal.h"
#include "catalogue/AssetMaintenance.h"
#include "catalogue/AssetMove.h"
#include "catalogue/DepreciationRule.h"

#include "auth/Rights.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

namespace {

// Register keys in the order of AssetRegisters(); the column table below has one expression
// per register in this order.
enum { rAlat, rTanah, rMedis, rRuang, rKonstruksi, RegisterCount };

// One report column and the SQL that fills it for each register, in the enum's order.
// RegisterIndex picks the slot, so the enum above must keep the order of AssetRegisters().
struct TColumnSource {
    const char *column;
    const char *expr[RegisterCount]; // nullptr: the register has no such data (NULL)
};

// What each register gives for a report column. The common columns come first. "a.kondisi"
// stands for the asset's condition as of the report's date (every register has one, kept in
// inv_kondisi; see SelectOfRegister).
const TColumnSource Sources[] = {
    {"idbarang", {"a.idbarang", "a.idbarang", "a.idbarang", "a.idbarang", "a.idbarang"}},
    {"kodegolongan", {"a.kodegolongan", "a.kodegolongan", "a.kodegolongan", "a.kodegolongan", "a.kodegolongan"}},
    {"golongan", {"b.nama", "b.nama", "b.nama", "b.nama", "b.nama"}},
    {"kodebidang", {"a.kodebidang", "a.kodebidang", "a.kodebidang", "a.kodebidang", "a.kodebidang"}},
    {"bidang", {"c.nama", "c.nama", "c.nama", "c.nama", "c.nama"}},
    {"nomorregister", {"a.nomorregister", "a.nomorregister", "a.nomorregister", "a.nomorregister", "a.nomorregister"}},
    {"nama", {"a.nama", "a.nama", "a.nama", "a.nama", "a.nama"}},
    {"tahun", {"k.nama", "k.nama", "k.nama", "k.nama", "k.nama"}},
    {"harga", {"a.harga", "a.harga", "a.harga", "a.harga", "a.harga"}},
    {"asalusul", {"a.asalusul", "a.asalusul", nullptr, nullptr, "a.asalusul"}},
    {"keterangan", {"a.kondisi", "a.keterangan", "CONCAT_WS(', ', a.jenis, a.kondisi)", "a.keterangan", "a.keterangan"}},
    {"merktipe",
     {"CONCAT_WS(' / ', a.merek, a.tipe)", nullptr, "CONCAT_WS(' / ', a.merk, a.tipe)", "CONCAT_WS(' / ', a.merk, a.model)",
      nullptr}},
    {"ukuran", {"a.ukuran", nullptr, "a.ukuran", "a.ukuran", nullptr}},
    {"bahan", {"a.bahan", nullptr, "a.bahan", "a.bahan", nullptr}},
    {"jumlah", {"1", "1", "a.jumlah", "a.jumlah", "1"}},
    {"pabrik", {"a.pabrik", nullptr, nullptr, "a.noseri", nullptr}},
    // KIB F: the contract value is the register's price, and so is the value carried (cost, not
    // depreciated); the register keeps no other figure of the works.
    {"nilaitercatat", {nullptr, nullptr, nullptr, nullptr, "a.harga"}},
    {"rangka", {"a.rangka", nullptr, nullptr, nullptr, nullptr}},
    {"mesin", {"a.mesin", nullptr, nullptr, nullptr, nullptr}},
    {"polisi", {"a.polisi", nullptr, nullptr, nullptr, nullptr}},
    {"bpkb", {"a.bpkb", nullptr, nullptr, nullptr, nullptr}},
    {"luas", {nullptr, "a.luas", nullptr, nullptr, "a.luas"}},
    {"letakalamat", {nullptr, "a.letakalamat", nullptr, nullptr, "a.letakalamat"}},
    {"hak", {nullptr, "a.hak", nullptr, nullptr, nullptr}},
    {"sertifikattanggal", {nullptr, "a.sertifikattanggal", nullptr, nullptr, "a.sertifikattanggal"}},
    {"sertifikatnomor", {nullptr, "a.sertifikatnomor", nullptr, nullptr, "a.sertifikatnomor"}},
    {"penggunaan", {nullptr, "a.penggunaan", nullptr, nullptr, nullptr}},
    {"bangunan", {nullptr, nullptr, nullptr, nullptr, "a.bangunan"}},
    {"bertingkat", {nullptr, nullptr, nullptr, nullptr, "IF(a.bertingkat = 1, 'Bertingkat', 'Tidak')"}},
    {"beton", {nullptr, nullptr, nullptr, nullptr, "IF(a.beton = 1, 'Beton', 'Tidak')"}},
    {"tanggalmulai", {nullptr, nullptr, nullptr, nullptr, "a.tanggalmulai"}},
    {"statustanah", {nullptr, nullptr, nullptr, nullptr, "a.statustanah"}},
    {"noseri", {nullptr, nullptr, nullptr, "a.noseri", nullptr}},
    {"kondisi", {nullptr, nullptr, "a.kondisi", "a.kondisi", nullptr}},
    {"baik", {nullptr, nullptr, nullptr, "IF(a.kondisi = 'Baik', a.jumlah, 0)", nullptr}},
    {"kurangbaik", {nullptr, nullptr, nullptr, "IF(a.kondisi = 'Kurang Baik', a.jumlah, 0)", nullptr}},
    {"rusakberat", {nullptr, nullptr, nullptr, "IF(a.kondisi = 'Rusak Berat', a.jumlah, 0)", nullptr}},
};

// The depreciation figures of the year asked for, from the one rule (the rate, and the book
// value at the start of the year for the schedule, come from here too).
const char *const DepreciationColumns[] = {"masamanfaat", "penyusutantahunini", "akumulasi", "nilaibuku"};

// Gives the SQL of a depreciation figure for the year, which may be a number or an SQL expression
// such as "y.tahun". For any other column it returns an empty string, which tells SelectOfRegister
// to look in Sources instead.
QString DepreciationColumnSQL(const TAssetRegister &reg, const QString &column, const QString &year)
{
    // Only tarif, penyusutantahunini, akumulasi, nilaibuku and nilaiawal are overridden for a
    // register carried at cost. masamanfaat still falls through to the years of use below, so such
    // a register shows its age too.
    if (!reg.depreciated) {
        // Carried at cost: no rate, no depreciation, the book value is the price.
        if (column == QLatin1String("tarif") || column == QLatin1String("penyusutantahunini") ||
            column == QLatin1String("akumulasi"))
            return QStringLiteral("0");
        if (column == QLatin1String("nilaibuku") || column == QLatin1String("nilaiawal"))
            return QStringLiteral("a.harga");
    }
    if (column == QLatin1String("masamanfaat"))
        return YearsOfUseSQL(year);
    if (column == QLatin1String("tarif"))
        return QStringLiteral("a.nilaipenyusutanpertahun");
    // The opening value is the book value at the end of the year before: year "2024" gives the
    // bounded book value of "(2024)-1". The brackets keep an expression year such as y.tahun
    // whole.
    if (column == QLatin1String("nilaiawal"))
        return BoundedBookValueSQL(QStringLiteral("(") + year + QStringLiteral(")-1"));
    if (column == QLatin1String("penyusutantahunini"))
        return YearDepreciationSQL(year);
    if (column == QLatin1String("akumulasi"))
        return BoundedAccumulatedSQL(year);
    if (column == QLatin1String("nilaibuku"))
        return BoundedBookValueSQL(year);
    // An empty result marks a column that is not a depreciation figure.
    return QString();
}

// The leading columns of the register-based reports. SelectOfRegister overwrites the register and
// kodebarang slots at the index they have here. This holds because the column lists of those
// reports start with this list.
const QStringList &CommonColumns()
{
    static const QStringList columns = {"register", "idbarang",      "kodegolongan", "golongan", "kodebidang",
                                        "bidang",   "kodebarang",    "nomorregister", "nama",    "tahun",
                                        "harga"};
    return columns;
}

// A copy of a record counts as its register.
int RegisterIndex(const TAssetRegister &reg)
{
    // Subtracts the start of AssetRegisters()'s storage from the address of the entry found by
    // key. The result is the register's position in that list, which indexes the expr arrays of
    // Sources.
    return int(&AssetRegisterOf(reg.key) - AssetRegisters().constData());
}

// The goods code of an asset: golongan.bidang.kelompok.subkelompok.subsubkelompok.
const char *const KodeBarangSQL =
    "CONCAT_WS('.', a.kodegolongan, a.kodebidang, a.kodekelompok, a.kodesubkelompok, a.kodesubsubkelompok)";

// Builds one register's SELECT: every column as its expression under a backquoted alias. The
// period end is fixed once here and shared by the condition, disposal and room filters.
QString SelectOfRegister(const TAssetReportRequest &request, const TAssetRegister &reg, const QString &year)
{
    // Without a date, the period end is the last day of the year asked for: year "2024" gives
    // '2024-12-31'.
    const QDate end = request.asOf.isValid() ? request.asOf : QDate(year.toInt(), 12, 31);
    const QString endSQL = QuoteSQL(end.toString(Qt::ISODate));
    // The condition columns give the condition on the period end, before later assessments.
    const QString condition = ConditionAsOfSQL(reg, QStringLiteral("a"), endSQL);
    QStringList items;
    // A depreciation figure wins over the Sources entry. A column neither knows comes out as NULL,
    // so the register still gives that column.
    for (const QString &column : AssetReportColumns(request.report)) {
        const QString figure = DepreciationColumnSQL(reg, column, year);
        QString expr = figure.isEmpty() ? AssetReportColumnSQL(request.report, reg, column) : figure;
        // The textual replacement also reaches the condition inside composite expressions. The
        // medical register's keterangan becomes CONCAT_WS(', ', a.jenis, <condition as of the
        // period end>).
        expr.replace(QStringLiteral("a.kondisi"), condition);
        items << expr + QStringLiteral(" AS `") + column + '`';
    }
    // Sources has no entry for register or kodebarang, so both first come out as NULL. They are
    // replaced here by the register's quoted caption and the composed goods code. The index is
    // valid because items follows AssetReportColumns, which begins with CommonColumns for every
    // report that reaches this function.
    items.replace(CommonColumns().indexOf(QStringLiteral("register")),
                  QuoteSQL(reg.caption) + QStringLiteral(" AS `register`"));
    items.replace(CommonColumns().indexOf(QStringLiteral("kodebarang")),
                  QLatin1String(KodeBarangSQL) + QStringLiteral(" AS `kodebarang`"));

    // The purchase-year table is joined inner, so an asset whose year code has no row is not
    // listed. golongan and bidang are left-joined, so a missing code only leaves their names NULL.
    // The year test keeps the assets bought up to the year asked for.
    QString sql = QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ") + reg.table +
                  QStringLiteral(" a\n"
                                 " JOIN inv_tahunbarang k ON k.kode = a.kodetahunpembelian\n"
                                 " LEFT JOIN inv_golbarang b ON b.kode = a.kodegolongan\n"
                                 " LEFT JOIN inv_bidangbarang c ON c.kode = a.kodebidang\n"
                                 "WHERE ") +
                  PurchaseYearSQL() + QStringLiteral(" <= ") + year;
    // An asset disposed on or before the period end is gone by then.
    sql += QStringLiteral(" AND ") + NotDisposedSQL(reg, QStringLiteral("a"), endSQL);
    // The room card lists the assets in the room on the period end, before later moves.
    if (request.report == NAssetReport::Kir)
        sql += QStringLiteral(" AND ") + RoomAsOfSQL(QStringLiteral("a"), endSQL) + QStringLiteral(" = ") + QuoteSQL(request.room);
    return sql;
}

// One asset's schedule: a row per year from its purchase year until the book value reaches 0
// (at most 100 years: a rate of 0 never gets there). An asset that is not depreciated is listed
// at its price from its purchase year to the year asked for.
QString ScheduleSQL(const TAssetReportRequest &request, const TAssetRegister &reg)
{
    // Worked example of the depreciated case: price 1000, rate 25 per year, bought in year P.
    // Accumulated depreciation is 250, 500, 750 and 1000 in P+1 to P+4, so the rows run from P to
    // P+4 and P+4 shows a book value of 0. P+5 is dropped because the book value before it is
    // already 0.
    const QString id = QString::number(request.assetId);
    // The recursion's anchor reads only the asset with this id. If no row has it, the year list
    // and the whole result are empty.
    const QString from = QStringLiteral(" FROM %1 a JOIN inv_tahunbarang k ON k.kode = a.kodetahunpembelian"
                                        " WHERE a.idbarang = %2")
                             .arg(reg.table, id);
    const QString y = QStringLiteral("y.tahun");
    // A register carried at cost runs from the purchase year to the year of asOf, or of today, and
    // covers at least one year. Bought in 2020 with asOf in 2023 gives 2020 to 2023; bought after
    // that year gives the purchase year alone.
    const QString last = reg.depreciated
                             ? PurchaseYearSQL() + QStringLiteral(" + 99")
                             : QStringLiteral("GREATEST(%1, %2)")
                                   .arg(PurchaseYearSQL())
                                   .arg((request.asOf.isValid() ? request.asOf : QDate::currentDate()).year());
    QStringList figures;
    // Each figure takes y.tahun as its year, so it is computed separately for every row of the
    // year list.
    for (const char *column : {"masamanfaat", "nilaiawal", "penyusutantahunini", "akumulasi", "nilaibuku", "tarif"})
        figures << DepreciationColumnSQL(reg, QLatin1String(column), y) + QStringLiteral(" AS ") + QLatin1String(column);
    // The CTE yields (tahun, akhir) starting at the purchase year and adds one per row until tahun
    // reaches akhir. The outer query joins the asset again to every year for its figures and its
    // fixed columns.
    QString sql = QStringLiteral("WITH RECURSIVE y (tahun, akhir) AS (\n"
                                 " SELECT %1, %2").arg(PurchaseYearSQL(), last) + from +
                  QStringLiteral("\n UNION ALL SELECT tahun + 1, akhir FROM y WHERE tahun < akhir)\n"
                                 "SELECT y.tahun, %1, a.nama, a.nomorregister, a.harga, "
                                 "k.nama AS tahunperolehan, %2 AS kodebarang, %3 AS register\n"
                                 "FROM y JOIN %4 a ON a.idbarang = %5 JOIN inv_tahunbarang k ON k.kode = a.kodetahunpembelian\n")
                      .arg(figures.join(QStringLiteral(", ")), QLatin1String(KodeBarangSQL), QuoteSQL(reg.caption),
                           reg.table, id);
    // For a depreciated asset, the 100 generated years are cut back to the purchase year plus
    // every year whose opening book value is still above 0.
    if (reg.depreciated)
        sql += QStringLiteral("WHERE y.tahun = %1 OR %2 > 0\n")
                   .arg(PurchaseYearSQL(), BoundedBookValueSQL(QStringLiteral("(y.tahun)-1")));
    return sql + QStringLiteral("ORDER BY y.tahun");
}

} // namespace

namespace {
// Maps a report to its name in requests, its printed title and its template file.
struct TReportInfo {
    NAssetReport report;
    const char *name;
    const char *title;
    const char *templ;
};
const TReportInfo Reports[] = {
    {NAssetReport::BukuInventaris, "buku-inventaris", "BUKU INVENTARIS", "BukuInventaris.tqr"},
    {NAssetReport::KibA, "kib-a", "KARTU INVENTARIS BARANG (KIB) A\nTANAH", "KIB_A.tqr"},
    {NAssetReport::KibB, "kib-b", "KARTU INVENTARIS BARANG (KIB) B\nPERALATAN DAN MESIN", "KIB_B.tqr"},
    {NAssetReport::KibF, "kib-f", "KARTU INVENTARIS BARANG (KIB) F\nKONSTRUKSI DALAM PENGERJAAN", "KIB_F.tqr"},
    {NAssetReport::Kir, "kir", "KARTU INVENTARIS RUANGAN (KIR)", "KIR.tqr"},
    {NAssetReport::Penyusutan, "penyusutan", "LAPORAN PENYUSUTAN ASET TETAP", "PenyusutanAset.tqr"},
    {NAssetReport::JadwalPenyusutan, "jadwal-penyusutan", "JADWAL PENYUSUTAN ASET", "JadwalPenyusutan.tqr"},
    {NAssetReport::BiayaPemeliharaan, "pemeliharaan", "LAPORAN BIAYA PEMELIHARAAN ASET", "BiayaPemeliharaan.tqr"},
    {NAssetReport::AsetDihapus, "aset-dihapus", "DAFTAR ASET DIHAPUS", "AsetDihapus.tqr"},
};
// Linear search; a report value missing from Reports gets the inventory book's entry.
const TReportInfo &Info(NAssetReport report)
{
    for (const TReportInfo &info : Reports)
        if (info.report == report)
            return info;
    return Reports[0];
}
} // namespace

QString AssetReportName(NAssetReport report) { return QLatin1String(Info(report).name); }

// Exact, case-sensitive match on the name. When nothing matches, *report is left as it was.
bool AssetReportFromName(const QString &name, NAssetReport *report)
{
    for (const TReportInfo &info : Reports)
        if (name == QLatin1String(info.name)) {
            *report = info.report;
            return true;
        }
    return false;
}

// The titles hold a "\n" between heading lines and are read as UTF-8.
QString AssetReportTitle(NAssetReport report) { return QString::fromUtf8(Info(report).title); }
QString AssetReportTemplate(NAssetReport report) { return QLatin1String(Info(report).templ); }

// Indexes AssetRegisters() by the register enum, so it relies on that list's order, and the
// pointers returned point into that list. Every report not named in the switch reads all
// registers.
QList<const TAssetRegister *> AssetReportRegisters(NAssetReport report)
{
    const QList<TAssetRegister> &all = AssetRegisters();
    switch (report) {
    case NAssetReport::KibA:
        return {&all[rTanah]};
    case NAssetReport::KibB:
        return {&all[rAlat], &all[rMedis], &all[rRuang]};
    case NAssetReport::KibF:
        return {&all[rKonstruksi]};
    case NAssetReport::Kir:
        return {&all[rRuang]};
    default: {
        QList<const TAssetRegister *> list;
        for (const TAssetRegister &reg : all)
            list << &reg;
        return list;
    }
    }
}

// Keeps the fixed order of AssetReportRegisters and drops each register whose module does not
// grant haStatus.
QList<const TAssetRegister *> VisibleAssetRegisters(NAssetReport report, const TUser &user)
{
    QList<const TAssetRegister *> list;
    for (const TAssetRegister *reg : AssetReportRegisters(report))
        if (HasRight(user, reg->module, {haStatus}))
            list << reg;
    return list;
}

// Stops at the first register whose module grants haCetak. With no registers the answer is false.
bool MayPrintAssetReports(const TUser &user)
{
    for (const TAssetRegister &reg : AssetRegisters())
        if (HasRight(user, reg.module, {haCetak}))
            return true;
    return false;
}

// The register-based reports begin with CommonColumns and add their own columns. The schedule,
// maintenance and disposal reports return whole lists that match their own statements.
QStringList AssetReportColumns(NAssetReport report)
{
    QStringList columns = CommonColumns();
    switch (report) {
    case NAssetReport::BukuInventaris:
        columns << "merktipe" << "ukuran" << "bahan" << "asalusul" << "jumlah" << "keterangan";
        break;
    case NAssetReport::KibA:
        columns << "luas" << "letakalamat" << "hak" << "sertifikattanggal" << "sertifikatnomor" << "penggunaan"
                << "asalusul" << "keterangan";
        break;
    case NAssetReport::KibB:
        columns << "merktipe" << "ukuran" << "bahan" << "pabrik" << "rangka" << "mesin" << "polisi" << "bpkb"
                << "asalusul" << "jumlah" << "keterangan";
        break;
    case NAssetReport::KibF:
        columns << "bangunan" << "bertingkat" << "beton" << "luas" << "letakalamat" << "sertifikattanggal"
                << "sertifikatnomor" << "tanggalmulai" << "statustanah" << "asalusul" << "nilaitercatat" << "keterangan";
        break;
    case NAssetReport::Kir:
        columns << "merktipe" << "noseri" << "ukuran" << "bahan" << "jumlah" << "baik" << "kurangbaik" << "rusakberat"
                << "keterangan";
        break;
    case NAssetReport::Penyusutan:
        columns << "tarif";
        for (const char *column : DepreciationColumns)
            columns << QLatin1String(column);
        break;
    case NAssetReport::JadwalPenyusutan:
        // These are the same names ScheduleSQL selects, though tarif sits in a different place
        // than in that statement.
        return {"tahun", "masamanfaat", "nilaiawal", "penyusutantahunini", "akumulasi", "nilaibuku", "nama",
                "nomorregister", "harga", "tarif", "tahunperolehan", "kodebarang", "register"};
    case NAssetReport::BiayaPemeliharaan:
        return {"register", "idbarang", "kodegolongan", "kodebarang", "nomorregister", "nama", "ruangunit", "jumlah", "biaya"};
    case NAssetReport::AsetDihapus:
        return {"idpenghapusan", "tabel", "register", "idbarang", "kodebarang", "nomorregister", "nama", "harga",
                "nomorsk", "tanggal", "cara", "hasil", "keterangan"};
    }
    return columns;
}

// The report argument is not read; the expression depends only on the register and the column. An
// unknown column and an empty slot both give "NULL", for example merktipe in the land register.
QString AssetReportColumnSQL(NAssetReport, const TAssetRegister &reg, const QString &column)
{
    const int index = RegisterIndex(reg);
    for (const TColumnSource &source : Sources)
        if (column == QLatin1String(source.column))
            return source.expr[index] ? QLatin1String(source.expr[index]) : QStringLiteral("NULL");
    return QStringLiteral("NULL");
}

QString AssetReportSQL(const TAssetReportRequest &request, const QList<const TAssetRegister *> &registers)
{
    // The schedule reads one register: the one keyed by request.assetRegister, and only if it is
    // among the registers passed in. Otherwise the statement has a tahun column and no rows.
    if (request.report == NAssetReport::JadwalPenyusutan) {
        const TAssetRegister *reg = FindAssetRegister(request.assetRegister);
        if (!reg || !registers.contains(reg))
            return QStringLiteral("SELECT NULL AS tahun FROM DUAL WHERE FALSE");
        return ScheduleSQL(request, *reg);
    }
    if (request.report == NAssetReport::BiayaPemeliharaan)
        return MaintenanceCostSQL(request, registers);
    // Disposals are kept up to asOf, or today, by their date. They are listed newest first, with
    // ties broken by disposal id descending.
    if (request.report == NAssetReport::AsetDihapus)
        return QStringLiteral("SELECT * FROM (\n%1\n) x WHERE tanggal <= %2 ORDER BY tanggal DESC, idpenghapusan DESC")
            .arg(DisposedAssetsSQL(registers), QuoteSQL((request.asOf.isValid() ? request.asOf : QDate::currentDate()).toString(Qt::ISODate)));
    // The depreciation year is the year of asOf, or the current year when no date is given.
    const QString year = QString::number(request.asOf.isValid() ? request.asOf.year() : QDate::currentDate().year());
    QStringList parts;
    for (const TAssetRegister *reg : registers)
        parts << SelectOfRegister(request, *reg, year);
    // With no register to read, the first register of the report's fixed set still supplies the
    // column shape, and WHERE FALSE drops its rows.
    if (parts.isEmpty()) {
        // No register to read: the same columns, no row.
        return QStringLiteral("SELECT * FROM (") + SelectOfRegister(request, *AssetReportRegisters(request.report).first(), year) +
               QStringLiteral(") x WHERE FALSE");
    }
    // UNION ALL keeps every row of every register. The ORDER BY names output aliases, which all
    // parts share.
    return parts.join(QStringLiteral("\nUNION ALL\n")) +
           QStringLiteral("\nORDER BY kodegolongan, kodebidang, kodebarang, nomorregister, register, idbarang");
}

// Only distinct names are returned, so two rooms with the same name show once.
QString AssetRoomsSQL()
{
    return QStringLiteral("SELECT DISTINCT namaruang FROM inv_ruang ORDER BY namaruang");
}
