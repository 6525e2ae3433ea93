// Temporaries of file replacements: their names, and which leftovers a next write removes.
#include "plat/temp_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr long kGonePid = 99999999;  ///< above any pid_max: no such process

class TempFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs side by side apart, and the test name keeps the tests of one
        // run apart.
        dir_ = fs::temp_directory_path() /
               ("korvalis_temps_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a killed run's folder may still be here; its files
        // would show up in Names().
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        target_ = dir_ / "war.q7d";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary, closed at the end of the statement, so the 4 bytes are written
    // before the next call looks.
    void Put(const fs::path& path) const { std::ofstream(path, std::ios::binary) << "left"; }
    // A set, since directory iteration has no fixed order; folders and links are listed under
    // their own names.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    fs::path target_;
};

TEST_F(TempFilesTest, NameIsTheTargetsWithTheSuffixAndTheProcess)
{
    EXPECT_EQ(plat::TempPathFor(target_, 1234), dir_ / ".war.q7d.part.1234");
    // A bare name has no parent folder, so the result is placed in "." explicitly.
    EXPECT_EQ(plat::TempPathFor("war.q7d", 7), fs::path(".") / ".war.q7d.part.7");
}

TEST_F(TempFilesTest, OnlyStaleTemporariesOfTheTargetGo)
{
    Put(target_);
    Put(plat::TempPathFor(target_, kGonePid));         // a killed writer's
    Put(plat::TempPathFor(target_, long(::getpid())));  // an earlier process of this pid
    // Each near miss differs from a stale temporary in one respect: a running process, another
    // target, a bad or empty number, no leading dot, or not a regular file.
    const std::set<std::string> kept = {
        "war.q7d",
        plat::TempPathFor(target_, long(::getppid())).filename().string(),  // a live writer's
        plat::TempPathFor(dir_ / "other.q7d", kGonePid).filename().string(),
        ".war.q7d.part.12x",
        ".war.q7d.part.",
        "war.q7d.part.99999999",
        ".war.q7d.part.99999998",  // a folder
        ".war.q7d.part.99999997",  // a link
        "notes.txt",
    };
    // The set is sorted, so the link is made before notes.txt exists and dangles until a later
    // round.
    for (const std::string& name : kept) {
        if (name == ".war.q7d.part.99999998")
            fs::create_directory(dir_ / name);
        else if (name == ".war.q7d.part.99999997")
            fs::create_symlink(dir_ / "notes.txt", dir_ / name);
        else
            Put(dir_ / name);
    }
    plat::RemoveStaleTemps(target_);
    EXPECT_EQ(Names(), kept);
}

TEST_F(TempFilesTest, CreateRemovesStaleOnesAndTakesItsOwnName)
{
    Put(plat::TempPathFor(target_, kGonePid));
    // Holds 4 bytes under the very name the call takes, so size 0 below proves they are gone.
    Put(plat::TempPathFor(target_, long(::getpid())));
    fs::path temp;
    const int fd = plat::CreateTempBeside(target_, temp);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(temp, plat::TempPathFor(target_, long(::getpid())));
    EXPECT_EQ(Names(), std::set<std::string>{temp.filename().string()});
    EXPECT_EQ(fs::file_size(temp), 0u);  // a fresh file, not the leftover
}

TEST_F(TempFilesTest, FolderSync)
{
    // The target itself was never written; only its folder has to exist.
    EXPECT_TRUE(plat::SyncFolderOf(target_));
    EXPECT_FALSE(plat::SyncFolderOf(dir_ / "missing" / "war.q7d"));
}

}  // namespace
