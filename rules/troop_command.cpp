// Troop command state: the command in progress and the enable mask of the fourteen commands.
#include "rules/troop_command.h"

#include <array>

#include "data/battle_cells.h"
#include "data/alliances.h"
#include "data/battle_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "rules/building_supply.h"
#include "rules/movement_range.h"
#include "rules/troop_command_run.h"
#include "rules/troop_operations.h"
#include "shell/command_state.h"

TroopCommand TheTroopCommand;

namespace {

// Menu and tool-bar ids of the troop actions.
constexpr int kIdTransform = 40015;
constexpr int kIdArmament = 40016;
constexpr int kIdBomb = 40014;
constexpr int kIdOccupy = 40017;
constexpr int kIdCancel = 312;

struct CommandOfId {
    int id;       ///< menu or tool-bar id
    int command;  ///< TroopCommandId
};
constexpr std::array<CommandOfId, 5> kCommandOfId = {{
    {kIdTransform, kCmdTransform}, {kIdArmament, kCmdArmament}, {kIdBomb, kCmdBomb},
    {kIdOccupy, kCmdOccupy}, {kIdCancel, kCmdCancel}}};

// Carrier marks with a boarding rule of their own.
constexpr int kMarkAirTransportA = 7;   ///< boards and lands on an airport
constexpr int kMarkAirTransportB = 8;
constexpr int kMarkLandingShip = 43;    ///< boards on terrain 12 or a port
constexpr int kMarkTransportShip = 44;  ///< boards in a port
constexpr int kBeachTerrain = 12;       ///< natural terrain where a landing ship takes troops

// Terrain groups (1 + building class).
constexpr int kGroupShipyard = 4;
constexpr int kGroupAirport = 6;
constexpr int kGroupPort = 7;

constexpr int kTargetClassHeli = 2;      ///< a carrier of this class takes troops anywhere
constexpr int kTargetClassVehicle = 3;   ///< land troops: vehicles and infantry
constexpr int kTargetClassInfantry = 4;
constexpr int kNearTargetDistance = 2;   ///< targets nearer than this are attacked, farther fired at

constexpr uint8_t kWeaponBombFlag = 0x02;

constexpr int kOneAction = 1;
constexpr uint32_t kHexColumnBits = 0xFFFF;   ///< the column half of a packed hex
constexpr uint32_t kOwnHexColumn = 0xFFFF;    ///< column -1: the troop's own hex

bool IsLandTroop(const Troop& t)
{
    return t.altitude == kTargetClassVehicle || t.altitude == kTargetClassInfantry;
}

/// `IsOtherTroopClicked`: the command has no troop, or the clicked hex holds another troop.
bool IsOtherTroopClicked()
{
    if (TheTroopCommand.troop == kNoTroop) return true;
    const int clicked = TheTroopCommand.clicked.troop;
    return clicked != 0 && clicked != int(TheTroopCommand.troop) + 1;
}

int TerrainGroupAt(int x, int y)
{
    if (BattleMapCells == nullptr || !IsOnBattleMap(x, y)) return 0;
    return GetTerrainGroup(CellTerrain(MapCellAt(x, y)));
}

/// Whether a land troop may board a carrier of `mark` standing on terrain `code`.
bool BoardsHere(int mark, int code)
{
    const int group = GetTerrainGroup(code);
    switch (mark) {
    case kMarkLandingShip: return code == kBeachTerrain || group == kGroupPort;
    case kMarkAirTransportA:
    case kMarkAirTransportB: return group == kGroupAirport;
    case kMarkTransportShip: return group == kGroupPort;
    default: return false;
    }
}

/// Whether some troop in the garrison of the clicked hex's building can take the troop.
bool GarrisonCarrierTakes(int troopNo)
{
    const int buildingNo = TheTroopCommand.clicked.building;
    if (Buildings == nullptr || Garrisons == nullptr) return false;
    if (buildingNo < 1 || buildingNo > kBuildingCount) return false;
    const int garrisonNo = Buildings[buildingNo - 1].garrison;
    if (garrisonNo < 1 || garrisonNo > kGarrisonCount) return false;
    uint8_t kinds[kCarrierSlots];
    for (uint16_t carrierNo : Garrisons[garrisonNo - 1].troops) {
        if (carrierNo != 0 && CanLoadTroop(troopNo, carrierNo, kinds) != -1) return true;
    }
    return false;
}

/// Whether the troop carries nothing and has more than one member slot.
bool IsFreeToSplit(int troop)
{
    const Troop* t = TroopAt(troop);
    return t != nullptr && CountCarriedTroops(troop) == 0 && t->umax != 1;
}

/// Whether the unit type has a second armament pack (any byte of pack 1 set).
bool HasSecondPack(const UnitType& type)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&type.packs[1]);
    for (size_t i = 0; i < sizeof(UnitPack); ++i) {
        if (bytes[i] != 0) return true;
    }
    return false;
}

int WithOneAction(int test, int troop) { return test != 0 && HasActionsFor(troop, kOneAction) != 0; }

/// Whether the route walk has lent the carrier's cell to the command's troop: the troop waits
/// on the carrier's hex, the walk's end, for the confirming click, and the cell held the
/// carrier before the walk.
bool IsCellLentToMovingTroop(int carrierNo, const Troop& carrier)
{
    const TroopCommand& c = TheTroopCommand;
    if (c.moveState != kMoveDestination || TroopAt(int(c.troop)) == nullptr) return false;
    if (TroopAtHexCells == nullptr) return false;
    if (carrier.x != c.destX || carrier.y != c.destY) return false;
    return CellTroopNo(CellAt(carrier.x, carrier.y)) == int(c.troop) + 1 &&
           CellTroopNo(c.lifted.cells[1]) == carrierNo;
}

/// The carrier stands on the map by its flags, its hex and its cell; asked at its own hex, a
/// cell the walk lent to the waiting troop still counts as the carrier's.
bool IsCarrierOnMap(uint32_t hex, int carrierNo, const Troop& carrier)
{
    if (IsTroopOnMap(carrierNo - 1) != 0) return true;
    if (!IsTroopRecordInUse(carrier) || !IsTroopStandingOnMap(carrier)) return false;
    if (PackedHexX(hex) != carrier.x || PackedHexY(hex) != carrier.y) return false;
    return IsCellLentToMovingTroop(carrierNo, carrier);
}

}  // namespace

int CanMoveTroop(uint32_t hex, int troop)
{
    (void)hex;
    const Troop* t = TroopAt(troop);
    return t != nullptr && t->mv_mx != 0 && t->at_mx != 0 && t->fuel != 0;
}

uint32_t GetAttackFireBits(uint32_t hex, int troop)
{
    (void)hex;
    const Troop* t = TroopAt(troop);
    const RangeGrid* grid = GetMoveGrid();
    if (t == nullptr || grid == nullptr || IsOtherTroopClicked()) return 0;
    if (TheTroopCommand.moveState == kMovePicked && (t->flag & kTroopCarried) != 0) return 0;
    uint32_t bits = 0;
    for (int cell = 0; cell < kBattleCells; ++cell) {
        const int state = grid->cells[cell].state;
        if (state != kRangeTarget && state != kRangePartner) continue;
        const int d = GetHexDistance(cell % kBattleMapSize, cell / kBattleMapSize, TheTroopCommand.curX,
                                     TheTroopCommand.curY);
        bits |= d < kNearTargetDistance ? kEnableAttack : kEnableFire;
    }
    return bits;
}

int CanJoinAt(uint32_t hex, int troop)
{
    // The clicked-hex record names the carrier and its terrain; the hex only says where the
    // join is asked.
    const Troop* t = TroopAt(troop);
    if (t == nullptr) return 0;
    const int carrierNo = TheTroopCommand.clicked.troop;
    const Troop* carrier = TroopByNo(carrierNo);
    uint8_t kinds[kCarrierSlots];
    const bool takes = carrier != nullptr && IsCarrierOnMap(hex, carrierNo, *carrier) &&
                       CanLoadTroop(troop + 1, carrierNo, kinds) != -1;
    if (takes) {
        if (carrier->altitude == kTargetClassHeli) return 1;
        if (!IsLandTroop(*t)) return 1;
        const int code = TheTroopCommand.clicked.terrain;
        if (BoardsHere(carrier->mk, code)) return 1;
    }
    return GarrisonCarrierTakes(troop + 1) ? 1 : 0;
}

int CanSupplyAt(uint32_t hex, int troop)
{
    Troop* t = TroopAt(troop);
    if (t == nullptr) return 0;
    const uint8_t savedX = t->x;
    const uint8_t savedY = t->y;
    t->x = uint8_t(PackedHexX(hex));
    t->y = uint8_t(PackedHexY(hex));
    const int result = GetSupplySources(troop) != 0 && CanJoinAt(hex, troop) == 0;
    t->x = savedX;
    t->y = savedY;
    return result;
}

int CanStoreTroopAt(uint32_t hex, int troop)
{
    if (TroopAt(troop) == nullptr) return 0;
    return FindGarrisonSlot(troop, PackedHexX(hex), PackedHexY(hex)) != 0;
}

int CanOrganiseAt(uint32_t hex, int troop)
{
    if (TroopAt(troop) == nullptr || IsOtherTroopClicked()) return 0;
    const int x = PackedHexX(hex);
    const int y = PackedHexY(hex);
    if (HasOrganisePartner(x, y) == 0) return 0;
    if (IsOnBattleMap(x, y) && TroopAtHexCells != nullptr) {
        const int standing = CellTroopNo(CellAt(x, y));
        if (standing != 0 && !IsFreeToSplit(standing - 1)) return 0;
    }
    return IsFreeToSplit(int(TheTroopCommand.troop)) ? 1 : 0;
}

int CanTransformTroop(uint32_t hex, int troop)
{
    (void)hex;
    const Troop* t = TroopAt(troop);
    const UnitType* type = t != nullptr ? FindUnitType(t->unitType) : nullptr;
    if (type == nullptr || IsOtherTroopClicked()) return 0;
    return type->transform != 0;
}

int CanChangeArmament(uint32_t hex, int troop)
{
    const Troop* t = TroopAt(troop);
    const UnitType* type = t != nullptr ? FindUnitType(t->unitType) : nullptr;
    if (type == nullptr || !HasSecondPack(*type)) return 0;
    // Aboard a carrier the pack changes without a move.
    if (t->trcno != 0) return 1;
    const Building* b = BuildingAtHex(PackedHexX(hex), PackedHexY(hex));
    if (b == nullptr) return 0;
    int kinds = 0;
    return GetBuildingSupplyKinds(kinds, UnitTypeCursor(t->unitType), GetTerrainGroup(b->kind)) != 0;
}

int HasBombLoaded(uint32_t hex, int troop)
{
    (void)hex;
    const Troop* t = TroopAt(troop);
    if (t == nullptr || IsOtherTroopClicked()) return 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        if (t->b[slot] != 0 && (t->t[slot] & kWeaponBombFlag) != 0) return 1;
    }
    return 0;
}

int CanOccupyHex(uint32_t hex, int troop)
{
    const Troop* t = TroopAt(troop);
    const Building* b = BuildingAtHex(PackedHexX(hex), PackedHexY(hex));
    if (t == nullptr || b == nullptr || FindUnitType(t->unitType) == nullptr) return 0;
    if (b->owner == t->camp || IsCampAllied(b->owner, t->camp) != 0) return 0;
    return (MarkAt(UnitIndexes[t->unitType].mark).mf1 & kMarkMayOccupy) != 0;
}

int CanOccupyAt(uint32_t hex, int troop)
{
    if (TroopAt(troop) == nullptr || IsOtherTroopClicked()) return 0;
    return CanOccupyHex(hex, troop);
}

int CanLeaveCarrierHere(int carrierNo, int troopNo)
{
    const Troop* carrier = TroopByNo(carrierNo);
    const Troop* t = TroopByNo(troopNo);
    if (carrier == nullptr || t == nullptr) return 0;
    if (!IsLandTroop(*t)) return 1;
    const int group = TerrainGroupAt(carrier->x, carrier->y);
    switch (carrier->mk) {
    case kMarkAirTransportA:
    case kMarkAirTransportB: return group == kGroupAirport;
    case kMarkLandingShip: {
        const bool onMap = IsOnBattleMap(carrier->x, carrier->y) && BattleMapCells != nullptr;
        const bool beach = onMap && CellCode(MapCellAt(carrier->x, carrier->y)) == kBeachTerrain;
        return group == kGroupShipyard || group == kGroupPort || beach;
    }
    case kMarkTransportShip: return group == kGroupShipyard || group == kGroupPort;
    default: return 1;
    }
}

void UpdateTroopCommandBits(uint32_t hex, int troop)
{
    // The tests in the order the rule gives: armament, bomb, occupy, transform, move, join,
    // none, attack and fire, repair, supply, store, organise.
    uint32_t bits = 0;
    if (TroopAt(troop) != nullptr) {
        if (WithOneAction(CanChangeArmament(hex, troop), troop)) bits |= kEnableArmament;
        if (WithOneAction(HasBombLoaded(hex, troop), troop)) bits |= kEnableBomb;
        if (WithOneAction(CanOccupyAt(hex, troop), troop)) bits |= kEnableOccupy;
        if (CanTransformTroop(hex, troop) != 0) bits |= kEnableTransform;
        if (CanMoveTroop(hex, troop) != 0) bits |= kEnableMove;
        if (CanJoinAt(hex, troop) != 0) bits |= kEnableJoin;
        bits |= GetAttackFireBits(hex, troop);
        if (WithOneAction(CanSupplyAt(hex, troop), troop)) bits |= kEnableSupply;
        if (CanStoreTroopAt(hex, troop) != 0) bits |= kEnableStore;
        if (WithOneAction(CanOrganiseAt(hex, troop), troop)) bits |= kEnableOrganise;
    }
    TheTroopCommand.enableMask = (TheTroopCommand.enableMask & ~kEnableTestedBits) | bits;
    ApplyTroopActionCommands(TheTroopCommand.enableMask);
    UpdateCommandState(false);
}

void SetCancelEnabled(int on)
{
    if (on != 0) {
        TheTroopCommand.enableMask |= kEnableCancel;
    } else {
        TheTroopCommand.enableMask &= ~kEnableCancel;
    }
}

int SetTroopCommandMode(int command)
{
    if (ComputerExecutingFlag) return 0;
    int chosen = kCmdMove;
    for (const CommandOfId& entry : kCommandOfId) {
        if (entry.id == command) chosen = entry.command;
    }
    TheTroopCommand.command = uint32_t(chosen);
    ExecTroopCommand();
    return 0;
}

void SetTroopCommand(int troop, int command, uint32_t hex, uint32_t targetHex, int targetTroop)
{
    const Troop* t = TroopAt(troop);
    TroopCommand& c = TheTroopCommand;
    c.troop = t != nullptr ? uint32_t(troop) : kNoTroop;
    c.startX = t != nullptr ? t->x : kNoHex;
    c.startY = t != nullptr ? t->y : kNoHex;
    if ((hex & kHexColumnBits) == kOwnHexColumn) {
        c.curX = c.destX = c.startX;
        c.curY = c.destY = c.startY;
        c.moveState = kMoveIdle;
    } else {
        c.curX = c.destX = int16_t(PackedHexX(hex));
        c.curY = c.destY = int16_t(PackedHexY(hex));
        c.moveState = kMovePicked;
    }
    c.command = uint32_t(command);
    c.targetTroop = uint32_t(targetTroop);
    c.targetX = int16_t(PackedHexX(targetHex));
    c.targetY = int16_t(PackedHexY(targetHex));
}

void ClearTroopCommand()
{
    TroopCommand& c = TheTroopCommand;
    c.troop = kNoTroop;
    c.targetTroop = kNoTroop;
    c.startX = c.startY = c.curX = c.curY = c.destX = c.destY = c.targetX = c.targetY = kNoHex;
    c.moveState = kMoveIdle;
    c.command = kCmdMove;
    c.skipCharges = false;
}
