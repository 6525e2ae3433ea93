// The command-state table of 61 commands by six game modes, and its push.
#include "data/alliances.h"
#include "shell/command_state.h"

#include <cstdio>

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "resources/menus.h"
#include "rules/troop_command.h"
#include "shell/notify.h"

namespace {

// Keeps one flag byte per menu and tool-bar command and pushes the result to the attached view. A
// game mode copies its column of the constant table into the live flags; EnableCommand and the
// troop and division helpers then adjust single enabled bits. None of that reaches the screen
// until UpdateCommandState or ShowToolbarButtonsForMode runs. SetFrameMenu chains the steps for a
// phase: menu, mode, button visibility, forced push. CreateCommandState must come first, since
// without a table the state functions do nothing or answer zero.
struct CommandEntry {
    // Entries 0 and 49 carry 0. They keep their place because game code addresses entries by
    // number, so inserting or removing a row shifts the kEntry constants.
    int command;                       ///< command id; 0 = the entry pushes nothing
    // Indexed by mode - 1. For example 0x1a is 0x10 + 0x08 + 0x02: enabled, button shown, pushed
    // to the menu; 0x0a is the same command greyed, and 0x04 hides the button and leaves the menu
    // alone.
    std::uint8_t modes[kCommandModes]; ///< flags of modes 1..6
};

// The rows of the six game modes: 0x10 enabled, 0x08 button shown, 0x04 button
// hidden, 0x01/0x02 pushed to the menu.
constexpr CommandEntry kEntries[kCommandEntries] = {
    {0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {20, {0x12, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {21, {0x12, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {26, {0x12, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {28, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {23, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {25, {0x0a, 0x1a, 0x1a, 0x1a, 0x1a, 0x0a}},
    {93, {0x1a, 0x1a, 0x1a, 0x1a, 0x1a, 0x1a}},
    {2, {0x12, 0x12, 0x12, 0x12, 0x12, 0x12}},
    {22, {0x18, 0x18, 0x18, 0x18, 0x08, 0x08}},
    {53, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
    {40, {0x12, 0x12, 0x12, 0x12, 0x02, 0x12}},
    {41, {0x12, 0x12, 0x12, 0x12, 0x02, 0x12}},
    {47, {0x02, 0x02, 0x02, 0x12, 0x02, 0x02}},
    {44, {0x02, 0x02, 0x02, 0x12, 0x02, 0x02}},
    {42, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {43, {0x12, 0x12, 0x12, 0x12, 0x02, 0x12}},
    {46, {0x12, 0x12, 0x12, 0x12, 0x02, 0x12}},
    {45, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {48, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {49, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {33, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {38, {0x02, 0x02, 0x02, 0x12, 0x12, 0x02}},
    {35, {0x02, 0x02, 0x02, 0x11, 0x00, 0x02}},
    {36, {0x02, 0x12, 0x12, 0x12, 0x02, 0x02}},
    {5, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11}},
    {6, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11}},
    {7, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11}},
    {9, {0x12, 0x12, 0x12, 0x12, 0x12, 0x12}},
    {90, {0x04, 0x1a, 0x04, 0x04, 0x04, 0x04}},
    {40004, {0x04, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {40003, {0x04, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {40005, {0x04, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {40006, {0x04, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {40007, {0x04, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {40008, {0x04, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {40009, {0x04, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {40012, {0x04, 0x04, 0x00, 0x04, 0x04, 0x04}},
    {289, {0x04, 0x04, 0x04, 0x1a, 0x0a, 0x04}},
    {311, {0x04, 0x04, 0x04, 0x1a, 0x0a, 0x04}},
    {40015, {0x04, 0x04, 0x04, 0x0a, 0x0a, 0x04}},
    {40016, {0x04, 0x04, 0x04, 0x0a, 0x0a, 0x04}},
    {40014, {0x04, 0x04, 0x04, 0x0a, 0x0a, 0x04}},
    {40017, {0x04, 0x04, 0x04, 0x0a, 0x0a, 0x04}},
    {40018, {0x04, 0x04, 0x04, 0x0a, 0x0a, 0x04}},
    {10, {0x04, 0x1a, 0x1a, 0x1a, 0x0a, 0x04}},
    {40020, {0x04, 0x04, 0x04, 0x1a, 0x0a, 0x04}},
    {1, {0x12, 0x12, 0x12, 0x12, 0x12, 0x12}},
    {3, {0x12, 0x12, 0x12, 0x12, 0x12, 0x12}},
    {0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {60, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {61, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {62, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {63, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {281, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {280, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {282, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {212, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {213, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {214, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
    {215, {0x00, 0x00, 0x00, 0x12, 0x02, 0x00}},
};

// The frame menu and the mode of each phase 0..5.
constexpr int kPhaseMenus[kPhaseCount] = {res::kMenuOpen, res::kMenuStrategy, res::kMenuExecution,
                                          res::kMenuTactics, res::kMenuStrategy, res::kMenuOpen};
// Not parallel to the menus: phase 4 uses the strategy menu but the initial mode, and phases 0 and
// 5 share a menu but differ in mode.
constexpr int kPhaseModes[kPhaseCount] = {kModeInitial, kModeStrategy, kModeExecution,
                                          kModeTactics, kModeInitial, kModeEnd};

// Troop actions enabled by bits of the selected troop's command mask.
struct TroopActionBit {
    // Index into kEntries, not a command id; entry 40 is command 40015.
    int entry;
    int bit;
};
constexpr TroopActionBit kTroopActionBits[] = {
    {40, 9}, {41, 10}, {42, 11}, {43, 12}, {44, 13},
};

struct CommandStateTable {
    // Live copy of the mode's column plus the checked and saved-enabled bits, which no mode row
    // touches.
    std::uint8_t flags[kCommandEntries] = {};        ///< kCmd* bits
    // Lets an unforced update skip menu items that did not change. It describes the menu that was
    // up at the last push, so a new menu needs a forced one.
    bool pushedEnabled[kCommandEntries] = {};        ///< as last pushed to the menu
    bool pushedChecked[kCommandEntries] = {};
    int mode = kModeNone;
    // The mode in force before the latest ApplyCommandMode; applying the same mode twice makes
    // both fields equal.
    int previousMode = kModeNone;
    // Guards the saved-enabled bits against being overwritten by a second suspension.
    bool suspended = false;
};

CommandStateTable* table = nullptr;
CommandStateView* view = nullptr;

// Also false while there is no table, so callers need no null check of their own.
bool ValidEntry(int entry) { return table && entry >= 0 && entry < kCommandEntries; }

}  // namespace

// The view is borrowed and not deleted here; null detaches it. Pushed states are recorded even
// without a view, so one attached later needs a forced update.
void SetCommandStateView(CommandStateView* target) { view = target; }

int CommandOfEntry(int entry)
{
    return entry >= 0 && entry < kCommandEntries ? kEntries[entry].command : 0;
}

int EntryOfCommand(int command)
{
    // 0 marks the empty entries, so without this test the search would answer entry 0 instead of
    // -1.
    if (command == 0)
        return -1;
    for (int entry = 0; entry < kCommandEntries; ++entry)
        if (kEntries[entry].command == command)
            return entry;
    return -1;
}

std::uint8_t CommandFlags(int entry) { return ValidEntry(entry) ? table->flags[entry] : 0; }

std::uint8_t CommandModeRow(int mode, int entry)
{
    // Modes count from 1, so mode 0 (kModeNone) has no row and would index before the array.
    if (mode < 1 || mode > kCommandModes || entry < 0 || entry >= kCommandEntries)
        return 0;
    return kEntries[entry].modes[mode - 1];
}

int CreateCommandState()
{
    // A second call starts afresh: flags, pushed states, mode and suspension are all lost.
    delete table;
    table = new CommandStateTable;
    return 1;
}

int DestroyCommandState()
{
    delete table;
    table = nullptr;
    return 1;
}

int EnableCommand(int entry, bool on)
{
    // A bad entry or a missing table answers 0, the same as an entry that was disabled.
    if (!ValidEntry(entry))
        return 0;
    const int previous = (table->flags[entry] & kCmdEnabled) ? 1 : 0;
    if (on)
        table->flags[entry] |= kCmdEnabled;
    else
        table->flags[entry] &= ~kCmdEnabled;
    return previous;
}

void ApplyCommandMode(int mode)
{
    if (!table || mode < 1 || mode > kCommandModes)
        return;
    for (int entry = 0; entry < kCommandEntries; ++entry) {
        std::uint8_t& flags = table->flags[entry];
        // Replaces the low five bits and keeps checked and saved-enabled. With flags 0x3a and a
        // row of 0x02, 0x3a without 0x1f leaves 0x20, and the result is 0x22: still checked, now
        // disabled. Earlier EnableCommand changes are lost, so they must be made again after a
        // mode change.
        flags = static_cast<std::uint8_t>((flags & ~kCmdModeBits) | kEntries[entry].modes[mode - 1]);
    }
    table->previousMode = table->mode;
    table->mode = mode;
}

int CurrentCommandMode() { return table ? table->mode : kModeNone; }

int FrameMenuOfPhase(int phase)
{
    return phase >= 0 && phase < kPhaseCount ? kPhaseMenus[phase] : 0;
}

int CommandModeOfPhase(int phase)
{
    return phase >= 0 && phase < kPhaseCount ? kPhaseModes[phase] : kModeNone;
}

void SetCommandModeFromPhase()
{
    const int phase = TheGameState.phase;
    int mode = CommandModeOfPhase(phase);
    // Phase 3 maps to mode 4; the computer's run turns it into 5, whose row greys the troop
    // commands.
    if (mode == kModeTactics && ComputerExecutingFlag)
        mode = kModeThinkRun;
    if (mode != kModeNone)
        ApplyCommandMode(mode);  // a damaged phase keeps the current mode
}

void SetCmdModeThinkRun() { ApplyCommandMode(kModeThinkRun); }
void SetCmdModeTactics() { ApplyCommandMode(kModeTactics); }

void ApplyTroopActionCommands(std::uint32_t troopCommandMask)
{
    // Bit 9 drives entry 40, bit 10 entry 41 and so on. A mask of 0x600 enables entries 40 and 41
    // and disables 42 to 44.
    for (const TroopActionBit& action : kTroopActionBits)
        EnableCommand(action.entry, (troopCommandMask >> action.bit) & 1u);
    // While the computer executes, both entries keep what the mode row gave them, which is
    // disabled in mode 5.
    if (!ComputerExecutingFlag) {
        EnableCommand(kEntryNextTroop, true);
        EnableCommand(kEntryWithdraw, true);
    }
}

void DisableDivisionCommands()
{
    // Covers entries 30 to 36; forming a division (29) and battle (37) stay as they are. The
    // change shows after the next UpdateCommandState.
    for (int entry = kEntryDivisionFirst; entry <= kEntryDivisionLast; ++entry)
        EnableCommand(entry, false);
}

void SuspendCommands()
{
    // A second suspension would save the already cleared enabled bits, and resuming could then not
    // bring the commands back.
    if (!table || table->suspended)
        return;
    for (std::uint8_t& flags : table->flags) {
        // Copies enabled (0x10) into saved (0x40) before clearing it: 0x1a becomes 0x4a.
        flags = static_cast<std::uint8_t>((flags & ~kCmdSavedEnabled) |
                                          ((flags & kCmdEnabled) ? kCmdSavedEnabled : 0));
        flags &= ~kCmdEnabled;
    }
    table->suspended = true;
}

void ResumeCommands()
{
    if (!table || !table->suspended)
        return;
    // The enabled bit is taken from the saved one, so whatever was set on it during the suspension
    // is replaced.
    for (std::uint8_t& flags : table->flags)
        flags = static_cast<std::uint8_t>((flags & ~kCmdEnabled) |
                                          ((flags & kCmdSavedEnabled) ? kCmdEnabled : 0));
    table->suspended = false;
}

bool CommandsSuspended() { return table && table->suspended; }

void UpdateCommandState(bool force)
{
    if (!table)
        return;
    for (int entry = 0; entry < kCommandEntries; ++entry) {
        const int command = kEntries[entry].command;
        const std::uint8_t flags = table->flags[entry];
        if (command == 0)
            continue;
        // Entries of menu kind 0 have no menu item to push in this mode; their recorded states
        // stay untouched.
        if (flags & kCmdMenuKindMask) {
            const bool enabled = flags & kCmdEnabled;
            if (force || enabled != table->pushedEnabled[entry]) {
                if (view)
                    view->SetMenuItemEnabled(command, enabled);
                table->pushedEnabled[entry] = enabled;
            }
            const bool checked = flags & kCmdChecked;
            if (force || checked != table->pushedChecked[entry]) {
                if (view)
                    view->SetMenuItemChecked(command, checked);
                table->pushedChecked[entry] = checked;
            }
        }
        // Buttons have no record of the last push, so each shown one is sent on every call, forced
        // or not.
        if ((flags & kCmdToolKindMask) == kCmdToolShown && view)
            view->SetToolButtonEnabled(command, flags & kCmdEnabled);
    }
}

void ShowToolbarButtonsForMode()
{
    if (!table || !view)
        return;
    for (int entry = 0; entry < kCommandEntries; ++entry) {
        const std::uint8_t kind = table->flags[entry] & kCmdToolKindMask;
        // Kind 0 is skipped and leaves the button as the previous mode had it; entry 37 in mode 3
        // is such a case.
        if (kind != 0 && kEntries[entry].command != 0)
            view->SetToolButtonVisible(kEntries[entry].command, kind == kCmdToolShown);
    }
}

void SetFrameMenu()
{
    const int menu = FrameMenuOfPhase(TheGameState.phase);
    if (menu == 0)
        return;  // a damaged phase keeps the current menu and mode
    if (view)
        view->ShowFrameMenu(menu);
    // The mode must be applied before the buttons and the push, which read the live flags. The
    // push is forced because the recorded states belong to the menu just replaced.
    SetCommandModeFromPhase();
    ShowToolbarButtonsForMode();
    UpdateCommandState(true);
}

void ShowFundsStatus()
{
    if (TheGameState.phase != kPhaseTactics) {
        SetStatusText("");
        return;
    }
    // Camps 1 to 8 become indexes 0 to 7; the mask keeps the index inside eight slots whatever the
    // camp number is.
    const BattleCamp& brought = TheBattleRecord.camps[(PlayerCampWork - 1) & 7];
    char text[64];
    std::snprintf(text, sizeof text, "資金 : %ld, 燃料 : %ld", long(brought.budget), long(brought.fuel));
    SetStatusText(text);
}
