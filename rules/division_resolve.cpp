// Division moves at the end of the strategy phase and the contested areas they leave.
#include <array>
#include <string>

#include "rules/camp_removal.h"
#include "data/campaign_tables.h"
#include "data/rule_functions.h"
#include "plat/sjis.h"
#include "rules/division_moves.h"
#include "rules/division_records.h"
#include "rules/weekly_turn.h"
#include "shell/message_box.h"
#include "shell/notify.h"

namespace {

constexpr uint8_t kOccupiedBySeveral = 255;
constexpr size_t kCaptureNoticeBytes = 60;

/// Per area index: 0 empty, the one camp standing there, or kOccupiedBySeveral.
using OccupationMap = std::array<uint8_t, kAreaCount>;

bool TakesPart(const Division& d) { return d.camp != 0 && IsDivisionPlaced(d); }

void Occupy(OccupationMap& occupation, int area, int camp)
{
    uint8_t& cell = occupation[area];
    if (cell == 0) cell = uint8_t(camp);
    else if (cell != camp) {
        cell = kOccupiedBySeveral;
        Areas[area].flags |= kAreaContested;
    }
}

/// Moves the division to its target (its target fields keep the area it came from) and
/// answers the area it stands in afterwards. A target off the grid is dropped: it holds.
int MoveDivision(Division& d)
{
    const int here = DivisionAreaIndex(d);
    if (!HasTargetFields(d)) return here;
    if (!IsAreaCell(d.goalX, d.goalY)) {
        ClearDivisionTarget(d);
        return here;
    }
    const int8_t fromX = d.areaX, fromY = d.areaY;
    d.areaX = d.goalX;
    d.areaY = d.goalY;
    d.goalX = fromX;
    d.goalY = fromY;
    d.weekFlags |= kDivisionMoved;
    const int there = DivisionAreaIndex(d);
    DecreaseCounter(AreaTargetCounts[there]);
    return there;
}

void NoticeCapitalTaken(int capitalCamp)
{
    std::string text = plat::Utf8ToSjis(plat::SjisFieldToUtf8(Camps[capitalCamp - 1].name, sizeof Camps[0].name));
    text += plat::Utf8ToSjis("が制圧されました");
    AskMessageBox(plat::SjisToUtf8(plat::CutSjis(text, kCaptureNoticeBytes)), "Korvalis", 0);
}

/// The division takes area `area` for its camp; answers whether it was a capital area.
bool TakeArea(Division& d, int area)
{
    Area& a = Areas[area];
    ClearDivisionTarget(d);
    if (a.owner != 0) AddHistoryEntry(kHistoryTaken, area, d.camp, a.owner);
    else AddHistoryEntry(kHistoryOccupied, area, d.camp, 0);
    a.owner = d.camp;
    if (!IsCampNoValid(a.capitalOf) || a.capitalOf == d.camp) return false;
    NoticeCapitalTaken(a.capitalOf);
    return true;
}

/// Every camp whose capital area it no longer owns leaves the game, its taker named as the
/// cause (the removal writes the history entry of the fall).
void RemoveFallenCapitals()
{
    for (int area = 0; area < kAreaCount; ++area) {
        const int capitalCamp = Areas[area].capitalOf;
        if (capitalCamp == 0 || Areas[area].owner == capitalCamp) continue;
        RemoveCamp(capitalCamp, Areas[area].owner);
        Areas[area].capitalOf = 0;
    }
}

}  // namespace

void ResolveDivisionMoves()
{
    if (!Divisions || !Areas || !Camps) return;
    OccupationMap occupation{};
    for (int i = 0; i < kDivisionCount; ++i) {
        Division& d = Divisions[i];
        if (TakesPart(d)) Occupy(occupation, MoveDivision(d), d.camp);
    }
    bool capitalTaken = false;
    for (int i = 0; i < kDivisionCount; ++i) {
        Division& d = Divisions[i];
        if (!TakesPart(d) || !HasTargetFields(d)) continue;
        const int area = DivisionAreaIndex(d);
        if (occupation[area] == d.camp && Areas[area].owner != d.camp) capitalTaken |= TakeArea(d, area);
    }
    if (capitalTaken) RemoveFallenCapitals();
    SyncCarriedDivisions();
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
    RedrawStatusGauge();
    if (IsGameGoingOn() == 0) AnnounceGameEnd();
}
