// Experience of troops and commanders (levels, ranks, new skills) and the weather marks of
// the battle map.
#pragma once

inline constexpr int kMaxRank = 6;  ///< 6 "大佐"; a troop's levels stop at kMaxExperienceLevel

/// `GrantTroopExperience`: adds points to troop index `troop`; answers its level afterwards.
int GrantTroopExperience(int troop, int points);
/// `GrantPilotExperience`: adds points to commander `pilot`; answers the new rank when it was
/// promoted, else 0 (always 0 for commander 0).
int GrantPilotExperience(int pilot, int points);
/// `PickNewSkill`: a skill 1..6 the commander lacks, drawn from the random generator, or 0
/// when it already holds six skills.
int PickNewSkill(int pilot);
/// `GetPilotAbilityGainText`: the last gained skill's text and "能力を得た。" (UTF-8), or
/// null when the last promotion brought no skill.
const char* GetPilotAbilityGainText();

/// `ClearWeatherMarks`: clears the weather bits 0x20 and 0x40 of every battle-map cell.
void ClearWeatherMarks();
/// `MarkAreaWeather`: marks the weather of the battle area and its eight neighbours on the
/// nine blocks of the battle map.
void MarkAreaWeather();
