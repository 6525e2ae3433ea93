// The program's menus, accelerators, tool-bar layout and string table as data.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace res {

enum class MenuLineKind : std::uint8_t {
    Item,       ///< a command
    Separator,  ///< a dividing line
    Popup,      ///< a sub-menu; its lines follow one level deeper
};

/// One line of a menu, listed in order; a popup's contents follow it at depth + 1.
struct MenuLine {
    std::uint8_t depth;  ///< 0 = the menu bar
    MenuLineKind kind;   ///< item, separator or popup
    int command;         ///< the command id of an item, 0 otherwise
    const char* text;    ///< UTF-8 text with its '&' mnemonic
};

struct MenuTable {
    int id;                          ///< resource number (0 for the named menus)
    const char* name;                ///< resource name, or "" for the numbered menus
    std::span<const MenuLine> lines; ///< the whole tree
};

inline constexpr int kMenuStrategy = 101;   ///< phases 1 and 4
inline constexpr int kMenuExecution = 102;  ///< phase 2
inline constexpr int kMenuTactics = 103;    ///< phase 3
inline constexpr int kMenuOpen = 104;       ///< phases 0 and 5
inline constexpr int kWindowPopupIndex = 2; ///< "ｳｲﾝﾄﾞｳ(&W)" in the four frame menus

/// The frame menus 101..104, or null for any other number.
const MenuTable* FrameMenu(int id);
/// The named menus "Q7OpenMenu", "Q7GameMenu", "Q7PopupMenu" and "TroopListMenu", or null.
const MenuTable* NamedMenu(std::string_view name);

/// One entry of the accelerator table `Q7Accel`.
struct Accelerator {
    const char* keys;  ///< key sequence in portable text form ("Ctrl+F2")
    int command;       ///< the command it sends to the frame
};
std::span<const Accelerator> AcceleratorTable();

/// One place on the tool bar: an image of strip 106 and its command, or a separator.
struct ToolButton {
    int image;    ///< image number in the strip; kToolSeparator for a separator
    int command;  ///< the command id; 0 for a separator
};
inline constexpr int kToolSeparator = -1;
inline constexpr int kToolImageSize = 20;  ///< the strip's images are 20 x 20 pixels
inline constexpr int kToolImageCount = 22;
std::span<const ToolButton> ToolbarLayout();

/// The string-table text numbered `id` (the tool tips), or null when there is none.
const char* StringTableText(int id);

}  // namespace res
