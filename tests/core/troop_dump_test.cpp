// The developers' troop dump: its lines for both member forms, signed fields at −1, the name
// padded by its bytes, the numbers shown and the typed number.
#include <gtest/gtest.h>

#include <cstring>

#include "data/force_tables.h"
#include "tables_fixture.h"
#include "windows/troop_dump.h"

namespace {

// The fixture adds nothing to the shared tables: a case writes records straight into them and
// reads the text back. Troop numbers start at 1 while records start at 0, so Troops[11] is dumped
// as number 12.
class TroopDumpTest : public GameTablesTest {};

TEST_F(TroopDumpTest, NothingForNoTroopOrPastTheTable)
{
    // Zero, a negative number and 861 all lie outside the troop numbers. The check is made line by
    // line, so what matters is that no line carries text.
    for (const int troopNo : {0, 861, -1})
        for (const std::string& line : TroopDumpLines(troopNo)) EXPECT_TRUE(line.empty()) << troopNo;
}

TEST_F(TroopDumpTest, FiveWordMembersThenZeros)
{
    Troop& t = Troops[11];
    t.umax = 5;
    // Strengths from 300 up do not fit in a byte, so they survive only if a troop of five is
    // stored and read in the word form.
    for (int m = 0; m < 5; ++m) SetMemberHP(t, m, 300 + m);
    const auto lines = TroopDumpLines(12);
    EXPECT_EQ(lines[8], "hp0 hp1 hp2 hp3 hp4 hp5 hp6 hp7 hp8 hp9");
    EXPECT_EQ(lines[9], "300 301 302 303 304   0   0   0   0   0");
}

TEST_F(TroopDumpTest, TenByteMembers)
{
    Troop& t = Troops[11];
    t.umax = 6;
    // With umax 6 the byte form applies. Ten entries are written and ten are expected back,
    // because the dump shows the stored entries and does not stop at umax.
    for (int m = 0; m < 10; ++m) SetMemberHP(t, m, 10 + m);
    EXPECT_EQ(TroopDumpLines(12)[9], " 10  11  12  13  14  15  16  17  18  19");
}

TEST_F(TroopDumpTest, SignedFieldsKeepTheirSign)
{
    Troop& t = Troops[0];
    t.camp = 3;
    // Twelve fields hold −1 here, some of them written as the byte 0xFF, and twelve −1 appear
    // across the three expected lines. A field read as unsigned would show 255 instead.
    t.facing = 0xFF;
    t.level = -1;
    t.fatigue = -1;
    t.pack = -1;
    t.cmd = 0xFF;
    t.mx = t.my = 0xFF;
    t.umax = -1;
    t.unum = -1;
    t.trcno = t.cytbl = t.cyno = -1;
    t.look = 0xFFFF;  // unsigned, in hexadecimal
    // Five bytes go in without a terminator; the blanks after the name in the expected line are
    // part of the check.
    std::memcpy(TroopNames[0].name, "Alpha", 5);
    const auto lines = TroopDumpLines(1);
    EXPECT_EQ(lines[1], "   1      3      0      0      0  0   -1    0  0  0     0 ffff    -1   0 Alpha           ");
    EXPECT_EQ(lines[5], "  -1     0   -1        0    0     0     0  0  0  0  0  0  0  0  0  0  0 ");
    EXPECT_EQ(lines[7], "  0    0   0   -1    -1   -1    0  -1     0 -1 -1   -1   -1     0   0   0");
}

TEST_F(TroopDumpTest, TypedNumberIsAPlainUnsignedDecimal)
{
    struct TypedCase {
        const char* text;
        int number;
    };
    // One character that is not a digit spoils the whole text: "1a" gives 0, not 1, and a leading
    // blank does the same. Zero is also a number whose dump is blank.
    const TypedCase cases[] = {{"12", 12}, {"0", 0}, {"", 0}, {"abc", 0}, {"1a", 0}, {"-3", 0}, {" 5", 0},
                               {"860", 860}};
    for (const TypedCase& c : cases) EXPECT_EQ(ParseTroopDumpNumber(c.text), c.number) << c.text;
}

}  // namespace
