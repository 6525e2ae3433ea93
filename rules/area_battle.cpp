// Setting up the battle of a contested area and cutting its battle map.
#include "data/alliances.h"
#include "data/troop_strength.h"
#include "rules/area_battle.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/fixed_field.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/random.h"
#include "data/rule_functions.h"
#include "data/troop_check.h"
#include "plat/sjis.h"
#include "rules/battle_menu.h"
#include "rules/phase_flow.h"
#include "rules/refuel_map.h"
#include "rules/troop_command.h"
#include "shell/command_state.h"
#include "shell/notify.h"
#include "think/terrain_regions.h"
#include "windows/info_services.h"

namespace {

inline constexpr int kFirstArrival = 2;    ///< reinforcements arrive from turn 2 ...
inline constexpr int kArrivalSpread = 6;   ///< ... to turn 7

/// Title word of the player's battle role, by role 0..3 (UTF-8; stored as Shift-JIS).
inline constexpr std::array<const char*, 4> kRoleTitleWords = {"戦線", "侵攻作戦", "防衛作戦", "遭遇戦"};

bool IsDivisionNo(int number) { return number >= 1 && number <= kDivisionCount; }

int DivisionArea(const Division& d) { return d.areaX + kAreaColumns * d.areaY; }

bool StandsFree(const Division& d, int area)
{
    return d.camp != 0 && d.carrier == 0 && IsOnAreaGrid(d.areaX, d.areaY) && DivisionArea(d) == area;
}

/// Writes the participant entries while the set-up runs; stops at the record's 32 entries.
class EntryWriter {
public:
    bool Full() const { return next_ == kParticipantCount; }

    /// One entry for division number `number` of `camp`, its side also written into the
    /// division record. False when the record is full.
    bool Add(int camp, int number, int side, int arrival, int origin)
    {
        if (Full()) return false;
        BattleParticipant& e = TheBattleRecord.participants[next_++];
        e.camp = uint8_t(camp);
        e.division = uint8_t(number);
        e.side = int8_t(side);
        e.arrivalTurn = int8_t(arrival);
        e.fromSide = uint8_t(origin);
        Divisions[number - 1].entrySide = uint8_t(side);
        return true;
    }

    /// The division and the divisions it carries, on the carrier's camp and terms.
    void AddWithCargo(int number, int side, int arrival, int origin)
    {
        const Division& d = Divisions[number - 1];
        if (!Add(d.camp, number, side, arrival, origin)) return;
        for (uint8_t cargo : d.cargo)
            if (IsDivisionNo(cargo)) Add(d.camp, cargo, side, arrival, origin);
    }

private:
    int next_ = 0;
};

/// Whether a division of `type` may join from the neighbour of keypad code `keypad`.
bool MayJoinFrom(int type, int keypad, const Area& battleArea)
{
    if (IsKeypadDiagonal(keypad)) return type == kDivisionAirForce || type == kDivisionNavalAir;
    const uint8_t bit = GetKeypadLinkBit(keypad);
    switch (type) {
    case kDivisionArmy: return ((battleArea.landLinks | battleArea.roadLinks) & bit) != 0;
    case kDivisionNavy: return (battleArea.seaLinks & bit) != 0;
    default: return true;
    }
}

/// The divisions standing in the area; answers the defending camp (0 none).
int AddDivisionsInArea(EntryWriter& entries, int area, int perCamp[kCampCount + 1])
{
    int column = 0;
    int row = 0;
    AreaToXY(area, column, row);
    int defender = 0;
    for (int i = 0; i < kDivisionCount && !entries.Full(); ++i) {
        const Division& d = Divisions[i];
        if (!StandsFree(d, area) || !IsCampNoValid(d.camp)) continue;
        ++perCamp[d.camp];
        int side = kKeypadCentre;
        if (d.goalX == -1) {
            if (defender == 0) defender = d.camp;
        } else {
            // After the moves the target fields hold the area the division came from.
            side = GetKeypadDirection(column, row, d.goalX, d.goalY);
        }
        entries.AddWithCargo(i + 1, side, 0, kKeypadCentre);
    }
    return defender;
}

void AddReinforcements(EntryWriter& entries, int area, const int perCamp[kCampCount + 1])
{
    const Area& battleArea = Areas[area];
    for (int keypad = 1; keypad <= 9 && !entries.Full(); ++keypad) {
        if (keypad == 5) continue;
        const int from = GetKeypadNeighbourArea(area, keypad);
        if (from < 0 || (Areas[from].flags & kAreaContested) != 0) continue;
        for (int i = 0; i < kDivisionCount && !entries.Full(); ++i) {
            const Division& d = Divisions[i];
            if (!StandsFree(d, from) || !IsCampNoValid(d.camp) || perCamp[d.camp] == 0) continue;
            if (!MayJoinFrom(d.type, keypad, battleArea)) continue;
            entries.AddWithCargo(i + 1, keypad, kFirstArrival + RandomBelow(kArrivalSpread), keypad);
        }
    }
}

void SetRoles(int defender, const int perCamp[kCampCount + 1])
{
    for (int camp = 1; camp <= kCampCount; ++camp) {
        BattleCamp& c = TheBattleRecord.camps[camp - 1];
        c.setup = 0;
        if (perCamp[camp] == 0) c.role = kRoleNone;
        else if (defender == 0) c.role = kRoleEncounter;
        else c.role = camp == defender ? kRoleDefender : kRoleAttacker;
    }
}

void StoreStrengths()
{
    for (const BattleParticipant& e : TheBattleRecord.participants)
        if (e.camp != 0 && IsDivisionNo(e.division))
            Divisions[e.division - 1].strength = uint16_t(GetDivisionPower(e.division - 1));
}

void WriteTitle(int area)
{
    char name[sizeof(Area::name) + 1];
    CopyFieldText(name, Areas[area].name, sizeof(Area::name));
    const int player = PlayerCampWork;
    const int role = IsCampNoValid(player) ? int(TheBattleRecord.camps[player - 1].role) : int(kRoleNone);
    const char* word = role >= 0 && role < int(kRoleTitleWords.size()) ? kRoleTitleWords[role] : kRoleTitleWords[0];
    // A name that fills its field may end in half a character; it is not joined to the word.
    const std::string title = std::string(plat::CutSjis(name, sizeof(Area::name))) + plat::Utf8ToSjis(word);
    StoreFieldText(TheBattleRecord.title, kBattleTitleBytes, plat::CutSjis(title, kBattleTitleBytes));
}

// ---- the battle map ----

/// The world-map step of each line bit, for even and for odd rows.
struct LineSteps {
    int dx[2][kHexDirections];
    int dy[kHexDirections];
};

LineSteps MakeLineSteps()
{
    LineSteps steps{};
    for (int bit = 0; bit < kHexDirections; ++bit) {
        const int dir = kLineBitToHexDir[bit];
        steps.dx[0][bit] = HexStepDX(0, dir);
        steps.dx[1][bit] = HexStepDX(1, dir);
        steps.dy[bit] = HexStepDY(dir);
    }
    return steps;
}

/// Line mask of world hex (x, y) with map byte `code`: the neighbours sharing its road, or its
/// railway when it has no road.
uint32_t LineMask(const LineSteps& steps, const uint8_t* world, int x, int y, uint8_t code)
{
    uint8_t line = 0;
    if (code & kWorldRoad) line = kWorldRoad;
    else if (code & kWorldRailway) line = kWorldRailway;
    if (line == 0) return 0;
    uint32_t mask = 0;
    const bool inside = x > 0 && x < kWorldMapSize - 1 && y > 0 && y < kWorldMapSize - 1;
    for (int bit = 0; bit < kHexDirections; ++bit) {
        const int nx = x + steps.dx[y & 1][bit];
        const int ny = y + steps.dy[bit];
        // Away from the world's edge every neighbour is on the map: no test, no branch.
        if (inside || IsOnWorldMap(nx, ny)) mask |= uint32_t((world[ny * kWorldMapSize + nx] & line) != 0) << bit;
    }
    return mask;
}

void CutCells(int originX, int originY)
{
    static const LineSteps steps = MakeLineSteps();
    const uint8_t* world = WorldMapBytes;
    uint32_t* cells = BattleMapCells;
    for (int row = 0; row < kBattleMapSize; ++row) {
        const int y = originY + row;
        uint32_t* out = cells + row * kBattleMapSize;
        for (int column = 0; column < kBattleMapSize; ++column) {
            const int x = originX + column;
            const uint8_t code = IsOnWorldMap(x, y) ? world[y * kWorldMapSize + x] : 0;
            out[column] = code | LineMask(steps, world, x, y, code) << kCellLineShift;
        }
    }
}

/// Area index offset of a battle hex: the margin's neighbour or 0 for the battle area.
int AreaOffsetOf(int column, int row)
{
    const auto step = [](int v) {
        if (v < kBattleMargin) return -1;
        return v >= kBattleMapSize - kBattleMargin ? 1 : 0;
    };
    return step(column) + kAreaColumns * step(row);
}

bool IsCapitalKind(int kind) { return kind >= kFirstBuildingCode && kind < kFirstBuildingCode + kCodesPerBuildingClass; }

/// Garrison capacity by durability: 200 or more 8, 100 or more 6, 50 or more 4, else 2.
int GarrisonCapacity(int durability)
{
    return durability >= 200 ? 8 : durability >= 100 ? 6 : durability >= 50 ? 4 : 2;
}

uint8_t AcceptedClasses(uint8_t holding)
{
    constexpr uint8_t kAirClasses = 0x07;    // high air, low air, helicopter
    constexpr uint8_t kSeaClasses = 0x60;    // ship, submarine
    constexpr uint8_t kDepotClasses = 0x9C;  // helicopter, vehicle, infantry, spare
    uint8_t accepts = (holding & kHoldsAirfield) ? kAirClasses : kSeaClasses;
    if (holding & kHoldsDepot) accepts |= kDepotClasses;
    return accepts;
}

void MakeGarrison(int buildingNo, int& garrisons)
{
    Building& b = Buildings[buildingNo - 1];
    const uint8_t holding = HexNames[b.kind & kWorldTerrainMask].holding;
    if ((holding & (kHoldsAirfield | kHoldsPort)) == 0 || garrisons >= kGarrisonCount) return;
    Garrison& g = Garrisons[garrisons++];
    g.owner = b.owner;
    g.building = uint8_t(buildingNo - 1);
    g.capacity = uint8_t(GarrisonCapacity(b.durability));
    g.accepts = AcceptedClasses(holding);
    b.garrison = uint8_t(garrisons);
}

void TakeBuilding(const WorldBuilding& w, int buildingNo, int originX, int originY, int area, int& garrisons)
{
    Building& b = Buildings[buildingNo - 1];
    const int column = w.x - originX;
    const int row = w.y - originY;
    b.kind = w.kind;
    b.durability = w.durability;
    b.occupyLeft = w.durability;
    b.x = uint8_t(column);
    b.y = uint8_t(row);
    b.garrison = 0;
    const int offset = AreaOffsetOf(column, row);
    uint32_t& cell = BattleMapCells[row * kBattleMapSize + column];
    // Only the capital of the battle area's own capital area stays a capital in a battle.
    if (IsCapitalKind(b.kind) && !(offset == 0 && Areas[area].capitalOf != 0)) {
        b.kind = uint8_t(b.kind + kCodesPerBuildingClass);
        cell = (cell & ~uint32_t{kWorldTerrainMask}) | b.kind;
    }
    cell = (cell & ~uint32_t{0xFF00}) | uint32_t(buildingNo) << kCellBuildingShift;
    const int owningArea = area + offset;
    b.owner = IsAreaIndexValid(owningArea) ? Areas[owningArea].owner : 0;
    MakeGarrison(buildingNo, garrisons);
}

void TakeBuildings(int originX, int originY, int area)
{
    std::memset(Garrisons, 0, sizeof(Garrison) * kGarrisonCount);
    std::memset(Buildings, 0, sizeof(Building) * kBuildingCount);
    int taken = 0;
    int garrisons = 0;
    for (int i = 0; i < kWorldBuildingCount && taken < kBuildingCount; ++i) {
        const WorldBuilding& w = WorldBuildings[i];
        if (w.kind == 0) break;
        const int column = w.x - originX;
        const int row = w.y - originY;
        if (!IsOnBattleMap(column, row)) continue;
        TakeBuilding(w, ++taken, originX, originY, area, garrisons);
    }
}

}  // namespace

int GetKeypadDirection(int column, int row, int targetColumn, int targetRow)
{
    const int dx = targetColumn - column;
    const int dy = targetRow - row;
    if (dx == 0 && dy == 0) return kKeypadCentre;
    if (std::abs(dx) > std::abs(dy)) return dx < 0 ? 4 : 6;
    if (std::abs(dy) > std::abs(dx)) return dy < 0 ? 8 : 2;
    if (dx <= 0) return dy <= 0 ? 7 : 1;
    return dy <= 0 ? 9 : 3;
}

void SetupAreaBattle(int area, int)
{
    if (!IsAreaIndexValid(area)) return;
    std::memset(&TheBattleRecord, 0, sizeof(BattleRecord));
    int perCamp[kCampCount + 1] = {};
    EntryWriter entries;
    const int defender = AddDivisionsInArea(entries, area, perCamp);
    TheBattleRecord.area = int8_t(area);
    TheBattleRecord.turn = 0;
    TheGameState.tacticalTurn = 0;
    TheBattleRecord.turnLimit = kDefaultTurnLimit;
    TheGameState.turnLimit = kDefaultTurnLimit;
    SetRoles(defender, perCamp);
    AddReinforcements(entries, area, perCamp);
    StoreStrengths();
    WriteTitle(area);
    TakeTroopsOffBattleMap();
}

void TakeTroopsOffBattleMap()
{
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (t.flag & kTroopDeployed) t.flag &= uint8_t(~kTroopPlaceBits);
    }
}

int BuildBattleMap()
{
    const int area = TheBattleRecord.area;
    if (!IsAreaIndexValid(area)) return 0;
    int originX = 0;
    int originY = 0;
    GetBattleOrigin(area, originX, originY);
    CutCells(originX, originY);
    TakeBuildings(originX, originY, area);
    MarkPlaceHexes(area);
    InvalidateRefuelMap();
    return 0;
}

int ShowBattleMenu(const void*, int area)
{
    if (!IsAreaIndexValid(area) || (Areas[area].flags & kAreaContested) == 0) return kBattleMenuAreaData;
    SetupAreaBattle(area, TheGameState.playerCamp);
    SuspendCommands();
    UpdateCommandState(false);
    const int result = RunBattleMenuDialog(area);
    ResumeCommands();
    UpdateCommandState(false);
    if (result == kBattleMenuStart) {
        BuildBattleMap();
        ClearTroopCommand();
        MakeTerrainGraspMap();
        FrameOpenViewMap();
        SetGamePhase(kPhaseTactics);
        RebuildSightForViewer();
    } else if (result == kBattleMenuAreaData) {
        OpenDataInfoWin(kDataInfoKindArea, area);
    }
    return result;
}
