// The company profile in the `setting` table: stored text, load, save, logo and the "Company"
// dataset of the reports.
#include "TestServer.h"

#include "company/Company.h"
#include "db/Dataset.h"
#include "db/KvDB.h"
#include "schema/CreateDatabase.h"

#include <QtTest>

using namespace TestSupport;

namespace {
// Separator between an item's name and its value in the stored text, where each line is name, this
// character, value, then CR LF.
const QString Del = QString(QChar(0x7f));

// Gives every item a different value ("nilai 0", "nilai 1", …), so a comparison catches any item
// that a save and load swaps, drops or shifts.
QStringList SampleValues()
{
    QStringList v;
    for (int i = 0; i < CompanyItemCount; ++i)
        v << QString("nilai %1").arg(i);
    return v;
}
} // namespace

// Runs against a real test database: FTest runs raw SQL to check the stored rows, and FDb is the
// connection handed to the profile code under test.
class TCompanyProfileTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TTestDatabase> FTest;
    // Connects with FTest's address and database name, so it is built after FTest.
    std::unique_ptr<TKvDB> FDb;

private slots:
    // Runs once before all tests: it connects FDb and builds the schema, so every test finds a
    // setting table; if QVERIFY fails here, QtTest runs none of the tests.
    void initTestCase()
    {
        FTest = std::make_unique<TTestDatabase>("company");
        FDb = std::make_unique<TKvDB>();
        const TServerAddress a = FTest->Address();
        QVERIFY(FDb->ConnectTo(a.host, a.user, a.port, FTest->Name(), a.password));
        CreateDatabase(*FDb, FTest->Name());
    }
    // Runs before each test: it empties the setting table and the held profile, so no test sees
    // another test's rows or values.
    void init()
    {
        FTest->Exec("DELETE FROM setting");
        ClearCompanyProfile();
    }

    // Only the name is set, yet every item still gets its own line, empty values included.
    void StoredTextOfANameOnly()
    {
        QStringList v(CompanyItemCount);
        v[cpNama] = "RSU Sehat";
        const QString text = CompanyText(v);
        QVERIFY(text.startsWith("Nama" + Del + "RSU Sehat\r\nAlamat" + Del + "\r\nTelp" + Del + "\r\n"));
        // The asset signer's line comes after the fifteen older lines, which keep their order.
        QVERIFY(text.endsWith("NIPPengurusBarang" + Del + "\r\nPenandaTanganAset" + Del + "\r\n"));
        // One CR LF per item, so the line count equals CompanyItemCount however many values are
        // empty.
        QCOMPARE(text.count("\r\n"), CompanyItemCount);
        QCOMPARE(CompanyItemName(CpLokasi), QString("Lokasi"));
        QCOMPARE(CompanyItemName(cpNIPPengurusBarang), QString("NIPPengurusBarang"));
    }

    // Rows cover how tolerant the parser is: reordered lines, letter case of names, unknown names,
    // extra or empty pieces, absent items, blank text and literal backslashes.
    void ParseFindsItemsByName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("value");
        QTest::newRow("reordered") << "Telp" + Del + "123\r\nNama" + Del + "RS\r\n" << int(cpTelp) << "123";
        QTest::newRow("letter case") << "lokasi" + Del + "Semarang\n" << int(CpLokasi) << "Semarang";
        QTest::newRow("unknown line") << "Warna" + Del + "Biru\r\nNama" + Del + "RS\r\n" << int(cpNama) << "RS";
        // Only the first piece after the name is taken as the value; "lain" is ignored.
        QTest::newRow("extra pieces") << "Nama" + Del + "RS" + Del + "lain\r\n" << int(cpNama) << "RS";
        // Empty pieces between separators are skipped, so the value is RS, and a bare CR still
        // ends the line.
        QTest::newRow("empty pieces dropped") << "Nama" + Del + Del + "RS\r" << int(cpNama) << "RS";
        QTest::newRow("missing item") << "Nama" + Del + "RS\r\n" << int(cpFax) << "";
        QTest::newRow("blank text") << "  \r\n " << int(cpNama) << "";
        // A backslash is kept as it is and is not read as an escape.
        QTest::newRow("old backslash") << "Alamat" + Del + "Jl. A\\B\r\n" << int(cpAlamat) << "Jl. A\\B";
    }
    // The parse always yields CompanyItemCount values, with "" for items the text lacks, so any
    // item index can be read.
    void ParseFindsItemsByName()
    {
        QFETCH(QString, text);
        QFETCH(int, item);
        QFETCH(QString, value);
        const QStringList values = ParseCompanyText(text);
        QCOMPARE(values.size(), CompanyItemCount);
        QCOMPARE(values.at(item), value);
    }

    // Values with SQL quote characters, backslashes, line breaks, the separator itself and
    // non-Latin text must all come back unchanged.
    void SaveAndLoadRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("single quote") << "RSU St. Mary's";
        QTest::newRow("double quote") << "RS \"Sehat\"";
        QTest::newRow("backslash") << "C:\\logo\\n";
        QTest::newRow("line breaks") << "Jl. Merdeka 1\r\nSemarang\nJawa Tengah";
        QTest::newRow("DEL inside") << "a" + Del + "b";
        QTest::newRow("non-latin") << "Rumah Sakit Ümum — 医院";
    }
    void SaveAndLoadRoundTrip()
    {
        QFETCH(QString, value);
        QStringList values = SampleValues();
        values[cpNama] = value;
        values[cpAlamat] = value + " alamat";
        // CompanyProfile() is assignable, so this replaces every held item at once.
        CompanyProfile() = values;
        SaveCompanyProfile(FDb.get());
        // Clearing before the load shows that the values come from the database and not from
        // memory.
        ClearCompanyProfile();
        LoadCompanyProfile(FDb.get());
        QCOMPARE(CompanyProfile(), values);
        // The stored row keeps one line per item.
        QCOMPARE(FTest->Scalar("SELECT (LENGTH(nilai) - LENGTH(REPLACE(nilai, CHAR(10), ''))) FROM setting "
                               "WHERE nama = 'company'"),
                 QString::number(CompanyItemCount));
    }

    // Profiles written before the director's NIP could be typed in may hold the director's
    // employee number under IdDirektur: it is read as that employee's NIP (in memory; the stored
    // text stays as it is until the profile is saved).
    void DirectorNipFromAnEmployeeNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("nip");
        QTest::newRow("employee number") << "7" << "197001011995032001";
        QTest::newRow("number of no employee") << "8" << "8";
        QTest::newRow("NIP") << "198107212004071001" << "198107212004071001";
        QTest::newRow("NIP typed with spaces") << "19700101 199503 2 001" << "19700101 199503 2 001";
        QTest::newRow("empty") << "" << "";
    }
    // Employee 7 exists with a nik and employee 8 does not. A stored "7" loads as that nik, while
    // "8", NIPs (spaced or not) and empty stay as stored.
    void DirectorNipFromAnEmployeeNumber()
    {
        QFETCH(QString, stored);
        QFETCH(QString, nip);
        // Deleting first keeps a row left by an earlier data row or run from clashing with the
        // insert.
        FTest->Exec("DELETE FROM karyawan WHERE idkaryawan IN (7, 8)");
        FTest->Exec("INSERT INTO karyawan (idkaryawan, nik, nama) VALUES (7, '197001011995032001', 'dr. Direktur')");
        QStringList values(CompanyItemCount);
        values[cpNama] = "RSU Sehat";
        values[cpIdDirektur] = stored;
        CompanyProfile() = values;
        SaveCompanyProfile(FDb.get());
        ClearCompanyProfile();
        LoadCompanyProfile(FDb.get());
        QCOMPARE(Company(cpIdDirektur), nip);
        // The stored text still holds the original value followed by CR, so the lookup changes
        // only the in-memory item.
        QCOMPARE(FTest->Scalar("SELECT LOCATE(CONCAT('IdDirektur', CHAR(127), '" + stored + "', CHAR(13)), nilai) > 0"
                               " FROM setting WHERE nama = 'company'"),
                 QString("1"));
    }

    // Compares the first 17 bytes as hex: "Nama" (4) + separator (1) + "RSU Sehat" (9) + CR LF (2)
    // + "A" (1) = 17, so a one-line value is stored exactly as typed.
    void OneLineValuesKeepTheirStoredForm()
    {
        QStringList values(CompanyItemCount);
        values[cpNama] = "RSU Sehat";
        CompanyProfile() = values;
        SaveCompanyProfile(FDb.get());
        QCOMPARE(FTest->Scalar("SELECT HEX(LEFT(nilai, 17)) FROM setting WHERE nama = 'company'"),
                 QString(QByteArray("Nama\x7fRSU Sehat\r\nA").toHex().toUpper()));
        // Saving twice replaces the rows.
        SaveCompanyProfile(FDb.get());
        // Two rows, the company row and the logo row: a second save replaces them and does not add
        // rows.
        QCOMPARE(FTest->Scalar("SELECT COUNT(*) FROM setting"), QString("2"));
    }

    // The stored company text holds NIK, Email and Nama, with no CR LF after the last line; the
    // 'other' row means the load must pick the company row by its name.
    void LoadKeepsItemsOfAnotherWorkstation()
    {
        // Items that no screen edits survive a load and a save unchanged.
        FTest->Exec("INSERT INTO setting (nama, nilai) VALUES ('company', CONCAT('NIK', CHAR(127), 'N-1', CHAR(13), "
                    "CHAR(10), 'Email', CHAR(127), 'a@b.c', CHAR(13), CHAR(10), 'Nama', CHAR(127), 'RS'))");
        FTest->Exec("INSERT INTO setting (nama, nilai) VALUES ('other', 'x')");
        LoadCompanyProfile(FDb.get());
        QCOMPARE(Company(cpNIK), QString("N-1"));
        QCOMPARE(Company(cpEmail), QString("a@b.c"));
        QCOMPARE(Company(cpNama), QString("RS"));
        // Only the name changes, so NIK, which no screen edits, must be written back as loaded.
        SetCompany(cpNama, "RS Baru");
        SaveCompanyProfile(FDb.get());
        ClearCompanyProfile();
        LoadCompanyProfile(FDb.get());
        QCOMPARE(Company(cpNIK), QString("N-1"));
        QCOMPARE(Company(cpNama), QString("RS Baru"));
    }

    // With an empty setting table, the load leaves the held items alone but clears the held logo.
    void EmptyDatabaseLeavesProfileEmpty()
    {
        SetCompany(cpNama, "held");
        CompanyLogo() = "held logo";
        LoadCompanyProfile(FDb.get());
        // No company row: the items stay; no logo row: no logo.
        QCOMPARE(Company(cpNama), QString("held"));
        QVERIFY(CompanyLogo().isEmpty());
    }

    // The 600 bytes cycle through all 256 byte values, zero included, so binary content must
    // survive storage unchanged.
    void LogoRoundTripAndRemoval()
    {
        QByteArray logo;
        for (int i = 0; i < 600; ++i)
            logo.append(char(i % 256));
        CompanyLogo() = logo;
        SaveCompanyProfile(FDb.get());
        CompanyLogo().clear();
        LoadCompanyProfile(FDb.get());
        QCOMPARE(CompanyLogo(), logo);

        // The dataset has one row with the logo bytes.
        auto ds = FDb->OpenReadOnly(CompanyDatasetSQL());
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(ds->FieldByName("Logo").AsBytes(), logo);

        // Removed on another workstation: an empty stored logo clears the one held.
        FTest->Exec("UPDATE setting SET nilai = '' WHERE nama = 'logo'");
        LoadCompanyProfile(FDb.get());
        QVERIFY(CompanyLogo().isEmpty());
        // Saving an empty logo keeps the logo row with length 0, so the dataset still has its one
        // record, with empty Logo bytes.
        SaveCompanyProfile(FDb.get());
        QCOMPARE(FTest->Scalar("SELECT LENGTH(nilai) FROM setting WHERE nama = 'logo'"), QString("0"));
        ds = FDb->OpenReadOnly(CompanyDatasetSQL());
        QCOMPARE(ds->RecordCount(), 1);
        QVERIFY(ds->FieldByName("Logo").AsBytes().isEmpty());
    }

    // The dataset query reads only the logo row, so the company values are written into the SQL
    // text itself; quotes and a backslash in the name check that they still come out as stored.
    void CompanyDatasetColumns()
    {
        QStringList values = SampleValues();
        values[cpNama] = "RS \"Kasih\" St. Mary's \\ 1";
        CompanyProfile() = values;
        // Without a logo row the dataset is empty.
        auto ds = FDb->OpenReadOnly(CompanyDatasetSQL());
        // No logo row yet, so there are no records even though the profile is held in memory.
        QCOMPARE(ds->RecordCount(), 0);
        SaveCompanyProfile(FDb.get());
        ds = FDb->OpenReadOnly(CompanyDatasetSQL());
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(ds->FieldNames(), QStringList({"NamaPerusahaan", "AlamatPerusahaan", "TelpPerusahaan", "FaxPerusahaan",
                                                "Direktur", "NIPDirektur", "Lokasi", "KepalaSKPD", "NipSKPD",
                                                "PengurusBarang", "NIPPengurusBarang", "Logo"}));
        QCOMPARE(ds->AsString("NamaPerusahaan"), values[cpNama]);
        QCOMPARE(ds->AsString("Lokasi"), values[CpLokasi]);
        QCOMPARE(ds->AsString("NipSKPD"), values[cpNIPSKPD]);
        // The NIPDirektur column carries the IdDirektur item.
        QCOMPARE(ds->AsString("NIPDirektur"), values[cpIdDirektur]);
        QVERIFY(CompanyDatasetSQL().startsWith(" select "));
        QVERIFY(CompanyDatasetSQL().endsWith("   , nilai Logo from setting where nama=\"logo\" "));
        // With these arguments, only the first three company columns and Logo are selected.
        ds = FDb->OpenReadOnly(CompanyDatasetSQL("NIPSKPD", true));
        QCOMPARE(ds->FieldNames(), QStringList({"NamaPerusahaan", "AlamatPerusahaan", "TelpPerusahaan", "Logo"}));
    }

    // Names and values come in the same order, so a name's index in names gives its value in v;
    // NamaUser comes from the argument.
    void ReportVariables()
    {
        QStringList values = SampleValues();
        CompanyProfile() = values;
        const QStringList names = CompanyVariableNames();
        const QVariantList v = CompanyVariableValues("Admin");
        QCOMPARE(names.size(), 15);
        QCOMPARE(v.size(), 15);
        QCOMPARE(v.at(names.indexOf("NamaUser")).toString(), QString("Admin"));
        QCOMPARE(v.at(names.indexOf("Lokasi")).toString(), values[CpLokasi]);
        QCOMPARE(v.at(names.indexOf("NIPPengurusBarang")).toString(), values[cpNIPPengurusBarang]);
        QCOMPARE(v.at(names.indexOf("TelpPerusahaan")).toString(), values[cpTelp]);
        QCOMPARE(v.at(names.indexOf("Direktur")).toString(), values[cpDirektur]);
        QCOMPARE(v.at(names.indexOf("NIPDirektur")).toString(), values[cpIdDirektur]);
        QCOMPARE(v.at(names.indexOf("EmailPerusahaan")).toString(), values[cpEmail]);
        // The asset data's signer: the head of the SKPD unless the director is chosen.
        SetCompany(cpPenandaTanganAset, QString());
        QVariantList signer = CompanyVariableValues("Admin");
        QCOMPARE(signer.at(names.indexOf("JabatanPenandaTangan")).toString(), QString("Kepala SKPD"));
        QCOMPARE(signer.at(names.indexOf("PenandaTangan")).toString(), values[cpKepalaSKPD]);
        QCOMPARE(signer.at(names.indexOf("NIPPenandaTangan")).toString(), values[cpNIPSKPD]);
        SetCompany(cpPenandaTanganAset, "Direktur");
        signer = CompanyVariableValues("Admin");
        QCOMPARE(signer.at(names.indexOf("JabatanPenandaTangan")).toString(), QString("Direktur"));
        QCOMPARE(signer.at(names.indexOf("PenandaTangan")).toString(), values[cpDirektur]);
        QCOMPARE(signer.at(names.indexOf("NIPPenandaTangan")).toString(), values[cpIdDirektur]);
    }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TCompanyProfileTest)
#include "CompanyProfile.moc"
