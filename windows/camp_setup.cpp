// The camp set-up's working copy and OK rule.
#include "windows/camp_setup.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "data/alliances.h"
#include "data/game_block.h"
#include "data/game_setup.h"
#include "data/name_tables.h"
#include "data/rule_functions.h"
#include "display/game_colors.h"
#include "plat/sjis.h"

namespace {

// Holds an editable copy of the camp records for the set-up dialog. Load fills it, the Store
// methods change only the selected camp's entry, and Apply writes all entries back, so Load must
// run before Apply or default entries would overwrite the records. List positions go through
// listed_ to reach camp numbers, because camps without a capital are not listed. Select sets
// PlayerCampWork immediately, without waiting for Apply.
constexpr int kWhiteTextMaxSum = 381;  ///< red + green + blue of a colour dark enough
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;

}  // namespace

void CampSetupModel::Load()
{
    listed_.clear();
    for (int camp = 1; camp <= kCampCount; ++camp) {
        const ::Camp& c = Camps[camp - 1];
        CampSetupEntry& e = camps_[camp - 1];
        e = CampSetupEntry{};
        // Read before the skip below because Apply writes back camps out of play too: they keep
        // their alliance, while name, series and budget become empty or 0.
        e.alliance = c.allianceMask;
        if (c.capitalArea == 0)
            continue;
        e.inPlay = true;
        e.series = c.series;
        // The length is bounded by the field, since a name that fills it has no terminator.
        e.name = std::string(plat::CutSjis(std::string_view(c.name, strnlen(c.name, sizeof(c.name))), kCampNameBytes));
        e.budget = c.budget;
        listed_.push_back(camp);
    }
    selected_ = 0;
}

int CampSetupModel::EntryCamp(int entry) const
{
    // Camp 1 stands in for a bad entry or an empty list, so indexing camps_ with the result stays
    // in range.
    return entry >= 0 && entry < EntryCount() ? listed_[std::size_t(entry)] : 1;
}

std::string CampSetupModel::EntryText(int entry) const
{
    const int camp = EntryCamp(entry);
    return std::string(CampColorNames[camp]) + ":" + plat::SjisToUtf8(camps_[camp - 1].name);
}

bool CampSetupModel::EntryTextWhite(int entry) const
{
    const GameRgb c = CampColor[std::size_t(EntryCamp(entry))];
    // A grey of 127, 127, 127 sums to 381 and gets white text; 128, 127, 127 does not.
    return RedOf(c) + GreenOf(c) + BlueOf(c) <= kWhiteTextMaxSum;
}

void CampSetupModel::Select(int entry)
{
    if (entry >= 0 && entry < EntryCount())
        selected_ = entry;
    PlayerCampWork = uint8_t(SelectedCamp());
}

std::string CampSetupModel::Name() const { return plat::SjisToUtf8(Selected().name); }
int CampSetupModel::SeriesChoice() const { return int(Selected().series) - 1; }
std::string CampSetupModel::BudgetText() const { return std::to_string(uint32_t(Selected().budget)); }

void CampSetupModel::StoreName(std::string_view utf8)
{
    Selected().name = std::string(plat::CutSjis(plat::Utf8ToSjis(utf8), kCampNameBytes));
}

void CampSetupModel::StoreSeries(int choice)
{
    // Choice 10 stores series 11; a choice of -1, meaning none, is raised to 0 and stores series
    // 1.
    Selected().series = uint8_t(std::clamp(choice, 0, kSeriesChoices - 1) + 1);
}

void CampSetupModel::StoreBudget(std::string_view digits)
{
    int32_t value = 0;
    const std::string_view kept = digits.substr(0, kBudgetDigits);
    // Six digits cannot overflow int32_t, and text without a leading number leaves value at 0.
    std::from_chars(kept.data(), kept.data() + kept.size(), value);
    Selected().budget = value;
}

void CampSetupModel::Apply() const
{
    const int player = SelectedCamp();
    PlayerCampWork = uint8_t(player);
    PlayerSideMaskWork = uint8_t(Camps[player - 1].allianceMask | GetCampBit(player));
    for (int camp = 1; camp <= kCampCount; ++camp) {
        ::Camp& c = Camps[camp - 1];
        const CampSetupEntry& e = camps_[camp - 1];
        // Clearing first keeps the tail of a longer old name from showing behind a shorter new
        // one, as the copy adds no terminator.
        std::memset(c.name, 0, sizeof(c.name));
        std::memcpy(c.name, e.name.data(), std::min(e.name.size(), sizeof(c.name)));
        c.series = e.series;
        c.budget = e.budget;
        c.allianceMask = e.alliance;
    }
    // The rules read series and alliances from the working copies: they must show the
    // series just chosen.
    TakeCampWorkCopies(CampCopies::kInPlay);
}

const char* SeriesChoiceText(int choice) { return WeaponSeriesNames[choice + 1]; }

bool IsBudgetCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c < kFirstPrintable || c == kDelete;
}
