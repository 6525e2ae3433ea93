// The real fight: the scene's pictures composed on images, the window `RFIGHT` with its 60 ms
// tick, the combatants' view and title windows and the zoom frames.
#pragma once

#include "rules/fight_slots.h"

class QWidget;

/// `ShowSimpleFight`: the simple fight dialog owned by `owner` (none when null).
int ShowSimpleFight(QWidget* owner, const FightSlot* rows, int areaLayout);
/// `ShowRealFight`: builds the scene of the row copy and runs `RFIGHT` owned by the frame.
void ShowRealFight(const FightSlot* rows, int areaLayout);
