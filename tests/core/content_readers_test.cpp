// The game's own readers take the files that mkcontent builds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/file_handle.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/master_data_files.h"
#include "shell/data_files.h"
#include "tests/core/content_files.h"
#include "tests/core/shared_state.h"

namespace {

// Feeds the built data files to the game's own readers and looks at the global tables they fill.
// Each test starts from reset shared state with a data block of every kind allocated, and the
// blocks are freed afterwards. The last test also reads the map as a raw image and compares the
// loaded world with it.
class ContentReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();
        for (int kind = 0; kind < kDataBlockKinds; ++kind)
            ASSERT_NE(AllocDataBlock(kind), kAllocRefused);
        // The data files lie beside the programs, as the game looks for them.
        SetProgramDirectory(content_test::DataDir() / "core_tests");
    }
    void TearDown() override
    {
        for (int kind = 0; kind < kDataBlockKinds; ++kind)
            FreeDataBlock(kind);
    }
};

TEST_F(ContentReaders, GameReadsTheMasterDataFiles)
{
    ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
    // The index counts unit types from one, so entry 1 must carry the name of UnitTypes[0].
    EXPECT_EQ(std::memcmp(UnitIndexes[1].name, UnitTypes[0].name, sizeof UnitIndexes[1].name), 0);
    // Record 0 stands for no commander, so record 1 is the first with a name.
    EXPECT_NE(Pilots[1].name[0], 0);
    EXPECT_EQ(ReloadPilotData(), kPilotReloaded);
}

TEST_F(ContentReaders, GameReadsTheCampaignMap)
{
    FileHandle file;
    ASSERT_TRUE(file.OpenForRead(content_test::DataDir() / "korvalis.q7m"));
    ASSERT_EQ(ReadMapBlocks(file), 1);
    for (int c = 0; c < kCampCount; ++c)
        EXPECT_NE(Camps[c].capitalArea, 0) << "camp " << c + 1;
}

TEST_F(ContentReaders, NewGameOnTheCampaignMapKeepsItsWorld)
{
    ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
    const std::vector<uint8_t> bytes = content_test::ReadBytes(content_test::DataDir() / "korvalis.q7m");
    ASSERT_EQ(bytes.size(), sizeof(MapFileImage));
    // The size check above must pass before the bytes may be viewed as an image, and bytes must
    // outlive this pointer.
    const auto* image = reinterpret_cast<const MapFileImage*>(bytes.data());
    ASSERT_EQ(LoadMapFile(content_test::DataDir() / "korvalis.q7m"), 1);
    // The map's own building list stays in use (it is not rebuilt from the terrain).
    EXPECT_EQ(std::memcmp(WorldBuildings, image->worldBuildings, sizeof image->worldBuildings), 0);
    for (int c = 0; c < kCampCount; ++c)
        EXPECT_EQ(Camps[c].capitalArea, image->camps[c].capitalArea) << "camp " << c + 1;
    for (int a = 0; a < kAreaCount; ++a)
        EXPECT_EQ(std::memcmp(Areas[a].name, image->areas[a].name, sizeof Areas[a].name), 0) << "area " << a;
}

}  // namespace
