// The executors of the troop commands.
#include "rules/troop_command_back.h"
#include "rules/command_executors.h"

#include <algorithm>
#include <cstring>

#include "data/battle_cells.h"
#include "rules/battle_marks.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "data/random.h"
#include "data/troop_check.h"
#include "display/battle_displays.h"
#include "display/view_map_services.h"
#include "rules/battle_winner.h"
#include "rules/fight.h"
#include "rules/move_machine.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/command_state.h"
#include "shell/notify.h"
#include "think/action_request.h"
#include "windows/battle_dialogs.h"

namespace {

inline constexpr int kOccupyRandom = 5;       ///< the random part of the strength is 1..5
inline constexpr int kOccupyBase = 10;        ///< added to level and random part per member
inline constexpr int kOccupyCap = 250;
inline constexpr int kCapitalToCity = 4;      ///< a captured capital becomes the city of its state
inline constexpr int kLastCapitalCode = 35;

/// The cell of the current hex after the troop left the map for a carrier or a building.
void SetCellAfterBoarding(int troop)
{
    TroopCommand& c = Cmd();
    if (!IsOnBattleMap(c.curX, c.curY))
        return;
    uint16_t value = c.lifted.cells[1];
    if (c.curX == c.startX && c.curY == c.startY) {
        value = c.lifted.cells[0];
        if (CellTroopNo(value) == troop + 1)
            value = 0;
    }
    CellAt(c.curX, c.curY) = value;
}

/// A troop picked out of a building or a carrier gets its place back and leaves it properly.
void LeaveLiftedPlace(int troop)
{
    TroopCommand& c = Cmd();
    Troop& t = Troops[troop];
    if (c.lifted.flag & kTroopInGarrison) {
        t.flag = c.lifted.flag;
        t.trcno = c.lifted.trcno;
        LeaveGarrison(troop);
        t.flag |= kTroopDeployed;
    } else if (c.lifted.flag & kTroopCarried) {
        t.flag = c.lifted.flag;
        t.trcno = c.lifted.trcno;
        UnloadTroop(troop + 1);
    }
    c.lifted.flag &= uint8_t(~kTroopOffMapBits);
}

/// The troop numbers a carrier holds, in slot order; answers their count.
int CollectCargo(const Troop& t, uint16_t cargo[kLoadTableSlots])
{
    int n = 0;
    if (t.cmx == 1 || t.cytbl == 0) {
        if (IsTroopNo(t.cyno))
            cargo[n++] = uint16_t(t.cyno);
    } else if (t.cytbl >= 1 && t.cytbl <= kLoadTableCount) {
        for (uint16_t entry : LoadTables[t.cytbl - 1].cargo)
            if (IsTroopNo(entry))
                cargo[n++] = entry;
    }
    return n;
}

/// Carrier fields of the new type with all slots free and, for several slots, a load table of
/// the troop's own camp; the old load table is freed.
void SetCarrierFields(int troop, const UnitType& type)
{
    Troop& t = Troops[troop];
    if (t.cytbl >= 1 && t.cytbl <= kLoadTableCount && LoadTables[t.cytbl - 1].carrier == troop + 1)
        LoadTables[t.cytbl - 1] = LoadTable{};
    t.cmx = 0;
    t.cyf = 0;
    for (uint8_t kind : type.carrierSlots)
        if (kind != 0) {
            ++t.cmx;
            t.cyf |= kind;
        }
    t.bdf = type.cargoClass;
    t.cyno = 0;
    t.cytbl = 0;
    if (t.cmx <= 1)
        return;
    for (int i = 0; i < kLoadTableCount; ++i) {
        if (LoadTables[i].camp != 0)
            continue;
        LoadTables[i] = LoadTable{t.camp, t.cmx, uint16_t(troop + 1), {}};
        t.cytbl = int16_t(i + 1);
        return;
    }
}

/// Puts the earlier cargo into the new slots; a troop the new type cannot carry leaves the
/// map to be deployed again.
void ReloadCargo(int troop, const uint16_t cargo[kLoadTableSlots], int count)
{
    Troop& carrier = Troops[troop];
    for (int i = 0; i < count; ++i) {
        Troop& c = Troops[cargo[i] - 1];
        uint8_t kinds[kLoadTableSlots];
        const int slot = CanLoadTroop(cargo[i], troop + 1, kinds);
        if (slot == kSingleCarrierSlot) {
            carrier.cyno = int16_t(cargo[i]);
            carrier.cyf = 0;
        } else if (slot >= 0) {
            LoadTables[carrier.cytbl - 1].cargo[slot] = cargo[i];
            ++carrier.cyno;
            carrier.cyf = 0;
            for (int s = 0; s < kLoadTableSlots; ++s)
                if (LoadTables[carrier.cytbl - 1].cargo[s] == 0)
                    carrier.cyf |= kinds[s];
        } else {
            c.flag = 0;
            c.trcno = 0;
            c.x = 0;
            c.y = 0;
            continue;
        }
        c.trcno = int16_t(troop + 1);
    }
}

/// Member strengths scaled from the old full strength d0 to the new one d1; dead members stay
/// dead, and with no old full strength to scale by a member keeps its strength up to d1.
void ScaleMembers(Troop& t, const int strengths[kMaxByteMembers], int d0, int d1)
{
    for (int p = 0; p < kMaxByteMembers; ++p) {
        const int s = strengths[p];
        int scaled = 0;
        if (p < t.umax && s > 0) {
            if (s == d0)
                scaled = d1;
            else
                scaled = std::min(d0 > 0 ? s * d1 / d0 : s, d1);
        }
        SetMemberHP(t, p, scaled);
    }
}

}  // namespace

int JoinCarrier(int troop)
{
    // The computer names the carrier in its action request.
    const int carrier = ComputerExecutingFlag ? int(TheActionRequest.targetTroop) : int(Cmd().targetTroop);
    if (!IsTroopIndex(carrier))
        return 0;
    const int loaded = LoadTroop(troop + 1, carrier + 1);
    if (loaded)
        SetCellAfterBoarding(troop);
    return loaded;
}

int ExecStore(int troop)
{
    TroopCommand& c = Cmd();
    const Troop& t = Troops[troop];
    // Look for a place before anything changes: a troop picked out of this very garrison may
    // take its own place back.
    bool placeFound = FindGarrisonSlot(troop, c.curX, c.curY) != 0;
    if (!placeFound && (c.lifted.flag & kTroopInGarrison) && c.lifted.trcno >= 1 && c.lifted.trcno <= kGarrisonCount) {
        const Garrison& g = Garrisons[c.lifted.trcno - 1];
        const Building& b = Buildings[g.building % kBuildingCount];
        placeFound = b.x == c.curX && b.y == c.curY && t.camp == g.owner;
    }
    if (!placeFound)
        return 0;
    LeaveLiftedPlace(troop);
    const uint32_t slot = FindGarrisonSlot(troop, c.curX, c.curY);
    if (slot == 0)
        return 0;
    const int garrison = int(slot & 0xFFFF);
    Troop& stored = Troops[troop];
    stored.flag |= kTroopInGarrison;
    stored.trcno = int16_t(garrison);
    Garrisons[garrison - 1].troops[slot >> 16] = uint16_t(troop + 1);
    SetCellAfterBoarding(troop);
    return 1;
}

static int RunFight(bool bomb)
{
    FightSlot* slots = ClearFightSlots();
    SetFightFlanks(slots, bomb ? 1 : 0);
    const int result = DoFight(slots);
    if (result != kFightNothing) {
        AnimateFightBursts(slots);
        RemoveDestroyedTroops(slots);
    }
    return result;
}

int ExecBomb() { return RunFight(true); }

int ExecAttackFire()
{
    TroopCommand& c = Cmd();
    if (!ComputerExecutingFlag && !(c.enableMask & (kEnableAttack | kEnableFire)))
        return 0;
    if (!IsTroopIndex(int(c.targetTroop))) {
        RangeGrid* grid = GetMoveGrid();
        const bool onMap = grid && IsOnBattleMap(c.curX, c.curY);
        const uint16_t saved = onMap ? grid->At(c.curX, c.curY).distance : 0;
        ClearMoveMarks();
        MarkFireTargets(int(c.command));
        RedrawViewMap(0);
        if (onMap)
            grid->At(c.curX, c.curY).distance = saved;
        return 0;
    }
    if (!ComputerExecutingFlag && !IsTargetHex(PackHex(c.targetX, c.targetY)))
        return 0;
    return RunFight(false);
}

int ExecSupply(int troop)
{
    const uint32_t sources = GetSupplySources(troop);
    if (sources != 0)
        SupplyTroop(troop, sources);
    return 1;
}

int ExecOrganise(int troop)
{
    TroopCommand& c = Cmd();
    if (!(c.enableMask & kEnableOrganise))
        return 0;
    if (c.targetX == kNoHex) {
        ShowOrganisePartners(troop);
        RedrawViewMap(0);
        return 0;
    }
    const int result = ShowSeparationDialog(troop, int(c.targetTroop));
    if (result == 0)
        EndTroopCommand();
    return result;
}

int ExecArmamentChange(int troop)
{
    // Whether the troop is aboard is read from this troop, as it was when it was picked.
    const bool aboard = ((Cmd().lifted.flag | Troops[troop].flag) & kTroopCarried) != 0;
    if (!ShowArmChangeDialog(troop))
        return 0;
    if (aboard) {
        const uint32_t command = Cmd().command;
        EndTroopCommand();
        Troop& t = Troops[troop];
        t.at_mx = uint8_t(std::max(0, t.at_mx - 1));
        Cmd().command = command;
        Cmd().skipCharges = true;  // the action is taken here; the commit only ends the command
    }
    return 1;
}

/// The occupation notice's record of a building before the step.
static OccupationRecord OccupationOf(const Building& b, int occupier)
{
    OccupationRecord record;
    record.oldOwner = b.owner;
    record.kind = b.kind;
    std::memcpy(record.name, HexNameAt(b.kind).name, sizeof(HexName::name));
    record.before = b.occupyLeft;
    record.occupier = uint8_t(occupier);
    return record;
}

int ExecOccupy(int troop)
{
    if (IsOccupationNoticeOpen())
        return 0;
    TroopCommand& c = Cmd();
    Building* const occupied = BuildingAtHex(c.curX, c.curY);
    if (occupied == nullptr)
        return 0;
    Building& b = *occupied;
    const int camp = Troops[troop].camp;
    const int strength = GetOccupationStrength(troop);
    OccupationRecord record = OccupationOf(b, camp);
    if (strength < b.occupyLeft) {
        b.occupyLeft = uint8_t(b.occupyLeft - strength);
        record.after = b.occupyLeft;
        ShowOccupation(record, 0);
        return 1;
    }
    record.after = 0;
    ShowOccupation(record, 1);
    b.owner = uint8_t(camp);
    b.occupyLeft = b.durability;
    if (b.kind >= kFirstBuildingCode && b.kind <= kLastCapitalCode)
        ChangeBuildingKind(b, b.kind + kCapitalToCity);
    if (b.garrison >= 1 && b.garrison <= kGarrisonCount) {
        Garrison& g = Garrisons[b.garrison - 1];
        g.owner = uint8_t(camp);
        for (uint16_t& place : g.troops) {
            const int inside = place;
            if (IsTroopNo(inside))
                RemoveTroop(inside - 1);
            place = 0;
        }
    }
    CheckCapitalCapture(camp);
    return 1;
}

/// The troop numbers a carrier holds, in slot order; answers their count.

int GetOccupationStrength(int troop)
{
    const Troop& t = Troops[troop];
    return std::min(t.unum * (t.level + RandomBelow(kOccupyRandom) + 1 + kOccupyBase), kOccupyCap);
}

int ExecTransform()
{
    const int troop = int(Cmd().troop);
    if (!IsLiveTroop(troop))
        return 0;
    Troop& t = Troops[troop];
    const UnitType* from = FindUnitType(t.unitType);
    const int target = from != nullptr ? from->transform : 0;
    const UnitType* to = FindUnitType(target);
    if (to == nullptr)
        return 0;
    const UnitType& type = *to;
    const UnitPack& pack = PackAt(type, t.pack);

    int strengths[kMaxByteMembers];
    for (int i = 0; i < kMaxByteMembers; ++i)
        strengths[i] = GetMemberHP(t, i);
    uint16_t cargo[kLoadTableSlots];
    const int cargoCount = CollectCargo(t, cargo);

    t.unitType = uint16_t(target);
    t.mk = type.mark;
    t.altitude = MarkAt(type.mark).targetClass;
    const int c0 = t.def_fuel;
    const int c1 = pack.cruise;
    ApplyPackLimits(t, pack);  // the ammunition and weapon flags stay as they were
    if (c1 != t.fuel)
        t.fuel = uint16_t(c0 > 0 ? std::min(t.fuel * c1 / c0, c1) : c1);
    SetCarrierFields(troop, type);
    ReloadCargo(troop, cargo, cargoCount);
    t.armer = pack.armour;
    t.nn_st = type.sight[0];  // the same order as a new troop's
    t.nt_st = type.sight[1];
    t.rd_st = type.sight[2];
    t.sr_st = type.sight[3];
    t.sight = uint8_t(GetDetectionLayers(type.mark));
    t.umax = type.members;
    const int d0 = t.defHP;
    const int d1 = pack.durability;
    t.defHP = uint16_t(d1);
    ScaleMembers(t, strengths, d0, d1);
    return 1;
}

int RemoveDestroyedTroops(const FightSlot* slots)
{
    for (int r = 0; r < kFightSlotCount; ++r) {
        const int troop = slots[r].troop;
        if (IsLiveTroop(troop) && Troops[troop].unum < 1)
            RemoveTroop(troop);
    }
    return 1;
}

