// The settings file: every key, default and range, and the rectangle texts.
#include "shell/settings.h"

#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

#include "plat/profile.h"
#include "shell/data_files.h"
#include "shell/sound.h"

// Loads the game's settings from a profile file into TheSettings and writes them back.
// ReadSettings first resets everything to defaults and then replaces what the file supplies: the
// value keys, then the window rectangles, which are parsed, given a forced size where the table
// has one, and moved onto the screen. A missing file or an unreadable rectangle therefore leaves
// the default standing. The music and sound modes live outside TheSettings and are set and saved
// alongside it. The window tables and TheSettings.windows share one window number as their index.
GameSettings TheSettings;

namespace {

namespace fs = std::filesystem;

// The position is the mode number: ModeOfWord returns it and WriteSettings looks the word up by
// it, so reordering would change what saved files mean.
constexpr const char* kModeWords[] = {"OFF", "ON", "AUTO", "ON2"};
// Having no digits, this word fails ParseNumbers, which is how a missing key and a dropped window
// both end up with no rectangle.
constexpr const char* kNoValue = "Not";            ///< the text of a rectangle without a value
// Longer texts are cut to this length, not refused.
constexpr size_t kMaxValueText = 29;               ///< value keys are read up to this length
constexpr size_t kMaxRectText = 31;                ///< rectangle keys likewise
constexpr size_t kMaxNumberText = 32;              ///< one number of a rectangle text
constexpr std::uint8_t kHexSizeMissing = 2;        ///< ViewHexSize when absent or out of range
// The highest size accepted, so 0..3 are valid.
constexpr int kHexSizeLimit = 3;
constexpr int kSightLimit = 3;

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters alone, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

int ModeOfWord(std::string_view word)
{
    // Starts at 1 because OFF needs no test: it, an empty text and any unknown word all end as
    // kSoundOff.
    for (int mode = 1; mode < 4; ++mode)
        if (SameWord(word, kModeWords[mode]))
            return mode;
    return kSoundOff;
}

/// How a window's rectangle is read: forced to a size, dropped, or taken as it is.
struct WindowKey {
    // A null key is skipped on reading and writing, so the troop table has its default rectangle
    // after every ReadSettings.
    const char* key;    ///< the setting's name; null for the troop table
    bool placed;        ///< kept on the screen when read
    bool dropped;       ///< belongs to no window: read, then forgotten
    int forcedWidth;    ///< 0 = the file's width
    // With a cell 16 high, FullMapWin becomes 16 + 136 = 152 high.
    int forcedHeightBase;  ///< height = cell height + this; used when forcedWidth != 0
};

// Rows must stay in the same order as kDefaultRects; a new window needs a row in both.
constexpr WindowKey kWindowKeys[kSettingsWindows] = {
    {"FullMapWin", true, false, 135, 136},
    {"SelTroopWin", true, false, 0, 0},
    {"SelCorpWin", true, true, 135, 136},
    {"CommandMenuWin", true, true, 82, 104},
    {"MainFrameWin", true, false, 0, 0},
    {"HQMapWin", true, false, 0, 0},
    {"WorldMapWin", true, false, 298, 332},
    {"ViewMapWin", false, false, 0, 0},
    {"LineMapWin", false, false, 0, 0},
    {"UnitSetupWin", false, false, 0, 0},
    {"AreaListWin", false, false, 0, 0},
    {"CampListWin", false, false, 0, 0},
    {"MoveListWin", false, false, 0, 0},
    {"UnitListWin", false, false, 0, 0},
    {"PilotListWin", false, false, 0, 0},
    {"HexListWin", false, false, 0, 0},
    {"MoveCorpWin", false, true, 0, 0},
    {"HistListWin", false, false, 0, 0},
    {"DivListWin", false, false, 0, 0},
    {"CorpListWin", false, true, 0, 0},
    {"WeaponListWin", false, false, 0, 0},
    {nullptr, false, false, 0, 0},
};

/// Default rectangle: right and bottom may grow with the cell (multiples of it).
struct DefaultRect {
    int left, top;
    // These are edges, not sizes. With an 8 x 16 cell SelTroopWin gets right 0 + 22 * 8 = 176 and
    // bottom 68 + 8 * 16 = 196.
    int right, rightPerCellWidth;
    int bottom, bottomPerCellHeight;
};
// A row of zeros is an empty rectangle. Saved, it becomes "0,0,0,0", which ParseRectangle refuses
// for its zero width, so the next read keeps the default again.
constexpr DefaultRect kDefaultRects[kSettingsWindows] = {
    {2, 2, 270, 0, 270, 2},    // FullMapWin
    {2, 2, 0, 22, 68, 8},      // SelTroopWin
    {0, 0, 0, 0, 0, 0},        // SelCorpWin
    {0, 0, 0, 0, 0, 0},        // CommandMenuWin
    {0, 0, 800, 0, 512, 0},    // MainFrameWin
    {0, 0, 0, 0, 0, 0},        // HQMapWin
    {10, 10, 380, 0, 222, 1},  // WorldMapWin
    {10, 10, 380, 0, 222, 1},  // ViewMapWin
    {10, 10, 380, 0, 222, 1},  // LineMapWin
    {0, 0, 400, 0, 150, 1},    // UnitSetupWin
    {4, 100, 330, 0, 320, 1},  // AreaListWin
    {4, 100, 410, 0, 300, 1},  // CampListWin
    {10, 10, 430, 0, 172, 1},  // MoveListWin
    {100, 10, 480, 0, 200, 1}, // UnitListWin
    {100, 10, 280, 0, 222, 1}, // PilotListWin
    {100, 10, 200, 0, 222, 1}, // HexListWin
    {0, 0, 0, 0, 0, 0},        // MoveCorpWin
    {100, 10, 200, 0, 240, 0}, // HistListWin
    {100, 10, 240, 0, 200, 1}, // DivListWin
    {0, 0, 0, 0, 0, 0},        // CorpListWin
    {10, 10, 450, 0, 285, 0},  // WeaponListWin
    {100, 10, 480, 0, 200, 1}, // the troop table
};

WindowRect DefaultRectOf(int window, CharCellSize cell)
{
    // The window number is not checked here; it must be below kSettingsWindows.
    const DefaultRect& d = kDefaultRects[window];
    return {d.left, d.top, d.right + d.rightPerCellWidth * cell.width,
            d.bottom + d.bottomPerCellHeight * cell.height};
}

/// Exactly `count` comma-separated numbers; spaces and tabs anywhere. Negative
/// numbers are accepted (windows left of or above the screen are kept).
bool ParseNumbers(std::string_view text, int count, long long* out)
{
    int field = 0;
    long long value = 0;
    bool negative = false, hasDigits = false, hasSign = false;
    size_t fieldChars = 0;
    for (char c : text) {
        // Blanks are dropped even between digits, so "1 2" reads as 12.
        if (c == ' ' || c == '\t')
            continue;
        if (c == ',') {
            // Refusing a surplus comma also keeps the writes within `out`. An empty field before a
            // comma counts as 0, so ",,300,200" gives 0, 0, 300, 200, but a lone minus sign is
            // refused.
            if (field >= count - 1 || (hasSign && !hasDigits))
                return false;
            // Fields are stored as they complete, so `out` may be partly filled when the result is
            // false.
            out[field++] = negative ? -value : value;
            value = 0;
            negative = hasDigits = hasSign = false;
            fieldChars = 0;
            continue;
        }
        if (++fieldChars > kMaxNumberText)
            return false;
        // A minus is accepted once, ahead of the digits; a plus sign falls through to the refusal
        // below.
        if (c == '-' && !hasDigits && !hasSign) {
            negative = hasSign = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Testing after each digit also keeps the 64-bit value from overflowing on a long row of
        // digits.
        if (value > std::numeric_limits<int>::max())
            return false;  // refuse what does not fit a 32-bit number
        hasDigits = true;
    }
    if (field != count - 1 || !hasDigits)
        return false;  // a last field without digits, or too few fields
    out[field] = negative ? -value : value;
    return true;
}

std::string ReadText(std::string_view key, std::string_view fallback, size_t limit,
                     const fs::path& file)
{
    std::string text = plat::GetProfileString(kSettingsSection, key, fallback, file);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

int ReadInt(std::string_view key, int fallback, const fs::path& file)
{
    return plat::GetProfileInt(kSettingsSection, key, fallback, file);
}

void ReadValueKeys(const fs::path& file)
{
    GameSettings& s = TheSettings;
    SetBgmMode(ModeOfWord(ReadText("Bgm", "AUTO", kMaxValueText, file)));
    SoundSetting = static_cast<std::uint8_t>(ModeOfWord(ReadText("Sound", "ON", kMaxValueText, file)));

    // The cast to an unsigned byte lets one comparison catch negatives too: -1 becomes 255 and is
    // replaced by 2.
    const auto hexSize = static_cast<std::uint8_t>(ReadInt("ViewHexSize", kHexSizeMissing, file));
    s.viewHexSize = hexSize <= kHexSizeLimit ? hexSize : kHexSizeMissing;
    // Cleared first, so that the two words below alone decide the flags.
    s.viewFlags = 0;
    // Any word but REAL means the simple type, so the fallback's spelling matters just for
    // matching what WriteSettings stores.
    if (SameWord(ReadText("ViewHexType", "SINPLE", kMaxValueText, file), "REAL"))
        s.viewFlags |= kViewRealHexes;
    if (SameWord(ReadText("ViewHexMode", "OFF", kMaxValueText, file), "ON"))
        s.viewFlags |= kViewHexFrames;
    long long origin[2];
    // If the text does not parse, the view position keeps the default set before this call.
    if (ParseNumbers(ReadText("ViewPosition", kNoValue, kMaxValueText, file), 2, origin)) {
        s.viewX = static_cast<int>(origin[0]);
        s.viewY = static_cast<int>(origin[1]);
    }
    const auto sight = static_cast<std::uint8_t>(ReadInt("ViewSight", 0, file));
    s.viewSight = sight <= kSightLimit ? sight : 0;
    // The fog bit is dropped on reading although WriteSettings saves it, so IsFogOfWarOn is false
    // right after a file is read.
    s.gameMode1 = static_cast<std::uint16_t>(ReadInt("GameMode1", 19, file) & ~kGameFog);
    s.gameMode2 = static_cast<std::uint16_t>(ReadInt("GameMode2", 27, file));
    s.fightMode1 = static_cast<std::uint8_t>(ReadInt("FightMode1", 3, file));
    s.fightMode2 = static_cast<std::uint8_t>(ReadInt("FightMode2", 2, file));
    s.supplyMode = ReadInt("SupplyMode", 0, file);
    s.wallMode = ReadInt("WallMode", 1, file);
    s.fontMode = static_cast<std::int8_t>(ReadInt("FontMode", 0, file));
}

void ReadWindowKeys(const fs::path& file, CharCellSize cell, int screenWidth, int screenHeight)
{
    for (int window = 0; window < kSettingsWindows; ++window) {
        const WindowKey& k = kWindowKeys[window];
        if (!k.key)
            continue;
        const std::optional<WindowRect> parsed =
            ParseRectangle(ReadText(k.key, kNoValue, kMaxRectText, file));
        // Skipping leaves the default rectangle that SetDefaultSettings stored.
        if (!parsed || k.dropped)
            continue;
        WindowRect rect = *parsed;
        // Must come before the placing, which needs the final size. "700,10,300,200" for
        // FullMapWin on a screen 800 wide first becomes 700..835 and is then moved to 665..800.
        if (k.forcedWidth) {
            rect.right = rect.left + k.forcedWidth;
            rect.bottom = rect.top + cell.height + k.forcedHeightBase;
        }
        if (k.placed)
            rect = PlaceOnScreen(rect, screenWidth, screenHeight);
        TheSettings.windows[window] = rect;
    }
}

std::string RectText(const WindowRect& r)
{
    char text[64];
    // The file holds width and height instead of right and bottom: edges 10, 20, 110, 70 are
    // written as "10,20,100,50", and ParseRectangle adds them up again.
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.Width(), r.Height());
    return text;
}

/// Moves the span low..high (`extent` long) back inside 0..limit along one axis: first
/// off the far edge, then off the near one, so a span wider than the screen keeps its
/// near edge at 0.
void KeepOnScreenAxis(int& low, int& high, int extent, int limit)
{
    // A span 700..900 on a limit of 800 moves to 600..800. One of 0..1000 first becomes -200..800,
    // and the second step then makes it 0..1000, still at full length.
    if (high > limit) {
        high = limit;
        low = limit - extent;
    }
    if (low < 0) {
        low = 0;
        high = extent;
    }
}

}  // namespace

std::optional<WindowRect> ParseRectangle(std::string_view text)
{
    long long n[4];
    // Width and height must be at least 1, while left and top may be negative.
    if (!ParseNumbers(text, 4, n) || n[2] < 1 || n[3] < 1)
        return std::nullopt;
    // Added in 64 bits so that the test sees the true sum: 2147483000 + 1000 would not fit an int.
    const long long right = n[0] + n[2], bottom = n[1] + n[3];
    if (right > std::numeric_limits<int>::max() || bottom > std::numeric_limits<int>::max())
        return std::nullopt;
    return WindowRect{int(n[0]), int(n[1]), int(right), int(bottom)};
}

WindowRect PlaceOnScreen(WindowRect r, int screenWidth, int screenHeight)
{
    const int width = r.Width(), height = r.Height();
    KeepOnScreenAxis(r.left, r.right, width, screenWidth);
    KeepOnScreenAxis(r.top, r.bottom, height, screenHeight);
    return r;
}

void SetDefaultSettings(CharCellSize cell)
{
    // A fresh object discards all earlier values, so repeated reads do not mix.
    TheSettings = GameSettings{};
    for (int window = 0; window < kSettingsWindows; ++window)
        TheSettings.windows[window] = DefaultRectOf(window, cell);
    // The two sound modes are not part of GameSettings and need their own reset.
    SetBgmMode(kSoundAuto);
    SoundSetting = kSoundOn;
}

void ReadSettings(const fs::path& file, CharCellSize cell, int screenWidth, int screenHeight)
{
    // Has to run first, because the readers below leave a window or view position untouched when
    // its text is unusable.
    SetDefaultSettings(cell);
    std::error_code error;
    // With the error code, a failed file check does not throw; it counts as no file.
    if (!fs::is_regular_file(file, error))
        return;
    ReadValueKeys(file);
    ReadWindowKeys(file, cell, screenWidth, screenHeight);
}

bool WriteSettings(const fs::path& file)
{
    auto write = [&file](std::string_view key, const std::string& value) {
        return plat::WriteProfileString(kSettingsSection, key, value, file);
    };
    // A trial write: if it fails, nothing further is tried. The real music mode replaces this
    // value straight after.
    if (!write("Bgm", "AUTO"))
        return false;
    const GameSettings& s = TheSettings;
    bool ok = write("Bgm", kModeWords[BgmMode()]);
    // Using &= on the results still runs every later write after a failure; the failure shows in
    // the return value.
    ok &= write("Sound", kModeWords[SoundSetting & kBgmModeMask]);
    ok &= write("ViewHexSize", std::to_string(int(static_cast<std::int8_t>(s.viewHexSize))));
    ok &= write("ViewHexType", (s.viewFlags & kViewRealHexes) ? "REAL" : "SINPLE");
    ok &= write("ViewHexMode", (s.viewFlags & kViewHexFrames) ? "ON" : "OFF");
    ok &= write("ViewPosition", std::to_string(s.viewX) + "," + std::to_string(s.viewY));
    ok &= write("ViewSight", std::to_string(int(static_cast<std::int8_t>(s.viewSight))));
    ok &= write("GameMode1", std::to_string(s.gameMode1));
    ok &= write("GameMode2", std::to_string(s.gameMode2));
    ok &= write("FightMode1", std::to_string(s.fightMode1));
    ok &= write("FightMode2", std::to_string(s.fightMode2));
    ok &= write("SupplyMode", std::to_string(s.supplyMode));
    ok &= write("WallMode", std::to_string(s.wallMode));
    ok &= write("FontMode", std::to_string(int(s.fontMode)));
    for (int window = 0; window < kSettingsWindows; ++window) {
        const WindowKey& k = kWindowKeys[window];
        // Dropped windows are written as kNoValue, replacing any rectangle the file had for them.
        if (k.key)
            ok &= write(k.key, k.dropped ? std::string(kNoValue) : RectText(s.windows[window]));
    }
    return ok;
}

std::string ReadCdPathSetting(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return {};
    // Leaves TheSettings alone, so it can be called without disturbing loaded settings.
    return ReadText("CDPath", "", 255, file);
}

int ReadWriteSettings(int write, CharCellSize cell, int screenWidth, int screenHeight)
{
    const fs::path file = SettingsFilePath();
    if (write)
        return WriteSettings(file) ? 1 : 0;
    // Reading reports 1 even without a file, since the defaults are then in place; 0 comes solely
    // from a failed write.
    ReadSettings(file, cell, screenWidth, screenHeight);
    return 1;
}

bool IsFogOfWarOn() { return (TheSettings.gameMode1 & kGameFog) != 0; }
