// The headless battle menu's script: what the player answers when a battle menu opens.
#pragma once

#include <vector>

namespace headless {

struct BattleMenuScript {
    int result = 1;                ///< 0 "中止", 1 "戦闘開始", 2 "ｴﾘｱﾃﾞｰﾀ"
    std::vector<int> refused;      ///< division numbers whose reinforcement the player refuses
};

/// The script of the next battle menus; a fixture resets it (start, everyone coming).
BattleMenuScript& TheBattleMenuScript();

}  // namespace headless
