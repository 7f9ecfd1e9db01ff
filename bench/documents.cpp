// Document speed: (a) a regulation list of a whole year, its header statement and its line
// statement (20,000 regulations of 10 lines each), opened through TKvDB::OpenReadOnly against the
// mariadb command-line client running the same two statements; (b) saving a regulation of 50
// lines through the temporary table (filling it and SaveDocument) against the client running
// the same statements in one session.
//
//   bench_documents [--documents N] [--runs N]
//
// Uses the server of the test environment (INV_TEST_DB_*; scripts/bench starts one when they
// are not set) and a database of its own that is dropped afterwards.

#include "BenchTools.h"
#include "TestServer.h"
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "util/KvFunctions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace TestSupport;

namespace {

void Fill(TTestDatabase &t, int documents)
{
    t.Exec(QString("insert into adm_reg_1 (id, no, nomor, instansi, tgldibuat, judul, iduser) "
                   "select seq, 1 + seq mod 500, concat(lpad(1 + seq mod 500, 3, '0'), '/Per.Dir/RSU/I/2024'), 'RSU', "
                   "'2024-01-01 08:00:00' + interval (seq mod 365) day, concat('Peraturan tentang pelayanan ', seq), 1 "
                   "from seq_1_to_%1")
               .arg(documents));
    t.Exec(QString("insert into adm_reg_1_dtl (id_header, idx, jenis, keterangan) "
                   "select h.seq, l.seq, elt(1 + l.seq mod 3, 'menimbang', 'mengingat', 'menetapkan'), "
                   "concat('bahwa untuk meningkatkan mutu pelayanan perlu ditetapkan ketentuan nomor ', l.seq) "
                   "from seq_1_to_%1 h, seq_1_to_10 l")
               .arg(documents));
}

// The 50 lines of the saved regulation, as statements on the temporary table.
QStringList LineInserts(const QString &temp)
{
    static const char *const groups[] = {"menimbang", "mengingat", "menetapkan"};
    QStringList out;
    for (int i = 1; i <= 50; ++i)
        out << QString("insert into %1 (jenis, keterangan) values ('%2', 'ketentuan nomor %3 tentang pelayanan')")
                   .arg(temp, groups[i % 3])
                   .arg(i);
    return out;
}

// What the client runs for the save: the same temporary table, lines and statements.
QString ClientSaveScript(const TDocumentKind &kind, int id)
{
    const QString temp = TempTableName(kind);
    QStringList s;
    s << "create temporary table " + temp + " (`idx` smallint(6) NOT NULL auto_increment, " + kind.details.first().tempColumns +
             ", PRIMARY KEY (`idx`))";
    s << LineInserts(temp);
    s << "START TRANSACTION";
    s << QString("INSERT INTO adm_reg_1 (id, no, nomor, instansi, tgldibuat, judul, iduser) VALUES (%1, 7, "
                 "'007/Per.Dir/RSU/III/2024', 'RSU', '2024-03-14 08:00:00', 'Peraturan', 1)")
             .arg(id);
    for (const QString &g : kind.details.first().groups) {
        s << QString("INSERT INTO adm_reg_1_dtl (id_header, idx, jenis, keterangan) SELECT %1, ROW_NUMBER() OVER "
                     "(ORDER BY b.idx) AS idx, b.jenis, b.keterangan FROM %2 b where b.idx is not null and "
                     "b.jenis = '%3' ON DUPLICATE KEY UPDATE adm_reg_1_dtl.keterangan=VALUES(adm_reg_1_dtl.keterangan)")
                 .arg(id)
                 .arg(temp, g);
        s << QString("delete from adm_reg_1_dtl where idx > (select count(idx) from %1 where jenis = '%2') and "
                     "id_header = %3 and jenis = '%2'")
                 .arg(temp, g)
                 .arg(id);
    }
    s << "COMMIT";
    return s.join(";\n") + ";\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int documents = 20000;
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--documents")
            documents = args[i + 1].toInt();
        else if (args[i] == "--runs")
            runs = qMax(1, args[i + 1].toInt());
    }

    TTestDatabase t("bench_documents");
    TKvDB db;
    const TServerAddress a = t.Address();
    db.ConnectTo(a.host, a.user, a.port, t.Name(), a.password);
    db.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + SchemaScript("`karyawan`") + "\nSET FOREIGN_KEY_CHECKS=1;");
    RefreshTerbilang(db);
    std::printf("creating %d regulations of 10 lines ...\n", documents);
    std::fflush(stdout);
    Fill(t, documents);

    // (a) The list of the year 2024, as the document list filters it.
    const TDocumentKind &kind = RegulationKinds().at(0);
    const QString range = " and date(a.tgldibuat) between '2024-01-01' and '2024-12-31'";
    const QString headerSQL = kind.listSQL + range;
    const QString lineSQL = kind.details.first().listSQL + range;
    const QString clientScript = headerSQL + ";\n" + lineSQL + ";\n";
    Bench::ClientMs(t, QString(), clientScript); // warms the buffer pool for both sides
    std::vector<double> client, open;
    int headerRows = 0;
    int lineRows = 0;
    for (int r = 0; r < runs; ++r) {
        client.push_back(Bench::ClientMs(t, QString(), clientScript));
        open.push_back(Bench::TimeMs([&] {
            std::unique_ptr<TDataset> header = db.OpenReadOnly(headerSQL);
            std::unique_ptr<TDataset> lines = db.OpenReadOnly(lineSQL);
            headerRows = header->RecordCount();
            lineRows = lines->RecordCount();
        }));
    }
    std::printf("open list (%d headers, %d lines): TKvDB %8.1f ms   mariadb client %8.1f ms   ratio %.2f\n",
                headerRows, lineRows, Bench::Median(open), Bench::Median(client), Bench::Median(open) / Bench::Median(client));
    // The header statement alone (the line statement spells every line number out with terbilang).
    std::vector<double> headerClient, headerOpen;
    for (int r = 0; r < runs; ++r) {
        headerClient.push_back(Bench::ClientMs(t, QString(), headerSQL + ";\n"));
        headerOpen.push_back(Bench::TimeMs([&] { db.OpenReadOnly(headerSQL); }));
    }
    std::printf("open headers only:                TKvDB %8.1f ms   mariadb client %8.1f ms   ratio %.2f\n",
                Bench::Median(headerOpen), Bench::Median(headerClient), Bench::Median(headerOpen) / Bench::Median(headerClient));
    const double listRatio = Bench::Median(open) / Bench::Median(client);
    Bench::PrintGoal(QString("documents: regulation list, %1 headers + %2 lines, vs the mariadb client").arg(headerRows).arg(lineRows),
                     QString::asprintf("%.2fx (%.1f s vs %.1f s); headers alone %.2fx", listRatio, Bench::Median(open) / 1000,
                                       Bench::Median(client) / 1000, Bench::Median(headerOpen) / Bench::Median(headerClient)),
                     "within 1.5x", listRatio <= 1.5);

    // (b) Saving a regulation of 50 lines.
    const QString temp = TempTableName(kind);
    const QMap<QString, QString> values = {{"no", "7"},
                                           {"nomor", QuoteSQL("007/Per.Dir/RSU/III/2024")},
                                           {"instansi", QuoteSQL("RSU")},
                                           {"tgldibuat", QuoteSQL("2024-03-14 08:00:00")},
                                           {"judul", QuoteSQL("Peraturan")},
                                           {"iduser", "1"}};
    CreateTempTable(db, kind);
    std::vector<double> saveClient, save;
    int nextId = documents + 1;
    for (int r = 0; r < runs * 4; ++r) {
        saveClient.push_back(Bench::ClientMs(t, QString(), ClientSaveScript(kind, nextId++)));
        save.push_back(Bench::TimeMs([&] {
            ClearTempTable(db, kind);
            for (const QString &line : LineInserts(temp))
                db.ExecSQL(line);
            nextId = SaveDocument(db, kind, QVariant(), values).toInt() + 1;
        }));
    }
    // The client's own start-up and login, to tell the statements' share of its time.
    std::vector<double> startup;
    for (int r = 0; r < runs; ++r)
        startup.push_back(Bench::ClientMs(t, QString(), "select 1;\n"));
    const double net = Bench::Median(saveClient) - Bench::Median(startup);
    std::printf("save 50 lines:                    store %8.1f ms   mariadb client %8.1f ms   ratio %.2f\n",
                Bench::Median(save), Bench::Median(saveClient), Bench::Median(save) / Bench::Median(saveClient));
    std::printf("                                  (client without its %.1f ms start-up: %.1f ms, ratio %.2f)\n",
                Bench::Median(startup), net, Bench::Median(save) / net);
    const double saveRatio = Bench::Median(save) / Bench::Median(saveClient);
    Bench::PrintGoal("documents: save a regulation of 50 lines vs the mariadb client",
                     QString::asprintf("%.1f ms, %.2fx (%.2fx without the client's %.0f ms start-up)", Bench::Median(save),
                                       saveRatio, Bench::Median(save) / net, Bench::Median(startup)),
                     "within 1.5x", saveRatio <= 1.5);
    return 0;
}
