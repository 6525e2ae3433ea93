// Data-file lookup: the program's folder first, then the data folder (CDPath).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "shell/data_files.h"
#include "shared_state.h"

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("korvalis_lookup_" + std::to_string(::getpid()));
        fs::create_directories(root / "program");
        fs::create_directories(root / "data");
        // Takes the path of the program itself, not of its folder: lookups use the parent folder
        // and the settings file takes the last part as its name. No such file has to exist.
        SetProgramDirectory(root / "program" / "korvalis");
        SetDataDirectory((root / "data").string());
    }
    void TearDown() override
    {
        // The data folder is a global that would otherwise go on naming the folder removed next.
        SetDataDirectory("");
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // lookup.
    void Make(const fs::path& path) { std::ofstream(path) << "x"; }
    fs::path root;
};

TEST_F(DataFilesTest, ProgramFolderComesFirst)
{
    Make(root / "program" / "BOTH.DAT");
    Make(root / "data" / "BOTH.DAT");
    Make(root / "data" / "DATAONLY.DAT");
    fs::path found;
    ASSERT_TRUE(FindDataFile(found, "BOTH.DAT"));
    EXPECT_EQ(found, root / "program" / "BOTH.DAT");
    ASSERT_TRUE(FindDataFile(found, "DATAONLY.DAT"));
    EXPECT_EQ(found, root / "data" / "DATAONLY.DAT");
    EXPECT_FALSE(FindDataFile(found, "NONE.DAT"));
    // A miss does not keep the earlier hit: the bare name is handed back along with false.
    EXPECT_EQ(found, fs::path("NONE.DAT"));
}

TEST_F(DataFilesTest, NamesAreCaseSensitive)
{
    Make(root / "program" / "q7bgm11.MID");
    fs::path found;
    EXPECT_TRUE(FindDataFile(found, "q7bgm11.MID"));
    EXPECT_FALSE(FindDataFile(found, "q7bgm11.mid"));
}

TEST_F(DataFilesTest, SettingsFileIsNamedAfterTheProgram)
{
    EXPECT_EQ(SettingsFilePath(), root / "program" / "korvalis.INI");
}

}  // namespace
