// The division organisation model.
#include "data/alliances.h"
#include "rules/division_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/name_tables.h"
#include "data/rule_functions.h"
#include "data/unit_jobs.h"
#include "plat/sjis.h"
#include "rules/division_moves.h"
#include "rules/division_records.h"
#include "rules/troop_operations.h"
#include "shell/message_box.h"

namespace {

constexpr int kMaxDivisionLimit = 20;
constexpr int kDivisionShares = 43;        ///< the camps in play share this many divisions
constexpr int kLastTroopNumber = 860;      ///< free numbers are searched below it
constexpr int kSerialWrap = 1000;          ///< serials run 1..999
constexpr int kTextBytes = 64;

// An empty slot has unitType 0 but may still hold a troop number, so the two fields are tested
// separately. isNew decides whether a removal pays the price back and whether the commit creates
// the troop or just renames it.
struct BuilderSlot {
    int unitType = 0;
    int troop = 0;     ///< existing or reserved troop number; 0 none
    int pilot = 0;
    char name[kNameFieldBytes + 1] = {};
    bool isNew = true;
};

// The working copy behind the build screen. Purchases, slots and commander choices stay here until
// CommitDivision writes them to the tables. Two things reach the tables earlier: the camp's troop
// serial moves when a name is made with advance 1, and loading a division zeroes stale troop
// numbers in its record.
struct Builder {
    int division = 0;      ///< number edited; 0 = new
    int index = -1;        ///< record written at commit
    int area = 0;          ///< area index + 1
    int column = 0, row = 0;
    int type = 0;
    int selected = -1;
    int count = 0;
    // Index of the first slot without a unit type, or -1. It is a cached result of FirstEmptySlot,
    // so any change to the slots has to refresh it.
    int nextFree = 0;
    BuilderSlot slots[kDivisionTroops];
    int32_t budget = 0, industry = 0;
    int savedSerial = 0;
    // A copy of the troop number of each commander, taken at setup. The lists read this copy, so a
    // commander can be freed here while the real record stays as it was until the commit.
    uint16_t pilotTroops[kBuilderPilots] = {};
    std::vector<int> unitTypes;
    int pilots[kBuilderPilots] = {};
    int pilotCount = 1;  ///< row 0, no commander, is always there
    int pilotUnitType = 0;
    char caption[kTextBytes] = {};
    char divName[kNameFieldBytes + 1] = {};
    char troopName[kNameFieldBytes + 1] = {};
    char unitTypeText[kUnitNameBytes + 1] = {};
};

Builder B;
// Shared by the getters that answer a converted or terminated text, so a pointer from one of them
// holds its text just until the next such call.
char TextBuffer[kTextBytes];

Camp* PlayerCamp() { return IsCampNoValid(PlayerCampWork) && Camps ? &Camps[PlayerCampWork - 1] : nullptr; }

/// A Shift-JIS copy of UTF-8 text into a terminated field of `width` bytes.
void PutSjis(char* field, size_t width, const std::string& utf8)
{
    // Clears one byte more than the width, so the destination must have room for width + 1 bytes.
    // That last byte remains zero and ends the text.
    std::memset(field, 0, width + 1);
    plat::Utf8ToSjisField(utf8, field, width);
}
void CopyField(char* dest, const char* src, size_t width)
{
    std::memset(dest, 0, width + 1);
    if (src) std::strncpy(dest, src, width);
}
/// A name into a 16-byte table field (no terminator when full).
void PutNameField(char* field, const char* text)
{
    // Unlike CopyField this clears exactly the field width, because table records have no spare
    // byte for a terminator.
    std::memset(field, 0, kNameFieldBytes);
    if (text) std::memcpy(field, text, strnlen(text, kNameFieldBytes));
}
const char* ToSjisBuffer(const char* utf8)
{
    PutSjis(TextBuffer, kTextBytes - 1, utf8);
    return TextBuffer;
}

const UnitType* TypeOf(int unitType)
{
    // UnitTypes is indexed from 0 by unit type minus 1, while UnitIndexes in PriceOf is indexed by
    // the unit type itself. Mixing the two reads the neighbouring record.
    return UnitTypes && unitType >= 1 && unitType <= kUnitTypeCount ? &UnitTypes[unitType - 1] : nullptr;
}
int PriceOf(int unitType) { return UnitIndexes && unitType >= 1 && unitType <= kUnitTypeCount ? UnitIndexes[unitType].price : 0; }
bool FitsDivisionType(int unitType, int divisionType)
{
    const UnitType* t = TypeOf(unitType);
    // Bit n of the mask stands for division type n, so type 2 tests the value 4.
    return t != nullptr && (t->divMask & (1u << divisionType)) != 0;
}
bool IsFieldedFor(const DevelopEntry& e, int divisionType)
{
    // An entry is offered when its cost has come down to 0; one with a cost left is passed over.
    return e.unitType != 0 && e.cost == 0 && FitsDivisionType(e.unitType, divisionType);
}

int FirstEmptySlot()
{
    for (int s = 0; s < kDivisionTroops; ++s)
        if (B.slots[s].unitType == 0) return s;
    return -1;
}

void ShowBuilderMessage(const std::string& text) { AskMessageBox(text, "Korvalis", 0); }

/// Reserves free troop numbers for every slot without a troop; answers how many.
int ReserveTroopNumbers()
{
    // Reserving touches the slots alone, so the troop table still shows the numbers as free. The
    // search therefore resumes after the last number found: with 5 and 9 free, the first slot
    // takes 5 and the second searches from 6 and takes 9. Starting from 1 again would give both
    // slots 5.
    int reserved = 0, next = 1;
    for (BuilderSlot& slot : B.slots) {
        if (slot.troop != 0) continue;
        const int number = FindFreeTroopSlot(next);
        // Once no number is free the remaining slots keep troop 0, which AddBuilderTroop and
        // IsBuilderDivisionFull treat as unusable.
        if (number == 0) break;
        slot.troop = number;
        next = number + 1;
        ++reserved;
    }
    return reserved;
}

/// The home area number (area index + 1) of a new division of `type`: the camp's army home
/// is its capital; a camp without the home of the type forms it in its capital.
int HomeAreaOf(const Camp& camp, int type)
{
    int home = camp.capitalArea;
    if (type == kDivisionNavy) home = camp.navyBase;
    if (type == kDivisionAirForce || type == kDivisionNavalAir) home = camp.airBase;
    return home >= 1 && home <= kAreaCount ? home : camp.capitalArea;
}

void LoadExistingDivision(Division& d)
{
    B.index = B.division - 1;
    B.type = d.type;
    B.column = d.areaX;
    B.row = d.areaY;
    B.area = AreaIndexOf(d.areaX, d.areaY) + 1;
    CopyField(B.divName, d.name, kNameFieldBytes);
    int copied = 0;
    // Goes by reference, so a number whose troop is gone or belongs to no division is also zeroed
    // in the division record. Kept troops are packed to the front: numbers 12, 0, 15 fill slots 0
    // and 1.
    for (uint16_t& troopNo : d.troops) {
        const Troop* t = TroopByNo(troopNo);
        if (troopNo == 0) continue;
        if (t == nullptr || t->division == 0) {
            troopNo = 0;
            continue;
        }
        BuilderSlot& slot = B.slots[copied++];
        slot.troop = troopNo;
        slot.pilot = t->pilot;
        slot.unitType = t->unitType;
        slot.isNew = false;
        CopyField(slot.name, TroopNames[troopNo - 1].name, kNameFieldBytes);
    }
    B.count = copied;
    // Runs after the loop so that the slots behind the existing troops get numbers too, which lets
    // the division grow.
    ReserveTroopNumbers();
}

void PrepareNewDivision()
{
    B.index = FindFreeDivision();
    B.count = 0;
    const Camp* camp = PlayerCamp();
    const int area = camp ? HomeAreaOf(*camp, B.type) : 0;
    B.area = area;
    // Turns the 1-based area number into 0-based map coordinates: area 1 is column 0, row 0, and
    // area kAreaColumns + 1 is column 0, row 1.
    B.column = area >= 1 ? (area - 1) % kAreaColumns : 0;
    B.row = area >= 1 ? (area - 1) / kAreaColumns : 0;
    if (B.index < 0) return;  // no record free: nothing reserved, so nothing can be added
    const int reserved = ReserveTroopNumbers();
    if (reserved > 0 && reserved < kDivisionTroops) ShowBuilderMessage(std::to_string(reserved) + "部隊しか編制できません。");
    if (camp) {
        char name[kTextBytes];
        // The default name joins the camp colour, the camp number and the next division number in
        // two digits. Camp 2 with 4 divisions gets 205 after its colour.
        std::snprintf(name, sizeof name, "%s%d%02d%s軍団", CampColorNames[PlayerCampWork], int(PlayerCampWork),
                      camp->divisionCount + 1, DivisionTypeNames[B.type]);
        PutSjis(B.divName, kNameFieldBytes, name);
    }
}

void MakeCaption()
{
    const Camp* camp = PlayerCamp();
    const int number = B.division != 0 ? B.division : (camp ? camp->divisionCount + 1 : 1);
    char caption[kTextBytes];
    // Columns show as letters and rows count from 1, so column 2, row 0 reads C1.
    std::snprintf(caption, sizeof caption, "軍団No.%d[ｴﾘｱ %c%1d]", number, 'A' + B.column, B.row + 1);
    PutSjis(B.caption, kTextBytes - 1, caption);
}

bool IsPilotRow(int row) { return row >= 0 && row < B.pilotCount; }
bool IsUnitRow(int row) { return row >= 0 && row < int(B.unitTypes.size()); }
bool IsSlot(int slot) { return slot >= 0 && slot < kDivisionTroops; }

bool SuitsBuilder(int pilot, int unitType)
{
    return PilotCursor(pilot).IsPilotSuitable(B.type, unitType) != 0;
}
bool IsInAnySlot(int pilot)
{
    return std::any_of(std::begin(B.slots), std::end(B.slots), [pilot](const BuilderSlot& s) { return s.pilot == pilot; });
}

void DropPilotRow(int row)
{
    // Closing the gap by shifting keeps the commanders in ascending order, which ReturnSlotPilot
    // relies on. Row 0 must not be passed in, since it stands for no commander.
    std::copy(B.pilots + row + 1, B.pilots + B.pilotCount, B.pilots + row);
    B.pilots[B.pilotCount - 1] = 0;
    --B.pilotCount;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared operations
// ---------------------------------------------------------------------------------------------

int GetDivisionLimit()
{
    if (!Camps) return 0;
    const int inPlay = int(std::count_if(Camps, Camps + kCampCount, [](const Camp& c) { return c.capitalArea != 0; }));
    // Integer division of the shares, then the cap: two camps get 43 / 2 = 21, cut to 20; three
    // get 14; four get 10. The test for 0 avoids dividing by zero.
    return inPlay == 0 ? 0 : std::min(kDivisionShares / inPlay, kMaxDivisionLimit);
}

int CampHasUnitTypeForDivType(int camp, int divisionType)
{
    if (!IsCampNoValid(camp) || !DevelopLists) return 0;
    const DevelopList& list = DevelopLists[camp - 1];
    return std::any_of(std::begin(list.entries), std::end(list.entries),
                       [divisionType](const DevelopEntry& e) { return IsFieldedFor(e, divisionType); })
               ? 1
               : 0;
}

void MakeTroopName(int camp, char* text, int advance)
{
    // The text buffer must hold kNameFieldBytes + 1 bytes, because PutSjis clears that many.
    text[0] = '\0';
    if (!IsCampNoValid(camp) || !Camps) return;
    Camp& record = Camps[camp - 1];
    // Raises the serial before it is printed: at serial 4, advance 1 names the troop 005, while
    // advance 0 names it 004 and leaves the serial alone.
    if (advance == 1) ++record.troopSerial;
    char name[kTextBytes];
    std::snprintf(name, sizeof name, "%s%03d部隊", CampColorNames[camp], int(record.troopSerial));
    PutSjis(text, kNameFieldBytes, name);
    if (record.troopSerial >= kSerialWrap) record.troopSerial = 1;
}

int FindFreeDivision()
{
    if (!Divisions) return -1;
    // A record with camp 0 is free. The answer is a 0-based index, not a division number, and -1
    // means none is left.
    for (int i = 0; i < kDivisionCount; ++i)
        if (Divisions[i].camp == 0) return i;
    return -1;
}

int FindFreeTroopSlot(int start)
{
    if (!Troops) return 0;
    // Answers a 1-based troop number, with 0 for none; the highest number tried is 859.
    for (int number = std::max(start, 1); number < kLastTroopNumber; ++number)
        if (!IsTroopRecordInUse(Troops[number - 1])) return number;
    return 0;
}

int HasCarriedDivisions(int division)
{
    const Division* d = DivisionAt(division);
    return d && std::any_of(std::begin(d->cargo), std::end(d->cargo), [](uint8_t c) { return c != 0; }) ? 1 : 0;
}

void WriteDivisionRec(int camp, int division, const char* name, int, int type, int column, int row, int troopCount,
                      const uint16_t* troops)
{
    // The division is a 0-based index here. The unnamed parameter is ignored. The record is
    // rewritten whole, so target, carrier and cargo are reset for an edited division as well as
    // for a new one.
    if (!Divisions || division < 0 || division >= kDivisionCount) return;
    Division& d = Divisions[division];
    PutNameField(d.name, name);
    d.camp = uint8_t(camp);
    d.type = uint8_t(type);
    d.moveRange = (type == kDivisionAirForce || type == kDivisionNavalAir) ? 3 : 2;
    d.areaX = int8_t(column);
    d.areaY = int8_t(row);
    ClearDivisionTarget(d);
    d.carrier = 0;
    std::fill(std::begin(d.cargo), std::end(d.cargo), uint8_t(0));
    const int n = std::clamp(troopCount, 0, kDivisionTroops);
    // Clearing first leaves zeros behind the copied numbers, so a division that shrank keeps no
    // old troops at its end.
    std::fill(std::begin(d.troops), std::end(d.troops), uint16_t(0));
    std::copy(troops, troops + n, d.troops);
    d.recon = 1;
    d.created = 0;
}

// ---------------------------------------------------------------------------------------------
// Setup and state
// ---------------------------------------------------------------------------------------------

void SetBuilderDivision(int division) { B.division = division; }
// The clamp keeps the type usable as an index into the type names and as a bit position in the
// unit mask.
void SetBuilderDivType(int type) { B.type = std::clamp(type, 0, kDivisionTypeCount - 1); }

void ResetDivBuilder() { B = Builder{}; }

void InitDivBuilder()
{
    // Both choices must be set before this call, and they are the two values carried over the
    // reset. For an existing division the type is then replaced by that of its record.
    const int division = B.division, type = B.type;
    B = Builder{};
    B.division = division;
    B.type = type;
    if (Pilots)
        for (int p = 0; p < kBuilderPilots; ++p) B.pilotTroops[p] = Pilots[p].troop;
    Camp* camp = PlayerCamp();
    // Taken before any name can advance the serial, so that RestoreTroopSerial has the starting
    // value to go back to.
    B.savedSerial = camp ? camp->troopSerial : 0;
    if (Division* d = DivisionByNo(division)) LoadExistingDivision(*d);
    else {
        // A number without a division record falls back to a new division, and 0 is what the rest
        // of the builder tests for that.
        B.division = 0;
        PrepareNewDivision();
    }
    // Has to follow the loading or reserving above, since it looks at the filled slots. The
    // caption likewise comes last because it reads the area and the division number.
    B.nextFree = FirstEmptySlot();
    B.budget = camp ? camp->budget : 0;
    B.industry = camp ? camp->industry : 0;
    MakeCaption();
}

// Answers the 0-based record index, which is -1 when no record was free, and not the division
// number.
int GetBuilderDivision() { return B.index; }
int GetBuilderArea() { return B.area; }
int IsBuilderEditing() { return B.division != 0 ? 1 : 0; }
int IsEditedDivisionEmpty() { return B.division != 0 && B.count == 0 ? 1 : 0; }
const char* GetBuilderCaption() { return B.caption; }
const char* GetBuilderDivName() { return B.divName; }
void SetBuilderDivName(const char* name) { CopyField(B.divName, name, kNameFieldBytes); }
int32_t GetBuilderBudget() { return B.budget; }
int GetBuilderTroopCount() { return B.count; }

int IsBuilderDivisionFull()
{
    // A free slot counts as room when it has a reserved number, so the division is also full when
    // troop numbers ran out before the slots did.
    const bool roomLeft = std::any_of(std::begin(B.slots), std::end(B.slots),
                                      [](const BuilderSlot& s) { return s.unitType == 0 && s.troop != 0; });
    return B.count >= kDivisionTroops || !roomLeft ? 1 : 0;
}

int IsBuilderEmpty() { return B.count == 0 ? 1 : 0; }
// RemoveBuilderSlot leaves the count alone, so taking a troop out needs this call too.
// AddBuilderTroop raises the count itself.
void DecBuilderTroopCount() { B.count = std::max(B.count - 1, 0); }

void RestoreTroopSerial()
{
    // Undoes the serial advances made since InitDivBuilder, which went straight into the camp
    // record.
    if (Camp* camp = PlayerCamp()) camp->troopSerial = uint16_t(B.savedSerial);
}

// ---------------------------------------------------------------------------------------------
// Slots
// ---------------------------------------------------------------------------------------------

void SetBuilderSlot(int slot) { B.selected = slot; }
int GetBuilderSlot() { return B.selected; }
const char* GetBuilderSlotName() { return IsSlot(B.selected) ? B.slots[B.selected].name : ""; }
void SetBuilderSlotName(const char* name)
{
    if (IsSlot(B.selected)) CopyField(B.slots[B.selected].name, name, kNameFieldBytes);
}
const char* GetSlotTroopName(int slot) { return IsSlot(slot) ? B.slots[slot].name : ""; }

const char* GetSlotUnitTypeName(int slot)
{
    const UnitType* t = IsSlot(slot) ? TypeOf(B.slots[slot].unitType) : nullptr;
    if (t == nullptr) return "";
    CopyField(TextBuffer, t->name, kUnitNameBytes);
    return TextBuffer;
}

const char* MakeBuilderTroopName(int advance)
{
    MakeTroopName(PlayerCampWork, B.troopName, advance);
    return B.troopName;
}

const char* GetBuilderUnitTypeText() { return B.unitTypeText; }

BuilderSlotView GetBuilderSlotView(int slot)
{
    if (!IsSlot(slot)) return {};
    const BuilderSlot& s = B.slots[slot];
    return {s.unitType, s.troop, s.pilot, s.isNew ? 1 : 0};
}

// ---------------------------------------------------------------------------------------------
// Unit-type list
// ---------------------------------------------------------------------------------------------

void BuildUnitTypeList()
{
    B.unitTypes.clear();
    if (!DevelopLists || !IsCampNoValid(PlayerCampWork)) return;
    // Skipped entries leave no gap, so a row of this list is not a row of the development list: if
    // entries 0 and 3 qualify, they become rows 0 and 1.
    for (const DevelopEntry& e : DevelopLists[PlayerCampWork - 1].entries)
        if (IsFieldedFor(e, B.type)) B.unitTypes.push_back(e.unitType);
}

int GetUnitTypeListCount() { return int(B.unitTypes.size()); }

int IsUnitTypeRowAvailable(int row)
{
    // The row here counts from 1 over the whole development list, unlike the 0-based rows of the
    // filtered list used by the functions below.
    if (!DevelopLists || !IsCampNoValid(PlayerCampWork) || row < 1 || row > kDevelopEntries) return 0;
    return IsFieldedFor(DevelopLists[PlayerCampWork - 1].entries[row - 1], B.type) ? 1 : 0;
}

int GetUnitTypeListEntry(int row) { return IsUnitRow(row) ? B.unitTypes[row] : 0; }

const char* GetUnitTypeRowName(int row)
{
    const UnitType* t = TypeOf(GetUnitTypeListEntry(row));
    if (t == nullptr) return "";
    CopyField(TextBuffer, t->name, kUnitNameBytes);
    return TextBuffer;
}

int GetUnitTypeRowPrice(int row) { return PriceOf(GetUnitTypeListEntry(row)); }
int GetUnitTypeRowKind(int row)
{
    const int type = GetUnitTypeListEntry(row);
    return type != 0 && UnitIndexes ? UnitIndexes[type].mark : 0;
}
int IsUnitTypeRowTooDear(int row) { return B.budget < GetUnitTypeRowPrice(row) ? 1 : 0; }

// ---------------------------------------------------------------------------------------------
// Commander list
// ---------------------------------------------------------------------------------------------

void BuildPilotList(int unitType)
{
    std::fill(std::begin(B.pilots), std::end(B.pilots), 0);
    B.pilotUnitType = unitType;
    B.pilotCount = 1;  // row 0: no commander
    if (!Pilots) return;
    // The setup copy does not know commanders picked since then, hence the extra search through
    // the slots. Going up from 1 puts the list in ascending order, and with row 0 it can at most
    // fill the array exactly.
    for (int p = 1; p < kBuilderPilots; ++p)
        if (B.pilotTroops[p] == 0 && !IsInAnySlot(p) && SuitsBuilder(p, unitType)) B.pilots[B.pilotCount++] = p;
}

int GetPilotListCount() { return B.pilotCount; }
int GetPilotListEntry(int row) { return IsPilotRow(row) ? B.pilots[row] : 0; }
int IsPilotListRowSet(int row) { return GetPilotListEntry(row) != 0 ? 1 : 0; }

const char* GetPilotListName(int row)
{
    if (!Pilots || !IsPilotRow(row)) return "";
    CopyField(TextBuffer, Pilots[B.pilots[row]].name, kNameFieldBytes);
    return TextBuffer;
}

const char* GetPilotRowJobName(int row)
{
    if (!Pilots || !IsPilotRow(row)) return "";
    return ToSjisBuffer(JobNames[Pilots[B.pilots[row]].job]);
}

int IsPilotJobFit(int unitTypeRow, int pilotRow)
{
    // Jobs matter for army divisions alone; other types answer 1 before the rows are even looked
    // at. In an army a general fits any unit type.
    if (B.type != kDivisionArmy) return 1;
    if (!Pilots || !IsPilotRow(pilotRow)) return 0;
    const int job = Pilots[B.pilots[pilotRow]].job;
    return job == kJobGeneral || job == GetUnitTypeJob(GetUnitTypeListEntry(unitTypeRow)) ? 1 : 0;
}

int ReturnSlotPilot(int slot)
{
    if (!IsSlot(slot) || B.slots[slot].pilot == 0) return 0;
    const int pilot = B.slots[slot].pilot;
    int row = 1;
    while (row < B.pilotCount && B.pilots[row] < pilot) ++row;
    if (B.pilotCount < kBuilderPilots) {
        // Copies from the back because the ranges overlap towards the right; a forward copy would
        // overwrite rows not yet moved.
        std::copy_backward(B.pilots + row, B.pilots + B.pilotCount, B.pilots + B.pilotCount + 1);
        B.pilots[row] = pilot;
        ++B.pilotCount;
    }
    if (pilot < kBuilderPilots) B.pilotTroops[pilot] = 0;
    // The commander is put in the list whether suited or not, and the answer tells if he suits the
    // unit type the list was built for. The slot still names him, so this belongs before
    // RemoveBuilderSlot, after which the same index holds the next troop.
    return SuitsBuilder(pilot, B.pilotUnitType) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Changes
// ---------------------------------------------------------------------------------------------

int AddBuilderTroop(int unitTypeRow, int pilotRow)
{
    const int unitType = GetUnitTypeListEntry(unitTypeRow);
    const int slotIndex = B.nextFree;
    // All checks come before the first change, so a refusal leaves the builder as it was. A full
    // division has nextFree -1 and is refused by IsSlot.
    if (unitType == 0 || !IsSlot(slotIndex) || B.slots[slotIndex].troop == 0 || !IsPilotRow(pilotRow)) return 0;
    const int pilot = B.pilots[pilotRow];
    if (B.type == kDivisionArmy && pilot != 0 && Pilots && GetUnitTypeJob(unitType) != Pilots[pilot].job) {
        ShowBuilderMessage("現在指定中の隊員の職種がユニットの種類と一致していないので、部隊を編制できませんでした。");
        return 0;
    }
    const int price = PriceOf(unitType);
    if (price > B.budget) {
        ShowBuilderMessage("予算が足りないので、部隊を編制できませんでした。");
        return 0;
    }
    // Spends from the working budget; the camp's own budget changes at the commit.
    B.budget -= price;
    BuilderSlot& slot = B.slots[slotIndex];
    slot.unitType = unitType;
    slot.isNew = true;
    // Uses the serial as it stands. Adding two troops without advancing it through
    // MakeBuilderTroopName gives them the same name.
    MakeTroopName(PlayerCampWork, slot.name, 0);
    slot.pilot = pilot;
    CopyField(B.unitTypeText, TypeOf(unitType)->name, kUnitNameBytes);
    // Read before the count goes up: with two troops in slots 0 and 1, the count of 2 is the index
    // of the new one.
    B.selected = B.count;
    if (pilot != 0) DropPilotRow(pilotRow);
    ++B.count;
    B.nextFree = FirstEmptySlot();
    return 1;
}

void RemoveBuilderSlot(int slot)
{
    if (!IsSlot(slot)) return;
    const BuilderSlot removed = B.slots[slot];
    // A troop bought in this session pays back its full price; one that existed before pays
    // nothing.
    if (removed.isNew) B.budget += PriceOf(removed.unitType);
    std::copy(B.slots + slot + 1, B.slots + kDivisionTroops, B.slots + slot);
    BuilderSlot& last = B.slots[kDivisionTroops - 1];
    last = BuilderSlot{};
    // The removed number moves to the last slot instead of being lost: numbers 7, 8, 9 without the
    // first become 8, 9, 7. A reserved number can be used again, and the number of an existing
    // troop stays where CommitDivision finds it and removes the troop.
    last.troop = removed.troop;
    B.selected = -1;
    B.nextFree = FirstEmptySlot();
}

void CommitDivision()
{
    Camp* camp = PlayerCamp();
    if (camp == nullptr || B.index < 0 || !Troops || !TroopNames) return;
    uint16_t troops[kDivisionTroops] = {};
    int count = 0;
    for (BuilderSlot& slot : B.slots) {
        if (slot.unitType == 0) {
            // An empty slot holds either an unused reservation, which has no record to remove, or
            // the number of an existing troop taken out in the builder. RemoveTroop takes a
            // 0-based index, hence the minus 1.
            if (slot.troop != 0 && TroopByNo(slot.troop) && IsTroopRecordInUse(Troops[slot.troop - 1])) RemoveTroop(slot.troop - 1);
            slot.troop = 0;
            continue;
        }
        // Existing troops keep their record and get just the name written back; creating them
        // again is reserved for new ones.
        if (slot.isNew) CreateTroop(slot.troop, PlayerCampWork, B.index, slot.pilot, slot.unitType, std::string_view(slot.name));
        else PutNameField(TroopNames[slot.troop - 1].name, slot.name);
        troops[count++] = uint16_t(slot.troop);
    }
    // Decided by the troops collected here, not by the builder's own count. Without any, the
    // record is given up rather than written empty.
    if (count > 0) WriteDivisionRec(PlayerCampWork, B.index, B.divName, 0, B.type, B.column, B.row, count, troops);
    else DestroyDivision(B.index);
    if (Pilots) {
        for (const BuilderSlot& slot : B.slots)
            if (slot.pilot != 0 && slot.pilot < kPilotCount) Pilots[slot.pilot].troop = uint16_t(slot.troop);
        // A commander returned from an existing troop still has its number in his record, and this
        // clears it. Row 0 is skipped as it stands for no commander.
        for (int row = 1; row < B.pilotCount; ++row) Pilots[B.pilots[row]].troop = 0;
    }
    camp->budget = B.budget;
    camp->industry = B.industry;
    // Steps the serial back one, so the next advancing name takes the number it had reached: 5
    // becomes 4 and the next advance gives 5. It does not go below 1.
    camp->troopSerial = uint16_t(std::max(camp->troopSerial - 1, 1));
}
