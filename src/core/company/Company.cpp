/*
 * Keeps the company profile in process-wide statics and moves it to and from the `setting` table.
 * LoadCompanyProfile parses the "company" row and takes the "logo" row, then turns a bare employee
 * number under IdDirektur into a NIP. ParseCompanyText splits the text into lines, splits each
 * line at DEL and unescapes the value. SaveCompanyProfile writes both rows back, with CompanyText
 * escaping each value, in one transaction. The remaining functions build a dataset statement and
 * report variables from whatever profile is in memory at the time.
 */
#include "company/Company.h"

#include "db/Dataset.h"
#include "db/KvDB.h"
#include "db/Transaction.h"
#include "sql/KvSQL.h"
#include "util/KvFunctions.h"

#include <QRegularExpression>

namespace {

// The names must stay in NCompany order because CompanyItemName indexes them by the enumeration
// value. The 16 entries fill CompanyItemCount.
const char *const ItemNames[CompanyItemCount] = {
    "Nama",      "Alamat",     "Telp",  "Fax",     "Pimpinan", "Direktur",       "Lokasi",           "IdDirektur",
    "Email",     "Jabatan",    "NIK",   "KepalaSKPD", "NIPSKPD", "PengurusBarang", "NIPPengurusBarang",
    "PenandaTanganAset",
};

// DEL separates an item's name from its value on a stored line.
const QChar Del(0x7f);

// Doubling the backslash lets Unescape tell a typed backslash-n apart from a line break. For
// example, the two lines "Jl. A" and "No. 1" are stored as "Jl. A\nNo. 1" on one line.
QString Escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == Del)
            out += QLatin1String("\\d");
        else
            out += c;
    }
    return out;
}

// The reverse of Escape; a backslash before any other character stays as it is, so texts
// written before escaping existed keep their backslashes.
QString Unescape(const QString &value)
{
    // Most values hold no backslash and are returned as they are.
    if (!value.contains(QLatin1Char('\\')))
        return value;
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end is copied as an ordinary character.
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar n = value.at(i + 1);
        if (n == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('d'))
            out += Del;
        else {
            // An unknown escape such as "\x" keeps its backslash. The next character is copied on
            // the following pass, so "C:\x" comes back unchanged.
            out += c;
            continue;
        }
        // Skips the escape letter that was just decoded.
        ++i;
    }
    return out;
}

// A null database means the program's shared data module.
TKvDB *Db(TKvDB *db) { return db ? db : KvDB(); }

} // namespace

QString CompanyItemName(NCompany item)
{
    // Out-of-range items have no name and give an empty text.
    return item >= 0 && item < CompanyItemCount ? QString::fromLatin1(ItemNames[item]) : QString();
}

QStringList &CompanyProfile()
{
    // Created on first use with 16 empty texts and shared for the whole run.
    static QStringList profile(CompanyItemCount);
    return profile;
}

QByteArray &CompanyLogo()
{
    static QByteArray logo;
    return logo;
}

void ClearCompanyProfile()
{
    CompanyProfile() = QStringList(CompanyItemCount);
    CompanyLogo().clear();
}

QString CompanyText(const QStringList &values)
{
    QString text;
    for (int i = 0; i < CompanyItemCount; ++i)
        text += CompanyItemName(NCompany(i)) + Del + Escape(values.value(i)) + QLatin1String("\r\n");
    return text;
}

QStringList ParseCompanyText(const QString &text)
{
    QStringList values(CompanyItemCount);
    if (text.trimmed().isEmpty())
        return values;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Any of CR LF, CR or LF ends a line, and blank lines are dropped.
    for (const QString &line : text.split(lineBreak, Qt::SkipEmptyParts)) {
        // An item stored with an empty value splits into the name alone and is skipped. It then
        // keeps the empty text it started with.
        const QStringList pieces = line.split(Del, Qt::SkipEmptyParts);
        if (pieces.size() < 2)
            continue;
        for (int i = 0; i < CompanyItemCount; ++i) {
            // If a name occurs twice, the later line wins.
            if (pieces.at(0).compare(CompanyItemName(NCompany(i)), Qt::CaseInsensitive) == 0) {
                values[i] = Unescape(pieces.at(1));
                break;
            }
        }
    }
    return values;
}

// The director's NIP is kept under IdDirektur. Profiles written before it could be typed in may
// hold the director's employee number there instead: a short whole number naming an employee is
// replaced (in memory) by that employee's NIP, so documents never print "NIP. 1". A number that
// names no employee stays as it is (a NIP of the old nine-digit form, for instance).
static void ResolveDirectorNip(TKvDB &db)
{
    const QString value = Company(cpIdDirektur).trimmed();
    static const QRegularExpression employeeNumber(QStringLiteral("^[0-9]{1,9}$"));
    // Only a whole number of one to nine digits is taken for an employee number.
    if (!employeeNumber.match(value).hasMatch())
        return;
    // Without a sibling database name the table is looked up in the current database.
    const QString employees = (db.dbklinova.isEmpty() ? QString() : QLatin1Char('`') + db.dbklinova + QLatin1String("`.")) +
                              QStringLiteral("karyawan");
    try {
        // The value holds only digits, as checked above, so it is placed in the statement as a
        // number.
        const QString nip =
            db.GetValue("select nik from " + employees + " where idkaryawan = " + value, ftString).toString().trimmed();
        // An employee with an empty nik, or no matching employee, leaves the stored value.
        if (!nip.isEmpty())
            SetCompany(cpIdDirektur, nip);
    } catch (const EDatabaseError &) {
        // No employee table to look in: the value stays as stored.
    }
}

void LoadCompanyProfile(TKvDB *db)
{
    auto query = Db(db)->OpenQuery(QStringLiteral("select nama, nilai from `setting` "));
    QByteArray logo;
    for (query->First(); !query->Eof(); query->Next()) {
        const QString name = query->AsString(QStringLiteral("nama"));
        if (name.compare(QLatin1String("logo"), Qt::CaseInsensitive) == 0) {
            logo = query->FieldByName(QStringLiteral("nilai")).AsBytes();
        } else if (name.compare(QLatin1String("company"), Qt::CaseInsensitive) == 0) {
            const QString text = QString::fromUtf8(query->FieldByName(QStringLiteral("nilai")).AsBytes());
            // Only a "company" row replaces the profile. Without one, the items already in memory
            // stay.
            CompanyProfile() = ParseCompanyText(text);
        }
    }
    CompanyLogo() = logo;
    // Runs on every load, against the profile now in memory.
    ResolveDirectorNip(*Db(db));
}

void SaveCompanyProfile(TKvDB *db)
{
    TKvDB *kv = Db(db);
    TKvSQL sql;
    sql.Clear();
    sql.TableName = QStringLiteral("`setting`");
    sql.AutoQuote = true;
    // The upsert is keyed on nama, so the "company" row is inserted or overwritten.
    sql.Mode = smUpsert;
    sql.SetFields({QStringLiteral("nama"), QStringLiteral("nilai")});
    sql.SetKeyFields({QStringLiteral("nama")});
    sql.AddValues({QStringLiteral("company"), CompanyText(CompanyProfile())});

    const QByteArray &logo = CompanyLogo();
    const QString logoLiteral =
        logo.isEmpty() ? QStringLiteral("''") : QStringLiteral("X'") + QString::fromLatin1(logo.toHex()) + QLatin1Char('\'');

    RetryOnConflict(kv->MainConnection(), [&] {
        // The transaction is opened inside the lambda, so each run that RetryOnConflict makes
        // begins its own transaction over both statements.
        TTransaction transaction(kv->MainConnection());
        kv->ExecSQL(sql.InsertSQL());
        kv->ExecSQL(QStringLiteral(" insert into setting (nama, nilai)values('logo',") + logoLiteral +
                    QStringLiteral(")  on duplicate key update nilai=values(nilai)"));
        transaction.Commit();
    });
}

QString QuoteDoubleSQL(const QString &text)
{
    QString quoted = text;
    // For example, He said "Hi" becomes "He said ""Hi""".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CompanyDatasetSQL(const QString &nipColumn, bool shortForm)
{
    struct TColumn {
        NCompany Item;
        QString Name;
    };
    QList<TColumn> columns = {{cpNama, QStringLiteral("NamaPerusahaan")},
                              {cpAlamat, QStringLiteral("AlamatPerusahaan")},
                              {cpTelp, QStringLiteral("TelpPerusahaan")}};
    if (!shortForm)
        columns += QList<TColumn>{{cpFax, QStringLiteral("FaxPerusahaan")},
                                  {cpDirektur, QStringLiteral("Direktur")},
                                  {cpIdDirektur, QStringLiteral("NIPDirektur")},
                                  {CpLokasi, QStringLiteral("Lokasi")},
                                  {cpKepalaSKPD, QStringLiteral("KepalaSKPD")},
                                  {cpNIPSKPD, nipColumn},
                                  {cpPengurusBarang, QStringLiteral("PengurusBarang")},
                                  {cpNIPPengurusBarang, QStringLiteral("NIPPengurusBarang")}};
    QStringList parts;
    // Each value becomes a double-quoted literal under its column name. The rows come from the
    // "logo" row alone, so the statement yields one row only when that row exists.
    for (const TColumn &c : columns)
        parts << QuoteDoubleSQL(Company(c.Item)) + QLatin1Char(' ') + c.Name;
    return QStringLiteral(" select ") + parts.join(QStringLiteral(", ")) +
           QStringLiteral("   , nilai Logo from setting where nama=\"logo\" ");
}

TAssetSigner AssetSigner()
{
    // The trimmed value is compared ignoring letter case. Any other value, empty or "KepalaSKPD"
    // included, selects the head of the SKPD.
    if (Company(cpPenandaTanganAset).trimmed().compare(QLatin1String(AssetSignerDirector), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Direktur"), Company(cpDirektur), Company(cpIdDirektur)};
    return {QStringLiteral("Kepala SKPD"), Company(cpKepalaSKPD), Company(cpNIPSKPD)};
}

QStringList CompanyVariableNames()
{
    return {QStringLiteral("NamaPerusahaan"), QStringLiteral("AlamatPerusahaan"), QStringLiteral("TelpPerusahaan"),
            QStringLiteral("NamaUser"),       QStringLiteral("Direktur"),         QStringLiteral("NIPDirektur"),
            QStringLiteral("Lokasi"),         QStringLiteral("KepalaSKPD"),       QStringLiteral("NIPSKPD"),
            QStringLiteral("PengurusBarang"), QStringLiteral("NIPPengurusBarang"), QStringLiteral("JabatanPenandaTangan"),
            QStringLiteral("PenandaTangan"),  QStringLiteral("NIPPenandaTangan"),  QStringLiteral("EmailPerusahaan")};
}

QVariantList CompanyVariableValues(const QString &userName)
{
    const TAssetSigner signer = AssetSigner();
    // These 15 values must stay aligned, position by position, with the 15 names of
    // CompanyVariableNames.
    return {Company(cpNama),         Company(cpAlamat),           Company(cpTelp),   userName,
            Company(cpDirektur),     Company(cpIdDirektur),       Company(CpLokasi), Company(cpKepalaSKPD),
            Company(cpNIPSKPD),      Company(cpPengurusBarang),   Company(cpNIPPengurusBarang),
            signer.Position,         signer.Name,                 signer.Nip,
            Company(cpEmail)};
}
