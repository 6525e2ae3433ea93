// Dialog 102's rules without windows: reading an amount, OK's order of checks, and the funds
// the headless dialog brings for the answers it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "windows/battle_funds.h"

namespace campaign_test {
namespace {

TEST(FundsAmountTest, ReadDlgAmountSkipsBlanksAndRefusesAboveTheMaximum)
{
    struct Case {
        const char* text;
        int32_t maximum;
        int32_t amount;
    };
    // The maximum itself is accepted and one more is refused. In the last case the seventh digit
    // is dropped before the comparison, so 123456 passes where 1234567 would exceed 999999.
    const Case cases[] = {
        {"", 100, 0},
        {"   12", 100, 12},
        {"999999", 999999, 999999},
        {"101", 100, kAmountRefused},
        {"100", 100, 100},
        {"  1000", 999, kAmountRefused},
        {"1234567", 999999, 123456},  // the edit holds six characters
    };
    for (const Case& c : cases) EXPECT_EQ(ReadDlgAmount(c.text, c.maximum), c.amount) << '"' << c.text << '"';
    // Right-aligned to six characters; the leading blanks are those that ReadDlgAmount skips.
    EXPECT_EQ(FundsAmountText(42), "    42");
}

TEST(FundsAmountTest, OkChecksTheBudgetFirstAndStoresOnlyBothTaken)
{
    // The amounts are 3 and 4, their maximums 7 and 9.
    FundsRecord record{3, 4, 7, 9};
    EXPECT_EQ(AcceptFunds(record, "8", "10"), kFundsBudgetId) << "one message per OK: the budget's";
    // The budget of 7 fits here but the fuel does not, so the unchanged 3 and 4 below show that a
    // valid budget is not stored on its own.
    EXPECT_EQ(AcceptFunds(record, "7", "10"), kFundsFuelId);
    EXPECT_EQ(record.budget, 3);
    EXPECT_EQ(record.fuel, 4);
    EXPECT_EQ(AcceptFunds(record, "7", " 9"), 0);
    EXPECT_EQ(record.budget, 7);
    EXPECT_EQ(record.fuel, 9);
    EXPECT_STREQ(FundsOverText(kFundsBudgetId), "予算がオーバーしています。");
    EXPECT_STREQ(FundsOverText(kFundsFuelId), "燃料がオーバーしています。");
}

class FundsTest : public CampaignFixture {
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        SetPlayer(1);
        SetRoles({1});
    }
    // Sets the funds of camp 1, which is entry 0 because camps are numbered from 1.
    static void Funds(int32_t budget, int32_t fuel)
    {
        Camps[0].budget = budget;
        Camps[0].fuel = fuel;
    }
};

TEST_F(FundsTest, AnAmountTooLargeIsRefusedUntilOneFits)
{
    Funds(7, 9);
    // Answers are used in pairs, budget then fuel. 8 exceeds the 7 available, so the pair 8, 1 is
    // refused whole and 7, 9 is read next.
    headless::UiRecorder().answers = {8, 1, 7, 9};
    BringCampFunds(1, 1);
    // Each figure is the proposed amount over the maximum. The dialog is recorded once though two
    // pairs were tried.
    EXPECT_EQ(headless::UiRecorder().Messages(),
              (std::vector<std::string>{"ShowBattleFundsDialog: 3/7,4/9", "MessageBox: 入力エラー: 予算がオーバーしています。"}));
    EXPECT_EQ(TheBattleRecord.camps[0].budget, 7) << "the whole budget is taken";
    EXPECT_EQ(TheBattleRecord.camps[0].fuel, 9);
    EXPECT_EQ(Camps[0].budget, 0);
    EXPECT_EQ(Camps[0].fuel, 0);
}

TEST_F(FundsTest, WithoutAnswersTheSmallerHalvesAreBrought)
{
    Funds(7, 9);
    BringCampFunds(1, 1);
    // 7 / 2 gives 3 and 9 / 2 gives 4; the odd unit of each stays with the camp, leaving 4 and 5.
    EXPECT_EQ(TheBattleRecord.camps[0].budget, 3);
    EXPECT_EQ(TheBattleRecord.camps[0].fuel, 4);
    EXPECT_EQ(Camps[0].budget, 4);
    EXPECT_EQ(Camps[0].fuel, 5);
}

// A camp in debt brings none of it, and the dialog can still be closed.
TEST_F(FundsTest, ANegativeFuelIsOfferedAsNone)
{
    Funds(10, -7);
    // The fuel maximum becomes 0 instead of -7, since otherwise even an answer of 0 would be above
    // it and be refused.
    headless::UiRecorder().answers = {4, 0};
    BringCampFunds(1, 1);
    EXPECT_EQ(headless::UiRecorder().Messages(), std::vector<std::string>{"ShowBattleFundsDialog: 5/10,0/0"});
    EXPECT_EQ(TheBattleRecord.camps[0].budget, 4);
    EXPECT_EQ(TheBattleRecord.camps[0].fuel, 0);
    EXPECT_EQ(Camps[0].fuel, -7) << "the debt stays with the camp";
}

}  // namespace
}  // namespace campaign_test
