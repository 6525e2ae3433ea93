// The executors of the troop commands: join, store, attack and fire, supply, organise,
// transform, armament change, bomb and occupy. `ExecTroopCommand`, which runs them, is declared
// in rules/troop_command_run.h; the steps back `EndTroopCommand` and `CancelTroopCommand` in
// rules/troop_command_back.h.
#pragma once

#include "rules/fight_slots.h"
#include "rules/troop_command_run.h"

// The executors, each on troop index `troop` of the command in progress; see ExecTroopCommand.
int JoinCarrier(int troop);          ///< 合流: `LoadTroop`'s answer
int ExecStore(int troop);            ///< 格納: 0 when no garrison place was found
int ExecAttackFire();                ///< 攻撃, 射撃: the fight's result
int ExecSupply(int troop);           ///< 補給: 1
int ExecOrganise(int troop);         ///< 編成: the separation dialog's result
int ExecArmamentChange(int troop);   ///< 武装交換: 1 on OK
int ExecBomb();                      ///< 爆撃: the fight's result
int ExecOccupy(int troop);           ///< 占領: 1 when the occupation was tried

/// `RemoveDestroyedTroops`: every troop named in the 24 rows that has no members left is
/// removed (once). Answers 1.
int RemoveDestroyedTroops(const FightSlot* slots);
/// `ExecTransform`: transforms the troop command's troop into its unit type's transformation
/// target; 1 when done, 0 when a unit type cannot be cached. No commit.
int ExecTransform();
/// `GetOccupationStrength`: the occupying strength of troop index `troop`, from the random
/// generator.
int GetOccupationStrength(int troop);
