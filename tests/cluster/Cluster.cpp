// The program against a three-node Galera cluster (scripts/cluster-local, started by
// scripts/test): two workstations on two nodes save documents and code rows at the same time
// and every node ends with all of them; a workstation whose node stops goes on on another node.
#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "docs/DocumentStore.h"
#include "schema/CreateDatabase.h"
#include "schema/Restructur.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QProcess>
#include <QThread>
#include <QtTest>

#include <functional>

namespace {

// Port of node N (1..3) of the cluster that scripts/test started.
int NodePort(int node)
{
    bool ok = false;
    const int first = qEnvironmentVariableIntValue("INV_CLUSTER_PORT", &ok);
    if (!ok)
        qFatal("INV_CLUSTER_PORT is not set: run the cluster tests through scripts/test");
    return first + node - 1;
}

// The cluster's servers as setting.ini lists them, starting with the node given.
QString ServerList(int firstNode)
{
    QStringList servers;
    for (int i = 0; i < 3; ++i)
        servers << QString("127.0.0.1:%1").arg(NodePort((firstNode - 1 + i) % 3 + 1));
    return servers.join(',');
}

void ConnectTo(TKvDB &db, int firstNode, const QString &database)
{
    TConnection *con = db.MainConnection();
    con->SetHostName(ServerList(firstNode));
    con->SetUser("root");
    con->SetPassword(qEnvironmentVariable("INV_CLUSTER_PASSWORD", "plum417"));
    con->SetDatabase(database);
    con->Open();
}

// scripts/cluster-local stop-node N / start-node N for the cluster of the test run.
void ClusterCommand(const QString &command, int node)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(qEnvironmentVariable("INV_SOURCE_DIR") + "/scripts/cluster-local",
            {command, QString::number(node), "--dir", qEnvironmentVariable("INV_CLUSTER_DIR"), "--port",
             QString::number(NodePort(1))});
    QVERIFY(p.waitForFinished(-1));
    QCOMPARE(p.exitCode(), 0);
}

const TDocumentKind &Regulation() { return RegulationKinds().at(0); }

// Header values of a regulation named by the tag.
QMap<QString, QString> Values(const QString &tag)
{
    QMap<QString, QString> values;
    for (const QString &column : Regulation().saveColumns) {
        if (column == "id")
            continue;
        if (column == "no")
            values[column] = "1";
        else if (column == Regulation().dateColumn)
            values[column] = QuoteDateTime(QDateTime(QDate(2024, 3, 14), QTime(9, 30)));
        else if (column == "iduser")
            values[column] = "1";
        else
            values[column] = QuoteSQL(tag);
    }
    return values;
}

// One workstation's document: a header and one line.
void SaveRegulation(TKvDB &db, const QString &tag)
{
    ClearTempTable(db, Regulation());
    db.ExecSQL("insert into " + TempTableName(Regulation()) + " (jenis, keterangan) values ('menimbang', " +
               QuoteSQL(tag) + ")");
    SaveDocument(db, Regulation(), QVariant(), Values(tag));
}

// One workstation's new regulation of 2025 numbered by its save, as the entry form saves it.
void SaveNumbered(TKvDB &db, const QString &tag)
{
    ClearTempTable(db, Regulation());
    db.ExecSQL("insert into " + TempTableName(Regulation()) + " (jenis, keterangan) values ('menimbang', " +
               QuoteSQL(tag) + ")");
    TSaveNumbering numbering;
    numbering.date = QDate(2025, 6, 2);
    numbering.unit = "RSU";
    QMap<QString, QString> values = Values(tag);
    values["tgldibuat"] = QuoteDateTime(QDateTime(numbering.date, QTime(9, 30)));
    SaveDocument(db, Regulation(), QVariant(), values, &numbering);
}

// One workstation's code row, posted through a dataset as the code forms do.
void SaveCode(TKvDB &db, const QString &code)
{
    auto ds = db.OpenQuery("select kode, nama from inv_skpd where kode = ''");
    ds->Append();
    ds->SetValue("kode", code);
    ds->SetValue("nama", "Unit " + code);
    ds->Post();
}

// What node N holds of the test's rows: documents, their lines and code rows.
QString Counts(int node, const QString &database)
{
    TKvDB db;
    ConnectTo(db, node, database);
    // Read only after this node applied every write the cluster committed before.
    db.ExecSQL("set session wsrep_sync_wait = 1");
    const QVariant row = db.GetValue("select (select count(*) from adm_reg_1), (select count(*) from adm_reg_1_dtl), "
                                     "(select count(*) from inv_skpd where kode like 'W%')",
                                     ftString);
    QStringList parts;
    for (const QVariant &v : row.toList())
        parts << v.toString();
    return parts.join('|');
}

// Runs the work of two workstations at the same time, each in a thread of its own; the text of
// the first failure, empty when both succeeded.
QString RunTwoStations(const std::function<void(int station)> &work)
{
    std::exception_ptr failure[2];
    QThread *stations[2];
    for (int s = 0; s < 2; ++s) {
        stations[s] = QThread::create([s, &work, &failure] {
            try {
                work(s);
            } catch (...) {
                failure[s] = std::current_exception();
            }
        });
        stations[s]->start();
    }
    for (QThread *t : stations) {
        t->wait();
        delete t;
    }
    for (const std::exception_ptr &f : failure) {
        try {
            if (f)
                std::rethrow_exception(f);
        } catch (const EDatabaseError &e) {
            return QString::number(e.Code()) + " " + e.Message();
        } catch (const EInvError &e) {
            return e.Message();
        }
    }
    return QString();
}

} // namespace

class TClusterTest : public QObject {
    Q_OBJECT
    QString FDatabase;

private slots:
    void initTestCase()
    {
        FDatabase = QString("t_cluster_%1").arg(QCoreApplication::applicationPid());
        TKvDB db;
        ConnectTo(db, 1, "mysql");
        CreateDatabase(db, FDatabase);
        RestructurDatabase(db);
    }
    void cleanupTestCase()
    {
        TKvDB db;
        ConnectTo(db, 1, "mysql");
        db.ExecSQL("drop database if exists " + QuoteIdentifier(FDatabase));
    }

    void TwoWorkstationsOnTwoNodes()
    {
        const int perStation = 200;
        const QString failure = RunTwoStations([this](int s) {
            TKvDB db;
            ConnectTo(db, s + 1, FDatabase); // workstation 0 on node 1, workstation 1 on node 2
            CreateTempTable(db, Regulation());
            for (int i = 0; i < perStation; ++i) {
                SaveRegulation(db, QString("doc %1-%2").arg(s).arg(i));
                SaveCode(db, QString("W%1-%2").arg(s).arg(i));
            }
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString expected = QString("%1|%1|%1").arg(2 * perStation);
        for (int node = 1; node <= 3; ++node)
            QCOMPARE(Counts(node, FDatabase), expected);
    }

    // Two workstations on two nodes number new regulations of one year at the same time: the
    // nodes share no locks, yet no number is given twice and none is skipped.
    void NumbersOnTwoNodes()
    {
        const int perStation = 50;
        const QString failure = RunTwoStations([this](int s) {
            TKvDB db;
            ConnectTo(db, s + 1, FDatabase);
            CreateTempTable(db, Regulation());
            for (int i = 0; i < perStation; ++i)
                SaveNumbered(db, QString("numbered %1-%2").arg(s).arg(i));
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        TKvDB db;
        ConnectTo(db, 3, FDatabase);
        db.ExecSQL("set session wsrep_sync_wait = 1");
        QCOMPARE(db.GetValue("select concat(count(*), '|', count(distinct no), '|', count(distinct nomor), '|', max(no)) "
                             "from adm_reg_1 where year(tgldibuat) = 2025",
                             ftString)
                     .toString(),
                 QString("%1|%1|%1|%1").arg(2 * perStation));
    }

    void NodeStopsWhileAWorkstationWorksOnIt()
    {
        TKvDB db;
        ConnectTo(db, 3, FDatabase);
        CreateTempTable(db, Regulation());
        SaveRegulation(db, "before the stop");
        const QString before = Counts(1, FDatabase);
        ClusterCommand("stop-node", 3);
        // The next statement finds the connection gone; the data module reconnects to the next
        // node on its own, as for a restarted server.
        try {
            db.ExecSQL("select 1");
            QFAIL("the stopped node still answered");
        } catch (const EDatabaseError &e) {
            QVERIFY2(IsConnectionLostCode(e.Code()), qPrintable(QString::number(e.Code())));
            db.HandleError(nullptr, e);
        }
        QVERIFY(db.Connected());
        QCOMPARE(db.MainConnection()->ConnectedServer().port, NodePort(1));
        // The lines' temporary table belonged to the old session: the entry form makes it anew.
        CreateTempTable(db, Regulation());
        SaveRegulation(db, "after the stop");
        SaveCode(db, "W-after");
        ClusterCommand("start-node", 3);
        const QStringList b = before.split('|');
        const QString expected = QString("%1|%2|%3").arg(b[0].toInt() + 1).arg(b[1].toInt() + 1).arg(b[2].toInt() + 1);
        for (int node = 1; node <= 3; ++node)
            QCOMPARE(Counts(node, FDatabase), expected);
    }
};

QTEST_GUILESS_MAIN(TClusterTest)
#include "Cluster.moc"
