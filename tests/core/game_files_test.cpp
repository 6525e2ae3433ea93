// Game and map files: byte-exact round trips on both write paths, refused files that
// leave the loaded game untouched, failed saves that keep the previous file, the kind
// probe, the index checks and the file preview.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "data/file_commands.h"
#include "data/game_file_checks.h"
#include "data/game_files.h"
#include "rules/sight_map.h"
#include "shell/data_files.h"
#include "tables_fixture.h"

namespace fs = std::filesystem;

namespace {

// Fills the global GameData with generated games, sends them through two pairs of file functions
// and compares raw bytes. SaveGameFile and LoadGameFile are path A and answer 1 or 0;
// WriteGameFile and ReadGameFile are path B and answer 0 or -1, so a 0 means failure on one and
// success on the other. The usual course is fixture, save, a different fixture over it, then load,
// so leftover bytes cannot pass for loaded ones. Messages are checked as the exact lines the
// headless UI recorder keeps, which is what these constants hold.
constexpr const char* kForeignMessage = "ShowGameMessage: ファイルが違います";
constexpr const char* kVersionMessage = "ShowGameMessage: マップのバージョンが違います";
constexpr const char* kMissingMessage = "ShowGameMessage: 指定ファイルが無いようです";
constexpr const char* kWriteMessage = "ShowGameMessage: 書き込めません";
// Path A writes 0 in its place, path B writes the byte as held in memory. It must not be 0, or the
// two files could not be told apart.
constexpr uint8_t kHeldFlag = 0x5A;  ///< a flag byte the two write paths treat differently
// The byte right after the 15 characters of a header such as KorvalisGAME2.0.
constexpr int kFlagOffset = 15;

using Bytes = std::vector<uint8_t>;

/// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // The process id keeps test programs running side by side apart, and the serial number
        // separates folders made within one process.
        static int serial = 0;
        path_ = fs::temp_directory_path() /
                ("korvalis-files-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

Bytes ReadFile(const fs::path& path)
{
    // A file that cannot be opened gives an empty result instead of an error, so comparisons
    // against expected bytes fail rather than crash.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}

void WriteFile(const fs::path& path, const Bytes& bytes) { WriteFile(path, bytes.data(), bytes.size()); }

// Copies the raw bytes of the whole block, padding included. The copy stays as it is when the game
// changes later, so it serves as the "before" state.
Bytes ImageOf(const GameBlock& game)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&game);
    return Bytes(bytes, bytes + sizeof(game));
}

/// Non-zero filler that differs from byte to byte and from table to table.
template <typename T>
void Fill(T& table, uint8_t seed)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&table);
    // The lowest bit is set, so no byte is 0. The i >> 8 term shifts the pattern every 256 bytes,
    // where i * 37 alone would repeat: with seed 0x11, byte 0 is 17 and byte 256 is 19.
    for (std::size_t i = 0; i < sizeof(table); ++i)
        bytes[i] = uint8_t(seed + i * 37 + (i >> 8)) | 1;
}

// Gives troop `i` values that pass the index checks. Fields that count from 0 stay below their
// limit, while references such as trcno and cyno run from 0 up to and including the record count.
void FillTroop(Troop& troop, int i)
{
    // Camp 0 marks a free record. Troops 0, 3, 6 and so on are free; troop 1 gets camp 2, which is
    // why the damage tests work on record 1.
    troop.camp = i % 3 == 0 ? 0 : uint8_t(1 + i % kCampCount);  // free records keep filler
    troop.pilot = uint8_t(i % kPilotCount);
    troop.unitType = uint16_t(1 + i % kUnitTypeCount);
    troop.division = uint8_t(i % (kDivisionCount + 1));
    troop.mk = uint8_t(i % kMarkCount);
    troop.altitude = uint8_t(i % kTargetClassCount);
    troop.flag = kTroopDeployed;
    troop.x = uint8_t(i % kBattleMapSize);
    troop.y = uint8_t(i / 16 % kBattleMapSize);
    troop.trcno = int16_t(i % (kTroopCount + 1));
    troop.cytbl = int16_t(i % (kLoadTableCount + 1));
    troop.cyno = int16_t((i * 7) % (kTroopCount + 1));
    troop.umax = int8_t(i % 11);
    // The index check refuses a unum above umax, so it is derived from it: for i = 7 umax is 7 and
    // unum is 3.
    troop.unum = int8_t(troop.umax / 2);
}

// Gives division `i` valid values, with each fourth record, starting at 0, left free by camp 0.
void FillDivision(Division& division, int i)
{
    division.camp = i % 4 == 0 ? 0 : uint8_t(1 + i % kCampCount);
    division.type = uint8_t(i % kDivisionTypeCount);
    division.areaX = int8_t(i % kAreaColumns);
    division.areaY = int8_t(i / 8 % kAreaRows);
    // Goals may be -1 but not lower. This runs from -1 for i = 0 to 7 for i = 8; the next line
    // runs from -1 to 5.
    division.goalX = int8_t(i % 9 - 1);
    division.goalY = int8_t(i % 7 - 1);
    division.carrier = uint8_t(i % (kDivisionCount + 1));
    for (int s = 0; s < kDivisionCargoSlots; ++s)
        division.cargo[s] = uint8_t((i + s) % (kDivisionCount + 1));
    for (int s = 0; s < kDivisionTroops; ++s)
        division.troops[s] = uint16_t((i * 20 + s) % (kTroopCount + 1));
}

// Overwrites the index fields of the battle tables. Fill must have run before, because the other
// bits of the map cells are kept from it.
void FillBattleTables(GameBlock& game)
{
    game.battleRecord.area = 27;
    for (int c = 0; c < kCampCount; ++c)
        game.battleRecord.camps[c].role = int8_t(c % 4);
    for (int p = 0; p < kParticipantCount; ++p) {
        BattleParticipant& entry = game.battleRecord.participants[p];
        // Even participants are left with camp 0, so number 1 is the first one in use.
        entry.camp = p % 2 ? uint8_t(1 + p % kCampCount) : 0;
        // A participant in use needs a division number from 1 up; 0 is refused.
        entry.division = uint8_t(1 + p);
    }
    for (int i = 0; i < kBattleCells; ++i) {
        // The building number sits in bits 8 to 15 of a cell. Those bits are cleared and set
        // again, so cell 5 gets 0x05 there and keeps its other filler bits.
        game.battleMap[i] = (game.battleMap[i] & ~0xFF00u) | uint32_t(i % (kBuildingCount + 1)) << 8;
        game.troopAtHex[i] = uint16_t(i % (kTroopCount + 1));
    }
    for (int b = 0; b < kBuildingCount; ++b) {
        Building& building = game.buildings[b];
        building.kind = b % 5 == 0 ? 0 : uint8_t(kFirstBuildingCode + b % 32);
        building.x = uint8_t(b % kBattleMapSize);
        building.y = uint8_t(b / 2 % kBattleMapSize);
        building.owner = uint8_t(b % (kCampCount + 1));
        building.garrison = uint8_t(b % (kGarrisonCount + 1));
    }
    for (int g = 0; g < kGarrisonCount; ++g) {
        Garrison& garrison = game.garrisons[g];
        garrison.owner = uint8_t(g % (kCampCount + 1));
        garrison.capacity = uint8_t(2 + g % 7);
        garrison.building = uint8_t(g * 3);
        for (int s = 0; s < kGarrisonSlots; ++s)
            garrison.troops[s] = uint16_t((g * 8 + s) % (kTroopCount + 1));
    }
}

// Fills the three tables that a map file and a game have in common, so both fixtures get the same
// valid owners, capitals and buildings.
void FillMapTables(Area (&areas)[kAreaCount], WorldBuilding (&buildings)[kWorldBuildingCount],
                   Camp (&camps)[kCampCount])
{
    for (int a = 0; a < kAreaCount; ++a) {
        areas[a].owner = uint8_t(a % (kCampCount + 1));
        // Areas 0, 5, 10 and so on are capitals; area 5 is that of camp 6. The others hold 0.
        areas[a].capitalOf = uint8_t(a % 5 == 0 ? 1 + a % kCampCount : 0);
    }
    for (int b = 0; b < 300; ++b)
        buildings[b].kind = uint8_t(kFirstBuildingCode + b % 32);
    // Kind 0 is the end mark. Without it the check would run on into filler and refuse the
    // fixture.
    buildings[300].kind = 0;  // the list ends here; the filler behind it is never read
    for (int c = 0; c < kCampCount; ++c) {
        // Capital areas count from 1: camp record 0 gets area 1 and record 7 gets area 57. A value
        // of 65 is refused.
        camps[c].capitalArea = uint8_t(1 + c * 8);
        camps[c].airBase = uint8_t(c * 9);
        camps[c].navyBase = uint8_t(64 - c);
    }
}

/// A game with non-zero bytes in every table and every index in range.
void FillFixtureGame(GameBlock& game, uint8_t seed)
{
    // The filler must come first: everything below replaces just the fields that are checked as
    // indexes or have a fixed meaning.
    Fill(game, seed);
    std::memcpy(&game.header, kGameMagic.data(), kMagicBytes);
    // Has to follow the magic and be non-zero, since the tests tell the write paths apart by this
    // byte.
    game.header.flag = kHeldFlag;
    game.gameState.playerCamp = 3;
    game.gameState.phase = kPhaseTactics;
    game.gameState.actingCamp = 5;
    FillMapTables(game.areas, game.worldBuildings, game.camps);
    for (DevelopList& list : game.developLists)
        for (int e = 0; e < kDevelopEntries; ++e)
            list.entries[e].unitType = uint16_t(e * 7 % (kUnitTypeCount + 1));
    for (int p = 0; p < kPilotCount; ++p)
        game.pilots[p].troop = uint16_t(p * 3);
    for (int d = 0; d < kDivisionCount; ++d)
        FillDivision(game.divisions[d], d);
    for (int t = 0; t < kTroopCount; ++t)
        FillTroop(game.troops[t], t);
    for (int l = 0; l < kLoadTableCount; ++l) {
        LoadTable& table = game.loadTables[l];
        table.camp = l % 2 ? uint8_t(1 + l % kCampCount) : 0;
        // Slot counts run from 0 to 8; 9 is the first value refused.
        table.slotCount = uint8_t(l % 9);
        table.carrier = uint16_t(l * 3);
        for (int s = 0; s < kLoadTableSlots; ++s)
            table.cargo[s] = uint16_t((l + s) % (kTroopCount + 1));
    }
    FillBattleTables(game);
    for (int a = 0; a < kAreaCount; ++a)
        game.history.startOwner[a] = uint8_t(a % (kCampCount + 1));
    // The 200 entries counted here get a valid area below. The entries behind them keep their
    // filler, which a correct check must not look at.
    game.history.count = 200;
    for (int e = 0; e < game.history.count; ++e)
        game.history.entries[e].area = uint8_t(e % kAreaCount);
}

// Builds the same valid map on every call, so a test can make it again instead of keeping a copy.
MapFileImage MakeFixtureMap()
{
    MapFileImage map;
    Fill(map, 0x21);
    std::memcpy(&map.header, kMapMagic.data(), kMagicBytes);
    FillMapTables(map.areas, map.worldBuildings, map.camps);
    return map;
}

Bytes MapBytes(const MapFileImage& map)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&map);
    return Bytes(bytes, bytes + sizeof(map));
}

// Common ground for the file tests. Googletest makes a new object for each test, so `folder` is
// new each time, while GameData, CurrentGamePath and the program directory are global and have to
// be set up again.
class GameFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameTables();
        FreeSightBuffer();  // without sight work the loaded troops keep the bytes of their file
        savedProgramDirectory_ = ProgramDirectory();
        // Takes the path of a program, not of a folder: the last part is dropped, so files beside
        // the program are looked for in `folder` itself.
        SetProgramDirectory(folder / "korvalis");
        CurrentGamePath.clear();
    }

    void TearDown() override
    {
        // Adds a program name again because the saved value is the bare directory. Without this,
        // later tests would look in a folder that has been removed.
        if (!savedProgramDirectory_.empty())
            SetProgramDirectory(savedProgramDirectory_ / "korvalis");
    }

    /// Fills the game block with fixture `seed` and answers its image.
    Bytes LoadFixture(uint8_t seed)
    {
        FillFixtureGame(GameData, seed);
        return ImageOf(GameData);
    }

    /// The file a valid save of fixture `seed` gives through path A.
    Bytes SavedFixture(uint8_t seed, const fs::path& path)
    {
        // Leaves its traces in the globals: GameData holds the fixture afterwards and
        // CurrentGamePath names the file. Tests about a running game must therefore load another
        // fixture after this call.
        LoadFixture(seed);
        EXPECT_EQ(SaveGameFile(path), 1);
        return ReadFile(path);
    }

    // A live view of the recorder, not a copy. A test that checks messages twice clears the
    // recorder in between.
    const std::vector<std::string>& Calls() const { return headless::UiRecorder().calls; }

    TempFolder folder;
    fs::path savedProgramDirectory_;
};

// The other tests rest on this one: with a bad index in a fixture, valid files would be refused
// too. An empty string means that no bad field was found.
TEST_F(GameFilesTest, FixtureGameHasEveryIndexInRange)
{
    FillFixtureGame(GameData, 0x11);
    EXPECT_EQ(FindBadGameIndex(GameData), "");
    EXPECT_EQ(FindBadMapIndex(MakeFixtureMap()), "");
}

TEST_F(GameFilesTest, SaveAndLoadGiveTheSameBytesWithFlagZero)
{
    const fs::path path = folder / "war.q7d";
    // Taken before the save, so the comparison below also covers changes the save might make to
    // the game in memory.
    Bytes memory = LoadFixture(0x11);
    ASSERT_EQ(SaveGameFile(path), 1);
    EXPECT_EQ(CurrentGamePath, path.string());

    Bytes file = ReadFile(path);
    ASSERT_EQ(file.size(), std::size_t(kGameFileBytes));
    EXPECT_EQ(file[kFlagOffset], 0);
    Bytes expected = memory;
    expected[kFlagOffset] = 0;
    EXPECT_TRUE(file == expected);

    LoadFixture(0x77);
    // Emptied so that the check below proves that loading, too, sets the path.
    CurrentGamePath.clear();
    ASSERT_EQ(LoadGameFile(path), 1);
    EXPECT_TRUE(ImageOf(GameData) == expected);
    EXPECT_EQ(CurrentGamePath, path.string());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GameFilesTest, BothWritePathsDifferOnlyInTheFlagByte)
{
    const fs::path pathA = folder / "a.q7d";
    const fs::path pathB = folder / "b.q7g";
    Bytes memory = LoadFixture(0x35);
    ASSERT_EQ(SaveGameFile(pathA), 1);
    // Runs after path A. The held flag found in file B therefore also shows that path A wrote its
    // 0 without clearing the flag in GameData.
    ASSERT_EQ(WriteGameFile(pathB), 0);
    EXPECT_EQ(CurrentGamePath, pathB.string());

    Bytes fileA = ReadFile(pathA);
    Bytes fileB = ReadFile(pathB);
    ASSERT_EQ(fileB.size(), std::size_t(kGameFileBytes));
    EXPECT_EQ(fileA[kFlagOffset], 0);
    EXPECT_EQ(fileB[kFlagOffset], kHeldFlag);
    fileA[kFlagOffset] = kHeldFlag;
    EXPECT_TRUE(fileA == fileB);
    EXPECT_TRUE(fileB == memory);

    // Path B reads it back whole, the held flag included; path A reads either file.
    LoadFixture(0x90);
    ASSERT_EQ(ReadGameFile(pathB), 0);
    EXPECT_TRUE(ImageOf(GameData) == memory);
    LoadFixture(0x90);
    // Path A keeps the flag it finds in the file, so reading file B brings back the held value
    // rather than 0.
    ASSERT_EQ(LoadGameFile(pathB), 1);
    EXPECT_TRUE(ImageOf(GameData) == memory);
}

TEST_F(GameFilesTest, PathBWritesTheMagicOverTheHeldHeader)
{
    LoadFixture(0x42);
    // Changes the kind within the magic, so the header in memory no longer names a game; the file
    // must do so all the same.
    std::memcpy(GameData.header.kind, "MAP ", 4);  // a new game not yet turned into one
    ASSERT_EQ(WriteGameFile(folder / "b.q7g"), 0);
    Bytes file = ReadFile(folder / "b.q7g");
    EXPECT_EQ(std::string(file.begin(), file.begin() + kMagicBytes), kGameMagic);
}

TEST_F(GameFilesTest, ALongerFileIsReadAsFarAsTheFormatGoes)
{
    const fs::path path = folder / "long.q7d";
    Bytes file = SavedFixture(0x19, path);
    Bytes longer = file;
    // The 5000 extra bytes must be neither refused nor copied into memory behind the game block.
    longer.insert(longer.end(), 5000, 0xEE);
    WriteFile(path, longer);
    LoadFixture(0x50);
    ASSERT_EQ(LoadGameFile(path), 1);
    EXPECT_TRUE(ImageOf(GameData) == file);
}

/// One way a file offered as a game can be wrong.
struct RefusedGame {
    const char* what;
    // Gets the bytes of a valid saved game and answers the bytes to offer in its place.
    std::function<Bytes(const Bytes& validGame)> make;
    const char* message;
};

// Works on its own copy, so the valid file can be used for the next case. `offset` must lie within
// the bytes.
Bytes WithByte(Bytes bytes, std::size_t offset, uint8_t value)
{
    bytes[offset] = value;
    return bytes;
}

// Like WithByte for larger fields. The bytes are copied with memcpy because the offset need not be
// aligned for the type.
template <typename Value>
Bytes WithValue(Bytes bytes, std::size_t offset, Value value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
    return bytes;
}

// Cases by what is wrong: length, magic, version, and index values in a file otherwise whole.
// Offset 12 is the first digit of the version, after 8 characters of product and 4 of kind. The
// version message needs product and kind to match; the other cases here give the foreign-file
// message.
const RefusedGame kRefusedGames[] = {
    {"one byte short", [](const Bytes& g) { return Bytes(g.begin(), g.end() - 1); }, kForeignMessage},
    {"header only", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + 96); }, kForeignMessage},
    {"magic cut short", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + 13); }, kForeignMessage},
    {"empty", [](const Bytes&) { return Bytes(); }, kForeignMessage},
    {"a text file", [](const Bytes&) { return Bytes(300000, 'x'); }, kForeignMessage},
    {"a map", [](const Bytes&) { return MapBytes(MakeFixtureMap()); }, kForeignMessage},
    {"other product", [](const Bytes& g) { return WithByte(g, 0, 'k'); }, kForeignMessage},
    {"version 1.0",
     [](const Bytes& g) { return WithByte(g, 12, '1'); }, kVersionMessage},
    {"troop of unit type 897",
     [](const Bytes& g) {
         // Goes to troop 1, one record past the start. Troop 0 is free in the fixture, so damage
         // there would not be noticed.
         return WithValue(g, offsetof(GameBlock, troops) + sizeof(Troop) + offsetof(Troop, unitType),
                          uint16_t(kUnitTypeCount + 1));
     },
     kForeignMessage},
    {"phase 6", [](const Bytes& g) { return WithByte(g, offsetof(GameBlock, gameState) + 2, 6); },
     kForeignMessage},
    {"history count above capacity",
     [](const Bytes& g) {
         return WithValue(g, offsetof(GameBlock, history) + offsetof(HistoryLog, count),
                          uint16_t(kHistoryCapacity + 1));
     },
     kForeignMessage},
};

TEST_F(GameFilesTest, RefusedGameLeavesTheLoadedGameUntouched)
{
    const fs::path path = folder / "bad.q7d";
    const Bytes valid = SavedFixture(0x23, path);
    for (const RefusedGame& bad : kRefusedGames) {
        SCOPED_TRACE(bad.what);
        WriteFile(path, bad.make(valid));
        // A different seed from the offered file, so even a partly copied table would show up in
        // the comparison.
        const Bytes running = LoadFixture(0x61);
        // A marker that no load would set; it must survive both refused reads.
        CurrentGamePath = "running.q7d";

        headless::UiRecorder().Clear();
        EXPECT_EQ(LoadGameFile(path), 0);
        EXPECT_EQ(Calls(), std::vector<std::string>{bad.message});
        EXPECT_TRUE(ImageOf(GameData) == running);

        headless::UiRecorder().Clear();
        EXPECT_EQ(ReadGameFile(path), -1);
        EXPECT_EQ(Calls(), std::vector<std::string>{bad.message});
        EXPECT_TRUE(ImageOf(GameData) == running);
        EXPECT_EQ(CurrentGamePath, "running.q7d");
    }
}

TEST_F(GameFilesTest, MissingGameIsSilentOnPathAAndReportedOnPathB)
{
    const Bytes running = LoadFixture(0x61);
    EXPECT_EQ(LoadGameFile(folder / "none.q7d"), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(ReadGameFile(folder / "none.q7g"), -1);
    EXPECT_EQ(Calls(), std::vector<std::string>{kMissingMessage});
    // Path A again answers 0, without harm to the running game.
    EXPECT_EQ(LoadGameFile(folder.path()), 0);  // a folder is no file
    // Nor is a pipe, which is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo((folder / "pipe.q7d").c_str(), 0600), 0);
    EXPECT_EQ(LoadGameFile(folder / "pipe.q7d"), 0);
    static FilePreview preview;
    EXPECT_EQ(ReadFilePreview(folder / "pipe.q7d", preview), 0);
    EXPECT_TRUE(ImageOf(GameData) == running);
}

/// Lets writes fail past `limit` bytes, as on a full disk, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error the code can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Lowers the soft limit alone. The hard limit stays, which is what lets the destructor
        // raise the soft one again.
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit holds for the whole process, so it has to end with the scope. It is lifted before
    // the old signal handler comes back.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_ {};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(GameFilesTest, FailedWriteKeepsThePreviousSave)
{
    const fs::path path = folder / "war.q7d";
    const Bytes previous = SavedFixture(0x13, path);
    LoadFixture(0x14);
    CurrentGamePath = "before";
    {
        // Half a game file lets the write begin and fail midway, the case in which a file written
        // in place would be left cut off.
        FileSizeLimit limit(kGameFileBytes / 2);
        EXPECT_EQ(SaveGameFile(path), 0);
        EXPECT_TRUE(Calls().empty());  // path A leaves the message to its caller
        // Both failures happen under the limit, but just this one adds to the recorder, so a
        // single message is expected after the block.
        EXPECT_EQ(WriteGameFile(path), -1);
    }
    EXPECT_EQ(Calls(), std::vector<std::string>{kWriteMessage});
    EXPECT_TRUE(ReadFile(path) == previous);
    EXPECT_EQ(CurrentGamePath, "before");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"war.q7d"});  // no temporary file stays behind
}

TEST_F(GameFilesTest, SaveWhereNoFileCanBeMadeFails)
{
    LoadFixture(0x14);
    WriteFile(folder / "plain", Bytes(10, 1));
    // A path that treats a plain file as a folder, so not even a temporary file can be created
    // there.
    const fs::path insideAFile = folder / "plain" / "war.q7d";
    EXPECT_EQ(SaveGameFile(insideAFile), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(WriteGameFile(insideAFile), -1);
    EXPECT_EQ(Calls(), std::vector<std::string>{kWriteMessage});

    // A folder where the file should be: the rename over it fails, nothing is left.
    headless::UiRecorder().Clear();
    fs::create_directory(folder / "taken.q7d");
    EXPECT_EQ(SaveGameFile(folder / "taken.q7d"), 0);
    EXPECT_EQ(WriteGameFile(folder / "taken.q7d"), -1);
    EXPECT_EQ(Calls(), std::vector<std::string>{kWriteMessage});
    EXPECT_TRUE(fs::is_empty(folder / "taken.q7d"));
    // Two entries, `plain` and `taken.q7d`: no temporary file is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST_F(GameFilesTest, EmergencySaveLivesBesideTheProgram)
{
    const fs::path path = GetProgramFilePath(kEmergencySaveName);
    EXPECT_EQ(path, folder / "Q7GAMEM.TMP");
    Bytes memory = LoadFixture(0x29);
    ASSERT_EQ(SaveGameFile(path), 1);
    LoadFixture(0x30);
    ASSERT_EQ(LoadGameFile(path), 1);
    // Saved through path A, so the flag byte comes back as 0 and the expected image is changed to
    // match.
    memory[kFlagOffset] = 0;
    EXPECT_TRUE(ImageOf(GameData) == memory);
}

TEST_F(GameFilesTest, MapReadFillsTheMapTablesOnly)
{
    const fs::path path = folder / "world.q7m";
    const MapFileImage map = MakeFixtureMap();
    WriteFile(path, &map, sizeof(map));
    LoadFixture(0x44);
    // A full copy is needed because the tables that come after the map part must be compared with
    // their old content.
    const GameBlock before = GameData;

    FileHandle file;
    ASSERT_EQ(file.OpenForRead(path), 1);
    ASSERT_EQ(ReadMapBlocks(file), 1);
    EXPECT_EQ(std::memcmp(&GameData.header, &map.header, sizeof(map.header)), 0);
    EXPECT_EQ(std::memcmp(GameData.worldMap, map.worldMap, sizeof(map.worldMap)), 0);
    EXPECT_EQ(std::memcmp(GameData.areas, map.areas, sizeof(map.areas)), 0);
    EXPECT_EQ(std::memcmp(GameData.placeNames, map.placeNames, sizeof(map.placeNames)), 0);
    EXPECT_EQ(std::memcmp(GameData.worldBuildings, map.worldBuildings, sizeof(map.worldBuildings)), 0);
    EXPECT_EQ(std::memcmp(GameData.camps, map.camps, sizeof(map.camps)), 0);
    // Bytes 0..5 of the game state are cleared; the rest and every later table stay.
    const auto* state = reinterpret_cast<const uint8_t*>(&GameData.gameState);
    const auto* stateBefore = reinterpret_cast<const uint8_t*>(&before.gameState);
    EXPECT_EQ(Bytes(state, state + 6), Bytes(6, 0));
    // Compares from byte 6 on: a map read clears the first six bytes and must leave the rest of
    // the state alone.
    EXPECT_EQ(std::memcmp(state + 6, stateBefore + 6, sizeof(GameState) - 6), 0);
    // Everything from developLists to the end of the block in one comparison, so the test relies
    // on the map tables lying before it.
    EXPECT_EQ(std::memcmp(GameData.developLists, before.developLists,
                          sizeof(GameBlock) - offsetof(GameBlock, developLists)),
              0);
}

TEST_F(GameFilesTest, OpeningAMapReadsTheCommandersAgain)
{
    const fs::path path = folder / "world.q7m";
    const MapFileImage map = MakeFixtureMap();
    WriteFile(path, &map, sizeof(map));
    Pilot pilots[kPilotCount];
    Fill(pilots, 0x5C);
    // Placed in the program directory set by SetUp, where the load finds it.
    WriteFile(folder / "PILOT.DAT", pilots, sizeof(pilots));
    LoadFixture(0x44);

    ASSERT_EQ(LoadMapFile(path), 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(std::memcmp(GameData.areas, map.areas, sizeof(map.areas)), 0);
    // Just the names are compared. The seed 0x5C differs from that of the running game, so old
    // names would not match.
    for (int p = 0; p < kPilotCount; ++p)
        EXPECT_EQ(std::memcmp(GameData.pilots[p].name, pilots[p].name, sizeof(pilots[p].name)), 0);
}

TEST_F(GameFilesTest, RefusedMapLeavesTheRunningGameUntouched)
{
    const fs::path path = folder / "bad.q7m";
    const Bytes valid = MapBytes(MakeFixtureMap());
    // Building the list saves a game and so overwrites GameData; that does no harm, as the loop
    // loads its own running game for each case. The last two cases go one past the limit: owner 9
    // with 8 camps, and capital area 65 with 64 areas.
    const std::pair<Bytes, const char*> cases[] = {
        {WithByte(valid, 12, '2'), kVersionMessage},
        {Bytes(valid.begin(), valid.end() - 1), kForeignMessage},
        {SavedFixture(0x23, folder / "game.q7d"), kForeignMessage},
        {WithByte(valid, offsetof(MapFileImage, areas) + offsetof(Area, owner), 9), kForeignMessage},
        {WithByte(valid, offsetof(MapFileImage, camps) + offsetof(Camp, capitalArea), 65),
         kForeignMessage},
    };
    for (const auto& [bytes, message] : cases) {
        WriteFile(path, bytes);
        const Bytes running = LoadFixture(0x61);
        headless::UiRecorder().Clear();
        EXPECT_EQ(LoadMapFile(path), 0);
        EXPECT_EQ(Calls(), std::vector<std::string>{message});
        EXPECT_TRUE(ImageOf(GameData) == running);
    }
}

TEST_F(GameFilesTest, HeaderKindNeedsKindAndVersionTogether)
{
    // The span points into the string literal, which lives as long as the program, so it can be
    // passed on without a copy.
    auto bytes = [](std::string_view text) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    EXPECT_EQ(GetHeaderKind(bytes("KorvalisMAP 1.0")), kFileKindMap);
    EXPECT_EQ(GetHeaderKind(bytes("KorvalisGAME2.0")), kFileKindGame);
    // Product, kind and version are all well known here, but a map goes with 1.0 and a game with
    // 2.0, so the crossed pair is unknown.
    EXPECT_EQ(GetHeaderKind(bytes("KorvalisMAP 2.0")), kFileKindUnknown);
    EXPECT_EQ(GetHeaderKind(bytes("KorvalisGAME1.0")), kFileKindUnknown);
    EXPECT_EQ(GetHeaderKind(bytes("KorvalisGAME2")), kFileKindUnknown);
    // The kind is judged before the version: a map offered as a game is foreign, while a game of
    // another version gets the version answer.
    EXPECT_EQ(CheckGameMagic(bytes("KorvalisMAP 1.0")), kMagicForeign);
    EXPECT_EQ(CheckGameMagic(bytes("KorvalisGAME1.0")), kMagicVersion);
    EXPECT_EQ(CheckMapMagic(bytes("KorvalisMAP 2.0")), kMagicVersion);
    EXPECT_EQ(CheckMapMagic(bytes("Korval")), kMagicForeign);
}

TEST_F(GameFilesTest, ProbeTellsMapsFromGames)
{
    const MapFileImage map = MakeFixtureMap();
    WriteFile(folder / "m.q7m", &map, sizeof(map));
    SavedFixture(0x31, folder / "g.q7d");
    WriteFile(folder / "t.txt", Bytes(5, 'a'));
    int kind = -1;
    EXPECT_EQ(ProbeFileKind(folder / "m.q7m", kind), 1);
    EXPECT_EQ(kind, kFileKindMap);
    EXPECT_EQ(ProbeFileKind(folder / "g.q7d", kind), 1);
    EXPECT_EQ(kind, kFileKindGame);
    // The answer 1 says that the file could be read, even one of five bytes; what it holds is told
    // by `kind` alone.
    EXPECT_EQ(ProbeFileKind(folder / "t.txt", kind), 1);
    EXPECT_EQ(kind, kFileKindUnknown);
    EXPECT_EQ(ProbeFileKind(folder / "none", kind), 0);
    EXPECT_EQ(kind, kFileKindUnknown);
}

TEST_F(GameFilesTest, IndexChecksLookOnlyAtRecordsInUse)
{
    FillFixtureGame(GameData, 0x51);
    // Free records may hold anything.
    GameData.troops[0].camp = 0;
    // Far outside the unit types, yet accepted, because camp 0 on the line before marks the record
    // as free.
    GameData.troops[0].unitType = 0xFFFF;
    GameData.divisions[0].camp = 0;
    GameData.divisions[0].areaX = 100;
    GameData.troops[kTroopCount].camp = 200;  // a spare record, never used
    GameData.worldBuildings[301].kind = 0xFF;  // behind the end of the list
    GameData.history.entries[kHistoryCapacity - 1].area = 0xFF;  // behind the count
    EXPECT_EQ(FindBadGameIndex(GameData), "");

    struct Case {
        // The name FindBadGameIndex is expected to answer, in the form record.field.
        const char* field;
        std::function<void(GameBlock&)> damage;
    };
    // Each case damages one field of a record in use, which is why troops, divisions, load tables
    // and participants are taken at 1: their record 0 is free. World building 299 and history
    // entry 199 are the last ones that count, so they also check the end of the loops.
    const Case cases[] = {
        {"Troop.pilot", [](GameBlock& g) { g.troops[1].pilot = kPilotCount; }},
        {"Troop.mk", [](GameBlock& g) { g.troops[1].mk = kMarkCount; }},
        {"Troop.cytbl", [](GameBlock& g) { g.troops[1].cytbl = -1; }},
        {"Troop.unum", [](GameBlock& g) { g.troops[1].unum = int8_t(g.troops[1].umax + 1); }},
        {"Troop.xy", [](GameBlock& g) { g.troops[1].x = kBattleMapSize; }},
        {"Troop.trcno",
         [](GameBlock& g) {
             // For a troop in a garrison, trcno is a garrison number, so its limit is
             // kGarrisonCount instead of the troop count. Without the garrison flag the same value
             // could pass.
             g.troops[1].flag = kTroopDeployed | kTroopInGarrison;
             g.troops[1].trcno = kGarrisonCount + 1;
         }},
        {"Division.areaY", [](GameBlock& g) { g.divisions[1].areaY = kAreaRows; }},
        {"Division.goalX", [](GameBlock& g) { g.divisions[1].goalX = -2; }},
        {"Division.troops", [](GameBlock& g) { g.divisions[1].troops[19] = kTroopCount + 1; }},
        {"Garrison.troops", [](GameBlock& g) { g.garrisons[0].troops[7] = kTroopCount + 1; }},
        {"Building.garrison", [](GameBlock& g) { g.buildings[1].garrison = kGarrisonCount + 1; }},
        {"BattleMap.building", [](GameBlock& g) { g.battleMap[5] |= 0xFF00; }},
        {"TroopAtHex.troop", [](GameBlock& g) { g.troopAtHex[5] = kTroopCount + 1; }},
        {"LoadTable.slotCount", [](GameBlock& g) { g.loadTables[1].slotCount = 9; }},
        {"DevelopEntry.unitType",
         [](GameBlock& g) { g.developLists[7].entries[127].unitType = kUnitTypeCount + 1; }},
        {"GameState.actingCamp", [](GameBlock& g) { g.gameState.actingCamp = 9; }},
        {"WorldBuilding.kind", [](GameBlock& g) { g.worldBuildings[299].kind = 64; }},
        {"HistoryLog.area", [](GameBlock& g) { g.history.entries[199].area = kAreaCount; }},
        {"BattleParticipant.division",
         [](GameBlock& g) { g.battleRecord.participants[1].division = 0; }},
    };
    const GameBlock good = GameData;
    for (const Case& c : cases) {
        // Starts from the good game again; otherwise the damage of an earlier case would be
        // reported first.
        GameData = good;
        c.damage(GameData);
        EXPECT_EQ(FindBadGameIndex(GameData), c.field);
    }
}

TEST_F(GameFilesTest, PreviewReadsHeaderWorldAndLocalDate)
{
    const fs::path mapPath = folder / "m.q7m";
    const MapFileImage map = MakeFixtureMap();
    WriteFile(mapPath, &map, sizeof(map));
    // Written at 13:05:47 local time on 12 March 2026.
    std::tm local {};
    local.tm_year = 2026 - 1900;
    // Months count from 0, so 2 is March; the year above counts from 1900.
    local.tm_mon = 2;
    local.tm_mday = 12;
    local.tm_hour = 13;
    local.tm_min = 5;
    local.tm_sec = 47;
    // Lets mktime find out whether summer time applies, so the test holds in any local time zone.
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    // Sets the time of access and of last change, so the date does not depend on when the test
    // runs.
    ASSERT_EQ(::utimensat(AT_FDCWD, mapPath.c_str(), times, 0), 0);

    static FilePreview preview;
    // A known filler, so that a field the preview does not write can be recognised afterwards.
    std::memset(&preview, 0xAB, sizeof(preview));
    ASSERT_EQ(ReadFilePreview(mapPath, preview), 1);
    EXPECT_EQ(std::memcmp(&preview.header, &map.header, sizeof(map.header)), 0);
    EXPECT_EQ(std::memcmp(preview.worldMap, map.worldMap, sizeof(map.worldMap)), 0);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&preview.gameState)[0], 0xAB);  // a map has none
    EXPECT_EQ(preview.date.year, 2026);
    EXPECT_EQ(preview.date.month, 3);
    EXPECT_EQ(preview.date.day, 12);
    EXPECT_EQ(preview.date.hour, 13);
    EXPECT_EQ(preview.date.minute, 5);
    // The file time has 47 seconds, but the preview gives the even second below it, 46.
    EXPECT_EQ(preview.date.second, 46);

    const fs::path gamePath = folder / "g.q7d";
    // GameData still holds the saved fixture after this call, so the preview can be compared with
    // it directly.
    SavedFixture(0x71, gamePath);
    ASSERT_EQ(ReadFilePreview(gamePath, preview), 1);
    EXPECT_EQ(std::memcmp(&preview.gameState, &GameData.gameState, sizeof(GameState)), 0);
    EXPECT_EQ(std::memcmp(preview.worldMap, GameData.worldMap, sizeof(preview.worldMap)), 0);
}

TEST_F(GameFilesTest, PreviewOfABadFileChangesNothing)
{
    static FilePreview preview;
    std::memset(&preview, 0xAB, sizeof(preview));
    static FilePreview untouched;
    // Copied before any read. The preview is not reset between the three files, so a change by one
    // of them would be caught at once.
    untouched = preview;
    const Bytes game = SavedFixture(0x71, folder / "g.q7d");
    // The cut leaves the magic whole, so the file is known as a game and fails for its length.
    WriteFile(folder / "cut.q7d", Bytes(game.begin(), game.begin() + 1000));
    WriteFile(folder / "t.txt", Bytes(100000, 'a'));
    for (const char* name : {"cut.q7d", "t.txt", "none"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFilePreview(folder / name, preview), 0);
        EXPECT_EQ(std::memcmp(&preview, &untouched, sizeof(preview)), 0);
    }
}

TEST(FileHandleTest, AnUnclosedWriteLeavesTheTargetAlone)
{
    TempFolder folder;
    const fs::path path = folder / "keep.bin";
    WriteFile(path, Bytes{1, 2, 3});
    {
        // The handle goes out of scope without CloseFile, which drops the written bytes together
        // with the temporary file: the count below finds one file.
        FileHandle file;
        ASSERT_EQ(file.CreateForWrite(path), 1);
        EXPECT_EQ(file.WriteBytes("abcdef", 6), 6);
        // 3 is not a valid origin for a seek and gives -1.
        EXPECT_EQ(file.SeekFile(0, 3), -1);
    }
    EXPECT_EQ(ReadFile(path), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    FileHandle file;
    ASSERT_EQ(file.CreateForWrite(path), 1);
    EXPECT_EQ(file.WriteBytes("abcdef", 6), 6);
    // Seeking to the end answers the new position, here the six bytes written.
    EXPECT_EQ(file.SeekFile(0, kSeekEnd), 6);
    // Closing is what puts the new content in place of the old. A second close has nothing left to
    // do and answers 0.
    EXPECT_EQ(file.CloseFile(), 1);
    EXPECT_EQ(file.CloseFile(), 0);
    EXPECT_EQ(ReadFile(path), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
}

}  // namespace
