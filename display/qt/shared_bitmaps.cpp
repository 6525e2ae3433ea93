// The shared bitmap cache, the troop icon cache and the pictures drawn in camp colours.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/force_tables.h"
#include "data/game_block.h"

#include "display/qt/shared_bitmaps.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "display/game_colors.h"
#include "display/resource_libraries.h"
#include "shell/alerts.h"

namespace {

// Loads pictures into numbered slots that are counted by reference, and draws marks, flags and
// icons from them into a DrawContext. A drawing function holds its slot through a SharedBitmapRef
// for the length of the call, so a picture nobody else holds is read and dropped again each time;
// callers that draw often keep a reference of their own. Troop icons bypass the slots: they live
// in 32 entries that share one monochrome work bitmap, and use counters decide which entry is
// replaced. Functions that change the context's colours put them back through ColourGuard.
constexpr std::array<const char*, kNamedBitmapSlots> kSlotNames = {
    "pilot_flem", "q7mark.bmp", "botton1",      "suji8bmp",   "flagmbmp",   "q7mark2.bmp",
    "MENUBEARITEM", "viewitembmp", "gundan_s.bmp", "jinnei_s.bmp", "unit_s.bmp", "carrymark",
    "q7hex2.bmp", "playbmp",   "ginoubmp",     "flagsbmp",   "flaglbmp",   "wepondbmp",
};

struct SharedSlot {
    std::optional<QImage> image;  ///< none until read
    int32_t references = 0;       ///< users holding it
};
std::array<SharedSlot, kSharedBitmapSlots> sharedSlots;

constexpr int kMarkGrid = 16;          ///< marks and cargo marks sit on a 16-pixel grid
constexpr int kMarkCell = 17;          ///< and are read 17 × 17, borrowing the neighbour's first row and column
constexpr int kMarksPerRow = 8;        ///< troop marks a row
constexpr int kTroopMarkCount = 64;    ///< marks 0..63
constexpr int kCarryMarksPerRow = 16;  ///< cargo marks a row
constexpr int kSkillCell = 20;         ///< skill icons are 20 × 20
constexpr int kFlagsPerSet = 14;       ///< flags side by side in one set
constexpr int kLargeFlagCellHeight = 32;   ///< character cells this high take the large flags
constexpr int kMediumFlagCellHeight = 17;  ///< and from this height the medium ones

constexpr int kIconEntries = 32;       ///< troop icons kept at once
constexpr int kIconWidth = 192;        ///< six frames of 32
constexpr int kIconRows = 64;          ///< 32 rows shape, 32 rows details
constexpr int kIconFrame = 32;         ///< one frame is 32 × 32
constexpr int kIconFrames = 6;         ///< one per facing
// Kept below 255 so that the increment in DrawTroopIcon cannot wrap a uint8_t to 0, which would
// offer a much used entry for replacement.
constexpr uint8_t kIconCounterLimit = 250;  ///< use counters stop here

std::array<TroopIconEntry, kIconEntries> iconEntries{};
// Null until IconWorkBitmap first builds it. Entry e of iconEntries owns rows 64e to 64e + 63, so
// entry 3 starts at row 192.
QImage iconMask;

bool IsNamedSlot(int slot) { return slot >= 0 && slot < kNamedBitmapSlots; }

QImage ReadSlotPicture(int slot)
{
    const std::string_view name = IsNamedSlot(slot) ? kSlotNames[size_t(slot)] : "";
    // The name decides the source: slot 1, "q7mark.bmp", is read as a file, while slot 2,
    // "botton1", is looked up in the program's resources.
    if (name.find(".bmp") != std::string_view::npos)
        return LoadBmpFile(name);
    // Unnamed slots fail as a missing resource does.
    QImage image = LoadResourceBitmap(ResourceModule::Program, name);
    // A failed .bmp file has already returned above, so its null picture goes back without this
    // message.
    if (image.isNull())
        ShowGameMessage("リソースビットマップ読み込み失敗");
    return image;
}

// QRgb keeps alpha in its top byte, so this makes the colour opaque; the lower 24 bits pass
// through unchanged.
QRgb ToQRgb(GameRgb c) { return 0xFF000000u | c; }

/// Restores a context's colours when it goes out of scope.
class ColourGuard {
public:
    // Copies both colours on construction, so it has to be created before SetColours is called,
    // and dc must outlive it.
    explicit ColourGuard(DrawContext& dc) : dc_(dc), text_(dc.textColor), background_(dc.backgroundColor) {}
    ~ColourGuard() { dc_.textColor = text_; dc_.backgroundColor = background_; }
    ColourGuard(const ColourGuard&) = delete;
    ColourGuard& operator=(const ColourGuard&) = delete;

private:
    DrawContext& dc_;
    QRgb text_;
    QRgb background_;
};

void SetColours(DrawContext& dc, GameRgb text, GameRgb background)
{
    dc.textColor = ToQRgb(text);
    dc.backgroundColor = ToQRgb(background);
}

int DefaultSize(int value, int fallback) { return value <= 0 ? fallback : value; }

QImage& IconWorkBitmap()
{
    if (iconMask.isNull()) {
        // One bit per pixel, 192 wide and 32 × 64 = 2048 rows high. Index 0 is black and index 1
        // white.
        iconMask = QImage(kIconWidth, kIconRows * kIconEntries, QImage::Format_Mono);
        iconMask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        iconMask.fill(0);
    }
    return iconMask;
}

// Id 0 marks a free entry, so it is excluded from the search; otherwise a request for icon 0 would
// match the first empty entry.
int FindIconEntry(uint16_t id)
{
    for (int e = 0; e < kIconEntries; ++e)
        if (id != 0 && iconEntries[size_t(e)].id == id)
            return e;
    return -1;
}

/// The first entry whose counter is 0, lowering all counters until one is.
int FreeIconEntry()
{
    // The loop ends because a round that finds no 0 has counters of at least 1, so lowering them
    // cannot wrap. If the smallest counter is 3, three rounds lower all entries by 3 and that
    // entry is taken; icons used more often keep the rest of their count and stay longer.
    for (;;) {
        for (int e = 0; e < kIconEntries; ++e)
            if (iconEntries[size_t(e)].counter == 0)
                return e;
        for (TroopIconEntry& entry : iconEntries)
            --entry.counter;
    }
}

/// Loads icon `id` into entry e's rows; false when the library lacks it or it is not 192 × 64.
bool LoadIconInto(int e, uint16_t id)
{
    const QImage icon = LoadResourceBitmap(ResourceModule::UnitMark, "#" + std::to_string(id));
    // Leaves before any row is written, so the chosen entry keeps its old picture, which still
    // matches its unchanged id.
    if (icon.isNull())
        return false;
    const QImage mono = icon.convertToFormat(QImage::Format_Mono);
    QImage& work = IconWorkBitmap();
    // 192 pixels at one bit each make 24 bytes a row.
    const int rowBytes = kIconWidth / 8;
    for (int y = 0; y < kIconRows; ++y) {
        uchar* out = work.scanLine(e * kIconRows + y);
        // A row the picture lacks, or any row of a picture narrower than 192, is cleared. This
        // keeps the entry's previous icon from showing through, and the load still counts as done.
        if (y < mono.height() && mono.width() >= kIconWidth)
            std::memcpy(out, mono.constScanLine(y), size_t(rowBytes));
        else
            std::memset(out, 0, size_t(rowBytes));
    }
    return true;
}

}  // namespace

const char* SharedBitmapName(int slot) { return IsNamedSlot(slot) ? kSlotNames[size_t(slot)] : ""; }

// The pointer leads into the slot itself, so it is good until the last reference is released or
// FreeBitmaps clears the slot. A null answer holds no reference and must not be paired with
// ReleaseBitmap.
const QImage* AcquireBitmap(int slot)
{
    if (slot < 0 || slot >= kSharedBitmapSlots)
        return nullptr;
    SharedSlot& entry = sharedSlots[size_t(slot)];
    // With no users left, a leftover picture is dropped so that it is read anew below.
    if (entry.references <= 0) {
        entry.image.reset();
        entry.references = 0;
    }
    ++entry.references;
    if (!entry.image) {
        QImage image = ReadSlotPicture(slot);
        if (image.isNull()) {
            // Takes back the reference counted above; the next call tries the read again.
            entry.references = 0;
            return nullptr;
        }
        entry.image = std::move(image);
    }
    return &*entry.image;
}

int ReleaseBitmap(int slot)
{
    if (!IsNamedSlot(slot))
        return slot;
    SharedSlot& entry = sharedSlots[size_t(slot)];
    // A surplus release is ignored, so the count cannot go below 0 and spoil the next acquire.
    if (entry.references <= 0)
        return slot;
    if (--entry.references == 0)
        entry.image.reset();
    return slot;
}

// Pays no heed to users still holding the slot: their pointers end here. Their later releases find
// a count of 0 and do nothing, unless the slot has been acquired again in between.
void FreeBitmaps(int slot)
{
    for (int s = 0; s < kNamedBitmapSlots; ++s) {
        if (slot != -1 && slot != s)
            continue;
        sharedSlots[size_t(s)].image.reset();
        sharedSlots[size_t(s)].references = 0;
    }
}

int SharedBitmapReferences(int slot)
{
    return slot >= 0 && slot < kSharedBitmapSlots ? sharedSlots[size_t(slot)].references : 0;
}

void ReadTerrainColorsFromStrip()
{
    const SharedBitmapRef strip(kSlotColourStrip);
    for (int t = 0; t < kTerrainColorCount; ++t) {
        // Colour t is the pixel at x = 2t in the second row, so terrain 5 is read at (10, 1). A
        // missing or too small strip gives black, and the mask removes alpha.
        const bool inside = strip && 2 * t < strip->width() && strip->height() > 1;
        TerrainColor[size_t(t)] = inside ? (strip->pixel(2 * t, 1) & 0xFFFFFFu) : kBlackColor;
    }
}

int DrawTroopMark(DrawContext& dc, int colour, int mark, int x, int y, int w, int h)
{
    const SharedBitmapRef marks(kSlotTroopMarks);
    // Fixed pairs are indexed from their base: with a base of 16, colour 18 is pair 2.
    const bool fixedPair = colour >= kFixedMarkPairBase && colour < kFixedMarkPairBase + kFixedMarkPairCount;
    // A colour of neither table has no pair to draw with.
    if (!marks || mark < 0 || mark >= kTroopMarkCount || (!fixedPair && (colour < 0 || colour >= kCampColorCount)))
        return 0;
    const ColourGuard keep(dc);
    if (fixedPair) {
        const MarkColorPair& pair = FixedMarkPairs[size_t(colour - kFixedMarkPairBase)];
        SetColours(dc, pair.mark, pair.ground);
    } else {
        // A camp colour has no stored partner, so the ground becomes white or black as
        // CampWantsWhiteDetails answers.
        SetColours(dc, CampColor[size_t(colour)], CampWantsWhiteDetails(colour) ? kWhiteColor : kBlackColor);
    }
    // Mark 13 is column 5 of row 1, so its cell starts at (80, 16).
    StretchBits(dc, x, y, DefaultSize(w, kMarkCell), DefaultSize(h, kMarkCell), *marks,
                kMarkGrid * (mark % kMarksPerRow), kMarkGrid * (mark / kMarksPerRow), kMarkCell, kMarkCell,
                RasterOp::Copy);
    return 1;
}

void DrawSkillIcon(DrawContext& dc, int icon, int x, int y, int w, int h)
{
    const SharedBitmapRef icons(kSlotSkillIcons);
    if (!icons)
        return;
    // The icons lie in one row, so icon 3 starts at x = 60. The number is not checked here; the
    // caller must keep it within the picture.
    StretchBits(dc, x, y, DefaultSize(w, kSkillCell), DefaultSize(h, kSkillCell), *icons, kSkillCell * icon, 0,
                kSkillCell, kSkillCell, RasterOp::Copy);
}

int DrawCampFlag(DrawContext& dc, int x, int y, int flag, int size)
{
    if (size == 0) {
        const int cell = SystemCharCell.height;
        // A character cell 20 high falls between 17 and 32 and takes the medium set.
        size = cell >= kLargeFlagCellHeight ? 3 : cell >= kMediumFlagCellHeight ? 2 : 1;
    }
    // Entry 0 is a filler that keeps size and index equal; size 0 has been replaced above.
    constexpr std::array<int, 4> kSetSlots = {0, kSlotFlagsSmall, kSlotFlagsMedium, kSlotFlagsLarge};
    if (size < 1 || size > 3)
        return 0;
    const SharedBitmapRef set(kSetSlots[size_t(size)]);
    if (!set)
        return 0;
    const int cellWidth = set->width() / kFlagsPerSet;
    // The last column and row of a cell are left out of the copy. A flag outside 0..13 draws
    // nothing, but the cell width is still answered, so the caller's layout does not shift.
    if (flag >= 0 && flag < kFlagsPerSet)
        CopyBits(dc, x, y, cellWidth - 1, set->height() - 1, *set, flag * cellWidth, 0, RasterOp::Copy);
    return cellWidth;
}

void DrawCarryMark(DrawContext& dc, int mark, int x, int y, int w, int h)
{
    const SharedBitmapRef marks(kSlotCarryMarks);
    if (!marks || mark < 0)
        return;
    // Mark 20 is column 4 of row 1, so its cell starts at (64, 16).
    StretchBits(dc, x, y, DefaultSize(w, kMarkCell), DefaultSize(h, kMarkCell), *marks,
                kMarkGrid * (mark % kCarryMarksPerRow), kMarkGrid * (mark / kCarryMarksPerRow), kMarkCell,
                kMarkCell, RasterOp::Copy);
}

int DrawTroopIcon(DrawContext& dc, int x, int y, uint16_t iconId, int camp, int frame)
{
    int e = FindIconEntry(iconId);
    if (e >= 0) {
        if (iconEntries[size_t(e)].counter < kIconCounterLimit)
            ++iconEntries[size_t(e)].counter;
    } else {
        e = FreeIconEntry();
        if (!LoadIconInto(e, iconId))
            return 0;
        // The id is recorded after the load has succeeded, so an entry does not claim a picture it
        // lacks.
        iconEntries[size_t(e)] = {iconId, 1};
    }
    if (frame < 0 || frame >= kIconFrames)
        frame = 0;
    const int k = camp >= 0 && camp < kCampColorCount ? camp : 0;
    const QImage& work = IconWorkBitmap();
    const int sx = kIconFrame * frame;
    const int sy = kIconRows * e;
    const ColourGuard keep(dc);
    // The icon is built in three passes over the target. AND with white and OR with black both
    // change nothing, so pixels drawn in the text colour keep the map beneath. Pixels drawn in the
    // background colour are first cleared to black here and then filled with the camp's colour by
    // the OR pass.
    SetColours(dc, kWhiteColor, kBlackColor);
    CopyBits(dc, x, y, kIconFrame, kIconFrame, work, sx, sy, RasterOp::And);
    SetColours(dc, kBlackColor, CampColor[size_t(k)]);
    CopyBits(dc, x, y, kIconFrame, kIconFrame, work, sx, sy, RasterOp::Or);
    const bool whiteDetails = CampWantsWhiteDetails(k);
    // The details come last, from the lower 32 rows, or the camp colour would cover them. White
    // details are added with OR over neutral black, black ones cut out with AND over neutral
    // white.
    if (whiteDetails)
        SetColours(dc, kWhiteColor, kBlackColor);
    else
        SetColours(dc, kBlackColor, kWhiteColor);
    CopyBits(dc, x, y, kIconFrame, kIconFrame, work, sx, sy + kIconFrame,
             whiteDetails ? RasterOp::Or : RasterOp::And);
    return 1;
}

TroopIconEntry TroopIconCacheEntry(int entry)
{
    return entry >= 0 && entry < kIconEntries ? iconEntries[size_t(entry)] : TroopIconEntry{};
}

// Clears ids and counters but leaves the rows of the work bitmap; no lookup reaches them until a
// load overwrites them.
void ClearTroopIcons() { iconEntries.fill({}); }

const QImage& IconMaskBitmap() { return IconWorkBitmap(); }

QImage LoadPilotFace(int commanderIndex)
{
    // Before the tables exist, or for an index out of range, the default face is shown.
    int face = 0;
    if (Pilots && commanderIndex >= 0 && commanderIndex < kPilotCount)
        face = PilotCursor(commanderIndex).GetPilotFace();
    return LoadFacePicture(face);
}

QImage LoadFacePicture(int face)
{
    if (face == 0)
        return LoadResourceBitmap(ResourceModule::Program, "deffacebmp");
    return LoadResourceBitmap(ResourceModule::Pilot, "#" + std::to_string(face));
}

QImage LoadUnitTypePicture(int picture, int half)
{
    if (picture == 0 || !ResourceLibraryFolder(ResourceLibrary::Fight))
        return QImage();
    QImage whole = LoadResourceBitmap(ResourceModule::Fight, "#" + std::to_string(picture));
    if (whole.isNull() || half == 0)
        return whole;
    // The division rounds down: a picture 65 wide gives halves of 32, the right one starting at
    // 32. Any half other than 0 and 2 gives the left one.
    const int halfWidth = whole.width() / 2;
    return whole.copy(half == 2 ? halfWidth : 0, 0, halfWidth, whole.height());
}

void PaintTroopMark(QPainter& painter, const QRect& rect, int camp, int mark, const QColor& background)
{
    // An empty rectangle must stop here, since DrawTroopMark reads a size of 0 as the default of
    // 17.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QImage image = MakeDrawTarget(rect.width(), rect.height());
    image.fill(background);
    DrawContext dc;
    dc.image = &image;
    // Draws into an image because the mark functions work on a DrawContext, not a QPainter. If the
    // mark is refused, the plain background is still painted.
    DrawTroopMark(dc, camp, mark, 0, 0, rect.width(), rect.height());
    painter.drawImage(rect.topLeft(), image);
}
