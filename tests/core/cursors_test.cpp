// The table accessors: seek and next bounds, fields, names, member forms, and the
// small table services beside them.
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <string>

#include "data/battle_tables.h"
#include "data/campaign_tables.h"
#include "data/force_tables.h"
#include "data/master_tables.h"
#include "rules/troop_command.h"
#include "tests/core/tables_fixture.h"

namespace {

using CursorTest = GameTablesTest;

// ---------------------------------------------------------------------------------------------
// Seek and next, the same for every numbered accessor
// ---------------------------------------------------------------------------------------------

/// One accessor seen through its seek, next and number.
struct NumberedCursor {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop tells which accessor it
    // belongs to.
    const char* name;
    int first;  ///< lowest valid number
    int last;   ///< highest valid number
    // Answers 1 when the accessor moved and 0 when the number was refused; `next` uses the same
    // convention.
    std::function<int(int)> seek;
    std::function<int()> next;
    std::function<int()> number;
};

// Accessors name their methods differently (SeekArea, SeekCamp and so on), so the member pointers
// are passed in and bound here to one common shape. The result refers to `c` and does not copy it:
// the accessor must outlive the returned NumberedCursor.
template <typename Cursor>
NumberedCursor Wrap(const char* name, int first, int last, Cursor& c, int (Cursor::*seek)(int),
                    int (Cursor::*next)(), int (Cursor::*number)() const)
{
    // The member pointers are captured by value because they are parameters of this call, while
    // `c` is captured by reference so that all three closures act on the same accessor and
    // `number` sees what `seek` did.
    return {name, first, last, [&c, seek](int n) { return (c.*seek)(n); }, [&c, next] { return (c.*next)(); },
            [&c, number] { return (c.*number)(); }};
}

// Runs one script over every wrapped accessor. For camps (1..8): start at 1, seek 2, be refused 0
// and 9 while staying on 2, step to 3, seek 8, be refused a further step, and return to 1.
TEST_F(CursorTest, SeekAndNextKeepTheirBounds)
{
    // The accessors are named locals declared ahead of the table because the closures in it keep
    // references to them.
    AreaCursor area;
    CampCursor camp;
    PilotCursor pilot;
    DivisionCursor division;
    TroopCursor troop;
    BuildingCursor building;
    UnitTypeCursor unitType;
    WeaponCursor weapon;
    HexNameCursor hexName;
    // The bounds are record numbers, not array indexes. Pilots, weapons and terrain names count
    // from 0, the others from 1, so a table of 64 areas ends at 64 while one of 64 terrain names
    // ends at 63.
    const NumberedCursor cursors[] = {
        Wrap("area", 1, 64, area, &AreaCursor::SeekArea, &AreaCursor::NextArea, &AreaCursor::GetAreaNo),
        Wrap("camp", 1, 8, camp, &CampCursor::SeekCamp, &CampCursor::NextCamp, &CampCursor::GetCampNo),
        Wrap("pilot", 0, 249, pilot, &PilotCursor::SeekPilot, &PilotCursor::NextPilot, &PilotCursor::GetPilotNo),
        Wrap("division", 1, 128, division, &DivisionCursor::SeekDivision, &DivisionCursor::NextDivision,
             &DivisionCursor::GetDivisionNo),
        Wrap("troop", 1, 860, troop, &TroopCursor::SeekTroop, &TroopCursor::NextTroop, &TroopCursor::GetTroopNo),
        Wrap("building", 1, 128, building, &BuildingCursor::SeekBuilding, &BuildingCursor::NextBuilding,
             &BuildingCursor::GetBuildingNo),
        Wrap("unit type", 1, 896, unitType, &UnitTypeCursor::SeekUnitType, &UnitTypeCursor::NextUnitType,
             &UnitTypeCursor::GetUnitTypeNo),
        Wrap("weapon", 0, 199, weapon, &WeaponCursor::SeekWeapon, &WeaponCursor::NextWeapon,
             &WeaponCursor::GetWeaponNo),
        Wrap("terrain", 0, 63, hexName, &HexNameCursor::SeekHexName, &HexNameCursor::NextHexName,
             &HexNameCursor::GetHexNameNo),
    };
    for (const NumberedCursor& c : cursors) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.number(), c.first) << "construction points at the first record";
        // Moving off the first record comes before the refused seeks; otherwise an accessor that
        // fell back to its first record on refusal would look the same as one that stayed put.
        EXPECT_EQ(c.seek(c.first + 1), 1);
        EXPECT_EQ(c.seek(c.first - 1), 0);
        EXPECT_EQ(c.number(), c.first + 1) << "a refused seek leaves the accessor";
        EXPECT_EQ(c.seek(c.last + 1), 0);
        EXPECT_EQ(c.number(), c.first + 1);
        EXPECT_EQ(c.next(), 1);
        EXPECT_EQ(c.number(), c.first + 2);
        EXPECT_EQ(c.seek(c.last), 1);
        EXPECT_EQ(c.next(), 0) << "next at the last record";
        EXPECT_EQ(c.number(), c.last) << "and it stays there";
        EXPECT_EQ(c.seek(c.first), 1);
    }
}

// Puts a distinct value into the raw arrays and reads it back by number, which pins the shift
// between the two: number n of a table counted from 1 is index n - 1, while pilots and weapons use
// the number itself as index.
TEST_F(CursorTest, SeekReachesTheRecordsOfItsNumbering)
{
    Troops[859].camp = 7;
    TroopNames[859].fightMembers = 3;
    Areas[63].owner = 2;
    Camps[7].fuel = 99;
    Pilots[0].exp = 1;
    UnitTypes[895].price = 4321;
    Weapons[199].range = 9;
    EXPECT_EQ(TroopCursor(860).GetTroopCampNo(), 7);
    // The name record is a parallel table reached through the same troop number, so both tables
    // have to agree on index 859 for troop 860.
    EXPECT_EQ(TroopCursor(860).NameRecord().fightMembers, 3);
    EXPECT_EQ(AreaCursor(64).GetAreaOwner(), 2);
    EXPECT_EQ(CampCursor(8).GetCampFuel(), 99);
    EXPECT_EQ(PilotCursor(0).GetPilotExp(), 1);
    EXPECT_EQ(UnitTypeCursor(896).GetUnitTypePrice(), 4321);
    EXPECT_EQ(WeaponCursor(199).GetWeaponBaseRange(), 9);
    EXPECT_EQ(TroopCursor(861).GetTroopNo(), 1) << "an invalid At leaves the first record";
}

// ---------------------------------------------------------------------------------------------
// Areas: columns and rows are each 0..7
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, AreaCoordinatesStayOnTheGrid)
{
    // One attempt to reach a grid cell, with the expected answer and resting place.
    struct Case {
        int column;
        int row;
        int answer;
        int areaNo;  ///< where the accessor is afterwards
    };
    // An area number is row * 8 + column + 1: (3,2) gives 2 * 8 + 3 + 1 = 20 and (7,7) gives 64.
    // Checking only the resulting number would not be enough, since (8,6) gives 57 and (-1,1)
    // gives 8, both valid areas; each coordinate needs its own check.
    const Case cases[] = {
        {0, 0, 1, 1},   {7, 7, 1, 64}, {3, 2, 1, 20},
        {0, 8, 0, 20},  {8, 0, 0, 20},  // column 8 must not reach area 0 of the next row
        {8, 6, 0, 20},  {-1, 1, 0, 20}, {1, -1, 0, 20}, {7, -1, 0, 20},
    };
    AreaCursor area;
    area.SeekArea(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        // Accepted cases start again from area 20. Refused cases start where the case before left
        // the accessor, so they rely on (3,2), the last accepted one, having left it on 20; keep
        // that order when adding rows.
        if (c.answer == 1)
            area.SeekArea(20);
        EXPECT_EQ(area.SeekAreaXY(c.column, c.row), c.answer);
        EXPECT_EQ(area.GetAreaNo(), c.areaNo);
        EXPECT_EQ(area.GoToAreaXY(c.column, c.row), c.answer);
    }
    // Starting values off the grid show that GetAreaXY fills both outputs.
    int column = -1;
    int row = -1;
    area.SeekAreaXY(5, 6);
    area.GetAreaXY(column, row);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 6);
    // The index counts from 0, one below the area number: 6 * 8 + 5 = 53 for area 54.
    EXPECT_EQ(area.GetAreaIndex(), 53);
}

// The weather is derived from the stored value by whole division, so 0..9 give 0, 10..19 give 1
// and 20..29 give 2. Setting the value is enough to change the weather.
TEST_F(CursorTest, AreaWeatherIsTheValueByTens)
{
    AreaCursor area(10);
    for (int value = 0; value < 30; ++value) {
        area.SetAreaWeatherValue(value);
        EXPECT_EQ(area.GetAreaWeather(), value / 10) << value;
    }
    area.SetAreaWeatherValue(29);
    EXPECT_EQ(area.GetAreaWeather(), 2);
}

TEST_F(CursorTest, DivisionAreasStayOnTheGrid)
{
    DivisionCursor division(5);
    // The pair (-1,-1) is accepted as "no target", although a single negative coordinate is
    // refused further down. A range check placed before this special case would make it impossible
    // to clear a goal.
    EXPECT_EQ(division.SetDivisionGoalArea(-1, -1), 1);
    int column = 0;
    int row = 0;
    EXPECT_EQ(division.GetDivisionGoalArea(column, row), 0) << "a division without target holds";
    EXPECT_EQ(division.SetDivisionGoalArea(7, 0), 1);
    EXPECT_EQ(division.GetDivisionGoalArea(column, row), 1);
    EXPECT_EQ(column, 7);
    // Each pair has just one bad coordinate, so a setter that checked only column or only row
    // would be caught. The goal and the current area obey the same limits.
    for (auto [c, r] : {std::pair{8, 0}, {0, 8}, {-1, 3}, {2, -1}}) {
        EXPECT_EQ(division.SetDivisionGoalArea(c, r), 0) << c << "," << r;
        EXPECT_EQ(division.SetDivisionArea(c, r), 0) << c << "," << r;
    }
    // Reads the goal again after the refusals: it must still be the (7,0) set earlier.
    division.GetDivisionGoalArea(column, row);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, 0);
}

// ---------------------------------------------------------------------------------------------
// Development lists
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, DevelopEntriesOutsideTheListsAnswerZero)
{
    // The corners of the table: 8 lists with 128 entries each, both indexes counted from 0. Camp 7
    // here is therefore the last list, whereas CampCursor numbers its camps 1..8.
    DevelopLists[7].entries[127] = DevelopEntry{896, 150};
    DevelopLists[0].entries[0] = DevelopEntry{1, 2};
    DevelopCursor develop;
    EXPECT_EQ(develop.GetDevelopUnitType(7, 127), 896);
    EXPECT_EQ(develop.GetDevelopCost(7, 127), 150);
    EXPECT_EQ(develop.GetDevelopUnitType(0, 0), 1);
    for (auto [camp, entry] : {std::pair{8, 0}, {-1, 0}, {0, 128}, {0, -1}, {7, 128}}) {
        EXPECT_EQ(develop.GetDevelopUnitType(camp, entry), 0) << camp << "," << entry;
        EXPECT_EQ(develop.GetDevelopCost(camp, entry), 0) << camp << "," << entry;
        // The setters return nothing to check, so these writes are judged by the neighbouring
        // memory after the loop; 33 would show up there if an index were let through.
        develop.SetDevelopUnitType(camp, entry, 33);
        develop.SetDevelopCost(camp, entry, 33);
    }
    EXPECT_EQ(DevelopLists[1].entries[0].unitType, 0) << "camp 0, entry 128 must not spill into camp 1";
    EXPECT_EQ(Pilots[0].name[0], 0) << "camp 8 must not spill into the next table";
}

// ---------------------------------------------------------------------------------------------
// Troop member strengths in both forms
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, WordFormKeepsFiveSixteenBitStrengths)
{
    // Troop 3 is Troops[2], which makes Troops[3] the neighbour that would be hit by a write past
    // the end.
    TroopCursor troop(3);
    // `umax` selects how the ten bytes of `hp` are read: up to 5 members means five 16-bit words,
    // 6 or more means ten single bytes. It has to be set before any strength is stored, because
    // the same bytes mean something else in the other form.
    troop.Record().umax = 5;
    EXPECT_EQ(TroopHasWordMembers(troop.Record()), 1);
    // Slot 4 takes bytes 8 and 9, low byte first: 300 is 0x012C, so byte 8 holds 0x2C (44) and
    // byte 9 holds 1.
    EXPECT_EQ(troop.SetTroopMemberHP(4, 300), 1);
    EXPECT_EQ(troop.GetTroopMemberHP(4), 300);
    EXPECT_EQ(troop.Record().hp[8], 300 & 0xFF);
    EXPECT_EQ(troop.Record().hp[9], 300 >> 8);
    EXPECT_EQ(troop.SetTroopMemberHP(5, 7), 0) << "slot 5 is past the five words";
    EXPECT_EQ(troop.GetTroopMemberHP(5), 0);
    EXPECT_EQ(troop.SetTroopMemberHP(-1, 7), 0);
    EXPECT_EQ(TroopMemberSlots(troop.Record()), 5);
    EXPECT_EQ(Troops[3].camp, 0) << "nothing written past the record";
}

// With more than five members each slot is one byte, so slot 9 becomes valid and slot 10 is the
// first refused.
TEST_F(CursorTest, ByteFormKeepsTenByteStrengths)
{
    TroopCursor troop(3);
    troop.Record().umax = 6;
    EXPECT_EQ(TroopHasWordMembers(troop.Record()), 0);
    // The setter still answers 1 for a value too large for the slot: 300 is stored as 44. The
    // answer reports on the slot, not on whether the value fitted.
    EXPECT_EQ(troop.SetTroopMemberHP(9, 300), 1);
    EXPECT_EQ(troop.GetTroopMemberHP(9), 300 & 0xFF) << "the byte form keeps the low byte";
    // 200 is above what a signed byte can hold, so reading it back unchanged shows that strengths
    // are unsigned.
    EXPECT_EQ(troop.SetTroopMemberHP(0, 200), 1);
    EXPECT_EQ(troop.Record().hp[0], 200);
    EXPECT_EQ(troop.Record().hp[1], 0);
    EXPECT_EQ(troop.SetTroopMemberHP(10, 1), 0);
    EXPECT_EQ(troop.GetTroopMemberHP(10), 0);
    EXPECT_EQ(Troops[3].camp, 0) << "nothing written past the record";
}

// Separates two limits: how many slots the form offers (5 or 10) and how many of them are in use,
// which is `umax` held between 0 and that number. Loops over members can then trust neither a
// negative nor an oversized count to run past the record.
TEST_F(CursorTest, MemberLoopsAreBoundedByTheRecord)
{
    struct Case {
        int umax;
        int slots;
        int formSlots;
    };
    // A count of -3 uses no slots but still selects the word form with 5; 12 selects the byte form
    // and is cut to 10. The pair 5 and 6 marks the change of form, and 127 is the largest value
    // the signed byte field can take.
    const Case cases[] = {{-3, 0, 5}, {0, 0, 5}, {5, 5, 5}, {6, 6, 10}, {10, 10, 10}, {12, 10, 10}, {127, 10, 10}};
    Troop troop{};
    for (const Case& c : cases) {
        troop.umax = int8_t(c.umax);
        EXPECT_EQ(TroopMemberSlots(troop), c.slots) << c.umax;
        EXPECT_EQ(TroopMemberFormSlots(troop), c.formSlots) << c.umax;
    }
}

// ---------------------------------------------------------------------------------------------
// Fixed-width names
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, NamesAreCutToTheirFieldAndTerminated)
{
    TroopCursor troop(10);
    troop.SetTroopName("ABCDEFGHIJKLMNOPQRST");  // 20 bytes
    // Compared with memcmp because a full 16-byte field holds no terminator; the getter has to
    // supply one itself for the string comparison below.
    EXPECT_EQ(std::memcmp(TroopNames[9].name, "ABCDEFGHIJKLMNOP", 16), 0);
    EXPECT_EQ(TroopNames[9].unused16[0], 0) << "no byte past the field";
    EXPECT_STREQ(troop.GetTroopName(), "ABCDEFGHIJKLMNOP");

    // Writing a short name over a full one shows that old letters do not survive: without
    // clearing, "CDEFGH..." would still follow in the field.
    troop.SetTroopName("XY");
    EXPECT_STREQ(troop.GetTroopName(), "XY");
    EXPECT_EQ(TroopNames[9].name[2], 0) << "the rest of the field is cleared";
    EXPECT_EQ(TroopNames[9].name[15], 0);

    std::memcpy(HexNames[12].name, "12345678", 8);  // a full name without a terminator
    // A non-zero byte outside the name: a getter that ran on into it would return more than eight
    // characters.
    HexNames[12].listFlag = 0x41;
    EXPECT_STREQ(HexNameCursor(12).GetTerrainName(), "12345678");

    // Filling the entire field leaves no zero inside it, so the length of 24 comes from the
    // getter's own limit.
    std::memset(UnitTypes[0].name, 'U', sizeof(UnitTypes[0].name));
    EXPECT_EQ(std::strlen(UnitTypeCursor(1).GetUnitTypeName()), 24u);

    std::memset(Areas[0].name, 'a', sizeof(Areas[0].name));
    EXPECT_EQ(std::strlen(AreaCursor().GetAreaName()), 20u);
}

TEST_F(CursorTest, FileHeaderKindAndProduct)
{
    FileHeader header{};
    FileHeaderCursor cursor;
    // The cursor works on the caller's header, so the fields filled in afterwards are visible
    // through it. The header has to stay alive as long as the cursor is used.
    cursor.AttachFileHeader(&header);
    std::memcpy(header.product, "Korvalis", 8);
    std::memcpy(header.kind, "GAME", 4);
    std::memcpy(header.version, "2.0", 3);
    EXPECT_EQ(cursor.HasProductName(), 1);
    EXPECT_EQ(cursor.GetFileKind(), kFileKindGame);
    EXPECT_STREQ(cursor.GetFileVersion(), "2.0");
    // All four bytes of the kind are compared: "MAP" padded with a space is known, the same
    // letters ended by a zero byte are not.
    std::memcpy(header.kind, "MAP ", 4);
    EXPECT_EQ(cursor.GetFileKind(), kFileKindMap);
    std::memcpy(header.kind, "MAP\0", 4);
    EXPECT_EQ(cursor.GetFileKind(), kFileKindUnknown);
    // Index 7 is the last byte of the product field, and only its letter case changes here, so the
    // comparison is exact.
    header.product[7] = 'S';
    EXPECT_EQ(cursor.HasProductName(), 0) << "all eight bytes count";

    std::memset(header.mapName, 'm', sizeof(header.mapName));
    EXPECT_EQ(std::strlen(cursor.GetMapName()), 32u);

    // A cursor without an attached header falls back to the shared game header, which is why a
    // second, fresh cursor reads the name written through this one.
    FileHeaderCursor game;  // the game's own header
    game.SetMapName("島嶼");
    EXPECT_STREQ(FileHeaderCursor().GetMapName(), "島嶼");
}

// ---------------------------------------------------------------------------------------------
// Game state
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, PhaseCaptions)
{
    // One state of the four caption inputs and the text it must produce.
    struct Case {
        int phase;
        int week;
        int turn;
        int limit;
        const char* caption;
    };
    // Phase 3 is captioned by turn, with 配置 in place of "0/24" while the turn is still 0; other
    // phases show the week and ignore turn and limit, as the row with turn 5 of 24 shows. Weeks
    // are stored from 0 and shown from 1, so 255 must become 256 and not wrap round to 0 as a byte
    // would.
    const Case cases[] = {
        {1, 0, 0, 0, "第1週:戦略ﾌｪｰｽﾞ"},      {3, 4, 0, 24, "配置:戦術ﾌｪｰｽﾞ"},
        {3, 4, 7, 24, "7/24:戦術ﾌｪｰｽﾞ"},      {2, 11, 5, 24, "第12週:実行ﾌｪｰｽﾞ"},
        {0, 0, 0, 0, "第1週:初期ﾌｪｰｽﾞ"},      {5, 255, 0, 0, "第256週:終了ﾌｪｰｽﾞ"},
        {-1, 0, 0, 0, "第1週:ﾌｪｰｽﾞ"},  // a broken phase byte names no phase
    };
    GameStateCursor state;
    for (const Case& c : cases) {
        // The phase field is signed, which lets -1 reach the formatter as a negative number; the
        // other three are unsigned bytes.
        TheGameState.phase = int8_t(c.phase);
        TheGameState.week = uint8_t(c.week);
        TheGameState.tacticalTurn = uint8_t(c.turn);
        TheGameState.turnLimit = uint8_t(c.limit);
        EXPECT_STREQ(state.FormatPhaseCaption(), c.caption);
    }
}

// Phases run from 0 to 5. Stepping stops at either end instead of wrapping, and returns the phase
// reached, so PrevPhase at 0 gives 0 and NextPhase at 5 gives 5. SetPhase instead answers whether
// the value was accepted.
TEST_F(CursorTest, PhaseStaysInItsRange)
{
    GameStateCursor state;
    EXPECT_EQ(state.PrevPhase(), 0);
    EXPECT_EQ(state.SetPhase(6), 0);
    EXPECT_EQ(state.SetPhase(-1), 0);
    EXPECT_EQ(state.GetPhase(), 0);
    // Strategy is phase 1: the next step from it gives 2, the execute phase.
    state.SetStrategyPhase();
    EXPECT_EQ(state.IsStrategyPhase(), 1);
    EXPECT_EQ(state.NextPhase(), 2);
    EXPECT_EQ(state.IsExecutePhase(), 1);
    EXPECT_EQ(state.NextPhase(), 3);
    EXPECT_EQ(state.PrevPhase(), 2);
    EXPECT_EQ(state.SetPhase(5), 1);
    EXPECT_EQ(state.NextPhase(), 5);
    EXPECT_EQ(state.IsEndPhase(), 1);
}

// Both conditions are tested alone and together: the tactics phase without the flag, both, and the
// flag without the phase.
TEST_F(CursorTest, ThinkTacticsTurnNeedsBoth)
{
    GameStateCursor state;
    state.SetPhase(kPhaseTactics);
    ComputerExecutingFlag = false;
    EXPECT_EQ(state.IsThinkTacticsTurn(), 0);
    ComputerExecutingFlag = true;
    EXPECT_EQ(state.IsThinkTacticsTurn(), 1);
    state.SetPhase(kPhaseExecute);
    EXPECT_EQ(state.IsThinkTacticsTurn(), 0);
    // The flag is a global and not part of the cursor, so it is put back for whatever runs next.
    ComputerExecutingFlag = false;
}

TEST_F(CursorTest, PlayerCampFollowsTheGameState)
{
    // The game state holds the camp as its number, 1..8, so it compares directly with the cursor's
    // number without a shift.
    TheGameState.playerCamp = 3;
    EXPECT_EQ(CampCursor(3).IsPlayerCamp(), 1);
    EXPECT_EQ(CampCursor(4).IsPlayerCamp(), 0);
}

// ---------------------------------------------------------------------------------------------
// History
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, HistoryAppendsAndNotifies)
{
    // The log counts areas from 0, so 63 is the last cell of the grid here, while AreaCursor would
    // call that area 64.
    EXPECT_EQ(AddHistoryEntry(kHistoryTaken, 63, 2, 5), 1);
    EXPECT_EQ(History->count, 1);
    const HistoryEntry& e = History->entries[0];
    EXPECT_EQ(e.kind, kHistoryTaken);
    EXPECT_EQ(e.area, 63);
    EXPECT_EQ(e.b, 2);
    EXPECT_EQ(e.c, 5);
    // Adding an entry must also ask the interface to redraw its list; the recorder notes that call
    // instead of drawing anything.
    EXPECT_TRUE(headless::UiRecorder().Saw("RefreshHistList"));
}

TEST_F(CursorTest, FullHistoryChangesNothing)
{
    // Only the count is raised; the entries themselves stay as they were, since the count alone
    // decides whether there is room.
    History->count = kHistoryCapacity;
    // The snapshot is taken after the count is changed, so the comparison covers just what
    // AddHistoryEntry does. Comparing the whole block also catches a write past the last entry
    // into other game data.
    const auto before = std::make_unique<GameBlock>(GameData);
    EXPECT_EQ(AddHistoryEntry(kHistoryWeekEnd, 0, 0, 1), 0);
    EXPECT_EQ(std::memcmp(before.get(), &GameData, sizeof(GameBlock)), 0);
    EXPECT_FALSE(headless::UiRecorder().Saw("RefreshHistList"));

    // With one place left the entry must go to the last index, capacity - 1, and bring the count
    // up to the capacity; this catches a limit that is off by one.
    History->count = kHistoryCapacity - 1;
    EXPECT_EQ(AddHistoryEntry(kHistoryWeekEnd, 0, 0, 1), 1);
    EXPECT_EQ(History->count, kHistoryCapacity);
    EXPECT_EQ(History->entries[kHistoryCapacity - 1].c, 1);
}

TEST_F(CursorTest, HistoryRefusesAreasOffTheGrid)
{
    // 64 is the first area past the grid. A refused entry must leave the count alone as well as
    // answer 0.
    EXPECT_EQ(AddHistoryEntry(kHistoryOccupied, 64, 1, 0), 0);
    EXPECT_EQ(AddHistoryEntry(kHistoryOccupied, -1, 1, 0), 0);
    EXPECT_EQ(History->count, 0);
}

// ---------------------------------------------------------------------------------------------
// Commanders
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, PilotSkills)
{
    PilotCursor pilot(5);
    // Sets just the four bits that stand for no skill, giving 0xF000, so counting has to mask them
    // out instead of counting every set bit.
    pilot.SetPilotAbilityBits(uint16_t(~kAllSkills));  // bits 12..15 are no skills
    EXPECT_EQ(pilot.CountPilotAbilities(), 0);
    EXPECT_EQ(pilot.HasPilotAbility(0), 0);
    // Skills are numbered 1..12, so 0 and 13 are ignored and the bits remain 0xF000. Asking for
    // skill 13 also answers 0, although all the bits above the skills are set.
    pilot.AddPilotAbility(0);
    pilot.AddPilotAbility(13);
    EXPECT_EQ(pilot.GetPilotAbilityBits(), 0xF000);
    EXPECT_EQ(pilot.HasPilotAbility(13), 0);
    pilot.AddPilotAbility(1);
    pilot.AddPilotAbility(12);
    EXPECT_EQ(pilot.HasPilotAbility(1), 1);
    EXPECT_EQ(pilot.HasPilotAbility(12), 1);
    EXPECT_EQ(pilot.HasPilotAbility(2), 0);
    EXPECT_EQ(pilot.CountPilotAbilities(), 2);
    pilot.SetPilotRank(2);
    // Returns the new rank and stores it in the pilot's own record, which for pilots sits at the
    // index equal to the number.
    EXPECT_EQ(pilot.PromotePilot(), 3);
    EXPECT_EQ(Pilots[5].rank, 3);
}

TEST_F(CursorTest, UnitTypeJobsByTroopClass)
{
    struct Case {
        uint8_t mark;
        int job;
    };
    // The marks sit on both sides of each border: 16..20 is a helicopter, 21..33 needs a
    // commander, and whatever lies outside, such as 15, 34 or 0xF0, falls back to general.
    const Case cases[] = {{15, kJobGeneral}, {16, kJobHeli},      {20, kJobHeli},   {21, kJobCommander},
                          {33, kJobCommander}, {34, kJobGeneral}, {0xF0, kJobGeneral}};
    for (const Case& c : cases) {
        // This index is addressed by the unit type number itself, with no shift, unlike UnitTypes
        // where number n sits at n - 1.
        UnitIndexes[40].mark = c.mark;
        EXPECT_EQ(GetUnitTypeJob(40), c.job) << int(c.mark);
    }
    // Mark 16 would give the helicopter job if entry 0 were read, so the general answer proves
    // that number 0 is turned away first. 897 is the first number past the other end.
    UnitIndexes[0].mark = 16;  // entry 0 stays zero in a real index; it must not be read
    EXPECT_EQ(GetUnitTypeJob(0), kJobGeneral);
    EXPECT_EQ(GetUnitTypeJob(897), kJobGeneral);
}

TEST_F(CursorTest, CommanderFitsDivisionTypesByJob)
{
    // Rows: job; columns: division types 0..4.
    const int fits[kJobCount][kDivisionTypeCount] = {
        {1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {0, 0, 1, 1, 0}, {0, 1, 0, 0, 0}};
    // Checks every job against every division type, so a change to one cell of the rule shows up
    // as exactly one failing pair.
    for (int job = 0; job < kJobCount; ++job) {
        Pilots[9].job = uint8_t(job);
        for (int type = 0; type < kDivisionTypeCount; ++type)
            EXPECT_EQ(IsPilotFitDivision(type, 9), fits[job][type]) << "job " << job << " type " << type;
    }
    // A job outside 0..4 fits nothing; type 0 is a good probe because three of the five jobs
    // accept it.
    Pilots[9].job = 7;
    EXPECT_EQ(IsPilotFitDivision(0, 9), 0);
    // Job 4 does not fit type 0 by the table above, so the answer 1 can come only from the
    // exception for commander 0. Number 250 is just past the last pilot.
    Pilots[0].job = 4;
    EXPECT_EQ(IsPilotFitDivision(0, 0), 1) << "commander 0 always fits";
    EXPECT_EQ(IsPilotFitDivision(0, 250), 0);
}

TEST_F(CursorTest, ArmyCommandersMustMatchTheUnitTypeJob)
{
    // Mark 25 lies within 21..33, so unit type 3 asks for kJobCommander.
    UnitIndexes[3].mark = 25;  // a vehicle class: needs "車長"
    Pilots[4].job = kJobCommander;
    Pilots[5].job = kJobGeneral;
    EXPECT_EQ(PilotCursor(4).IsPilotSuitable(kDivisionArmy, 3), 1);
    EXPECT_EQ(PilotCursor(5).IsPilotSuitable(kDivisionArmy, 3), 0);
    // The navy answers are the reverse of the army ones for the same unit type: the general is
    // accepted and the commander refused, so the unit type's job plays no part.
    EXPECT_EQ(PilotCursor(5).IsPilotSuitable(kDivisionNavy, 3), 1) << "only the army matches jobs";
    EXPECT_EQ(PilotCursor(4).IsPilotSuitable(kDivisionNavy, 3), 0);
    EXPECT_EQ(PilotCursor(0).IsPilotSuitable(kDivisionNavy, 3), 1);
}

// ---------------------------------------------------------------------------------------------
// Divisions and troops
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, DivisionSlotsAndCargo)
{
    // Division 128 is the last record, so a write beyond its end would leave the table altogether;
    // that is what the check on Troops[0] looks for.
    DivisionCursor division(128);
    division.SetDivisionTroop(19, 860);
    division.SetDivisionTroop(20, 5);
    division.SetDivisionTroop(-1, 5);
    EXPECT_EQ(division.GetDivisionTroop(19), 860);
    EXPECT_EQ(division.GetDivisionTroop(20), 0);
    // Filling troop slots must not count as cargo, and neither may the refused slot 20 turn up
    // there.
    EXPECT_EQ(division.DivisionHasCargo(), 0);
    division.SetDivisionCargo(2, 7);
    division.SetDivisionCargo(3, 9);
    // Cargo slots are 0..2: the write to slot 3 is dropped, so the count is 1 and not 2.
    EXPECT_EQ(division.CountDivisionCargo(), 1);
    EXPECT_EQ(division.GetDivisionCargo(2), 7);
    EXPECT_EQ(division.GetDivisionCargo(3), 0);
    EXPECT_EQ(Troops[0].camp, 0) << "nothing written past the table";
    division.ClearDivision();
    EXPECT_EQ(Divisions[127].troops[19], 0);
}

TEST_F(CursorTest, TroopAmmunitionSlots)
{
    // The last troop again, with ammunition slots 0..4. The write of 99 to slot 5 must reach
    // neither the getter nor the unused byte checked at the end.
    TroopCursor troop(860);
    troop.SetTroopSlotAmmo(4, 12);
    troop.SetTroopSlotAmmo(5, 99);
    EXPECT_EQ(troop.GetTroopSlotAmmo(4), 12);
    EXPECT_EQ(troop.GetTroopSlotAmmo(5), 0);
    EXPECT_EQ(Troops[859].unused43, 0);
}

// ---------------------------------------------------------------------------------------------
// Battle tables
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, HexCellSeekAndWalk)
{
    HexCellCursor cell;
    EXPECT_EQ(cell.SeekHexCell(5, 6), 1);
    // Each pair breaks one limit. Without separate checks (64,0) would work out as cell 64, which
    // is really (0,1). A refusal has to leave both coordinates at (5,6).
    for (auto [x, y] : {std::pair{-1, 0}, {0, 64}, {64, 0}, {0, -1}}) {
        EXPECT_EQ(cell.SeekHexCell(x, y), 0);
        EXPECT_EQ(cell.GetHexCellX(), 5);
        EXPECT_EQ(cell.GetHexCellY(), 6);
    }
    EXPECT_EQ(cell.SeekHexCellPt(0xFFFF), 0) << "column -1 in a packed point";
    // A packed point carries the column in its low 16 bits and the row above them: here column 63,
    // row 2. Since that is the end of a row, the next step must wrap to (0,3).
    EXPECT_EQ(cell.SeekHexCellPt(63u | 2u << 16), 1);
    EXPECT_EQ(cell.GetHexCellX(), 63);
    EXPECT_EQ(cell.NextHexCell(), 1);
    EXPECT_EQ(cell.GetHexCellX(), 0);
    EXPECT_EQ(cell.GetHexCellY(), 3);

    // Each cell holds its own index, which lets the sum below reveal a skipped or repeated cell.
    for (int i = 0; i < kBattleCells; ++i)
        BattleMapCells[i] = uint32_t(i);
    HexCellCursor walk;
    // Starts at 1, and the sum with the first value, because a new cursor already stands on a cell
    // before the first step.
    int visited = 1;
    long sum = walk.GetHexCellValue();
    while (walk.NextHexCell()) {
        ++visited;
        sum += walk.GetHexCellValue();
    }
    EXPECT_EQ(visited, kBattleCells);
    // For 64 * 64 = 4096 cells the indexes 0..4095 add up to 4096 * 4095 / 2 = 8386560.
    EXPECT_EQ(sum, long(kBattleCells) * (kBattleCells - 1) / 2) << "every cell once";
    EXPECT_EQ(walk.GetHexCellX(), 63);
    EXPECT_EQ(walk.GetHexCellY(), 63);
}

TEST_F(CursorTest, HexCellFields)
{
    // Cells are stored row by row, so (3,2) is index 2 * 64 + 3 = 131. The lowest byte 0x67 is the
    // road bit 0x40 plus 0x27, which is 39; the terrain getter strips that bit while the code
    // getter keeps it.
    BattleMapCells[2 * 64 + 3] = 0x05'2A'07'67;  // marks 5, lines 0x2A, building 7, road + code 39
    HexCellCursor cell(3, 2);
    EXPECT_EQ(cell.GetHexCellCode(), 0x67);
    EXPECT_EQ(cell.GetHexCellTerrain(), 39);
    EXPECT_EQ(cell.GetHexCellTerrainGroup(), 2);
    EXPECT_EQ(cell.GetHexCellBuilding(), 7);
    EXPECT_EQ(cell.GetHexCellLines(), 0x2A);
    EXPECT_EQ(cell.GetHexCellMarks(), 5);
    // 0x180 does not fit in a byte: its upper bit is dropped, 0x80 lands in the marks, and the
    // three lower bytes stay as they were.
    cell.SetHexCellMarks(0x180);  // only the top byte is written
    EXPECT_EQ(BattleMapCells[2 * 64 + 3], 0x80'2A'07'67u);
}

TEST_F(CursorTest, BattleRecordCampsAndTurns)
{
    BattleCursor battle;
    // The battle is over as soon as the turn equals the limit, so turn 23 of 24 still goes on and
    // turn 24 does not.
    TheBattleRecord.turnLimit = 24;
    TheBattleRecord.turn = 23;
    EXPECT_EQ(battle.IsBattleTurnOver(), 0);
    TheBattleRecord.turn = 24;
    EXPECT_EQ(battle.IsBattleTurnOver(), 1);

    // Camps are numbered 1..8 here and stored from 0, so camp 8 is camps[7].
    battle.SetBattleCampRole(8, kRoleDefender);
    battle.SetBattleCampBudget(8, 5000);
    battle.SetBattleCampFuel(1, 700);
    EXPECT_EQ(TheBattleRecord.camps[7].role, kRoleDefender);
    EXPECT_EQ(battle.GetBattleCampBudget(8), 5000);
    EXPECT_EQ(battle.GetBattleCampFuel(1), 700);
    EXPECT_EQ(battle.GetBattleCampRole(2), kRoleNone);
    // The first numbers outside 1..8 and a negative one: reads answer 0 and writes are dropped.
    for (int camp : {0, 9, -1}) {
        EXPECT_EQ(battle.GetBattleCampRole(camp), 0);
        battle.SetBattleCampBudget(camp, 1);
    }
    EXPECT_EQ(TheBattleRecord.participants[0].camp, 0) << "camp 9 must not spill into the entries";

    // Participants, unlike camps, are addressed from 0: 31 is the last entry and 32 is refused.
    battle.SetParticipantCamp(31, 4);
    battle.SetParticipantArrival(31, 7);
    battle.SetParticipantCamp(32, 4);
    EXPECT_EQ(battle.GetParticipantCamp(31), 4);
    EXPECT_EQ(battle.GetParticipantArrival(31), 7);
    EXPECT_EQ(battle.GetParticipantCamp(32), 0);
}

// ---------------------------------------------------------------------------------------------
// Unit-type cache and movement cost rows
// ---------------------------------------------------------------------------------------------

TEST_F(CursorTest, UnitTypeCacheSlots)
{
    UnitTypes[4].price = 11;   // unit type 5
    UnitTypes[895].price = 22; // unit type 896
    // Arguments are the unit type number and the cache slot; 0 means the slot now holds that type
    // and -1 that the call was refused.
    EXPECT_EQ(CacheUnitType(5, 0), 0);
    EXPECT_EQ(CacheUnitType(896, 2), 0);
    EXPECT_EQ(UnitTypeCache[0].number, 5);
    EXPECT_EQ(UnitTypeCache[0].type.price, 11);

    // A bad slot is refused without touching any of the four slots, in contrast to a bad type
    // number further down.
    EXPECT_EQ(CacheUnitType(5, 4), -1);
    EXPECT_EQ(CacheUnitType(5, -1), -1);
    EXPECT_EQ(UnitTypeCache[0].number, 5);
    EXPECT_EQ(UnitTypeCache[2].number, 896);

    // The slot's number alone decides whether it is up to date, so a change to the master record
    // does not reach a slot that already holds the type: slot 0 keeps price 11 while slot 1,
    // filled later, gets 99.
    UnitTypes[4].price = 99;  // a held type is not copied again
    EXPECT_EQ(CacheUnitType(5, 0), 0);
    EXPECT_EQ(UnitTypeCache[0].type.price, 11);
    EXPECT_EQ(CacheUnitType(5, 1), 0);  // another slot copies anew
    EXPECT_EQ(UnitTypeCache[1].type.price, 99);

    // An invalid type number empties the slot it was meant for, so a caller that ignores the -1
    // finds zeros there and not the data of type 896. Other slots are left alone, as the last
    // check shows.
    EXPECT_EQ(CacheUnitType(0, 2), -1);
    EXPECT_EQ(UnitTypeCache[2].number, 0);
    EXPECT_EQ(UnitTypeCache[2].type.price, 0);
    EXPECT_EQ(CacheUnitType(897, 1), -1);
    EXPECT_EQ(UnitTypeCache[1].number, 0);
    EXPECT_EQ(UnitTypeCache[0].number, 5);
}

TEST_F(CursorTest, MoveCostRows)
{
    // 19 is the last movement type; 20 is used below as the first invalid one.
    MoveType& type = MoveTypes[19];
    // Every cost gets its own value, so a row built from the wrong index shows up at once: terrain
    // code i must cost i + 1.
    for (int i = 0; i < kNaturalTerrainCount; ++i)
        type.terrainCost[i] = uint8_t(i + 1);
    for (int c = 0; c < kBuildingClassCount; ++c)
        type.buildingCost[c] = uint8_t(100 + c);
    // Breaks the regular 100 + class pattern for one class, so codes 52..55 have to cost 3.
    type.buildingCost[5] = 3;
    type.railCost = 50;
    type.roadCost = 60;

    uint8_t row[kMoveRowSize];
    GetMoveCostRow(19, row);
    EXPECT_EQ(row[0], 1);
    EXPECT_EQ(row[31], 32);
    // Building codes start at 32 and each class covers four of them: 32..35 are class 0, 52..55
    // class 5 and 60..63 class 7.
    for (int code = 32; code < 64; ++code) {
        const int buildingClass = (code - 32) / 4;
        EXPECT_EQ(row[code], buildingClass == 5 ? 3 : 100 + buildingClass) << code;
    }
    // Rail and road follow the 64 terrain codes as two extra columns.
    EXPECT_EQ(row[64], 50);
    EXPECT_EQ(row[65], 60);

    for (int bad : {20, -1}) {
        // The row is filled with 0xEE first, so the zeros found afterwards must have been written
        // by the call: an invalid type yields a zeroed row, not an untouched one.
        std::memset(row, 0xEE, sizeof(row));
        GetMoveCostRow(bad, row);
        for (uint8_t cost : row)
            EXPECT_EQ(cost, 0) << bad;
    }
}

TEST_F(CursorTest, MasterIndexedGettersRefuseOutsideTheirRange)
{
    // A new UnitTypeCursor stands on number 1, which is this record, so no seek is needed.
    UnitType& unit = UnitTypes[0];
    // Each value goes into the last valid index of its array, and the getter is then asked for
    // that index and the one after it. The negative numbers show that the sign survives the read.
    unit.evasion[9] = -4;
    unit.carrierSlots[7] = 6;
    unit.slots[4].apCost = -2;
    unit.packs[2].ammo[4] = 8;
    unit.packs[2].antiMissile = 3;
    UnitTypeCursor cursor;
    EXPECT_EQ(cursor.GetUnitTypeAltDefence(9), -4);
    EXPECT_EQ(cursor.GetUnitTypeAltDefence(10), 0);
    EXPECT_EQ(cursor.GetUnitTypeByte3E(7), 6);
    EXPECT_EQ(cursor.GetUnitTypeByte3E(8), 0);
    EXPECT_EQ(cursor.GetUnitTypeSlotApCost(4), -2);
    EXPECT_EQ(cursor.GetUnitTypeSlotApCost(5), 0);
    EXPECT_EQ(cursor.GetUnitTypePackAmmo(2, 4), 8);
    // Pack and ammunition slot are checked separately: pack 3 fails with a valid slot, and slot 5
    // fails with a valid pack.
    EXPECT_EQ(cursor.GetUnitTypePackAmmo(3, 0), 0);
    EXPECT_EQ(cursor.GetUnitTypePackAmmo(2, 5), 0);
    EXPECT_EQ(cursor.GetUnitTypePackEcm(2), 3);

    // Weapons count from 0, so a default WeaponCursor reads Weapons[0].
    Weapons[0].attackHit[9] = -10;
    EXPECT_EQ(WeaponCursor().GetWeaponAttackHit(9), -10);
    EXPECT_EQ(WeaponCursor().GetWeaponAttackHit(10), 0);
}

}  // namespace
