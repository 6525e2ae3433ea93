// Camp strengths of the current battle.
#include "rules/battle_strength.h"

#include <algorithm>

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "rules/troop_operations.h"

// Stand-in copy for the automatic resolution's own, which the battle set-up work builds;
// keep one of the two when both land.
void SumCampStrength(int32_t strengths[kCampCount])
{
    std::fill(strengths, strengths + kCampCount, 0);
    if (!Divisions || !Troops) return;
    for (const BattleParticipant& entry : TheBattleRecord.participants) {
        if (!IsCampNoValid(entry.camp) || entry.division < 1 || entry.division > kDivisionCount) continue;
        const bool arrived = entry.arrivalTurn < TheBattleRecord.turn;
        for (uint16_t troopNo : Divisions[entry.division - 1].troops) {
            const Troop* t = TroopByNo(troopNo);
            if (t == nullptr || !IsTroopRecordInUse(*t)) continue;
            if (arrived || (t->flag & kTroopDeployed)) strengths[entry.camp - 1] += GetTroopPower(troopNo - 1);
        }
    }
}
