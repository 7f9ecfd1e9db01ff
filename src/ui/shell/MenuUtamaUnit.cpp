#include "MenuUtamaUnit.h"

#include "catalogue/AssetReports.h"

#include "ActionRegistry.h"
#include "AppFolders.h"
#include "GridWheelFilter.h"
#include "catalogue/MenuCatalogue.h"
#include "StatusPanels.h"

#include "admin/LoginUnit.h"
#include "admin/SettingDBUnit.h"
#include "framework/BaseForm.h"
#include "framework/FormRoutines.h"
#include "framework/Glyphs.h"
#include "framework/Guard.h"
#include "surat/DocumentSearchUnit.h"

#include "auth/Login.h"
#include "auth/Rights.h"
#include "company/Company.h"
#include "company/ProgramOptions.h"
#include "db/KvDB.h"
#include "util/KvFunctions.h"
#include "util/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
QPointer<TfrmMenuUtama> gMainWindow;
const QColor RibbonBack(223, 234, 247);

// A ribbon button's caption over two lines, broken at the space nearest its middle: narrower
// buttons, so that a full page needs little or no scrolling on a 1024 pixel wide screen.
QString RibbonCaption(const QString &caption)
{
    int best = -1;
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] == ' ' && (best < 0 || qAbs(2 * i - caption.size()) < qAbs(2 * best - caption.size())))
            best = i;
    if (best < 0)
        return caption;
    return caption.left(best) + '\n' + caption.mid(best + 1);
}
} // namespace

TfrmMenuUtama *MainWindow() { return gMainWindow; }

TfrmMenuUtama::TfrmMenuUtama(QWidget *parent) : QMainWindow(parent)
{
    gMainWindow = this;
    // Where Tahoma is not installed, a font of similar width stands in for it.
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans"});
    setObjectName("frmMenuUtama");
    setWindowTitle("Base Project - Menu Utama");
    QFont f("Tahoma");
    f.setPointSize(8);
    setFont(f);
    resize(1296, 1000);
    setMinimumSize(980, 680);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pagerMenu = new QTabWidget(central);
    pagerMenu->setObjectName("pagerMenu");
    pagerMenu->setDocumentMode(true);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->viewport()->installEventFilter(this);
    layout->addWidget(pagerMenu);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);
    SetMdiArea(mdiArea);

    CreateActions();
    CreateRibbon();
    CreateStatusBar();
    pagerMenu->setCurrentIndex(0);

    LoadBackground();

    tmrMain = new QTimer(this);
    tmrMain->setInterval(1000);
    connect(tmrMain, &QTimer::timeout, this, Guarded([this] { UpdateClock(); }));

    // Logged out until the first login: the user actions wait for the rights.
    SetLoginState(false);
    // One wheel notch over a list grid moves its current row by one record.
    qApp->installEventFilter(new TGridWheelFilter(this));
}

TfrmMenuUtama::~TfrmMenuUtama()
{
    SetMdiArea(nullptr);
}

void TfrmMenuUtama::CreateActions()
{
    for (const TMenuAction &def : MenuActions()) {
        auto *action = new QAction(TileIcon(def.symbol, QColor(def.color), DisplayCaption(def.caption)),
                                   def.caption, this);
        action->setObjectName(def.name);
        action->setData(def.module);
        action->setIconText(DisplayCaption(def.caption));
        addAction(action);
        FActions.insert(def.name, action);
    }
    Action("_About")->setShortcut(QKeySequence(Qt::Key_F1));
    Action("_About")->setShortcutContext(Qt::ApplicationShortcut);

    const QHash<QString, std::function<void()>> own = {
        {"_Login", [this] { Login(); }},
        {"_Logout", [this] { Logout(); }},
        {"_SettingDB", [this] { SettingDB(); }},
        {"_Keluar", [this] { close(); }},
    };
    for (QAction *action : std::as_const(FActions)) {
        const QString name = action->objectName();
        if (own.contains(name)) {
            auto handler = own.value(name);
            connect(action, &QAction::triggered, this, Guarded(handler));
        } else if (TActionHandler handler = FindActionHandler(name)) {
            connect(action, &QAction::triggered, this, Guarded([handler, action] { handler(action); }));
        } else {
            // No screen behind this action in this program: shown, but disabled.
            action->setEnabled(false);
        }
        if (name == "_Setting")
            connect(action, &QAction::triggered, this, [this] {
                UpdateCaption();
                LoadBackground();
            });
    }
}

void TfrmMenuUtama::EnableAction(const QString &name, bool enabled)
{
    QAction *action = Action(name);
    if (!action)
        return;
    const bool hasHandler = name == "_Login" || name == "_Logout" || name == "_SettingDB" || name == "_Keluar" ||
                            FindActionHandler(name);
    action->setEnabled(enabled && hasHandler);
}

void TfrmMenuUtama::CreateRibbon()
{
    QFont groupFont = font();
    groupFont.setPointSize(8);
    int pageHeight = 0;
    QList<QScrollArea *> scrolls;
    for (const TMenuPage &page : MenuPages()) {
        auto *pageWidget = new QWidget;
        pageWidget->setObjectName(page.caption);
        pageWidget->setAutoFillBackground(true);
        QPalette pal = pageWidget->palette();
        pal.setColor(QPalette::Window, RibbonBack);
        pageWidget->setPalette(pal);
        auto *row = new QHBoxLayout(pageWidget);
        row->setContentsMargins(2, 3, 2, 1);
        row->setSpacing(2);
        TRibbonPage layout;
        for (const TMenuGroup &group : page.groups) {
            auto *groupFrame = new QFrame(pageWidget);
            groupFrame->setObjectName(page.caption + "/" + group.caption);
            groupFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
            auto *col = new QVBoxLayout(groupFrame);
            col->setContentsMargins(1, 2, 1, 1);
            col->setSpacing(0);
            // Each group twice: large buttons with their captions under the icons, and small
            // ones with the caption beside the icon, four to a column; a page shows the small
            // ones when its large ones do not fit in the window (FitRibbon).
            auto *large = new QWidget(groupFrame);
            auto *buttons = new QHBoxLayout(large);
            buttons->setContentsMargins(0, 0, 0, 0);
            buttons->setSpacing(1);
            auto *small = new QWidget(groupFrame);
            auto *grid = new QGridLayout(small);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(0);
            small->hide();
            int at = 0;
            for (const TMenuButton &def : group.buttons) {
                QAction *action = Action(def.action);
                auto *button = new QToolButton(large);
                button->setObjectName(QString("btn") + def.action);
                button->setDefaultAction(action);
                // The button's own caption; the action keeps its (sometimes longer) one.
                const QString caption = RibbonCaption(def.caption);
                button->setText(caption);
                button->setToolTip(DisplayCaption(action->text()));
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                button->setIconSize(QSize(32, 32));
                button->setAutoRaise(true);
                button->setMinimumWidth(40);
                button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                button->setFocusPolicy(Qt::NoFocus);
                buttons->addWidget(button);
                FButtons.insert(page.caption + "/" + def.action, button);
                auto *compact = new QToolButton(small);
                compact->setObjectName(QString("btnSmall") + def.action);
                compact->setDefaultAction(action);
                compact->setText(def.caption);
                compact->setToolTip(button->toolTip());
                compact->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                compact->setIconSize(QSize(16, 16));
                compact->setAutoRaise(true);
                compact->setFont(groupFont);
                compact->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
                // Four to a column in about the height of a large button.
                compact->setFixedHeight(qMax(18, QFontMetrics(groupFont).height() + 6));
                compact->setFocusPolicy(Qt::NoFocus);
                grid->addWidget(compact, at % SmallRibbonRows, at / SmallRibbonRows);
                ++at;
                FSmallButtons.insert(page.caption + "/" + def.action, compact);
                // The action's text would replace the captions whenever the action changes.
                connect(action, &QAction::changed, button, [button, compact, caption, text = def.caption] {
                    button->setText(caption);
                    compact->setText(text);
                });
            }
            col->addWidget(large);
            col->addWidget(small);
            auto *label = new QLabel(group.caption, groupFrame);
            label->setAlignment(Qt::AlignCenter);
            label->setFont(groupFont);
            label->setStyleSheet("color: #2F5F8F;");
            col->addWidget(label);
            row->addWidget(groupFrame);
            layout.large << large;
            layout.small << small;
            // The group's width with either form: its frame around the wider of the buttons
            // and the label.
            const int frame = groupFrame->sizeHint().width() - qMax(large->sizeHint().width(), label->sizeHint().width());
            layout.largeWidths << frame + qMax(large->sizeHint().width(), label->sizeHint().width()) + row->spacing();
            layout.smallWidths << frame + qMax(small->sizeHint().width(), label->sizeHint().width()) + row->spacing();
            // The group's height with either form of its buttons (the label and margins alike).
            const int around = groupFrame->sizeHint().height() - large->sizeHint().height();
            pageHeight = qMax(pageHeight, around + qMax(large->sizeHint().height(), small->sizeHint().height()));
        }
        row->addStretch(1);
        layout.margins = row->contentsMargins().left() + row->contentsMargins().right();
        // The document pages end with the search over every document; its width counts as the
        // page's own.
        QStringList pageActions;
        for (const TMenuGroup &group : page.groups)
            for (const TMenuButton &def : group.buttons)
                pageActions << QString::fromLatin1(def.action);
        const int itemsBefore = row->count();
        AddDocumentSearchBox(row, pageWidget, pageActions);
        if (row->count() > itemsBefore)
            layout.margins += row->itemAt(row->count() - 1)->sizeHint().width() + row->spacing();
        // A page wider than the window even with its small buttons scrolls sideways instead of
        // squeezing them (their captions would be cut short).
        auto *scroll = new QScrollArea;
        scroll->setObjectName(page.caption + "/scroll");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setAutoFillBackground(true);
        scroll->setPalette(pal);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setWidgetResizable(true);
        scroll->setWidget(pageWidget);
        layout.page = pageWidget;
        layout.scroll = scroll;
        FRibbonPages << layout;
        scrolls << scroll;
        const int index = pagerMenu->addTab(scroll, page.caption);
        pagerMenu->setTabVisible(index, page.tabVisible);
    }
    // Every page as high as the highest group in either form, with room for the scroll bar below.
    pageHeight += 8; // the page's own margins, and the frames' rounding
    for (QScrollArea *scroll : scrolls)
        scroll->setFixedHeight(pageHeight + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    pagerMenu->setFixedHeight(pagerMenu->tabBar()->sizeHint().height() + pageHeight + 8 +
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    pagerMenu->installEventFilter(this);
    FitRibbon();
}

void TfrmMenuUtama::FitRibbon()
{
    const int room = pagerMenu->width() - 4;
    for (const TRibbonPage &layout : FRibbonPages) {
        // Large buttons wherever they fit: the last groups (the code tables) take the small
        // ones first.
        QList<bool> large(layout.large.size(), true);
        int width = layout.margins;
        for (int w : layout.largeWidths)
            width += w;
        for (int g = int(large.size()) - 1; g >= 0 && width > room; --g)
            if (layout.smallWidths[g] < layout.largeWidths[g]) {
                large[g] = false;
                width += layout.smallWidths[g] - layout.largeWidths[g];
            }
        for (int g = 0; g < large.size(); ++g) {
            layout.large[g]->setVisible(large[g]);
            layout.small[g]->setVisible(!large[g]);
        }
        for (QWidget *w : layout.small) {
            // The group's size follows the form it shows now, not the one remembered.
            w->parentWidget()->layout()->invalidate();
            w->parentWidget()->updateGeometry();
        }
        layout.page->setMinimumWidth(0);
        layout.page->layout()->invalidate();
        layout.page->setMinimumWidth(layout.page->sizeHint().width());
    }
}

QToolButton *TfrmMenuUtama::ShownRibbonButton(const QString &page, const QString &action) const
{
    QToolButton *large = RibbonButton(page, action);
    return large && large->isVisibleTo(this) ? large : FSmallButtons.value(page + "/" + action);
}

QToolButton *TfrmMenuUtama::RibbonButton(const QString &page, const QString &action) const
{
    return FButtons.value(page + "/" + action);
}

void TfrmMenuUtama::CreateStatusBar()
{
    statMain = new TStatusPanels(this);
    statMain->setObjectName("statMain");
    statusBar()->addWidget(statMain, 1);
    statusBar()->setSizeGripEnabled(true);
}

void TfrmMenuUtama::LoadBackground()
{
    // Also called again after the program settings, which may have chosen another picture.
    FBackground = QPixmap();
    const QString file = BackgroundFile();
    if (QFile::exists(file))
        FBackground.load(file);
    PaintBackground();
}

void TfrmMenuUtama::PaintBackground()
{
    const QSize size = mdiArea->viewport()->size();
    if (size.isEmpty())
        return;
    QPixmap canvas(size);
    canvas.fill(QColor(0xF4, 0xF7, 0xFB));
    if (!FBackground.isNull()) {
        QPainter p(&canvas);
        const QPixmap scaled = FBackground.width() > size.width() || FBackground.height() > size.height()
                                   ? FBackground.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                   : FBackground;
        p.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    }
    mdiArea->setBackground(canvas);
}

bool TfrmMenuUtama::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mdiArea->viewport() && event->type() == QEvent::Resize)
        PaintBackground();
    if (watched == pagerMenu && event->type() == QEvent::Resize)
        FitRibbon();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMenuUtama::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!FFirstShowDone) {
        FFirstShowDone = true;
        // After the window stands on the screen: the dialogs of the first show come in front.
        QTimer::singleShot(0, this, Guarded([this] { FirstShow(); }));
    }
}

void TfrmMenuUtama::FirstShow()
{
    FFirstShowDone = true;
    SetLoginState(false);
    statMain->SetPanelText(0, "Terputus");
    statMain->SetPanelText(1, QString());
    UpdateClock();
    statMain->SetPanelText(4, "Login : ");
    tmrMain->start();
    if (!isMaximized())
        showMaximized();
    repaint();

    TKvDB *db = KvDB();
    for (;;) {
        const bool haveSettings = db->ReadSettings("database");
        if (haveSettings) {
            try {
                db->Connect();
            } catch (...) {
                // A failing attempt shows nothing: the question follows.
            }
        }
        if (db->Connected())
            break;
        if (!haveSettings) {
            // A first run (no settings file, or one without a database): nothing to retry, so
            // say so and open the settings dialog straight away.
            ShowInfo(NoSettingsMessage);
        } else if (!Confirm("Ganti setting database kemudian mencoba terkoneksi dengan database lagi?")) {
            break;
        }
        if (!ShowSettingDB())
            break;
    }
    if (!db->Connected()) {
        Terminate();
        return;
    }
    UpdateClock();
    statMain->SetPanelText(1, QString());
    // The company profile of this database: the caption shows its name.
    RunGuarded([this] {
        LoadCompanyProfile();
        setProperty("companyName", Company(cpNama));
    });
    UpdateCaption();
    ApplyDocumentMenus();
    if (CurrentUser().iduser == 0)
        Action("_Login")->trigger();
}

void TfrmMenuUtama::Terminate()
{
    FTerminated = true;
    tmrMain->stop();
    close();
    QCoreApplication::exit(0);
}

void TfrmMenuUtama::UpdateCaption()
{
    const QString company = property("companyName").toString().trimmed();
    setWindowTitle(company.isEmpty() ? QString("Base Project - Menu Utama") : "Sistem Administrasi - " + company);
}

void TfrmMenuUtama::UpdateClock()
{
    const QDateTime now = KvDB()->ServerTime();
    statMain->SetPanelText(2, FormatDate("dd mmmm yyyy", now));
    statMain->SetPanelText(3, FormatDate("HH:nn", now));
    statMain->SetPanelText(0, KvDB()->Connected() ? "Terhubung" : "Terputus");
    // Which database the program works in (the settings dialog can point it at another one).
    statMain->SetPanelText(5, KvDB()->Connected() ? "Database : " + KvDB()->MainConnection()->Database() : QString());
}

void TfrmMenuUtama::SetLoginState(bool loggedIn)
{
    TUser &user = CurrentUser();
    if (!loggedIn) {
        CloseAllChildForms();
        user.fullaccess = false;
    }
    EnableAction("_UserLevel", loggedIn && HasRight(2, {haStatus}));
    EnableAction("_User", loggedIn && HasRight(1, {haStatus}));
    EnableAction("_Setting", loggedIn && HasRight(3, {haStatus}));
    EnableAction("_Karyawan", loggedIn && HasRight(4, {haStatus}));
    EnableAction("_RiwayatPerubahan", loggedIn && IsAdministrator(user));
    // The asset reports: for a user who may print at least one register.
    EnableAction("_BukuInventaris", loggedIn && MayPrintAssetReports(user));
    EnableAction("_LapPenyusutan", loggedIn && MayPrintAssetReports(user));
    EnableAction("_LapPemeliharaan", loggedIn && MayPrintAssetReports(user));
    EnableAction("_Login", !loggedIn);
    EnableAction("_Logout", loggedIn);
    EnableAction("_GantiPassword", loggedIn);
    EnableAction("_SettingDB", true);
    EnableAction("_Keluar", true);
    if (loggedIn) {
        statMain->SetPanelText(4, "Login : " + user.nama);
        if (HasRight(3, {haStatus}) && property("companyName").toString().trimmed().isEmpty() &&
            Action("_Setting")->isEnabled())
            Action("_Setting")->trigger();
    } else {
        // Also tells the server that nobody works any more (the change history).
        ::Logout();
        statMain->SetPanelText(4, "Login : ");
    }
}

void TfrmMenuUtama::Login() { SetLoginState(ShowLogin()); }

void TfrmMenuUtama::Logout()
{
    if (Confirm("Anda yakin untuk logout?") && CloseProgramWindows())
        SetLoginState(false);
}

bool TfrmMenuUtama::CloseProgramWindows()
{
    // Windows of their own (the report designer, a form shown outside the frame) first: a
    // designer left open would let the next user save over a template, and a visible window
    // keeps the program running after the main window is gone.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            windows << w;
    bool allClosed = true;
    for (const QPointer<QWidget> &w : windows)
        if (w && w->isVisible() && !w->close())
            allClosed = false; // it keeps unsaved work (its save failed)
    // A window that stays stops the logout or exit: everything else stays as it was.
    if (!allClosed)
        return false;
    return CloseAllChildForms();
}

void TfrmMenuUtama::SettingDB()
{
    const bool saved = ShowSettingDB();
    UpdateClock();
    if (!saved)
        return;
    // Another database may have been chosen: the caption shows its company.
    setProperty("companyName", QString());
    RunGuarded([this] {
        LoadCompanyProfile();
        setProperty("companyName", Company(cpNama));
    });
    UpdateCaption();
    ApplyDocumentMenus();
}

void TfrmMenuUtama::ApplyDocumentMenus()
{
    bool shown = false;
    try {
        shown = KvDB()->Connected() && DocumentMenusShown();
    } catch (...) {
        // An older database without the option, or no connection: the pages stay hidden.
    }
    for (int i = 0; i < MenuPages().size(); ++i)
        if (!MenuPages().at(i).tabVisible)
            pagerMenu->setTabVisible(i, shown);
}

void TfrmMenuUtama::closeEvent(QCloseEvent *event)
{
    if (FTerminated) {
        event->accept();
        return;
    }
    bool yes = false;
    RunGuarded([&] { yes = Confirm("Anda yakin ingin keluar dari aplikasi?"); });
    if (!yes || !CloseProgramWindows()) {
        event->ignore();
        return;
    }
    tmrMain->stop();
    event->accept();
}
