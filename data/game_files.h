// Game and map files: their formats, the header checks, the readers and writers of
// both game-file paths, the map reader, the kind probe and the file preview.
//
// A file is read whole into a scratch image first; only when its length, its header
// and the index fields of its records pass is it copied over the tables, so a refused
// file leaves the running game exactly as it was. A file longer than its format is
// read only as far as the format goes. Writes go through FileHandle's safe replacement.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "data/campaign_tables.h"  // kFileKind*
#include "data/file_handle.h"
#include "data/game_block.h"

inline constexpr int kMapFileBytes = 76896;             ///< header and the five map tables
inline constexpr int kGameFileBytes = kGameBlockBytes;  ///< the whole game block
inline constexpr int kMagicBytes = 15;                  ///< product, kind and version
inline constexpr int kMagicKindBytes = 12;              ///< product and kind, before the version
inline constexpr int kMagicReadBytes = 16;              ///< what the checks and the probe read
inline constexpr std::string_view kMapMagic = "KorvalisMAP 1.0";
inline constexpr std::string_view kGameMagic = "KorvalisGAME2.0";
inline constexpr std::string_view kEmergencySaveName = "Q7GAMEM.TMP";

#pragma pack(push, 1)

/// A map file byte for byte: the header and the tables of a world before play.
struct MapFileImage {
    FileHeader header;
    uint8_t worldMap[kWorldSize * kWorldSize];
    Area areas[kAreaCount];
    PlaceName placeNames[kPlaceNameCount];
    WorldBuilding worldBuildings[kWorldBuildingCount];
    Camp camps[kCampCount];
};
static_assert(sizeof(MapFileImage) == kMapFileBytes);
static_assert(offsetof(MapFileImage, worldMap) == 96);
static_assert(offsetof(MapFileImage, areas) == 65632);
static_assert(offsetof(MapFileImage, placeNames) == 67680);
static_assert(offsetof(MapFileImage, worldBuildings) == 71776);
static_assert(offsetof(MapFileImage, camps) == 75872);

#pragma pack(pop)

/// What the file dialog previews of a map or game file.
struct FilePreview {
    FileHeader header;                          ///< the file's header
    GameState gameState;                        ///< filled only for a game file
    uint8_t worldMap[kWorldSize * kWorldSize];  ///< the file's world map
    FileDate date;                              ///< last written, local time
};

// The last file error: which message ShowFileError shows.
enum FileError : int {
    kFileErrorMissing = 0,  ///< "指定ファイルが無いようです"
    kFileErrorForeign = 1,  ///< "ファイルが違います"
    kFileErrorVersion = 2,  ///< "マップのバージョンが違います"
    kFileErrorWrite = 3,    ///< "書き込めません"
};
void SetFileError(int error);
int GetFileError();

// Answers of the magic checks.
inline constexpr int kMagicMatches = 0;
inline constexpr int kMagicForeign = 1;  ///< product name or kind differ, or too short
inline constexpr int kMagicVersion = 2;  ///< only the version differs

/// Compares the first bytes of a file with "KorvalisMAP 1.0"; answers kMagic*.
int CheckMapMagic(std::span<const uint8_t> bytes);
/// Compares the first bytes of a file with "KorvalisGAME2.0"; answers kMagic*.
int CheckGameMagic(std::span<const uint8_t> bytes);
/// kFileKindMap, kFileKindGame, or kFileKindUnknown when product, kind and version do
/// not belong together (or fewer than 15 bytes are given).
int GetHeaderKind(std::span<const uint8_t> bytes);

/// Reads a file's first bytes into `kind` (kFileKind*). Answers 1 when the file could
/// be read; 0 (kind unknown) when it cannot be opened or read.
int ProbeFileKind(const std::filesystem::path& path, int& kind);

// Block readers and writers on an open file. A refused file sets the last file error
// and changes no table.

/// Reads a map file over the map tables and clears GameState bytes 0..5.
int ReadMapBlocks(FileHandle& file);
/// Reads a game file over the whole game block.
int ReadGameBlocks(FileHandle& file);
/// Writes the game block with "KorvalisGAME2.0" and a zero flag byte in front.
/// Answers 1 only when every write succeeded.
int WriteGameBlocks(FileHandle& file);

// Path A: the file dialogs and the emergency save. Open failures answer 0 silently;
// a refused file shows its file error.

/// Opens a map as a new game. Answers 1 when opened.
int LoadMapFile(const std::filesystem::path& path);
/// Loads a saved game. Answers 1 when loaded; the path becomes the current game path.
int LoadGameFile(const std::filesystem::path& path);
/// What every way of loading a game does once its file is in the tables: the loaded game's
/// state taken over, the world overview and the sight rebuilt.
void SetUpLoadedGame();
/// Saves the game; no message on failure (the caller shows one). Answers 1 when saved.
int SaveGameFile(const std::filesystem::path& path);
/// Where a file the game writes for itself lives: beside the program, or the per-user
/// data folder when the program's folder cannot be written.
std::filesystem::path GetProgramFilePath(std::string_view fileName);

// Path B: the command line and the overwrite command. Every failure shows its
// file error.

/// Reads a game file over the game block; answers 0 when read, -1 when not. It does
/// not set up the loaded game; the caller does.
int ReadGameFile(const std::filesystem::path& path);
/// Writes the game block as held in memory (its flag byte included); answers 0 when
/// written, -1 when not ("書き込めません" shown).
int WriteGameFile(const std::filesystem::path& path);

/// Reads the preview of a map or game file. Answers 1 when the whole preview was read;
/// on 0 `preview` is unchanged. For a map file the game state stays as it was.
int ReadFilePreview(const std::filesystem::path& path, FilePreview& preview);
