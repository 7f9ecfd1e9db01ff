/*
 * Builds the queries and checks behind the two agenda books, one for incoming letters and one for
 * outgoing. A book's kinds are the document kinds whose agendaNumber flag matches it. The incoming
 * book reads the first such kind's list query, limited to the date range. The outgoing book joins
 * one select per kind with union all, mapping each table's recipient and subject columns to shared
 * names through a per-table table. NumberIrregularities reads each kind's numbers by year, and
 * IrregularNumbers reports the gaps and repeats in them.
 */
#include "docs/AgendaBooks.h"

#include "catalogue/DocumentCatalogue.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

// To whom (or with whom, or from whom) and about what each kind is, by its table.
const QHash<QString, TAgendaColumns> &KindColumns()
{
    // The table is keyed by table name. A table missing from it gets default-constructed columns,
    // whose empty expressions are shown as ''. Only surat_masuk sets a third column.
    static const QHash<QString, TAgendaColumns> columns = {
        {"surat_masuk", {"t.pengirim", "t.perihal", "t.nomorsurat"}},
        {"adm_reg_1", {"", "t.judul"}},
        {"adm_reg_2", {"", "t.judul"}},
        {"adm_reg_3", {"", "t.judul"}},
        {"adm_reg_4", {"", "t.judul"}},
        {"adm_reg_5", {"t.unit", "t.judul"}},
        {"adm_reg_6", {"t.pihak2nama", "t.judul"}},
        {"a_suratbiasa", {"t.kepada", "t.perihal"}},
        {"b_suratketerangan", {"", "t.maksud"}},
        {"c_suratperintah", {"", "t.untuk"}},
        {"d_permohonancuti", {"t.kepada", "t.jenisijin"}},
        {"e_balasanpermohonancuti", {"", ""}},
        {"f_permohonanijin", {"t.kepada", "t.jenisijin"}},
        {"g_suratkuasa", {"", "t.isi"}},
        {"h_suratundangan", {"t.kepada", "t.perihal"}},
        {"i_suratpanggilan", {"t.instansitujuan", "t.perihal"}},
        {"j_memorandum", {"", "t.isi"}},
        {"k_pengumuman", {"", "t.tentang"}},
        {"m_suratpengantar", {"t.kepada", ""}},
        {"o_beritaacara", {"", "t.judul"}},
        {"q_rekomendasi", {"", "t.judul"}},
        {"r_daftarhadir", {"t.tempat", "t.agenda"}},
        {"s_sertifikasipelatihan", {"", "t.isi"}},
        {"s1_notulen", {"t.tempat", "t.judul"}},
        {"t_pernyataan", {"", "t.judul"}},
        {"n_lembardisposisi", {"t.asalsurat", "t.isiringkas"}},
        {"surattugas", {"t.tempat", "t.acara"}},
        {"suratperjalanandinas", {"t.tempattujuan", "t.acara"}},
        {"hasilpertemuan", {"t.tempat", "t.agenda"}},
    };
    return columns;
}

// The range as a condition on a date column: from the first day's start to the day after the last.
QString RangeCondition(const QString &column, const QDate &from, const QDate &to)
{
    // The upper bound is the start of the day after the last one, so every time on the last day is
    // included. With from equal to to, the range covers exactly that one day.
    return column + " >= " + QuoteDateTime(from.startOfDay()) + " and " + column + " < " +
           QuoteDateTime(to.addDays(1).startOfDay());
}

// A text column of the book: the expression without its surrounding blanks and at most 500
// characters of it ('' without one).
QString Shown(const QString &expression)
{
    // Blanks at both ends are trimmed before the 500-character cut.
    return expression.isEmpty() ? QStringLiteral("''") : "left(trim(" + expression + "), 500)";
}

} // namespace

QString AgendaBookName(NAgendaBook book)
{
    return book == NAgendaBook::Masuk ? QStringLiteral("buku-agenda-masuk") : QStringLiteral("buku-agenda-keluar");
}

bool AgendaBookFromName(const QString &name, NAgendaBook *book)
{
    // The name is compared against each book's name. On no match, *book is left untouched.
    for (NAgendaBook b : {NAgendaBook::Masuk, NAgendaBook::Keluar})
        if (AgendaBookName(b) == name) {
            *book = b;
            return true;
        }
    return false;
}

QString AgendaBookTitle(NAgendaBook book)
{
    return book == NAgendaBook::Masuk ? QStringLiteral("BUKU AGENDA SURAT MASUK") : QStringLiteral("BUKU AGENDA SURAT KELUAR");
}

QString AgendaBookTemplate(NAgendaBook book)
{
    return book == NAgendaBook::Masuk ? QStringLiteral("BukuAgendaSuratMasuk.tqr") : QStringLiteral("BukuAgendaSuratKeluar.tqr");
}

QList<const TDocumentKind *> AgendaBookKinds(NAgendaBook book)
{
    QList<const TDocumentKind *> kinds;
    // Kinds with agendaNumber set go to the incoming book and all others to the outgoing one, in
    // DocumentKinds order.
    for (const TDocumentKind *k : DocumentKinds())
        if (k->agendaNumber == (book == NAgendaBook::Masuk))
            kinds << k;
    return kinds;
}

TAgendaColumns AgendaColumns(const TDocumentKind &kind)
{
    return KindColumns().value(kind.table);
}

QString AgendaBookSQL(NAgendaBook book, const QDate &from, const QDate &to, const QList<const TDocumentKind *> &kinds)
{
    if (book == NAgendaBook::Masuk) {
        // This needs at least one incoming kind. The kinds argument is not used for this book, and
        // the range is joined with "and" onto the list query's own condition, using its sm. date
        // column.
        const TDocumentKind &incoming = *AgendaBookKinds(book).first();
        return "select * from (" + DocumentListSQL(incoming, QString()) + " and " +
               RangeCondition("sm." + incoming.dateColumn, from, to) + ") x order by year(x." + incoming.dateColumn +
               "), x.no, x.id";
    }
    QStringList parts;
    // urutan keeps the kinds in the order given, so rows sort first by kind, then by year, number
    // and id.
    int order = 0;
    // An empty kinds list means every outgoing kind.
    for (const TDocumentKind *k : kinds.isEmpty() ? AgendaBookKinds(book) : kinds) {
        const TAgendaColumns c = AgendaColumns(*k);
        const QString date = "t." + k->dateColumn;
        parts << "select " + QString::number(++order) + " as urutan, " + QuoteSQL(k->name) + " as jenis, t.no, t.nomor, " +
                     date + " as tanggal, year(" + date + ") as tahun, " + Shown(c.to) + " as tujuan, " +
                     Shown(c.subject) + " as perihal, t.id from " + k->table + " t where " + RangeCondition(date, from, to);
    }
    return "select * from (" + parts.join(" union all ") + ") x order by urutan, tahun, no, id";
}

QString TNumberIrregularity::Text() const
{
    // A repeat is reported first. Otherwise first 4, last 6 gives "Nomor 4 s.d. 6 terlewati".
    if (count > 1)
        return QStringLiteral("Nomor %1 dipakai %2 kali").arg(first).arg(count);
    if (last > first)
        return QStringLiteral("Nomor %1 s.d. %2 terlewati").arg(first).arg(last);
    return QStringLiteral("Nomor %1 terlewati").arg(first);
}

QList<TNumberIrregularity> IrregularNumbers(const QString &kind, int year, QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QList<TNumberIrregularity> found;
    // For [3,1,3,6] sorted to [1,3,3,6]: 1 sets expected to 2, 3 reports the gap 2..2 and a repeat
    // count of 2, and 6 reports the gap 4..5. Numbers below 1 are grouped but skipped.
    int expected = 1; // the next number the sequence should hold
    for (qsizetype i = 0; i < numbers.size();) {
        const int n = numbers.at(i);
        qsizetype same = i;
        while (same < numbers.size() && numbers.at(same) == n)
            ++same;
        if (n >= 1) {
            if (n > expected)
                found.append({kind, year, expected, n - 1, 0});
            if (same - i > 1)
                found.append({kind, year, n, n, int(same - i)});
            expected = n + 1;
        }
        i = same;
    }
    return found;
}

QList<TNumberIrregularity> NumberIrregularities(TKvDB &db, NAgendaBook book, const QDate &from, const QDate &to,
                                                const QList<const TDocumentKind *> &kinds)
{
    QList<TNumberIrregularity> found;
    // One statement per kind, the years with documents only, whatever the range.
    for (const TDocumentKind *k : kinds.isEmpty() ? AgendaBookKinds(book) : kinds) {
        std::unique_ptr<TDataset> rows = db.OpenReadOnly(
            "select year(" + k->dateColumn + ") as tahun, no from `" + k->table + "` where no is not null and year(" +
            k->dateColumn + ") between " + QString::number(from.year()) + " and " + QString::number(to.year()) +
            " order by 1, 2");
        // QMap keeps the years ascending. Each year's numbers are sorted again inside
        // IrregularNumbers.
        QMap<int, QList<int>> years;
        for (int r = 0; r < rows->RecordCount(); ++r)
            years[rows->ValueAt(r, 0).toInt()] << rows->ValueAt(r, 1).toInt();
        for (auto it = years.cbegin(); it != years.cend(); ++it)
            found << IrregularNumbers(k->name, it.key(), it.value());
    }
    return found;
}
