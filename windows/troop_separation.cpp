// The separation calculator's sharing rules and its commit.
#include "windows/troop_separation.h"

#include <algorithm>
#include <vector>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "rules/troop_operations.h"

namespace {

constexpr int kShareScale = 10;  ///< shares are worked in tenths
constexpr int kRoundUpTenths = 5;
constexpr int kExpPerLevel = 256;
constexpr int kAmmoMax = 255;    ///< one byte per slot

// Joins level and exp into one number that can be added and divided: level 2 with exp 10 is 522. A
// negative sum counts as 0.
int ExperienceOf(const ::Troop& t) { return std::max(0, t.level * kExpPerLevel + t.exp); }

}  // namespace

// Takes troop indexes from 0, not troop numbers. Every test comes before the first assignment, so
// a refused pair leaves the calculator as it was. The pack test also keeps the later packs[pack_]
// lookup within the table.
int TroopSeparation::SetSeparationPair(int first, int second)
{
    if (!IsLiveTroop(first) || !IsLiveTroop(second) || first == second) return 0;
    const ::Troop& a = Troops[first];
    const ::Troop& b = Troops[second];
    if (a.unitType != b.unitType || a.pack != b.pack || a.unitType > kUnitTypeCount) return 0;
    if (a.pack < 0 || a.pack >= kUnitPacks) return 0;
    // Every share divides by the two counts together.
    if (std::max<int>(a.unum, 0) + std::max<int>(b.unum, 0) == 0) return 0;
    troop_[kSeparationFirst] = first;
    troop_[kSeparationSecond] = second;
    // A negative stored count is taken as 0, so the working counts start at 0 or more.
    count_[kSeparationFirst] = std::max<int>(a.unum, 0);
    count_[kSeparationSecond] = std::max<int>(b.unum, 0);
    unitType_ = a.unitType;
    pack_ = a.pack;
    return 1;
}

// Valid after SetSeparationPair has accepted a pair; before that unitType_ is 0 and the index
// would be -1.
int TroopSeparation::MemberMax() const { return UnitTypes[unitType_ - 1].members; }

// One side is enough to compare, because a move keeps the total. A member moved over and back
// counts as no move. The comparison is with the live record, so the answer changes once the commit
// has stored unum.
bool TroopSeparation::Moved() const { return count_[kSeparationFirst] != Troops[troop_[kSeparationFirst]].unum; }

int TroopSeparation::CanMoveToSecond() const
{
    return count_[kSeparationFirst] > 0 && count_[kSeparationSecond] + 1 <= MemberMax() ? 1 : 0;
}

int TroopSeparation::CanMoveToFirst() const
{
    return count_[kSeparationSecond] > 0 && count_[kSeparationFirst] + 1 <= MemberMax() ? 1 : 0;
}

int TroopSeparation::MoveMemberToSecond()
{
    if (!CanMoveToSecond()) return 0;
    --count_[kSeparationFirst];
    ++count_[kSeparationSecond];
    return 1;
}

int TroopSeparation::MoveMemberToFirst()
{
    if (!CanMoveToFirst()) return 0;
    --count_[kSeparationSecond];
    ++count_[kSeparationFirst];
    return 1;
}

SeparationExperience TroopSeparation::SplitExperience(int side) const
{
    const int total = ExperienceOf(Troops[troop_[kSeparationFirst]]) + ExperienceOf(Troops[troop_[kSeparationSecond]]);
    // With a total of 1000 and counts 1 and 2, share is 10000 / 3 = 3333 and the first troop gets
    // 3333 / 10 = 333, level 1 exp 77. The second gets the remaining 667, level 2 exp 155, so
    // rounding loses nothing. Whatever exceeds the cap of 2559 on a side is dropped.
    const int share = total * kShareScale / Total();
    const int first = std::min(share * count_[kSeparationFirst] / kShareScale, kMaxSeparationValue);
    const int value = side == kSeparationFirst ? first : std::min(total - first, kMaxSeparationValue);
    return {value / kExpPerLevel, value % kExpPerLevel};
}

int TroopSeparation::SplitAmmo(int side, int slot) const
{
    if (slot < 0 || slot >= kWeaponSlots) return 0;
    const int a = Troops[troop_[kSeparationFirst]].b[slot];
    const int b = Troops[troop_[kSeparationSecond]].b[slot];
    // Until a member moves, each side shows its stored ammunition and not an evened-out share.
    if (!Moved()) return side == kSeparationFirst ? a : b;
    const int total = a + b;
    const int f = count_[kSeparationFirst];
    int first = total / 2;
    // Equal counts with an even total keep the exact half from above; other cases go through
    // tenths with rounding.
    if (f != count_[kSeparationSecond] || total % 2 != 0) {
        const int share = total * kShareScale / Total();
        const int cap = UnitTypes[unitType_ - 1].packs[pack_].ammo[slot];
        first = f * share / kShareScale;
        // With 7 rounds and counts 1 and 2, share is 23 and 1 * 23 gives 2 with 3 tenths left, so
        // no rounding up: 2 and 5. If the pack holds 4, the second troop's 5 is too many, and the
        // first takes 3 to leave 4.
        if (f * share % kShareScale >= kRoundUpTenths) ++first;
        // The first troop takes at most the pack's load, and so does the second where it can.
        if (first > cap)
            first = cap;
        else if (total - first > cap)
            first = total - cap;
    }
    return side == kSeparationFirst ? first : total - first;
}

void TroopSeparation::SplitFuel() const
{
    ::Troop& a = Troops[troop_[kSeparationFirst]];
    ::Troop& b = Troops[troop_[kSeparationSecond]];
    // Both tanks are added up before either is written. Fuel 50 and 30 with counts 1 and 3 makes
    // 80, a share of 200 tenths, then 20 and 60. The second troop gets what the first did not
    // take, and fuel above its own def_fuel is lost.
    const int total = a.fuel + b.fuel;
    const int share = total * kShareScale / Total();
    a.fuel = uint16_t(std::min<int>(a.def_fuel, share * count_[kSeparationFirst] / kShareScale));
    b.fuel = uint16_t(std::min<int>(b.def_fuel, total - a.fuel));
}

// Collects the non-zero strengths of both troops in order, clearing each place as it goes, then
// deals them out by the new counts. First troop 5, 0, 7 and second troop 9 with new counts 1 and 2
// become 5 and 7, 9.
void TroopSeparation::SplitMemberStrengths() const
{
    std::vector<int> strengths;
    for (int side : {kSeparationFirst, kSeparationSecond}) {
        ::Troop& t = Troops[troop_[side]];
        for (int place = 0; place < TroopMemberSlots(t); ++place) {
            if (const int hp = GetMemberHP(t, place); hp != 0) strengths.push_back(hp);
            SetMemberHP(t, place, 0);
        }
    }
    // The first troop keeps its first members; the next go to the second troop. Places
    // beyond the strengths collected stay 0.
    size_t next = 0;
    for (int side : {kSeparationFirst, kSeparationSecond}) {
        ::Troop& t = Troops[troop_[side]];
        for (int place = 0; place < count_[side]; ++place, ++next)
            if (next < strengths.size()) SetMemberHP(t, place, strengths[next]);
    }
}

int TroopSeparation::CommitSeparation()
{
    // Has to be asked before anything is written, since it compares with the stored unum.
    if (!Moved()) return 0;
    SplitFuel();
    SplitMemberStrengths();
    SeparationExperience experience[2];
    int ammo[2][kWeaponSlots];
    // Both sides are worked out before either is stored, because each share reads both records.
    // Were the first side stored at once, the second would be shared from the new values, and
    // Moved() would turn false and make SplitAmmo answer the stored ammunition.
    for (int side : {kSeparationFirst, kSeparationSecond}) {
        experience[side] = SplitExperience(side);
        for (int slot = 0; slot < kWeaponSlots; ++slot) ammo[side][slot] = SplitAmmo(side, slot);
    }
    for (int side : {kSeparationFirst, kSeparationSecond}) {
        // An emptied troop is removed instead of updated. Its experience and ammunition are
        // already in the other side's share by now.
        if (count_[side] == 0) {
            RemoveTroop(troop_[side]);
            continue;
        }
        ::Troop& t = Troops[troop_[side]];
        t.unum = int8_t(count_[side]);
        t.level = int8_t(experience[side].level);
        t.exp = uint8_t(experience[side].exp);
        // The slot is one byte, so 300 would wrap to 44 without this limit.
        for (int slot = 0; slot < kWeaponSlots; ++slot) t.b[slot] = uint8_t(std::min(ammo[side][slot], kAmmoMax));
    }
    return 1;
}

int RunSeparation(int first, int second, const std::function<int(TroopSeparation&)>& dialog)
{
    TroopSeparation separation;
    if (!separation.SetSeparationPair(first, second)) return 0;
    // The answer 0 covers a refused pair, Cancel and an OK without a net move. The counts live in
    // the local calculator, so Cancel leaves the troops unchanged.
    return dialog(separation) == 1 ? separation.CommitSeparation() : 0;
}
