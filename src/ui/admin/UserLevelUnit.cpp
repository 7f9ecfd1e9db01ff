/*
 * Runs the user-level screen: a list of user_level rows with one name field, and below it a grid
 * of the selected level's user_hakakses rows, one per module from 1 to ModuleCount. qryDtl follows
 * qryDaftar on idlevel and is refreshed by ReloadRights whenever the list opens, a level is saved
 * or a header click rewrites a column. The grid starts read-only. SettingHak flips FRightsEditing,
 * and only then do clicks, double clicks and header clicks change rights, each change stored at
 * once. Moving to another level, or starting to edit the list row, ends grid editing.
 */
#include "UserLevelUnit.h"
#include "framework/RowHistory.h"

#include "RightsCheckDelegate.h"

#include "framework/FieldBinder.h"
#include "framework/FormRoutines.h"
#include "framework/Guard.h"

#include "auth/Login.h"
#include "auth/Rights.h"
#include "catalogue/ModuleCatalogue.h"
#include "db/DatasetModel.h"
#include "db/KvDB.h"
#include "util/Errors.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

const char *const UserLevelClass = "TfrmDataUserLevel";
// The module number passed to SetModule and ShowChildForm for this screen.
constexpr int UserLevelModule = 2;
// The idlevel of the cashier level, which warns on editing and deleting just as AdministratorLevel
// does.
constexpr int KasirLevel = 2;

// The button's caption follows the action's text: SettingCaption while the grid is read-only,
// DoneCaption while it is edited.
const char *const SettingCaption = "Setting Hak Akses";
const char *const DoneCaption = "Selesai Setting";

} // namespace

// The level has one edited column; the key idlevel is added separately in UserLevelTable.
QList<TFieldDesc> UserLevelFields() { return {{"edtNama", "namalevel", "Nama", fkText, "Nama Level"}}; }

TTableDesc UserLevelTable()
{
    return {"user_level", {"idlevel"}, QStringList{"idlevel"} + EditedColumns(UserLevelFields())};
}

QString TfrmDataUserLevel::RightsSQL()
{
    // Spells the module names into a CASE over idmenu, so no module table is joined. With
    // ModuleCount 2 the text reads "(case idmenu when 1 then <name 1> when 2 then <name 2>
    // end)menuname", followed by each right's column, idlevel and idmenu. Rows whose idmenu lies
    // outside 1..ModuleCount are left out.
    QString sql = " select (case idmenu ";
    for (int module = 1; module <= ModuleCount; ++module)
        sql += " when " + QString::number(module) + " then " + QuoteSQL(ModuleName(module));
    sql += " end)menuname ";
    for (NHakAction action : AllHakActions)
        sql += ", " + HakColumnName(action);
    sql += ", idlevel, idmenu ";
    sql += " from user_hakakses ";
    sql += " where idmenu between " + QString::number(1) + " and " + QString::number(ModuleCount);
    // The rows of the level selected in the list.
    sql += "   and idlevel = :idlevel  order by idmenu";
    return sql;
}

TfrmDataUserLevel::TfrmDataUserLevel(QWidget *parent) : TfrmDataDtl(parent)
{
    setObjectName("frmDataUserLevel");
    SetTitle("Data Level Akses");
    SetModule(UserLevelModule);
    SetSelectMode(false); // Refresh shows in the search bar, Pilih only in a look-up
    SetListSQL("select * from user_level");
    qryDaftar->SetKeyFields("idlevel");
    qryDaftar->SetUpdateObject(TableStatements(UserLevelTable()));
    // A level's history holds the changes of its rights too.
    SetHistorySource(HistorySourceOf(UserLevelTable(), {"user_hakakses"}));
    dsDaftar->SetColumns({"namalevel"}, {"Nama"});
    CreateFields();
    CreateRightsGrid();
    // Starting read-only also sets FShownLevel and the caption of the setting button.
    SetRightsEditing(false);
}

void TfrmDataUserLevel::CreateFields()
{
    pnlDetail->setFixedWidth(560);
    AddDescribedFields(UserLevelFields());
    edtNama = static_cast<QLineEdit *>(Editor("edtNama"));
}

void TfrmDataUserLevel::CreateRightsGrid()
{
    qryDtl = new TDataset(KvDB()->MainConnection(), this);
    qryDtl->setObjectName("qryDtl");
    qryDtl->SetSQL(RightsSQL());
    // The key is composite because a level holds one row per module.
    qryDtl->SetKeyFields("idlevel;idmenu");
    // The rights of a module are changed in place, never added or removed here.
    QStringList rights;
    for (NHakAction action : AllHakActions)
        rights << HakColumnName(action);
    TUpdateSQL update;
    // Of the statements TableStatements builds, only ModifySQL is kept, so qryDtl can post a
    // changed row but has no statement to insert or delete one.
    update.ModifySQL = TableStatements({"user_hakakses", {"idlevel", "idmenu"}, rights}).ModifySQL;
    qryDtl->SetUpdateObject(update);
    qryDtl->SetMasterSource(qryDaftar, "idlevel", "idlevel");
    // The rows of a level are the modules of the catalogue: none is removed from here, and the
    // administrator and cashier levels keep theirs whatever happens.
    connect(qryDtl, &TDataset::beforeDelete, this, [this] {
        // A negative RecNo means there is no current row, and so no level to check.
        if (qryDtl->RecNo() >= 0) {
            const qint64 level = qryDtl->FieldByName("idlevel").AsInteger();
            if (level == AdministratorLevel)
                ShowWarning("User Level Administrator tidak bisa dihapus", true);
            if (level == KasirLevel)
                ShowWarning("User Level Kasir tidak bisa dihapus", true);
        }
    });

    dsDtl = new TDatasetModel(qryDtl, this);
    // Column 0 is menuname and the rights follow in AllHakActions order, which is why the delegate
    // covers columns 1 to HakActionCount. Each right's title is its column name.
    QStringList fields{"menuname"}, titles{"Nama Menu"};
    for (NHakAction action : AllHakActions) {
        fields << HakColumnName(action);
        titles << HakColumnName(action);
    }
    dsDtl->SetColumns(fields, titles);

    grpHak = new QGroupBox("Hak Klik pada header data untuk mencentang / menghilangkan semua centang  ", pnlDetail);
    grpHak->setObjectName("grpHak");
    auto *layout = new QVBoxLayout(grpHak);
    layout->setContentsMargins(4, 4, 4, 4);
    dbgDtl = new QTableView(grpHak);
    dbgDtl->setObjectName("dbgDtl");
    dbgDtl->setModel(dsDtl);
    // No edit triggers: rights change only through the click handlers below, which call
    // ToggleRight and ToggleRow.
    dbgDtl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDtl->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDtl->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgDtl->verticalHeader()->hide();
    dbgDtl->verticalHeader()->setDefaultSectionSize(19);
    dbgDtl->setAlternatingRowColors(true);
    QFont hf = dbgDtl->horizontalHeader()->font();
    hf.setBold(true);
    dbgDtl->horizontalHeader()->setFont(hf);
    dbgDtl->horizontalHeader()->setHighlightSections(false);
    dbgDtl->horizontalHeader()->setSectionsClickable(true);
    auto *delegate = new TRightsCheckDelegate(dsDtl, dbgDtl);
    for (int column = 1; column <= HakActionCount; ++column)
        dbgDtl->setItemDelegateForColumn(column, delegate);
    // The filter lets eventFilter post an unfinished row when the grid loses focus.
    dbgDtl->installEventFilter(this);
    layout->addWidget(dbgDtl, 1);

    act_SettingHak = new QAction(SettingCaption, this);
    act_SettingHak->setObjectName("_SettingHak");
    addAction(act_SettingHak);
    btnSetting = new QPushButton(grpHak);
    btnSetting->setObjectName("btnSetting");
    btnSetting->setFocusPolicy(Qt::NoFocus);
    connect(btnSetting, &QPushButton::clicked, act_SettingHak, &QAction::trigger);
    // The button mirrors the action, so SetRightsEditing and UpdateActions only need to change the
    // action.
    connect(act_SettingHak, &QAction::changed, this, [this] {
        btnSetting->setText(act_SettingHak->text());
        btnSetting->setEnabled(act_SettingHak->isEnabled());
    });
    connect(act_SettingHak, &QAction::triggered, this, Guarded([this] { SettingHak(); }));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSetting);
    layout->addLayout(buttons);

    // The group takes the room below the post and cancel buttons.
    auto *detail = qobject_cast<QVBoxLayout *>(pnlDetail->layout());
    // A trailing spacer would share the free height with the group; removing it lets the group's
    // stretch of 1 take it all.
    if (QLayoutItem *last = detail->itemAt(detail->count() - 1); last && last->spacerItem())
        delete detail->takeAt(detail->count() - 1);
    detail->addWidget(grpHak, 1);

    connect(dbgDtl, &QTableView::clicked, this, [this](const QModelIndex &index) {
        RunGuarded([&] {
            // A click on a column that is no right, such as menuname, changes nothing.
            if (FRightsEditing && !RightOfColumn(index.column()).isEmpty())
                ToggleRight(index.row(), index.column());
        });
    });
    connect(dbgDtl, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        RunGuarded([&] {
            if (FRightsEditing)
                ToggleRow(index.row());
        });
    });
    connect(dbgDtl->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { RunGuarded([&] { HeaderClicked(column); }); });
    connect(qryDtl, &TDataset::afterOpen, this, [this] {
        QHeaderView *header = dbgDtl->horizontalHeader();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // menuname stretches and each right column gets 56 pixels. The columnCount check keeps the
        // loop inside the model when it has fewer columns.
        for (int column = 1; column <= HakActionCount && column < dsDtl->columnCount(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, 56);
        }
    });
    // The rights of the current level show as soon as the list opens: the master link only
    // follows the list once the rights are open.
    connect(qryDaftar, &TDataset::afterOpen, this, Guarded([this] { ReloadRights(); }));
    // Another level selected: its rights are shown read-only.
    connect(qryDaftar, &TDataset::currentRowChanged, this, [this] {
        // Comparing with FShownLevel means that a row notification leaving the level unchanged
        // does not end grid editing.
        if (CurrentLevel() != FShownLevel)
            SetRightsEditing(false);
    });
}

int TfrmDataUserLevel::CurrentLevel() const
{
    // 0 stands for no level: an inactive list, no current row, or a row whose idlevel is null.
    if (!qryDaftar->Active() || qryDaftar->RecNo() < 0)
        return 0;
    const TField &id = qryDaftar->FieldByName("idlevel");
    return id.IsNull() ? 0 : int(id.AsInteger());
}

QString TfrmDataUserLevel::RightOfColumn(int column) const
{
    // The match ignores case, and the name returned is the spelling from AllHakActions, not the
    // model's. HeaderClicked puts it straight into its update statement.
    const QString field = dsDtl->ColumnField(column);
    for (NHakAction action : AllHakActions)
        if (field.compare(HakColumnName(action), Qt::CaseInsensitive) == 0)
            return HakColumnName(action);
    return QString();
}

void TfrmDataUserLevel::SetRightsEditing(bool editing)
{
    FRightsEditing = editing;
    FShownLevel = CurrentLevel();
    act_SettingHak->setText(editing ? DoneCaption : SettingCaption);
    // While editing, the grid is tinted so the mode can be seen; the empty style sheet restores
    // the default look.
    dbgDtl->setStyleSheet(editing ? "QTableView { background: rgb(255,251,240); alternate-background-color: rgb(250,240,215); }"
                                  : QString());
    // Refreshes the enabled state of the setting action after the mode change.
    UpdateActions();
}

void TfrmDataUserLevel::ReloadRights()
{
    // The level of the list's current row (the master link may not have seen a new key yet).
    const int level = CurrentLevel();
    // Without a level the parameter is null, and idlevel = null matches no row in SQL, so the grid
    // empties.
    qryDtl->SetParam("idlevel", level > 0 ? QVariant(level) : QVariant());
    KvDB()->RefreshDataset(qryDtl, 0);
}

void TfrmDataUserLevel::StoreRightsRow(const std::function<void()> &change)
{
    // If the change or the post throws, the row is cancelled before the exception goes on, so
    // qryDtl is not left in edit state with a half-made change.
    try {
        qryDtl->Edit();
        change();
        qryDtl->Post();
    } catch (...) {
        if (qryDtl->Editing())
            qryDtl->Cancel();
        throw;
    }
}

void TfrmDataUserLevel::ToggleRight(int row, int column)
{
    const QString right = RightOfColumn(column);
    // Calls while the grid is read-only are ignored, as are rows outside the dataset and columns
    // that are no right.
    if (!FRightsEditing || right.isEmpty() || row < 0 || row >= qryDtl->RecordCount())
        return;
    qryDtl->SetRecNo(row);
    StoreRightsRow([&] {
        TField &f = qryDtl->FieldByName(right);
        // Only the text "1" counts as granted: a 1 becomes 0, and a 0 or a null becomes 1.
        f.SetValue(f.AsString() == "1" ? 0 : 1);
    });
    dbgDtl->viewport()->update();
}

void TfrmDataUserLevel::ToggleRow(int row)
{
    if (!FRightsEditing || row < 0 || row >= qryDtl->RecordCount())
        return;
    qryDtl->SetRecNo(row);
    StoreRightsRow([&] {
        // Each right flips on its own, so the row is inverted rather than filled: rights 1,0,1,0,0
        // become 0,1,0,1,1.
        for (NHakAction action : AllHakActions) {
            TField &f = qryDtl->FieldByName(HakColumnName(action));
            f.SetValue(f.AsString() == "1" ? 0 : 1);
        }
    });
    dbgDtl->viewport()->update();
}

void TfrmDataUserLevel::HeaderClicked(int column)
{
    const QString right = RightOfColumn(column);
    if (right.isEmpty()) {
        // menuname, the only grid column that is no right, is sorted instead.
        dsDtl->SortByColumn(column);
        return;
    }
    const int level = CurrentLevel();
    // A header click writes through SQL rather than through qryDtl, so it needs editing mode and a
    // saved level.
    if (!FRightsEditing || level <= 0)
        return;
    // Every click in this window sets the opposite of the previous one, starting with a grant.
    const QString value = FHeaderValue ? "1" : "0";
    // FHeaderValue is shared by all right columns: after a grant on one column, the next click on
    // another column refuses.
    FHeaderValue = !FHeaderValue;
    // The update covers every user_hakakses row of the level, not only the modules 1..ModuleCount
    // the grid shows. The grid is reloaded because qryDtl did not see the change.
    KvDB()->ExecSQL(" update user_hakakses set " + right + "=" + value + " where idlevel=" + QString::number(level));
    ReloadRights();
}

void TfrmDataUserLevel::SettingHak()
{
    const int level = CurrentLevel();
    // Nothing happens without a saved level or while the level row itself is being edited.
    if (level <= 0 || qryDaftar->Editing())
        return;
    if (level != CurrentUser().idlevel && level != AdministratorLevel) {
        // The rows are ensured before the reload, so the level has a row to toggle for each
        // module. Calling SettingHak again therefore ends the editing it started.
        EnsureLevelRights(*KvDB(), level);
        ReloadRights();
        SetRightsEditing(!FRightsEditing);
    } else {
        // The administrator keeps every right, and nobody edits his own level's rights.
        EnsureLevelRights(*KvDB(), AdministratorLevel);
        ReloadRights();
        SetRightsEditing(false);
    }
}

void TfrmDataUserLevel::CheckLevelChange(bool deleting)
{
    const int level = CurrentLevel();
    if (level == AdministratorLevel)
        ShowWarning(deleting ? "User Level Administrator tidak bisa dihapus" : "User Level Administrator tidak bisa diedit",
                    true);
    if (level == KasirLevel)
        ShowWarning(deleting ? "User Level Kasir tidak bisa dihapus" : "User Level Kasir tidak bisa diedit", true);
}

void TfrmDataUserLevel::DoEdit()
{
    // With a closed or empty list there is no level to check, so only the base behaviour runs.
    if (qryDaftar->Active() && !qryDaftar->IsEmpty())
        CheckLevelChange(false);
    TfrmDataDtl::DoEdit();
}

void TfrmDataUserLevel::DoDelete()
{
    if (qryDaftar->Active() && !qryDaftar->IsEmpty())
        CheckLevelChange(true);
    TfrmDataDtl::DoDelete();
}

void TfrmDataUserLevel::UpdateActions()
{
    TfrmDataDtl::UpdateActions();
    // act_SettingHak is null until CreateRightsGrid has run, so an earlier call stops after the
    // base work.
    if (!act_SettingHak)
        return;
    act_SettingHak->setEnabled(!qryDaftar->Editing() && CurrentLevel() > 0);
    // Nobody changes his own level.
    const bool own = CurrentLevel() > 0 && CurrentLevel() == CurrentUser().idlevel;
    // For the user's own level, the whole detail panel and the post and cancel buttons are
    // disabled.
    pnlDtl->setEnabled(!own);
    pnlPostCancel->setEnabled(!own);
}

void TfrmDataUserLevel::DatasetStateChanged()
{
    TfrmDataDtl::DatasetStateChanged();
    // Starting to edit the list row ends grid editing, so a level's name and its rights are never
    // edited at the same time.
    if (act_SettingHak && qryDaftar->Editing() && FRightsEditing)
        SetRightsEditing(false);
}

void TfrmDataUserLevel::DatasetAfterPost()
{
    // A saved level has its rows for every module (all refused for a new level).
    const int level = CurrentLevel();
    // The rows are ensured before the base after-post work, and the grid is reloaded after it.
    if (level > 0)
        EnsureLevelRights(*KvDB(), level);
    TfrmDataDtl::DatasetAfterPost();
    if (level > 0)
        ReloadRights();
}

bool TfrmDataUserLevel::eventFilter(QObject *watched, QEvent *event)
{
    // Cell changes are normally posted at once by StoreRightsRow; this posts an edit still open
    // when focus leaves the grid, with any failure handled by RunGuarded.
    if (watched == dbgDtl && event->type() == QEvent::FocusOut && qryDtl->Editing())
        RunGuarded([this] { qryDtl->Post(); }, qryDtl);
    return TfrmDataDtl::eventFilter(watched, event);
}

TfrmBase *ShowUserLevels(QAction *action)
{
    // ShowChildForm gets the module, the class name, the action, a factory for a new form and a
    // routine that opens its list.
    return ShowChildForm(
        UserLevelModule, UserLevelClass, action, []() -> TfrmBase * { return new TfrmDataUserLevel; },
        [](TfrmBase *form) { static_cast<TfrmDataUserLevel *>(form)->OpenList(); });
}

std::optional<TDataUserLevel> PickUserLevel(const QString &keyword)
{
    // The unique_ptr deletes the look-up form when the function returns, after its current row has
    // been read.
    std::unique_ptr<TfrmDataUserLevel> form(new TfrmDataUserLevel);
    // The keyword "NewData" asks ExecPick to start with a new level; any other keyword is passed
    // on as search text.
    if (!form->ExecPick(keyword, "_UserLevel", keyword == QLatin1String("NewData")))
        return std::nullopt;
    TDataset *list = form->qryDaftar;
    // A picked row without an idlevel counts as no choice.
    if (list->IsNull("idlevel"))
        return std::nullopt;
    return TDataUserLevel{int(list->AsInteger("idlevel")), list->AsString("namalevel")};
}

std::optional<TPickedRow> PickUserLevelRow(const QString &keyword)
{
    const std::optional<TDataUserLevel> level = PickUserLevel(keyword);
    if (!level)
        return std::nullopt;
    // The keys match the level field of UserFields, whose copies take idlevel from this row.
    return TPickedRow{{"idlevel", QString::number(level->IdLevel)}, {"namalevel", level->NamaLevel}};
}
