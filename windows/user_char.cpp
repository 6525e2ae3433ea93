// The own-commander dialog's working state and OK rule.
#include "windows/user_char.h"

#include <algorithm>

#include "data/game_block.h"
#include "data/name_tables.h"
#include "plat/sjis.h"

// Keeps the dialog's choices in the model until `Apply` copies them into the commander's record,
// so nothing changes there before OK. A skill selection is remembered only while it is within the
// limit; a fourth entry is answered back for the caller to deselect.
const char* const kUserJobLabels[kUserJobCount] = {"車長(&T)", "ﾍﾘﾊﾟｲﾛｯﾄ(&H)", "機長(&P)", "艦長(&C)"};

const char* UserSkillText(int entry) { return SkillText(entry + 1); }

int UserCharModel::SkillSelectionChanged(const std::vector<int>& selected)
{
    const std::size_t read = std::min<std::size_t>(selected.size(), kUserSkillLimit + 1);
    if (read <= std::size_t(kUserSkillLimit)) {
        skills_.assign(selected.begin(), selected.begin() + std::ptrdiff_t(read));
        return -1;
    }
    // The new entry is the first that differs from the remembered one at its place.
    for (std::size_t i = 0; i < std::size_t(kUserSkillLimit); ++i)
        if (i >= skills_.size() || selected[i] != skills_[i])
            return selected[i];
    // Reached when the first three match: remembered 1, 4, 6 and selected 1, 4, 6, 9 answers 9,
    // while selected 1, 2, 4, 6 answers 2 above.
    return selected[kUserSkillLimit];
}

int UserCharModel::ScrollPortrait(PortraitScroll code, int thumb)
{
    switch (code) {
    case PortraitScroll::LineUp:
    case PortraitScroll::PageUp: portrait_ = std::max(portrait_ - 1, 0); break;
    case PortraitScroll::LineDown:
    case PortraitScroll::PageDown: portrait_ = std::min(portrait_ + 1, kUserFaceCount - 1); break;
    case PortraitScroll::Thumb: portrait_ = std::clamp(thumb, 0, kUserFaceCount - 1); break;
    case PortraitScroll::Other: break;
    }
    return portrait_;
}

void UserCharModel::Apply() const
{
    Pilot& p = Pilots[kUserCommander];
    plat::Utf8ToSjisField(name, p.name, sizeof(p.name));
    // Cleared first so that skills no longer chosen disappear; entries 0 and 3 then give 9.
    p.skills = 0;
    for (int entry : skills_)
        if (entry >= 0 && entry < kUserSkillChoices)
            p.skills = uint16_t(p.skills | 1u << entry);
    p.face = uint8_t(Face());
    if (job >= 1 && job <= kUserJobCount)
        p.job = uint8_t(job);
}
