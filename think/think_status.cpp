// What the status window of a computer run shows.
#include "think/think_status.h"

#include <iterator>

#include "data/alliances.h"
#include "data/name_tables.h"
#include "plat/sjis.h"
#include "rules/troop_command.h"
#include "think/action_request.h"

namespace {

// The request's action code is the index into this list, so inserting or moving a name changes the
// text of other codes.
const char* const kActionNameTexts[] = {"移動", "合流", "なし", "格納", "攻撃", "射撃", "修理",
                                        "補給", "編成", "変形", "武装交換", "爆撃", "占領", "キャンセル"};
/// The troop commands' names by action code.
constexpr NameTable kActionNames = {kActionNameTexts, int(std::size(kActionNameTexts))};

std::string TroopNameOf(int troop)
{
    // The request counts troops from 0 and the cursor from 1, hence the + 1.
    TroopCursor cursor(troop + 1);
    return plat::SjisToUtf8(cursor.GetTroopName());
}

}  // namespace

ThinkStatus::ThinkStatus() { LoadThinkStatus(); }

void ThinkStatus::LoadThinkStatus()
{
    // Cleared first, so each early return leaves the status invalid and the cursor unmoved.
    valid_ = 0;
    const int troop = TheActionRequest.troop;
    if (Troops == nullptr || troop == kNoTroop || !IsLiveTroop(troop)) return;
    troop_.SeekTroop(troop + 1);
    valid_ = 1;
}

int ThinkStatus::GetActingTroopCamp() const { return troop_.GetTroopCampNo(); }

int ThinkStatus::GetActingCampFlag() const
{
    const int camp = GetActingTroopCamp();
    // Camps count from 1; any other number answers 0 instead of being used as an index.
    return camp >= 1 && camp <= kCampCount ? CampSeriesWork[camp] : 0;
}

const char* ThinkStatus::GetActingTroopName()
{
    // The pointer leads into `text_`, so a later call of a text getter can invalidate it: use or
    // copy it first.
    text_ = plat::SjisToUtf8(troop_.GetTroopName());
    return text_.c_str();
}

int ThinkStatus::GetActingTroopSilhouette() const { return troop_.GetTroopShilet(); }

const char* ThinkStatus::FormatActingText()
{
    if (TheActionRequest.action == kThinkNoAction) return nullptr;
    text_ = std::string(kActionNames[TheActionRequest.action]) + "行動中";
    return text_.c_str();
}

const char* ThinkStatus::FormatActingTargetText()
{
    const ActionRequest& r = TheActionRequest;
    const bool targeted = r.action == kCmdAttack || r.action == kCmdFire;
    // A target that is no longer live gives an empty text, not null.
    const bool named = targeted && r.targetTroop != kNoTroop && Troops != nullptr && IsLiveTroop(r.targetTroop);
    text_ = named ? "目標部隊 " + TroopNameOf(r.targetTroop) : "";
    return text_.c_str();
}
