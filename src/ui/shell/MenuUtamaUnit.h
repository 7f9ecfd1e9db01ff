#pragma once
// TfrmMenuUtama: the main window. The frame of the module windows (an MDI area with the
// background picture), the ribbon of pages, groups and buttons, the status bar with the server
// clock, the connection loop at the first show, the login state and the close question. Logout
// and exit close every other window of the program first.

#include <QHash>
#include <QMainWindow>

class QScrollArea;
class QAction;
class QLabel;
class QMdiArea;
class QTabWidget;
class QTimer;
class QToolButton;
class TStatusPanels;

// Shown at the first show when there are no connection settings yet; the settings dialog follows.
inline const char *const NoSettingsMessage = "Setting koneksi database belum ada.\n"
                                             "Isi setting database agar program dapat terhubung ke server.";

class TfrmMenuUtama : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMenuUtama(QWidget *parent = nullptr);
    ~TfrmMenuUtama() override;

    // Logged in (true) or logged out (false): closes the module windows at logout, enables the
    // user actions by the rights and writes the user into the status bar.
    void SetLoginState(bool loggedIn);
    // The connection loop and the login of the first show (also callable by tests).
    void FirstShow();
    // Ticks the status bar clock; also the connection state and the database worked in.
    void UpdateClock();
    // The caption: "Sistem Administrasi - " + company name once it is known, "Base Project -
    // Menu Utama" without one.
    void UpdateCaption();
    // Shows or hides the tabs of the office-document pages by the database's option (the pages
    // hidden at start stay hidden when it is off or cannot be read).
    Q_INVOKABLE void ApplyDocumentMenus();

    QAction *Action(const QString &name) const { return FActions.value(name); }
    QList<QAction *> Actions() const { return FActions.values(); }
    // The ribbon button of an action on a page ("Inventarisasi", "_Barang").
    // The large one (caption under the icon), shown when the page's large buttons fit.
    QToolButton *RibbonButton(const QString &page, const QString &action) const;
    // The button of the action the page shows now: the large one, or in a window too narrow
    // for them the small one (caption beside the icon, four to a column).
    QToolButton *ShownRibbonButton(const QString &page, const QString &action) const;
    static constexpr int SmallRibbonRows = 4;
    bool Terminated() const { return FTerminated; }
    // The background picture shown behind the module windows (null when there is none).
    const QPixmap &Background() const { return FBackground; }

    QTabWidget *pagerMenu = nullptr;
    QMdiArea *mdiArea = nullptr;
    TStatusPanels *statMain = nullptr;
    QTimer *tmrMain = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateRibbon();
    // Shows each page's large buttons when they fit in the window's width, else its small ones.
    void FitRibbon();
    void CreateStatusBar();
    void LoadBackground();
    void PaintBackground();
    void Terminate();
    // Own handlers of the main window's actions.
    void Login();
    void Logout();
    // Closes every module window and every other window of the program (logout and exit);
    // false when a window refused to close.
    bool CloseProgramWindows();
    void SettingDB();
    // Enables an action only when it has a handler.
    void EnableAction(const QString &name, bool enabled);

    QHash<QString, QAction *> FActions;
    QHash<QString, QToolButton *> FButtons; // "page/action"
    QHash<QString, QToolButton *> FSmallButtons;
    // The two forms of each group of a ribbon page: its large and its small buttons and the
    // width the group needs with either.
    struct TRibbonPage {
        QWidget *page = nullptr;
        QScrollArea *scroll = nullptr;
        QList<QWidget *> large;
        QList<QWidget *> small;
        QList<int> largeWidths;
        QList<int> smallWidths;
        int margins = 0;
    };
    QList<TRibbonPage> FRibbonPages;
    QPixmap FBackground;
    bool FFirstShowDone = false;
    bool FTerminated = false;
};

// The main window of the running program (nullptr before it exists).
TfrmMenuUtama *MainWindow();
