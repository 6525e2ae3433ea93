// The shared bitmap cache with reference counts, the troop icon cache, and the drawing of
// marks, flags, skill icons, cargo marks, troop icons, faces and unit pictures.
#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "display/qt/bitmaps.h"

constexpr int kSharedBitmapSlots = 32;  ///< slots 0..31; 0..17 have a picture name
constexpr int kNamedBitmapSlots = 18;

/// Named slots used across the displays.
enum SharedBitmapSlot : int {
    kSlotClassMarks = 1,     ///< "q7mark.bmp"
    kSlotLineButtons = 2,    ///< "botton1"
    kSlotDigits = 3,         ///< "suji8bmp"
    kSlotFlagsMedium = 4,    ///< "flagmbmp"
    kSlotTroopMarks = 5,     ///< "q7mark2.bmp"
    kSlotViewItems = 7,      ///< "viewitembmp"
    kSlotCarryMarks = 11,    ///< "carrymark"
    kSlotColourStrip = 12,   ///< "q7hex2.bmp"
    kSlotReplayButtons = 13, ///< "playbmp"
    kSlotSkillIcons = 14,    ///< "ginoubmp"
    kSlotFlagsSmall = 15,    ///< "flagsbmp"
    kSlotFlagsLarge = 16,    ///< "flaglbmp"
    kSlotAmmoPips = 17,      ///< "wepondbmp"
};

/// The picture name of a slot ("" for slots 18..31).
const char* SharedBitmapName(int slot);
/// Takes a reference to the slot's picture, reading it on first use; null on failure.
const QImage* AcquireBitmap(int slot);
/// Drops one reference; the last one deletes the picture. Answers the slot.
int ReleaseBitmap(int slot);
/// Forgets the count and deletes the picture of one named slot, or of all with −1.
void FreeBitmaps(int slot);
/// The slot's reference count.
int SharedBitmapReferences(int slot);

/// A reference to a slot held for one scope.
class SharedBitmapRef {
public:
    explicit SharedBitmapRef(int slot) : slot_(slot), image_(AcquireBitmap(slot)) {}
    ~SharedBitmapRef() { if (image_) ReleaseBitmap(slot_); }
    SharedBitmapRef(const SharedBitmapRef&) = delete;
    SharedBitmapRef& operator=(const SharedBitmapRef&) = delete;
    const QImage* get() const { return image_; }
    explicit operator bool() const { return image_ != nullptr; }
    const QImage& operator*() const { return *image_; }
    const QImage* operator->() const { return image_; }

private:
    int slot_;
    const QImage* image_;
};

/// Reads `TerrainColor` from slot 12 (it must be held).
void ReadTerrainColorsFromStrip();

/// Troop mark m (17 × 17) in camp colour 0..9 or fixed pair 16..24, stretched to w × h
/// (17 when ≤ 0). 0, drawing nothing, when the marks are missing or the colour is neither.
int DrawTroopMark(DrawContext& dc, int colour, int mark, int x, int y, int w, int h);
/// Troop mark `mark` in the colours of `camp`, stretched into `rect` over `background`; the
/// troop marks (shared slot 5) must be held.
void PaintTroopMark(QPainter& painter, const QRect& rect, int camp, int mark, const QColor& background);
/// Skill icon n (20 × 20) stretched to w × h (20 when ≤ 0).
void DrawSkillIcon(DrawContext& dc, int icon, int x, int y, int w, int h);
/// Flag f of the small (1), medium (2) or large (3) set, or by the character cell (0).
/// Answers the cell width, 0 when the set is missing.
int DrawCampFlag(DrawContext& dc, int x, int y, int flag, int size);
/// Cargo mark m (17 × 17), stretched to w × h (17 when ≤ 0).
void DrawCarryMark(DrawContext& dc, int mark, int x, int y, int w, int h);
/// A 32 × 32 troop icon in the camp's colour; 0 when the icon resource is missing.
int DrawTroopIcon(DrawContext& dc, int x, int y, uint16_t iconId, int camp, int frame);

/// The troop icon cache, for tests: id and use counter of entry e (0..31).
struct TroopIconEntry {
    uint16_t id;      ///< picture number, 0 free
    uint8_t counter;  ///< uses, 0..250
};
TroopIconEntry TroopIconCacheEntry(int entry);
/// Empties the troop icon cache.
void ClearTroopIcons();
/// The work bitmap holding the cached icons, 64 rows per entry.
const QImage& IconMaskBitmap();

/// The face of commander `commanderIndex` (0..249): picture "#n" of the faces library for
/// its face number n, or the program's "deffacebmp" for face 0. Null on failure.
QImage LoadPilotFace(int commanderIndex);
/// The face picture of face number `face` itself (0 = the default face).
QImage LoadFacePicture(int face);
/// The large unit picture `picture`, whole (half 0), left (1) or right half (2); null for
/// picture 0, a missing library or a missing picture.
QImage LoadUnitTypePicture(int picture, int half);
