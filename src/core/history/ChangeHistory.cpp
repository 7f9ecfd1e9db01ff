#include "ChangeHistory.h"

#include "auth/Login.h"
#include "auth/User.h"
#include "db/KvDB.h"
#include "schema/HistoryTriggers.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"

#include <QSysInfo>

QString HistoryWorkstation()
{
    return QSysInfo::machineHostName();
}

void SetHistorySession(TKvDB &db, const TUser &user, TConnection *con)
{
    if (!user.LoggedIn()) {
        db.ExecSQL("SET @inv_iduser = NULL, @inv_uname = NULL, @inv_komputer = NULL", con);
        return;
    }
    db.ExecSQL("SET @inv_iduser = " + QString::number(user.iduser) + ", @inv_uname = " + QuoteSQL(user.uname)
                   + ", @inv_komputer = " + QuoteSQL(HistoryWorkstation()),
               con);
}

void InstallHistorySession()
{
    TKvDB::AddAfterConnectStep(QStringLiteral("history session"), [](TKvDB &db, TConnection *con) {
        SetHistorySession(db, CurrentUser(), con);
    });
}

QString HistoryKey(const QStringList &values)
{
    return values.join('|');
}

namespace {

// One JSON side of a column's change as text (NULL for a JSON null).
QString Side(int index)
{
    const QString path = "concat('$.\"', k.kolom, '\"[" + QString::number(index) + "]')";
    return "if(json_type(json_extract(r.perubahan, " + path + ")) = 'NULL', NULL, "
           "json_unquote(json_extract(r.perubahan, " + path + ")))";
}

// LIKE patterns escape with "!" (a backslash would depend on the session's sql_mode).
// The rows of the history matching the condition, one per changed column.
QString ExpandedSQL(const QString &condition)
{
    return "select r.idriwayat, r.waktu, r.uname, r.komputer, r.tabel, r.kunci, "
           "case r.aksi when 'I' then 'Tambah' when 'U' then 'Ubah' else 'Hapus' end as aksi, "
           "k.kolom, " + Side(0) + " as lama, " + Side(1) + " as baru "
           "from riwayat r, json_table(json_keys(r.perubahan), '$[*]' columns (n for ordinality, "
           "kolom varchar(64) path '$')) k "
           "where " + condition + " order by r.idriwayat desc, k.n";
}

QString LikeText(const QString &text)
{
    QString escaped = text;
    escaped.replace("!", "!!").replace("%", "!%").replace("_", "!_");
    return escaped;
}

} // namespace

QString RowHistorySQL(const THistorySource &source, const QString &key)
{
    QStringList any{"(r.tabel = " + QuoteSQL(source.table) + " and r.kunci = " + QuoteSQL(key) + ")"};
    for (const QString &lines : source.lineTables)
        any << "(r.tabel = " + QuoteSQL(lines) + " and r.kunci like " + QuoteSQL(LikeText(key) + "|%")
                   + " escape '!')";
    return ExpandedSQL("(" + any.join(" or ") + ")");
}

QString HistoryListSQL(const THistoryFilter &filter)
{
    QStringList all{"true"};
    if (filter.from.isValid())
        all << "r.waktu >= " + QuoteDate("yyyy-mm-dd", filter.from.startOfDay());
    if (filter.to.isValid())
        all << "r.waktu < " + QuoteDate("yyyy-mm-dd", filter.to.addDays(1).startOfDay());
    if (!filter.user.isEmpty())
        all << "r.uname = " + QuoteSQL(filter.user);
    if (!filter.table.isEmpty())
        all << "r.tabel = " + QuoteSQL(filter.table);
    if (!filter.text.isEmpty()) {
        const QString like = QuoteSQL("%" + LikeText(filter.text) + "%");
        all << "(r.kunci like " + like + " escape '!' or r.perubahan like " + like + " escape '!')";
    }
    return ExpandedSQL(all.join(" and "));
}

qint64 RemoveHistoryOlderThan(TKvDB &db, const TUser &user, int years)
{
    if (!IsAdministrator(user))
        throw EInvError(QString::fromLatin1(NotAdministratorMessage));
    if (years < 1)
        throw EInvError(QStringLiteral("Jumlah tahun minimal 1"));
    // Through the history owner's procedure: the program's account has no right to delete
    // from riwayat itself.
    db.ExecSQL("call `" + QString::fromLatin1(HistoryRemovalRoutine) + "`(" + QString::number(years * 12) +
               ", @inv_riwayat_dihapus)");
    return db.GetValue("select @inv_riwayat_dihapus", ftLargeint).toLongLong();
}

void EmptyHistory(TKvDB &db)
{
    if (db.GetValue("select count(*) from information_schema.TABLES where TABLE_SCHEMA = database() "
                    "and TABLE_NAME = 'riwayat'", ftInteger).toInt() > 0)
    {
        try {
            db.ExecSQL("truncate table riwayat");
        } catch (const EDatabaseError &e) {
            // The workstations' account of a server set up for several workstations may not
            // remove the history: it stays, with the deletions of the emptying in it.
            if (e.Code() != 1142)
                throw;
        }
    }
}
