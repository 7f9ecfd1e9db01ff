/*
 * Provides the program-wide database helper: one TKvDB, created on first use, owns the main
 * TConnection, reads and writes its connection settings in the INI file, and runs queries through
 * TDataset. Each connect of the main connection calls AfterConnect, which refreshes the server
 * clock, runs the registered named steps in registration order and then emits connected. Between
 * refreshes a one-second timer advances the stored server time. Errors are routed through
 * HandleError and ShowDBError, which turn server error codes into Indonesian messages and try to
 * reconnect after a lost connection.
 */
#include "KvDB.h"

#include "Dataset.h"
#include "IniFile.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <mysql.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QTimer>

// QPointer becomes null when the object is destroyed, so KvDB() creates a new instance after that.
static QPointer<TKvDB> gKvDB;

namespace {

struct TNamedStep {
    QString name;
    TAfterConnectStep step;
};

// A function-local static is constructed on first use, so steps can be registered before any TKvDB
// exists.
QList<TNamedStep> &AfterConnectSteps()
{
    static QList<TNamedStep> steps;
    return steps;
}

} // namespace

// A known name has its step replaced in its existing position; a new name is appended, so steps
// run in the order their names were first registered.
void TKvDB::AddAfterConnectStep(const QString &name, TAfterConnectStep step)
{
    for (TNamedStep &known : AfterConnectSteps())
        if (known.name == name) {
            known.step = std::move(step);
            return;
        }
    AfterConnectSteps() << TNamedStep{name, std::move(step)};
}

// The new instance is parented to the application object (null if there is none) and stores itself
// in gKvDB in its constructor.
TKvDB *KvDB()
{
    if (!gKvDB)
        new TKvDB(QCoreApplication::instance()); // registers itself
    return gKvDB;
}

static const char *const KeyServer = "server";
static const char *const KeyDatabase = "databasename";
static const char *const KeyUser = "username";
static const char *const KeyPassword = "password";
static const char *const KeyPort = "port";
static const char *const KeySsl = "ssl";
static const char *const KeySslCa = "ssl_ca";

// Only the first instance becomes the global one; KvDB() keeps returning it. FServerTime holds the
// local clock until RefreshServerTime succeeds.
TKvDB::TKvDB(QObject *parent)
    : QObject(parent), FConnection(new TConnection(this)), FTimer(new QTimer(this)),
      FServerTime(QDateTime::currentDateTime())
{
    if (!gKvDB)
        gKvDB = this;
    FConnection->setObjectName("MainConnection");
    connect(FConnection, &TConnection::afterConnect, this, [this] { AfterConnect(FConnection); });
    FTimer->setInterval(1000);
    // Each tick adds one second to the last known server time, so it follows the server clock
    // without querying it.
    connect(FTimer, &QTimer::timeout, this, [this] { FServerTime = FServerTime.addSecs(1); });
    FTimer->start();
}

// The global pointer is cleared only when it points to this instance.
TKvDB::~TKvDB()
{
    if (gKvDB == this)
        gKvDB = nullptr;
    FConnection->Close();
}

// Without a QCoreApplication the working directory is used. The result always ends in '/'.
QString TKvDB::AppPath() const
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

QString TKvDB::SettingsFile() const
{
    return FSettingsFile.isEmpty() ? AppPath() + "setting.ini" : FSettingsFile;
}

// The port is set to 9393 before reading, so that default holds even when the file is missing.
// Returns false when the file is missing, and also when the section gives no database name,
// although the other values have then already been set on con. The password is stored as
// bit-flipped Windows-1252 bytes: FlipBits undoes the flip, then the bytes are decoded.
bool TKvDB::ReadSettings(const QString &section, TConnection *con)
{
    con = Con(con);
    con->SetPort(9393);
    TIniFile ini(SettingsFile());
    if (ini.Exists()) {
        con->SetHostName(ini.ReadString(section, KeyServer));
        con->SetUser(ini.ReadString(section, KeyUser));
        con->SetPassword(FromWindows1252(FlipBits(ini.ReadBytes(section, KeyPassword))));
        con->SetDatabase(ini.ReadString(section, KeyDatabase));
        con->SetPort(ini.ReadInteger(section, KeyPort, 9393));
        con->SetSsl(ini.ReadInteger(section, KeySsl, 0) != 0);
        con->SetSslCa(ini.ReadString(section, KeySslCa));
    } else {
        return false;
    }
    return !con->Database().isEmpty();
}

// TIniFile loads the file first, so its other sections and keys are kept. The password is encoded
// and then flipped, mirroring ReadSettings. Save throws EInvError when the file cannot be written.
void TKvDB::WriteSettings(const QString &fileName, const QString &section, TConnection *con)
{
    con = Con(con);
    TIniFile ini(fileName.isEmpty() ? SettingsFile() : fileName);
    ini.WriteString(section, KeyServer, con->HostName());
    ini.WriteString(section, KeyUser, con->User());
    ini.WriteBytes(section, KeyPassword, FlipBits(ToWindows1252(con->Password())));
    ini.WriteString(section, KeyDatabase, con->Database());
    ini.WriteInteger(section, KeyPort, con->Port());
    // The TLS keys only where they are used, so files of workstations without TLS stay as they were.
    if (con->Ssl() || ini.ValueExists(section, KeySsl))
        ini.WriteInteger(section, KeySsl, con->Ssl() ? 1 : 0);
    if (!con->SslCa().isEmpty() || ini.ValueExists(section, KeySslCa))
        ini.WriteString(section, KeySslCa, con->SslCa());
    ini.Save();
}

// AppPath ends in '/', which is chopped, so the default folder is the program directory without a
// trailing slash.
QString TKvDB::BackupDirectory() const
{
    QString folder = AppPath();
    folder.chop(1);
    return BackupFolder(TIniFile(SettingsFile()).ReadString("backup", "directory", folder));
}

// A folder of only whitespace counts as empty, so a blank "directory" entry also falls back to the
// settings file's folder.
QString TKvDB::BackupFolder(const QString &folder) const
{
    if (!folder.trimmed().isEmpty())
        return folder;
    // An empty folder would put the backup into the root of the file system.
    return QFileInfo(SettingsFile()).absolutePath();
}

void TKvDB::SetBackupDirectory(const QString &folder)
{
    TIniFile ini(SettingsFile());
    ini.WriteString("backup", "directory", folder);
    ini.Save();
}

bool TKvDB::Connect(TConnection *con)
{
    con = Con(con);
    con->Open();
    return con->IsOpen();
}

// The connection is closed first so the new settings take effect on Open. TLS settings are left as
// they were.
bool TKvDB::ConnectTo(const QString &host, const QString &user, int port, const QString &database,
                      const QString &password, TConnection *con)
{
    con = Con(con);
    con->Close();
    con->SetHostName(host);
    con->SetUser(user);
    con->SetPort(port);
    con->SetDatabase(database);
    con->SetPassword(password);
    con->Open();
    return con->IsOpen();
}

// After every connect of the main connection: the clock, then the steps of the layers above.
// (The session itself is prepared by the connection.)
void TKvDB::AfterConnect(TConnection *con)
{
    // This runs before the steps, so they already see the refreshed server time.
    RefreshServerTime(con);
    // A copy: a step may add steps.
    const QList<TNamedStep> steps = AfterConnectSteps();
    for (const TNamedStep &s : steps)
        s.step(*this, con);
    emit connected();
}

// A NULL or unparsable result gives an invalid QDateTime, and the previous value is then kept.
QDateTime TKvDB::RefreshServerTime(TConnection *con)
{
    const QVariant v = GetValue("select current_timestamp", ftDateTime, con);
    if (v.toDateTime().isValid())
        FServerTime = v.toDateTime();
    return FServerTime;
}

// These are the values for a NULL column or an empty result set. ftBlob, ftBCD and ftUnknown get
// an invalid QVariant.
static QVariant Preset(NFieldType type)
{
    switch (type) {
    case ftString:
    case ftMemo:
        return QString();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
        return qlonglong(0);
    case ftBoolean:
        return false;
    case ftFloat:
    case ftCurrency:
        return 0.0;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return QDateTime();
    default:
        return QVariant();
    }
}

static QVariant Convert(NFieldType type, const TField &field, const QByteArray &raw, bool isNull)
{
    if (isNull)
        return Preset(type);
    switch (type) {
    case ftString:
    case ftMemo:
        return QString::fromUtf8(raw);
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: {
        bool ok = false;
        qlonglong v = raw.toLongLong(&ok);
        if (!ok)
            v = qlonglong(raw.toDouble());
        return v;
    }
    case ftBoolean:
        return field.ToVariant(raw, false).toBool() || (raw.toDouble() != 0);
    case ftFloat:
    case ftCurrency:
        return raw.toDouble();
    case ftDate:
    case ftTime:
    case ftDateTime: {
        const QVariant v = field.ToVariant(raw, false);
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (v.typeId() == QMetaType::QTime)
            return QDateTime(QDate(1899, 12, 30), v.toTime());
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        // A text column holding a date.
        QDateTime dt = QDateTime::fromString(QString::fromLatin1(raw.left(19)), "yyyy-MM-dd HH:mm:ss");
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(QString::fromLatin1(raw.left(10)), "yyyy-MM-dd"), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : Preset(type);
    }
    default:
        return field.ToVariant(raw, false);
    }
}

// Returns false only when Con yields no connection, leaving value untouched. Only the first row is
// read. An empty result keeps the preset and returns true. One column gives a single value;
// several columns give a QVariantList, each converted with the same type.
bool TKvDB::GetValue(const QString &sql, NFieldType type, QVariant &value, TConnection *con)
{
    con = Con(con);
    if (!con)
        return false;
    value = Preset(type);
    TDataset query(con);
    query.SetReadOnly(true);
    query.SetSQL(sql);
    query.Open();
    if (query.IsEmpty())
        return true;
    if (query.FieldCount() == 1) {
        value = Convert(type, query.Field(0), query.RawValue(0, 0), query.IsNullAt(0, 0));
    } else {
        QVariantList list;
        for (int i = 0; i < query.FieldCount(); ++i)
            list << Convert(type, query.Field(i), query.RawValue(0, i), query.IsNullAt(0, i));
        value = list;
    }
    return true;
}

// The bool result is dropped, so a missing connection looks the same as a NULL or empty result.
QVariant TKvDB::GetValue(const QString &sql, NFieldType type, TConnection *con)
{
    QVariant value = Preset(type);
    GetValue(sql, type, value, con);
    return value;
}

// Blank SQL gives a dataset that is not opened. The caller owns the result.
std::unique_ptr<TDataset> TKvDB::OpenReadOnly(const QString &sql, TConnection *con)
{
    auto ds = std::make_unique<TDataset>(Con(con));
    ds->SetReadOnly(true);
    ds->SetSQL(sql);
    if (!sql.trimmed().isEmpty())
        ds->Open();
    return ds;
}

// The same as OpenReadOnly but without the read-only flag, so the result can be edited.
std::unique_ptr<TDataset> TKvDB::OpenQuery(const QString &sql, TConnection *con)
{
    auto ds = std::make_unique<TDataset>(Con(con));
    ds->SetSQL(sql);
    if (!sql.trimmed().isEmpty())
        ds->Open();
    return ds;
}

bool TKvDB::ExecSQL(const QString &sql, TConnection *con)
{
    con = Con(con);
    if (!con)
        return false;
    con->Exec(sql);
    return true;
}

// Stops at the first failing statement; the statements before it stay executed. The error is
// rethrown with the same code and message plus the failing statement's text.
bool TKvDB::RunScript(const QString &script, const QString &delimiter, TConnection *con)
{
    con = Con(con);
    if (!con)
        return false;
    for (const QString &statement : SplitScript(script, delimiter)) {
        try {
            con->Exec(statement);
        } catch (const EDatabaseError &e) {
            throw EDatabaseError(e.Code(), e.Message(), statement);
        }
    }
    return true;
}

// Mode 0 returns to the bookmarked row if it is still valid, mode 2 moves to the first row, and
// other modes leave the position as Refresh or Open set it. Exceptions are passed to ShowDBError
// instead of being thrown.
void TKvDB::RefreshDataset(TDataset *dataset, int mode)
{
    if (!dataset)
        return;
    TBookmark mark;
    if (dataset->Active() && mode == 0)
        mark = dataset->Bookmark();
    try {
        TConnection *con = dataset->Connection();
        if (con && !con->IsOpen())
            con->Open();
        if (dataset->Active())
            dataset->Refresh();
        else
            dataset->Open();
    } catch (const std::exception &e) {
        ShowDBError(dataset, e);
    }
    if (mode == 0) {
        if (dataset->BookmarkValid(mark))
            dataset->GotoBookmark(mark);
    } else if (mode == 2 && dataset->Active()) {
        dataset->First();
    }
}

// Returns true for a null dataset and after an error; otherwise it returns the dataset's own
// result.
bool TKvDB::OpenFirstRows(TDataset *dataset, int count)
{
    if (!dataset)
        return true;
    try {
        TConnection *con = dataset->Connection();
        if (con && !con->IsOpen())
            con->Open();
        return dataset->OpenFirstRows(count);
    } catch (const std::exception &e) {
        ShowDBError(dataset, e);
    }
    return true;
}

// A different field sorts ascending; the current sort field has its direction reversed.
void TKvDB::ToggleSort(TDataset *dataset, const QString &fieldName)
{
    if (!dataset)
        return;
    if (dataset->SortField() != fieldName)
        dataset->Sort(fieldName, true);
    else
        dataset->Sort(fieldName, !dataset->SortAscending());
}

// The specific codes are checked before the lost-connection check in the default branch. The
// message for 1451 carries no server text.
QString DBErrorMessage(int code, const QString &serverMessage)
{
    if (code == 18 || IsServerUnreachableCode(code))
        return QStringLiteral("Tidak dapat terkonesi dengan database");
    if (code == TlsErrorCode)
        return QStringLiteral("Koneksi aman (TLS) ke server database gagal: server tidak memakai TLS atau "
                              "sertifikatnya tidak dapat dipercaya") +
               "\n" + "Pesan : " + serverMessage;
    if (code == LoginMethodRefusedCode)
        return QStringLiteral("Server database meminta password dengan cara yang tidak aman tanpa koneksi TLS; "
                              "password tidak dikirim. Aktifkan TLS (ssl=1) untuk akun ini.") +
               "\n" + "Pesan : " + serverMessage;
    switch (code) {
    case 1048:
        return QStringLiteral("Data masih kosong") + "\n" + "Pesan : " + serverMessage;
    case 1062:
        return QStringLiteral("Terjadi duplikasi data") + "\n" + "Pesan : " + serverMessage;
    case 1451:
        return QStringLiteral("Data tidak dapat dihapus karena sudah digunakan dalam proses");
    default:
        if (IsConnectionLostCode(code))
            return QStringLiteral("Database terputus, sedang mencoba koneksi ulang");
        return QStringLiteral("Terjadi kesalahan ") + "\n" + "Pesan : " + serverMessage + "\n" + "Kode : " +
               QString::number(code);
    }
}

// Returns false only for errors that are not EDatabaseError, so HandleError can show them another
// way.
bool TKvDB::ShowDBError(QObject *sender, const std::exception &error)
{
    const auto *db = dynamic_cast<const EDatabaseError *>(&error);
    if (!db)
        return false;
    if (!IsConnectionLostCode(db->Code())) {
        ShowWarning(DBErrorMessage(db->Code(), db->Message()));
        return true;
    }
    // The connection is gone (server restarted, session killed): open it again. A dataset that
    // was being refreshed is reloaded and nothing is shown. Anything else that failed did not
    // happen, so the user is told and can repeat it on the new connection; a row being edited
    // keeps its values.
    auto *dataset = qobject_cast<TDataset *>(sender);
    // The failing dataset's own connection is reconnected, or the main one when sender is not a
    // dataset or has no connection.
    TConnection *con = dataset && dataset->Connection() ? dataset->Connection() : FConnection;
    try {
        con->Reconnect();
    } catch (const std::exception &) {
    }
    if (dataset && con->IsOpen() && !dataset->Editing()) {
        try {
            dataset->Close();
            dataset->Open();
            return true;
        } catch (const EDatabaseError &again) {
            // If the reopen also loses the connection, control falls through and the original
            // message is shown.
            if (!IsConnectionLostCode(again.Code())) {
                ShowWarning(DBErrorMessage(again.Code(), again.Message()));
                return true;
            }
        }
    }
    ShowWarning(DBErrorMessage(db->Code(), db->Message()));
    return true;
}

// EAbort is ignored. Database errors come first, then the message of an EInvError, and otherwise
// what() decoded from the local 8-bit encoding.
void TKvDB::HandleError(QObject *sender, const std::exception &error)
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    if (ShowDBError(sender, error))
        return;
    if (const auto *inv = dynamic_cast<const EInvError *>(&error))
        ShowWarning(inv->Message());
    else
        ShowWarning(QString::fromLocal8Bit(error.what()));
}

// A null pointer is ignored; an exception not derived from std::exception gets a generic message.
void TKvDB::HandleError(QObject *sender, std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        HandleError(sender, e);
    } catch (...) {
        ShowWarning(QStringLiteral("Terjadi kesalahan"));
    }
}
