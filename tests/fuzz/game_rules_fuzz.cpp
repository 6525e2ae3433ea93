// Game images the reader accepts, run through the rules a loaded game meets first: the troop
// check, a movement range search, a sight rebuild, a fight, a move, a removal and a deletion.
// Inputs the reader refuses end at the reader.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/game_block.h"
#include "data/game_files.h"
#include "data/hex_geometry.h"
#include "data/random.h"
#include "data/rule_functions.h"
#include "data/troop_check.h"
#include "rules/fight.h"
#include "rules/fight_slots.h"
#include "rules/move_machine.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr uint32_t kFixedSeed = 7;  ///< the same input always plays the same way
constexpr uint16_t kUnreached = 0xFFFF;

/// The first troop record after `after` that stands on the map, of another camp than
/// `otherThan` when that is given.
std::optional<int> FindStandingTroop(int after = -1, int otherThan = 0)
{
    for (int troop = after + 1; troop < kTroopCount; ++troop) {
        const Troop& t = Troops[troop];
        if (IsTroopRecordInUse(t) && IsTroopStandingOnMap(t) && t.camp != otherThan)
            return troop;
    }
    return std::nullopt;
}

std::optional<int> FindCarriedTroop()
{
    for (int troop = 0; troop < kTroopCount; ++troop)
        if (IsTroopRecordInUse(Troops[troop]) && (Troops[troop].flag & kTroopCarried) != 0)
            return troop;
    return std::nullopt;
}

/// A hex the last range search reached, other than the start.
std::optional<uint32_t> FindReachedHex(int startX, int startY)
{
    const RangeGrid& grid = *GetMoveGrid();
    for (int y = 0; y < kBattleMapSize; ++y)
        for (int x = 0; x < kBattleMapSize; ++x)
            if (grid.At(x, y).distance != kUnreached && (x != startX || y != startY))
                return PackHex(x, y);
    return std::nullopt;
}

void Fight(int attacker, int defender)
{
    FightSlot* slots = ClearFightSlots();
    slots[kFightAttackerRow].troop = attacker;
    slots[kFightAttackerRow].weaponSlot = 0;
    slots[kFightAttackerRow].fireOrder = kFireOrderAttack;
    slots[kFightDefenderRow].side = 1;
    slots[kFightDefenderRow].troop = defender;
    DoFight(slots);
}

/// Picks the troop, chooses a reached hex and confirms the move, as three clicks would.
void Move(int troop)
{
    const Troop& t = Troops[troop];
    if (!IsTroopRecordInUse(t) || !IsTroopStandingOnMap(t))
        return;
    const int x = t.x;
    const int y = t.y;
    CalcTroopMoveRange(troop);
    const std::optional<uint32_t> destination = FindReachedHex(x, y);
    if (!destination || PickMoveTroop(PackHex(x, y), troop) != 1)
        return;
    if (ChooseDestination(*destination, kNoTroop) == 1)
        ConfirmCommand(*destination, troop);
    ClearTroopCommand();
}

/// The rules a freshly loaded game image goes through.
void RunRules()
{
    CheckTroopData();
    const std::optional<int> first = FindStandingTroop();
    if (first)
        CalcTroopMoveRange(*first);
    RebuildSightMapAll();
    const std::optional<int> enemy = first ? FindStandingTroop(*first, Troops[*first].camp) : std::nullopt;
    if (first && enemy)
        Fight(*first, *enemy);
    if (first)
        Move(*first);
    if (const std::optional<int> carried = FindCarriedTroop())
        RemoveTroop(*carried);
    else if (enemy)
        RemoveTroop(*enemy);
    if (const std::optional<int> standing = FindStandingTroop())
        DeleteTroop(*standing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto path = fuzz::WriteInput("FUZZ.Q7G", data, size);
    ComputerExecutingFlag = true;  // the computer's moves ask no questions
    ClearTroopCommand();
    SeedRandom(kFixedSeed);
    if (LoadGameFile(path) == 1)
        RunRules();
    fuzz::ForgetUiCalls();
    return 0;
}
