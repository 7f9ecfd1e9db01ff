// Every screen description checked against itself and against the program: named and unique
// controls, the parts each kind of field needs, checks that name described controls, written
// columns that hold the keys and every edited column (a register's: its fields, the thirteen
// codes and kodeskpd), an action of the main window carrying the screen's module number, and
// one show routine per action. The document screens (regulations and letters): their fields edit
// exactly the columns their kind saves, and their checks name described fields.
#include "admin/KaryawanUnit.h"
#include "admin/UserLevelUnit.h"
#include "admin/UserUnit.h"
#include "inventaris/codes/CodeDescription.h"
#include "catalogue/AssetRegister.h"
#include "regulasi/RegulasiScreens.h"
#include "surat/IncomingLetterScreens.h"
#include "surat/LetterFields.h"
#include "surat/LetterScreens.h"
#include "catalogue/MenuCatalogue.h"
#include "shell/ProgramScreens.h"

#include "catalogue/ModuleCatalogue.h"
#include "db/KvDB.h"

#include <QSet>
#include <QtTest>

namespace {

struct TScreenCase {
    QString name;
    QString action;
    int module = 0;
    QList<TFieldDesc> fields;
    QStringList checkOrder; // empty: the fields' order
    TTableDesc table;
    QStringList gridColumns;
};

QList<TScreenCase> AllScreens()
{
    QList<TScreenCase> screens;
    for (const TCodeDescription &s : CodeDescriptions()) {
        QStringList grid;
        for (const TCodeColumn &c : s.columns)
            grid << c.field;
        screens.append({s.className, s.action, s.module, s.fields, {}, CodeTable(s), grid});
    }
    for (const TAssetRegister &d : AssetRegisters()) {
        QStringList grid;
        for (const TRegisterColumn &c : d.columns)
            grid << c.field;
        screens.append({d.className, d.action, d.module, RegisterFields(d), RegisterCheckOrder(d),
                        RegisterTable(d), grid});
    }
    screens.append({"TfrmDataUser", "_User", 1, UserFields(), {}, UserTable(), {"uname", "nama"}});
    screens.append({"TfrmDataUserLevel", "_UserLevel", 2, UserLevelFields(), {}, UserLevelTable(), {"namalevel"}});
    screens.append({"TfrmDataKaryawan", "_Karyawan", 4, KaryawanFields(), {}, KaryawanTable(), {"nik", "nama"}});
    return screens;
}

QList<TDocumentScreen> AllDocumentScreens() { return RegulationScreens() + LetterScreens(); }



QString Duplicate(const QStringList &names)
{
    QSet<QString> seen;
    for (const QString &n : names) {
        if (seen.contains(n))
            return n;
        seen.insert(n);
    }
    return QString();
}

// A document screen against its kind: named, unique controls, the controls the entry form
// knows, exactly the kind's saved columns edited, checks that name required fields.
void CheckDocumentScreen(const TDocumentScreen &screen, bool regulation)
{
    const TDocumentKind &kind = *screen.kind;
    QStringList controls, required, edited;
    for (const TFieldDesc &f : screen.Fields()) {
        QVERIFY2(!f.control.isEmpty(), qPrintable(f.label));
        controls << f.control;
        if (!f.required.isEmpty())
            required << f.control;
        if (!f.field.isEmpty())
            edited << f.field;
        if (f.kind == fkRadio)
            QVERIFY2(f.items.size() == f.itemValues.size() && f.items.size() == f.itemControls.size(),
                     qPrintable(f.control));
    }
    QVERIFY2(Duplicate(controls).isEmpty(), qPrintable(Duplicate(controls)));
    QVERIFY2(Duplicate(edited).isEmpty(), qPrintable(Duplicate(edited)));
    // The form knows these controls of every document (the unit of those whose number names
    // one); a regulation also has its title.
    for (const char *control : {"edtNomor", "dtpTanggal"})
        QVERIFY2(controls.contains(control), control);
    QVERIFY(controls.contains("edtInstansi") == !kind.unitColumn.isEmpty());
    if (regulation)
        QVERIFY(controls.contains("edtJudul"));
    // Every saved column but the id, the sequence and the user is edited, and nothing else.
    QStringList saved = kind.saveColumns;
    saved.removeAll("id");
    saved.removeAll("no");
    saved.removeAll("iduser");
    saved.sort();
    edited.sort();
    QCOMPARE(edited, saved);
    if (!screen.checks.isEmpty()) {
        QStringList ordered = screen.checks;
        QVERIFY2(Duplicate(ordered).isEmpty(), qPrintable(Duplicate(ordered)));
        ordered.sort();
        required.sort();
        QCOMPARE(ordered, required);
    }
    if (regulation || kind.HasLines())
        QVERIFY(controls.contains(screen.linesFocus));
}

} // namespace

class TDescriptionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { new TKvDB(this); } // the sibling database's name is empty: bare tables

    void Screens_data()
    {
        QTest::addColumn<int>("index");
        const QList<TScreenCase> screens = AllScreens();
        for (int i = 0; i < screens.size(); ++i)
            QTest::newRow(qPrintable(screens[i].name)) << i;
    }

    void Screens()
    {
        QFETCH(int, index);
        const TScreenCase screen = AllScreens().at(index);

        // Controls: named, unique, each kind with what it needs.
        QStringList controls, required;
        for (const TFieldDesc &f : screen.fields) {
            QVERIFY2(!f.control.isEmpty() && !f.field.isEmpty(), qPrintable(f.label));
            controls << f.control;
            if (!f.required.isEmpty())
                required << f.control;
            if (f.kind == fkChoice)
                QVERIFY2(!f.items.isEmpty(), qPrintable(f.control));
            if (f.kind == fkLookup)
                QVERIFY2(!f.list.name.isEmpty() && !f.list.key.isEmpty() && !f.list.display.isEmpty(),
                         qPrintable(f.control));
            if (f.kind == fkPick || f.kind == fkEmployee || !f.button.isEmpty()) {
                QVERIFY2(!f.button.isEmpty() && f.pick, qPrintable(f.control));
                QVERIFY2(!PickCopies(f).isEmpty(), qPrintable(f.control));
            }
            if (f.kind == fkEmployee)
                QVERIFY2(!f.nameField.isEmpty(), qPrintable(f.control));
            if (f.kind == fkHidden)
                QVERIFY2(f.required.isEmpty(), qPrintable(f.control));
        }
        QVERIFY2(Duplicate(controls).isEmpty(), qPrintable(Duplicate(controls)));

        // Checks: every checked control once, and only described controls with a caption.
        if (!screen.checkOrder.isEmpty()) {
            QVERIFY2(Duplicate(screen.checkOrder).isEmpty(), qPrintable(Duplicate(screen.checkOrder)));
            QStringList ordered = screen.checkOrder, expected = required;
            ordered.sort();
            expected.sort();
            QCOMPARE(ordered, expected);
        }

        // Writing: unique columns holding the keys and every column the fields edit.
        QVERIFY(!screen.table.table.isEmpty());
        QVERIFY(!screen.table.keys.isEmpty());
        QVERIFY2(Duplicate(screen.table.columns).isEmpty(), qPrintable(Duplicate(screen.table.columns)));
        for (const QString &key : screen.table.keys)
            QVERIFY2(screen.table.columns.contains(key), qPrintable(key));
        for (const QString &column : EditedColumns(screen.fields))
            QVERIFY2(screen.table.columns.contains(column), qPrintable(column));
        for (const TFieldDesc &f : screen.fields)
            for (const TPickCopy &copy : PickCopies(f))
                QVERIFY2(!copy.from.isEmpty() && !copy.to.isEmpty(), qPrintable(f.control));
        const TUpdateSQL statements = TableStatements(screen.table);
        for (const QString &key : screen.table.keys) {
            QVERIFY(statements.ModifySQL.contains(":OLD_" + key));
            QVERIFY(statements.DeleteSQL.contains(":OLD_" + key));
        }

        // The grid shows named columns, each once.
        QVERIFY(!screen.gridColumns.isEmpty());
        QVERIFY2(Duplicate(screen.gridColumns).isEmpty(), qPrintable(Duplicate(screen.gridColumns)));

        // The action: a main-window action carrying the screen's module number.
        QVERIFY(IsModuleNumber(screen.module));
        bool found = false;
        for (const TMenuAction &action : MenuActions())
            if (screen.action == QLatin1String(action.name)) {
                found = true;
                QCOMPARE(action.module, screen.module);
            }
        QVERIFY2(found, qPrintable(screen.action));
    }

    void DocumentScreens_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < AllDocumentScreens().size(); ++i)
            QTest::newRow(qPrintable(AllDocumentScreens().at(i).entryClass)) << i;
    }

    void DocumentScreens()
    {
        QFETCH(int, index);
        const TDocumentScreen screen = AllDocumentScreens().at(index);
        const TDocumentKind &kind = *screen.kind;
        CheckDocumentScreen(screen, index < RegulationScreens().size());
        if (QTest::currentTestFailed())
            return;
        bool found = false;
        for (const TMenuAction &action : MenuActions())
            if (kind.action == QLatin1String(action.name)) {
                found = true;
                QCOMPARE(action.module, kind.module);
            }
        QVERIFY2(found, qPrintable(kind.action));
    }

    // Every letter kind has its screen from a builder registered under its action or, without
    // one, from its fields; every builder is registered under a letter kind's action.
    void LetterScreensHangOffTheirKinds()
    {
        QMap<QString, TScreenBuilder> builders = PlainLetterBuilders();
        builders.insert(LinesLetterBuilders());
        builders.insert(IncomingLetterBuilders());
        for (const QString &action : builders.keys()) {
            const TDocumentKind *kind = DocumentKindOfAction(action);
            QVERIFY2(kind && LetterScreen(kind->table) && LetterScreen(kind->table)->kind == kind, qPrintable(action));
        }
        QCOMPARE(LetterScreens().size(), LetterKinds().size());
        for (int i = 0; i < LetterKinds().size(); ++i) {
            const TDocumentKind &kind = LetterKinds().at(i);
            QCOMPARE(LetterScreens().at(i).kind, &kind);
            QVERIFY2(builders.contains(kind.action) || !kind.fields.isEmpty(), qPrintable(kind.name));
        }
    }

    // A simple letter described by its record alone: the record is completed with what every
    // simple letter has (save columns, list, captions), and its screen has the letter header,
    // its text, employee and date fields in order and its memos below, and edits exactly the
    // columns its kind saves.
    void SimpleLetterFromItsRecord()
    {
        const TDocumentKind kind = SimpleLetterKind({.name = "Surat Contoh",
                                                     .module = 11,
                                                     .table = "x_suratcontoh",
                                                     .alias = "sc",
                                                     .roles = {{"idpembuat", "pembuat", "jabatan"}},
                                                     .action = "_SuratContoh",
                                                     .fields = {{"perihal", "Perihal", kfText, "Perihal"},
                                                                {"idpembuat", "Pembuat", kfEmployee, "Pembuat Surat"},
                                                                {"tglacara", "Tanggal Acara", kfDateTime},
                                                                {"isi", "ISI SURAT", kfMemo, "Isi Surat"},
                                                                {"tembusan", "TEMBUSAN", kfMemo}}});
        QCOMPARE(kind.saveColumns, (QStringList{"id", "no", "unit", "nomor", "tglterbit", "perihal", "idpembuat",
                                                "tglacara", "isi", "tembusan", "iduser"}));
        QCOMPARE(kind.trimmed, (QStringList{"isi", "tembusan"}));
        QCOMPARE(kind.listCaption, QString("Data Surat Contoh"));
        QCOMPARE(kind.entryCaption, QString("Surat Contoh"));
        QCOMPARE(DocumentListSQL(kind, "db"),
                 QString("select sc.*, k.nama as pembuat, j.nama as jabatan FROM x_suratcontoh sc left join "
                         "db.karyawan k on sc.idpembuat = k.idkaryawan left join db.jabatan j on k.idjabatan = j.id "
                         "where true "));
        QStringList listed;
        for (const TDocumentColumn &c : kind.listColumns)
            listed << c.field + "=" + c.caption;
        QCOMPARE(listed, (QStringList{"nomor=Nomor", "tglterbit=Tgl Terbit", "perihal=Perihal", "pembuat=Pembuat",
                                      "tglacara=Tanggal Acara", "isi=ISI SURAT", "tembusan=TEMBUSAN"}));
        const TDocumentScreen screen = SimpleLetterScreen(kind);
        CheckDocumentScreen(screen, false);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(screen.kind, &kind);
        QCOMPARE(screen.listClass, QString("TfrmAdm_DataTransSuratContoh"));
        QCOMPARE(screen.entryClass, QString("TfrmAdm_TransSuratContoh"));
        QCOMPARE(screen.groups.size(), 2);
        QCOMPARE(screen.groups[0].caption, QString("Surat Contoh"));
        QStringList header, memos;
        for (const TFieldDesc &f : screen.groups[0].fields)
            header << f.control + ":" + f.field + ":" + QString::number(f.kind) + ":" + f.required;
        for (const TFieldDesc &f : screen.groups[1].fields)
            memos << f.control + ":" + f.field + ":" + QString::number(f.kind) + ":" + f.required;
        QCOMPARE(header, (QStringList{"edtNomor:nomor:" + QString::number(fkText) + ":Nomor",
                                      "edtInstansi:unit:" + QString::number(fkText) + ":Instansi",
                                      "dtpTanggal:tglterbit:" + QString::number(fkDate) + ":",
                                      "edtperihal:perihal:" + QString::number(fkText) + ":Perihal",
                                      "edtidpembuat:idpembuat:" + QString::number(fkEmployee) + ":Pembuat Surat",
                                      "dtptglacara:tglacara:" + QString::number(fkDateTime) + ":"}));
        QCOMPARE(memos, (QStringList{"mmoisi:isi:" + QString::number(fkMemo) + ":Isi Surat",
                                     "mmotembusan:tembusan:" + QString::number(fkMemo) + ":"}));
        QCOMPARE(screen.groups[0].fields[4].button, QString("btnidpembuat"));
    }

    // The columns a register writes are derived: its key, the thirteen codes, its own fields
    // and kodeskpd, nothing else.
    void RegisterWritesItsFields()
    {
        for (const TAssetRegister &d : AssetRegisters()) {
            QStringList own;
            for (const TFieldDesc &f : d.leadingFields + d.fields)
                own << f.field;
            QCOMPARE(RegisterTable(d).columns,
                     QStringList{"idbarang"} + RegisterCodeColumns() + own + QStringList{"kodeskpd"});
            for (const TFieldDesc &f : RegisterLookups(d))
                QVERIFY2(f.field == "kodeskpd" || RegisterCodeColumns().contains(f.field), qPrintable(f.field));
        }
    }

    // One show routine per action and one screen per module: every screen of the descriptions
    // opens from the program's list of actions.
    void ActionsAndModules()
    {
        QStringList actions;
        for (const TActionEntry &entry : ProgramScreenActions()) {
            QVERIFY2(entry.handler, qPrintable(entry.action));
            actions << entry.action;
        }
        QVERIFY2(Duplicate(actions).isEmpty(), qPrintable(Duplicate(actions)));
        QStringList modules;
        for (const TScreenCase &screen : AllScreens()) {
            QVERIFY2(actions.contains(screen.action), qPrintable(screen.action));
            modules << QString::number(screen.module);
        }
        for (const TDocumentScreen &screen : AllDocumentScreens()) {
            QVERIFY2(actions.contains(screen.kind->action), qPrintable(screen.kind->action));
            modules << QString::number(screen.kind->module);
        }
        QVERIFY2(Duplicate(modules).isEmpty(), qPrintable(Duplicate(modules)));
    }
};

QTEST_GUILESS_MAIN(TDescriptionsTest)
#include "Descriptions.moc"
