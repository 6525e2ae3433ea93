// Troop and division strength.
#include "data/troop_strength.h"

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"

namespace {

constexpr int kCountedMembersLimit = 10;  ///< from 10 member slots on, strength is the head count
constexpr int kStrengthSteps = 10;        ///< full strength is cut into tenths

}  // namespace

int GetTroopPower(int troop)
{
    if (troop < 0 || troop >= kTroopCount) return 0;
    const Troop& record = Troops[troop];
    int base = 0;
    if (record.umax < kCountedMembersLimit) {
        // Both sums are 16-bit, as the strengths are kept.
        const uint16_t full = static_cast<uint16_t>(record.umax * record.defHP);
        uint16_t present = 0;
        for (int m = 0; m < TroopMemberSlots(record); ++m) present = static_cast<uint16_t>(present + GetMemberHP(record, m));
        if (full == 0 || present == 0) return 0;
        const int unit = full / kStrengthSteps > 0 ? full / kStrengthSteps : 1;
        base = present / unit + 1;
    } else {
        base = record.unum;
    }
    const int factor = MarkAt(record.mk).strength;
    return base * factor;
}

int GetDivisionPower(int division)
{
    if (division < 0 || division >= kDivisionCount) return 0;
    const int camp = Divisions[division].camp;
    if (camp == 0) return 0;  // a free record has no troops, whatever free troop records hold
    int power = 0;
    for (int t = 0; t < kTroopCount; ++t)
        if (Troops[t].camp == camp && Troops[t].division == division + 1) power += GetTroopPower(t);
    return power;
}

void UpdateDivisionPower()
{
    for (int d = 0; d < kDivisionCount; ++d)
        if (Divisions[d].camp != 0) Divisions[d].strength = static_cast<uint16_t>(GetDivisionPower(d));
}
