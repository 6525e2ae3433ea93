// The rules a damaged save could reach, run on game file images the reader accepts.
#include "tests/core/rules_on_image.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <utility>

#include "data/game_block.h"
#include "data/game_files.h"
#include "data/hex_geometry.h"
#include "data/master_data_files.h"
#include "data/master_tables.h"
#include "data/rule_functions.h"
#include "data/troop_check.h"
#include "headless/recorder.h"
#include "rules/fight.h"
#include "rules/move_machine.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/data_files.h"
#include "shell/settings.h"

namespace rules_on_image {
namespace {

constexpr int kBattleArea = 27;        ///< any area: the battle map ignores which
constexpr int kPlainTerrain = 4;       ///< "平地"
constexpr int kCapitalBuilding = 32;   ///< "主都": holds troops
constexpr uint16_t kSeenByAll = 0xFF;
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

void StandOnMap(int troopNo, int x, int y)
{
    Troop& t = Troops[troopNo - 1];
    t.flag = kTroopDeployed;
    t.x = uint8_t(x);
    t.y = uint8_t(y);
    t.at_mx = t.df_at_mx;
    t.look = kSeenByAll;
    TroopAtHexCells[y * kBattleMapSize + x] = uint16_t(troopNo);
}

/// Creates troop `troopNo` of the camp and unit type in division `divisionNo` and lists it there.
void Enlist(int troopNo, int camp, int divisionNo, int unitType)
{
    if (CreateTroop(troopNo, camp, divisionNo - 1, 0, unitType, "T") == 0)
        return;
    Division& division = Divisions[divisionNo - 1];
    for (uint16_t& slot : division.troops) {
        if (slot == 0) {
            slot = uint16_t(troopNo);
            return;
        }
    }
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
    TheTroopCommand = TroopCommand{};
    ComputerExecutingFlag = false;
    headless::UiRecorder().Clear();
}

// --- The rules run on an accepted image ------------------------------------------------------

bool StandsOnMap(int troop) { return IsTroopRecordInUse(Troops[troop]) && IsTroopStandingOnMap(Troops[troop]); }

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
    Enlist(1, 1, 1, types.cargo);
    StandOnMap(1, 10, 10);
    Enlist(2, 2, 2, types.cargo);
    StandOnMap(2, 11, 10);
    if (types.multiCarrier != 0) {
        Enlist(3, 1, 1, types.multiCarrier);
        StandOnMap(3, 12, 12);
        for (int cargo : {4, 5}) {
            Enlist(cargo, 1, 1, types.cargo);
            Troops[cargo - 1].flag = kTroopDeployed;
            LoadTroop(cargo, 3);
        }
    }
    if (types.singleCarrier != 0) {
        Enlist(6, 1, 1, types.singleCarrier);
        StandOnMap(6, 14, 12);
        Enlist(7, 1, 1, types.cargo);
        Troops[6].flag = kTroopDeployed;
        LoadTroop(7, 6);
    }
    // Troop 8 in the garrison of the capital at (20, 20).
    Building& capital = Buildings[0];
    capital = Building{uint8_t(kCapitalBuilding), 200, 20, 20, 1, 0, 200, 1};
    BattleMapCells[20 * kBattleMapSize + 20] = uint32_t(kCapitalBuilding) | 1u << kCellBuildingShift;
    Garrison& garrison = Garrisons[0];
    garrison = Garrison{1, 8, 0, 0xFF, {8}};
    Enlist(8, 1, 1, types.cargo);
    Troops[7].flag = kTroopDeployed | kTroopInGarrison;
    Troops[7].trcno = 1;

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
