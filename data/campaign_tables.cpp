// Accessors of the campaign tables and the war history's append.
#include "data/campaign_tables.h"

#include <cstdio>
#include <cstring>

#include "data/fixed_field.h"
#include "data/name_tables.h"
#include "windows/info_services.h"

// ---------------------------------------------------------------------------------------------
// File header
// ---------------------------------------------------------------------------------------------

FileHeaderCursor::FileHeaderCursor() : header_(GameHeader), version_{}, mapName_{} {}

// Only the pointer is kept, so the buffer must outlive its use here, and the setters write
// straight into it.
void FileHeaderCursor::AttachFileHeader(FileHeader* header)
{
    header_ = header;
}

int FileHeaderCursor::HasProductName() const
{
    // Neither side has a terminator, so exactly eight bytes are compared; a string comparison
    // would run past both.
    return std::memcmp(header_->product, kProductName, sizeof(kProductName)) == 0;
}

int FileHeaderCursor::GetFileKind() const
{
    // All four bytes must match, including the trailing blank of the map kind.
    if (std::memcmp(header_->kind, kKindMap, sizeof(kKindMap)) == 0)
        return kFileKindMap;
    if (std::memcmp(header_->kind, kKindGame, sizeof(kKindGame)) == 0)
        return kFileKindGame;
    return kFileKindUnknown;
}

// The answer points into this cursor's own buffer, so the next call overwrites it.
const char* FileHeaderCursor::GetFileVersion()
{
    // The version is three bytes exactly; a zero among them is kept as it is.
    std::memcpy(version_, header_->version, sizeof(header_->version));
    version_[sizeof(header_->version)] = '\0';
    return version_;
}

const char* FileHeaderCursor::GetMapName()
{
    return CopyFieldText(mapName_, header_->mapName, sizeof(header_->mapName));
}

void FileHeaderCursor::SetMapName(std::string_view name)
{
    StoreFieldText(header_->mapName, sizeof(header_->mapName), name);
}

// ---------------------------------------------------------------------------------------------
// Game state
// ---------------------------------------------------------------------------------------------

bool ComputerExecutingFlag = false;

namespace {

constexpr bool IsPhase(int phase) { return phase >= kPhaseInitial && phase <= kPhaseEnd; }

}  // namespace

GameStateCursor::GameStateCursor() : state_(&TheGameState), caption_{} {}

int GameStateCursor::SetPhase(int phase)
{
    // The check runs on the full int before narrowing: 256 would otherwise be stored as phase 0.
    if (!IsPhase(phase))
        return 0;
    state_->phase = int8_t(phase);
    return 1;
}

int GameStateCursor::NextPhase()
{
    // There is no wrap from the last phase to the first; starting over takes SetPhase or
    // SetStrategyPhase.
    if (state_->phase < kPhaseEnd)
        ++state_->phase;
    return state_->phase;
}

int GameStateCursor::PrevPhase()
{
    if (state_->phase > kPhaseInitial)
        --state_->phase;
    return state_->phase;
}

int GameStateCursor::IsThinkTacticsTurn() const
{
    return state_->phase == kPhaseTactics && ComputerExecutingFlag;
}

// Picks one of three captions: week outside the tactics phase, turn and limit during battle turns,
// deployment at turn 0. The stored week counts from 0, so 0 is shown as week 1; turn 3 with limit
// 24 starts the caption with 3/24. The text is rebuilt in the cursor's buffer on each call.
const char* GameStateCursor::FormatPhaseCaption()
{
    const char* name = PhaseNames[state_->phase];
    if (state_->phase != kPhaseTactics)
        std::snprintf(caption_, sizeof(caption_), "第%d週:%sﾌｪｰｽﾞ", state_->week + 1, name);
    else if (state_->tacticalTurn != 0)
        std::snprintf(caption_, sizeof(caption_), "%d/%d:%sﾌｪｰｽﾞ", state_->tacticalTurn, state_->turnLimit,
                      name);
    else
        std::snprintf(caption_, sizeof(caption_), "配置:%sﾌｪｰｽﾞ", name);
    return caption_;
}

// ---------------------------------------------------------------------------------------------
// Areas
// ---------------------------------------------------------------------------------------------

AreaCursor::AreaCursor() : name_{} {}

AreaCursor::AreaCursor(int areaNo) : AreaCursor()
{
    SeekArea(areaNo);
}

int AreaCursor::SeekAreaXY(int column, int row)
{
    // Column 8 of row r would be area 0 of row r + 1: each must be on the grid itself.
    if (!IsOnAreaGrid(column, row))
        return 0;
    // Area numbers run row by row from 1: column 3, row 2 gives 3 + 8 * 2 + 1 = 20, which is index
    // 19.
    return SeekArea(column + kAreaColumns * row + 1);
}

void AreaCursor::GetAreaXY(int& column, int& row) const
{
    // Reverses SeekAreaXY from the 0-based index: 19 gives column 19 % 8 = 3 and row 19 / 8 = 2.
    column = no_ % kAreaColumns;
    row = no_ / kAreaColumns;
}

const char* AreaCursor::GetAreaName()
{
    return CopyFieldText(name_, rec_->name, sizeof(rec_->name));
}

void AreaCursor::SetAreaName(std::string_view name)
{
    StoreFieldText(rec_->name, sizeof(rec_->name), name);
}

void AreaCursor::SetAreaFlag(int bits, bool on)
{
    // Several flags may be passed at once and the rest stay: clearing 0x20 in 0x25 leaves 0x05.
    rec_->flags = uint8_t(on ? rec_->flags | bits : rec_->flags & ~bits);
}

// ---------------------------------------------------------------------------------------------
// Camps
// ---------------------------------------------------------------------------------------------

CampCursor::CampCursor() : name_{} {}

CampCursor::CampCursor(int camp) : CampCursor()
{
    SeekCamp(camp);
}

const char* CampCursor::GetCampName()
{
    return CopyFieldText(name_, rec_->name, sizeof(rec_->name));
}

void CampCursor::SetCampName(std::string_view name)
{
    StoreFieldText(rec_->name, sizeof(rec_->name), name);
}

// ---------------------------------------------------------------------------------------------
// Development lists
// ---------------------------------------------------------------------------------------------

DevelopEntry* DevelopCursor::Entry(int campIndex, int entry)
{
    // Both indices need their own check, because entry 128 of one camp would land on entry 0 of
    // the next camp's list.
    if (campIndex < 0 || campIndex >= kCampCount || entry < 0 || entry >= kDevelopEntries)
        return nullptr;
    // The camp index is 0-based here, while CampCursor counts from 1, so camp 3 is index 2.
    return &DevelopLists[campIndex].entries[entry];
}

int DevelopCursor::GetDevelopUnitType(int campIndex, int entry) const
{
    const DevelopEntry* e = Entry(campIndex, entry);
    // An index outside the list reads the same as a free entry.
    return e ? e->unitType : 0;
}

void DevelopCursor::SetDevelopUnitType(int campIndex, int entry, int unitType)
{
    if (DevelopEntry* e = Entry(campIndex, entry))
        e->unitType = uint16_t(unitType);
}

int DevelopCursor::GetDevelopCost(int campIndex, int entry) const
{
    const DevelopEntry* e = Entry(campIndex, entry);
    // Cost 0 also means ready to be fielded, so a caller must know the entry is valid and in use
    // before trusting a 0.
    return e ? e->cost : 0;
}

void DevelopCursor::SetDevelopCost(int campIndex, int entry, int cost)
{
    if (DevelopEntry* e = Entry(campIndex, entry))
        e->cost = uint16_t(cost);
}

// ---------------------------------------------------------------------------------------------
// History
// ---------------------------------------------------------------------------------------------

int AddHistoryEntry(int kind, int areaIndex, int b, int c)
{
    // Both tests come before any write, so a refused call leaves the log and the window as they
    // were. A count of 3055 is full, the last slot being 3054.
    if (History->count >= kHistoryCapacity || !IsAreaIndexValid(areaIndex))
        return 0;
    // The count is also the index of the first free slot. The kind is stored unchecked, and it, b
    // and c keep only their low eight bits.
    History->entries[History->count] = HistoryEntry{uint8_t(kind), uint8_t(areaIndex), uint8_t(b), uint8_t(c)};
    ++History->count;
    // Refreshed only after the count has grown, so that the list can take in the new entry.
    RefreshHistList();
    return 1;
}
