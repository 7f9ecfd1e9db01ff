// Change history speed: (a) saving register rows one statement each (insert, then an update of
// the price) without and with the history triggers (goal: at most 1.4x), and for reference with
// the least a trigger can do, one fixed history row per write (the floor); (b) saving letters
// through SaveDocument without and with the triggers (goal: within 1.3x); (c) opening the
// history of one row among a million history rows, the statement the "Riwayat" action runs
// (goal: under 100 ms).
//
//   bench_history [--rows N] [--letters N] [--history N] [--runs N] [--explain]
//
// Uses the server of the test environment (INV_TEST_DB_*; scripts/bench starts one when they
// are not set) and a database of its own that is dropped afterwards.

#include "BenchTools.h"
#include "TestServer.h"

#include "auth/User.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "history/ChangeHistory.h"
#include "schema/CreateDatabase.h"
#include "schema/HistoryTriggers.h"
#include "schema/Restructur.h"
#include "util/KvFunctions.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

using namespace TestSupport;

namespace {

void FillCodes(TTestDatabase &t)
{
    t.Exec("INSERT INTO inv_pemilikbarang (kode, nama) VALUES ('11', 'Pemerintah Provinsi')");
    t.Exec("INSERT INTO inv_bidangwilayah (kode, nama) VALUES ('01', 'Kesehatan')");
    t.Exec("INSERT INTO inv_bidangunit (kodebidang, kode, nama) VALUES ('01', '01', 'Rumah Sakit')");
    t.Exec("INSERT INTO inv_tahunbarang (kode, nama) VALUES ('01', '2001')");
    t.Exec("INSERT INTO inv_satuankerja (kode, nama) VALUES ('01', 'Pelayanan Medis')");
    t.Exec("INSERT INTO inv_subsatuankerja (kodesatuankerja, kode, nama) VALUES ('01', '01', 'Rawat Inap')");
    t.Exec("INSERT INTO inv_skpd (kode, nama) VALUES ('1', 'RSUD Sehat')");
}

// Inserts the register rows one statement each, then changes each one's price by its id.
double SaveRegisterRows(TKvDB &db, int rows, int &serial)
{
    return Bench::TimeMs([&] {
        std::vector<quint64> ids;
        for (int i = 0; i < rows; ++i) {
            ++serial;
            db.ExecSQL(QString("INSERT INTO inv_peralatanmesin (kodegolongan, kodebidang, kodekelompok, kodesubkelompok,"
                               " kodesubsubkelompok, kodepemilik, kodeprovinsi, kodekabupaten, kodebidanglokasi,"
                               " kodeunitbidang, kodetahunpembelian, kodesatuankerja, kodesubsatuankerja, nomorregister,"
                               " nama, merek, tipe, ukuran, bahan, asalusul, kodeskpd, harga) VALUES ('02', '02', '01',"
                               " '01', '001', '11', '33', '01', '01', '01', '01', '01', '01', %1, 'Monitor %1', 'Merek',"
                               " 'T-1', '120x60', 'Besi', 'Pembelian', '1', 1500000)")
                           .arg(serial));
            ids.push_back(db.MainConnection()->LastInsertId());
        }
        for (quint64 id : ids)
            db.ExecSQL(QString("UPDATE inv_peralatanmesin SET harga = 1750000 WHERE idbarang = %1").arg(id));
    });
}

double SaveLetters(TKvDB &db, int letters)
{
    const TDocumentKind &kind = LetterKinds().at(0);
    CreateTempTable(db, kind);
    return Bench::TimeMs([&] {
        for (int i = 1; i <= letters; ++i) {
            QMap<QString, QString> values;
            for (const QString &column : kind.saveColumns) {
                if (column == "id")
                    continue;
                if (column == "no" || column == "iduser" || column.startsWith("id"))
                    values[column] = QString::number(1 + i % 500);
                else if (column == kind.dateColumn)
                    values[column] = "'2024-03-14 09:30:00'";
                else
                    values[column] = QuoteSQL(column.left(8) + " " + QString::number(i));
            }
            SaveDocument(db, kind, QVariant(), values);
        }
    });
}

// The least a history trigger does: one fixed history row for each insert and update of the
// register table, under the names of its history triggers so DropHistoryTriggers removes them.
void CreateFloorTriggers(TKvDB &db)
{
    DropHistoryTriggers(db);
    const QStringList names = HistoryTriggerNames("inv_peralatanmesin");
    const QString insert = " ON inv_peralatanmesin FOR EACH ROW INSERT INTO riwayat (tabel, kunci, aksi, perubahan) "
                           "VALUES ('inv_peralatanmesin', '1', 'U', '{}')";
    db.ExecSQL("CREATE TRIGGER " + names[0] + " AFTER INSERT" + insert);
    db.ExecSQL("CREATE TRIGGER " + names[1] + " AFTER UPDATE" + insert);
}

QString Seconds(double ms) { return QString::number(ms / 1000, 'f', 1) + " s"; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 10000;
    int letters = 10000;
    int history = 1000000;
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--rows")
            rows = args[i + 1].toInt();
        else if (args[i] == "--letters")
            letters = args[i + 1].toInt();
        else if (args[i] == "--history")
            history = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = qMax(1, args[i + 1].toInt());
    }

    TTestDatabase t("bench_history");
    const TServerAddress a = t.Address();
    TKvDB &db = *KvDB();
    db.ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    CreateDatabase(db, t.Name());
    RestructurDatabase(db);
    FillCodes(t);
    TUser user;
    user.iduser = 1;
    user.idlevel = 1;
    user.uname = "admin";
    SetHistorySession(db, user);

    // Rounds of a part of the work without and with the triggers, in turns, so a change of the
    // machine's load meanwhile weighs on both alike.
    double registerWithout = 0, registerWith = 0, registerFloor = 0, lettersWithout = 0, lettersWith = 0;
    int serial = 0;
    for (int round = 0; round < runs; ++round) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool with = (pass == 1) == (round % 2 == 0);
            if (with)
                RefreshHistoryTriggers(db);
            else
                DropHistoryTriggers(db);
            (with ? registerWith : registerWithout) += SaveRegisterRows(db, rows / runs, serial);
            (with ? lettersWith : lettersWithout) += SaveLetters(db, letters / runs);
        }
        CreateFloorTriggers(db);
        registerFloor += SaveRegisterRows(db, rows / runs, serial);
    }
    DropHistoryTriggers(db);
    const QString recorded = t.Scalar("SELECT COUNT(*) FROM riwayat WHERE perubahan <> '{}'");
    const double registerRatio = registerWith / registerWithout;
    const double lettersRatio = lettersWith / lettersWithout;
    Bench::PrintGoal(QString("history: %1 register rows inserted and updated one statement each, with / without history "
                             "triggers").arg(rows),
                     QString("%1x (%2 vs %3)").arg(registerRatio, 0, 'f', 2).arg(Seconds(registerWith), Seconds(registerWithout)),
                     "at most 1.4x", registerRatio <= 1.4);
    std::printf("floor: the same with a trigger that only inserts one fixed history row: %.2fx (%s)\n",
                registerFloor / registerWithout, qPrintable(Seconds(registerFloor)));
    Bench::PrintGoal(QString("history: %1 letters saved (SaveDocument), with / without history triggers").arg(letters),
                     QString("%1x (%2 vs %3)").arg(lettersRatio, 0, 'f', 2).arg(Seconds(lettersWith), Seconds(lettersWithout)),
                     "within 1.3x", lettersRatio <= 1.3);
    std::printf("history rows written by the history triggers: %s\n", qPrintable(recorded));

    // A million history rows over 100,000 rows of 20 tables, ten changes per row.
    std::printf("creating %d history rows ...\n", history);
    std::fflush(stdout);
    t.Exec("DELETE FROM riwayat");
    t.Exec(QString("INSERT INTO riwayat (waktu, iduser, uname, komputer, tabel, kunci, aksi, perubahan) "
                   "SELECT '2020-01-01' + INTERVAL (seq DIV 50) MINUTE, 1, 'admin', 'ws1', "
                   "ELT(1 + seq MOD 20, 'inv_peralatanmesin', 'inv_tanah', 'inv_ruang', 'inv_medisnonmedis', 'karyawan', "
                   "'a_suratbiasa', 'b_suratketerangan', 'c_suratperintah', 'jabatan', 'user', 'adm_reg_1', 'adm_reg_1_dtl', "
                   "'adm_reg_2', 'adm_reg_3', 'inv_golbarang', 'inv_skpd', 'lokasi', 'user_level', 'user_hakakses', 'setting'), "
                   "(seq DIV 20) MOD 5000, 'U', CONCAT('{\"nama\":[\"lama ', seq, '\", \"baru ', seq, '\"],"
                   "\"harga\":[\"1000\", \"2000\"]}') FROM seq_1_to_%1").arg(history));
    t.Exec("ANALYZE TABLE riwayat");
    const QString sql = RowHistorySQL({"inv_peralatanmesin", {"id"}, {}}, "4321");
    if (args.contains("--explain"))
        for (const QString &row : t.Rows("EXPLAIN " + sql))
            std::printf("explain: %s\n", qPrintable(row));
    std::vector<double> open;
    int lines = 0;
    for (int r = 0; r < runs; ++r)
        open.push_back(Bench::TimeMs([&] {
            std::unique_ptr<TDataset> ds = db.OpenReadOnly(sql);
            lines = ds->RecordCount();
        }));
    const double client = Bench::ClientMs(t, sql);
    const double median = Bench::Median(open);
    Bench::PrintGoal(QString("history: one row's history among %1 history rows").arg(history),
                     QString("%1 ms, %2 lines (the mariadb client %3 ms with its start-up)")
                         .arg(median, 0, 'f', 1).arg(lines).arg(client, 0, 'f', 0),
                     "under 100 ms", median < 100);
    return 0;
}
