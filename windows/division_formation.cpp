// Division formation over the division builder.
#include "windows/division_formation.h"

#include <algorithm>
#include <cstdio>

#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "plat/sjis.h"
#include "rules/division_builder.h"
#include "rules/division_records.h"
#include "shell/command_state.h"
#include "shell/notify.h"
#include "think/division_tests.h"
#include "think/forces.h"

namespace {

// Rows must stay in id order without gaps, because a button is found by its offset from
// kDivTypeFirstId: id 103 gives index 2, the navy row.
constexpr DivTypeButton kDivTypeButtons[kDivTypeButtonCount] = {
    {101, kDivisionArmy, "陸軍軍団(&A)", "陸軍軍団を編制するエリアに3軍団存在するため 軍団を編制することができません。"},
    {102, kDivisionAirForce, "空軍軍団(&I)", "空軍軍団を編制するエリアに3軍団存在するため 軍団を編制することができません。"},
    {103, kDivisionNavy, "海軍軍団(&N)", "海軍軍団を編制するエリアに3軍団存在するため 軍団を編制することができません。"},
    {104, kDivisionNavalHeli, "海軍ヘリ軍団(&H)",
     "海軍ヘリ軍団を編制するエリアに3軍団存在するため 軍団を編制することができません。"},
    {105, kDivisionNavalAir, "海軍航空機軍団(&V)",
     "海軍航空機軍団を編制するエリアに3軍団存在するため 軍団を編制することができません。"},
};
constexpr int kHomeDivisionLimit = 3;  ///< a home holding this many divisions forms no more

const char* const kCarriesMessage = "輸送中の軍団を降ろしてから、再編成を行ってください。";
const char* const kNoPortMessage = "海軍は港のあるエリアで再編制を行ってください。";
const char* const kNoTroopRecordMessage =
    "部隊をメモリーに記憶することができないので軍団を作成することができません。\n（仮メッセージ）";

const Camp* PlayerCampRecord() { return IsCampNoValid(PlayerCampWork) && Camps ? &Camps[PlayerCampWork - 1] : nullptr; }

int ButtonIndex(int id) { return id - kDivTypeFirstId; }
bool IsButtonId(int id) { return ButtonIndex(id) >= 0 && ButtonIndex(id) < kDivTypeButtonCount; }

std::string Utf8(const char* sjis) { return plat::SjisToUtf8(sjis ? sjis : ""); }

std::optional<FormationMessage> CheckReorganise(const Division& d, int divisionNo)
{
    // Tested before the port rule, so a navy division that is carrying others and also stands
    // outside a port gets only the cargo message.
    if (HasCarriedDivisions(divisionNo - 1)) return FormationMessage{kCarriesMessage};
    const int area = DivisionAreaIndex(d);
    // The area < 0 test must come first: it keeps a division without an area from indexing Areas,
    // and such a navy division is refused like one without a port.
    if (d.type == kDivisionNavy && (area < 0 || !(Areas[area].flags & kAreaPort))) return FormationMessage{kNoPortMessage};
    return std::nullopt;
}

std::optional<FormationMessage> CheckNewDivision()
{
    const int limit = GetDivisionLimit();
    // The limit itself already refuses: with a limit of 10, a camp holding 10 divisions gets the
    // message and one holding 9 goes on.
    if (CountCampDivisions(PlayerCampWork, nullptr, nullptr) >= limit) {
        char text[96];
        std::snprintf(text, sizeof text, "%d軍団を越えて作成することはできません。", limit);
        return FormationMessage{text};
    }
    if (FindFreeTroopSlot(1) == 0) return FormationMessage{kNoTroopRecordMessage, true};
    return std::nullopt;
}

}  // namespace

std::optional<FormationMessage> CheckFormDivision(int divisionNo)
{
    if (divisionNo == 0) return CheckNewDivision();
    const Division* d = DivisionByNo(divisionNo);
    // A number without a record yields no refusal, the same answer as a passed check, so
    // RunFormDivision looks the division up again before opening the dialog.
    return d ? CheckReorganise(*d, divisionNo) : std::nullopt;
}

int RunFormDivision(int divisionNo, FormationUi& ui)
{
    // This return comes before SuspendCommands; every path after it runs down to the single
    // ResumeCommands at the end, which keeps the two calls paired.
    if (!Divisions || !Areas || PlayerCampRecord() == nullptr) return 0;  // no game in play
    SuspendCommands();
    UpdateCommandState(false);
    SetBuilderDivision(divisionNo);
    int result = 0;
    if (const auto refusal = CheckFormDivision(divisionNo)) {
        ui.ShowMessage(*refusal);
    } else if (divisionNo != 0) {
        // A number that names no division opens nothing: the builder would take it for a new one.
        if (DivisionByNo(divisionNo)) result = ui.RunMakeDivision();
    } else {
        // The builder's kind is set while this dialog runs, so it must precede the formation
        // dialog. Its answer is the one kept: cancelling the formation after choosing a kind still
        // returns 1.
        result = ui.RunDivTypeSelect();
        if (result != 0) ui.RunMakeDivision();
    }
    ResumeCommands();
    UpdateCommandState(false);
    return result;
}

// ---------------------------------------------------------------------------------------------
// The kind of a new division
// ---------------------------------------------------------------------------------------------

const DivTypeButton& DivTypeButtonOf(int index) { return kDivTypeButtons[std::clamp(index, 0, kDivTypeButtonCount - 1)]; }

// Answers a one-based area number, so callers subtract 1 before using it as an index; 0 stands for
// no home.
int DivTypeHomeArea(int type)
{
    const Camp* camp = PlayerCampRecord();
    if (camp == nullptr) return 0;
    switch (type) {
    case kDivisionNavy: return camp->navyBase;
    case kDivisionAirForce:
    case kDivisionNavalAir: return camp->airBase;
    default: return camp->capitalArea;  // the army and the naval helicopters
    }
}

void DivTypeSelection::Open()
{
    std::fill(std::begin(enabled_), std::end(enabled_), false);
    if (PlayerCampRecord() == nullptr || !Areas) return;
    for (int i = 0; i < kDivTypeButtonCount; ++i) {
        const int type = kDivTypeButtons[i].type;
        const int home = DivTypeHomeArea(type);
        // The range test guards the Areas index, since home 0 would read entry -1. A home now
        // owned by another camp leaves its button disabled.
        const bool usable = home >= 1 && home <= kAreaCount && Areas[home - 1].owner == PlayerCampWork;
        enabled_[i] = usable && CampHasUnitTypeForDivType(PlayerCampWork, type) == 1;
    }
}

bool DivTypeSelection::IsEnabled(int id) const { return IsButtonId(id) && enabled_[ButtonIndex(id)]; }

// Repeats the enabled test, so a disabled or unknown id returns false without a message. Only a
// full home sets one, and the builder's kind is written only after both tests pass.
bool DivTypeSelection::Choose(int id, std::optional<FormationMessage>& message) const
{
    message.reset();
    if (!IsEnabled(id)) return false;
    const DivTypeButton& button = kDivTypeButtons[ButtonIndex(id)];
    if (CountDivisionsAtArea(PlayerCampWork, DivTypeHomeArea(button.type) - 1) >= kHomeDivisionLimit) {
        message = FormationMessage{button.fullMessage};
        return false;
    }
    SetBuilderDivType(button.type);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The formation dialog
// ---------------------------------------------------------------------------------------------

void MakeDivisionController::Open()
{
    // Must run first: the area, captions, troop count and lists read below all come from the
    // builder it prepares.
    InitDivBuilder();
    MarkWorldMapArea(GetBuilderArea());
    caption_ = Utf8(GetBuilderCaption());
    divisionName_ = Utf8(GetBuilderDivName());
    troopRows_ = 0;
    troopSel_ = -1;
    troopName_.clear();
    troopNameModified_ = false;
    // Only a reorganisation starts with troops, so slot 0 is selected and its name shown; a new
    // division keeps no rows and selection -1.
    if (IsBuilderEditing()) {
        troopRows_ = GetBuilderTroopCount();
        troopSel_ = 0;
        SetBuilderSlot(0);
        ShowSlotName();
    }
    nextTroop_ = Utf8(MakeBuilderTroopName(1));
    BuildUnitTypeList();
    unitRows_ = GetUnitTypeListCount();
    unitSel_ = unitRows_ > 0 ? 0 : -1;
    RebuildPilots(0);
    addEnabled_ = !IsBuilderDivisionFull();
    deleteEnabled_ = IsBuilderEditing() != 0;
    okDefault_ = true;
    focusOk_ = false;
}

void MakeDivisionController::ShowSlotName()
{
    troopName_ = Utf8(GetBuilderSlotName());
    troopNameModified_ = false;
}

void MakeDivisionController::CountPilotRows()
{
    pilotRows_ = 1;  // row 0, no commander
    for (int row = 1; row < kBuilderPilots; ++row)
        if (IsPilotListRowSet(row)) ++pilotRows_;
}

// The commander list depends on the unit type, so each change of unit rebuilds it and returns the
// selection to row 0, no commander.
void MakeDivisionController::RebuildPilots(int unitRow)
{
    BuildPilotList(GetUnitTypeListEntry(unitRow));
    CountPilotRows();
    pilotSel_ = 0;
}

void MakeDivisionController::FocusOk()
{
    focusOk_ = true;
    okDefault_ = true;
}

void MakeDivisionController::TypeTroopName(const std::string& name)
{
    troopName_ = name;
    troopNameModified_ = true;
}

void MakeDivisionController::StorePendingTroopName()
{
    // Without this test, merely moving between rows would write the edit's text back to the slot.
    // The flag is cleared so that one edit is stored once.
    if (!troopNameModified_) return;
    troopNameModified_ = false;
    // The extra zeroed byte leaves room for a terminator after a name that uses all
    // kNameFieldBytes.
    char field[kNameFieldBytes + 1] = {};
    plat::Utf8ToSjisField(troopName_, field, kNameFieldBytes);
    SetBuilderSlotName(field);  // the slot selected before this change
}

void MakeDivisionController::SelectTroop(int row)
{
    // Has to precede SetBuilderSlot: SetBuilderSlotName writes to the current slot, so the other
    // order would give the typed name to the newly selected troop.
    StorePendingTroopName();
    troopSel_ = row >= 0 && row < troopRows_ ? row : -1;
    SetBuilderSlot(troopSel_);
    ShowSlotName();
}

void MakeDivisionController::SelectUnit(int row)
{
    if (row < 0 || row >= unitRows_) return;
    unitSel_ = row;
    RebuildPilots(row);
    addEnabled_ = !IsBuilderDivisionFull();
}

void MakeDivisionController::SelectPilot(int row)
{
    if (row < 0 || row >= pilotRows_) return;
    pilotSel_ = row;
    // A commander must fit the selected unit type as well as there being room. SelectUnit tests
    // room alone, because it has just reset the choice to no commander.
    addEnabled_ = IsPilotJobFit(unitSel_, row) && !IsBuilderDivisionFull();
}

void MakeDivisionController::Add()
{
    okDefault_ = false;  // the pressed button holds the default until OK takes it back
    // Reselecting the current row stores a pending name edit before the new troop takes over the
    // selection.
    SelectTroop(troopSel_);
    if (!AddBuilderTroop(unitSel_, pilotSel_)) return;
    ++troopRows_;
    troopSel_ = troopRows_ - 1;
    ShowSlotName();
    // An assigned commander leaves the list, so one row fewer is shown. The selection steps back
    // only at the end: with a list count of 4, selection 3 becomes 2 while selection 1 stays.
    if (pilotSel_ != 0) {
        --pilotRows_;
        if (pilotSel_ >= GetPilotListCount() - 1) --pilotSel_;
    }
    nextTroop_ = Utf8(MakeBuilderTroopName(1));
    deleteEnabled_ = true;
    if (IsBuilderDivisionFull()) {
        FocusOk();
        addEnabled_ = false;
    }
}

void MakeDivisionController::Delete()
{
    if (troopSel_ < 0) return;
    okDefault_ = false;
    const int row = troopSel_;
    // The commander is returned while the slot still exists, since the row number identifies it;
    // after RemoveBuilderSlot the same row could hold another troop.
    if (ReturnSlotPilot(row)) CountPilotRows();  // the commander's row is back; the selection stays
    RemoveBuilderSlot(row);
    --troopRows_;
    // Selection moves to the row above: deleting row 3 selects 2, deleting row 0 keeps 0 while
    // troops remain, and deleting the last troop gives -1.
    troopSel_ = troopRows_ > 0 ? std::max(row - 1, 0) : -1;
    SetBuilderSlot(troopSel_);
    // Replaces the edit's text and clears its modified flag, so a name typed for the deleted troop
    // is not stored in another slot.
    ShowSlotName();
    addEnabled_ = true;
    DecBuilderTroopCount();
    if (IsBuilderEmpty()) {
        deleteEnabled_ = false;
        FocusOk();
    }
}

int MakeDivisionController::Ok(const std::string& divisionName)
{
    // Stores a name still being typed before the commit.
    SelectTroop(troopSel_);
    // Only a new division closes as Cancel when empty; a reorganisation left without troops goes
    // on to the commit.
    if (GetBuilderTroopCount() == 0 && !IsBuilderEditing()) return Cancel();
    char field[kNameFieldBytes + 1] = {};
    plat::Utf8ToSjisField(divisionName, field, kNameFieldBytes);
    SetBuilderDivName(field);
    // Read before the commit for use after it. The number is one-based, while RedrawWorldMapArea
    // takes an index, hence area - 1 below.
    const int area = GetBuilderArea();
    CommitDivision();
    CountPlacedDivisions();
    UpdateAreaSight();
    MarkWorldMapArea(0);
    RedrawWorldMapArea(area - 1);
    return 1;
}

int MakeDivisionController::Cancel()
{
    MarkWorldMapArea(0);
    RestoreTroopSerial();
    return 0;
}

std::string MakeDivisionController::BudgetText() const { return std::to_string(uint32_t(GetBuilderBudget())); }

std::string MakeDivisionController::CountText() const { return std::to_string(GetBuilderTroopCount()) + "/20"; }

TroopRowView MakeDivisionController::TroopRow(int row) const
{
    return {Utf8(GetSlotTroopName(row)), Utf8(GetSlotUnitTypeName(row))};
}

PilotRowView MakeDivisionController::PilotRow(int row) const
{
    // Converting into a string copies the name before the job lookup overwrites the buffer.
    std::string name = Utf8(GetPilotListName(row));  // both read one shared buffer
    return {std::move(name), Utf8(GetPilotRowJobName(row))};
}

UnitRowView MakeDivisionController::UnitRow(int row) const
{
    return {GetUnitTypeListEntry(row), GetUnitTypeRowKind(row), Utf8(GetUnitTypeRowName(row)), GetUnitTypeRowPrice(row),
            IsUnitTypeRowTooDear(row) != 0};
}

int MakeDivisionController::PilotOfRow(int row) const { return GetPilotListEntry(row); }
