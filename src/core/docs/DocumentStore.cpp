#include "docs/DocumentStore.h"

#include "catalogue/DocumentCatalogue.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "sql/KvSQL.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

namespace {

// The id as the digits of an integer; anything else is refused before it reaches a statement.
QString IdText(const QVariant &id)
{
    bool ok = false;
    const qlonglong value = id.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw EInvError(QStringLiteral("Id dokumen tidak valid: ") + id.toString());
    return QString::number(value);
}

// The condition on a group of lines ("jenis = 'menimbang'"), with an optional table prefix;
// empty for a kind whose lines form one group.
QString GroupCondition(const TDetailDesc &detail, const QString &group, const QString &prefix = QString())
{
    if (detail.groupColumn.isEmpty())
        return QString();
    return prefix + detail.groupColumn + QStringLiteral(" = ") + QuoteSQL(group);
}

// The header row: a plain insert for a new document (the server gives the id), an update of the
// stored row otherwise. Returns the document's id.
QString SaveHeader(TKvDB &db, const TDocumentKind &kind, const QVariant &id, const QMap<QString, QString> &values)
{
    TKvSQL sql;
    sql.TableName = kind.table;
    QStringList fields;
    QStringList row;
    for (const QString &column : kind.saveColumns) {
        if (column == QLatin1String("id"))
            continue;
        if (!values.contains(column))
            throw EInvError(QStringLiteral("Kolom ") + column + QStringLiteral(" tidak diberi nilai"));
        fields << column;
        row << values.value(column);
    }
    if (id.isNull()) {
        sql.SetFields(QStringList{QStringLiteral("id")} + fields);
        sql.AddValues(QStringList{QStringLiteral("NULL")} + row);
        db.ExecSQL(sql.InsertSQL());
        return QString::number(db.FDBCon()->LastInsertId());
    }
    const QString idText = IdText(id);
    sql.SetFields(fields);
    sql.AddValues(row);
    sql.SetWhereFields({QStringLiteral("id")});
    sql.SetWhereValues({QuoteSQL(idText)});
    if (db.FDBCon()->Exec(sql.UpdateSQL()) == 0) {
        // No changed row: either nothing differed, or another workstation deleted the document;
        // saving the lines of a deleted document must not look like a success.
        const QVariant found =
            db.GetValue("select count(*) from " + kind.table + " where id = " + QuoteSQL(idText), ftInteger);
        if (found.toInt() == 0)
            throw EInvError(QStringLiteral("Dokumen tidak ditemukan, mungkin sudah dihapus"));
    }
    return idText;
}

// The lines of the temporary table, group after group: numbered 1, 2, 3 ... in screen order
// (the temporary table's idx), stored lines overwritten in place, surplus ones deleted.
void SaveLines(TKvDB &db, const TDocumentKind &kind, const QString &id)
{
    const TDetailDesc &detail = kind.detail;
    const QString temp = TempTableName(kind);
    if (!detail.groupColumn.isEmpty()) {
        // A line outside every group would be saved nowhere and silently lost.
        QStringList quoted;
        for (const QString &g : detail.groups)
            quoted << QuoteSQL(g);
        const QVariant stray = db.GetValue("select count(*) from " + temp + " where " + detail.groupColumn +
                                               " is null or " + detail.groupColumn + " not in (" +
                                               quoted.join(QLatin1Char(',')) + ")",
                                           ftInteger);
        if (stray.toInt() > 0)
            throw EInvError(QStringLiteral("Ada baris tanpa ") + detail.groupColumn);
    }

    const QStringList groups = detail.groupColumn.isEmpty() ? QStringList{QString()} : detail.groups;
    QStringList keys{detail.headerKey, QStringLiteral("idx")};
    if (!detail.groupColumn.isEmpty())
        keys << detail.groupColumn;
    QStringList selected;
    for (const QString &column : detail.columns)
        selected << QStringLiteral("b.") + column;

    for (const QString &group : groups) {
        const QString selectCondition = GroupCondition(detail, group, QStringLiteral("b."));
        const QString condition = GroupCondition(detail, group);
        TKvSQL sql;
        sql.TableName = detail.table;
        sql.Mode = smUpsert;
        sql.SetKeyFields(keys);
        sql.SetFields(QStringList{detail.headerKey, QStringLiteral("idx")} + detail.columns);
        // ROW_NUMBER over idx numbers in screen order whatever order the server reads the rows
        // in (a user variable counts in reading order, which ORDER BY does not govern).
        sql.SelectText = "SELECT " + id + ", ROW_NUMBER() OVER (ORDER BY b.idx) AS idx, " + selected.join(", ") +
                         " FROM " + temp + " b where b.idx is not null" +
                         (selectCondition.isEmpty() ? QString() : " and " + selectCondition);
        db.ExecSQL(sql.InsertSelectSQL());

        QString remove = "delete from " + detail.table + " where idx > (select count(idx) from " + temp;
        if (!condition.isEmpty())
            remove += " where " + condition;
        remove += ") and " + detail.headerKey + " = " + id;
        if (!condition.isEmpty())
            remove += " and " + condition;
        db.ExecSQL(remove);
    }
}

} // namespace

int NextSequence(TKvDB &db, const TDocumentKind &kind, int year)
{
    const QVariant last = db.GetValue("SELECT COALESCE(MAX(`no`),0) `no` FROM `" + kind.table + "` WHERE YEAR(" +
                                          kind.dateColumn + ") = " + QString::number(year),
                                      ftInteger);
    return last.toInt() + 1;
}

QString TempTableName(const TDocumentKind &kind)
{
    return kind.HasLines() ? QStringLiteral("temptable_") + kind.detail.table : QString();
}

void CreateTempTable(TKvDB &db, const TDocumentKind &kind)
{
    if (!kind.HasLines())
        return;
    const QString temp = TempTableName(kind);
    // TEMPORARY: never touches a permanent table and never ends an open transaction.
    db.ExecSQL("drop temporary table if exists " + temp);
    db.ExecSQL(" create temporary table if not exists " + temp +
               " (`idx` smallint(6) NOT NULL auto_increment, " + kind.detail.tempColumns + ", PRIMARY KEY (`idx`))");
    db.ExecSQL("truncate " + temp);
}

void ClearTempTable(TKvDB &db, const TDocumentKind &kind)
{
    if (kind.HasLines())
        db.ExecSQL("truncate " + TempTableName(kind));
}

void CopyLinesToTemp(TKvDB &db, const TDocumentKind &kind, const QVariant &id)
{
    if (!kind.HasLines())
        return;
    const TDetailDesc &detail = kind.detail;
    ClearTempTable(db, kind);
    QString sql = "insert into " + TempTableName(kind) + " select null, " + detail.columns.join(", ") + " from " +
                  detail.table + " where " + detail.headerKey + " = " + IdText(id);
    if (!detail.loadOrder.isEmpty())
        sql += " order by " + detail.loadOrder;
    db.ExecSQL(sql);
}

QVariant SaveDocument(TKvDB &db, const TDocumentKind &kind, const QVariant &id, const QMap<QString, QString> &values)
{
    TTransaction transaction(db.FDBCon());
    const QString savedId = SaveHeader(db, kind, id, values);
    if (kind.HasLines())
        SaveLines(db, kind, savedId);
    transaction.Commit();
    return savedId.toLongLong();
}

bool DeleteDocument(TKvDB &db, const TDocumentKind &kind, const QVariant &id)
{
    const QString idText = IdText(id);
    try {
        TTransaction transaction(db.FDBCon());
        db.ExecSQL("delete from " + kind.table + " where id = " + QuoteSQL(idText));
        transaction.Commit();
    } catch (const EDatabaseError &) {
        return false;
    }
    return true;
}

void PrepareSopPrint(TKvDB &db, const QVariant &id)
{
    const QString idText = IdText(id);
    // A temporary table of the session under the permanent print table's name: in this session
    // it hides the permanent one, so the report statement reads this procedure's rows and no
    // other workstation's.
    db.ExecSQL(QStringLiteral("drop temporary table if exists sop"));
    db.ExecSQL(QStringLiteral("create temporary table sop ( unit varchar(200), nomor varchar(200), revisi varchar(200), "
                              "tglterbit datetime, judul varchar(200), nojenis varchar(200), jenis varchar(200), "
                              "isi text) DEFAULT CHARSET=utf8mb4"));
    const QList<QPair<QString, QString>> sections = {
        {"PENGERTIAN", "pengertian"},
        {"TUJUAN", "tujuan"},
        {"KEBIJAKAN/ REFERENSI", "kebijakan"},
        {"PROSEDUR/ BAGAN ALUR", "prosedur"},
        // The other units are printed on one line.
        {"UNIT TERKAIT", "replace(replace(unit_lain, char(13), ''), char(10), '')"},
        {"DOKUMEN TERKAIT", "dokumen_lain"},
    };
    for (qsizetype i = 0; i < sections.size(); ++i)
        db.ExecSQL("insert into sop (nojenis,jenis,isi) (select " + QString::number(i + 1) + ", " +
                   QuoteSQL(sections[i].first) + ", " + sections[i].second + " from adm_reg_5 where id = " + idText +
                   " )");
    // The procedure's own facts on every row; the revised number is empty when it revises none.
    db.ExecSQL("update sop s, (select a.unit as unit, a.nomor as nomor, coalesce(b.nomor, '') as nomor_revisi, "
               "date(a.tglterbit) as tglterbit, a.judul as judul from adm_reg_5 a left join adm_reg_5 b "
               "on b.id = a.revisi_sblm where a.id = " +
               idText +
               ") r set s.unit = r.unit, s.nomor = r.nomor, s.revisi = r.nomor_revisi, s.tglterbit = r.tglterbit, "
               "s.judul = r.judul");
}
