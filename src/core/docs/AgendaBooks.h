#pragma once
// The agenda books: "Buku Agenda Surat Masuk" lists the incoming letters received in a date
// range in agenda-number order; "Buku Agenda Surat Keluar" lists every document the office wrote
// in the range, kind by kind (in the catalogue's order) and in number order within a kind, each
// with its number, date, kind, to whom (or with whom) and subject. After the rows each book lists
// the numbers skipped or used twice in a kind and year (over the whole years the range touches):
// a gap is how an auditor finds a deleted letter.
#include <QDate>
#include <QList>
#include <QString>

class TKvDB;
struct TDocumentKind;

enum class NAgendaBook { Masuk, Keluar };

// "buku-agenda-masuk", "buku-agenda-keluar"; false for another name.
QString AgendaBookName(NAgendaBook book);
bool AgendaBookFromName(const QString &name, NAgendaBook *book);
// "BUKU AGENDA SURAT MASUK", "BUKU AGENDA SURAT KELUAR".
QString AgendaBookTitle(NAgendaBook book);
// The template's file name in the report folder ("BukuAgendaSuratMasuk.tqr"); its list of
// irregular numbers is "<base>_Selisih.tqr".
QString AgendaBookTemplate(NAgendaBook book);

// The kinds a book lists: the incoming letters, or every other kind.
QList<const TDocumentKind *> AgendaBookKinds(NAgendaBook book);
// What a kind's document is about: to whom it goes (or from whom an incoming letter comes), its
// subject and (an incoming letter) the sender's own number; SQL expressions over the kind's
// table under the alias t, empty when the kind has none. The outgoing book shows the first two,
// the search (DocumentSearch.h) looks in all three.
struct TAgendaColumns {
    QString to;
    QString subject;
    QString number = {};
};
TAgendaColumns AgendaColumns(const TDocumentKind &kind);

// The book's rows from the first to the last day (both included), of the kinds given (empty: all
// the book's kinds; the screen gives those the user may view). Incoming: nomor, tglterima,
// pengirim, nomorsurat, tglsurat, perihal, sifat, klasifikasi, disposisi. Outgoing: jenis,
// nomor, tanggal, tujuan, perihal (and urutan, tahun, no: the order).
QString AgendaBookSQL(NAgendaBook book, const QDate &from, const QDate &to,
                      const QList<const TDocumentKind *> &kinds = {});

// A sequence number skipped (a run of them: first .. last) or used more than once in a kind and
// year.
struct TNumberIrregularity {
    QString kind; // the kind's name
    int year = 0;
    int first = 0;
    int last = 0;   // skipped: the last number of the run; doubled: the same as first
    int count = 0;  // 0: skipped; more than 1: how often it was used
    // "Nomor 12 terlewati", "Nomor 12 s.d. 15 terlewati", "Nomor 7 dipakai 2 kali".
    QString Text() const;
};
// The numbers skipped or doubled of the book's kinds (or of those given) in every year from the
// first day's to the last day's, kind by kind, year by year, in number order.
QList<TNumberIrregularity> NumberIrregularities(TKvDB &db, NAgendaBook book, const QDate &from, const QDate &to,
                                                const QList<const TDocumentKind *> &kinds = {});
// The same of a list of the stored sequence numbers of one kind and year (any order).
QList<TNumberIrregularity> IrregularNumbers(const QString &kind, int year, QList<int> numbers);
