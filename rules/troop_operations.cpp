// Operations on one troop record: placement, fatigue, moves and sight, commander skills,
// garrisons, carriers, supply of one troop, armament packs, creation and removal.
#include "rules/troop_operations.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/battle_cells.h"
#include "data/alliances.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "data/random.h"
#include "data/troop_check.h"
#include "display/view_redraw.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "windows/list_services.h"

namespace {

// Keeps troop records and the tables that point at them (garrisons, load tables, divisions,
// commanders, map cells) in step while troops are housed, carried, supplied, rearmed, created and
// removed. Functions take either a troop index from 0 or a troop number from 1, and TroopAt and
// TroopByNo turn these into a record or null. LoadTroop relies on CanLoadTroop for the slot,
// GetSupplySources builds a request word in the layout SupplyTroop reads, and RemoveTroop recurses
// through the cargo. The tables are globals changed in place, and loading also consults the troop
// command in progress.
constexpr int kFatiguePerStep = 3;       ///< fatigue points per penalty step
constexpr int kFatiguePenaltyRate = 10;  ///< hit and defence penalty per step
constexpr int kMaxPilotNo = 249;         ///< commanders 1..249 are real commanders
constexpr int kHospitalWeeksDraw = 6;    ///< a freed commander spends 0..5 weeks in hospital
constexpr int kRepairMinimum = 10;       ///< the least a repair adds to a member
constexpr int kRepairDivisor = 4;        ///< a repair adds a quarter of the full strength
constexpr int kFuelCostDivisor = 10;     ///< the fuel cost factor counts tenths
constexpr int kReplenishDivisor = 3;     ///< a replenishment brings a third of the members
constexpr int kByteMemberMax = 255;      ///< strongest member the byte form can hold
constexpr int kRepairSkillFactor = 2;    ///< the replenishment skill doubles a repair
constexpr int kDetectSightOnly = 4;      ///< "sight" of a troop seen by ground sight only
constexpr int kGarrisonClasses = 8;      ///< target classes a garrison can accept

// Mark "mf2" bit of supply troops and "mf1" bit of a troop seen by ground sight only.
constexpr uint8_t kMarkSupplyTroop = 0x40;
constexpr uint8_t kMarkSightOnly = 0x01;

// Unit type supply mask: resupplied in its camp's capitals, cities and factories.
constexpr uint8_t kSupplyAtTowns = 0x04;
constexpr uint8_t kSupplyTroopKind1 = 0x10;  ///< kinds 1..4 are this bit and the three above it
constexpr int kSupplyTroopKinds = 4;

// Building classes that supply a troop standing on them.
constexpr int kClassCapital = 0;
constexpr int kClassCity = 1;
constexpr int kClassFactory = 2;
constexpr int kClassReserveBuilding = 7;
constexpr uint32_t kSupplyTownKinds = kSupplyFuel | kSupplyAmmo | kSupplyRepair;
constexpr uint32_t kSupplyFactoryKinds = kSupplyFuel | kSupplyRepair;
constexpr uint32_t kSupplyAllKinds = kSupplyTownKinds | kSupplyMembers;

// Mark class bits that make a supply troop of kind 1..3; kind 4 is any class above 63.
constexpr uint8_t kSupplyClassBits[3] = {0x03, 0x06, 0x30};
constexpr int kKind4MinClass = 64;

/// Detection layers by target class: 0 high radar and sight, 1 and 2 low radar and sight,
/// 6 sonar, 8 both radars and sight, the rest sight.
constexpr std::array<uint8_t, kTargetClassCount> kLayersOfClass = {5, 6, 6, 4, 4, 4, 8, 4, 7, 4};

constexpr int kWeatherClasses = 4;  ///< clear, cloudy, rain, snow

/// Ground sight change by weather class 0..3 and target class 0..9.
constexpr int8_t kWeatherSight[kWeatherClasses][kTargetClassCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-1, -1, 0, 0, 0, 0, 0, 0, 0, 0},
    {-2, -2, -2, -1, -1, 0, 0, 0, 0, 0},
    {-2, -2, -2, -2, -2, -2, -2, -2, -2, -2},
};

/// The troop's unit type, or null for a record without a valid one.
const UnitType* TroopType(const Troop& t) { return FindUnitType(t.unitType); }

/// A member strength as the record's form can hold it.
int MemberStrength(const Troop& t, int durability)
{
    // A durability of 300 stays 300 in the word form and becomes 255 in the byte form. Repairs
    // compare with this capped figure; against 300, a full byte member at 255 would still count as
    // damaged.
    return TroopHasWordMembers(t) != 0 ? durability : std::min(durability, kByteMemberMax);
}

// Garrison numbers count from 1, so 0 and anything past the table give null, and callers need no
// range test of their own.
Garrison* GarrisonByNo(int no)
{
    return Garrisons != nullptr && no >= 1 && no <= kGarrisonCount ? &Garrisons[no - 1] : nullptr;
}

LoadTable* LoadTableByNo(int no)
{
    return LoadTables != nullptr && no >= 1 && no <= kLoadTableCount ? &LoadTables[no - 1] : nullptr;
}

/// A carrier without a load table keeps its one cargo troop in "cyno".
bool HasSingleSlot(const Troop& t) { return t.cmx != 0 && LoadTableByNo(t.cytbl) == nullptr; }

// The kind must be at least kFirstBuildingCode: integer division rounds towards zero, so a kind
// just below it could pass for class 0, the capital. GetSupplySources tests this first.
int BuildingClassOf(int kind) { return (kind - kFirstBuildingCode) / kCodesPerBuildingClass; }

// Goes through the whole list instead of stopping at the first match, so a troop entered twice
// leaves no stale entry behind.
void ClearGarrisonEntries(int garrisonNo, int troopNo)
{
    Garrison* g = GarrisonByNo(garrisonNo);
    if (g == nullptr) return;
    for (uint16_t& entry : g->troops) {
        if (entry == troopNo) entry = 0;
    }
}

/// OR of the kinds of the empty slots of a load table.
uint8_t FreeSlotKinds(const LoadTable& table, const uint8_t kinds[kCarrierSlots])
{
    uint8_t free = 0;
    for (int i = 0; i < kCarrierSlots; ++i) {
        if (table.cargo[i] == 0) free |= kinds[i];
    }
    return free;
}

// Takes kinds 1..4 only: 4 is answered first because the bit table has just three entries. One
// mark can serve several kinds; class bits 0x02 match both 0x03 and 0x06, so kinds 1 and 2.
bool SupplyClassMatches(int kind, int classBits)
{
    if (kind == kSupplyTroopKinds) return classBits >= kKind4MinClass;
    return (classBits & kSupplyClassBits[kind - 1]) != 0;
}

/// Troops whose removal is under way, so that a damaged cargo cycle ends.
bool RemovalUnderWay[kTroopCount];

}  // namespace

int GetActingCampNo()
{
    return TheGameState.actingCamp != 0 ? TheGameState.actingCamp : TheGameState.playerCamp;
}

Troop* TroopAt(int troop)
{
    return Troops != nullptr && IsTroopIndex(troop) ? &Troops[troop] : nullptr;
}

Troop* TroopByNo(int troopNo) { return TroopAt(troopNo - 1); }

// A troop without the deployed bit is judged by its place bits and coordinates alone. A deployed
// one must also be the troop named in its hex's cell, so without the cell array it does not count
// as on the map.
int IsTroopOnMap(int troop)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr || !IsTroopRecordInUse(*t)) return 0;
    if ((t->flag & kTroopPlaceBits) == 0) return 0;
    if (!IsOnBattleMap(t->x, t->y)) return 0;
    // A troop in a building or aboard may keep its on-map bit; the cell then names another.
    if ((t->flag & kTroopDeployed) == 0) return 1;
    return TroopAtHexCells != nullptr && CellTroopNo(CellAt(t->x, t->y)) == troop + 1;
}

int AddFatigue(int troop, int n)
{
    Troop* t = TroopAt(troop);
    if (t == nullptr) return 0;
    // The sum is formed as an int and capped before it is narrowed to the int8_t field.
    t->fatigue = int8_t(std::min(t->fatigue + n, kMaxFatigue));
    return t->fatigue;
}

void GetFatiguePenalty(int troop, int& a, int& b, int& c)
{
    const Troop* t = TroopAt(troop);
    // Whole steps only: fatigue 8 gives 8 / 3 = 2, so a and b become 20 and c becomes 2, while
    // fatigue 2 costs nothing yet.
    const int f = t != nullptr ? t->fatigue / kFatiguePerStep : 0;
    a = b = f * kFatiguePenaltyRate;
    c = f;
}

int GetTroopCamp(int troop)
{
    const Troop* t = TroopAt(troop);
    return t != nullptr ? t->camp : 0;
}

int GetTroopWeaponFlags(int troop, int slot)
{
    const Troop* t = TroopAt(troop);
    return t != nullptr && slot >= 0 && slot < kWeaponSlots ? t->t[slot] : 0;
}

int GetTroopMoveType(int troop)
{
    const Troop* t = TroopAt(troop);
    const UnitType* type = t != nullptr ? TroopType(*t) : nullptr;
    return type != nullptr ? type->moveType : 0;
}

int GetTroopMovePoints(int troop)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr || t->at_mx == 0) return 0;
    // Fuel limits movement as well: 6 moves left with 4 fuel give 4. A troop with no actions left
    // gets 0 whatever its moves.
    return std::min<int>(t->mv_mx, t->fuel);
}

int HasActionsFor(int troop, int cost)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr) return 0;
    // Having walked takes one action on top of the cost, so a cost of 1 after a walk needs at_mx
    // of 2. The step count comes from the command in progress, not from the troop passed in, so
    // the answer fits the acting troop.
    const int moved = TheTroopCommand.routeSteps != 0 ? 1 : 0;
    return t->at_mx >= cost + moved;
}

// The commander's sight skill adds 1 on all four layers, but weather changes ground sight alone.
// In rain (class 2) a troop of target class 0 with nn_st 3 and the skill sees 3 + 1 - 2 = 2. The
// sum is not raised to 0, so callers must accept a negative range.
int GetTroopSightRange(int troop, int layer)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr) return 0;
    const int bonus = PilotHasSkill(t->pilot, kSkillSight) ? 1 : 0;
    switch (layer) {
    case kHighRadarLayer: return t->rd_st + bonus;
    case kLowRadarLayer: return t->nt_st + bonus;
    case kSonarLayer: return t->sr_st + bonus;
    case kGroundSightLayer: break;
    default: return 0;
    }
    const int weather = std::clamp(GetHexWeather(t->x, t->y), 0, kWeatherClasses - 1);
    const int change = t->altitude < kTargetClassCount ? kWeatherSight[weather][t->altitude]
                                                       : kWeatherSight[weather][kTargetClassCount - 1];
    return int8_t(t->nn_st + bonus + change);
}

int GetDetectionLayers(int mark)
{
    if (Marks == nullptr || mark < 0 || mark >= kMarkCount) return kDetectSightOnly;
    const Mark& m = Marks[mark];
    // The sight-only bit outranks the target class, and an unknown mark or class falls back to the
    // same sight-only answer.
    if ((m.mf1 & kMarkSightOnly) != 0) return kDetectSightOnly;
    return m.targetClass < kTargetClassCount ? kLayersOfClass[m.targetClass] : kDetectSightOnly;
}

int CountCarriedTroops(int troop)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr || t->cmx == 0) return 0;
    if (HasSingleSlot(*t)) return t->cyno != 0 ? 1 : 0;
    // The table cannot be null here: cmx is non-zero, so HasSingleSlot answering false means the
    // load table was found.
    const LoadTable* table = LoadTableByNo(t->cytbl);
    return int(std::count_if(std::begin(table->cargo), std::end(table->cargo),
                             [](uint16_t no) { return no != 0; }));
}

int IsTroopMarkKind(int troop, int mark)
{
    const Troop* t = TroopAt(troop);
    return t != nullptr && t->mk == mark && (MarkAt(mark).mf2 & kMarkSupplyTroop) != 0;
}

// --- Garrisons -------------------------------------------------------------------------------

uint32_t FindGarrisonSlot(int troop, int x, int y)
{
    const Troop* t = TroopAt(troop);
    const Building* b = BuildingAtHex(x, y);
    if (t == nullptr || b == nullptr || b->owner != t->camp) return 0;
    const Garrison* g = GarrisonByNo(b->garrison);
    if (g == nullptr || g->owner != t->camp) return 0;
    // The altitude is the bit number in the accept mask, so it is held below 8 before the shift.
    if (t->altitude >= kGarrisonClasses || (g->accepts & (1u << t->altitude)) == 0) return 0;
    const int places = std::min<int>(g->capacity, kGarrisonSlots);
    for (int slot = 0; slot < places; ++slot) {
        // The slot goes in the high half and the garrison number in the low half: slot 2 of
        // garrison 5 gives 0x20005. Slot 0 still gives a non-zero 5, since valid garrison numbers
        // start at 1, which leaves 0 free to mean no place.
        if (g->troops[slot] == 0) return uint32_t(slot) << 16 | b->garrison;
    }
    return 0;
}

void LeaveGarrison(int troop)
{
    Troop* t = TroopAt(troop);
    if (t == nullptr || (t->flag & kTroopInGarrison) == 0) return;
    // Kept aside because trcno is wiped before the garrison's list is cleared. The flag test above
    // matters too: trcno also holds carrier numbers, and without it one of those would be read as
    // a garrison.
    const int garrisonNo = t->trcno;
    t->flag &= uint8_t(~kTroopInGarrison);
    t->trcno = 0;
    ClearGarrisonEntries(garrisonNo, troop + 1);
}

// --- Carriers --------------------------------------------------------------------------------

int CanLoadTroop(int troopNo, int carrierNo, uint8_t kinds[kCarrierSlots])
{
    // Zeroed first so that the array is defined on the early refusals and the single-slot answer;
    // the carrier's slot kinds are copied in only when a load table is searched.
    std::fill(kinds, kinds + kCarrierSlots, uint8_t(0));
    const Troop* t = TroopByNo(troopNo);
    const Troop* c = TroopByNo(carrierNo);
    if (t == nullptr || c == nullptr || troopNo == carrierNo || t->camp != c->camp) return -1;
    if (c->cmx == 0 || c->cyf == 0 || TroopType(*t) == nullptr) return -1;
    const int cargoClass = UnitIndexes[t->unitType].cargoClass;
    if ((cargoClass & c->cyf) == 0) return -1;
    const UnitType* carrierType = TroopType(*c);
    if (carrierType == nullptr) return -1;
    // A single-slot carrier needs no search: LoadTroop sets cyf to 0 when the place is taken, so
    // the cyf tests above have already turned a full one down.
    if (HasSingleSlot(*c)) return kSingleCarrierSlot;
    const LoadTable* table = LoadTableByNo(c->cytbl);
    if (table->camp != t->camp) return -1;
    std::copy(std::begin(carrierType->carrierSlots), std::end(carrierType->carrierSlots), kinds);
    for (int slot = 0; slot < kCarrierSlots; ++slot) {
        // The first empty slot of a fitting kind wins. With slot kinds 1, 2, 2 and the second slot
        // taken, cargo of class 2 goes to the third.
        if ((kinds[slot] & cargoClass) != 0 && table->cargo[slot] == 0) return slot;
    }
    return -1;
}

int LoadTroop(int troopNo, int carrierNo)
{
    uint8_t kinds[kCarrierSlots];
    const int slot = CanLoadTroop(troopNo, carrierNo, kinds);
    if (slot < 0) return 0;
    Troop& t = *TroopByNo(troopNo);
    Troop& c = *TroopByNo(carrierNo);
    LoadTable* table = slot == kSingleCarrierSlot ? nullptr : LoadTableByNo(c.cytbl);
    if (slot != kSingleCarrierSlot && table == nullptr) return 0;
    // The saved state of the troop command belongs to its own troop only: never put it onto
    // another troop.
    LiftedState& lifted = TheTroopCommand.lifted;
    if (TheTroopCommand.troop == uint32_t(troopNo - 1)) {
        // While a troop is picked, its old place is remembered in the lifted state. Flag and
        // number are put back so that LeaveGarrison can find the entry, and the lifted bit is then
        // cleared so that ReleaseLiftedPlace will not free the same place again.
        if ((lifted.flag & kTroopInGarrison) != 0) {
            t.flag = lifted.flag;
            t.trcno = lifted.trcno;
            LeaveGarrison(troopNo - 1);
            t.flag |= kTroopDeployed;
            lifted.flag &= uint8_t(~kTroopInGarrison);
        }
        if ((lifted.flag & kTroopCarried) != 0) {
            // UnloadTroop goes by trcno alone, so the saved number is enough here without
            // restoring the flag.
            t.trcno = lifted.trcno;
            UnloadTroop(troopNo);
            lifted.flag &= uint8_t(~kTroopCarried);
        }
    }
    // Must follow the releases above: both read the old trcno and reset it to 0, which would lose
    // the new carrier.
    t.trcno = int16_t(carrierNo);
    if (slot == kSingleCarrierSlot) {
        // cyno has two meanings. Here it is the number of the one cargo troop; with a load table,
        // as below, it counts the troops aboard.
        c.cyno = int16_t(troopNo);
        c.cyf = 0;
    } else {
        table->cargo[slot] = uint16_t(troopNo);
        ++c.cyno;
        // Recomputed from the slots rather than by removing the cargo's bit, since another free
        // slot may share the kind: filling one of kinds 1, 2, 2 with class 2 cargo still leaves 3.
        c.cyf = FreeSlotKinds(*table, kinds);
    }
    t.flag |= kTroopCarried;
    return 1;
}

// Takes trcno as a carrier number without checking the carried flag, so the caller must know that
// the troop is aboard and not in a garrison. If the carrier's record is not found, the troop's own
// side is still cleared and it becomes deployed.
int UnloadTroop(int troopNo)
{
    Troop* t = TroopByNo(troopNo);
    if (t == nullptr || t->trcno == 0) return 0;
    Troop* c = TroopByNo(t->trcno);
    if (c != nullptr) {
        const UnitType* carrierType = TroopType(*c);
        uint8_t kinds[kCarrierSlots] = {};
        if (carrierType != nullptr) {
            std::copy(std::begin(carrierType->carrierSlots), std::end(carrierType->carrierSlots), kinds);
        }
        LoadTable* table = c->cmx != 0 ? LoadTableByNo(c->cytbl) : nullptr;
        if (HasSingleSlot(*c)) {
            c->cyno = 0;
            // The single slot's kind was wiped to 0 on loading, so it is rebuilt from the unit
            // type to let the carrier accept cargo again.
            c->cyf = 0;
            for (uint8_t kind : kinds) c->cyf |= kind;
        } else if (table != nullptr) {  // a troop that carries nothing is left as it is
            for (uint16_t& entry : table->cargo) {
                if (entry == troopNo) entry = 0;
            }
            c->cyno = int16_t(std::max(c->cyno - 1, 0));
            c->cyf = FreeSlotKinds(*table, kinds);
        }
    }
    t->trcno = 0;
    t->flag = uint8_t((t->flag & ~kTroopCarried) | kTroopDeployed);
    return 1;
}

// --- Supply of one troop ---------------------------------------------------------------------

uint32_t GetSupplySources(int troop)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr || (t->flag & kTroopDeployed) == 0 || (t->flag & kTroopSupplied) != 0) return 0;
    if (t->trcno != 0 || (t->flag & kTroopOffMapBits) != 0) return kSupplyTownKinds;
    if (TroopType(*t) == nullptr) return 0;
    const int mask = UnitIndexes[t->unitType].supplyMask;
    const Building* b = BuildingAtHex(t->x, t->y);
    const bool ownBuilding = b != nullptr && b->owner == t->camp && b->kind >= kFirstBuildingCode;
    if ((mask & kSupplyAtTowns) != 0 && ownBuilding) {
        switch (BuildingClassOf(b->kind)) {
        case kClassCapital:
        case kClassCity: return kSupplyTownKinds;
        case kClassFactory: return kSupplyFactoryKinds;
        case kClassReserveBuilding: return kSupplyAllKinds;
        default: break;
        }
    }
    uint32_t kinds = 0;
    uint32_t supplier = 0;
    for (int k = 1; k <= kSupplyTroopKinds; ++k) {
        if ((mask & (kSupplyTroopKind1 << (k - 1))) == 0) continue;
        const uint32_t found = FindSupplyTroop(k, t->camp, t->x, t->y);
        // Only a supply troop on an adjoining hex counts; a nearer one cannot exist, as
        // FindSupplyTroop skips distance 0.
        if (found == 0 || (found & kSupplyDistanceBits) != 1) continue;
        kinds |= k == 1 ? kSupplyFuel : kSupplyFuel | kSupplyAmmo;
        // Kinds add up over the loop while the supplier is replaced: kind 1 from troop 4 and kind
        // 2 from troop 9 give fuel and ammunition with supplier 9, and SupplyTroop charges that
        // one.
        supplier = found >> kSupplierShift;
    }
    return supplier << kSupplierShift | kinds;
}

uint32_t FindSupplyTroop(int kind, int camp, int x, int y)
{
    if (Troops == nullptr || Marks == nullptr || kind < 1 || kind > kSupplyTroopKinds) return 0;
    uint32_t best = 0;
    int bestDistance = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& s = Troops[i];
        if (s.camp != camp || !IsTroopRecordInUse(s) || !IsTroopStandingOnMap(s)) continue;
        const Mark& m = MarkAt(s.mk);
        // The supplier's stock is the ammunition count in kSupplierAmmoSlot; SupplyTroop takes one
        // from it for each supply, and an empty supplier is passed over here.
        if ((m.mf2 & kMarkSupplyTroop) == 0 || s.b[kSupplierAmmoSlot] == 0) continue;
        if (!SupplyClassMatches(kind, m.classBits)) continue;
        const int d = GetHexDistance(s.x, s.y, x, y);
        // Distance 0 is skipped, so a troop does not supply its own hex. On equal distances the
        // lower index stays, and at distance 1 the scan can end because nothing closer qualifies.
        if (d <= 0 || (best != 0 && d >= bestDistance)) continue;
        best = uint32_t(i + 1);
        bestDistance = d;
        if (d == 1) break;
    }
    return best != 0 ? best << kSupplierShift | uint32_t(bestDistance) : 0;
}

void SupplyTroop(int troop, uint32_t request)
{
    Troop* t = TroopAt(troop);
    if (t == nullptr || TroopType(*t) == nullptr || (t->flag & kTroopSupplied) != 0) return;
    int done = 0;
    // Joined with |= so that each requested kind is carried out; a short-circuiting test would
    // stop at the first success. The supplied flag is set only when at least one of them reports
    // success.
    if ((request & kSupplyFuel) != 0) done |= RefuelTroop(troop);
    if ((request & kSupplyAmmo) != 0) done |= RearmTroop(troop);
    if ((request & kSupplyRepair) != 0) done |= RepairTroop(troop);
    if ((request & kSupplyMembers) != 0) done |= ReplenishTroop(troop);
    if (done != 0) t->flag |= kTroopSupplied;
    if ((t->flag & kTroopOffMapBits) != 0) return;
    // A request from a town has 0 in the supplier bits, which becomes troop index -1 and finds no
    // one to charge.
    Troop* supplier = TroopByNo(int(request >> kSupplierShift));
    if (supplier != nullptr && supplier->b[kSupplierAmmoSlot] > 0) --supplier->b[kSupplierAmmoSlot];
}

int RefuelTroop(int troop)
{
    Troop* t = TroopAt(troop);
    const UnitType* type = t != nullptr ? TroopType(*t) : nullptr;
    const UnitPack* pack = type != nullptr ? &PackAt(*type, t->pack) : nullptr;
    if (pack == nullptr || t->umax <= 0) return 0;  // a troop without member slots has nothing to refuel
    const int capacity = pack->cruise;
    // A factor of 0 means free fuel: the tank is filled and success is reported even if it was
    // full already.
    if (type->refuelFactor == 0) {
        t->fuel = uint16_t(capacity);
        return 1;
    }
    const int shortfall = capacity - t->fuel;
    if (shortfall <= 0 || !IsCampNoValid(t->camp) || Camps == nullptr) return 0;
    // Multiplies before dividing to keep the fraction: 8 of 10 members, factor 5 and a shortfall
    // of 20 give 800 / 10 / 10 = 8. The camp's stock stops at 0, and the troop is filled even when
    // the stock does not cover the cost.
    int cost = t->unum * type->refuelFactor * shortfall / t->umax / kFuelCostDivisor;
    if (cost < 0) cost = 1;
    Camp& camp = Camps[t->camp - 1];
    camp.fuel = std::max(0, camp.fuel - cost);
    t->fuel = uint16_t(capacity);
    return 1;
}

int RearmTroop(int troop)
{
    Troop* t = TroopAt(troop);
    const UnitType* type = t != nullptr ? TroopType(*t) : nullptr;
    const UnitPack* pack = type != nullptr ? &PackAt(*type, t->pack) : nullptr;
    if (pack == nullptr) return 0;
    int changed = 0;
    for (int i = 0; i < kWeaponSlots; ++i) {
        // Noted before the overwrite, so an already full troop reports no change. The anti-missile
        // refill below is not part of that answer.
        if (t->b[i] != pack->ammo[i]) changed = 1;
        t->b[i] = pack->ammo[i];
    }
    t->antiMissile = pack->antiMissile;
    return changed;
}

int RepairTroop(int troop)
{
    Troop* t = TroopAt(troop);
    const UnitType* type = t != nullptr ? TroopType(*t) : nullptr;
    const UnitPack* pack = type != nullptr ? &PackAt(*type, t->pack) : nullptr;
    if (pack == nullptr) return 0;
    const int full = MemberStrength(*t, pack->durability);
    // Durability 60 repairs 15 per member, while 20 would give 5 and is raised to 10; the skill
    // doubles the result, minimum included. Members at 0 are lost, not damaged, and are left to
    // ReplenishTroop.
    int amount = std::max(pack->durability / kRepairDivisor, kRepairMinimum);
    if (GetPilotRepairBonus(t->pilot) != 0) amount *= kRepairSkillFactor;
    for (int slot = 0; slot < TroopMemberSlots(*t); ++slot) {
        const int hp = GetMemberHP(*t, slot);
        if (hp > 0 && hp < full) SetMemberHP(*t, slot, std::min(hp + amount, full));
    }
    return 1;
}

int ReplenishTroop(int troop)
{
    Troop* t = TroopAt(troop);
    const UnitType* type = t != nullptr ? TroopType(*t) : nullptr;
    const UnitPack* pack = type != nullptr ? &PackAt(*type, t->pack) : nullptr;
    if (pack == nullptr || t->umax <= 0 || !IsCampNoValid(t->camp) || Camps == nullptr) return 0;
    Camp& camp = Camps[t->camp - 1];
    // A unit type cheaper than its member count has a member price of 0: its members cost
    // nothing, and nothing is divided by that price.
    const int memberPrice = type->price / t->umax;
    const int wanted = std::max(t->umax / kReplenishDivisor, 1) + GetPilotRepairBonus(t->pilot);
    // With a price of 500 for 10 members each costs 50, so 120 industry affords 2 even if 3 are
    // wanted. The affordability test comes before the full-strength test, so a full troop whose
    // camp cannot pay for one member answers 0.
    const int affordable = memberPrice == 0 ? wanted : camp.industry / memberPrice;
    if (affordable <= 0) return 0;
    if (t->unum == t->umax) return 1;
    const int n = std::min(wanted, affordable);
    const int full = MemberStrength(*t, pack->durability);
    int restored = 0;
    for (int slot = 0; slot < TroopMemberSlots(*t) && restored < n; ++slot) {
        if (GetMemberHP(*t, slot) != 0) continue;
        SetMemberHP(*t, slot, full);
        ++t->unum;
        ++restored;
    }
    // Charged by members actually restored, which can be fewer than n when the empty slots run
    // out.
    camp.industry -= memberPrice * restored;
    return 1;
}

// --- Armament packs, creation and removal ----------------------------------------------------

void SetTroopWeaponPack(int troopNo, int pack)
{
    Troop* t = TroopByNo(troopNo);
    const UnitType* type = t != nullptr ? TroopType(*t) : nullptr;
    if (type == nullptr || pack < 0 || pack > kMaxTroopPack) return;
    const UnitPack* next = &PackAt(*type, pack);
    const UnitPack* old = &PackAt(*type, t->pack);
    const int attackBonus = GetPilotAttackBonus(t->pilot);
    const int moveBonus = GetPilotMoveBonus(t->pilot);
    // Both tests must precede ApplyPackFigures, as they compare with the old pack. Only a troop
    // that has spent nothing gets the new full figures; one that has acted or moved keeps what it
    // has left, so changing packs does not renew a turn.
    const bool actionsFull = t->at_mx == old->action + attackBonus;
    const bool movesFull = t->mv_mx == old->moves + moveBonus;
    t->pack = int8_t(pack);
    ApplyPackFigures(*t, *type, pack);
    if (actionsFull) t->at_mx = t->df_at_mx;
    if (movesFull) t->mv_mx = t->df_mv_mx;
    t->fuel = t->def_fuel;
    t->armer = next->armour;
    const int oldFull = t->defHP;
    t->defHP = next->durability;
    const int full = MemberStrength(*t, next->durability);
    for (int slot = 0; slot < TroopMemberSlots(*t); ++slot) {
        const int hp = GetMemberHP(*t, slot);
        // Undamaged members follow the new durability and damaged ones are only capped. From 40 to
        // 60, a member at 40 rises to 60 and one at 25 stays; from 40 to 30, the 40 is cut to 30.
        if (hp > full || hp == oldFull) SetMemberHP(*t, slot, full);
    }
}

namespace {

// Camp 0 marks a free table, and writing the camp claims it. If none is free, cytbl keeps its 0
// and HasSingleSlot then treats the carrier as having one slot.
void AttachLoadTable(Troop& t, int troopNo)
{
    if (LoadTables == nullptr) return;
    for (int i = 0; i < kLoadTableCount; ++i) {
        LoadTable& table = LoadTables[i];
        if (table.camp != 0) continue;
        table = {};
        table.camp = t.camp;
        table.slotCount = t.cmx;
        table.carrier = uint16_t(troopNo);
        t.cytbl = int16_t(i + 1);
        return;
    }
}

}  // namespace

// Fills the troop's record, its name and, for several cargo slots, a load table. It does not
// itself enter the troop in a map cell, the division's list or the commander's record, so the
// caller has to make those links. Answers 0 before writing anything if the number or unit type is
// no good.
int CreateTroop(int troopNo, int camp, int divisionIndex, int pilot, int unitType, std::string_view name)
{
    Troop* t = TroopByNo(troopNo);
    if (t == nullptr || CacheUnitType(unitType, kCacheSlotDerive) != 0) return 0;
    const UnitType& type = UnitTypeCache[kCacheSlotDerive].type;
    const UnitPack& pack = type.packs[0];
    *t = {};
    t->camp = uint8_t(camp);
    t->pilot = uint8_t(pilot);
    t->unitType = uint16_t(unitType);
    t->division = uint8_t(divisionIndex + 1);
    if (TroopNames != nullptr) {
        TroopName& record = TroopNames[troopNo - 1];
        record = {};
        // The name record was zeroed first, so a shorter name is padded with zeros; a longer one
        // is cut to the field.
        std::memcpy(record.name, name.data(), std::min(name.size(), sizeof(record.name)));
    }
    t->mk = type.mark;
    t->shilet = type.picture;
    t->altitude = MarkAt(type.mark).targetClass;
    t->look = uint16_t(GetCampBit(camp));
    ApplyPackFigures(*t, type, 0);
    t->at_mx = 0;  // a new troop acts from the next turn start
    t->mv_mx = t->df_mv_mx;
    t->fuel = t->def_fuel;
    t->armer = pack.armour;
    for (uint8_t kind : type.carrierSlots) {
        if (kind == 0) continue;
        ++t->cmx;
        t->cyf |= kind;
    }
    t->bdf = type.cargoClass;
    // One slot needs no table because cyno can name the single cargo troop. The camp and slot
    // count are copied into the table, so both must be set by now.
    if (t->cmx > 1) AttachLoadTable(*t, troopNo);
    t->nn_st = type.sight[0];
    t->nt_st = type.sight[1];
    t->rd_st = type.sight[2];
    t->sr_st = type.sight[3];
    t->sight = uint8_t(GetDetectionLayers(type.mark));
    t->umax = t->unum = type.members;
    t->defHP = pack.durability;
    const int full = MemberStrength(*t, pack.durability);
    for (int slot = 0; slot < TroopMemberSlots(*t); ++slot) SetMemberHP(*t, slot, full);
    return 1;
}

namespace {

// Each cargo troop's removal unloads it from this carrier, so the table changes during the loop.
// Walking by slot index copes with that, as entries only turn to 0 and none shift.
void RemoveCargo(Troop& carrier, int carrierNo)
{
    // The load table says what a carrier holds, whatever its slot count reads.
    LoadTable* table = LoadTableByNo(carrier.cytbl);
    if (table == nullptr) {
        if (HasSingleSlot(carrier) && carrier.cyno != 0) RemoveTroop(carrier.cyno - 1);
        return;
    }
    for (int slot = 0; slot < kLoadTableSlots; ++slot) {
        if (table->cargo[slot] != 0) RemoveTroop(table->cargo[slot] - 1);
    }
    // Zeroing the table sets its camp to 0 and so returns it to AttachLoadTable. A table that
    // names another carrier is left alone.
    if (table->carrier == carrierNo) *table = {};
}

void ClearDivisionEntry(const Troop& t, int troopNo)
{
    if (Divisions == nullptr || t.division < 1 || t.division > kDivisionCount) return;
    for (uint16_t& entry : Divisions[t.division - 1].troops) {
        if (entry == troopNo) {
            entry = 0;
            return;
        }
    }
}

void ReleasePilot(const Troop& t, int troopNo)
{
    if (Pilots == nullptr || t.pilot < 1 || t.pilot > kMaxPilotNo) return;
    Pilot& p = Pilots[t.pilot];
    // The commander is freed only if his own record still names this troop; one who already serves
    // elsewhere keeps his post and gets no hospital weeks.
    if (p.troop != troopNo) return;
    p.troop = 0;
    p.hospitalWeeks = uint8_t(RandomBelow(kHospitalWeeksDraw));
}

}  // namespace

int RemoveTroop(int troop)
{
    Troop* t = TroopAt(troop);
    if (t == nullptr || !IsTroopRecordInUse(*t) || RemovalUnderWay[troop]) return 0;
    // Set before the cargo is visited: if A carries B and B's cargo names A, the second visit to A
    // answers 0 instead of recursing without end.
    RemovalUnderWay[troop] = true;
    const int troopNo = troop + 1;
    // Decided before unloading, which would put a carried troop back on its carrier's hex.
    const bool standsOnMap = IsTroopStandingOnMap(*t);
    if (t->trcno != 0) {
        // trcno alone does not say whether it is a garrison or a carrier number, so the flags
        // choose which side to clear.
        if ((t->flag & kTroopInGarrison) != 0) ClearGarrisonEntries(t->trcno, troopNo);
        if ((t->flag & kTroopCarried) != 0) UnloadTroop(troopNo);
    }
    RemoveCargo(*t, troopNo);
    if (standsOnMap && TroopAtHexCells != nullptr) {
        uint16_t& cell = CellAt(t->x, t->y);
        // Only the troop's own cell: another troop standing there keeps it.
        if (CellTroopNo(cell) == troopNo) {
            cell = VacatedCell(cell);
            RedrawViewHex(t->x, t->y);
        }
    }
    // These two steps read the division and commander from the record, so they must run before it
    // is zeroed.
    ClearDivisionEntry(*t, troopNo);
    ReleasePilot(*t, troopNo);
    *t = {};
    RemovalUnderWay[troop] = false;
    // Runs after the commander is released and the record emptied, so the refresh works from the
    // finished state. Cargo removed by recursion triggers its own refresh as well.
    RefreshPilotLists(0);
    return 1;
}
