// The three unit-type pages (basics, armament packs, sight and weapons) as item lists,
// read straight from the unit-type table: no unit-type cache slot is written.
#include <string>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "windows/info_pages.h"
#include "windows/troop_info.h"

namespace {


// Turns one unit type into painter items for one of three pages, taking each figure through a
// unit-type cursor. The member `y_` is a running pen: `Header` sets it below the name line, and
// each page then moves it down row by row, so `Header` has to run before a page. Cell widths are
// counted in character cells of `cw` pixels and row heights follow `lh`, so the layout scales with
// the font. `PaintTroopTypePage` only resolves a troop to its unit type and passes on to
// `PaintUnitTypeInfo`.
constexpr int kPageRowGapExtra = 6;  ///< rows advance lh + 6
constexpr int kPackCount = 3;
constexpr int kHeaderFlagSize = 2;

struct DivisionMaskWord {
    int bit;
    const char* word;
};
constexpr DivisionMaskWord kDivisionMaskWords[] = {
    {1, "陸"}, {2, "海"}, {4, "空"}, {8, "海"}, {16, "ﾍﾘ"},
};

/// Use words by slot use code; codes past the list show an empty text.
constexpr const char* kSlotUseWords[] = {"攻防", "攻専", "防専", "", "格納"};

// The index is handed on as the class number to the hit-rate and evasion lookups in `WeaponTable`,
// so the order of these words must follow that numbering.
constexpr const char* kPageCClassWords[] = {"高空", "低空", "ヘリ", "車両", "歩兵", "海上", "海中"};

// Words are joined in table order, not in order of importance: mask 5 (1 + 4) gives "陸空軍". A mask
// with none of the bits leaves "軍" alone.
std::string DivisionMaskText(int mask)
{
    std::string text;
    for (const DivisionMaskWord& w : kDivisionMaskWords)
        if (mask & w.bit)
            text += w.word;
    return text + "軍";
}

class UnitTypePage {
public:
    UnitTypePage(InfoItems& items, const InfoMetrics& m, int unitType)
        : p_(items, m), m_(m), type_(unitType)
    {
    }

    void Header()
    {
        p_.Panel(0, 0, m_.clientWidth, m_.clientHeight, kItemRaised);
        p_.Flag(4, 4, type_.GetUnitTypeSeries(), kHeaderFlagSize);
        p_.Panel(32, 4, 32 + 24 * m_.cw + 8, 8 + m_.lh, kItemSunken, InfoText(type_.GetUnitTypeName()));
        // The pen starts 3 pixels under the name panel: with `lh` 16 the panel ends at 24 and the
        // first row begins at 27.
        y_ = 4 + m_.lh + 7;
    }

    void PageA()
    {
        // The mark goes into the gap between a two-character label and the value cell: with `cw` 8
        // the label takes 4..36, the mark starts at 44 and the cell at 72.
        const int markX = 4 * m_.cw + 12;
        const int mark = type_.GetUnitTypeKind();
        DrawLabelValue(p_, 4, y_, "種類", 8, InfoFieldText(MarkAt(mark).name, sizeof(Mark::name)), 16);
        p_.Mark(markX, y_, mark, 0);
        NextRow();
        const int move = type_.GetUnitTypeMoveType();
        DrawLabelValue(p_, 4, y_, "移動型式", 8,
                       move >= 0 && move < kMoveTypeCount
                           ? InfoFieldText(MoveTypes[move].name, sizeof(MoveType::name)) : std::string{},
                       14);
        NextRow();
        // No transformation shows an empty cell, as the unit-type table does.
        const int target = type_.GetUnitTypeTransform();
        // Unit types count from 1, so the upper bound is inclusive and 0 means no transformation.
        const bool transforms = target > 0 && target <= kUnitTypeCount;
        // The reference must bind to some entry, so entry 0 stands in when there is no target; its
        // fields are read only when `transforms` is true.
        const UnitIndex& entry = UnitIndexes[transforms ? target : 0];
        DrawLabelValue(p_, 4, y_, "変化", 8, transforms ? InfoFieldText(entry.name, sizeof(entry.name)) : "", 20);
        if (transforms)
            p_.Mark(markX, y_, entry.mark, 0);
        NextRow();
        DrawLabelValue(p_, 4, y_, "編制数", 8, std::to_string(type_.GetUnitTypeMaxMembers()), 3);
        NextRow();
        DrawLabelValue(p_, 4, y_, "所属", 8, DivisionMaskText(type_.GetUnitTypeDivMask()), 10);
        NextRow();
        // Two image halves are stacked in the picture, so a height below 2 would leave nothing to
        // draw.
        if (m_.pictureWidth > 0 && m_.pictureHeight > 1) {
            const int h = m_.pictureHeight / 2;
            const UnitPicturePlace place = PlaceUnitPicture(m_.clientWidth, m_.pictureWidth);
            // The lower half is the mask and the upper half the image. The AND has to come first
            // to clear the shape for the OR; in the other order the mask would cut into the image.
            // A height of 128 gives `h` 64 and a mask read from row 64.
            p_.Picture(kInfoPictureUnit, place.x, y_, place.width, h, 0, h, kPictureAnd);
            p_.Picture(kInfoPictureUnit, place.x, y_, place.width, h, 0, 0, kPictureOr);
        }
    }

    void PageB()
    {
        static constexpr const char* kRowLabels[] = {"", "耐久", "燃料", "装甲", "移動力", "対ﾐｻｲﾙ"};
        const int cw = m_.cw, lh = m_.lh;
        const int packX = 12 * cw + 12, packStep = 4 * cw + 8, packWidth = 4 * cw + 4;
        // Row 0 is the pack heading, rows 1..5 are values per pack, and rows 6..10 are weapon
        // slots 0..4, so row 8 shows slot 2.
        for (int row = 0; row < 11; ++row) {
            const int slot = row - 6;
            const int weapon = slot >= 0 ? type_.GetUnitTypeSlotWeapon(slot) : 0;
            const bool slotRow = slot >= 0;
            // An empty slot still takes up its row, so the later slots and the cost line keep
            // their place on the page.
            if (slotRow && weapon == 0) {
                NextRow();
                continue;
            }
            if (row > 0) {
                std::string label = slotRow ? InfoText(WeaponCursor(weapon).GetWeaponName()) : kRowLabels[row];
                p_.Panel(4, y_, 12 * cw + 8, y_ + lh + 4, kItemRaised, std::move(label));
            }
            for (int pack = 0; pack < kPackCount; ++pack) {
                const int x = packX + pack * packStep;
                p_.Panel(x, y_, x + packWidth, y_ + lh + 4, kItemSunken, PackCell(row, pack, slot));
            }
            if (slotRow) {
                // The slot's use word stands in a fourth column, right after the three packs and
                // of the same width.
                const int x = packX + kPackCount * packStep;
                p_.Panel(x, y_, x + packWidth, y_ + lh + 4, kItemSunken,
                         UseWord(type_.GetUnitTypeSlotKind(slot), WeaponCursor(weapon).GetWeaponPower()));
            }
            NextRow();
        }
        // The cost is stored in units of 50: a stored 30 is shown as 1500.
        DrawLabelValue(p_, 4, y_, "開発値", 8, std::to_string(type_.GetUnitTypeDevCost() * 50), 5);
    }

    void PageC()
    {
        const int cw = m_.cw, lh = m_.lh;
        // The sight values are shown from high air down to sea, which is not their index order.
        const std::string sight = "高" + std::to_string(type_.GetUnitTypeSight(2)) + " 低" +
                                  std::to_string(type_.GetUnitTypeSight(1)) + " 地" +
                                  std::to_string(type_.GetUnitTypeSight(0)) + " 海" +
                                  std::to_string(type_.GetUnitTypeSight(3));
        DrawLabelValue(p_, 4, y_, "視界", 8, sight, 20);
        NextRow();
        p_.Label(4, y_, "格納庫");
        int x = 8 * cw + 12;
        for (int c = 0; c < kCarrierSlots; ++c) {
            // Empty slots leave no gap, as `x` moves only when a mark is drawn: kinds 3, 0, 5 put
            // the second mark 18 pixels after the first.
            if (const int kind = type_.GetUnitTypeByte3E(c); kind != 0) {
                p_.CarryMark(x, y_, kind);
                x += 18;
            }
        }
        NextRow();
        p_.Label(4, y_, "搭乗種類");
        if (const int cargo = type_.GetUnitTypeByte3C(); cargo != 0)
            p_.CarryMark(8 * cw + 12, y_, cargo);
        else
            p_.Label(8 * cw + 12, y_, "なし");
        NextRow();
        DrawLabelValue(p_, 4, y_, "価格", 4, std::to_string(type_.GetUnitTypePrice()), 5);
        y_ += lh + 8;
        WeaponTable();
    }

private:
    void NextRow() { y_ += m_.lh + kPageRowGapExtra; }

    // `slot` matters only from row 6 on; for rows 0..5 the caller passes a negative value, which
    // must not reach the ammo lookup.
    std::string PackCell(int row, int pack, int slot) const
    {
        switch (row) {
        case 0: return "Pak" + std::to_string(pack + 1);
        case 1: return std::to_string(type_.GetUnitTypePackDurability(pack));
        case 2: return std::to_string(type_.GetUnitTypePackCruise(pack));
        case 3: return std::to_string(type_.GetUnitTypePackArmour(pack));
        case 4: return std::to_string(type_.GetUnitTypePackMoves(pack));
        case 5: return std::to_string(type_.GetUnitTypePackEcm(pack));
        default: return std::to_string(type_.GetUnitTypePackAmmo(pack, slot));
        }
    }

    static std::string UseWord(int use, int power)
    {
        // This test has to precede the table, where use 0 would read "攻防" even for a slot without
        // power.
        if (use == 0 && power == 0)
            return "－－";
        return use >= 0 && use < int(std::size(kSlotUseWords)) ? kSlotUseWords[use] : "";
    }

    void WeaponTable()
    {
        const int cw = m_.cw, lh = m_.lh;
        const int top = y_;
        p_.Label(4, top, "武装");
        const int bandBottom = top + 2 * lh + 2;
        // Rows start 4 pixels under the vertical header band. With `lh` 16 the band ends at `top`
        // + 34, row 0 starts at `top` + 38 and the rows follow every 22 pixels.
        auto rowTop = [&](int j) { return top + 2 * lh + 6 + j * (lh + 6); };
        // The evasion row takes the index just after the last weapon slot, so `rowTop` places it
        // without a case of its own.
        constexpr int kSlotRows = kWeaponSlots, kEvasionRow = kWeaponSlots;
        for (int j = 0; j < kSlotRows; ++j) {
            const int weapon = type_.GetUnitTypeSlotWeapon(j);
            p_.Panel(4, rowTop(j), 12 * cw + 4, rowTop(j) + lh + 2, kItemSunken,
                     weapon != 0 ? InfoText(WeaponCursor(weapon).GetWeaponName()) : std::string{});
        }
        const int colStep = 2 * cw + 8, colWidth = 2 * cw + 4;
        int x = 12 * cw + 8;
        for (int k = 0; k < int(std::size(kPageCClassWords)); ++k, x += colStep) {
            p_.Panel(x, top, x + colWidth, bandBottom, kItemSunken | kItemVertical, kPageCClassWords[k]);
            for (int j = 0; j < kSlotRows; ++j)
                p_.Panel(x, rowTop(j), x + colWidth, rowTop(j) + lh + 2, kItemSunken,
                         FormatSlotHitRate(type_, j, k));
            p_.Panel(x, rowTop(kEvasionRow), x + colWidth, rowTop(kEvasionRow) + lh + 2, kItemSunken,
                     std::to_string(type_.GetUnitTypeAltDefence(k)));
        }
        // The loop has left `x` at the next free column; 2 more pixels set the range column apart
        // from the class columns.
        x += 2;
        p_.Panel(x, top, x + colWidth, bandBottom, kItemSunken | kItemVertical, "射程");
        for (int j = 0; j < kSlotRows; ++j)
            p_.Panel(x, rowTop(j), x + colWidth, rowTop(j) + lh + 2, kItemSunken, FormatSlotRange(type_, j));
        p_.Label(4, rowTop(kEvasionRow), "回避率");
    }

    InfoPainter p_;
    // Held by reference, so the caller's metrics must outlive the page object.
    const InfoMetrics& m_;
    UnitTypeCursor type_;
    int y_ = 0;
};

}  // namespace

// The sunken cell starts `labelChars` cells plus 4 pixels after `x`, whatever the label's real
// length, so rows given the same count line up. With `x` 4, 8 label and 16 value characters and
// `cw` 8, it spans 72..204.
void DrawLabelValue(InfoPainter& p, int x, int y, const char* label, int labelChars, std::string value,
                    int valueChars)
{
    const int cw = p.M().cw;
    p.Label(x, y + 2, label);
    const int left = x + labelChars * cw + 4;
    p.Panel(left, y, left + valueChars * cw + 4, y + p.M().lh + 4, kItemSunken, std::move(value));
}

// Centres the picture, halving its width first when the client is narrower. For a picture of 200,
// a client of 300 gives x 52 at full width, 150 gives x 27 at width 100, and 80 gives x -10, so
// both sides are cut evenly.
UnitPicturePlace PlaceUnitPicture(int clientWidth, int pictureWidth)
{
    int w = pictureWidth;
    if (clientWidth < w) {
        w /= 2;
        return {w > clientWidth ? -((w - clientWidth) / 2) : 2 + (clientWidth - w) / 2, w};
    }
    return {2 + (clientWidth - w) / 2, w};
}

void PaintUnitTypeInfo(InfoItems& items, const InfoMetrics& m, int unitType, int page)
{
    // Checked before the cursor is built, so an unusable type or page adds no items at all.
    if (unitType < 1 || unitType > kUnitTypeCount || page < 0 || page > 2)
        return;
    UnitTypePage pages(items, m, unitType);
    pages.Header();
    switch (page) {
    case 0: pages.PageA(); break;
    case 1: pages.PageB(); break;
    default: pages.PageC(); break;
    }
}

void PaintTroopTypePage(InfoItems& items, const InfoMetrics& m, int troopNo, int page)
{
    TroopCursor troop;
    if (!troop.SeekTroop(troopNo) || troop.GetTroopUnitTypeNo() == 0)
        return;
    // Troop pages 1..3 map to unit-type pages 0..2; page 0 becomes -1 and is turned away by the
    // range check there.
    PaintUnitTypeInfo(items, m, troop.GetTroopUnitTypeNo(), page - 1);
}
