// The menus, tool bar and accelerators checked against the command-state table, plus
// the texts that differ between places for the same command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resources/menus.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"

namespace {

// Popups and separators are left out, and a command that occurs twice in a menu counts once.
std::set<int> ItemCommands(const res::MenuTable& menu)
{
    std::set<int> commands;
    for (const res::MenuLine& line : menu.lines)
        if (line.kind == res::MenuLineKind::Item)
            commands.insert(line.command);
    return commands;
}

/// The text of `command`'s item in `menu`, or "" when it has none.
std::string ItemText(const res::MenuTable& menu, int command)
{
    for (const res::MenuLine& line : menu.lines)
        if (line.kind == res::MenuLineKind::Item && line.command == command)
            return line.text;
    return {};
}

/// The commands of a popup's own lines in their order, separators as 0.
std::vector<int> PopupOrder(const res::MenuTable& menu, const char* popupText)
{
    std::vector<int> order;
    // -1 means the popup has not been met yet. Afterwards it holds the depth of the popup's own
    // lines, one more than the popup line itself.
    int depth = -1;
    for (const res::MenuLine& line : menu.lines) {
        if (depth < 0) {
            if (line.kind == res::MenuLineKind::Popup && std::strcmp(line.text, popupText) == 0)
                depth = line.depth + 1;
            continue;
        }
        // A shallower line ends the popup. With the popup at depth 0 its lines are at 1, a nested
        // popup's lines at 2 are skipped by the equality test below, and the next line at 0 stops
        // the loop.
        if (line.depth < depth)
            break;
        if (line.depth == depth && line.kind != res::MenuLineKind::Popup)
            order.push_back(line.command);
    }
    return order;
}

// True if the row of at least one mode has a tool button bit. Modes count from 1, so the loop
// includes kCommandModes.
bool TouchesButton(int entry)
{
    for (int mode = 1; mode <= kCommandModes; ++mode)
        if (CommandModeRow(mode, entry) & kCmdToolKindMask)
            return true;
    return false;
}

TEST(FrameMenus, EveryItemHasAnEntryAndEveryPushedEntryAnItemOfItsModesMenu)
{
    // Relies on the menu ids being consecutive. The ASSERT comes first because the next line
    // dereferences the menu.
    for (int id = res::kMenuStrategy; id <= res::kMenuOpen; ++id) {
        ASSERT_NE(res::FrameMenu(id), nullptr) << id;
        for (int command : ItemCommands(*res::FrameMenu(id)))
            EXPECT_GE(EntryOfCommand(command), 0) << "menu " << id << " item " << command;
    }
    // The other direction: whatever a mode pushes to the menu must find an item in the menu shown
    // with that mode.
    for (int phase = 0; phase < 6; ++phase) {
        const int menuId = FrameMenuOfPhase(phase);
        const std::set<int> items = ItemCommands(*res::FrameMenu(menuId));
        std::vector<int> modes{CommandModeOfPhase(phase)};
        // The tactics menu serves two modes, the player's and the computer's, but the phase yields
        // only the first, so the second is added by hand.
        if (modes[0] == kModeTactics)
            modes.push_back(kModeThinkRun);
        for (int mode : modes)
            for (int entry = 0; entry < kCommandEntries; ++entry) {
                const int command = CommandOfEntry(entry);
                // Entries without a command, and rows without menu bits, push nothing to a menu
                // and need no item.
                if (command == 0 || !(CommandModeRow(mode, entry) & kCmdMenuKindMask))
                    continue;
                if (menuId == res::kMenuTactics && command == cmd::kViewMap)
                    continue;  // a popup in the tactics menu: the push finds no item
                EXPECT_TRUE(items.count(command)) << "mode " << mode << " menu " << menuId << " entry " << entry;
            }
    }
}

TEST(FrameMenus, EveryButtonHasItsOwnImageATipAndATableEntry)
{
    std::vector<int> images;
    std::set<int> commands;
    for (const res::ToolButton& button : res::ToolbarLayout()) {
        if (button.image == res::kToolSeparator)
            continue;
        images.push_back(button.image);
        commands.insert(button.command);
        // The tip is the string table text stored under the button's own command id.
        EXPECT_NE(res::StringTableText(button.command), nullptr) << button.command;
        const int entry = EntryOfCommand(button.command);
        // The entry test comes first, so TouchesButton is never asked about the -1 of an unknown
        // command.
        EXPECT_TRUE(entry >= 0 && TouchesButton(entry)) << button.command;
    }
    // The count has to match before the loop indexes the images, hence the ASSERT.
    ASSERT_EQ(images.size(), size_t(res::kToolImageCount));
    // The n-th button, separators not counted, must use image n. This rules out gaps, repeats and
    // a changed order in one go.
    for (int i = 0; i < res::kToolImageCount; ++i)
        EXPECT_EQ(images[size_t(i)], i);
    // The reverse check: an entry that some mode pushes to a button must have that button in the
    // layout.
    for (int entry = 0; entry < kCommandEntries; ++entry)
        if (TouchesButton(entry)) {
            EXPECT_TRUE(commands.count(CommandOfEntry(entry))) << entry;
        }
}

TEST(FrameMenus, TextsThatDifferBetweenPlaces)
{
    const res::MenuTable& open = *res::NamedMenu("Q7OpenMenu");
    const res::MenuTable& strategy = *res::FrameMenu(res::kMenuStrategy);
    const res::MenuTable& tactics = *res::FrameMenu(res::kMenuTactics);
    struct Case {
        const res::MenuTable* menu;
        int command;
        const char* text;
    };
    // One command may be worded differently in each place, as kLoadGame is in the open and
    // strategy menus, so the texts cannot be shared by command id. The space in "6 " is part of
    // the text.
    const Case cases[] = {
        {&open, cmd::kNewGame, "新規ゲーム(&N)"},
        {&open, cmd::kLoadGame, "ゲーム再開(&L)"},
        {&open, cmd::kHelp, "&Help"},
        {&strategy, cmd::kLoadGame, "ゲーム再開(&O)..."},
        {&strategy, cmd::kEndPlayerAction, "プレイヤーの行動終了"},
        {&tactics, cmd::kViewSize6, "6 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemText(*c.menu, c.command), c.text) << c.command;
    // The tip spells the player's word differently from the strategy menu item for the same
    // command; both spellings are expected as they are.
    EXPECT_STREQ(res::StringTableText(cmd::kEndPlayerAction), "プレーヤの行動終了");
    EXPECT_STREQ(res::StringTableText(cmd::kComputerFinishesTurn), "コンピュータの行動後終了");
    EXPECT_STREQ(res::StringTableText(cmd::kOptions), "オプション");
    // The popup is found by an exact comparison of its text, so width of characters and the & mark
    // matter. The 0 is the separator between 280 and 282.
    EXPECT_EQ(PopupOrder(tactics, "表示"), (std::vector<int>{281, 280, 0, 282}));
    EXPECT_EQ(PopupOrder(open, "ｳｲﾝﾄﾞｳ(&W)"), (std::vector<int>{6, 5, 7}));
}

TEST(Accelerators, KeysAndTheirCommands)
{
    const auto table = res::AcceleratorTable();
    // Gives the command of the first matching key text. An unknown key gives 0, which then fails
    // against the expected command.
    auto commandOf = [&table](const char* keys) {
        for (const res::Accelerator& a : table)
            if (std::strcmp(a.keys, keys) == 0)
                return a.command;
        return 0;
    };
    EXPECT_EQ(commandOf("Ctrl+P"), cmd::kEndPlayerAction);
    // Two keys lead to the same command, so a lookup from command to key would not be unique.
    EXPECT_EQ(commandOf("Ctrl+T"), cmd::kEndPlayerAction);
    EXPECT_EQ(commandOf("Ctrl+N"), cmd::kNextTroop);
    EXPECT_EQ(commandOf("Ctrl+F2"), cmd::kThinkPause);
    // The digit is not the size number: 4 selects kViewSize3.
    EXPECT_EQ(commandOf("Ctrl+4"), cmd::kViewSize3);
    EXPECT_TRUE(std::none_of(table.begin(), table.end(),
                             [](const res::Accelerator& a) { return a.command == cmd::kEnter; }))
        << "Enter stays with the windows and dialogs";
}

}  // namespace
