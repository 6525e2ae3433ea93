// Game and map files: header checks, the two game-file paths, the map reader, the kind
// probe and the file preview.
#include "data/game_files.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "data/area_summaries.h"
#include "data/file_commands.h"
#include "data/game_file_checks.h"
#include "data/game_setup.h"
#include "data/layer_hooks.h"
#include "data/master_data_files.h"
#include "shell/data_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAccepted = -1;          ///< a checked image that may be taken in
constexpr int kClearedStateBytes = 6;  ///< GameState bytes a map read clears: camp .. turn

int lastFileError = kFileErrorMissing;

// Scratch images: a file is read here whole and checked before it replaces anything. On a
// cache line's start, like the game block, so that the copy into it moves whole lines.
constexpr std::size_t kCacheLine = 64;
alignas(kCacheLine) GameBlock gameScratch;
alignas(kCacheLine) MapFileImage mapScratch;

/// Brackets every group of tables while a whole file is taken in or written out.
struct TableLock {
    TableLock()
    {
        LockMapData();
        LockWorldMapData();
        LockBattleMapData();
        LockDevelopData();
        LockPilotData();
        LockTroopData();
    }
    ~TableLock()
    {
        UnlockTroopData();
        UnlockPilotData();
        UnlockDevelopData();
        UnlockBattleMapData();
        UnlockWorldMapData();
        UnlockMapData();
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
};

std::span<const uint8_t> Bytes(const void* data, std::size_t count)
{
    return {static_cast<const uint8_t*>(data), count};
}

/// The leading bytes of an image of which `got` bytes were read, as far as the
/// magic checks look.
std::span<const uint8_t> MagicOf(const void* image, long got)
{
    return Bytes(image, std::size_t(std::min<long>(got, kMagicReadBytes)));
}

int CheckMagic(std::span<const uint8_t> bytes, std::string_view magic)
{
    // Too short to hold the whole magic counts as another file, not another version.
    if (bytes.size() < std::size_t(kMagicBytes) ||
        std::memcmp(bytes.data(), magic.data(), kMagicKindBytes) != 0)
        return kMagicForeign;
    if (std::memcmp(bytes.data() + kMagicKindBytes, magic.data() + kMagicKindBytes,
                    kMagicBytes - kMagicKindBytes) != 0)
        return kMagicVersion;
    return kMagicMatches;
}

// A failed magic check answers the file error it stands for.
static_assert(kMagicForeign == kFileErrorForeign && kMagicVersion == kFileErrorVersion);

/// kAccepted, or the file error that refuses a game image of `got` bytes.
int JudgeGameImage(const GameBlock& image, long got)
{
    if (got < 0)
        return kFileErrorMissing;
    if (int magic = CheckGameMagic(MagicOf(&image, got)); magic != kMagicMatches)
        return magic;
    if (got < kGameFileBytes || !FindBadGameIndex(image).empty())
        return kFileErrorForeign;
    return kAccepted;
}

int JudgeMapImage(const MapFileImage& image, long got)
{
    if (got < 0)
        return kFileErrorMissing;
    if (int magic = CheckMapMagic(MagicOf(&image, got)); magic != kMagicMatches)
        return magic;
    if (got < kMapFileBytes || !FindBadMapIndex(image).empty())
        return kFileErrorForeign;
    return kAccepted;
}

void TakeGameImage(const GameBlock& image)
{
    TableLock lock;
    std::memcpy(&GameData, &image, sizeof(GameBlock));
    RunAfterLoad(AfterLoadStep::kTablesReplaced);
}

void TakeMapImage(const MapFileImage& image)
{
    TableLock lock;
    std::memset(&GameData.gameState, 0, kClearedStateBytes);
    GameData.header = image.header;
    std::memcpy(GameData.worldMap, image.worldMap, sizeof(image.worldMap));
    std::memcpy(GameData.areas, image.areas, sizeof(image.areas));
    std::memcpy(GameData.placeNames, image.placeNames, sizeof(image.placeNames));
    std::memcpy(GameData.worldBuildings, image.worldBuildings, sizeof(image.worldBuildings));
    std::memcpy(GameData.camps, image.camps, sizeof(image.camps));
    RunAfterLoad(AfterLoadStep::kTablesReplaced);
}

/// Sets the last file error from a judgement; answers whether the image may be taken.
bool Accept(int judgement)
{
    if (judgement == kAccepted)
        return true;
    SetFileError(judgement);
    return false;
}

/// Reads exactly `count` bytes; a short or failed read sets the last file error.
bool ReadPart(FileHandle& file, void* buffer, std::size_t count)
{
    long got = file.ReadBytes(buffer, count);
    if (got == long(count))
        return true;
    SetFileError(got < 0 ? kFileErrorMissing : kFileErrorForeign);
    return false;
}

void SetCurrentGamePath(const fs::path& path)
{
    CurrentGamePath = path;
}

}  // namespace

void SetFileError(int error) { lastFileError = error; }
int GetFileError() { return lastFileError; }

int CheckMapMagic(std::span<const uint8_t> bytes) { return CheckMagic(bytes, kMapMagic); }
int CheckGameMagic(std::span<const uint8_t> bytes) { return CheckMagic(bytes, kGameMagic); }

int GetHeaderKind(std::span<const uint8_t> bytes)
{
    if (CheckMapMagic(bytes) == kMagicMatches)
        return kFileKindMap;
    if (CheckGameMagic(bytes) == kMagicMatches)
        return kFileKindGame;
    return kFileKindUnknown;
}

int ProbeFileKind(const fs::path& path, int& kind)
{
    kind = kFileKindUnknown;
    FileHandle file;
    if (!file.OpenForRead(path))
        return 0;
    uint8_t head[kMagicReadBytes];
    long got = file.ReadBytes(head, sizeof(head));
    if (got < 0) {
        SetFileError(kFileErrorMissing);
        return 0;
    }
    kind = GetHeaderKind(Bytes(head, std::size_t(got)));
    return 1;
}

int ReadMapBlocks(FileHandle& file)
{
    long got = file.RewindFile() == 0 ? file.ReadBytes(&mapScratch, sizeof(mapScratch)) : -1;
    if (!Accept(JudgeMapImage(mapScratch, got)))
        return 0;
    TakeMapImage(mapScratch);
    return 1;
}

int ReadGameBlocks(FileHandle& file)
{
    long got = file.RewindFile() == 0 ? file.ReadBytes(&gameScratch, sizeof(gameScratch)) : -1;
    if (!Accept(JudgeGameImage(gameScratch, got)))
        return 0;
    TakeGameImage(gameScratch);
    return 1;
}

int WriteGameBlocks(FileHandle& file)
{
    // The magic and a zero flag byte; then the header's own bytes and the 21 tables.
    uint8_t head[kMagicReadBytes] = {};
    std::memcpy(head, kGameMagic.data(), kMagicBytes);
    const auto* image = reinterpret_cast<const uint8_t*>(&GameData);
    TableLock lock;
    return file.RewindFile() == 0 && file.WriteBytes(head, sizeof(head)) >= 0 &&
           file.WriteBytes(image + sizeof(head), sizeof(GameBlock) - sizeof(head)) >= 0;
}

int LoadMapFile(const fs::path& path)
{
    FileHandle file;
    if (!file.OpenForRead(path))
        return 0;
    if (!ReadMapBlocks(file)) {
        ShowFileError(GetFileError());
        return 0;
    }
    file.CloseFile();
    ReloadPilotData();
    InitNewGame();
    RunAfterLoad(AfterLoadStep::kWorldOverview);
    CountPlacedDivisions();
    UpdateAreaSight();
    RunAfterLoad(AfterLoadStep::kMoveSelection);
    RunAfterLoad(AfterLoadStep::kSightMarks);
    return 1;
}

int LoadGameFile(const fs::path& path)
{
    FileHandle file;
    if (!file.OpenForRead(path))
        return 0;
    if (!ReadGameBlocks(file)) {
        ShowFileError(GetFileError());
        return 0;
    }
    file.CloseFile();
    SetCurrentGamePath(path);
    SetUpLoadedGame();
    return 1;
}

void SetUpLoadedGame()
{
    StartLoadedGame();
    RunAfterLoad(AfterLoadStep::kWorldOverview);
    RunAfterLoad(AfterLoadStep::kMoveSelection);
    RunAfterLoad(AfterLoadStep::kSightMarks);
}

int SaveGameFile(const fs::path& path)
{
    FileHandle file;
    if (!file.CreateForWrite(path))
        return 0;
    if (!WriteGameBlocks(file) || !file.CloseFile())
        return 0;  // the file being replaced is left as it was
    SetCurrentGamePath(path);
    return 1;
}

fs::path GetProgramFilePath(std::string_view fileName)
{
    return WritableFilePath(fileName, UserFileKind::Data);
}

int ReadGameFile(const fs::path& path)
{
    int fd = OpenRegularFile(path);
    if (fd < 0) {
        ShowFileError(kFileErrorMissing);
        return -1;
    }
    long got = ReadFully(fd, &gameScratch, sizeof(gameScratch));
    ::close(fd);
    int judgement = JudgeGameImage(gameScratch, got);
    if (judgement != kAccepted) {
        ShowFileError(judgement);
        return -1;
    }
    TakeGameImage(gameScratch);
    SetCurrentGamePath(path);
    return 0;
}

int WriteGameFile(const fs::path& path)
{
    fs::path temp;
    int fd = OpenReplacement(path, temp);
    if (fd < 0) {
        ShowFileError(kFileErrorWrite);
        return -1;
    }
    // The block as held in memory, then the magic over its first bytes; the flag
    // byte behind the magic stays as the last file read left it.
    bool written;
    {
        TableLock lock;
        written = WriteFully(fd, &GameData, sizeof(GameBlock)) && ::lseek(fd, 0, SEEK_SET) == 0 &&
                  WriteFully(fd, kGameMagic.data(), kMagicBytes);
    }
    if (!written) {
        AbandonReplacement(fd, temp);
        ShowFileError(kFileErrorWrite);
        return -1;
    }
    if (!CommitReplacement(fd, temp, path)) {
        ShowFileError(kFileErrorWrite);
        return -1;
    }
    SetCurrentGamePath(path);
    return 0;
}

int ReadFilePreview(const fs::path& path, FilePreview& preview)
{
    static FilePreview scratch;
    FileHandle file;
    if (!file.OpenForRead(path))
        return 0;
    if (!ReadPart(file, &scratch.header, sizeof(scratch.header)))
        return 0;
    int kind = GetHeaderKind(Bytes(&scratch.header, sizeof(scratch.header)));
    if (kind == kFileKindUnknown)
        return 0;
    if (kind == kFileKindGame && !ReadPart(file, &scratch.gameState, sizeof(scratch.gameState)))
        return 0;
    if (!ReadPart(file, scratch.worldMap, sizeof(scratch.worldMap)))
        return 0;
    FileDate date {};
    if (!file.GetFileDate(date))
        return 0;
    preview.header = scratch.header;
    if (kind == kFileKindGame)
        preview.gameState = scratch.gameState;
    std::memcpy(preview.worldMap, scratch.worldMap, sizeof(scratch.worldMap));
    preview.date = date;
    return 1;
}
