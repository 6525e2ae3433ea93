// The settings file: options and window rectangles, read once at start, written at exit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

/// A window rectangle in screen pixels (right and bottom exclusive).
struct WindowRect {
    int left = 0;    ///< left edge
    int top = 0;     ///< top edge
    int right = 0;   ///< left + width
    int bottom = 0;  ///< top + height
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

/// The windows whose rectangles the settings keep, in the order they are written.
enum SettingsWindow : int {
    kWinFullMap, kWinSelTroop, kWinSelCorp, kWinCommandMenu, kWinMainFrame, kWinHQMap,
    kWinWorldMap,                                   // the placed group ends here
    kWinViewMap, kWinLineMap, kWinUnitSetup, kWinAreaList, kWinCampList, kWinMoveList,
    kWinUnitList, kWinPilotList, kWinHexList, kWinMoveCorp, kWinHistList, kWinDivList,
    kWinCorpList, kWinWeaponList,                   // the plain group ends here
    kWinTroopList,                                  // kept for one run only, no key
    kSettingsWindows,
};

// Bits of the option words.
inline constexpr std::uint8_t kViewRealHexes = 0x01;  ///< ViewHexType "REAL"
inline constexpr std::uint8_t kViewHexFrames = 0x02;  ///< ViewHexMode "ON"
inline constexpr std::uint16_t kGameFog = 0x0001;     ///< GameMode1: fog of war
inline constexpr std::uint16_t kGameNoticeSounds = 0x0010;  ///< GameMode1: report bell, level-up sound

struct GameSettings {
    std::uint8_t viewHexSize = 1;     ///< the view map's hex-size index 0..3
    std::uint8_t viewFlags = kViewRealHexes;  ///< kView* bits
    int viewX = 0;                    ///< the view map's origin
    int viewY = 0;
    std::uint8_t viewSight = 0;       ///< sight layer 0..3
    std::uint16_t gameMode1 = 19;     ///< kGame* bits; others carried along
    std::uint16_t gameMode2 = 27;     ///< carried along
    std::uint8_t fightMode1 = 3;      ///< fight display choice
    std::uint8_t fightMode2 = 2;      ///< carried along
    std::int32_t supplyMode = 0;      ///< 0 automatic, 1 manual replenishment
    std::int32_t wallMode = 1;        ///< wallpaper on (1) or off (0)
    std::int8_t fontMode = 0;         ///< table font choice 0..2
    WindowRect windows[kSettingsWindows] = {};  ///< by SettingsWindow
};

extern GameSettings TheSettings;

/// The cell of the frame's font that the default rectangles are measured in.
struct CharCellSize {
    int width = 8;    ///< average character width
    int height = 16;  ///< character height with external leading
};

/// Sets every default: the music and sound modes, the options and the rectangles.
/// Whether fog of war is on (bit 0 of `GameMode1`).
bool IsFogOfWarOn();

void SetDefaultSettings(CharCellSize cell);
/// Reads the file (when it exists) over the defaults; the placed windows are kept on
/// a screen of `screenWidth` x `screenHeight`.
void ReadSettings(const std::filesystem::path& file, CharCellSize cell, int screenWidth,
                  int screenHeight);
/// Writes every key; answers false when the probe write failed (nothing written).
bool WriteSettings(const std::filesystem::path& file);
/// Reads (write 0) or writes (write 1) the settings file of the program.
int ReadWriteSettings(int write, CharCellSize cell, int screenWidth, int screenHeight);

/// A rectangle text "left,top,width,height" as the file holds it, or nothing when
/// it is invalid.
std::optional<WindowRect> ParseRectangle(std::string_view text);
/// Places a rectangle on a screen of W x H, keeping its size.
WindowRect PlaceOnScreen(WindowRect rect, int screenWidth, int screenHeight);
/// The settings file's `CDPath`, or "" when the file or the key is missing.
std::string ReadCdPathSetting(const std::filesystem::path& file);

inline constexpr const char* kSettingsSection = "Korvalis";
