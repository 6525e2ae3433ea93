// The selected-troop panel's rules and its main page.
#include "windows/sub_troop.h"

#include <algorithm>
#include <string>

#include "data/alliances.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "windows/data_info_slots.h"
#include "windows/troop_info.h"

namespace {

struct DragArea {
    // The edges are exclusive: a press exactly on one is outside.
    int left, top, right, bottom;
    // The key asks GetTroopDragIndex for the object; the kind is what the caller gets back with
    // it.
    int key, kind;
};
// The five weapon areas start where PaintTroopMainPage puts the slots: x 4, 81 and 158 at y 200,
// then 6 and 83 at y 214. Move both together.
constexpr DragArea kDragAreas[] = {
    {4, 4, 27, 19, kTroopDragCamp, kDataInfoKindCamp},
    {8, 72, 151, 83, kTroopDragDivision, kDataInfoKindDivision},
    {36, 8, 155, 19, kTroopDragUnitType, kDataInfoKindUnitType},
    {8, 92, 151, 103, kTroopDragPilot, kDataInfoKindPilot},
    {4, 200, 81, 212, kTroopDragFirstSlot + 0, kDataInfoKindWeapon},
    {81, 200, 158, 212, kTroopDragFirstSlot + 1, kDataInfoKindWeapon},
    {158, 200, 235, 212, kTroopDragFirstSlot + 2, kDataInfoKindWeapon},
    {6, 214, 83, 226, kTroopDragFirstSlot + 3, kDataInfoKindWeapon},
    {83, 214, 160, 226, kTroopDragFirstSlot + 4, kDataInfoKindWeapon},
};
/// Right of this the commander view begins; the commander is taken there.
constexpr int kCommanderDragX = 220;

/// Glyph of each weapon effect kind 0..39.
constexpr int kAmmoGlyphs[40] = {
    0, 1, 2, 3, 0, 0, 3, 2, 4, 4,  0, 9, 9, 3, 6, 3, 5, 8, 8, 5,
    7, 8, 8, 8, 0, 0, 0, 0, 10, 10, 3, 6, 5, 3, 0, 1, 3, 1, 2, 5,
};
// Fifteen pips at 5 pixels each take 75, which stays inside the 77 pixels between two weapon
// slots.
constexpr int kMaxAmmoPips = 15;
constexpr int kAmmoPipStep = 5;
constexpr int kAmmoGlyphWidth = 8;  ///< image 4 wide, then its mask
constexpr int kExpMax = 255;

bool ShowsTroopData(const Troop& troop)
{
    if (troop.unitType == 0)
        return false;
    // A unit type beyond the table falls back to entry 0, so the lookup stays in bounds.
    const UnitIndex& entry = UnitIndexes[troop.unitType < kUnitIndexCount ? troop.unitType : 0];
    return entry.mark != 0 || entry.series != 0;
}

}  // namespace

bool ShouldShowSubTroop(int troop, int force)
{
    // Must come before the look test, which indexes Troops with this number. `force` skips only
    // the visibility test, not this one.
    if (!IsTroopIndex(troop))
        return false;
    return force || (Troops[troop].look & PlayerSideMaskWork) != 0;
}

// Updates the state and returns what the window still has to do itself: repaint, change the
// caption, load a face. The exits differ in how much of that they ask for.
SubTroopNotice NotifySubTroop(SubTroopState& state, int n)
{
    SubTroopNotice notice;
    // Happens before the checks, so even a notification that is then ignored goes back to the main
    // page.
    state.page = 0;
    // Clearing an already empty panel is ignored, as is a number outside 0..kTroopCount; the troop
    // shown stays.
    if ((state.word == 0 && n == 0) || n < 0 || n > kTroopCount)
        return notice;
    state.word = n;
    state.noData = false;
    notice.repaint = true;
    if (n == 0) {
        notice.caption = SubTroopCaption::Default;
        return notice;
    }
    const Troop& troop = Troops[n - 1];
    if (!ShowsTroopData(troop)) {
        state.noData = true;
        notice.caption = SubTroopCaption::NoData;
        return notice;
    }
    notice.answer = 1;
    // A troop without a camp empties the panel, yet the answer stays 1 and a repaint is asked for.
    // The caption is left as it was.
    if (troop.camp == 0) {
        state.word = 0;
        return notice;
    }
    notice.caption = SubTroopCaption::TroopName;
    // A face is requested only when it differs from the held one, so moving between troops of one
    // commander loads nothing.
    if (troop.pilot != state.facePilot)
        notice.loadFace = troop.pilot;
    return notice;
}

// After a failed load -1 is stored, so a later notification can ask for the same face again.
void SetSubTroopFace(SubTroopState& state, int pilot, bool loaded) { state.facePilot = loaded ? pilot : -1; }

SubTroopDrag SubTroopDragAt(const SubTroopState& state, int x, int y)
{
    if (state.word == 0 || state.noData || state.page != 0)
        return {};
    const int troop = state.word - 1;
    // Tested before the area table, so this side of the line belongs to the commander whatever
    // areas reach into it.
    if (x > kCommanderDragX) {
        const int pilot = GetTroopDragIndex(troop, kTroopDragPilot);
        return pilot != 0 ? SubTroopDrag{kDataInfoKindPilot, pilot} : SubTroopDrag{};
    }
    for (const DragArea& a : kDragAreas) {
        if (x <= a.left || x >= a.right || y <= a.top || y >= a.bottom)
            continue;
        // An area whose object is 0, such as an empty slot, does not end the search; if no other
        // area matches, the result is none.
        if (const int object = GetTroopDragIndex(troop, a.key); object != 0)
            return {a.kind, object};
    }
    return {};
}

int AmmoGlyph(int effect) { return effect >= 0 && effect < int(std::size(kAmmoGlyphs)) ? kAmmoGlyphs[effect] : 0; }

void DrawAmmoPips(InfoPainter& p, int effect, int x, int y, int ammo, int full)
{
    const int glyph = AmmoGlyph(effect);
    const int shown = std::min(full, kMaxAmmoPips);
    // Runs over the capacity, not the rounds left: ammo 3 of 5 draws five masks and fills three.
    for (int i = 0; i < shown; ++i) {
        const int at = x + kAmmoPipStep * i;
        // The AND mask cuts out the pip's shape and the OR below adds its image, so this order
        // matters. Glyph 3 has its image at 24 and its mask at 28.
        p.Picture(kInfoPictureAmmo, at, y, 4, 12, kAmmoGlyphWidth * glyph + 4, 0, kPictureAnd);
        if (i < ammo)
            p.Picture(kInfoPictureAmmo, at, y, 4, 12, kAmmoGlyphWidth * glyph, 0, kPictureOr);
    }
}

void DrawBarGauge(InfoPainter& p, int x, int y, int value, int maximum)
{
    p.Gauge(x - 1, y - 1, x + 97, y + 7, value, maximum);
}

namespace {

/// Pips of bitmap 161: filled and empty action pips, then filled and empty move pips.
struct PipRow {
    // filledX and emptyX are source columns in the bitmap; step is the distance between pips on
    // the panel.
    int x, y, step, filledX, emptyX;
};
constexpr PipRow kActionPips{56, 112, 16, 0, 16};
constexpr PipRow kMovePips{56, 140, 8, 32, 40};

// Pips are two pixels wider than their step, so each one overlaps the one before. With 1 move of
// 2, the filled pip is copied from 32 to x 56 and the empty one from 40 to x 64.
void DrawPips(InfoPainter& p, const PipRow& row, int current, int full)
{
    for (int i = 0; i < full; ++i)
        p.Picture(kInfoPicturePips, row.x + row.step * i, row.y, row.step + 2, 16,
                  i < current ? row.filledX : row.emptyX, 0, kPictureCopy);
}

std::string LevelDigit(int level)
{
    if (level < 0 || level > 9)
        return {};
    // "０".."９" differ in their last byte only.
    std::string digit = "０";
    // In UTF-8 the digit "０" ends in byte 0x90, so level 7 turns it into 0x97, which is "７".
    // Levels of two digits would leave that range and were turned away above.
    digit.back() = char(digit.back() + level);
    return digit;
}

void PaintCommanderView(InfoPainter& p, const InfoMetrics& m, TroopInfo& info)
{
    if (m.faceWidth > 0 && m.faceHeight > 0)
        p.Picture(kInfoPictureFace, 245, 4, m.faceWidth, m.faceHeight, 0, 0, kPictureCopy);
    int exp = 0, expMax = 0;
    std::string rank = info.GetPilotExperience(exp, expMax);
    // The positions below hang on the font's cell height. With 12, the panel ends at 123, the
    // gauge is placed at 127 and the icons at 136.
    const int panelBottom = 110 + m.cellHeight + 1;
    p.Panel(244, 110, 244 + 6 * m.cellWidth, panelBottom, kItemSunken, std::move(rank));
    const int gaugeY = panelBottom + 4;
    DrawBarGauge(p, 244, gaugeY, exp, expMax);
    const int iconsY = gaugeY + 7 + 2;
    int shown = 0;
    for (int skill = 1; skill <= kSkillCount; ++skill) {
        if (!info.HasAbility(skill))
            continue;
        // Places go by the number of skills already shown, not by skill number, so there are no
        // holes. Four fit in a row; the fifth starts the next one, 22 pixels lower.
        p.SkillIcon(244 + 22 * (shown % 4), iconsY + 22 * (shown / 4), 20, 20, skill);
        ++shown;
    }
}

}  // namespace

// Builds the page as an item list from the back forward: backdrop first, then the troop's figures
// over it.
void PaintTroopMainPage(InfoItems& items, const InfoMetrics& m, const SubTroopState& state)
{
    InfoPainter p(items, m);
    p.Picture(kInfoPicturePanel, 0, 0, kSubTroopWidth, kSubTroopHeight, 0, 0, kPictureCopy);
    if (state.commanderView)
        p.Panel(kSubTroopWidth, 0, kSubTroopCommanderWidth, kSubTroopHeight, kItemRaised);
    // A "No Data" troop shows the backdrop alone.
    if (state.word == 0 || state.noData)
        return;
    TroopInfo info;
    info.Select(state.word);
    p.Flag(4, 4, info.GetFlagSeries(), 2);
    p.Label(36, 8, info.GetUnitTypeText());
    int present = 0, slots = 0;
    const int mark = info.GetMembers(present, slots);
    // The count is capped at kTroopInfoMembers, so a larger one cannot run the row of marks on.
    for (int i = 0; i < std::min(present, kTroopInfoMembers); ++i)
        p.Mark(8 + 20 * i, 28, mark, info.GetCampNo(), 16, 16);
    // A troop with a single slot gets four places for its hit points; otherwise two, to fit the 20
    // pixels between members.
    const char* hpFormat = slots == 1 ? "%4d" : "%2d";
    for (int i = 0; i < info.MemberSlots(); ++i)
        p.Label(8 + 20 * i, 48, FormatText(hpFormat, info.GetMemberHP(i)));
    p.Label(8, 72, info.GetDivisionText());
    p.Label(8, 92, info.GetPilotNameRank());
    // These two are reused for actions, moves and fuel, so each getter must directly precede the
    // drawing of its own figures.
    int current = 0, full = 0;
    info.GetActions(current, full);
    DrawPips(p, kActionPips, current, full);
    info.GetMoves(current, full);
    DrawPips(p, kMovePips, current, full);
    info.GetFuel(current, full);
    p.Label(28, 168, FormatText("%3d", current));
    p.Label(72, 168, FormatText("%3d", full));
    DrawBarGauge(p, 6, 192, current, full);
    int exp = 0, expMax = 0;
    p.Label(162, 168, LevelDigit(info.GetExperience(exp, expMax)));
    // The bar is measured against the fixed kExpMax, not the maximum returned by GetExperience.
    DrawBarGauge(p, 136, 192, exp, kExpMax);
    if (info.HasAntiMissile())
        p.Picture(kInfoPictureAntiMissile, 176, 220, 28, 12, 0, 0, kPictureCopy);
    int x = 4, y = 200;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        int effect = 0, ammo = 0, fullAmmo = 0;
        info.GetSlot(slot, effect, ammo, fullAmmo);
        DrawAmmoPips(p, effect, x, y, ammo, fullAmmo);
        x += 77;
        // Starts the second row when the next slot would lack 15 pixels. After the third slot x is
        // 235, and 250 exceeds 240, so the fourth goes to 6, 214.
        if (x + 15 > kSubTroopWidth) {
            x = 6;
            y += 14;
        }
    }
    if (state.commanderView)
        PaintCommanderView(p, m, info);
}
