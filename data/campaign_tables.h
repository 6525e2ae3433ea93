// Accessors of the campaign tables: file header, game state, areas, camps and
// development lists; the war history's append.
//
// Every accessor has one shape: the default constructor points at the first record
// (the "Init...Cursor" of the game), the constructor with a number seeks to it ("Init
// ...CursorAt"; an invalid number leaves the first record); SeekX answers 1, or 0 and
// stays put when the number is outside the table; NextX answers 0 at the last record
// and stays on it. Name getters copy the fixed field into the accessor's own buffer and
// terminate it; name setters copy at most the field's width and zero-pad the rest.
// Table text fields are Shift-JIS bytes. The numbered accessors share their seeking
// through TableCursor (data/table_cursor.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/table_cursor.h"


inline constexpr char kProductName[8] = {'K', 'o', 'r', 'v', 'a', 'l', 'i', 's'};
inline constexpr char kKindMap[4] = {'M', 'A', 'P', ' '};
inline constexpr char kKindGame[4] = {'G', 'A', 'M', 'E'};
inline constexpr char kMapVersion[3] = {'1', '.', '0'};
inline constexpr char kGameVersion[3] = {'2', '.', '0'};

// Answers of GetFileKind.
inline constexpr int kFileKindMap = 0;
inline constexpr int kFileKindGame = 1;
inline constexpr int kFileKindUnknown = 255;

/// The game's file header, or any header buffer attached to it.
class FileHeaderCursor {
public:
    FileHeaderCursor();  ///< the game's header
    void AttachFileHeader(FileHeader* header);
    int HasProductName() const;    ///< bytes 0..7 are "Korvalis"
    int GetFileKind() const;       ///< kFileKind*
    const char* GetFileVersion();  ///< the 3 version bytes, terminated
    const char* GetMapName();      ///< the 32 name bytes, terminated
    void SetMapName(std::string_view name);
    int GetFileFlag() const { return header_->flag; }
    void SetFileFlag(int flag) { header_->flag = uint8_t(flag); }

private:
    FileHeader* header_;
    char version_[sizeof(FileHeader::version) + 1];
    char mapName_[sizeof(FileHeader::mapName) + 1];
};

inline constexpr int kPhaseCaptionBytes = 64;  ///< UTF-8 caption, longest is about 40

/// Set while a computer camp's action request is carried out (the rules set it; the game state
/// reads it for the computer's tactics turn).
extern bool ComputerExecutingFlag;

/// The game state record.
class GameStateCursor {
public:
    GameStateCursor();  ///< InitGameStateCursor
    int GetPlayerCamp() const { return state_->playerCamp; }
    void SetPlayerCamp(int camp) { state_->playerCamp = uint8_t(camp); }
    int GetViewMask() const { return state_->sideMask; }
    void SetViewMask(int mask) { state_->sideMask = uint8_t(mask); }
    int GetPhase() const { return state_->phase; }
    int SetPhase(int phase);   ///< 0 and unchanged outside 0..5
    int NextPhase();           ///< phase + 1 stored and answered; stays at 5
    int PrevPhase();           ///< phase - 1 stored and answered; stays at 0
    void SetStrategyPhase() { state_->phase = kPhaseStrategy; }
    int IsStrategyPhase() const { return state_->phase == kPhaseStrategy; }
    int IsExecutePhase() const { return state_->phase == kPhaseExecute; }
    int IsTacticsPhase() const { return state_->phase == kPhaseTactics; }
    int IsEndPhase() const { return state_->phase == kPhaseEnd; }
    int IsThinkTacticsTurn() const;  ///< tactics phase while the computer executes
    int GetWeek() const { return state_->week; }
    void SetWeek(int week) { state_->week = uint8_t(week); }
    int GetTacticalTurn() const { return state_->tacticalTurn; }
    void SetTacticalTurn(int turn) { state_->tacticalTurn = uint8_t(turn); }
    int GetTurnLimit() const { return state_->turnLimit; }
    void SetTurnLimit(int limit) { state_->turnLimit = uint8_t(limit); }
    int GetActingCamp() const { return state_->actingCamp; }
    void SetActingCamp(int camp) { state_->actingCamp = uint8_t(camp); }
    /// UTF-8 status caption of the phase, in the accessor's buffer.
    const char* FormatPhaseCaption();

private:
    GameState* state_;
    char caption_[kPhaseCaptionBytes];
};

/// One area; numbered 1..64 (area index + 1), or by column and row 0..7.
class AreaCursor : public TableCursor<Area, &Areas, 0, kAreaCount - 1> {
public:
    AreaCursor();                      ///< InitAreaCursor: area 1
    explicit AreaCursor(int areaNo);   ///< InitAreaCursorAt
    int SeekArea(int areaNo) { return SeekRecord(areaNo - 1); }  ///< 1..64
    int SeekAreaXY(int column, int row);  ///< each 0..7
    int GoToAreaXY(int column, int row) { return SeekAreaXY(column, row); }
    int NextArea() { return NextRecord(); }
    int GetAreaNo() const { return no_ + 1; }
    int GetAreaIndex() const { return no_; }
    void GetAreaXY(int& column, int& row) const;
    const char* GetAreaName();
    void SetAreaName(std::string_view name);
    int GetAreaOwner() const { return rec_->owner; }
    void SetAreaOwner(int camp) { rec_->owner = uint8_t(camp); }
    int GetAreaCapitalOf() const { return rec_->capitalOf; }
    void SetAreaCapitalOf(int camp) { rec_->capitalOf = uint8_t(camp); }
    int GetAreaLandLinks() const { return rec_->landLinks; }
    int GetAreaSeaLinks() const { return rec_->seaLinks; }
    int GetAreaRoadLinks() const { return rec_->roadLinks; }
    int GetAreaFlags() const { return rec_->flags; }
    void SetAreaFlags(int flags) { rec_->flags = uint8_t(flags); }
    int TestAreaFlag(int bits) const { return (rec_->flags & bits) != 0; }
    void SetAreaFlag(int bits, bool on);
    int GetAreaWeather() const { return rec_->weather / kWeatherValuesPerClass; }
    int GetAreaWeatherValue() const { return rec_->weather; }
    void SetAreaWeatherValue(int value) { rec_->weather = uint8_t(value); }
    int GetAreaClimate() const { return rec_->climate; }
    int GetAreaBuildingCount() const { return rec_->buildingCount; }
    void SetAreaBuildingCount(int count) { rec_->buildingCount = uint8_t(count); }
    Area& Record() const { return *rec_; }

private:
    char name_[sizeof(Area::name) + 1];
};

/// One camp; numbered 1..8.
class CampCursor : public TableCursor<Camp, &Camps, 1, kCampCount> {
public:
    CampCursor();                    ///< InitCampCursor: camp 1
    explicit CampCursor(int camp);   ///< InitCampCursorAt
    int SeekCamp(int camp) { return SeekRecord(camp); }  ///< 1..8
    int NextCamp() { return NextRecord(); }
    int GetCampNo() const { return no_; }
    int IsPlayerCamp() const { return no_ == TheGameState.playerCamp; }
    const char* GetCampName();
    void SetCampName(std::string_view name);
    int GetCampSeries() const { return rec_->series; }
    void SetCampSeries(int series) { rec_->series = uint8_t(series); }
    int GetCampArmyBase() const { return rec_->capitalArea; }
    int GetCampAirBase() const { return rec_->airBase; }
    int GetCampNavyBase() const { return rec_->navyBase; }
    int GetCampAlliance() const { return rec_->allianceMask; }
    void SetCampAlliance(int mask) { rec_->allianceMask = uint8_t(mask); }
    int GetCampAreaCount() const { return rec_->areaCount; }
    void SetCampAreaCount(int count) { rec_->areaCount = uint8_t(count); }
    int32_t GetCampBudget() const { return rec_->budget; }
    void SetCampBudget(int32_t budget) { rec_->budget = budget; }
    int32_t GetCampIndustry() const { return rec_->industry; }
    void SetCampIndustry(int32_t industry) { rec_->industry = industry; }
    int32_t GetCampFuel() const { return rec_->fuel; }
    void SetCampFuel(int32_t fuel) { rec_->fuel = fuel; }
    int GetCampDivisionCount() const { return rec_->divisionCount; }
    void SetCampDivisionCount(int count) { rec_->divisionCount = uint16_t(count); }
    int GetCampTroopCount() const { return rec_->troopCount; }
    void SetCampTroopCount(int count) { rec_->troopCount = uint16_t(count); }
    int GetCampTroopSerial() const { return rec_->troopSerial; }
    void SetCampTroopSerial(int serial) { rec_->troopSerial = uint16_t(serial); }
    Camp& Record() const { return *rec_; }

private:
    char name_[sizeof(Camp::name) + 1];
};

/// The development lists; every call names camp index 0..7 and entry 0..127, and
/// answers 0 (or does nothing) outside them.
class DevelopCursor {
public:
    DevelopCursor() = default;  ///< InitDevelopCursor
    int GetDevelopUnitType(int campIndex, int entry) const;
    void SetDevelopUnitType(int campIndex, int entry, int unitType);
    int GetDevelopCost(int campIndex, int entry) const;
    void SetDevelopCost(int campIndex, int entry, int cost);

private:
    static DevelopEntry* Entry(int campIndex, int entry);
};

/// Appends one history entry and refreshes the history window; does nothing at all
/// when the log is full or the area index is outside 0..63. Answers 1 when appended.
int AddHistoryEntry(int kind, int areaIndex, int b, int c);
