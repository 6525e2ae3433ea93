// Supply and replenishment of the troops on the battle map.
#include "rules/supply.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/layer_hooks.h"
#include "data/master_tables.h"
#include "rules/building_supply.h"
#include "rules/troop_operations.h"
#include "shell/settings.h"
#include "windows/battle_dialogs.h"

namespace {

inline constexpr uint8_t kMaskSupplyTroop1 = 0x10;  ///< accepts supply troops of kind 1; 2..4 follow
inline constexpr int kSupplyTroopKinds = 4;
// Members are left out, so being aboard a carrier gives fuel, ammunition and repair but no
// replenishment.
inline constexpr uint32_t kAboardKinds = kSupplyFuel | kSupplyAmmo | kSupplyRepair;
inline constexpr int kRepairDivisor = 4;          ///< repair a quarter of the durability
inline constexpr int kMinRepair = 10;
inline constexpr int kReplenishDivisor = 3;       ///< a third of the member slots a turn

const UnitType* TypeOf(const Troop& t)
{
    return FindUnitType(t.unitType);
}

const UnitPack& PackOf(const UnitType& type, const Troop& t)
{
    return PackAt(type, t.pack);
}

// Bounds the member loops below; a `umax` under zero counts as 0, so those loops do nothing.
int MemberSlots(const Troop& t) { return std::clamp<int>(t.umax, 0, kMaxByteMembers); }

// Camp numbers start at 1 while the array starts at 0; null for camp 0 or a number out of range,
// which the callers must test.
BattleCamp* BattleCampOf(int camp)
{
    return camp >= 1 && camp <= kCampCount ? &TheBattleRecord.camps[camp - 1] : nullptr;
}

/// Kinds from a building of the troop's own camp on its hex; 0 when none fits.
uint32_t BuildingKinds(const Troop& t)
{
    const Building* building = BuildingAtHex(t.x, t.y);
    if (building == nullptr || building->owner != t.camp)
        return 0;
    int kinds = 0;
    GetBuildingSupplyKinds(kinds, UnitTypeCursor(t.unitType), GetTerrainGroup(CellTerrain(MapCellAt(t.x, t.y))));
    return uint32_t(kinds);
}

}  // namespace

// The sources are tried in a fixed order: carrier, own building, then neighbouring supply troops.
// The first of these that gives any kind ends the search. A troop already marked supplied gets
// nothing more until that flag is cleared.
int GetTroopSupplyKinds(int troop, uint32_t& kinds)
{
    kinds = 0;
    const Troop& t = Troops[troop];
    const UnitType* type = TypeOf(t);
    if (!type || !(t.flag & kTroopDeployed) || (t.flag & kTroopSupplied))
        return 0;
    // Tested before the map position, so a troop aboard is supplied without a valid hex.
    if ((t.flag & kTroopCarried) || t.trcno != 0) {
        kinds = kAboardKinds;
        return 1;
    }
    if (!IsOnBattleMap(t.x, t.y))
        return 0;
    kinds = BuildingKinds(t);
    if (kinds != 0)
        return 1;
    uint32_t supplier = 0;
    for (int k = 1; k <= kSupplyTroopKinds; ++k) {
        // Kind 1 tests 0x10 and kind 3 tests 0x10 << 2 = 0x40, so a unit type can accept some
        // kinds and refuse others.
        if (!(type->supplyMask & (kMaskSupplyTroop1 << (k - 1))))
            continue;
        uint32_t found = FindSupplyTroop(k, t.camp, t.x, t.y);
        // The word packs the distance in its low bits and the supplier's number above them; only a
        // supplier exactly one hex away counts.
        if (found == 0 || (found & kSupplyDistanceBits) != 1)
            continue;
        kinds |= k == 1 ? kSupplyFuel : (kSupplyFuel | kSupplyAmmo);
        // The kinds add up over the loop, but only the last match's number is kept, so a single
        // supplier is charged later.
        supplier = found >> kSupplierShift;
    }
    // Supplier 5 becomes 0x50, clear of the kind bits 0..3. The answer masks those bits, so a
    // number alone does not count as supply.
    kinds |= supplier << kSupplyTroopShift;
    return (kinds & kSupplyKindMask) != 0;
}

// Troops are served in index order, so lower numbers draw first on the fuel and budget their camp
// shares.
void SupplyAllTroops()
{
    for (int troop = 0; troop < kTroopCount; ++troop)
        SupplyOneTroop(troop);
}

// Fuel is settled before members because both can draw on the same budget. Repair also precedes
// replenishment, so it works on the members already alive, and new ones arrive at full durability.
void SupplyOneTroop(int troop)
{
    Troop& t = Troops[troop];
    if (t.camp == 0)
        return;
    uint32_t kinds = 0;
    if (!GetTroopSupplyKinds(troop, kinds))
        return;
    int done = 0;
    if (kinds & kSupplyFuel)
        done |= BattleRefuelTroop(troop);
    if (kinds & kSupplyAmmo)
        done |= RearmTroop(troop);
    if (kinds & kSupplyRepair)
        done |= BattleRepairTroop(troop);
    if (kinds & kSupplyMembers)
        done |= BattleReplenishTroop(troop);
    // When no step reports success the troop stays unmarked and the supplier keeps its load.
    if (!done)
        return;
    t.flag |= kTroopSupplied;
    int supplier = int(kinds >> kSupplyTroopShift & 0xFFFF);
    // The number is 1-based, hence the - 1; the test above zero keeps the supplier's count from
    // wrapping or going negative.
    if (IsTroopNo(supplier) && Troops[supplier - 1].b[kSupplierAmmoSlot] > 0)
        --Troops[supplier - 1].b[kSupplierAmmoSlot];
}

int BattleRefuelTroop(int troop)
{
    Troop& t = Troops[troop];
    const UnitType* type = TypeOf(t);
    if (!type || t.umax <= 0)
        return 0;
    const int cruise = PackOf(*type, t).cruise;
    // A factor of 0 means free fuel: no camp is needed, and a tank already at `cruise` answers 0.
    if (type->refuelFactor == 0) {
        bool changed = t.fuel != cruise;
        t.fuel = uint16_t(cruise);
        return changed;
    }
    const int need = cruise - t.fuel;
    if (need <= 0)
        return 0;
    // The cost scales with the living share of the troop: factor 2, 3 of 5 members and 10 missing
    // fuel give 2 * 3 * 10 / 5 = 12. The division rounds down, so the minimum of 1 keeps small
    // refills from being free.
    const int cost = std::max(1, type->refuelFactor * t.unum * need / t.umax);
    BattleCamp* camp = BattleCampOf(t.camp);
    if (!camp)
        return 0;
    if (camp->fuel >= cost) {
        camp->fuel -= cost;
    } else if (camp->fuel + camp->budget >= cost) {
        // The budget covers the missing fuel one for one: cost 12 with 8 fuel in stock takes 4
        // from the budget. The subtraction must come before the stock is zeroed.
        camp->budget -= cost - camp->fuel;
        camp->fuel = 0;
    } else {
        int unpaid = cost - std::max(0, camp->fuel) - std::max(0, camp->budget);
        if (cruise - unpaid < 0)
            return 0;
        camp->fuel = 0;
        camp->budget = 0;
        t.fuel = uint16_t(cruise - unpaid);
        return 1;
    }
    t.fuel = uint16_t(cruise);
    return 1;
}

// Each living member regains a quarter of the durability, at least 10: durability 100 gives 25,
// durability 30 gives 10 instead of 7. Any pilot bonus doubles that. The answer is 1 for every
// known unit type, even with no damage, so the troop then counts as supplied.
int BattleRepairTroop(int troop)
{
    Troop& t = Troops[troop];
    const UnitType* type = TypeOf(t);
    if (!type)
        return 0;
    const int durability = PackOf(*type, t).durability;
    int amount = std::max(kMinRepair, durability / kRepairDivisor);
    if (GetPilotRepairBonus(t.pilot) != 0)
        amount *= 2;
    for (int p = 0; p < MemberSlots(t); ++p) {
        int strength = GetMemberHP(t, p);
        // Members at 0 are dead and are left to replenishment; the cap stops strength passing the
        // durability.
        if (strength > 0 && strength != durability)
            SetMemberHP(t, p, std::min(strength + amount, durability));
    }
    return 1;
}

int BattleReplenishTroop(int troop)
{
    Troop& t = Troops[troop];
    const UnitType* type = TypeOf(t);
    if (!type)
        return 0;
    // Brings the strengths in line with `unum` first, so the empty slots filled below match the
    // count of missing members.
    ClampTroopMembers(troop);
    ReplenishRecord record;
    record.camp = t.camp;
    record.troopNo = troop + 1;
    std::memcpy(record.troopName, TroopNames[troop].name, sizeof(TroopNames[troop].name));
    std::memcpy(record.unitTypeName, UnitIndexes[t.unitType].name, sizeof(UnitIndexes[t.unitType].name));
    record.mark = t.mk;
    record.series = t.camp >= 1 && t.camp <= kCampCount ? Camps[t.camp - 1].series : 0;
    record.membersBefore = t.unum;
    record.membersAfter = t.unum;
    BattleCamp* camp = BattleCampOf(t.camp);
    // Leaving here for `umax` of 0 or 1 also protects the division by `umax` that follows.
    if (t.umax <= 1 || !camp)
        return 0;
    // A price below the member slots makes each member free, as in the troop operations.
    const int memberPrice = type->price / t.umax;
    // A free member would divide by zero, so it counts as unlimited; a negative budget affords
    // nobody.
    const int affordable = memberPrice == 0 ? INT_MAX : std::max(0, camp->budget) / memberPrice;
    const int missing = t.umax - t.unum;
    if (affordable == 0 || missing <= 0)
        return 0;
    // With 4 of 10 members, no bonus, a price of 1000 and a budget of 250: a third is 3, each
    // member costs 100, 2 are affordable and 6 are missing, so 2 join and 50 remains.
    int n = std::max(1, t.umax / kReplenishDivisor) + GetPilotRepairBonus(t.pilot);
    n = std::min({n, affordable, missing});
    record.membersAfter = t.unum + n;
    if (TheSettings.supplyMode != 0 && t.camp == TheGameState.playerCamp && AskReplenish(record) == 0)
        return 1;  // declined: nothing added, yet supplied for this turn
    camp->budget = std::max(0, camp->budget - memberPrice * n);
    const int durability = PackOf(*type, t).durability;
    // New members take the first empty slots in order, leaving the survivors' strengths alone.
    for (int p = 0, added = 0; p < MemberSlots(t) && added < n; ++p) {
        if (GetMemberHP(t, p) <= 0) {
            SetMemberHP(t, p, durability);
            ++added;
        }
    }
    t.unum = int8_t(record.membersAfter);
    return 1;
}

// The member count `unum` is the authority and the strengths are changed to fit it; `unum` itself
// is not touched.
void ClampTroopMembers(int troop)
{
    Troop& t = Troops[troop];
    const int slots = MemberSlots(t);
    if (slots <= 1)
        return;
    int living = 0;
    for (int p = 0; p < slots; ++p)
        living += GetMemberHP(t, p) > 0;
    if (living > t.unum) {
        int kept = 0;
        // Surplus members are dropped from the end: strengths 10, 10, 0, 10, 10 with `unum` 3 lose
        // the last one.
        for (int p = 0; p < slots; ++p)
            if (GetMemberHP(t, p) > 0 && ++kept > t.unum)
                SetMemberHP(t, p, 0);
    } else if (living < t.unum) {
        const UnitType* type = TypeOf(t);
        const int durability = type ? PackOf(*type, t).durability : t.defHP;
        // The first `keepEmpty` empty slots stay empty and later ones are filled: with `umax` 5,
        // `unum` 4 and strengths 10, 0, 0, 10, 0, slot 1 stays at 0 while slots 2 and 4 get full
        // durability.
        const int keepEmpty = t.umax - t.unum;
        int passed = 0;
        for (int p = 0; p < slots; ++p) {
            if (GetMemberHP(t, p) > 0)
                continue;
            if (passed < keepEmpty)
                ++passed;
            else
                SetMemberHP(t, p, durability);
        }
    }
}

void ClampAllTroopMembers()
{
    for (int troop = 0; troop < kTroopCount; ++troop)
        if (Troops[troop].unitType != 0 && Troops[troop].camp != 0)
            ClampTroopMembers(troop);
}

// The variable exists for its initialiser, which registers the clamp as an after-load step during
// static initialisation.
[[maybe_unused]] static const bool kClampedByLoads = SetAfterLoadHook(AfterLoadStep::kTroopMembers, ClampAllTroopMembers);
