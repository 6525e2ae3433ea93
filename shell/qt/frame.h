// The MDI frame window `DaRuWin`: menus, tool bar, status bar, wallpaper, the
// closing question and the frame's part of start-up and shut-down.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include "resources/menus.h"
#include "shell/command_state.h"
#include "shell/dispatcher.h"
#include "shell/window_rules.h"

class QMenu;
class QToolBar;
class StatusPanel;

/// The MDI client: paints the wallpaper centred behind the children.
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    explicit WallpaperArea(QWidget* parent) : QMdiArea(parent) {}
    void SetWallpaper(QImage image);
    const QImage& Wallpaper() const { return wallpaper_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage wallpaper_;  ///< null when there is none
};

/// Which parts of the creation run; tests leave out the picture and data loading.
struct FrameStartup {
    bool createGdiObjects = true;  ///< the shared bitmaps of the displays
    bool loadGameData = true;      ///< table blocks, master data, libraries, cursors, buffers
};

// The frame's user codes.
inline constexpr int kFrameStatusText = 1;
inline constexpr int kFrameGauge = 2;
inline constexpr int kFrameRepaintGauge = 3;
inline constexpr int kFrameStartBgm = 8;
inline constexpr int kFrameSetPhase = 12;

class DaRuWin : public QMainWindow, public CommandStateView, public FrameHost {
    Q_OBJECT
public:
    explicit DaRuWin(std::string commandLine = {});
    ~DaRuWin() override;

    /// The creation's initialisation; false after a failure (the frame has then
    /// run its destroy order).
    bool Create(const FrameStartup& startup = {});

    WallpaperArea* Client() const { return client_; }
    /// The frame's user codes 1, 2, 3, 8 and 12; answers 1 when handled.
    int SendUser(int code, std::intptr_t lParam);
    void OnCommand(int command, CommandParam param = 0);
    /// The accelerator path: a key's command passes the table's gate first.
    void OnAccelerator(int command);

    int CurrentMenuId() const { return menuId_; }
    QAction* MenuAction(int command) const;
    QAction* ToolAction(int command) const;
    QAction* AcceleratorAction(int command) const;
    QMenu* TestPopup() const { return testPopup_; }
    const std::string& StatusText() const { return statusText_; }
    int GaugePane() const { return gaugePane_; }
    StatusLayout CurrentStatusLayout() const;
    void SetTestKeyInterval(int ms) { testKeyInterval_ = ms; }
    /// Whether the destroy order ends the event loop (off in tests).
    void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }
    bool Destroyed() const { return destroyed_; }
    /// The destroy order, without the closing question.
    void DestroyFrame();

    // Wallpaper.
    int LoadWallpaper(bool choose, int screenWidth, int screenHeight);
    void FreeWallpaper();
    void ReloadWallpaper(bool switchOn);

    // CommandStateView.
    void SetMenuItemEnabled(int command, bool enabled) override;
    void SetMenuItemChecked(int command, bool checked) override;
    void SetToolButtonEnabled(int command, bool enabled) override;
    void SetToolButtonVisible(int command, bool visible) override;
    void ShowFrameMenu(int menuId) override;

    // FrameHost.
    void RequestClose() override;
    void ShowAboutBox() override;
    void TileChildren() override;
    void CascadeChildren() override;
    void ArrangeIcons() override;
    void CloseChildren() override;
    void OpenHelp() override;
    void ShowTestPopup() override;
    bool StartTestKeyTimer() override;
    void SetTestMenuCheck(int command, bool checked) override;
    void ShowOpenMenu() override;
    /// The child's widget takes it through its slot `OnFrameCommand(int, long)`.
    void SendToActiveChild(int command, CommandParam param) override;
    std::string_view CommandLine() const override { return commandLine_; }

Q_SIGNALS:
    /// Every command that reaches the dispatcher.
    void CommandDispatched(int command);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CreateToolbar();
    void CreateAccelerators();
    void BuildMenuBar(const res::MenuTable& table);
    void ApplyCheckMarks(QMenu* menu);
    void FillWindowList(QMenu* menu);
    void ApplicationStateChanged(Qt::ApplicationState state);
    void SessionEnding(class QSessionManager& manager);
    bool AskToClose();
    void StartBgmFromFrame();
    void SetStatus(const char* text);
    void SetGauge(int filled, int pane);
    void InitDisplayMetrics();

    std::string commandLine_;            ///< the kept command line
    WallpaperArea* client_ = nullptr;
    StatusPanel* status_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* testPopup_ = nullptr;
    QMenu* windowListMenu_ = nullptr;    ///< "ｳｲﾝﾄﾞｳ(&W)" of the current menu
    int menuId_ = 0;                     ///< the frame menu up now (0 = the open menu)
    std::map<int, QAction*> menuActions_;
    /// Each frame menu keeps its items' states while another menu is up, as a loaded
    /// menu does: by menu id, then command.
    std::map<int, std::map<int, std::pair<bool, bool>>> menuStates_;
    std::map<int, QAction*> toolActions_;
    std::map<int, QAction*> acceleratorActions_;
    std::map<int, QAction*> testActions_;
    std::string statusText_;             ///< empty = no text
    int gaugePane_ = 0;                  ///< 0 = the pane shows the phase caption
    int gaugeFilled_ = 0;
    int wallpaperStem_ = -1;             ///< 0..7, -1 = none chosen yet
    int testKeyTimer_ = 0;
    int testKeyInterval_ = 2000;         ///< the test gesture's window in ms
    bool quitOnDestroy_ = true;
    bool destroyed_ = false;

    friend class StatusPanel;
};

/// The frame while it exists.
extern QPointer<DaRuWin> FrameWindow;
