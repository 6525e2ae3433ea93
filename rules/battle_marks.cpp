// Movement and sight marks of the battle map, the flanks of a fight and troop selection.
#include "rules/battle_marks.h"

#include "data/battle_cells.h"
#include "data/alliances.h"
#include "data/battle_types.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "display/view_map_services.h"
#include "rules/fight_slots.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_command_run.h"
#include "rules/troop_pick.h"
#include "shell/notify.h"
#include "think/action_request.h"
#include "windows/list_services.h"

namespace {

constexpr uint8_t kMoveMarksKept = kMarkUnseen | kMarkWeather1 | 0x10 | 0x01;  ///< marks a move never touches
constexpr int kSightLayerAll = 0;    ///< layer 0: everything is seen
constexpr int kFlankSide = 0;        ///< the flanks fight on the attacker's side
constexpr int kDefenderSide = 1;

/// Seen-by bits of every deployed troop: the camps that see its hex in its own layers; 0
/// inside a garrison or a carrier.
void UpdateTroopLooks(int layer)
{
    for (int t = 0; t < kTroopCount; ++t) {
        Troop& troop = Troops[t];
        if (troop.camp == 0 || (troop.flag & kTroopDeployed) == 0) continue;
        if (layer == kSightLayerAll) {
            if (IsTroopStandingOnMap(troop)) troop.look = kSeenByAll;
            continue;
        }
        const bool onMap = IsTroopStandingOnMap(troop);
        troop.look = onMap ? static_cast<uint16_t>(GetSightBitsByMask(troop.x, troop.y, troop.sight)) : 0;
    }
}

void UpdateFogMarks(int layer)
{
    const bool fog = layer >= 1 && layer <= kSightLayerCount;
    const int side = PlayerSideMaskWork;
    for (int y = 0; y < kBattleMapSize; ++y) {
        for (int x = 0; x < kBattleMapSize; ++x) {
            uint32_t& cell = MapCellAt(x, y);
            const bool unseen = fog && (GetSightBits(x, y, layer) & side) == 0;
            cell = unseen ? cell | CellMarkBits(kMarkUnseen) : cell & ~CellMarkBits(kMarkUnseen);
        }
    }
}

int FlankTroop(const HexInfo& hex) { return hex.troop != 0 ? hex.troop - 1 : kFightNoTroop; }

/// Rows 2 and 3: the troops on the two neighbours of the acting troop's hex that also touch
/// the target. A target that is not one of the six neighbours (also one on the same hex)
/// has no flanks.
void SetFlankRows(FightSlot* slots, int targetX, int targetY)
{
    const int cx = TheTroopCommand.curX;
    const int cy = TheTroopCommand.curY;
    if (!IsOnBattleMap(cx, cy) || GetHexDistance(cx, cy, targetX, targetY) != 1) return;
    HexNeighbours around;
    GetHexNeighbours(cx, cy, around);
    for (int p = 0; p < kHexDirections; ++p) {
        if (around[p].x != targetX || around[p].y != targetY) continue;
        slots[kFightFlankRowA].side = kFlankSide;
        slots[kFightFlankRowA].troop = FlankTroop(around[(p + kHexDirections - 1) % kHexDirections]);
        slots[kFightFlankRowB].side = kFlankSide;
        slots[kFightFlankRowB].troop = FlankTroop(around[(p + 1) % kHexDirections]);
        return;
    }
}

/// The hex of the building whose garrison holds the troop; unchanged when the links are broken.
void GarrisonHex(const Troop& troop, int& x, int& y)
{
    if (troop.trcno < 1 || troop.trcno > kGarrisonCount) return;
    const int building = Garrisons[troop.trcno - 1].building;
    if (building >= kBuildingCount) return;
    x = Buildings[building].x;
    y = Buildings[building].y;
}

int CommandTroopOrNone(uint32_t troop) { return troop < static_cast<uint32_t>(kTroopCount) ? static_cast<int>(troop) : kFightNoTroop; }

}  // namespace

void MarkReachHexes(const RangeGrid& grid)
{
    if (ComputerExecutingFlag) return;
    const bool picked = TheTroopCommand.moveState == kMovePicked;
    for (int i = 0; i < kBattleCells; ++i) {
        switch (grid.cells[i].state) {
        case kRangeReached:
        case kRangeInZone:
            if (picked) BattleMapCells[i] |= CellMarkBits(kMarkReach);
            break;
        case kRangeTarget: BattleMapCells[i] |= CellMarkBits(kMarkAttack); break;
        case kRangePartner: BattleMapCells[i] |= CellMarkBits(kMarkPartner); break;
        default: break;
        }
    }
}

void ClearMoveMarks()
{
    const uint32_t cleared = CellMarkBits(static_cast<uint8_t>(~kMoveMarksKept));
    for (int i = 0; i < kBattleCells; ++i) BattleMapCells[i] &= ~cleared;
}

int ShowMoveRange(const RangeGrid& grid)
{
    ClearMoveMarks();
    int partners = 0;
    for (int i = 0; i < kBattleCells; ++i) {
        if (grid.cells[i].state != kRangePartner) continue;
        BattleMapCells[i] |= CellMarkBits(kMarkPartner);
        ++partners;
    }
    return partners;
}

void UpdateSightFlags(int layer)
{
    // Layers past the four detection layers (other than "off") read as the ground layer.
    if (layer != kSightOffLayer && layer > kSightLayerCount) layer = kGroundSightLayer;
    if (layer < 0) layer = kGroundSightLayer;
    UpdateTroopLooks(layer);
    UpdateFogMarks(layer);
    RedrawViewMap(0);
}

void SetFightFlanks(FightSlot* slots, int headerOnly)
{
    FightSlot& attacker = slots[kFightAttackerRow];
    attacker.side = kFlankSide;
    attacker.troop = CommandTroopOrNone(TheTroopCommand.troop);
    attacker.hitChance = static_cast<int32_t>(TheTroopCommand.moveState);
    if (ComputerExecutingFlag) attacker.weaponSlot = TheActionRequest.weaponSlot;
    if (headerOnly != 0) return;
    FightSlot& defender = slots[kFightDefenderRow];
    defender.side = kDefenderSide;
    defender.troop = CommandTroopOrNone(TheTroopCommand.targetTroop);
    if (defender.troop == kFightNoTroop) return;
    const Troop& target = Troops[defender.troop];
    SetFlankRows(slots, target.x, target.y);
}

void SelectTroop(int troopNo)
{
    if (!IsTroopNo(troopNo)) return;
    if (TheTroopCommand.troop != kNoTroop) {
        TheTroopCommand.command = kCmdCancel;
        ExecTroopCommand();
        if (TheTroopCommand.troop != kNoTroop) return;
        ClearSubTroop();
    }
    const Troop& troop = Troops[troopNo - 1];
    if ((troop.flag & kTroopDeployed) == 0) return;
    if (troop.flag & kTroopInGarrison) {
        int x = troop.x;
        int y = troop.y;
        GarrisonHex(troop, x, y);
        CenterViewOnHex(x, y, kCenterViewForce);
        return;
    }
    if (troop.flag & kTroopCarried) return;
    CenterViewOnHex(troop.x, troop.y, kCenterViewForce);
    SelectTroopByNo(troopNo);
}
