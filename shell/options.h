// The options dialog's groups and click rules, and what changing the options rebuilds.
#pragma once

#include <array>

/// One radio button of the dialog.
struct OptionButton {
    int id = 0;                ///< 0 = no button in this slot
    const char* text = nullptr;
};

/// One group box: its buttons set one setting to (button id − base).
struct OptionGroup {
    int id;
    const char* caption;
    int base;                           ///< the id of value 0
    std::array<OptionButton, 3> buttons;  ///< top to bottom
    int (*value)();                     ///< the value the dialog shows
    void (*choose)(int value);          ///< the click rule
};

inline constexpr int kOptionsCloseId = 101;  ///< "終了"
inline constexpr int kOptionMusicGroup = 0;  ///< index of "ＢＧＭ" in OptionGroups()
inline constexpr int kOptionGroupCount = 6;
/// The six groups in the dialog's order: music, sound, fights, table text, replenishment,
/// wallpaper.
const std::array<OptionGroup, kOptionGroupCount>& OptionGroups();

/// The button of `group` that shows its setting now; 0 for a value without a button (music
/// "ON2", fight display 1, the medium table text).
int OptionCheckedButton(const OptionGroup& group);
/// A click on button `id` of `group`: the setting takes the button's value and the group's rule
/// runs (music stopped or started, table windows reopened in the new text size).
void ChooseOption(const OptionGroup& group, int id);
/// Whether the wallpaper must be reloaded on closing: its setting differs from `wallModeAtOpen`.
bool WallpaperChanged(int wallModeAtOpen);

/// The options dialog, owned by the frame (a user-interface service).
void ShowOptionsDialog();
/// Rebuilds the troop occupancy map of the battle after the fog was switched off.
void RebuildOccupancyMap();
