// The battle rules' work state: what the rules keep between calls (the walked route, the range
// search's memo tables and grid, the fight's sides and slots, the deployment list, the refuel
// map's last request, the popup's menus, the promotion notice) and the troop command in
// progress. None of it is game data: a game file never holds it, and nothing is lost by
// forgetting it, so a test can start from a clean slate whatever ran before it.
#pragma once

/// `ResetBattleWork`: forgets every unit's work state, the troop command in progress and the
/// computer-executing flag. The game's tables and the allocated buffers are kept.
void ResetBattleWork();

// Each unit's part of the reset, defined beside the state it clears.

/// The route as walked (rules/move_machine.cpp).
void ResetRouteWalk();
/// The range grid and route buffer contents, the cost table, zone-slot and enemy memos
/// (rules/movement_range.cpp).
void ResetRangeSearchWork();
/// The fight's sides, slot rows and experience list (rules/fight.cpp).
void ResetFightWork();
/// The deployment list of the current wave (rules/deployment.cpp).
void ResetDeployWork();
/// The skill of the last promotion (rules/experience.cpp).
void ResetPromotionNotice();
