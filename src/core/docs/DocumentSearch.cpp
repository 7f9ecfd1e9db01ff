#include "docs/DocumentSearch.h"

#include "catalogue/DocumentCatalogue.h"
#include "docs/AgendaBooks.h"
#include "util/KvFunctions.h"

namespace {

// The text as a LIKE pattern matching it anywhere, with its escape clause: its own % and _
// match only themselves. The session takes backslashes as they are, so "!" escapes.
QString Pattern(const QString &text)
{
    QString escaped = text.trimmed();
    escaped.replace(QLatin1Char('!'), QLatin1String("!!"))
        .replace(QLatin1Char('%'), QLatin1String("!%"))
        .replace(QLatin1Char('_'), QLatin1String("!_"));
    return QuoteSQL(QLatin1Char('%') + escaped + QLatin1Char('%')) + QLatin1String(" escape '!'");
}

// The employee columns of the kind's own table (its roles named unqualified or with the kind's
// alias; a role read from a line table is left out).
QStringList PersonColumns(const TDocumentKind &kind)
{
    QStringList columns;
    for (const TLetterRole &role : kind.roles) {
        const QString alias = role.idColumn.section(QLatin1Char('.'), 0, -2);
        if (alias.isEmpty() || alias == kind.alias)
            columns << "t." + role.idColumn.section(QLatin1Char('.'), -1);
    }
    return columns;
}

} // namespace

QString DocumentSearchSQL(const QString &text, const QList<const TDocumentKind *> &kinds, const QString &siblingDatabase)
{
    if (text.trimmed().isEmpty() || kinds.isEmpty())
        return QStringLiteral("select 0 as urutan, '' as jenis, 0 as id, '' as nomor, null as tanggal, '' as ringkas "
                              "from dual where false");
    const QString like = Pattern(text);
    const QString employees = (siblingDatabase.isEmpty() ? QString() : siblingDatabase + ".") + "karyawan";
    QStringList parts;
    for (const TDocumentKind *k : kinds) {
        const TAgendaColumns c = AgendaColumns(*k);
        QStringList shown, matched{"t.nomor like " + like};
        for (const QString &column : {c.to, c.subject, c.number})
            if (!column.isEmpty()) {
                shown << "nullif(trim(" + column + "), '')";
                matched << column + " like " + like;
            }
        const QStringList people = PersonColumns(*k);
        if (!people.isEmpty())
            matched << "exists (select 1 from " + employees + " e where e.idkaryawan in (" + people.join(", ") +
                           ") and e.nama like " + like + ")";
        parts << "select " + QString::number(DocumentKinds().indexOf(k)) + " as urutan, " + QuoteSQL(k->name) +
                     " as jenis, t.id, t.nomor, t." + k->dateColumn + " as tanggal, left(" +
                     (shown.isEmpty() ? QStringLiteral("''") : "concat_ws(' / ', " + shown.join(", ") + ")") +
                     ", 300) as ringkas from " + k->table + " t where " + matched.join(" or ");
    }
    return "select * from (" + parts.join(" union all ") + ") x order by tanggal desc, urutan, id desc limit " +
           QString::number(SearchRowLimit);
}
