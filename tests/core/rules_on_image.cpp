// The rules a damaged save could reach, run on game file images the reader accepts.
#include "tests/core/rules_on_image.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <utility>

#include "bench/battle_fixture.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/hex_geometry.h"
#include "data/master_data_files.h"
#include "data/master_tables.h"
#include "data/rule_functions.h"
#include "data/troop_check.h"
#include "data/troop_delete.h"
#include "headless/recorder.h"
#include "rules/battle_work.h"
#include "rules/fight.h"
#include "rules/move_machine.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/data_files.h"

namespace rules_on_image {
namespace {

constexpr int kBattleArea = 27;        ///< any area: the battle map ignores which
constexpr int kPlainTerrain = 4;       ///< "平地"
constexpr int kCapitalBuilding = 32;   ///< "主都": holds troops
constexpr int kMaxRangeSearches = 8;   ///< range searches per image: enough to reach each kind

/// Unit types of the master data for a battle with cargo: a troop that can be carried, and
/// a carrier with several slots and one with a single slot that take it.
struct BattleTypes {
    int cargo = 0;
    int multiCarrier = 0;
    int singleCarrier = 0;
};

int SlotsTaking(const UnitType& type, uint8_t cargoClass)
{
    return int(std::count_if(std::begin(type.carrierSlots), std::end(type.carrierSlots),
                             [&](uint8_t kind) { return (kind & cargoClass) != 0; }));
}

int CountSlots(const UnitType& type)
{
    return int(std::count_if(std::begin(type.carrierSlots), std::end(type.carrierSlots),
                             [](uint8_t kind) { return kind != 0; }));
}

BattleTypes FindBattleTypes()
{
    BattleTypes found;
    for (int c = 1; c <= kUnitTypeCount; ++c) {
        const UnitType& cargo = UnitTypes[c - 1];
        if (cargo.cargoClass == 0 || CountSlots(cargo) != 0 || cargo.packs[0].action == 0 || cargo.packs[0].moves == 0)
            continue;
        BattleTypes types{c, 0, 0};
        for (int t = 1; t <= kUnitTypeCount; ++t) {
            const UnitType& carrier = UnitTypes[t - 1];
            if (SlotsTaking(carrier, cargo.cargoClass) == 0)
                continue;
            int& slot = CountSlots(carrier) == 1 ? types.singleCarrier : types.multiCarrier;
            if (slot == 0)
                slot = t;
        }
        if (found.cargo == 0)
            found = types;
        if (types.multiCarrier != 0 && types.singleCarrier != 0)
            return types;
    }
    return found;
}

/// Lists troop `troopNo` in division `divisionNo`, as its record then says.
void Enlist(int troopNo, int divisionNo)
{
    Troops[troopNo - 1].division = uint8_t(divisionNo);
    Division& division = Divisions[divisionNo - 1];
    for (uint16_t& slot : division.troops) {
        if (slot == 0) {
            slot = uint16_t(troopNo);
            return;
        }
    }
}

/// Troop `troopNo` of the camp and unit type standing on (x, y).
void Stand(int troopNo, int camp, int unitType, int x, int y)
{
    bench_battle::PlaceBenchTroop(troopNo - 1, camp, unitType, x, y);
}

/// Troop `troopNo` of the camp and unit type, deployed but off the map (to be loaded).
void Deploy(int troopNo, int camp, int unitType)
{
    CreateTroop(troopNo, camp, 0, 0, unitType, "T");
    Troops[troopNo - 1].flag = kTroopDeployed;
}

void OpenDivision(int divisionNo, int camp, int participant)
{
    Division& division = Divisions[divisionNo - 1];
    division.camp = uint8_t(camp);
    division.goalX = division.goalY = -1;
    BattleParticipant& entry = TheBattleRecord.participants[participant];
    entry.camp = uint8_t(camp);
    entry.division = uint8_t(divisionNo);
}

void ResetWork()
{
    ResetBattleWork();
    headless::UiRecorder().Clear();
}

// --- The rules run on an accepted image ------------------------------------------------------

bool StandsOnMap(int troop) { return IsLiveTroop(troop) && IsTroopStandingOnMap(Troops[troop]); }

/// The first troop index standing on the map of `camp` (any camp for 0) other than `other`; -1.
int FindStandingTroop(int camp, int other = -1)
{
    for (int t = 0; t < kTroopCount; ++t)
        if (t != other && StandsOnMap(t) && (camp == 0 || Troops[t].camp == camp))
            return t;
    return -1;
}

void SearchRanges()
{
    int searched = 0;
    for (int t = 0; t < kTroopCount && searched < kMaxRangeSearches; ++t) {
        if (!StandsOnMap(t))
            continue;
        CalcTroopMoveRange(t);
        ++searched;
    }
}

void Fight()
{
    const int attacker = FindStandingTroop(0);
    if (attacker < 0)
        return;
    int defender = -1;
    for (int t = 0; t < kTroopCount && defender < 0; ++t)
        if (StandsOnMap(t) && Troops[t].camp != Troops[attacker].camp)
            defender = t;
    if (defender < 0)
        return;
    FightSlot* slots = ClearFightSlots();
    slots[kFightAttackerRow].troop = attacker;
    slots[kFightAttackerRow].weaponSlot = 0;
    slots[kFightDefenderRow].side = 1;
    slots[kFightDefenderRow].troop = defender;
    DoFight(slots);
}

/// The acting camp's first troop on the map picked, sent one hex on and the move confirmed.
void Move()
{
    const int troop = FindStandingTroop(GetActingCampNo());
    if (troop < 0)
        return;
    ComputerExecutingFlag = true;  // no dialogs on the way
    CalcTroopMoveRange(troop);
    const Troop& t = Troops[troop];
    const int x = std::min(t.x + 1, kBattleMapSize - 1);
    if (PickMoveTroop(PackHex(t.x, t.y), troop) == 1 && ChooseDestination(PackHex(x, t.y), kNoTroop) == 1)
        ConfirmCommand(PackHex(x, t.y), troop);
    ComputerExecutingFlag = false;
}

/// A carried troop and a carrier removed: the removal follows the links both ways.
void Remove()
{
    for (int t = 0; t < kTroopCount; ++t) {
        if (IsTroopRecordInUse(Troops[t]) && (Troops[t].flag & kTroopCarried) != 0) {
            RemoveTroop(t);
            break;
        }
    }
    for (int t = 0; t < kTroopCount; ++t) {
        if (IsTroopRecordInUse(Troops[t]) && Troops[t].cmx != 0) {
            RemoveTroop(t);
            break;
        }
    }
}

/// A troop standing on the map deleted with all it carries, as the turn start deletes one.
void Delete()
{
    const int troop = FindStandingTroop(0);
    if (troop >= 0)
        DeleteTroop(troop);
}

}  // namespace

bool PrepareRules(const std::filesystem::path& dataDir)
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        if (AllocDataBlock(kind) == kAllocRefused)
            return false;
    if (!AllocMoveBuffers() || !AllocSightBuffer())
        return false;
    SetProgramDirectory(dataDir / "korvalis");  // the data files lie beside the program
    return ReadMasterDataFiles() == kMasterDataRead;
}

std::vector<uint8_t> BattleImage()
{
    std::memset(&GameData, 0, sizeof(GameBlock));
    for (CachedUnitType& slot : UnitTypeCache)
        slot.number = 0;
    ResetWork();
    std::memcpy(&GameData.header, kGameMagic.data(), kGameMagic.size());
    TheGameState.playerCamp = 1;
    TheGameState.phase = kPhaseTactics;
    TheGameState.actingCamp = 1;
    TheBattleRecord.area = kBattleArea;
    for (int camp = 1; camp <= kCampCount; ++camp)
        Camps[camp - 1].allianceMask = uint8_t(1 << (camp - 1));
    for (int cell = 0; cell < kBattleCells; ++cell)
        BattleMapCells[cell] = kPlainTerrain;
    OpenDivision(1, 1, 0);
    OpenDivision(2, 2, 1);

    const BattleTypes types = FindBattleTypes();
    // Troops 1 and 2 face each other; 3 carries 4 and 5 in its load table, 6 carries 7.
    Stand(1, 1, types.cargo, 10, 10);
    Stand(2, 2, types.cargo, 11, 10);
    if (types.multiCarrier != 0) {
        Stand(3, 1, types.multiCarrier, 12, 12);
        for (int cargo : {4, 5}) {
            Deploy(cargo, 1, types.cargo);
            LoadTroop(cargo, 3);
        }
    }
    if (types.singleCarrier != 0) {
        Stand(6, 1, types.singleCarrier, 14, 12);
        Deploy(7, 1, types.cargo);
        LoadTroop(7, 6);
    }
    // Troop 8 in the garrison of the capital at (20, 20).
    Building& capital = Buildings[0];
    capital = Building{uint8_t(kCapitalBuilding), 200, 20, 20, 1, 0, 200, 1};
    BattleMapCells[20 * kBattleMapSize + 20] = uint32_t(kCapitalBuilding) | 1u << kCellBuildingShift;
    Garrisons[0] = Garrison{1, 8, 0, 0xFF, {8}};
    Deploy(8, 1, types.cargo);
    Troops[7].flag |= kTroopInGarrison;
    Troops[7].trcno = 1;
    for (int troopNo = 1; troopNo <= 8; ++troopNo)
        if (Troops[troopNo - 1].camp != 0)
            Enlist(troopNo, Troops[troopNo - 1].camp);  // division 1 for camp 1, 2 for camp 2

    const auto* bytes = reinterpret_cast<const uint8_t*>(&GameData);
    return std::vector<uint8_t>(bytes, bytes + sizeof(GameBlock));
}

bool RunRulesOnImage(std::span<const uint8_t> image, const std::filesystem::path& scratch)
{
    ResetWork();
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    if (LoadGameFile(scratch) != 1)
        return false;
    CheckTroopData();
    SearchRanges();
    RebuildSightMapAll();
    RebuildSightMap();
    Fight();
    Move();
    Remove();
    Delete();
    ResetWork();
    return true;
}

std::vector<RegressionImage> RegressionImages()
{
    // Troop 1 is a plain troop (no carrier slot, no load table) carried by itself: camp 1,
    // unit type 1, flag 0x05, "trcno" 1, one member of one.
    static_assert(offsetof(GameBlock, troops) == 0x018440);
    constexpr std::pair<int, uint8_t> kSelfCarried[] = {
        {0x018440, 0x01}, {0x018442, 0x01}, {0x018450, 0x05}, {0x018476, 0x01}, {0x018482, 0x01}, {0x018483, 0x01},
    };
    std::vector<uint8_t> selfCarried(kGameFileBytes, 0);
    std::memcpy(selfCarried.data(), kGameMagic.data(), kGameMagic.size());
    for (const auto& [offset, value] : kSelfCarried)
        selfCarried[std::size_t(offset)] = value;
    return {{"a plain troop carried by itself", std::move(selfCarried)}};
}

}  // namespace rules_on_image
