#include "CreateDatabase.h"

#include "CharsetUpgrade.h"
#include "SiblingDatabase.h"
#include "SqlResources.h"
#include "db/KvDB.h"

namespace {

const char *const ScriptEmployeeTable = "`tq_wrn_klinova`.`karyawan`";

void Status(const TStatusCallback &status, const QString &text, bool append)
{
    if (status)
        status(text, append);
}

QString DoubleQuoted(QString text)
{
    text.replace('"', "\"\"");
    return '"' + text + '"';
}

} // namespace

QString QuoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace('`', "``");
    return '`' + quoted + '`';
}

QString SchemaScript(const QString &employeeTable)
{
    QString script = SqlResource("create_database.sql");
    script.replace(QLatin1String(ScriptEmployeeTable), employeeTable);
    return script;
}

void CreateDatabase(TKvDB &db, const QString &name, const TStatusCallback &status, const QString &siblingName)
{
    Status(status, "Mencoba membuat database...", false);

    // Without the sibling database its employee foreign keys could never be satisfied: the
    // letters then reference the employees kept in the new database itself.
    const bool siblingExists = DatabaseExists(db, siblingName);
    const QString employeeTable =
        siblingExists ? QuoteIdentifier(siblingName) + ".`karyawan`" : QStringLiteral("`karyawan`");

    db.RunScript("CREATE DATABASE IF NOT EXISTS " + QuoteIdentifier(name) +
                     " CHARACTER SET '" + QString::fromLatin1(ProgramCharset) + "' COLLATE '" +
                     QString::fromLatin1(ProgramCollation) + "'; \nUSE " + QuoteIdentifier(name) + " ;\n" +
                     SchemaScript(employeeTable),
                 ";");
    // A reconnect of the connection must come back to the new database.
    db.MainConnection()->SetDatabase(name);

    db.RunScript(SqlResource("terbilang.sql"), "$$");
    db.RunScript("SET FOREIGN_KEY_CHECKS=0;\n" + SqlResource("reset.sql") + "\nSET FOREIGN_KEY_CHECKS=1;", ";");

    db.ExecSQL("delete from namadatabase");
    const QList<QPair<QString, QString>> apps = {
        {"klinova", siblingName}, {"vintora", "tq_vintora"}, {"farmelo", "tq_farmelowrn"}};
    for (int i = 0; i < apps.size(); ++i)
        db.ExecSQL("INSERT  INTO `namadatabase`(`idapp`,`appname`,`databasename`) VALUES (" + QString::number(i + 1) +
                   "," + DoubleQuoted(apps[i].first) + "," + DoubleQuoted(apps[i].second) + ")");

    RefreshSiblingDatabase(db);
    // The company profile comes from the sibling application when there is one.
    if (!db.dbklinova.isEmpty()) {
        db.ExecSQL("delete from setting");
        db.ExecSQL("insert into setting (select * from " + db.dbklinova + ".setting)");
    }

    Status(status, "Database berhasil dibuat", true);
}
