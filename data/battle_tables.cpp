// Accessors of the battle tables.
#include "data/battle_tables.h"

// ---------------------------------------------------------------------------------------------
// Battle map cells
// ---------------------------------------------------------------------------------------------

HexCellCursor::HexCellCursor() : x_(0), y_(0), cell_(BattleMapCells) {}

// Cells lie row by row, so hex (3, 2) is cell 2 * 64 + 3 = 131. The position is not checked here,
// unlike in SeekHexCell. The pointer is taken from BattleMapCells now; if that table is later
// placed elsewhere, the cursor keeps the old address until a seek succeeds.
HexCellCursor::HexCellCursor(int x, int y) : x_(x), y_(y), cell_(BattleMapCells + y * kBattleMapSize + x) {}

int HexCellCursor::SeekHexCell(int x, int y)
{
    // The test comes before the three writes, so a refused seek leaves column, row and cell
    // pointer still agreeing with one another.
    if (!IsOnBattleMap(x, y))
        return 0;
    x_ = x;
    y_ = y;
    cell_ = BattleMapCells + y * kBattleMapSize + x;
    return 1;
}

int HexCellCursor::SeekHexCellPt(uint32_t point)
{
    // Unpacks the column from the low half and the row from the high half: 0x20005 seeks hex (5,
    // 2). The range test is left to SeekHexCell.
    return SeekHexCell(PackedHexX(point), PackedHexY(point));
}

int HexCellCursor::NextHexCell()
{
    // From column 63 the step goes to column 0 of the next row. From (63, 63) that would be row
    // 64, which SeekHexCell refuses, so the cursor stays on the last cell and the caller gets 0.
    if (x_ + 1 < kBattleMapSize)
        return SeekHexCell(x_ + 1, y_);
    return SeekHexCell(0, y_ + 1);
}

void HexCellCursor::SetHexCellMarks(int marks)
{
    *cell_ = WithCellMarks(*cell_, marks);
}

// ---------------------------------------------------------------------------------------------
// Battle buildings
// ---------------------------------------------------------------------------------------------

BuildingCursor::BuildingCursor() = default;

BuildingCursor::BuildingCursor(int buildingNo) : BuildingCursor()
{
    // The default constructor has already put the cursor on building 1 before this seek. The
    // seek's result is dropped, so a caller that must know whether the number was accepted calls
    // SeekBuilding itself.
    SeekBuilding(buildingNo);
}

// ---------------------------------------------------------------------------------------------
// Battle record
// ---------------------------------------------------------------------------------------------

BattleCamp* BattleCursor::CampBlock(int camp)
{
    // Camps count from 1 while the array counts from 0. The camp getters and setters rely on this
    // one range test and check only for null.
    return camp >= 1 && camp <= kCampCount ? &TheBattleRecord.camps[camp - 1] : nullptr;
}

BattleParticipant* BattleCursor::EntryAt(int entry)
{
    // Entries count from 0, unlike camps: 0 is the first participant and 32 already gives null.
    return entry >= 0 && entry < kParticipantCount ? &TheBattleRecord.participants[entry] : nullptr;
}

int BattleCursor::GetBattleCampRole(int camp) const
{
    const BattleCamp* c = CampBlock(camp);
    return c ? c->role : int(kRoleNone);
}

void BattleCursor::SetBattleCampRole(int camp, int role)
{
    if (BattleCamp* c = CampBlock(camp))
        c->role = int8_t(role);
}

int32_t BattleCursor::GetBattleCampFuel(int camp) const
{
    const BattleCamp* c = CampBlock(camp);
    return c ? c->fuel : 0;
}

void BattleCursor::SetBattleCampFuel(int camp, int32_t fuel)
{
    if (BattleCamp* c = CampBlock(camp))
        c->fuel = fuel;
}

int32_t BattleCursor::GetBattleCampBudget(int camp) const
{
    const BattleCamp* c = CampBlock(camp);
    return c ? c->budget : 0;
}

void BattleCursor::SetBattleCampBudget(int camp, int32_t budget)
{
    if (BattleCamp* c = CampBlock(camp))
        c->budget = budget;
}

int BattleCursor::GetParticipantCamp(int entry) const
{
    const BattleParticipant* p = EntryAt(entry);
    return p ? p->camp : 0;
}

void BattleCursor::SetParticipantCamp(int entry, int camp)
{
    if (BattleParticipant* p = EntryAt(entry))
        p->camp = uint8_t(camp);
}

int BattleCursor::GetParticipantDivision(int entry) const
{
    const BattleParticipant* p = EntryAt(entry);
    return p ? p->division : 0;
}

void BattleCursor::SetParticipantDivision(int entry, int divisionNo)
{
    if (BattleParticipant* p = EntryAt(entry))
        p->division = uint8_t(divisionNo);
}

int BattleCursor::GetParticipantSide(int entry) const
{
    const BattleParticipant* p = EntryAt(entry);
    return p ? p->side : 0;
}

void BattleCursor::SetParticipantSide(int entry, int side)
{
    if (BattleParticipant* p = EntryAt(entry))
        p->side = int8_t(side);
}

int BattleCursor::GetParticipantArrival(int entry) const
{
    const BattleParticipant* p = EntryAt(entry);
    return p ? p->arrivalTurn : 0;
}

void BattleCursor::SetParticipantArrival(int entry, int turn)
{
    if (BattleParticipant* p = EntryAt(entry))
        p->arrivalTurn = int8_t(turn);
}

int BattleCursor::GetParticipantFromSide(int entry) const
{
    const BattleParticipant* p = EntryAt(entry);
    return p ? p->fromSide : 0;
}

void BattleCursor::SetParticipantFromSide(int entry, int side)
{
    // This cast is unsigned, unlike the one in SetParticipantSide: -1 becomes 255 here but stays
    // -1 there.
    if (BattleParticipant* p = EntryAt(entry))
        p->fromSide = uint8_t(side);
}
