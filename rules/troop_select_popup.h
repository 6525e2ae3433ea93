// The troop selection popup: the choice among the troops of one hex (a carrier and its cargo,
// the troops of a building's garrison). The menus are built here; rules/qt draws and tracks
// them and hands the chosen item back.
#pragma once

#include <cstdint>

#include "data/hex_geometry.h"

inline constexpr int kPopupMenus = 10;         ///< the top menu and one submenu per top entry
inline constexpr int kPopupMenuEntries = 9;    ///< a troop and 8 garrison places; a carrier and 8 cargo
inline constexpr int kPopupItems = 90;         ///< 9 top entries and 9 submenus of 9
inline constexpr int kPopupTextBytes = 80;
inline constexpr int kPopupFirstItemId = 7004;
inline constexpr int kPopupItemWidth = 240;    ///< pixels of one owner-drawn item
inline constexpr int kPopupItemHeight = 40;

/// One owner-drawn item.
struct PopupItem {
    int32_t camp = 0;
    int32_t mark = 0;
    char text[kPopupTextBytes] = {};  ///< Shift-JIS fields split by tabs
};

/// One entry of a menu: an item, a submenu or a separator.
struct PopupEntry {
    int32_t troopNo = 0;    ///< troop the entry picks; 0 for a separator
    int32_t itemId = 0;     ///< 7004 + running number; 0 for a separator
    int32_t item = -1;      ///< index into the item buffer; -1 separator
    int32_t submenu = -1;   ///< menu it opens; -1 none
    bool greyed = false;    ///< cannot take the acting troop while joining
};

/// One menu of the popup.
struct PopupMenu {
    int32_t count = 0;                         ///< entries in use (items and separators)
    PopupEntry entries[kPopupMenuEntries + 1]; ///< room for the separator after the first troop
};

/// The popup's menus and items, as the drawing reads them.
struct TroopPopup {
    PopupMenu menus[kPopupMenus];
    int32_t menuCount = 0;   ///< menus in use; 0 while no popup is built
    PopupItem items[kPopupItems];
    int32_t itemCount = 0;
};

/// Whether the hex holds more troops than one: its troop carries some, or its building's
/// garrison holds some.
bool HexHoldsSeveralTroops(const HexInfo& hex);

/// `OpenTroopMenuAt`: builds the menus for the clicked hex; 1 when the popup is to be shown,
/// else 0 with the menus destroyed. 0 at once while the computer executes.
int OpenTroopMenuAt(const HexInfo& hex);
/// The menus built last.
const TroopPopup& GetTroopPopup();
/// `ChooseTroopMenuItem`: the item with id `itemId` was chosen (any other id: the popup was
/// closed); the menus are destroyed and the troop is picked as if its hex had been clicked.
/// Answers the troop number chosen, 0 for none.
int ChooseTroopMenuItem(int itemId);

/// `CreateSelWindow`: the popup's owner comes with the view map; the troop command is let go
/// and the computer-executing flag cleared.
void CreateSelWindow();
/// `DestroySelWindow`: the owner goes with the view map, and the menus with it.
void DestroySelWindow();
/// Whether the popup's owner exists (the popup is shown only then).
bool IsSelWindowCreated();

/// `ShowTroopMenu`: tracks the popup at the cursor (rules/qt); the choice comes back through
/// `ChooseTroopMenuItem`.
void ShowTroopMenu();
