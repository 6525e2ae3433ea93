// The command-state table: which commands are enabled and which tool-bar buttons
// show in each game mode, pushed to the frame menu and the tool bar.
#pragma once

#include <cstdint>

/// Game modes of the table's rows.
enum CommandMode : int {
    kModeNone = 0,         ///< before the first mode is applied
    kModeInitial = 1,      ///< phases 0 "初期" and 4 "他国"
    kModeStrategy = 2,     ///< phase 1 "戦略"
    kModeExecution = 3,    ///< phase 2 "実行"
    kModeTactics = 4,      ///< phase 3 "戦術" under the player's control
    kModeThinkRun = 5,     ///< phase 3 while the computer executes
    kModeEnd = 6,          ///< phase 5 "終了"
    kCommandModes = 6,
};

inline constexpr int kCommandEntries = 61;

// Flag bits of one entry.
inline constexpr std::uint8_t kCmdMenuKindMask = 0x03;  ///< 0 = not pushed to the menu
inline constexpr std::uint8_t kCmdToolHidden = 0x04;    ///< tool-bar kind 1: hide the button
inline constexpr std::uint8_t kCmdToolShown = 0x08;     ///< tool-bar kind 2: show the button
inline constexpr std::uint8_t kCmdToolKindMask = 0x0C;
inline constexpr std::uint8_t kCmdEnabled = 0x10;
inline constexpr std::uint8_t kCmdChecked = 0x20;
inline constexpr std::uint8_t kCmdSavedEnabled = 0x40;  ///< the enabled bit kept by a suspension
inline constexpr std::uint8_t kCmdModeBits = 0x1F;      ///< the bits a mode row sets

// Entries that game code changes by number.
inline constexpr int kEntryWithdraw = 38;       ///< 289 "軍団撤退..."
inline constexpr int kEntryNextTroop = 39;      ///< 311 "次部隊"
inline constexpr int kEntryTransform = 40;      ///< 40015 "変形"; 41..44 follow
inline constexpr int kEntryDivisionFirst = 30;  ///< 40004; the division commands run 30..36
inline constexpr int kEntryDivisionLast = 36;
inline constexpr int kEntryBattle = 37;         ///< 40012 "戦闘"

/// Where the table is pushed: the frame, or a test's recorder. Without one the
/// table still keeps its state.
class CommandStateView {
public:
    virtual ~CommandStateView() = default;
    virtual void SetMenuItemEnabled(int command, bool enabled) = 0;
    virtual void SetMenuItemChecked(int command, bool checked) = 0;
    virtual void SetToolButtonEnabled(int command, bool enabled) = 0;
    virtual void SetToolButtonVisible(int command, bool visible) = 0;
    /// Puts up frame menu 101..104 with its window list.
    virtual void ShowFrameMenu(int menuId) = 0;
};
void SetCommandStateView(CommandStateView* view);

/// The command id of entry 0..60 (0 for the two empty entries).
int CommandOfEntry(int entry);
/// The entry that holds `command`, or -1.
int EntryOfCommand(int command);
/// The flags of entry 0..60 as they stand.
std::uint8_t CommandFlags(int entry);
/// The row of `mode` (1..6) for entry 0..60.
std::uint8_t CommandModeRow(int mode, int entry);

int CreateCommandState();
int DestroyCommandState();
/// Sets or clears an entry's enabled bit; answers the previous bit. Nothing is pushed.
int EnableCommand(int entry, bool on);
void ApplyCommandMode(int mode);
int CurrentCommandMode();
/// The mode of the current phase; 5 in phase 3 while the computer executes.
void SetCommandModeFromPhase();
void SetCmdModeThinkRun();
void SetCmdModeTactics();
/// Enables the troop actions from the selected troop's command-enable mask
/// (bits 9..13), then 311 and 289 unless the computer executes.
void ApplyTroopActionCommands(std::uint32_t troopCommandMask);
void DisableDivisionCommands();
void SuspendCommands();
void ResumeCommands();
bool CommandsSuspended();
/// Pushes the table: menu items whose state changed (all with `force`), and every
/// tool-bar button the mode shows.
void UpdateCommandState(bool force);
void ShowToolbarButtonsForMode();
/// Puts up the frame menu of the phase, its mode, buttons and a forced push.
void SetFrameMenu();
/// The frame menu of phase 0..5, or 0 for a phase that has none.
int FrameMenuOfPhase(int phase);
/// The mode of phase 0..5, or 0 for a phase that has none.
int CommandModeOfPhase(int phase);
/// The funds line of the tactics phase in the status bar; cleared otherwise.
void ShowFundsStatus();

