#include "Restructur.h"

#include "ColumnUpgrade.h"
#include "auth/PasswordHash.h"
#include "HistoryTriggers.h"
#include "CharsetUpgrade.h"
#include "RegionSeed.h"
#include "KeyUpgrade.h"
#include "SequenceUpgrade.h"
#include "SqlResources.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "docs/DocumentStore.h"

#include <QRegularExpression>
#include <QStringList>

QList<TUpgradeStep> ParseUpgradeScript(const QString &script)
{
    static const QRegularExpression marker(QStringLiteral("^--\\s*(create|seed):\\s*(\\S+)\\s*$"));
    QList<TUpgradeStep> steps;
    QStringList body;
    auto finish = [&]() {
        if (steps.isEmpty())
            return;
        QString sql = body.join('\n').trimmed();
        while (sql.endsWith(';'))
            sql = sql.chopped(1).trimmed();
        steps.last().sql = sql;
        body.clear();
    };
    for (QString line : script.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QRegularExpressionMatch m = marker.match(line);
        if (m.hasMatch()) {
            finish();
            TUpgradeStep step;
            step.kind = m.captured(1) == QLatin1String("create") ? TUpgradeStep::Create : TUpgradeStep::Seed;
            step.table = m.captured(2);
            steps << step;
            continue;
        }
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        if (!steps.isEmpty())
            body << line;
    }
    finish();
    return steps;
}

QList<TUpgradeStep> UpgradeSteps()
{
    QList<TUpgradeStep> steps = ParseUpgradeScript(SqlResource("upgrade.sql"));
    for (TUpgradeStep &step : steps)
        if (step.kind == TUpgradeStep::Seed && step.table == QLatin1String("lokasi"))
            step.sql = RegionSeedSQL(RegionSeedRows());
    return steps;
}

void RestructurDatabase(TKvDB &db)
{
    // First, so the tables created below match the character set of the tables they reference.
    ConvertToUtf8mb4(db);
    WidenSequenceColumns(db);
    WidenNarrowColumns(db);
    AddNewColumns(db);
    AddMissingPrimaryKeys(db);
    for (const TUpgradeStep &step : UpgradeSteps()) {
        if (step.kind == TUpgradeStep::Create) {
            db.ExecSQL(step.sql);
            continue;
        }
        // Seed only an empty table; one row is enough to tell.
        std::unique_ptr<TDataset> probe = db.OpenReadOnly("select 1 from `" + step.table + "` limit 1");
        const bool empty = probe->IsEmpty();
        probe.reset();
        if (empty)
            db.ExecSQL(step.sql);
    }
    db.RunScript(SqlResource("indexes.sql"));
    // A cover letter's lines are read, replaced and deleted by their letter; the table is there
    // only in a database that holds the documents too.
    if (db.GetValue(QStringLiteral("select count(*) from information_schema.TABLES where TABLE_SCHEMA = database()"
                                   " and TABLE_NAME = 'm_suratpengantar_dtl'"),
                    ftInteger)
            .toInt() > 0)
        db.ExecSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS `m_suratpengantar_dtl_surat` ON `m_suratpengantar_dtl`"
                                  " (`id`, `idx`)"));
    // The salted password hashes have a column of their own (auth/PasswordHash.h).
    AddPasswordHashColumn(db, QString());
    CreateNumberingTable(db);
    CreateCommitMarkTable(*db.MainConnection());
    RefreshTerbilang(db);
    // Last, so the seeds above are not recorded as changes and the triggers see the final columns.
    RefreshHistoryTriggers(db);
}

void RefreshTerbilang(TKvDB &db)
{
    // Older databases have the function that returns varchar(250) and cuts its longest words;
    // it is replaced by the current one, whose result is never cut. A database whose function
    // already has the current result type is left alone.
    std::unique_ptr<TDataset> probe = db.OpenReadOnly(QStringLiteral(
        "select lower(DTD_IDENTIFIER) from information_schema.ROUTINES "
        "where ROUTINE_SCHEMA = database() and ROUTINE_NAME = 'terbilang' and ROUTINE_TYPE = 'FUNCTION'"));
    const QString current = probe->IsEmpty() ? QString() : probe->Field(0).AsString();
    probe.reset();
    if (current.startsWith(QLatin1String("varchar(300)")))
        return;
    db.RunScript(SqlResource("terbilang.sql"), QStringLiteral("$$"));
}
