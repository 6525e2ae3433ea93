// Division formation through its headless double: the checks, the kind dialog and the
// formation dialog played step by step on a small camp, each row of one table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "strategy_fixture.h"
#include "headless/division_dialog_scripts.h"
#include "plat/sjis.h"
#include "rules/division_orders.h"
#include "shell/command_state.h"
#include "windows/division_formation.h"
#include "windows/info_services.h"

namespace {

using namespace strategy_test;
using headless::kSelectPilotRow;
using headless::kSelectTroopRow;

// Plays the formation dialogs from a table of rows. A row's setup alters the camp the fixture
// builds, its steps and typed texts are queued as the user's answers, and FormDivision consumes
// them. The row's check then reads the outcome from the calls logged by the UI recorder and from
// the global game tables. The rows share those queues and tables, so the loop tears the fixture
// down and builds it again before a row starts.
constexpr int kHome = AreaAt(2, 3);
constexpr int kEnemyArea = AreaAt(6, 6);
// The dialogs print this area as E5 and the home as C4: the first coordinate becomes a letter, the
// second is counted from 1.
constexpr int kPort = AreaAt(4, 4);
constexpr int kFreePilots = 3;  ///< commanders 1..3 are free, the others lead troops elsewhere
constexpr int kOk = kMakeDivOkId, kAdd = kMakeDivAddId, kDelete = kMakeDivDeleteId;
constexpr int kTypeTroopName = kMakeDivTroopNameId;
constexpr int kMessageOk = 5;  ///< the answer a rule's message box takes

// Troop numbers start at 1, so 0 must not be passed. The field is 16 bytes of Shift-JIS and is
// converted to compare with the UTF-8 literals.
std::string TroopName(int troopNo) { return plat::SjisFieldToUtf8(TroopNames[troopNo - 1].name, 16); }

// The parentheses choose the count-and-value constructor: Repeat(kAdd, 19) is nineteen presses,
// while braces would give a list of two numbers.
std::vector<int> Repeat(int step, int times) { return std::vector<int>(size_t(times), step); }
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class DivisionFormationTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        SetArea(kHome, kPlayer);
        SetCapital(kPlayer, kHome);
        SetArea(kEnemyArea, kEnemy);
        SetArea(kPort, kPlayer, 0, 0, 0, kAreaPort);
        // The row that starts with 500 has 100 left after one tank, a price of 400. So 1000 pays
        // for two, and the rows that add seven or twenty troops raise the budget first.
        Camps[kPlayer - 1].budget = 1000;
        // Bit n allows the type in divisions of kind n, as the 1 << kDivisionArmy of a later row
        // shows. 0x1F sets bits 0 to 4, the five kinds of the kind dialog.
        UnitTypes[rules_test::kTankType - 1].divMask = 0x1F;
        std::strcpy(UnitTypes[rules_test::kTankType - 1].name, "Tank");
        BuildUnitIndex();
        DevelopLists[kPlayer - 1].entries[0] = {rules_test::kTankType, 0};
        // A troop number other than 0 takes the commander out of the choice. The commander list
        // then has 4 rows, one more than the free commanders.
        for (int p = kFreePilots + 1; p < kPilotCount; ++p) Pilots[p].troop = 999;
        for (int p = 1; p <= kFreePilots; ++p) std::snprintf(Pilots[p].name, sizeof Pilots[p].name, "P%d", p);
        // The queue outlives a test, and a text left in it would be typed by the next row.
        headless::TypedTexts().clear();
    }
    void TearDown() override
    {
        headless::TypedTexts().clear();
        StrategyFixture::TearDown();
    }

    /// The player's division 1 at home with troops 1 and 2, both named "T".
    static void MakeHomeDivision()
    {
        MakeDivision(1, kPlayer, kDivisionArmy, 2, 3);
        AddTroop(1, 1, rules_test::kTankType);
        AddTroop(1, 2, rules_test::kTankType);
    }

    /// The formation dialog's state lines, in order.
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match only at the start of the call. The prefix
        // is 20 characters long, the number cut off below, so the two must change together.
        for (const std::string& call : headless::UiRecorder().calls)
            if (call.rfind("MakeDivision shows: ", 0) == 0) lines.push_back(call.substr(20));
        return lines;
    }
    // Gives an empty text when the dialog never opened, so that a check fails instead of reading
    // the back of an empty list.
    static std::string LastShown()
    {
        const auto lines = Shown();
        return lines.empty() ? std::string() : lines.back();
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct FormationCase {
    const char* name;
    std::function<void()> setup;
    // 0 asks for a new division, which goes through the kind dialog first; another number names
    // the division to reorganise.
    int division;
    // Answers in the order the dialogs and message boxes ask for them. In the kind dialog 101 to
    // 105 stand for the five kinds; 0 leaves a dialog without OK.
    std::vector<int> steps;
    std::vector<std::string> typed;
    // 1 when the formation dialog was left by OK, even if no division remains; 0 after a cancel or
    // a refusal.
    int result;
    std::function<void()> check;
};

TEST_F(DivisionFormationTest, StepsOfTheFormationDialogs)
{
    const char* const kFullArmyHome = "FormationMessage: 陸軍軍団を編制するエリアに3軍団存在するため 軍団を編制することができません。";
    const char* const kFullHeliHome =
        "FormationMessage: 海軍ヘリ軍団を編制するエリアに3軍団存在するため 軍団を編制することができません。";
    const FormationCase cases[] = {
        {"a home field 0 or another camp's area disables its kinds",
         [] {
             Camps[kPlayer - 1].navyBase = 0;
             // Base fields hold the area index plus one, which leaves 0 free to mean that there is
             // no base.
             Camps[kPlayer - 1].airBase = uint8_t(kEnemyArea + 1);
         },
         0, {0}, {}, 0,
         [] {
             // One digit per kind, in the order of the steps from 101. Only 101 and 104 are open
             // here, the two kinds that form at the army home.
             EXPECT_TRUE(Saw("DivTypeSelect: 10010"));
             EXPECT_FALSE(Saw("MakeDivision: "));
         }},
        {"a kind without a fielded unit type is disabled",
         [] {
             UnitTypes[rules_test::kTankType - 1].divMask = 1 << kDivisionArmy;
             BuildUnitIndex();
             // Both bases lie in an area of the player's own, so only the missing unit types can
             // disable the other kinds.
             Camps[kPlayer - 1].navyBase = uint8_t(kPort + 1);
             Camps[kPlayer - 1].airBase = uint8_t(kPort + 1);
         },
         0, {103, 0}, {}, 0, [] { EXPECT_TRUE(Saw("DivTypeSelect: 10000")); }},
        {"naval helicopters form at the army home",
         [] { Camps[kPlayer - 1].airBase = uint8_t(kPort + 1); }, 0, {104, kAdd, kOk}, {}, 1,
         [] {
             EXPECT_TRUE(Saw("MakeDivision: 軍団No.1[ｴﾘｱ C4]"));
             EXPECT_EQ(Divisions[0].type, kDivisionNavalHeli);
             // The air base was set to the port, yet the new division stands at the army home.
             EXPECT_EQ(DivisionAreaIndex(Divisions[0]), kHome);
         }},
        {"three divisions at the home keep the kind dialog open",
         [] {
             for (int no = 1; no <= 3; ++no) MakeDivision(no, kPlayer, kDivisionArmy, 2, 3);
         },
         0, {101, 104, 0}, {}, 0,
         [=] {
             EXPECT_TRUE(Saw(kFullArmyHome));
             EXPECT_TRUE(Saw(kFullHeliHome));
             EXPECT_FALSE(Saw("MakeDivision: "));
         }},
        {"the twentieth troop disables add for good and OK takes the default",
         [] { Camps[kPlayer - 1].budget = 100000; }, 0, Join({{101}, Repeat(kAdd, 19), {kAdd, kSelectPilotRow + 1, kOk}}),
         {}, 1,
         [] {
             // A state line is logged on opening and after a step that leaves the dialog open, but
             // not for OK. The last three lines therefore follow the nineteenth add, the twentieth
             // add and the choice of a commander.
             const auto lines = Shown();
             ASSERT_GE(lines.size(), 3u);
             EXPECT_TRUE(Has(lines[lines.size() - 3], "add 1, delete 1, default add")) << lines[lines.size() - 3];
             EXPECT_TRUE(Has(lines[lines.size() - 2], "rows 20/1/4 sel 19/0/0, add 0, delete 1, default OK"))
                 << lines[lines.size() - 2];
             EXPECT_TRUE(Has(LastShown(), "sel 19/0/1, add 0")) << LastShown();
             EXPECT_EQ(CountFilledTroopSlots(Divisions[0].troops), 20);
         }},
        {"seven reserved troop numbers are full at seven",
         [] {
             Camps[kPlayer - 1].budget = 100000;
             // Troop numbers run to 859, so taking 1 to 852 leaves seven. The notice about this
             // comes before the first add, which is why kMessageOk follows the kind directly.
             for (int t = 1; t <= 852; ++t) {
                 Troops[t - 1].camp = kEnemy;
                 Troops[t - 1].unitType = 1;
             }
         },
         0, Join({{101, kMessageOk}, Repeat(kAdd, 7), {kOk}}), {}, 1,
         [] {
             EXPECT_TRUE(Saw("AskMessageBox: Korvalis: 7部隊しか編制できません。"));
             EXPECT_TRUE(Has(LastShown(), "rows 7/1/4 sel 6/0/0, add 0")) << LastShown();
             EXPECT_EQ(CountFilledTroopSlots(Divisions[0].troops), 7);
         }},
        {"a type dearer than the budget is grey, may be chosen, and is refused",
         [] { Camps[kPlayer - 1].budget = 500; }, 0,
         {101, kAdd, headless::kSelectUnitRow + 0, kAdd, kMessageOk, kOk}, {}, 1,
         [] {
             const auto lines = Shown();
             ASSERT_GE(lines.size(), 2u);
             EXPECT_TRUE(Has(lines[0], "budget 500, count 0/20") && Has(lines[0], "dear 0")) << lines[0];
             // The first tank took 400 of the 500. The type now costs more than the remaining 100
             // and counts as dear, but its row can still be selected.
             EXPECT_TRUE(Has(lines[1], "budget 100, count 1/20") && Has(lines[1], "dear 1")) << lines[1];
             EXPECT_TRUE(Saw("AskMessageBox: Korvalis: 予算が足りないので、部隊を編制できませんでした。"));
             EXPECT_TRUE(Has(LastShown(), "sel 0/0/0") && Has(LastShown(), "count 1/20")) << LastShown();
             // The refused add charged nothing.
             EXPECT_EQ(Camps[kPlayer - 1].budget, 100);
         }},
        {"deleting row 0 keeps row 0, deleting the last troop disables delete, OK deletes the division",
         MakeHomeDivision, 1, {kDelete, kDelete, kOk}, {}, 1,
         [] {
             const auto lines = Shown();
             // A failed ASSERT leaves only this lambda. It keeps the indexes below in range, and
             // the table goes on with its next row.
             ASSERT_EQ(lines.size(), 3u);
             EXPECT_TRUE(Has(lines[0], "rows 2/1/4 sel 0/0/0, add 1, delete 1, default OK")) << lines[0];
             EXPECT_TRUE(Has(lines[1], "rows 1/1/4 sel 0/0/0, add 1, delete 1, default add")) << lines[1];
             // With no troop left the selection is -1 and delete is off, and the default moves
             // from add back to OK.
             EXPECT_TRUE(Has(lines[2], "rows 0/1/4 sel -1/0/0, add 1, delete 0, default OK")) << lines[2];
             EXPECT_EQ(Divisions[0].camp, 0);
             EXPECT_EQ(IsEditedDivisionEmpty(), 1);
             EXPECT_EQ(Troops[0].camp, 0);
         }},
        {"a typed troop name is kept by add", MakeHomeDivision, 1, {kTypeTroopName, kAdd, kOk}, {"Alpha"}, 1,
         [] {
             EXPECT_EQ(TroopName(1), "Alpha");
             EXPECT_EQ(CountFilledTroopSlots(Divisions[0].troops), 3);
         }},
        {"a typed troop name is kept by another row", MakeHomeDivision, 1, {kTypeTroopName, kSelectTroopRow + 1, kOk},
         {"Beta"}, 1,
         [] {
             EXPECT_EQ(TroopName(1), "Beta");
             // The text belongs to the row that was selected while typing, so it must be stored
             // before the selection moves on to troop 2.
             EXPECT_EQ(TroopName(2), "T");
         }},
        {"a typed troop name is kept by OK", MakeHomeDivision, 1, {kTypeTroopName, kOk}, {"Gamma"}, 1,
         [] { EXPECT_EQ(TroopName(1), "Gamma"); }},
        {"a typed troop name is dropped by Cancel", MakeHomeDivision, 1, {kTypeTroopName, 0}, {"Delta"}, 0,
         [] {
             EXPECT_EQ(TroopName(1), "T");
             EXPECT_EQ(CountFilledTroopSlots(Divisions[0].troops), 2);
         }},
        {"OK on an empty new division adds nothing and gives the serial back", [] {}, 0, {101, kOk}, {}, 1,
         [] {
             EXPECT_TRUE(Saw("MakeDivision: "));
             EXPECT_EQ(Divisions[0].camp, 0);
             // Opening the dialog for a new division draws on the serial, and leaving without a
             // troop must not use a number up.
             EXPECT_EQ(Camps[kPlayer - 1].troopSerial, 1);
             EXPECT_TRUE(Saw("MarkWorldMapArea: 0"));
         }},
        {"a division carrying another is not reorganised",
         [] {
             MakeHomeDivision();
             MakeDivision(2, kPlayer, kDivisionArmy, 2, 3);
             Carry(1, 2);
         },
         1, {kOk}, {}, 0,
         [] {
             EXPECT_TRUE(Saw("FormationMessage: 輸送中の軍団を降ろしてから、再編成を行ってください。"));
             EXPECT_FALSE(Saw("MakeDivision: "));
         }},
        {"a navy division is reorganised only in a port area",
         [] { MakeDivision(1, kPlayer, kDivisionNavy, 2, 3); }, 1, {kOk}, {}, 0,
         [] { EXPECT_TRUE(Saw("FormationMessage: 海軍は港のあるエリアで再編制を行ってください。")); }},
        {"a navy division in a port area is reorganised",
         [] { MakeDivision(1, kPlayer, kDivisionNavy, 4, 4); }, 1, {kOk}, {}, 1,
         [] { EXPECT_TRUE(Saw("MakeDivision: 軍団No.1[ｴﾘｱ E5]")); }},
        {"a number naming no division opens nothing", [] {}, 5, {kOk}, {}, 0,
         [] {
             EXPECT_FALSE(Saw("MakeDivision: "));
             EXPECT_FALSE(Saw("FormationMessage: "));
         }},
        {"the camp's division limit refuses a new division",
         [] {
             for (int camp = 2; camp <= kCampCount; ++camp) Camps[camp - 1].capitalArea = uint8_t(camp + 40);
             // The five divisions stand away from the home, so the limit of three in one area
             // plays no part in the refusal.
             for (int no = 1; no <= 5; ++no) MakeDivision(no, kPlayer, kDivisionArmy, 0, 0);
         },
         0, {101}, {}, 0,
         [] {
             EXPECT_TRUE(Saw("FormationMessage: 5軍団を越えて作成することはできません。"));
             EXPECT_FALSE(Saw("DivTypeSelect: "));
         }},
        {"no free troop record refuses a new division with the error icon",
         [] {
             // Fills 1 to 859, the whole range of usable troop numbers.
             for (int t = 1; t < 860; ++t) {
                 Troops[t - 1].camp = kEnemy;
                 Troops[t - 1].unitType = 1;
             }
         },
         0, {101}, {}, 0,
         [] {
             EXPECT_TRUE(Saw("FormationMessage: error: 部隊をメモリーに記憶することができないので軍団を作成することができません。\n（仮メッセージ）"));
         }},
    };
    for (const FormationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so the teardown comes first to keep the
        // calls paired. The SetUp of the last row is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        c.setup();
        // Assigning replaces the queue, so answers an earlier row did not use cannot reach this
        // one.
        headless::UiRecorder().answers.assign(c.steps.begin(), c.steps.end());
        headless::TypedTexts().assign(c.typed.begin(), c.typed.end());
        EXPECT_EQ(FormDivision(c.division), c.result);
        EXPECT_FALSE(CommandsSuspended()) << "commands resumed on every way out";
        c.check();
    }
}

}  // namespace
