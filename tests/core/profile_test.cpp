// Settings files: look-up rules, in-place rewriting, line ends and safe replacement.
#include "plat/profile.h"
#include "plat/temp_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using plat::GetProfileInt;
using plat::GetProfileString;
using plat::WriteProfileString;

// The fixture gives each test a directory of its own, holding nothing at first, not even the
// settings file. Put and Contents work on raw bytes, so line ends are compared exactly, and
// counting the directory's entries shows whether a write left a temporary behind.
class ProfileTest : public testing::Test {
protected:
    void SetUp() override
    {
        static int serial = 0;  // a new file each run: the error log names a file once
        dir_ = fs::temp_directory_path() /
               ("korvalis_profile_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(serial++));
        // Process numbers come round again, so a directory of the same name may remain from an
        // earlier run; it has to go before the new one is made.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "KORVALIS.INI";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the code under test opens it.
    void Put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string Contents() const
    {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Get(const char* section, const char* key) const
    {
        // "Not" occurs nowhere in kSettings, so getting it back means the default was used, while
        // an empty string means the key was found without a value.
        return GetProfileString(section, key, "Not", path_);
    }

    fs::path dir_;
    fs::path path_;
};

// Bgm stands in two sections with different values, one header has blanks inside its brackets, and
// the last line has no line end. The expected texts below are cut from this string, so a change
// here shifts them too.
const std::string kSettings =
    "KeyBeforeSections=1\r\n"
    "; written by the game\r\n"
    "[Other]\r\n"
    "Bgm=OFF\r\n"
    "\r\n"
    "[ Korvalis ]\r\n"
    "  Bgm  =  ON  \r\n"
    ";Sound=ON\r\n"
    "ViewHexSize=3\r\n"
    "Empty=\r\n"
    "Negative=-12\r\n"
    "Leading=12abc\r\n"
    "Word=abc\r\n"
    "\r\n"
    "[Last]\r\n"
    "Key=Value";

TEST_F(ProfileTest, MissingFileGivesTheDefaults)
{
    EXPECT_EQ(Get("Korvalis", "Bgm"), "Not");
    EXPECT_EQ(GetProfileInt("Korvalis", "ViewHexSize", 2, path_), 2);
    // Reading must not create the file; only a write may.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(ProfileTest, StringLookUp)
{
    Put(kSettings);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Korvalis", "Bgm", "ON"},       // whitespace around key and value trimmed
        {"KORVALIS", "bGM", "ON"},       // names compare without case
        {"Other", "Bgm", "OFF"},
        {"Korvalis", "Sound", "Not"},    // a comment is no key
        {"Korvalis", "Empty", ""},       // present but empty is not the default
        {"Korvalis", "Key", "Not"},      // belongs to the next section
        {"Last", "Key", "Value"},        // last line without a line end
        {"Missing", "Bgm", "Not"},
        {"Korvalis", "KeyBeforeSections", "Not"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(c.section, c.key), c.value) << c.section << "/" << c.key;
}

// A value without leading digits is a present value and reads as 0, not as the default: "abc"
// gives 0, "12abc" gives 12, and 77 comes back just for the empty and the missing key.
TEST_F(ProfileTest, IntegerLookUp)
{
    Put(kSettings);
    const std::pair<const char*, int> cases[] = {
        {"ViewHexSize", 3}, {"Negative", -12}, {"Leading", 12}, {"Word", 0},
        {"Empty", 77},      // an empty value gives the default
        {"Missing", 77},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(GetProfileInt("Korvalis", key, 77, path_), value) << key;
}

TEST_F(ProfileTest, RewriteKeepsEveryOtherLine)
{
    Put(kSettings);
    ASSERT_TRUE(WriteProfileString("korvalis", "BGM", "AUTO", path_));
    std::string expected = kSettings;
    // The 14 characters are the whole old line without its line end: 2 blanks, "Bgm", 2 blanks,
    // "=", 2 blanks, "ON", 2 blanks. The file's own spelling "Bgm" and the blanks before the value
    // stay although "BGM" was passed; the blanks after the old value go.
    expected.replace(expected.find("  Bgm  =  ON  "), 14, "  Bgm  =  AUTO");
    EXPECT_EQ(Contents(), expected);
    EXPECT_EQ(Get("Korvalis", "Bgm"), "AUTO");
    EXPECT_EQ(Get("Other", "Bgm"), "OFF");
}

TEST_F(ProfileTest, NewKeyGoesAtTheEndOfItsSection)
{
    Put(kSettings);
    ASSERT_TRUE(WriteProfileString("Korvalis", "Sound", "ON", path_));
    std::string expected = kSettings;
    // The 10 skips "Word=abc" and its two line-end bytes, so the new key lands before the blank
    // line that parts the sections. The line ";Sound=ON" is a comment and is not taken for the key
    // to rewrite.
    expected.insert(expected.find("Word=abc\r\n") + 10, "Sound=ON\r\n");
    EXPECT_EQ(Contents(), expected);
}

TEST_F(ProfileTest, NewKeyInTheLastSectionEndsTheOpenLine)
{
    Put(kSettings);
    ASSERT_TRUE(WriteProfileString("Last", "More", "1", path_));
    // The open last line is closed first; otherwise the result would be "Key=ValueMore=1", one key
    // with a wrong value.
    EXPECT_EQ(Contents(), kSettings + "\r\nMore=1\r\n");
}

TEST_F(ProfileTest, NewSectionGoesAtTheEndOfTheFile)
{
    Put(kSettings + "\r\n");
    ASSERT_TRUE(WriteProfileString("Added", "Bgm", "ON", path_));
    // The first line end was put there by the test; the second is the blank line the writer sets
    // before a new header.
    EXPECT_EQ(Contents(), kSettings + "\r\n\r\n[Added]\r\nBgm=ON\r\n");
    EXPECT_EQ(Get("Added", "Bgm"), "ON");
    EXPECT_EQ(Get("Last", "Bgm"), "Not");
}

TEST_F(ProfileTest, MissingFileIsCreated)
{
    ASSERT_TRUE(WriteProfileString("Korvalis", "Bgm", "AUTO", path_));
    ASSERT_TRUE(WriteProfileString("Korvalis", "Sound", "ON", path_));
    // In a new file the header comes first, with no blank line above it, and lines end in CR LF.
    // The second write finds the section and appends to it.
    EXPECT_EQ(Contents(), "[Korvalis]\r\nBgm=AUTO\r\nSound=ON\r\n");
}

// The line end is taken from the existing file. The second write adds a section, so the separating
// blank line and the header are checked for LF as well.
TEST_F(ProfileTest, LfFileStaysLf)
{
    Put("[Korvalis]\nBgm=ON\n");
    ASSERT_TRUE(WriteProfileString("Korvalis", "Sound", "OFF", path_));
    ASSERT_TRUE(WriteProfileString("Other", "Key", "1", path_));
    EXPECT_EQ(Contents(), "[Korvalis]\nBgm=ON\nSound=OFF\n\n[Other]\nKey=1\n");
}

// These texts would not read back as what was written: a line break in the value starts a new
// line, here a header; "=" in the key ends the key early; "]" ends the section name early.
TEST_F(ProfileTest, RefusedWritesLeaveTheFileAlone)
{
    Put(kSettings);
    EXPECT_FALSE(WriteProfileString("Korvalis", "Bgm", "ON\r\n[Injected]", path_));
    EXPECT_FALSE(WriteProfileString("Korvalis", "Key=Value", "1", path_));
    EXPECT_FALSE(WriteProfileString("Korvalis", "", "1", path_));
    EXPECT_FALSE(WriteProfileString("Kor]valis", "Bgm", "1", path_));
    EXPECT_EQ(Contents(), kSettings);
}

TEST_F(ProfileTest, FailedReplacementLeavesNoTrace)
{
    EXPECT_FALSE(WriteProfileString("Korvalis", "Bgm", "ON", dir_ / "missing" / "K.INI"));
    fs::create_directory(path_);  // a folder where the file should be
    EXPECT_FALSE(WriteProfileString("Korvalis", "Bgm", "ON", path_));
    // The one entry is the folder made above. A second one would be a left-over temporary or a
    // "missing" folder created by the first call.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, ReplacementKeepsPermissionsAndLinks)
{
    const fs::path real = dir_ / "real.ini";
    std::ofstream(real, std::ios::binary) << "[Korvalis]\r\nBgm=ON\r\n";
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, path_);

    ASSERT_TRUE(WriteProfileString("Korvalis", "Bgm", "OFF", path_));
    // A replacement put at path_ itself would turn the link into a plain file and leave real.ini
    // with the old value, so the link has to be followed before the file is replaced.
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(Get("Korvalis", "Bgm"), "OFF");
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // The two entries are real.ini and the link to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(ProfileTest, WriteNeverTakesTheFilePastTheReadersLimit)
{
    // One byte under the limit: a write that reaches it exactly is made and read back,
    // one that would pass it is refused and the file stays readable.
    const std::string head = "[Korvalis]\r\nBgm=ON\r\n;";
    // The filler is a comment line that brings the file to the limit minus 1. "ON" to "OFF" adds
    // one byte and reaches the limit exactly; "OFF" to "AUTO" would add one more and is refused.
    Put(head + std::string(plat::kMaxProfileBytes - 1 - head.size(), 'x'));
    ASSERT_TRUE(WriteProfileString("Korvalis", "Bgm", "OFF", path_));
    EXPECT_EQ(fs::file_size(path_), plat::kMaxProfileBytes);
    EXPECT_EQ(Get("Korvalis", "Bgm"), "OFF");
    const std::string atLimit = Contents();
    EXPECT_FALSE(WriteProfileString("Korvalis", "Bgm", "AUTO", path_));
    EXPECT_FALSE(WriteProfileString("Korvalis", "Sound", "ON", path_));
    EXPECT_EQ(Contents(), atLimit);
    EXPECT_EQ(Get("Korvalis", "Bgm"), "OFF");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, OversizedFileIsSaidOnceInTheErrorLog)
{
    // The text before the filler is 12 + 8 + 1 = 21 bytes long, so the file is 21 bytes past the
    // limit. Its valid Bgm line must still not be read, since the file is refused as a whole.
    Put("[Korvalis]\r\nBgm=ON\r\n;" + std::string(plat::kMaxProfileBytes, 'x'));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Get("Korvalis", "Bgm"), "Not");
    EXPECT_EQ(GetProfileInt("Korvalis", "ViewHexSize", 2, path_), 2);
    EXPECT_FALSE(WriteProfileString("Korvalis", "Bgm", "OFF", path_));
    const std::string log = testing::internal::GetCapturedStderr();
    const size_t first = log.find(path_.string());
    ASSERT_NE(first, std::string::npos) << log;
    // Two reads and a write all meet the oversized file, yet its path may appear once only. The
    // fixture's fresh directory names matter here, because a path already reported would stay
    // silent.
    EXPECT_EQ(log.find(path_.string(), first + 1), std::string::npos) << log;
    EXPECT_EQ(log.rfind("korvalis: ", first), 0u) << log;
}

TEST_F(ProfileTest, WriteRemovesTheTemporaryAKilledWriteLeft)
{
    Put(kSettings);
    // This lies above the highest process number Linux hands out, 4194304, so no running process
    // can own the temporary.
    constexpr long kGonePid = 99999999;
    std::ofstream(plat::TempPathFor(path_, kGonePid), std::ios::binary) << kSettings;
    // This name also begins with the settings file's name but is not a temporary, so the clean-up
    // must match more than the prefix.
    std::ofstream(dir_ / "KORVALIS.INI.bak", std::ios::binary) << kSettings;
    ASSERT_TRUE(WriteProfileString("Korvalis", "Bgm", "OFF", path_));
    EXPECT_FALSE(fs::exists(plat::TempPathFor(path_, kGonePid)));
    EXPECT_TRUE(fs::exists(dir_ / "KORVALIS.INI.bak"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

}  // namespace
