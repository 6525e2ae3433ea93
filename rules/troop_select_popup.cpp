// The troop selection popup: building its menus and acting on the chosen item.
#include "rules/troop_select_popup.h"

#include <cstdio>
#include <cstring>

#include "data/game_block.h"
#include "rules/move_machine.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "windows/battle_dialogs.h"

namespace {

// Builds the choice of troops for a clicked hex in one shared popup record, then turns the chosen
// item id back into a troop pick. OpenTroopMenuAt empties the record and adds the hex's own troop,
// a separator and the garrison, with a submenu for a troop that carries others.
// ChooseTroopMenuItem finds the id in that same record, empties it and passes the troop on as a
// hex click. Ids count from the same start in every build, so an id has meaning only for the menus
// built last.
inline constexpr int kTopMenu = 0;
inline constexpr char kActedMark[] = "\x8d\xcf";  ///< "済" in Shift-JIS

TroopPopup popup;
bool selWindowCreated = false;

const Garrison* GarrisonOf(const HexInfo& hex)
{
    // Building and garrison numbers count from 1 and 0 means none, so both are range-checked
    // before 1 is taken off for the index.
    if (hex.building == 0 || hex.building > kBuildingCount)
        return nullptr;
    int g = Buildings[hex.building - 1].garrison;
    return g >= 1 && g <= kGarrisonCount ? &Garrisons[g - 1] : nullptr;
}

int GarrisonPlaces(const Garrison& g) { return g.capacity < kGarrisonSlots ? g.capacity : kGarrisonSlots; }

/// The item text: name, members, unit type, the acted mark and "E", split by tabs.
void FormatItemText(const Troop& t, const TroopName& name, char out[kPopupTextBytes])
{
    // The name fields are copied by fixed length into buffers one byte longer, so a name that
    // fills its field still ends in a zero.
    char troopName[17];
    std::memcpy(troopName, name.name, 16);
    troopName[16] = '\0';
    char typeName[25];
    std::memcpy(typeName, UnitIndexes[t.unitType % kUnitIndexCount].name, 24);
    typeName[24] = '\0';
    const bool acted = (t.flag & kTroopActed) != 0;
    char padded[24];
    std::snprintf(padded, sizeof(padded), "%-16s", troopName);
    char typePart[40];
    // The widths fit the buffers: this part takes 24 + 1 + 2 = 27 bytes, and with a two-digit
    // member count the whole line takes 16 + 1 + 2 + 1 + 27 + 1 + 1 = 49 of the 80.
    std::snprintf(typePart, sizeof(typePart), "%-24s\t%2s", typeName, acted ? kActedMark : " ");
    std::snprintf(out, kPopupTextBytes, "%s\t%2d\t%s\t%1s", padded, int(t.unum), typePart, acted ? "E" : " ");
}

/// `AppenExmenu`: appends one item to menu `menu`; false when the buffer is full.
bool AppendItem(int menu, int troopNo, int submenu)
{
    PopupMenu& m = popup.menus[menu];
    // Both limits are tested before anything is written, so a refused item leaves the menu and the
    // item buffer unchanged.
    if (popup.itemCount >= kPopupItems || m.count >= kPopupMenuEntries + 1)
        return false;
    const Troop& t = Troops[troopNo - 1];
    PopupItem& item = popup.items[popup.itemCount];
    item.camp = t.camp;
    item.mark = t.mk;
    FormatItemText(t, TroopNames[troopNo - 1], item.text);
    PopupEntry& e = m.entries[m.count++];
    e = PopupEntry{};
    e.troopNo = troopNo;
    // Ids run across all menus, not per menu: the third item appended gets 7004 + 2 = 7006
    // wherever it stands, which lets FindItem search by id alone.
    e.itemId = kPopupFirstItemId + popup.itemCount;
    e.item = popup.itemCount;
    e.submenu = submenu;
    if (TheTroopCommand.command == kCmdJoin) {
        // The command holds a troop index while CanLoadTroop takes numbers, hence the + 1. Only
        // the refusal -1 matters here; the slot kinds are discarded.
        uint8_t kinds[8];
        e.greyed = CanLoadTroop(int(TheTroopCommand.troop) + 1, troopNo, kinds) == -1;
    }
    ++popup.itemCount;
    return true;
}

void AppendSeparator(int menu)
{
    PopupMenu& m = popup.menus[menu];
    if (m.count < kPopupMenuEntries + 1)
        m.entries[m.count++] = PopupEntry{};
}

/// `AddTroopEntry`: the troop's entry in the top menu; a carrier opens a submenu listing
/// itself and its cargo. Answers the entries made.
int AddTroopEntry(int troopNo)
{
    const int troop = troopNo - 1;
    // When every submenu is taken, a carrier gets a plain entry and its cargo is not listed.
    if (CountCarriedTroops(troop) == 0 || popup.menuCount >= kPopupMenus)
        return AppendItem(kTopMenu, troopNo, -1) ? 1 : 0;
    const int sub = popup.menuCount++;
    if (!AppendItem(kTopMenu, troopNo, sub))
        return 0;
    int made = 1;
    // The carrier heads its own submenu so that it can still be picked itself. With two troops
    // aboard the result is 1 + 1 + 2 = 4.
    made += AppendItem(sub, troopNo, -1);
    const Troop& t = Troops[troop];
    // A load table number of 0 means the single cargo troop stands in cyno; a positive one is a
    // table number counted from 1.
    if (t.cytbl == 0) {
        if (IsTroopNo(t.cyno))
            made += AppendItem(sub, t.cyno, -1);
    } else if (t.cytbl > 0 && t.cytbl <= kLoadTableCount) {
        for (uint16_t cargo : LoadTables[t.cytbl - 1].cargo)
            if (IsTroopNo(cargo))
                made += AppendItem(sub, cargo, -1);
    }
    return made;
}

const PopupEntry* FindItem(int itemId)
{
    for (int m = 0; m < popup.menuCount; ++m)
        for (int i = 0; i < popup.menus[m].count; ++i)
            if (popup.menus[m].entries[i].itemId == itemId && popup.menus[m].entries[i].troopNo != 0)
                return &popup.menus[m].entries[i];
    return nullptr;
}

void DestroyMenus() { popup = TroopPopup{}; }

}  // namespace

bool HexHoldsSeveralTroops(const HexInfo& hex)
{
    if (IsTroopNo(hex.troop) && CountCarriedTroops(hex.troop - 1) > 0)
        return true;
    const Garrison* g = GarrisonOf(hex);
    if (!g)
        return false;
    for (int i = 0; i < GarrisonPlaces(*g); ++i)
        if (IsTroopNo(g->troops[i]))
            return true;
    return false;
}

int OpenTroopMenuAt(const HexInfo& hex)
{
    if (ComputerExecutingFlag)
        return 0;
    DestroyMenus();
    // The top menu is claimed before any troop is added, so submenu numbers start at 1.
    popup.menuCount = 1;
    int onHex = 0;
    if (IsTroopNo(hex.troop)) {
        onHex = AddTroopEntry(hex.troop);
        AppendSeparator(kTopMenu);
    }
    int garrisoned = 0;
    if (const Garrison* g = GarrisonOf(hex))
        for (int i = 0; i < GarrisonPlaces(*g); ++i)
            if (IsTroopNo(g->troops[i]) && AddTroopEntry(g->troops[i]) > 0)
                ++garrisoned;
    // A lone troop without cargo makes one entry and leaves nothing to choose, while a single
    // garrisoned troop is enough to show the popup.
    if (onHex > 1 || garrisoned > 0)
        return 1;
    DestroyMenus();
    return 0;
}

const TroopPopup& GetTroopPopup() { return popup; }

void CreateSelWindow()
{
    ClearMoveSelect();
    ComputerExecutingFlag = false;
    DestroyMenus();
    selWindowCreated = true;
}

void DestroySelWindow()
{
    DestroyMenus();
    selWindowCreated = false;
}

bool IsSelWindowCreated() { return selWindowCreated; }

int ChooseTroopMenuItem(int itemId)
{
    const PopupEntry* entry = FindItem(itemId);
    // The number is copied out first because the entry points into the record that DestroyMenus
    // clears.
    const int troopNo = entry ? entry->troopNo : 0;
    DestroyMenus();
    if (troopNo == 0)
        return 0;
    ShowTroopTest(troopNo);
    TroopCommand& c = TheTroopCommand;
    // With a command under way the chosen troop also becomes its target, stored as an index rather
    // than a number.
    if (c.moveState != kMoveIdle)
        c.targetTroop = uint32_t(troopNo - 1);
    OnTroopHexClick(PackHex(c.curX, c.curY), troopNo - 1);
    ShowSubTroop(troopNo - 1, 1);
    return troopNo;
}
