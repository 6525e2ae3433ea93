// Master data files: the seven files into their tables, the derived unit index and
// line-map layers, and files refused by name (missing, short, or with an index out of
// range) that leave their table as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/master_data_files.h"
#include "shell/data_files.h"
#include "tables_fixture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

/// Non-zero filler that differs from byte to byte.
Bytes Filler(std::size_t size, uint8_t seed)
{
    // The step of 29 makes neighbours differ, but 29 * 256 is a multiple of 256, so on its own the
    // pattern would repeat every 256 bytes and a read shifted by that much would go unnoticed.
    // Adding i >> 7 breaks the repeat. The | 1 keeps every byte odd, so none is zero. With seed
    // 0x03 the first bytes are 3, 33 and 61.
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(seed + i * 29 + (i >> 7)) | 1;
    return bytes;
}

/// Unit types whose index fields all lie inside their tables.
Bytes ValidUnitTypes()
{
    // Every byte gets filler first, so fields without a range rule carry data that a misplaced
    // copy would disturb. The loop then overwrites only the fields that FindBadUnitTypeIndex
    // checks.
    Bytes bytes = Filler(sizeof(UnitType) * kUnitTypeCount, 0x41);
    auto* types = reinterpret_cast<UnitType*>(bytes.data());
    for (int n = 0; n < kUnitTypeCount; ++n) {
        UnitType& type = types[n];
        type.mark = uint8_t(n % kMarkCount);
        type.moveType = uint8_t(n % kMoveTypeCount);
        // Adding the slot number gives neighbouring slots different weapons, so mixed-up slots
        // show in the byte comparison.
        for (int s = 0; s < kUnitWeaponSlots; ++s)
            type.slots[s].weapon = uint8_t((n + s) % kWeaponCount);
        // Members run from 0 to 10; 11 and -1 are the refused values next to that range.
        type.members = int8_t(n % 11);
        // Picture and transform take one value more than their tables have entries: the count
        // itself is still accepted, unlike mark, moveType and weapon, where the count is already
        // out of range.
        type.picture = uint16_t(n % (kGunCount + 1));
        type.transform = uint16_t(n % (kUnitTypeCount + 1));
    }
    return bytes;
}

// Marks filled with odd filler bytes, with targetClass then brought below kTargetClassCount, the
// only field of a mark these tests expect to be checked.
Bytes ValidMarks()
{
    Bytes bytes = Filler(sizeof(Mark) * kMarkCount, 0x17);
    auto* marks = reinterpret_cast<Mark*>(bytes.data());
    for (int m = 0; m < kMarkCount; ++m)
        marks[m].targetClass = uint8_t(m % kTargetClassCount);
    return bytes;
}

/// One master data file as the test writes it, and the table it lands in.
struct DataFile {
    // Both the file name in the test folder and the text the refusal message must show.
    const char* name;
    // What ReadMasterDataFiles returns when this file is refused. MARK, MOVS, WEAPON and GUN share
    // kMasterTypeFile, so only the message tells them apart.
    int failCode;
    std::function<void*()> table;
    // Its size also serves as the byte length of the table, in TableBytes and MarkTables alike, so
    // it must match the table exactly.
    Bytes content;
};

// Gives each test a folder of its own holding seven valid files and points the program directory
// at it. A test then damages or replaces files, calls the reader and compares the raw table bytes
// and the recorded messages.
class MasterDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameTables();
        // The process number keeps test runs side by side apart, and the counter separates the
        // tests within one process.
        static int serial = 0;
        folder_ = fs::temp_directory_path() /
                  ("korvalis-master-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(folder_);
        // Both directories are global state, so they are saved before being redirected and
        // TearDown puts them back.
        savedProgramDirectory_ = ProgramDirectory();
        savedDataDirectory_ = DataDirectory();
        SetProgramDirectory(folder_ / "korvalis");
        SetDataDirectory("");
        // The order matters twice: it must be the order in which the reader takes the files, since
        // the refusal test expects files_[i - 1] to be loaded when file i fails, and tests pick
        // files by position: 0 is PILOT.DAT, 2 is MARK.DAT and 5 is UNIT32.DAT.
        files_ = {
            {"PILOT.DAT", kMasterPilotFile, [] { return (void*)Pilots; },
             Filler(sizeof(Pilot) * kPilotCount, 0x03)},
            {"HEXNAME.DAT", kMasterHexFile, [] { return (void*)HexNames; },
             Filler(sizeof(HexName) * kHexNameCount, 0x05)},
            {"MARK.DAT", kMasterTypeFile, [] { return (void*)Marks; }, ValidMarks()},
            {"MOVS.DAT", kMasterTypeFile, [] { return (void*)MoveTypes; },
             Filler(sizeof(MoveType) * kMoveTypeCount, 0x07)},
            {"WEAPON.DAT", kMasterTypeFile, [] { return (void*)Weapons; },
             Filler(sizeof(Weapon) * kWeaponCount, 0x09)},
            {"UNIT32.DAT", kMasterUnitFile, [] { return (void*)UnitTypes; }, ValidUnitTypes()},
            {"GUN.DAT", kMasterTypeFile, [] { return (void*)Guns; },
             Filler(sizeof(Gun) * kGunCount, 0x0B)},
        };
        for (const DataFile& file : files_)
            Write(file.name, file.content);
    }

    void TearDown() override
    {
        fs::remove_all(folder_);
        // SetProgramDirectory is given the path of a program inside the folder, so a program name
        // is added to the saved folder again.
        if (!savedProgramDirectory_.empty())
            SetProgramDirectory(savedProgramDirectory_ / "korvalis");
        SetDataDirectory(savedDataDirectory_.string());
    }

    void Write(const std::string& name, const Bytes& bytes)
    {
        // Truncating matters when a shorter version replaces a file: without it the old tail could
        // remain and the file would not be short.
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    static Bytes TableBytes(const DataFile& file)
    {
        const auto* table = static_cast<const uint8_t*>(file.table());
        return Bytes(table, table + file.content.size());
    }

    /// Fills every master data table with a marker so an untouched table shows.
    void MarkTables(uint8_t marker)
    {
        for (const DataFile& file : files_)
            std::memset(file.table(), marker, file.content.size());
    }

    // The list is not filtered, so comparing it whole also proves that no other recorded call took
    // place.
    const std::vector<std::string>& Calls() const { return headless::UiRecorder().calls; }

    fs::path folder_;
    fs::path savedProgramDirectory_;
    fs::path savedDataDirectory_;
    std::vector<DataFile> files_;
};

TEST_F(MasterDataTest, SevenFilesFillTheirTables)
{
    ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
    EXPECT_TRUE(Calls().empty());
    for (const DataFile& file : files_) {
        SCOPED_TRACE(file.name);
        Bytes expected = file.content;
        if (file.table() == (void*)Pilots) {
            // The commander file's skills and ranks are never used.
            for (std::size_t p = 0; p < kPilotCount; ++p) {
                // The expected copy is changed, not the table: the reader itself must have zeroed
                // both fields, which the filler in the file never leaves at zero.
                Pilot& pilot = reinterpret_cast<Pilot*>(expected.data())[p];
                pilot.skills = 0;
                pilot.rank = 0;
            }
        }
        EXPECT_TRUE(TableBytes(file) == expected);
    }
}

TEST_F(MasterDataTest, UnitIndexAndLineLayersFollowTheirFiles)
{
    ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
    const UnitIndex zero {};
    EXPECT_EQ(std::memcmp(&UnitIndexes[0], &zero, sizeof(zero)), 0);
    // Index entries are numbered from 1 and unit types from 0, so entry n mirrors UnitTypes[n - 1]
    // and entry 0 stays all zero. The loop therefore runs up to and including kUnitTypeCount.
    for (int n = 1; n <= kUnitTypeCount; ++n) {
        const UnitType& type = UnitTypes[n - 1];
        const UnitIndex& entry = UnitIndexes[n];
        ASSERT_EQ(std::memcmp(entry.name, type.name, sizeof(entry.name)), 0) << n;
        ASSERT_EQ(entry.mark, type.mark);
        ASSERT_EQ(entry.series, type.series);
        ASSERT_EQ(entry.divMask, type.divMask);
        ASSERT_EQ(entry.byte77, type.byte77);
        ASSERT_EQ(entry.price, type.price);
        ASSERT_EQ(entry.availability, type.availability);
        ASSERT_EQ(entry.cargoClass, type.cargoClass);
        ASSERT_EQ(entry.classBits, type.classBits);
        ASSERT_EQ(entry.supplyMask, type.supplyMask);
        ASSERT_EQ(entry.zero, 0);
    }
    for (int code = 0; code < kHexNameCount; ++code)
        EXPECT_EQ(LineLayerTable[code], HexNames[code].lineLayer);
}

TEST_F(MasterDataTest, MissingOrShortFileIsRefusedByName)
{
    // Each file is tried twice, first removed and then one byte short; both must give the same
    // code and message.
    for (bool missing : {true, false}) {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            const DataFile& file = files_[i];
            SCOPED_TRACE(std::string(file.name) + (missing ? " missing" : " short"));
            if (missing)
                fs::remove(folder_ / file.name);
            else
                Write(file.name, Bytes(file.content.begin(), file.content.end() - 1));
            // Marking all the tables again in each round wipes what earlier rounds loaded, so
            // afterwards a table full of 0xC3 was not touched and any other was read.
            MarkTables(0xC3);
            headless::UiRecorder().Clear();

            EXPECT_EQ(ReadMasterDataFiles(), file.failCode);
            EXPECT_EQ(Calls(), std::vector<std::string>{"ShowGameMessage: " + std::string(file.name)});
            EXPECT_TRUE(TableBytes(file) == Bytes(file.content.size(), 0xC3));
            if (i > 0) {  // the files before it were read
                EXPECT_FALSE(TableBytes(files_[i - 1]) == Bytes(files_[i - 1].content.size(), 0xC3));
            }
            // The file is made whole again so that the next round has exactly one bad file.
            Write(file.name, file.content);
        }
    }
}

TEST_F(MasterDataTest, LongerFileIsReadAsFarAsItsTable)
{
    Bytes longer = files_[5].content;
    // The 100 extra bytes must be ignored: the file still counts as valid, and the table holds
    // just its first part.
    longer.resize(longer.size() + 100, 0xFF);
    Write("UNIT32.DAT", longer);
    ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
    EXPECT_TRUE(TableBytes(files_[5]) == files_[5].content);
}

TEST_F(MasterDataTest, IndexOutOfRangeIsRefusedByName)
{
    struct Case {
        const char* field;
        const char* file;
        // Receives the last unit type and the last mark, and spoils a single field in one of them.
        std::function<void(UnitType&, Mark&)> damage;
    };
    // Each value is the nearest one outside its range. Picture and transform need the count plus
    // one, because the count itself is allowed; members is signed and is tried at both ends.
    const Case cases[] = {
        {"UnitType.mark", "UNIT32.DAT", [](UnitType& t, Mark&) { t.mark = kMarkCount; }},
        {"UnitType.moveType", "UNIT32.DAT", [](UnitType& t, Mark&) { t.moveType = kMoveTypeCount; }},
        {"UnitType.weapon", "UNIT32.DAT", [](UnitType& t, Mark&) { t.slots[4].weapon = kWeaponCount; }},
        {"UnitType.members", "UNIT32.DAT", [](UnitType& t, Mark&) { t.members = 11; }},
        {"UnitType.members", "UNIT32.DAT", [](UnitType& t, Mark&) { t.members = -1; }},
        {"UnitType.picture", "UNIT32.DAT", [](UnitType& t, Mark&) { t.picture = kGunCount + 1; }},
        {"UnitType.transform", "UNIT32.DAT",
         [](UnitType& t, Mark&) { t.transform = kUnitTypeCount + 1; }},
        {"Mark.targetClass", "MARK.DAT", [](UnitType&, Mark& m) { m.targetClass = kTargetClassCount; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Bytes units = files_[5].content;
        Bytes marks = files_[2].content;
        // The last record is damaged, so a check that stopped before the end of the table would
        // let the file through.
        UnitType& last = reinterpret_cast<UnitType*>(units.data())[kUnitTypeCount - 1];
        Mark& lastMark = reinterpret_cast<Mark*>(marks.data())[kMarkCount - 1];
        c.damage(last, lastMark);
        const bool isUnit = std::string(c.file) == "UNIT32.DAT";
        // The checker is first called directly on the one damaged record, because the reader's
        // message names only the file and not the field.
        EXPECT_EQ(isUnit ? FindBadUnitTypeIndex({&last, 1}) : FindBadMarkIndex({&lastMark, 1}), c.field);

        // Both files are written in every round, so the undamaged one also undoes the damage of
        // the round before.
        Write("UNIT32.DAT", units);
        Write("MARK.DAT", marks);
        MarkTables(0xC3);
        headless::UiRecorder().Clear();
        EXPECT_EQ(ReadMasterDataFiles(), isUnit ? kMasterUnitFile : kMasterTypeFile);
        EXPECT_EQ(Calls(), std::vector<std::string>{"ShowGameMessage: " + std::string(c.file)});
        // The table still holds the marker, so the indexes must be checked before anything is
        // copied into it.
        EXPECT_TRUE(TableBytes(files_[isUnit ? 5 : 2]) ==
                    Bytes(files_[isUnit ? 5 : 2].content.size(), 0xC3));
    }
}

TEST_F(MasterDataTest, HighestIndexesAreAccepted)
{
    // The counterpart of the refusal cases: every field sits at the top of its range, one below
    // the value refused there. An empty name from the checker means that no field is bad.
    UnitType type {};
    type.mark = kMarkCount - 1;
    type.moveType = kMoveTypeCount - 1;
    for (UnitWeaponSlot& slot : type.slots)
        slot.weapon = kWeaponCount - 1;
    type.members = 10;
    type.picture = kGunCount;
    type.transform = kUnitTypeCount;
    EXPECT_EQ(FindBadUnitTypeIndex({&type, 1}), "");
    Mark mark {};
    mark.targetClass = kTargetClassCount - 1;
    EXPECT_EQ(FindBadMarkIndex({&mark, 1}), "");
}

TEST_F(MasterDataTest, CommanderFileIsReadAgainOrLeftAsItWas)
{
    ASSERT_EQ(ReadMasterDataFiles(), kMasterDataRead);
    // Another seed makes these names differ from those just loaded, so a reload that did nothing
    // would fail.
    Bytes other = Filler(sizeof(Pilot) * kPilotCount, 0x66);
    Write("PILOT.DAT", other);
    ASSERT_EQ(ReloadPilotData(), kPilotReloaded);
    for (int p = 0; p < kPilotCount; ++p) {
        const Pilot& expected = reinterpret_cast<const Pilot*>(other.data())[p];
        ASSERT_EQ(std::memcmp(Pilots[p].name, expected.name, sizeof(expected.name)), 0);
        ASSERT_EQ(Pilots[p].skills, 0);
        ASSERT_EQ(Pilots[p].rank, 0);
    }

    // Taken after the good reload, so it holds the second set of pilots with skills and rank
    // cleared; both failed reloads must leave exactly this.
    const Bytes before = TableBytes(files_[0]);
    // A file that is too short gives kPilotMissing, just like one that is absent.
    Write("PILOT.DAT", Bytes(100, 1));
    EXPECT_EQ(ReloadPilotData(), kPilotMissing);
    fs::remove(folder_ / "PILOT.DAT");
    EXPECT_EQ(ReloadPilotData(), kPilotMissing);
    // The recorder is not cleared in this test, so two entries also show that the successful read
    // and reload reported nothing.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowGameMessage: PILOT.DAT",
                                                 "ShowGameMessage: PILOT.DAT"}));
    EXPECT_TRUE(TableBytes(files_[0]) == before);
}

TEST_F(MasterDataTest, DataFolderIsSearchedAfterTheProgramFolder)
{
    const fs::path data = folder_ / "cd";
    fs::create_directories(data);
    // The file is moved, not copied, so the read can succeed only by finding it in the data
    // folder.
    fs::rename(folder_ / "GUN.DAT", data / "GUN.DAT");
    SetDataDirectory(data.string());
    EXPECT_EQ(ReadMasterDataFiles(), kMasterDataRead);
}

}  // namespace
