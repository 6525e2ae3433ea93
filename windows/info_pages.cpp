// The data-info pages and the unit-type pages as item lists.
#include "windows/info_pages.h"

#include <algorithm>
#include <string>

#include "data/campaign_tables.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "data/name_tables.h"
#include "windows/troop_info.h"

namespace {


/// Rows of the data-info pages start h apart from the top and follow 3 h apart.
constexpr int kRowSteps = 3;
// Serves both as the size drawn and as the cell size in the world picture, so the picture is
// copied unscaled.
constexpr int kAreaPictureSize = 64;
constexpr int kWeatherClasses = 3;     ///< "晴れ", "曇り", "雨" by weather value / 10
constexpr int kSnowClimate = 3;        ///< "冬季": its rain falls as snow
constexpr int kRainClass = 2;
constexpr int kSnowWord = 3;           ///< "雪" in the weather words
constexpr int kMaxCarrierKinds = 20;   ///< the carrier summary's list
constexpr int kCarryMarkStep = 18;

// With 10 values per class, value 25 is class 2: rain, or the snow word when the climate is 3.
// Values outside the three classes give an empty text.
std::string WeatherWord(int climate, int weatherValue)
{
    const int weather = weatherValue / kWeatherValuesPerClass;
    // The raw value is tested as well, since integer division rounds towards zero: -5 / 10 is 0
    // and would pass as the first class.
    if (weatherValue < 0 || weather >= kWeatherClasses)
        return {};
    return WeatherNames[weather == kRainClass && climate == kSnowClimate ? kSnowWord : weather];
}

std::string CampName(int camp)
{
    // An unknown camp gives an empty text, so callers can pass a number without testing it first.
    CampCursor cursor;
    return cursor.SeekCamp(camp) ? InfoText(cursor.GetCampName()) : std::string{};
}

/// The camp's buildings of `cls` over the areas it owns (CountAreaBuildings' table).
int CampBuildingCount(int camp, int cls)
{
    int count = 0;
    for (int a = 0; a < kAreaCount; ++a)
        if (Areas[a].owner == camp)
            count += AreaBuildingTable[a][cls];
    return count;
}

int CampAreaCount(int camp)
{
    int count = 0;
    for (int a = 0; a < kAreaCount; ++a)
        count += Areas[a].owner == camp ? 1 : 0;
    return count;
}

}  // namespace

void PaintAreaInfo(InfoItems& items, const InfoMetrics& m, int area)
{
    // `area` indexes tables directly further down, so it must be in range before anything is read.
    if (area < 0 || area >= kAreaCount)
        return;
    InfoPainter p(items, m);
    const int cw = m.cw, h = m.H();
    // The cursor counts areas from 1, while the tables and the picture arithmetic count from 0.
    AreaCursor cursor(area + 1);
    p.Panel(0, 0, 30 * cw + 64, 16 * h, kItemRaised);
    p.LabelCell(cw, h, "エリア名", 10 - 1, 20, InfoText(cursor.GetAreaName()));
    const int pictureTop = 4 * h;
    // The remainder picks the column and the quotient the row of the area's 64-pixel cell in the
    // world picture.
    p.Picture(kInfoPictureWorld, cw, pictureTop, kAreaPictureSize, kAreaPictureSize,
              kAreaPictureSize * (area % kAreaColumns), kAreaPictureSize * (area / kAreaColumns), kPictureCopy);
    // Rows that start above the picture's lower edge move to its right, later ones return to the
    // left margin. With cw 10 and h 10 the picture spans 40 to 104: rows at 40, 70 and 100 start
    // at x 84, a row at 130 at x 10.
    auto rowX = [&](int y) { return pictureTop + kAreaPictureSize > y ? 2 * cw + kAreaPictureSize : cw; };

    int y = 4 * h;
    const int climate = cursor.GetAreaClimate();
    int cell = p.LabelCell(rowX(y), y, "気候", 5, 5, ClimateNames[climate]);
    p.LabelCell(cell + 7 * cw, y, "天候", 5, 5, WeatherWord(climate, cursor.GetAreaWeatherValue()));
    y += kRowSteps * h;
    cell = p.LabelCell(rowX(y), y, "都市", 5, 5, std::to_string(AreaBuildingTable[area][kBuildingClassCity]));
    p.LabelCell(cell + 7 * cw, y, "工場", 5, 5, std::to_string(AreaBuildingTable[area][kBuildingClassFactory]));
    // Zero means the area is nobody's capital. The row is then left out altogether and y stays
    // put, so the owner's row moves up into its place.
    if (const int capitalOf = cursor.GetAreaCapitalOf(); capitalOf != 0) {
        y += kRowSteps * h;
        p.LabelCell(rowX(y), y, "首都", 5, 20, CampName(capitalOf), capitalOf);
    }
    if (const int owner = cursor.GetAreaOwner(); owner != 0) {
        y += kRowSteps * h;
        p.LabelCell(rowX(y), y, "陣営", 5, 20, CampName(owner), owner);
    }
}

void PaintCampInfo(InfoItems& items, const InfoMetrics& m, int camp)
{
    CampCursor cursor;
    // Seeking comes before any painting, so an unknown camp leaves the list untouched.
    if (!cursor.SeekCamp(camp))
        return;
    InfoPainter p(items, m);
    const int cw = m.cw, h = m.H(), x = cw;
    p.Panel(0, 0, m.clientWidth, m.clientHeight, kItemRaised);
    int y = h;
    p.LabelCell(x, y, "陣営", 5, 20, InfoText(cursor.GetCampName()), camp);
    y += kRowSteps * h;
    p.Label(x, y, "タイプ");
    p.Flag(8 * cw, y + h - 7, cursor.GetCampSeries(), 2);
    p.ValueCell(9 * cw + 23, y, 16, WeaponSeriesNames[cursor.GetCampSeries()]);
    y += kRowSteps * h;
    // The width in the format equals the cell's character count, so the padding pushes the digits
    // towards the right edge; change both together.
    int cell = p.LabelCell(x, y, "予算", 5, 7, FormatText("%7ld", cursor.GetCampBudget()));
    p.LabelCell(cell + 10 * cw, y, "総工業力", 9, 7, FormatText("%7ld", cursor.GetCampIndustry()));
    y += kRowSteps * h;
    cell = p.LabelCell(x, y, "都市", 5, 3, FormatText("%3d", CampBuildingCount(camp, kBuildingClassCity)));
    // Each label starts from the previous cell's x. A three-character cell ends at cell + 3 cw +
    // 3, so a step of 5 cw leaves nearly two characters of gap.
    cell = p.LabelCell(cell + 5 * cw, y, "工場", 5, 3,
                       FormatText("%3d", CampBuildingCount(camp, kBuildingClassFactory)));
    p.LabelCell(cell + 5 * cw, y, "収入", 5, 6, FormatText("%6ld", SumCampIncome(camp)));
    y += kRowSteps * h;
    cell = p.LabelCell(x, y, "工業力", 8, 6, FormatText("%6ld", SumInfoIndustry(camp)));
    p.LabelCell(cell + 8 * cw, y, "エリア数", 9, 2, FormatText("%2d", CampAreaCount(camp)));
}

namespace {

constexpr const char* kDivisionTypeWords[] = {"陸軍軍団", "海軍軍団", "空軍軍団", "海軍航空機軍団", "海軍ヘリ軍団"};

// One line of the carrier summary: a slot kind and how many slots of it were found.
struct CarrierKindCount {
    int kind;
    int count;
};

/// Carrier slot kinds of the division's carrying troops, in order of first appearance.
std::vector<CarrierKindCount> CarrierSummary(const DivisionCursor& division)
{
    std::vector<CarrierKindCount> kinds;
    for (int slot = 0; slot < kDivisionTroops; ++slot) {
        const TroopCursor troop(division.GetDivisionTroop(slot));
        // Slot 0 is an empty place in the division. It is tested first, so the troop's own field
        // is read just for a filled slot.
        if (division.GetDivisionTroop(slot) == 0 || troop.GetTroopCmx() == 0)
            continue;
        UnitTypeCursor type;
        if (!type.SeekUnitType(troop.GetTroopUnitTypeNo()))
            continue;
        // Counts slots, not troops: two troops whose type has the same kind in three slots add up
        // to 6.
        for (int c = 0; c < kCarrierSlots; ++c) {
            const int kind = type.GetUnitTypeByte3E(c);
            if (kind == 0)
                continue;
            auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.kind == kind; });
            if (found != kinds.end())
                ++found->count;
            else if (int(kinds.size()) < kMaxCarrierKinds)
                kinds.push_back({kind, 1});
        }
    }
    return kinds;
}

}  // namespace

void PaintDivisionInfo(InfoItems& items, const InfoMetrics& m, int divisionNo)
{
    DivisionCursor division;
    if (!division.SeekDivision(divisionNo))
        return;
    InfoPainter p(items, m);
    const int cw = m.cw, h = m.H(), x = cw;
    p.Panel(0, 0, 31 * cw, 25 * h, kItemRaised);
    int y = h;
    p.LabelCell(x, y, "軍団名", 7, 16, InfoText(division.GetDivisionName()));
    y += kRowSteps * h;
    const int camp = division.GetDivisionCamp();
    p.LabelCell(x, y, "陣営", 7, 20, CampName(camp), camp);
    y += kRowSteps * h;
    const int type = division.GetDivisionType();
    // The type is checked against the word table before indexing; a value outside it leaves the
    // cell empty.
    p.LabelCell(x, y, "タイプ", 7, 16, type >= 0 && type < int(std::size(kDivisionTypeWords)) ? kDivisionTypeWords[type] : "");
    y += kRowSteps * h;
    // Filled slots are counted one by one, so gaps between them do not matter.
    int troops = 0;
    for (int slot = 0; slot < kDivisionTroops; ++slot)
        troops += division.GetDivisionTroop(slot) != 0 ? 1 : 0;
    const int cell = p.LabelCell(x, y, "部隊数", 7, 4, FormatText("%2d", troops));
    p.LabelCell(cell + 6 * cw, y, "移動力", 7, 4, FormatText("%2d", division.GetDivisionMoveRange()));
    y += kRowSteps * h;
    p.Label(x, y, "格納庫");
    const std::vector<CarrierKindCount> kinds = CarrierSummary(division);
    if (kinds.empty()) {
        p.Label(10 * cw, y, "無し");
        return;
    }
    int markX = 10 * cw;
    // Two kinds share a row: an even index moves right, an odd one returns to the first column and
    // starts a new row. With cw 10 the marks stand at x 100 and 178, their counts at 118 and 196.
    for (size_t i = 0; i < kinds.size(); ++i) {
        p.CarryMark(markX, y, kinds[i].kind);
        const int countX = markX + kCarryMarkStep;
        p.Label(countX, y, FormatText(":%3d", kinds[i].count));
        if (i % 2 == 0) {
            markX = countX + 6 * cw;
        } else {
            markX = 10 * cw;
            y += kRowSteps * h;
        }
    }
}

void PaintPilotInfo(InfoItems& items, const InfoMetrics& m, int pilotNo)
{
    PilotCursor pilot;
    if (!pilot.SeekPilot(pilotNo))
        return;
    InfoPainter p(items, m);
    const int cw = m.cw, h = m.H(), w = m.faceWidth, t = m.faceHeight;
    p.Panel(0, 0, m.clientWidth, m.clientHeight, kItemRaised);
    if (w > 0 && t > 0)
        p.Picture(kInfoPictureFace, cw, h, w, t, 0, 0, kPictureCopy);
    // The text column begins one character right of the face; without a face the width is 0 and it
    // begins at 2 cw.
    const int x0 = 2 * cw + w;
    const int troopNo = pilot.GetPilotTroop();
    TroopCursor troop;
    // A commander without a troop still gets a page. This flag guards each later read through the
    // troop cursor.
    const bool hasTroop = troop.SeekTroop(troopNo) != 0;
    int y = h;
    p.LabelCell(x0, y, "名前", 5, 16, InfoText(pilot.GetPilotName()));
    y += kRowSteps * h;
    if (hasTroop) {
        DivisionCursor division;
        // If the division can't be found, the cell stays empty and camp 0 keeps it uncoloured.
        const bool found = division.SeekDivision(troop.GetTroopDivisionNo()) != 0;
        p.LabelCell(x0, y, "所属", 5, 16, found ? InfoText(division.GetDivisionName()) : std::string{},
                    found ? division.GetDivisionCamp() : 0);
    } else {
        p.LabelCell(x0, y, "所属", 5, 16, "無し");
    }
    y += kRowSteps * h;
    // Has no label of its own: the offset of 5 characters puts it straight under the division's
    // value cell.
    p.ValueCell(x0 + 5 * cw, y, 16, hasTroop ? InfoText(troop.GetTroopName()) : std::string{});
    y += kRowSteps * h;
    const int cell = p.LabelCell(x0, y, "職種", 5, 4, JobNames[pilot.GetPilotJob()]);
    p.LabelCell(cell + 6 * cw, y, "経験", 5, 3, FormatText("%3d", pilot.GetPilotExp()));
    y += kRowSteps * h;
    // This fifth row lies at 13 h and stays beside the face only if the face reaches that far
    // down. With h 7 and cw 10 the row is at 91, and a face 96 high gives 106 > 91, so it keeps to
    // x0.
    p.LabelCell(t + cw > y ? x0 : cw, y, "階級", 5, 4, RankName(pilot.GetPilotRank()));
    y = 2 * h + t;
    UnitTypeCursor type;
    // The seek also positions `type`, so the name may be read only when this is true.
    const bool hasType = hasTroop && type.SeekUnitType(troop.GetTroopUnitTypeNo());
    p.LabelCell(cw, y, "ユニット", 9, 24, hasType ? InfoText(type.GetUnitTypeName()) : std::string("無し"));
    y += kRowSteps * h;
    p.Label(cw, y, "技能");
    // Abilities count from 1, and y advances just for those the commander has, so the list shows
    // no gaps.
    for (int skill = 1; skill <= kSkillCount; ++skill) {
        if (!pilot.HasPilotAbility(skill))
            continue;
        // The icon starts 2 pixels up and left, as ValueCell's frame does, so both tops align; the
        // heights match when the line height is even.
        p.SkillIcon(6 * cw - 2, y - 2, 2 * cw + 3, 2 * h + 3, skill);
        p.ValueCell(9 * cw, y, 24, SkillText(skill));
        y += kRowSteps * h;
    }
}

void PaintWeaponInfo(InfoItems& items, const InfoMetrics& m, int weapon)
{
    WeaponCursor cursor;
    if (!cursor.SeekWeapon(weapon))
        return;
    InfoPainter p(items, m);
    const int cw = m.cw, lh = m.lh;
    p.Panel(0, 0, m.clientWidth, m.clientHeight, kItemRaised);
    p.Panel(4, 3, 4 + 15 * cw + 8, 3 + lh + 4, kItemSunken, InfoText(cursor.GetWeaponName()));
    const std::string figures[] = {FormatText("射程 %d", cursor.GetWeaponBaseRange()),
                                   FormatText("貫通 %d", cursor.GetWeaponPenetration()),
                                   FormatText("破壊 %d", cursor.GetWeaponPower())};
    int y = 3;
    for (const std::string& figure : figures) {
        // Advancing before drawing puts the first figure below the name. With lh 15 the panels
        // start at 24, 45 and 66, each 19 high with 2 pixels between them.
        y += lh + 6;
        p.Panel(4, y, 4 + 8 * cw + 8, y + lh + 4, kItemSunken, figure);
    }
    // Column origin of the hit-rate table. The two row labels are placed back from it, so moving
    // it moves them too.
    int x = 17 * cw + 8;
    p.Label(x - 4 * cw - 6, 3 * lh + 9, "攻撃");
    p.Label(x - 4 * cw - 6, 4 * lh + 11, "防衛");
    for (const WeaponClassColumn& column : WeaponClassColumns) {
        // The name runs downwards, one double-byte character per line, which is why the header is
        // three lines high.
        p.Panel(x - 2, 3, x + 2 * cw + 4, 3 * lh + 4, kItemRaised | kItemVertical, column.name);
        // One sunken panel holds both figures, attack above defence.
        p.Panel(x - 2, 3 * lh + 8, x + 2 * cw + 4, 5 * lh + 12, kItemSunken);
        // Rates are looked up by the column's class, not its position: the eighth column is class
        // 9.
        p.Label(x, 3 * lh + 9, std::to_string(cursor.GetWeaponAttackHit(column.targetClass)));
        p.Label(x, 4 * lh + 10, std::to_string(cursor.GetWeaponDefendHit(column.targetClass)));
        x += 2 * cw + 8;
    }
}
