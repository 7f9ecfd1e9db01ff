#pragma once
// The company profile: the texts about the organisation that the printed documents carry (name,
// address, telephone, director, place name, the heads and their NIPs) and the logo picture. It
// lives in the table `setting` (rows "company" and "logo"), is held in memory for the whole run
// and is edited in the program settings dialog.
//
// Stored form of the "company" row: one line per item in index order, each the item's stored
// name (the enumeration name without its first two letters), the character DEL (127) and the
// value, every line ending with CR LF. Lines are found again by name (any order, any letter
// case); unknown names are ignored. A value that holds a line break, a backslash or DEL is
// written with escapes (\n, \r, \\, \d) so that it comes back whole; one-line values without
// backslashes are stored exactly as they are.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TKvDB;

enum NCompany {
    cpNama,
    cpAlamat,
    cpTelp,
    cpFax,
    cpPimpinan,
    cpDirektur,
    CpLokasi,
    cpIdDirektur, // the director's NIP (civil-servant number); stored as "IdDirektur"
    cpEmail,
    cpJabatan,
    cpNIK,
    cpKepalaSKPD,
    cpNIPSKPD,
    cpPengurusBarang,
    cpNIPPengurusBarang,
    // Who signs the asset data (register lists, their depreciation lists and the asset reports)
    // beside the goods custodian: "Direktur" or "KepalaSKPD" (empty counts as "KepalaSKPD").
    // Stored as "PenandaTanganAset"; added last so that older workstations, which look items up
    // by name, read the profile as before.
    cpPenandaTanganAset,
};
constexpr int CompanyItemCount = 16;

// "Nama", "Alamat", ... "NIPPengurusBarang", "PenandaTanganAset".
QString CompanyItemName(NCompany item);

// The profile in memory: 16 texts indexed by NCompany, all empty when the program starts.
QStringList &CompanyProfile();
inline QString Company(NCompany item) { return CompanyProfile().at(item); }
inline void SetCompany(NCompany item, const QString &value) { CompanyProfile()[item] = value; }
// The logo: the bytes of a JPEG picture; empty = no logo.
QByteArray &CompanyLogo();
// Empties the profile and drops the logo.
void ClearCompanyProfile();

// The stored text of 16 values (missing values count as empty).
QString CompanyText(const QStringList &values);
// Reads a stored text into 16 values: every item empty first, then each line that names an item
// gives it its value.
QStringList ParseCompanyText(const QString &text);

// Reads `setting` into the profile and the logo. A "company" row replaces all 16 items; the logo
// becomes what the "logo" row holds, so a logo removed on another workstation (empty or missing
// row) is dropped here too. Database errors propagate.
void LoadCompanyProfile(TKvDB *db = nullptr);
// Writes the profile and the logo into `setting`, both rows in one transaction.
void SaveCompanyProfile(TKvDB *db = nullptr);

// The statement of the "Company" dataset: the company values as string literals and the stored
// logo; one row when a logo row exists. The director's NIP (cpIdDirektur) is the column
// "NIPDirektur" right after "Direktur". nipColumn names the column of cpNIPSKPD ("NipSKPD" for
// the report launcher, "NIPSKPD" for the list forms). The short form has only the name, address,
// telephone and the logo (document lists).
QString CompanyDatasetSQL(const QString &nipColumn = QStringLiteral("NipSKPD"), bool shortForm = false);
// A text as a double-quoted SQL string: inner double quotes doubled. The program's sessions run
// with NO_BACKSLASH_ESCAPES, so a backslash needs nothing.
QString QuoteDoubleSQL(const QString &text);

// The signer of the asset data chosen in the profile: the position as printed ("Direktur" or
// "Kepala SKPD"), the name and the NIP.
struct TAssetSigner {
    QString Position;
    QString Name;
    QString Nip;
};
TAssetSigner AssetSigner();
// The stored values of cpPenandaTanganAset.
inline const char *const AssetSignerDirector = "Direktur";
inline const char *const AssetSignerHead = "KepalaSKPD";

// The report variables of the launcher (NamaPerusahaan ... NIPPengurusBarang, the director's NIP
// as NIPDirektur, the asset data's signer as JabatanPenandaTangan, PenandaTangan and
// NIPPenandaTangan, the e-mail address as EmailPerusahaan) with the logged-in user's name for
// NamaUser.
QStringList CompanyVariableNames();
QVariantList CompanyVariableValues(const QString &userName);
