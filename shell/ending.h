// The ending's parade of commanders and its staff roll, stepped as the ending window's timers
// step them; the window only draws what these answer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kEndingOrderCapacity = 123;  ///< commander numbers the order holds
inline constexpr int kEndingTopRank = 10;         ///< ranks are scanned from 10 down to 0
inline constexpr int kEndingLastCommander = 121;  ///< commanders 1..121 parade
inline constexpr int kParadeStepMs = 1860;        ///< one commander on the panel
inline constexpr int kEndingCloseMs = 10000;      ///< the window closes this long after the parade

/// `EndingOrder`: commander numbers, then 0.
using EndingOrder = std::array<std::uint8_t, kEndingOrderCapacity + 1>;

/// The order from the commander table: ranks 10 down to 0, numbers ascending within a rank.
EndingOrder BuildEndingOrder();

struct EndingParade {
    EndingOrder order{};
    int position = 0;  ///< index into the order of the commander on the panel
};

struct ParadeStep {
    int commander = 0;      ///< the commander to draw (0 = none: nothing is drawn)
    bool finished = false;  ///< the parade is over: its timer stops and the closing one starts
};

/// One step of the parade's timer: the next commander of the order; the step that finds the
/// order's end goes back to its first.
ParadeStep StepParade(EndingParade& parade);

/// What a parade step writes beside the face (UTF-8); an empty line is not drawn.
struct ParadeLines {
    int face = 0;           ///< face number, 0 = the program's default face
    std::string name;
    std::string division;   ///< of the commander's troop, when that troop belongs to one
    std::string troop;
    std::string unitType;
    std::string rank;       ///< ranks 0..6 only
    std::string battles;    ///< "参加 %d", when the count is not 0
    std::string job;        ///< jobs 0..4 only
};

/// The lines of commander `commander` (1..249); the troop's lines only from a troop record in
/// use, since the game file checks the fields of those records alone.
ParadeLines ParadeLinesOf(int commander);

// The staff roll.
inline constexpr int kStaffRollLines = 116;
inline constexpr int kStaffRollWidth = 256;
inline constexpr int kStaffRollHeight = 128;
inline constexpr int kStaffRollStepMs = 160;
inline constexpr int kStaffRollLineStep = 22;   ///< pixels from one line to the next
inline constexpr int kStaffRollSpeed = 2;       ///< pixels a step
inline constexpr int kStaffRollTopLimit = -16;  ///< a line above this is out of sight
inline constexpr int kStaffRollStopAt = 84;     ///< the roll stops once its end is this high

struct StaffRoll {
    int offset = kStaffRollHeight;  ///< y of line 0
    bool stopped = false;
};

/// One step of the roll's timer.
void StepStaffRoll(StaffRoll& roll);

struct RollLine {
    int index;  ///< 0..115
    int y;      ///< top of the text in the roll
    bool operator==(const RollLine&) const = default;
};

/// The lines one paint draws; after them, once the roll's end has risen to its stop, it
/// stops (its timer ends and later paints draw no lines).
std::vector<RollLine> PaintStaffRoll(StaffRoll& roll);
