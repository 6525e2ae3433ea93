// The MDI frame window `DaRuWin`.
// The game tables come before any Qt header: Qt's keyword macros (`slots`) would
// otherwise rename their fields.
#include "data/campaign_tables.h"
#include "data/random.h"

#include "shell/qt/frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QTimerEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/view_map_services.h"
#include "rules/phase_flow.h"
#include "shell/alerts.h"
#include "shell/command_ids.h"
#include "shell/data_files.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "shell/qt/ending_window.h"
#include "shell/qt/help_window.h"
#include "shell/qt/opening.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "windows/info_services.h"
#include "windows/qt/data_info_window.h"

// Builds and runs the main window: an MDI area with wallpaper, a tool bar, menus made from tables
// and a painted status bar. Create reads the settings, builds these parts and then, as the startup
// options ask, loads bitmaps and game data, calling DestroyFrame if a required load fails. Menu
// items, tool buttons and accepted accelerator keys meet in OnCommand, which hands them to
// DoFrameCommand. Settings, music mode and window state are shared globals that the frame updates
// on activation, minimising and closing. DestroyFrame saves and releases once and hides the
// window, but does not delete the object.
QPointer<DaRuWin> FrameWindow;

namespace {

constexpr int kToolbarStrip = 106;      ///< the tool bar's picture strip
constexpr int kSmallCellWidthLow = 6;   ///< fonts 6 or 7 wide and 14 high get a 16-pixel cell
constexpr int kSmallCellWidthHigh = 7;
constexpr int kSmallCellHeight = 14;
constexpr int kRaisedCellHeight = 16;
constexpr TableCharCell kDefaultTableCell{8, 20};
constexpr int kWallpaperStems = 8;
constexpr int kSystemFontHeight = 16;   ///< the system font's character height

// LoadWallpaper adds a size letter and ".BMP" to a stem, so each one needs a file for every letter
// WallpaperSizeLetter can give. The random pick runs over kWallpaperStems, so keep the count equal
// to the names.
constexpr const char* kWallpaperStemNames[kWallpaperStems] = {
    "JET01", "JET02", "JET03", "JET04", "PAINT01", "SHIP01", "TANK01", "TANK02",
};

// The shared bitmaps held for the whole run; only slot 12 must load.
constexpr int kHeldSlots[] = {kSlotTroopMarks, kSlotFlagsMedium, kSlotFlagsSmall, kSlotFlagsLarge};

QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

QSize DesktopSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

/// The tool bar's 22 pictures cut from strip 106, or plain tiles when it is missing.
std::vector<QIcon> ToolbarIcons()
{
    // Holds kToolImageCount icons whether or not the strip loads, so CreateToolbar can index it by
    // a button's image number. Picture i starts i * kToolImageSize pixels into the strip; a
    // substitute tile shows i instead.
    std::vector<QIcon> icons;
    const QImage strip = LoadResourceBitmap(ResourceModule::Program, std::to_string(kToolbarStrip));
    for (int i = 0; i < res::kToolImageCount; ++i) {
        if (!strip.isNull()) {
            icons.emplace_back(QPixmap::fromImage(strip.copy(i * res::kToolImageSize, 0,
                                                             res::kToolImageSize, res::kToolImageSize)));
            continue;
        }
        QPixmap tile(res::kToolImageSize, res::kToolImageSize);
        tile.fill(kPanelFace);
        QPainter painter(&tile);
        painter.drawText(tile.rect(), Qt::AlignCenter, QString::number(i));
        icons.emplace_back(tile);
    }
    return icons;
}

}  // namespace

// ---------------------------------------------------------------------------
// The MDI client with its wallpaper.

void WallpaperArea::SetWallpaper(QImage image)
{
    wallpaper_ = std::move(image);
    viewport()->update();
}

void WallpaperArea::paintEvent(QPaintEvent* event)
{
    // The base class paints the area's background first; painting the wallpaper before it would
    // let the background cover it.
    QMdiArea::paintEvent(event);
    if (wallpaper_.isNull())
        return;
    QPainter painter(viewport());
    const QSize client = viewport()->size();
    // Each axis is worked out alone and yields a source offset, a destination and one length, so
    // the picture is drawn unscaled.
    const AxisPlacement x = CentreAxis(wallpaper_.width(), client.width());
    const AxisPlacement y = CentreAxis(wallpaper_.height(), client.height());
    painter.drawImage(QPoint(x.destination, y.destination), wallpaper_,
                      QRect(x.source, y.source, x.length, y.length));
}

// ---------------------------------------------------------------------------
// The status bar, painted with the game's panels.

class StatusPanel : public QWidget {
public:
    // The frame is both parent and data source: the panel keeps no copy of the text or gauge, so
    // after changing them the frame has to ask for a repaint.
    explicit StatusPanel(DaRuWin* frame) : QWidget(frame), frame_(frame) {}
    // The 5 extra pixels leave room around the text: a 16-pixel cell makes a bar 21 pixels high.
    void SetCellHeight(int height) { setFixedHeight(height + 5); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const StatusLayout s = Layout();
        auto rect = [](const PixelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); };
        DrawPanel(painter, rect(s.bar), kPanelRaised);
        DrawPanel(painter, rect(s.text), kPanelSunken, QString::fromStdString(frame_->statusText_));
        // Pane 0 means no gauge is running, and its place shows the phase caption instead.
        if (frame_->gaugePane_ == 0) {
            DrawPanel(painter, rect(s.gauge), kPanelSunken, FromUtf8(GameStateCursor().FormatPhaseCaption()));
        } else {
            DrawPanel(painter, rect(s.gauge), kPanelSunken);
            if (frame_->gaugeFilled_ != 0)
                painter.fillRect(rect(s.fill), Qt::black);
        }
    }

public:
    // Painting and SetGauge's partial update both take their rectangles from here, so the area
    // marked for repaint matches what is drawn.
    StatusLayout Layout() const
    {
        // The bar's own coordinates: the frame's client height is where the bar ends.
        return LayoutStatusBar(width(), height(), SystemCharCell.width, SystemCharCell.height,
                               frame_->gaugePane_, frame_->gaugeFilled_);
    }

private:
    DaRuWin* frame_;
};

// ---------------------------------------------------------------------------
// Creation.

DaRuWin::DaRuWin(std::string commandLine) : commandLine_(std::move(commandLine))
{
    setObjectName(QStringLiteral("DaRuWin"));
    setWindowTitle(QStringLiteral("Korvalis"));
    // Closing must not delete the frame: closeEvent runs DestroyFrame and the object lives on
    // until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QSize desktop = DesktopSize();
    const FrameSize size = FrameCreationSize(desktop.width(), desktop.height());
    resize(size.width, size.height);
}

DaRuWin::~DaRuWin()
{
    // The children tell the frame as they go (check marks, window places): they go while the
    // frame is still whole, and what is left of it afterwards is reached through no global.
    if (client_) {
        for (QMdiSubWindow* child : client_->subWindowList())
            delete child;
    }
    // The QPointer would clear itself only in the QObject destructor, after this class's members
    // are gone. The test leaves the global alone if it already names another frame.
    if (FrameWindow == this)
        FrameWindow = nullptr;
    SetCommandStateView(nullptr);
}

bool DaRuWin::Create(const FrameStartup& startup)
{
    // Set before anything else, so that code called during creation can already reach the frame
    // through the global.
    FrameWindow = this;
    SetDataDirectory(ReadCdPathSetting(SettingsFilePath()));
    // A provisional cell size, because reading the settings needs one; InitDisplayMetrics replaces
    // it with the measured font.
    SystemCharCell = {8, 16};
    const QSize desktop = DesktopSize();
    // A first argument of 0 reads the settings, while DestroyFrame passes 1 to write them.
    // Everything below that uses TheSettings depends on this having run.
    ReadWriteSettings(0, {SystemCharCell.width, SystemCharCell.height}, desktop.width(), desktop.height());
    const WindowRect& saved = TheSettings.windows[kWinMainFrame];
    setGeometry(saved.left, saved.top, saved.Width(), saved.Height());
    KeepWindowOnDesktop(this, nullptr, QRect(saved.left, saved.top, saved.Width(), saved.Height()));
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new WallpaperArea(centre);
    client_->setObjectName(QStringLiteral("MDICLIENT"));
    status_ = new StatusPanel(this);
    // Needs status_ to exist, since it sets the bar's font, and must come before SetCellHeight,
    // which uses the cell it measures.
    InitDisplayMetrics();
    // Set after the settings are read, so the fog is on at every start whatever was saved.
    TheSettings.gameMode1 |= kGameFog;
    LoadLogoPalette(false);  // true-colour displays need no game palette
    status_->SetCellHeight(SystemCharCell.height);
    layout->addWidget(client_, 1);
    layout->addWidget(status_);
    setCentralWidget(centre);
    LoadWallpaper(true, -1, 0);

    GameStateCursor().SetPhase(kPhaseInitial);
    CreateToolbar();
    CreateAccelerators();
    // Registered only after the tool bar is built, because state changes arriving through this
    // view look up its actions.
    SetCommandStateView(this);
    SetFrameMenu();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &DaRuWin::ApplicationStateChanged);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &DaRuWin::SessionEnding);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // A new display size reloads the chosen wallpaper in the size that suits it.
        connect(screen, &QScreen::geometryChanged, this, [this](const QRect& geometry) {
            // Passing false keeps the stem already chosen, so only the size letter can change and
            // the player does not get another picture.
            LoadWallpaper(false, geometry.width(), geometry.height());
            client_->viewport()->update();
        });
    }

    if (startup.createGdiObjects) {
        // The only bitmap whose absence ends start-up; the results for kHeldSlots are ignored. It
        // is acquired first because the terrain colours are read from the strip further down.
        if (!AcquireBitmap(kSlotColourStrip)) {
            ShowGameMessage("初期化エラー");
            DestroyFrame();
            return false;
        }
        for (int slot : kHeldSlots)
            AcquireBitmap(slot);
        ReadTerrainColorsFromStrip();
        LoadListGlyph();
    }
    if (startup.loadGameData && LoadGameData() != kLoadOk) {
        DestroyFrame();
        return false;
    }
    // Reached only when each requested load has succeeded; both failure paths return earlier and
    // leave StartupState as it was.
    StartupState = kStartupDone;
    return true;
}

void DaRuWin::InitDisplayMetrics()
{
    // The frame's font is the system font of the game: a 16-pixel gothic whose
    // half-width characters are 8 pixels wide, as the status bar's layout expects.
    const QFont systemFont = CreateJapaneseFont(kSystemFontHeight, true);
    status_->setFont(systemFont);
    const QFontMetrics metrics(systemFont);
    const int w = metrics.averageCharWidth();
    const int h = metrics.height() + metrics.leading();
    SystemCharCell = {static_cast<uint8_t>(w), static_cast<uint8_t>(h)};
    // A font measuring 7 by 14 gives 7 by 16 for both cells. One measuring 8 by 16 leaves
    // SystemCharCell at 8 by 16 and sets CharCell to the default 8 by 20.
    if ((w == kSmallCellWidthLow || w == kSmallCellWidthHigh) && h == kSmallCellHeight) {
        SystemCharCell.height = kRaisedCellHeight;
        CharCell = {w, kRaisedCellHeight};
    } else {
        CharCell = kDefaultTableCell;
    }
    SelectBgm(kBgmOpening);  // before the device is noted: selected, not started
    // Changes the device bit alone, so the play mode held in the same setting survives.
    if (HasAudioBackend())
        BgmSetting |= kMidiPresent;
    else
        BgmSetting &= ~kMidiPresent;
}

void DaRuWin::CreateToolbar()
{
    toolbar_ = addToolBar(QStringLiteral("toolbar"));
    toolbar_->setObjectName(QStringLiteral("ToolbarWindow32"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(res::kToolImageSize, res::kToolImageSize));
    const std::vector<QIcon> icons = ToolbarIcons();
    for (const res::ToolButton& button : res::ToolbarLayout()) {
        if (button.image == res::kToolSeparator) {
            toolbar_->addSeparator();
            continue;
        }
        QAction* action = toolbar_->addAction(icons[size_t(button.image)], {});
        if (const char* tip = res::StringTableText(button.command))
            action->setToolTip(FromUtf8(tip));
        action->setData(button.command);
        // Copied so that the lambda holds the number itself and not a reference to the loop's
        // table entry.
        const int command = button.command;
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        toolActions_[command] = action;
    }
}

void DaRuWin::CreateAccelerators()
{
    for (const res::Accelerator& accel : res::AcceleratorTable()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(accel.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        const int command = accel.command;
        // Goes through OnAccelerator rather than OnCommand, so a key can be refused where a menu
        // item or button is not.
        connect(action, &QAction::triggered, this, [this, command] { OnAccelerator(command); });
        // A shortcut with window context works only once its action belongs to a widget in that
        // window; without this line the key does nothing.
        addAction(action);
        acceleratorActions_[command] = action;
    }
    const res::MenuTable* popup = res::NamedMenu("Q7PopupMenu");
    testPopup_ = new QMenu(this);
    std::vector<QMenu*> parents{testPopup_};
    for (const res::MenuLine& line : popup->lines) {
        if (line.depth == 0)
            continue;  // "Tset" itself is the popup
        // The list holds the open menus from the popup inwards. A line of depth 1 cuts it to one
        // entry, the popup itself; a submenu found there is pushed second, so lines of depth 2
        // land in it.
        parents.resize(line.depth);
        QMenu* parent = parents.back();
        if (line.kind == res::MenuLineKind::Popup) {
            parents.push_back(parent->addMenu(FromUtf8(line.text)));
        } else if (line.kind == res::MenuLineKind::Item) {
            QAction* action = parent->addAction(FromUtf8(line.text));
            const int command = line.command;
            connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
            testActions_[command] = action;
        } else {
            parent->addSeparator();
        }
    }
}

// ---------------------------------------------------------------------------
// Menus.

void DaRuWin::BuildMenuBar(const res::MenuTable& table)
{
    // Keeps the enabled and checked states of the leaving menu under its id, to be put back when
    // that menu returns. menuId_ must still be the old id here, which is why the callers assign
    // the new one after this call.
    auto& leaving = menuStates_[menuId_];
    for (const auto& [command, action] : menuActions_)
        leaving[command] = {action->isEnabled(), action->isChecked()};
    QMenuBar* bar = menuBar();
    // Deleted later, not now, because a rebuild can be started by an action in one of these very
    // menus, and that action is still running.
    for (QMenu* old : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    bar->clear();
    // Emptied together with the bar, since its pointers lead to actions that go with the old
    // menus.
    menuActions_.clear();
    windowListMenu_ = nullptr;
    std::vector<QMenu*> parents;
    int popupIndex = -1;
    for (const res::MenuLine& line : table.lines) {
        // Cuts the list to the line's depth, so a top-level popup starts afresh on the bar and
        // deeper lines join the last popup still open. Items and separators with no popup above
        // them are skipped.
        parents.resize(line.depth);
        if (line.kind == res::MenuLineKind::Popup) {
            QMenu* menu = line.depth == 0 ? bar->addMenu(FromUtf8(line.text))
                                          : parents.back()->addMenu(FromUtf8(line.text));
            // The counter starts at -1, so the first top-level popup is number 0. It must rise for
            // each of them, so keep the increment ahead of the table.id test. The menu with id 0
            // finds its window list by title instead.
            if (line.depth == 0 && ++popupIndex == res::kWindowPopupIndex && table.id != 0)
                windowListMenu_ = menu;
            if (line.depth == 0 && table.id == 0 && std::string_view(line.text) == "ｳｲﾝﾄﾞｳ(&W)")
                windowListMenu_ = menu;
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { ApplyCheckMarks(menu); });
            parents.push_back(menu);
        } else if (line.kind == res::MenuLineKind::Item && !parents.empty()) {
            QAction* action = parents.back()->addAction(FromUtf8(line.text));
            const int command = line.command;
            action->setData(command);
            connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
            menuActions_[command] = action;
        } else if (!parents.empty()) {
            parents.back()->addSeparator();
        }
    }
    // The first time a menu is shown there is nothing saved and its items keep their defaults. An
    // item that was checked is made checkable first, as the mark needs that.
    for (const auto& [command, state] : menuStates_[table.id]) {
        if (QAction* action = MenuAction(command)) {
            action->setEnabled(state.first);
            action->setCheckable(action->isCheckable() || state.second);
            action->setChecked(state.second);
        }
    }
    if (windowListMenu_) {
        QMenu* menu = windowListMenu_;
        // Connected after ApplyCheckMarks, and Qt calls slots in the order of connection, so the
        // window entries are added once the fixed items have their marks.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
    }
}

void DaRuWin::ShowFrameMenu(int menuId)
{
    // An unknown id leaves both the bar and menuId_ as they are.
    if (const res::MenuTable* table = res::FrameMenu(menuId)) {
        BuildMenuBar(*table);
        menuId_ = menuId;
    }
}

void DaRuWin::ShowOpenMenu()
{
    BuildMenuBar(*res::NamedMenu("Q7OpenMenu"));
    // Id 0 is the open menu's key in menuStates_, so its states stay apart from those of the
    // numbered menus.
    menuId_ = 0;
}

QAction* DaRuWin::MenuAction(int command) const
{
    // A command may be missing from the present menu. The null answer lets the setters below
    // ignore it, so callers need not know which menu is showing.
    const auto found = menuActions_.find(command);
    return found == menuActions_.end() ? nullptr : found->second;
}

QAction* DaRuWin::ToolAction(int command) const
{
    const auto found = toolActions_.find(command);
    return found == toolActions_.end() ? nullptr : found->second;
}

QAction* DaRuWin::AcceleratorAction(int command) const
{
    const auto found = acceleratorActions_.find(command);
    return found == acceleratorActions_.end() ? nullptr : found->second;
}

void DaRuWin::SetMenuItemEnabled(int command, bool enabled)
{
    if (QAction* action = MenuAction(command))
        action->setEnabled(enabled);
}

void DaRuWin::SetMenuItemChecked(int command, bool checked)
{
    QAction* action = MenuAction(command);
    if (!action)
        return;
    // A mark shows only on a checkable action. Unchecking leaves that property alone, so plain
    // items stay plain.
    if (checked)
        action->setCheckable(true);
    action->setChecked(checked);
}

void DaRuWin::SetToolButtonEnabled(int command, bool enabled)
{
    if (QAction* action = ToolAction(command))
        action->setEnabled(enabled);
}

void DaRuWin::SetToolButtonVisible(int command, bool visible)
{
    if (QAction* action = ToolAction(command))
        action->setVisible(visible);
}

// Runs each time a menu opens and works the marks out from the settings and open windows, so for
// these commands it overrides marks set earlier. Only the menu's own entries are visited; a
// submenu is handled when it opens itself.
void DaRuWin::ApplyCheckMarks(QMenu* menu)
{
    struct CheckMark {
        int command;
        bool on;
    };
    const GameSettings& s = TheSettings;
    std::vector<CheckMark> marks = {
        {cmd::kRealHexes, (s.viewFlags & kViewRealHexes) != 0},
        {cmd::kSimpleHexes, (s.viewFlags & kViewRealHexes) == 0},
        {cmd::kHexFrames, (s.viewFlags & kViewHexFrames) != 0},
        {cmd::kWorldMap, IsWorldMapOpen()},
        {cmd::kViewMap, IsViewMapOpen()},
        {cmd::kHQMap, IsHQMapOpen()},
        {cmd::kLineMap, IsLineMapOpen()},
    };
    // Relies on the five size commands having consecutive ids: with hex size 2, kViewSize6 + 2 is
    // marked and the other four are cleared. The layer and table loops need consecutive ids too.
    for (int size = 0; size <= 4; ++size)
        marks.push_back({cmd::kViewSize6 + size, GetViewHexSize() == size});
    for (int layer = 0; layer <= 3; ++layer)
        marks.push_back({cmd::kHighRadar + layer, s.viewSight == layer});
    for (int table = cmd::kUnitTable; table <= cmd::kHistoryTable; ++table)
        marks.push_back({table, IsTableWindowOpen(table)});
    for (QAction* action : menu->actions()) {
        const int command = action->data().toInt();
        for (const CheckMark& mark : marks)
            if (mark.command == command) {
                action->setCheckable(true);
                action->setChecked(mark.on);
            }
    }
}

void DaRuWin::FillWindowList(QMenu* menu)
{
    // Removes the entries of the previous opening, known by their "windowList" property, so the
    // list does not grow. actions() returns a copy, which makes removal inside the loop possible.
    for (QAction* action : menu->actions())
        if (action->property("windowList").toBool())
            menu->removeAction(action), action->deleteLater();
    const QList<QMdiSubWindow*> children = client_->subWindowList();
    if (children.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setProperty("windowList", true);
    int number = 1;
    for (QMdiSubWindow* child : children) {
        // Children are numbered from 1, with the ampersand making the first digit the key. The
        // title is filled in last, so a percent sign in it is not taken for a placeholder.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->windowTitle()));
        action->setProperty("windowList", true);
        action->setCheckable(true);
        action->setChecked(child == client_->activeSubWindow());
        connect(action, &QAction::triggered, client_, [this, child] { client_->setActiveSubWindow(child); });
    }
}

// ---------------------------------------------------------------------------
// Commands.

void DaRuWin::OnCommand(int command, CommandParam param)
{
    // Emitted before the command runs, so listeners hear of it even when the command closes
    // windows or rebuilds the menu.
    Q_EMIT CommandDispatched(command);
    DoFrameCommand(*this, command, param);
}

void DaRuWin::OnAccelerator(int command)
{
    if (AcceleratorAllowed(command))
        OnCommand(command);
}

void DaRuWin::RequestClose() { close(); }

void DaRuWin::ShowAboutBox() { ::ShowAboutBox(this); }

void DaRuWin::TileChildren() { client_->tileSubWindows(); }
void DaRuWin::CascadeChildren() { client_->cascadeSubWindows(); }

void DaRuWin::ArrangeIcons()
{
    // Lines the minimised children up from the left along the bottom edge: two that are 160 wide
    // go to x 0 and 160.
    int x = 0;
    for (QMdiSubWindow* child : client_->subWindowList())
        if (child->isMinimized()) {
            child->move(x, client_->viewport()->height() - child->height());
            x += child->width();
        }
}

void DaRuWin::CloseChildren()
{
    // MDI children have no owner; popups owned by the frame are not among them. Each is
    // asked, and those that agree are destroyed; a child without its own answer is asked
    // as a close request, which it may refuse.
    for (QMdiSubWindow* child : client_->subWindowList()) {
        child->showNormal();
        QWidget* widget = child->widget();
        bool agrees = false;
        // Looked up by its exact signature, so a child must declare it as a slot or invokable
        // method to be asked this way. agrees starts false, so a call that fails keeps the child.
        if (widget && widget->metaObject()->indexOfMethod("QueryEndSession()") >= 0) {
            QMetaObject::invokeMethod(widget, "QueryEndSession", Qt::DirectConnection, Q_RETURN_ARG(bool, agrees));
        } else {
            // A QCloseEvent starts out accepted, so a child that does not ignore it counts as
            // agreeing. The event is sent directly, and the deletion is left to the line below.
            QCloseEvent ask;
            QCoreApplication::sendEvent(child, &ask);
            agrees = ask.isAccepted();
        }
        if (agrees)
            delete child;
    }
}

void DaRuWin::OpenHelp() { OpenHelpWindow(this); }

void DaRuWin::ShowTestPopup()
{
    testPopup_->popup(mapToGlobal(centralWidget()->geometry().topLeft()));
}

bool DaRuWin::StartTestKeyTimer()
{
    // Starting again while the timer runs kills the old one, so one period is counted, from the
    // latest call. An id of 0 means no timer, which is also what startTimer returns on failure.
    if (testKeyTimer_)
        killTimer(testKeyTimer_);
    testKeyTimer_ = startTimer(testKeyInterval_);
    return testKeyTimer_ != 0;
}

void DaRuWin::SetTestMenuCheck(int command, bool checked)
{
    const auto found = testActions_.find(command);
    if (found == testActions_.end())
        return;
    found->second->setCheckable(true);
    found->second->setChecked(checked);
}

void DaRuWin::SendToActiveChild(int command, CommandParam param)
{
    QMdiSubWindow* child = client_ ? client_->activeSubWindow() : nullptr;
    if (!child || !child->widget())
        return;
    // Children take commands through a slot of this name when they have one.
    QObject* target = child->widget();
    // The parameter types are part of the lookup: a slot declared with others is not found, and
    // the command is dropped silently.
    if (target->metaObject()->indexOfMethod("OnFrameCommand(int,long)") < 0)
        return;
    QMetaObject::invokeMethod(target, "OnFrameCommand", Qt::DirectConnection, Q_ARG(int, command),
                              Q_ARG(long, long(param)));
}

void DaRuWin::timerEvent(QTimerEvent* event)
{
    // Fires once: the first tick disarms the test key and kills the timer, which would otherwise
    // repeat.
    if (event->timerId() == testKeyTimer_) {
        TestKeyArmed = false;
        killTimer(testKeyTimer_);
        testKeyTimer_ = 0;
        return;
    }
    QMainWindow::timerEvent(event);
}

// ---------------------------------------------------------------------------
// The frame's user codes and the status bar.

int DaRuWin::SendUser(int code, std::intptr_t lParam)
{
    // Answers 1 when the code was handled, and 0 for an unknown code or when music cannot start
    // because there is no device or sound is off.
    switch (code) {
    case kFrameStatusText:
        // The pointer travels inside lParam. SetStatus copies the text, so it needs to stay valid
        // only during this call.
        SetStatus(reinterpret_cast<const char*>(lParam));
        return 1;
    case kFrameGauge:
        // The low 16 bits are the filled part and the next 16 the pane: 0x00640032 gives 50 filled
        // in a pane of 100.
        SetGauge(int(lParam & 0xFFFF), int((lParam >> 16) & 0xFFFF));
        return 1;
    case kFrameRepaintGauge:
        status_->update();
        return 1;
    case kFrameStartBgm:
        if (!MidiPresent() || BgmMode() == kSoundOff)
            return 0;
        StartBgmFromFrame();
        return 1;
    case kFrameSetPhase:
        SetGamePhase(int(lParam));
        return 1;
    default:
        return 0;
    }
}

void DaRuWin::SetStatus(const char* text)
{
    constexpr size_t kStatusTextLimit = 255;  ///< the status text buffer's length
    // Null empties the text, and anything longer than the limit is cut.
    statusText_ = text ? std::string(text).substr(0, kStatusTextLimit) : std::string();
    // Paints at once instead of waiting for the event loop, so a message is visible while a long
    // step is still working. SetGauge ends the same way.
    status_->repaint();
}

void DaRuWin::SetGauge(int filled, int pane)
{
    gaugeFilled_ = filled;
    if (pane == gaugePane_) {
        const StatusLayout s = status_->Layout();
        status_->update(QRect(s.gauge.left, s.gauge.top, s.gauge.Width(), s.gauge.Height()));
    } else {
        gaugePane_ = pane;
        status_->update();
    }
    status_->repaint();
}

StatusLayout DaRuWin::CurrentStatusLayout() const { return status_->Layout(); }

void DaRuWin::StartBgmFromFrame()
{
    BgmPlaying = false;
    StartBgm();
}

// ---------------------------------------------------------------------------
// Wallpaper.

int DaRuWin::LoadWallpaper(bool choose, int screenWidth, int screenHeight)
{
    // Dropped first, so each early return below leaves a plain background and not an outdated
    // picture.
    FreeWallpaper();
    // Without choose there must be an earlier pick to reload; a negative stem means none has been
    // made.
    if (!TheSettings.wallMode || (!choose && wallpaperStem_ < 0))
        return 0;
    SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
    if (choose)
        wallpaperStem_ = NextRandom() % kWallpaperStems;
    // A width of -1 asks for the present desktop. Only the height matters afterwards, since it
    // alone decides the size letter.
    if (screenWidth == -1)
        screenHeight = DesktopSize().height();
    const std::string name =
        std::string(kWallpaperStemNames[wallpaperStem_]) + WallpaperSizeLetter(screenHeight) + ".BMP";
    std::filesystem::path path;
    if (!FindDataFile(path, name)) {
        TheSettings.wallMode = 0;  // a missing picture switches the wallpaper off
        return 0;
    }
    QImage picture = LoadBmpFromPath(path);
    // A file that is found but cannot be read leaves wallMode on, unlike a missing one, so a later
    // call tries again.
    if (picture.isNull())
        return 0;
    client_->SetWallpaper(std::move(picture));
    return 1;
}

void DaRuWin::FreeWallpaper()
{
    // client_ is null until Create has built it, and the frame may be destroyed before that.
    if (client_)
        client_->SetWallpaper({});
}

void DaRuWin::ReloadWallpaper(bool switchOn)
{
    FreeWallpaper();
    // Passing true draws a new stem, so switching the wallpaper on may bring a different picture.
    if (switchOn)
        LoadWallpaper(true, -1, 0);
    client_->viewport()->update();
}

// ---------------------------------------------------------------------------
// Minimising, activation, closing.

void DaRuWin::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            FrameStateFlags = kFrameMinimised;
            if (!IsEndingOpen() && MidiPresent() && BgmMode() != kSoundOn2)
                StopBgm();  // the ending plays on while the frame is minimised
        } else if (FrameStateFlags == kFrameMinimised) {
            // Runs on the way back from minimised, not on maximising. The ending closes first
            // because its teardown restores the saved music setting, which the test below then
            // reads.
            CloseEnding();
            if (BgmMode() != kSoundOff)
                StartBgm();
            FrameStateFlags = 0;
        }
    }
    QMainWindow::changeEvent(event);
}

void DaRuWin::ApplicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    if (active)
        FrameStateFlags &= ~kAppInactive;
    else
        FrameStateFlags |= kAppInactive;
    // Only the automatic mode follows activation. While the frame is minimised, changeEvent has
    // already dealt with the music, so nothing is paused or resumed here.
    if ((FrameStateFlags & kFrameMinimised) || BgmMode() != kSoundAuto)
        return;
    if (active)
        ResumeBgm();
    else
        PauseBgm();
}

bool DaRuWin::AskToClose()
{
    if (AskMessageBox("終了します", "Korvalis", kAskQuestion) != kAnswerOk)
        return false;
    // Sent as an ordinary command, so listeners to CommandDispatched see it too. A child that
    // refuses stays visible and makes the answer false; hidden ones do not hold up closing.
    OnCommand(cmd::kCloseChildren);
    const QList<QMdiSubWindow*> left = client_->subWindowList();
    return std::none_of(left.begin(), left.end(), [](QMdiSubWindow* child) { return child->isVisible(); });
}

void DaRuWin::closeEvent(QCloseEvent* event)
{
    // Once DestroyFrame has run, a further close request is accepted without asking again or
    // saving twice.
    if (destroyed_) {
        event->accept();
        return;
    }
    if (!AskToClose()) {
        event->ignore();
        return;
    }
    event->accept();
    DestroyFrame();
}

void DaRuWin::SessionEnding(QSessionManager& manager)
{
    // Log-off asks the same question; after OK the children close, the frame stays.
    if (!manager.allowsInteraction())
        return;
    const bool ok = AskToClose();
    // Gives back the permission to interact that allowsInteraction obtained, as soon as the
    // question is answered and before any cancel.
    manager.release();
    if (!ok)
        manager.cancel();
}

void DaRuWin::DestroyFrame()
{
    if (destroyed_)
        return;
    // Set before the work starts, so a close request arriving during the steps below does not
    // start them again.
    destroyed_ = true;
    CloseHelpWindow();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (BgmSetting != 0)
        StopBgm();
    // A maximised or minimised frame keeps the last normal rectangle in the settings, so the next
    // start does not open at the wrong size.
    if (!isMaximized() && !isMinimized()) {
        const QRect r = geometry();
        // Right and bottom are one past the last pixel, as Width() expects: left 100 and width 800
        // give 900, where QRect::right() would say 899.
        TheSettings.windows[kWinMainFrame] = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    // Owned windows go before their owner, so their rectangles reach the settings file.
    FrameCloseSubTroopWin();
    FrameCloseDeployWin();
    CloseAllDataInfo();
    const QSize desktop = DesktopSize();
    ReadWriteSettings(1, {SystemCharCell.width, SystemCharCell.height}, desktop.width(), desktop.height());
    FreeWallpaper();
    FreeBitmaps(-1);
    FreeListGlyph();
    // Unregistered while the object still exists, so later state changes are not sent to a frame
    // that has shut down.
    SetCommandStateView(nullptr);
    hide();
    // Queued so that the close event or failed start-up in progress can return before the event
    // loop ends.
    if (quitOnDestroy_)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
