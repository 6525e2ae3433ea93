// Budget and fuel that the camps bring into a battle.
#pragma once

#include <cstdint>

/// `ShowBattleFundsDialog`: dialog 102 "予算・燃料" on the offered amounts, each at most its
/// maximum; 1 after OK with the amounts written back, 0 when it could not be shown.
int ShowBattleFundsDialog(int32_t& budget, int32_t& fuel, int32_t maxBudget, int32_t maxFuel);

/// `BringCampFunds`: camp 1..8 moves half its budget and fuel (the player chooses with `ask`)
/// into the battle record; once per battle, so a game loaded in deployment loses nothing more.
void BringCampFunds(int camp, int ask);
/// `BringFundsToBattle`: every camp taking part brings its funds; then the funds status line.
void BringFundsToBattle(int ask);
