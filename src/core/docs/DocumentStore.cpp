#include "docs/DocumentStore.h"

#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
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
        return QString::number(db.MainConnection()->LastInsertId());
    }
    const QString idText = IdText(id);
    sql.SetFields(fields);
    sql.AddValues(row);
    sql.SetWhereFields({QStringLiteral("id")});
    sql.SetWhereValues({QuoteSQL(idText)});
    if (db.MainConnection()->Exec(sql.UpdateSQL()) == 0) {
        // No changed row: either nothing differed, or another workstation deleted the document;
        // saving the lines of a deleted document must not look like a success.
        const QVariant found =
            db.GetValue("select count(*) from " + kind.table + " where id = " + QuoteSQL(idText), ftInteger);
        if (found.toInt() == 0)
            throw EInvError(QStringLiteral("Dokumen tidak ditemukan, mungkin sudah dihapus"));
    }
    return idText;
}

// The temporary table's column of each stored column.
QStringList TempFields(const TDetailDesc &detail)
{
    return detail.tempFields.isEmpty() ? detail.columns : detail.tempFields;
}

// Whether the detail table's lines belong to the document whose header has the value (as SQL
// text, quoted) in the detail's choosing column.
bool Chosen(const TDetailDesc &detail, const QString &quotedValue)
{
    return detail.whenColumn.isEmpty() || quotedValue == QuoteSQL(detail.whenValue);
}

// Refuses the lines of a temporary table that cannot be saved, before anything is written: a
// line outside every group (it would be saved nowhere), a line without a column it must fill, or
// more lines than the stored idx column holds.
void CheckLines(TKvDB &db, const TDetailDesc &detail)
{
    const QString temp = TempTableName(detail);
    if (!detail.groupColumn.isEmpty()) {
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
    for (const auto &[column, message] : detail.required) {
        const QVariant empty = db.GetValue("select count(*) from " + temp + " where " + column + " is null", ftInteger);
        if (empty.toInt() > 0)
            throw EInvError(message);
    }
    QString largest = "select coalesce(max(n), 0) from (select count(*) n from " + temp;
    if (!detail.groupColumn.isEmpty())
        largest += " group by " + detail.groupColumn;
    largest += ") c";
    if (db.GetValue(largest, ftInteger).toInt() > detail.maxLines)
        throw EInvError(QStringLiteral("Satu dokumen paling banyak berisi ") + QString::number(detail.maxLines) +
                        QStringLiteral(" baris"));
}

// The lines of a temporary table: the document's stored lines are deleted and written again
// group after group, numbered 1, 2, 3 ... in screen order (the temporary table's idx). Written
// afresh, the stored lines equal the grid whatever was moved, replaced or deleted, and no other
// document's lines are touched (several detail tables have no key on document and line).
void SaveLines(TKvDB &db, const TDetailDesc &detail, const QString &id)
{
    const QString temp = TempTableName(detail);
    db.ExecSQL("delete from " + detail.table + " where " + detail.headerKey + " = " + id);
    const QStringList groups = detail.groupColumn.isEmpty() ? QStringList{QString()} : detail.groups;
    QStringList selected;
    for (const QString &column : TempFields(detail))
        selected << QStringLiteral("b.") + column;
    for (const QString &group : groups) {
        const QString condition = GroupCondition(detail, group, QStringLiteral("b."));
        // ROW_NUMBER over idx numbers in screen order whatever order the server reads the rows
        // in (a user variable counts in reading order, which ORDER BY does not govern).
        const QString idx = detail.serverIdx ? QStringLiteral("NULL") : QStringLiteral("ROW_NUMBER() OVER (ORDER BY b.idx)");
        db.ExecSQL("insert into " + detail.table + " (" + detail.headerKey + ", idx, " + detail.columns.join(", ") +
                   ") select " + id + ", " + idx + ", " + selected.join(", ") + " from " + temp +
                   " b where b.idx is not null" + (condition.isEmpty() ? QString() : " and " + condition) +
                   " order by b.idx");
    }
}

// How often a numbered save is tried before a conflict is reported: in a cluster every two saves
// of a kind made at once conflict, and a busy kind may see several in a row.
constexpr int NumberedSaveAttempts = 20;

// Takes the kind's row of the numbering table for the rest of the transaction. The row is
// always changed (its count of saves goes up): on one server a second save of the kind waits
// here until the first has committed; in a cluster, where the wait is not shared between the
// nodes, the changed row makes the later of two such commits fail as a conflict.
void TakeNumberingTurn(TKvDB &db, const TDocumentKind &kind)
{
    db.ExecSQL("insert into nomor_urut (tabel, simpan) values (" + QuoteSQL(kind.table) +
               ", 1) on duplicate key update simpan = simpan + 1");
}

// The sequence (and for automatic numbering the number) of a new document, taken in its turn:
// the year's largest sequence plus one, read after every earlier save of the kind has committed.
void TakeNumber(TKvDB &db, const TDocumentKind &kind, TSaveNumbering &numbering, QMap<QString, QString> &values)
{
    TakeNumberingTurn(db, kind);
    numbering.sequence = NextSequence(db, kind, numbering.date.year());
    values.insert(QStringLiteral("no"), QString::number(numbering.sequence));
    numbering.number.clear();
    if (numbering.automatic) {
        numbering.number = DocumentNumber(kind, numbering.sequence, numbering.unit, numbering.date, numbering.numberValue);
        values.insert(QStringLiteral("nomor"), QuoteSQL(numbering.number));
    }
}

} // namespace

void CreateNumberingTable(TKvDB &db)
{
    db.ExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS `nomor_urut` (\n"
                              "  `tabel` VARCHAR(64) NOT NULL,\n"
                              "  `simpan` BIGINT UNSIGNED NOT NULL DEFAULT 0,\n"
                              "  PRIMARY KEY (`tabel`)\n"
                              ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
}

int NextSequence(TKvDB &db, const TDocumentKind &kind, int year)
{
    const QVariant last = db.GetValue("SELECT COALESCE(MAX(`no`),0) `no` FROM `" + kind.table + "` WHERE YEAR(" +
                                          kind.dateColumn + ") = " + QString::number(year),
                                      ftInteger);
    return last.toInt() + 1;
}

QString LastSavedUnit(TKvDB &db, const TDocumentKind &kind, int iduser)
{
    if (kind.unitColumn.isEmpty() || iduser <= 0)
        return QString();
    return db.GetValue("SELECT `" + kind.unitColumn + "` FROM `" + kind.table + "` WHERE `iduser` = " +
                           QString::number(iduser) + " ORDER BY `id` DESC LIMIT 1",
                       ftString)
        .toString();
}

QString TempTableName(const TDetailDesc &detail)
{
    return QStringLiteral("temptable_") + (detail.tempName.isEmpty() ? detail.table : detail.tempName);
}

QString TempTableName(const TDocumentKind &kind)
{
    return kind.HasLines() ? TempTableName(kind.details.first()) : QString();
}

void CreateTempTable(TKvDB &db, const TDocumentKind &kind)
{
    for (const TDetailDesc &detail : kind.details) {
        const QString temp = TempTableName(detail);
        // TEMPORARY: never touches a permanent table and never ends an open transaction.
        db.ExecSQL("drop temporary table if exists " + temp);
        db.ExecSQL(" create temporary table if not exists " + temp +
                   " (`idx` smallint(6) NOT NULL auto_increment, " + detail.tempColumns + ", PRIMARY KEY (`idx`))");
    }
}

void ClearTempTable(TKvDB &db, const TDocumentKind &kind)
{
    for (const TDetailDesc &detail : kind.details)
        db.ExecSQL("truncate " + TempTableName(detail));
}

void CopyLinesToTemp(TKvDB &db, const TDocumentKind &kind, const QVariant &id)
{
    const QString idText = IdText(id);
    ClearTempTable(db, kind);
    for (const TDetailDesc &detail : kind.details) {
        if (!detail.whenColumn.isEmpty()) {
            const QString value = db.GetValue("select " + detail.whenColumn + " from " + kind.table + " where id = " +
                                                  idText,
                                              ftString)
                                      .toString();
            if (value != detail.whenValue)
                continue;
        }
        QString sql = "insert into " + TempTableName(detail) + " (" + TempFields(detail).join(", ") + ") select " +
                      detail.columns.join(", ") + " from " + detail.table + " where " + detail.headerKey + " = " +
                      idText;
        sql += " order by " + (detail.loadOrder.isEmpty() ? QStringLiteral("idx") : detail.loadOrder);
        db.ExecSQL(sql);
        if (!detail.afterLoad.isEmpty())
            db.ExecSQL(detail.afterLoad.arg(db.dbklinova));
    }
}

QVariant SaveDocument(TKvDB &db, const TDocumentKind &kind, const QVariant &id, const QMap<QString, QString> &values,
                      TSaveNumbering *numbering)
{
    QList<const TDetailDesc *> chosen;
    for (const TDetailDesc &detail : kind.details)
        if (Chosen(detail, values.value(detail.whenColumn)))
            chosen << &detail;
    for (const TDetailDesc *detail : chosen)
        CheckLines(db, *detail);
    return RetryOnConflict(db.MainConnection(), [&] {
        TTransaction transaction(db.MainConnection());
        QMap<QString, QString> row = values;
        if (numbering && id.isNull())
            TakeNumber(db, kind, *numbering, row);
        const QString savedId = SaveHeader(db, kind, id, row);
        for (const TDetailDesc *detail : chosen)
            SaveLines(db, *detail, savedId);
        // A save whose COMMIT lost its answer is found again, not stored twice by a second try.
        transaction.CommitChecked();
        return QVariant(savedId.toLongLong());
    }, numbering && id.isNull() ? NumberedSaveAttempts : ConflictAttempts);
}

bool HasTempTables(TKvDB &db, const TDocumentKind &kind)
{
    for (const TDetailDesc &detail : kind.details) {
        try {
            db.ExecSQL("select 1 from " + TempTableName(detail) + " limit 0");
        } catch (const EDatabaseError &e) {
            if (e.Code() == 1146) // no such table
                return false;
            throw;
        }
    }
    return true;
}

void RestoreTempTables(TKvDB &db, const TDocumentKind &kind, const QList<TDataset *> &lines)
{
    CreateTempTable(db, kind);
    for (qsizetype i = 0; i < kind.details.size() && i < lines.size(); ++i) {
        const TDataset *set = lines[i];
        if (!set || !set->Active())
            continue;
        QStringList rows;
        for (int r = 0; r < set->RecordCount(); ++r) {
            const bool current = r == set->RecNo();
            if (current && set->State() == dsInsert)
                continue;
            QStringList values;
            for (int f = 0; f < set->FieldCount(); ++f) {
                bool isNull = false;
                QByteArray raw;
                if (current && set->State() == dsEdit) {
                    raw = set->OldRaw(f, &isNull);
                } else {
                    isNull = set->IsNullAt(r, f);
                    raw = set->RawValue(r, f);
                }
                values << (isNull ? QStringLiteral("NULL") : QuoteSQL(QString::fromUtf8(raw)));
            }
            rows << QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        if (rows.isEmpty())
            continue;
        QStringList columns;
        for (const QString &name : set->FieldNames())
            columns << QLatin1Char('`') + name + QLatin1Char('`');
        db.ExecSQL("insert into " + TempTableName(kind.details[i]) + " (" + columns.join(QStringLiteral(", ")) +
                   ") values " + rows.join(QStringLiteral(", ")));
    }
}

bool DeleteDocument(TKvDB &db, const TDocumentKind &kind, const QVariant &id)
{
    const QString idText = IdText(id);
    try {
        RetryOnConflict(db.MainConnection(), [&] {
            TTransaction transaction(db.MainConnection());
            // Not every detail table cascades from its header: the lines go first, explicitly.
            QStringList done;
            for (const TDetailDesc &detail : kind.details)
                if (!done.contains(detail.table)) {
                    db.ExecSQL("delete from " + detail.table + " where " + detail.headerKey + " = " + idText);
                    done << detail.table;
                }
            db.ExecSQL("delete from " + kind.table + " where id = " + QuoteSQL(idText));
            transaction.CommitChecked();
        });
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
