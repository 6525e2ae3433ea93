// Accessors of the battle tables: the battle record, battle map cells and battle
// buildings.
//
// Accessors follow the shape told in data/campaign_tables.h.
#pragma once

#include <cstdint>

#include "data/game_block.h"
#include "data/table_cursor.h"
#include "data/hex_geometry.h"

/// A battle-map cell, by column and row 0..63.
class HexCellCursor {
public:
    // Takes its address from BattleMapCells when built, so the battle map must exist before the
    // cursor does.
    HexCellCursor();                 ///< InitHexCellCursor: hex (0, 0)
    HexCellCursor(int x, int y);     ///< InitHexCellCursorAt; callers pass a hex on the map
    int SeekHexCell(int x, int y);   ///< 0 and unchanged unless both are 0..63
    int SeekHexCellPt(uint32_t point);  ///< column | row << 16
    // A new cursor already stands on a cell, so a walk handles that cell first and steps
    // afterwards until 0 comes back; stepping first would skip it.
    int NextHexCell();               ///< row order; 0 after the last cell
    int GetHexCellX() const { return x_; }
    int GetHexCellY() const { return y_; }
    // Reads through the pointer at each call, so a change made to the cell elsewhere, as by
    // ChangeBuildingKind, shows without a new seek.
    uint32_t GetHexCellValue() const { return *cell_; }
    int GetHexCellCode() const { return CellCode(*cell_); }
    int GetHexCellTerrain() const { return CellTerrain(*cell_); }
    int GetHexCellTerrainGroup() const { return GetTerrainGroup(GetHexCellTerrain()); }
    int GetHexCellBuilding() const { return CellBuildingNo(*cell_); }
    int GetHexCellLines() const { return CellLines(*cell_); }
    int GetHexCellMarks() const { return CellMarks(*cell_); }
    void SetHexCellMarks(int marks);

private:
    int x_;
    int y_;
    // Points into BattleMapCells and is not owned. It must match the position, at y_ *
    // kBattleMapSize + x_, so the three fields change together.
    uint32_t* cell_;
};

/// One battle building; numbered 1..128.
class BuildingCursor : public TableCursor<Building, &Buildings, 1, kBuildingCount> {
public:
    BuildingCursor();                        ///< InitBuildingCursor: building 1
    explicit BuildingCursor(int buildingNo); ///< InitBuildingCursorAt
    int SeekBuilding(int buildingNo) { return SeekRecord(buildingNo); }  ///< 1..128
    int NextBuilding() { return NextRecord(); }
    int GetBuildingNo() const { return no_; }
    int GetBuildingKind() const { return rec_->kind; }
    // Writes the building record alone; the map cell keeps its old terrain code.
    // ChangeBuildingKind in data/battle_cells.h updates both.
    void SetBuildingKind(int kind) { rec_->kind = uint8_t(kind); }
    int GetBuildingDurability() const { return rec_->durability; }
    void SetBuildingDurability(int value) { rec_->durability = uint8_t(value); }
    void GetBuildingXY(int& x, int& y) const { x = rec_->x; y = rec_->y; }
    // Moves only the record's coordinates. The building numbers held in the map cells are not
    // touched, and lookups by hex go through those cells.
    void SetBuildingXY(int x, int y) { rec_->x = uint8_t(x); rec_->y = uint8_t(y); }
    int GetBuildingCamp() const { return rec_->owner; }
    void SetBuildingCamp(int camp) { rec_->owner = uint8_t(camp); }
    int GetBuildingOccupyLeft() const { return rec_->occupyLeft; }
    void SetBuildingOccupyLeft(int value) { rec_->occupyLeft = uint8_t(value); }
    int GetBuildingGarrison() const { return rec_->garrison; }
    void SetBuildingGarrison(int garrisonNo) { rec_->garrison = uint8_t(garrisonNo); }
    // The record can be changed even through a const cursor, since const covers only the cursor's
    // own position. A reference taken here stays with its building when the cursor moves on.
    Building& Record() const { return *rec_; }
};

/// The current battle record. Camps are 1..8, participant entries 0..31; getters
/// answer 0 and setters do nothing outside them.
class BattleCursor {
public:
    // Holds no position or copy: every instance works on the one TheBattleRecord, so a value set
    // through one is seen by the others.
    BattleCursor() = default;  ///< InitBattleCursor
    int GetBattleArea() const { return TheBattleRecord.area; }
    int GetBattleTurn() const { return TheBattleRecord.turn; }
    void SetBattleTurn(int turn) { TheBattleRecord.turn = uint8_t(turn); }
    int GetBattleTurnLimit() const { return TheBattleRecord.turnLimit; }
    void SetBattleTurnLimit(int limit) { TheBattleRecord.turnLimit = uint8_t(limit); }
    // Reaching the limit already counts as over: with a limit of 10, turn 9 gives 0 and turn 10
    // gives 1.
    int IsBattleTurnOver() const { return TheBattleRecord.turn >= TheBattleRecord.turnLimit; }
    int GetBattleCampRole(int camp) const;
    void SetBattleCampRole(int camp, int role);
    int32_t GetBattleCampFuel(int camp) const;
    void SetBattleCampFuel(int camp, int32_t fuel);
    int32_t GetBattleCampBudget(int camp) const;
    void SetBattleCampBudget(int camp, int32_t budget);
    int GetParticipantCamp(int entry) const;
    void SetParticipantCamp(int entry, int camp);
    int GetParticipantDivision(int entry) const;
    void SetParticipantDivision(int entry, int divisionNo);
    int GetParticipantSide(int entry) const;
    void SetParticipantSide(int entry, int side);
    int GetParticipantArrival(int entry) const;
    void SetParticipantArrival(int entry, int turn);
    int GetParticipantFromSide(int entry) const;
    void SetParticipantFromSide(int entry, int side);

private:
    // Both lookups return a pointer into the live record, or null outside the range, so each
    // caller tests it before reading or writing.
    static BattleCamp* CampBlock(int camp);
    static BattleParticipant* EntryAt(int entry);
};
