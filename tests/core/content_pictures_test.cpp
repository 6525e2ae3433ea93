// Every picture the generated master data refers to is shipped: a troop icon and a unit
// picture for each unit type's picture number, a face for each commander.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/game_block.h"
#include "tests/core/content_files.h"

namespace {

using content_test::DataDir;
using content_test::ReadRecords;

bool LibraryHolds(const char* library, int number)
{
    return std::filesystem::is_regular_file(DataDir() / library / (std::to_string(number) + ".bmp"));
}

TEST(ContentPictures, EveryUnitTypeHasItsIconAndUnitPicture)
{
    const auto types = ReadRecords<UnitType>("UNIT32.DAT", kUnitTypeCount);
    ASSERT_EQ(types.size(), size_t(kUnitTypeCount));
    int named = 0;
    for (const UnitType& type : types) {
        if (type.name[0] == 0)
            continue;
        ++named;
        EXPECT_TRUE(LibraryHolds("UNITMK32", type.picture)) << "icon " << type.picture;
        EXPECT_TRUE(LibraryHolds("LFIGHT32", type.picture)) << "unit picture " << type.picture;
    }
    EXPECT_GT(named, 0);
}

TEST(ContentPictures, EveryCommanderHasAFace)
{
    const auto pilots = ReadRecords<Pilot>("PILOT.DAT", kPilotCount);
    ASSERT_EQ(pilots.size(), size_t(kPilotCount));
    for (const Pilot& pilot : pilots) {
        if (pilot.face != 0) {
            EXPECT_TRUE(LibraryHolds("PILOT32", pilot.face)) << "face " << int(pilot.face);
        }
    }
}

}  // namespace
