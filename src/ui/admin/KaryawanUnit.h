#pragma once
// TfrmDataKaryawan: the employee master (module 4, "Karyawan") and the employee look-up
// PickKaryawan that the document forms use. The employees and their positions are read from
// the sibling application's database when it is known; the list writes the same table.

#include "framework/DataDtlForm.h"

#include "db/UpdateSQL.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QPlainTextEdit;

// The employee chosen with PickKaryawan.
struct TDataKaryawan {
    QVariant IdKaryawan; // null when nothing was chosen
    QVariant IdJabatan;  // null when the employee has no position
    QString Nik;
    QString Nama;
    QString Alamat;
    QString TptLahir;
    QString Jabatan;
    QString NoKtp;
};

class TfrmDataKaryawan : public TfrmDataDtl {
    Q_OBJECT
public:
    explicit TfrmDataKaryawan(QWidget *parent = nullptr);

    // The list statement of the look-up: every employee the condition admits, by number.
    static QString PickSQL(const QString &condition);

    QLineEdit *edtKode = nullptr;
    QLineEdit *edtNama = nullptr;
    QLineEdit *edtNoKTP = nullptr;
    QLineEdit *edtTptLahir = nullptr;
    QLineEdit *edtTglLahir = nullptr;
    QPlainTextEdit *mmoAlamat = nullptr;
    QLineEdit *edtNoTelp = nullptr;
    QComboBox *cbxJnsKelamin = nullptr;
    QComboBox *cbxGolDarah = nullptr;


protected:
    void BeforePost() override;
    void FocusFirstField() override;

private:
    void CreateFields();
};

// The described fields of the screen in Tab order and the table it writes, in the sibling
// database when that is known.
QList<TFieldDesc> KaryawanFields();
TTableDesc KaryawanTable();

// The show routine of the main window's _Karyawan action.
TfrmBase *ShowKaryawan(QAction *action = nullptr);

// The employee look-up. keyword: the search text to start with, or "NewData" to start a new
// employee (with the add right); condition: appended to the list's WHERE clause as it is
// (empty, or a text beginning with " and "). On OK the record is filled from the chosen row;
// otherwise only IdKaryawan is set to null. Returns whether an employee was chosen.
bool PickKaryawan(const QString &keyword, const QString &condition, TDataKaryawan &data);
// The employee look-up as the pick list of a described employee field (fkEmployee): the chosen
// employee's idkaryawan and nama.
std::optional<TPickedRow> PickKaryawanRow(const QString &keyword);
// A described employee field: the id stored in field, the name shown from nameField, chosen with
// the look-up button of the given name from PickKaryawanRow.
TFieldDesc EmployeeField(const QString &control, const QString &field, const QString &nameField, const QString &label,
                         const QString &button, const QString &required = QString());
