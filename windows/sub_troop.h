// The selected-troop panel's rules: which troops it shows, what a notification does, where
// its drag areas lie, and its main page as an item list.
#pragma once

#include "windows/info_layout.h"

/// The panel's state while the program runs.
struct SubTroopState {
    int word = 0;            ///< troop index + 1 shown, 0 none
    int page = 0;            ///< 0 main page, 1..3 unit-type pages
    bool commanderView = false;
    bool noData = false;     ///< the troop shown has no unit type to show
    int facePilot = -1;      ///< commander whose face is held, -1 none
};
inline constexpr int kSubTroopPages = 4;

/// Whether `ShowSubTroop` tells the panel: a troop index 0..859, seen by the player's side
/// unless `force`.
bool ShouldShowSubTroop(int troop, int force);

/// What a notification asks of the window.
enum class SubTroopCaption { Keep, Default, NoData, TroopName };
struct SubTroopNotice {
    int answer = 0;
    bool repaint = false;
    SubTroopCaption caption = SubTroopCaption::Keep;
    int loadFace = -1;  ///< commander whose face to load, -1 none
};
/// Applies the notification of troop index + 1 `n` (0 clears) to `state`.
SubTroopNotice NotifySubTroop(SubTroopState& state, int n);
/// The window's face load: held with its commander, or neither when it failed.
void SetSubTroopFace(SubTroopState& state, int pilot, bool loaded);

/// The object a press at (x, y) of the main page takes: kind (without the workspace bit) and
/// object; both 0 for none.
struct SubTroopDrag {
    int kind = 0;
    int object = 0;
};
SubTroopDrag SubTroopDragAt(const SubTroopState& state, int x, int y);

/// The ammunition glyph of weapon effect kind `effect`; 0 outside 0..39.
int AmmoGlyph(int effect);

/// The client sizes of the two views.
inline constexpr int kSubTroopWidth = 240;
inline constexpr int kSubTroopCommanderWidth = 350;
inline constexpr int kSubTroopHeight = 236;

/// `PaintTroopMainPage`: the main page of the troop in `state`, beside the held face.
void PaintTroopMainPage(InfoItems& items, const InfoMetrics& m, const SubTroopState& state);
/// `DrawAmmoPips`: full (capped at 15) masks 5 pixels apart from x, the first `ammo` filled.
void DrawAmmoPips(InfoPainter& p, int effect, int x, int y, int ammo, int full);
/// `DrawBarGauge`: the gauge band (x - 1, y - 1)-(x + 97, y + 7).
void DrawBarGauge(InfoPainter& p, int x, int y, int value, int maximum);
