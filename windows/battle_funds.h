// Budget and fuel that the camps bring into a battle, and the rules of dialog 102 that asks
// the player for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Controls of dialog 102 "予算・燃料".
inline constexpr int kFundsBudgetId = 1000;     ///< edit: budget to bring
inline constexpr int kFundsFuelId = 1001;       ///< edit: fuel to bring
inline constexpr int kFundsMaxBudgetId = 1002;  ///< the camp's whole budget
inline constexpr int kFundsMaxFuelId = 1003;    ///< the camp's whole fuel
inline constexpr int kFundsAmountChars = 6;     ///< each edit holds at most 999999
inline constexpr int kAmountRefused = -1;       ///< `ReadDlgAmount`: above the maximum
inline constexpr const char* kFundsInputErrorCaption = "入力エラー";

/// The record dialog 102 works on.
struct FundsRecord {
    int32_t budget = 0;     ///< budget to bring
    int32_t fuel = 0;       ///< fuel to bring
    int32_t maxBudget = 0;
    int32_t maxFuel = 0;
};

/// `ShowBattleFundsDialog`: dialog 102 "予算・燃料" on the offered amounts, each at most its
/// maximum; 1 after OK with the amounts written back, 0 when it could not be shown.
int ShowBattleFundsDialog(int32_t& budget, int32_t& fuel, int32_t maxBudget, int32_t maxFuel);

/// `SetDlgNumber`'s text: the value right-aligned in six places.
std::string FundsAmountText(int32_t value);
/// `ReadDlgAmount`'s conversion of an edit's text: leading blanks skipped, an empty text 0,
/// the digits read up to the first other character; `kAmountRefused` above `maximum`.
int32_t ReadDlgAmount(std::string_view text, int32_t maximum);
/// The message of an amount above its maximum, by edit id.
const char* FundsOverText(int editId);
/// OK's rule: the budget is read first, the fuel only when the budget is taken; both are
/// stored only when both are taken. Answers 0 then, else the id of the edit refused.
int AcceptFunds(FundsRecord& record, std::string_view budgetText, std::string_view fuelText);

/// `BringCampFunds`: camp 1..8 moves half its budget and fuel (the player chooses with `ask`)
/// into the battle record; once per battle, so a game loaded in deployment loses nothing more.
void BringCampFunds(int camp, int ask);
/// `BringFundsToBattle`: every camp taking part brings its funds; then the funds status line.
void BringFundsToBattle(int ask);
