// Damaged saves against the rules: mutants of a saved battle that the reader accepts run
// through the rules a load leads to, and the damaged saves kept as regression cases are
// refused without touching the running game.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <unistd.h>
#include <vector>

#include "data/game_file_checks.h"
#include "data/game_files.h"
#include "shell/data_files.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "tables_fixture.h"
#include "tests/core/content_files.h"
#include "tests/core/rules_on_image.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kMutationSeed = 12;
constexpr int kAcceptedMutants = 300;   ///< mutants the reader accepts, each run through the rules
constexpr int kMaxMutants = 20000;      ///< tries before giving up on reaching that many
constexpr int kMaxMutations = 4;        ///< bytes changed in one mutant

/// Where a mutation lands: the records that hold the links and the fields the rules read.
struct MutatedPart {
    std::size_t offset;
    std::size_t bytes;
};

constexpr MutatedPart kMutatedParts[] = {
    {offsetof(GameBlock, troops), 10 * sizeof(Troop)},
    {offsetof(GameBlock, loadTables), 4 * sizeof(LoadTable)},
    {offsetof(GameBlock, divisions), 2 * sizeof(Division)},
    {offsetof(GameBlock, buildings), 2 * sizeof(Building)},
    {offsetof(GameBlock, garrisons), 2 * sizeof(Garrison)},
    {offsetof(GameBlock, troopAtHex) + 10 * kBattleMapSize * sizeof(uint16_t), 6 * kBattleMapSize * sizeof(uint16_t)},
    {offsetof(GameBlock, gameState), sizeof(GameState)},
};

/// The link fields of a troop record (the low byte of the two-byte ones).
constexpr std::size_t kTroopLinkFields[] = {
    offsetof(Troop, camp), offsetof(Troop, unitType), offsetof(Troop, division), offsetof(Troop, x),
    offsetof(Troop, flag), offsetof(Troop, cmx),      offsetof(Troop, trcno),    offsetof(Troop, cytbl),
    offsetof(Troop, cyno),
};
constexpr int kLinkedTroops = 10;  ///< troop records the saved battle uses

/// Small numbers name the records in use, so they make links more often than any byte.
constexpr uint8_t kLinkValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF};

/// One changed byte: mostly a troop's link field set to a small number, else any byte of a
/// part that holds links.
void Mutate(Bytes& bytes, std::mt19937& random)
{
    const uint8_t value = random() % 4 != 0 ? kLinkValues[random() % std::size(kLinkValues)] : uint8_t(random());
    if (random() % 2 == 0) {
        const std::size_t troop = random() % kLinkedTroops;
        const std::size_t field = kTroopLinkFields[random() % std::size(kTroopLinkFields)];
        bytes[offsetof(GameBlock, troops) + troop * sizeof(Troop) + field] = value;
        return;
    }
    const MutatedPart& part = kMutatedParts[random() % std::size(kMutatedParts)];
    bytes[part.offset + random() % part.bytes] = value;
}

Bytes Mutant(const Bytes& base, std::mt19937& random)
{
    Bytes bytes = base;
    const int mutations = 1 + int(random() % kMaxMutations);
    for (int m = 0; m < mutations; ++m)
        Mutate(bytes, random);
    return bytes;
}

class RulesOnImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameTables();
        savedSettings_ = TheSettings;
        TheSettings = GameSettings{};
        savedSound_ = SoundSetting;
        SoundSetting = kSoundOn;  // refusals are told through the alert gate
        savedProgramDirectory_ = ProgramDirectory();
        ASSERT_TRUE(rules_on_image::PrepareRules(content_test::DataDir()));
        scratch_ = fs::temp_directory_path() / ("korvalis_image_" + std::to_string(::getpid()) + ".q7d");
    }
    void TearDown() override
    {
        fs::remove(scratch_);
        TheSettings = savedSettings_;
        SoundSetting = savedSound_;
        if (!savedProgramDirectory_.empty())
            SetProgramDirectory(savedProgramDirectory_ / "korvalis");
    }

    fs::path scratch_;
    GameSettings savedSettings_;
    std::uint8_t savedSound_ = kSoundOn;
    fs::path savedProgramDirectory_;
};

TEST_F(RulesOnImageTest, TheSavedBattleIsAcceptedWithItsCargoAndGarrison)
{
    const Bytes base = rules_on_image::BattleImage();
    EXPECT_EQ(FindBadGameIndex(GameData), "");
    EXPECT_EQ(Troops[3].trcno, 3) << "carried in the load table";
    EXPECT_EQ(Troops[4].trcno, 3);
    EXPECT_EQ(Troops[6].trcno, 6) << "carried in the single slot";
    EXPECT_EQ(Troops[5].cyno, 7);
    EXPECT_TRUE(rules_on_image::RunRulesOnImage(base, scratch_));
}

TEST_F(RulesOnImageTest, MutantsTheReaderAcceptsRunThroughTheRules)
{
    const Bytes base = rules_on_image::BattleImage();
    std::mt19937 random(kMutationSeed);
    int accepted = 0;
    for (int tried = 0; tried < kMaxMutants && accepted < kAcceptedMutants; ++tried)
        accepted += rules_on_image::RunRulesOnImage(Mutant(base, random), scratch_) ? 1 : 0;
    EXPECT_EQ(accepted, kAcceptedMutants);
}

TEST_F(RulesOnImageTest, DamagedSavesAreRefusedAndTheGameStaysAsItWas)
{
    const Bytes base = rules_on_image::BattleImage();
    ASSERT_TRUE(rules_on_image::RunRulesOnImage(base, scratch_));
    const Bytes running(reinterpret_cast<const uint8_t*>(&GameData),
                        reinterpret_cast<const uint8_t*>(&GameData) + sizeof(GameBlock));
    for (const rules_on_image::RegressionImage& image : rules_on_image::RegressionImages()) {
        SCOPED_TRACE(std::string(image.name));
        ASSERT_EQ(image.bytes.size(), std::size_t(kGameFileBytes));
        EXPECT_FALSE(rules_on_image::RunRulesOnImage(image.bytes, scratch_));
        EXPECT_TRUE(headless::UiRecorder().Saw("ShowGameMessage: ファイルが違います"));
        EXPECT_EQ(std::memcmp(&GameData, running.data(), running.size()), 0);
    }
}

}  // namespace
