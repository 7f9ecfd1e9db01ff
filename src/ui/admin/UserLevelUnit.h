#pragma once
// TfrmDataUserLevel: the user levels (module 2) with the grid of their rights, one row per module
// of the catalogue. The grid is read-only until "Setting Hak Akses" switches it to editing: a
// click on a right toggles it, a double click toggles the row's five rights, a click on a right's
// column header grants or refuses that right on every module of the level; each change is stored
// at once. The administrator level and the user's own level are never edited in the grid; the
// administrator and cashier levels are neither changed nor deleted. PickUserLevel reuses the
// screen as a modal look-up.

#include "framework/DataDtlForm.h"

#include "db/UpdateSQL.h"

#include <QVariant>
#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;
class QTableView;

class TfrmDataUserLevel : public TfrmDataDtl {
    Q_OBJECT
public:
    explicit TfrmDataUserLevel(QWidget *parent = nullptr);

    // The statement of the rights grid (the module names spelled into it), for one level.
    static QString RightsSQL();

    QLineEdit *edtNama = nullptr;
    QGroupBox *grpHak = nullptr;
    QTableView *dbgDtl = nullptr;
    TDataset *qryDtl = nullptr;
    TDatasetModel *dsDtl = nullptr;
    QPushButton *btnSetting = nullptr;
    QAction *act_SettingHak = nullptr;

    // True while the rights grid is being edited.
    bool RightsEditing() const { return FRightsEditing; }
    // The level of the current row (0 when none).
    int CurrentLevel() const;

    // What the grid's mouse does while editing (also the entry points of the tests): toggle one
    // right of a visible grid row, toggle the row's five rights, and the header click on a grid
    // column (a right: set it for every module of the level; another column: sort by it).
    void ToggleRight(int row, int column);
    void ToggleRow(int row);
    void HeaderClicked(int column);
    // _SettingHak.
    void SettingHak();

protected:
    void DoEdit() override;
    void DoDelete() override;
    void UpdateActions() override;
    void DatasetStateChanged() override;
    void DatasetAfterPost() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateFields();
    void CreateRightsGrid();
    void SetRightsEditing(bool editing);
    void ReloadRights();
    void CheckLevelChange(bool deleting);
    // The right (column name) of a grid column; empty for the other columns.
    QString RightOfColumn(int column) const;
    void StoreRightsRow(const std::function<void()> &change);

    bool FRightsEditing = false;
    bool FHeaderValue = true; // the value the next header click gives
    int FShownLevel = -1;
};

// The show routine of the main window's _UserLevel action.
TfrmBase *ShowUserLevels(QAction *action = nullptr);

struct TDataUserLevel {
    int IdLevel = 0;
    QString NamaLevel;
};

// The levels as a modal look-up. keyword: the search text, or "NewData" to start a new level
// (with the add right on module 2). Returns the chosen level, nothing when left otherwise.
std::optional<TDataUserLevel> PickUserLevel(const QString &keyword);
// The level look-up as the pick list of a described field: the chosen idlevel and namalevel.
std::optional<TPickedRow> PickUserLevelRow(const QString &keyword);

// The described fields of the screen and the table it writes.
QList<TFieldDesc> UserLevelFields();
TTableDesc UserLevelTable();
