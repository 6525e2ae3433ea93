// The division withdrawal dialog's list and what its choice does: the player's divisions on
// the battle map with the divisions they carry, which of them may be chosen, and the steps
// after the dialog. Both the program's dialog and the headless one go through these.
#pragma once

#include <cstdint>

inline constexpr int kWithdrawListMax = 32;
inline constexpr uint8_t kWithdrawAllowed = 0x01;  ///< the division (for a carried one, its carrier) may withdraw
inline constexpr uint8_t kWithdrawCarried = 0x02;  ///< carried by the entry before it

inline constexpr const char* kWithdrawCaption = "軍団撤退";
inline constexpr const char* kWithdrawNoneText = "撤退条件を満たした軍団はいません";
inline constexpr const char* kWithdrawFailedText = "撤退に失敗しました";
inline constexpr const char* kWithdrawNoAreaText = "撤退可能なエリアがありません";

struct WithdrawEntry {
    uint8_t division = 0;  ///< division number
    uint8_t flags = 0;     ///< kWithdraw* bits
};

struct WithdrawList {
    int count = 0;
    WithdrawEntry entries[kWithdrawListMax];
};

/// Lists the player's divisions taking part in the battle that are not carried and have a
/// troop on the map, each followed by the divisions it carries; a carried slot naming a
/// deleted division is cleared on the way.
WithdrawList BuildWithdrawList();
/// The division number entry `index` chooses: only an entry that may withdraw and is not
/// carried; 0 for any other entry or index.
int WithdrawChoice(const WithdrawList& list, int index);
/// The entry of division number `division`, or -1.
int FindWithdrawEntry(const WithdrawList& list, int division);

/// The steps after the dialog chose division number `division`: it withdraws with the
/// divisions it carries, and the division lists are refreshed. Answers `division`, or 0 when
/// it could not withdraw (then nothing changed and the caller says so).
int WithdrawChosenDivision(int division);
