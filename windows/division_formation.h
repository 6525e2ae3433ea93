// Division formation: the checks before it, the division-kind choice and the formation
// dialog's controller over the division builder. The game's dialogs and the tests' scripts
// both drive these; nothing here knows a window. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <utility>

/// A plain OK box titled "Korvalis", owned by the world map (none while it is closed).
struct FormationMessage {
    std::string text;
    bool error = false;  ///< the error icon, else the information icon
};
inline constexpr const char* kFormationCaption = "Korvalis";

/// The refusal `FormDivision` shows before any dialog for division number `divisionNo`
/// (0 = a new division), or nothing when the formation may go on.
std::optional<FormationMessage> CheckFormDivision(int divisionNo);

/// What shows the formation: the game's windows or a test's script.
class FormationUi {
public:
    virtual ~FormationUi() = default;
    virtual int RunDivTypeSelect() = 0;  ///< 1 a kind was chosen, 0 Cancel
    virtual int RunMakeDivision() = 0;   ///< 1 OK, 0 Cancel
    virtual void ShowMessage(const FormationMessage& message) = 0;
};

/// `FormDivision`'s steps over `ui`: every command suspended for the run and resumed on every
/// way out. 0 when a check refused; a reorganisation answers the formation dialog's result, a
/// new division the kind dialog's.
int RunFormDivision(int divisionNo, FormationUi& ui);

// ---------------------------------------------------------------------------------------------
// DIV_TYPE_SELECT "軍団の種類"
// ---------------------------------------------------------------------------------------------

inline constexpr const char* kDivTypeCaption = "軍団の種類";
inline constexpr int kDivTypeFirstId = 101;  ///< buttons 101..105
inline constexpr int kDivTypeButtonCount = 5;

/// One kind button: its division type, the home it forms at, its text and the message shown
/// when that home already holds three divisions.
struct DivTypeButton {
    int id;
    int type;
    const char* text;
    const char* fullMessage;
};
const DivTypeButton& DivTypeButtonOf(int index);  ///< index 0..4 = id 101..105

class DivTypeSelection {
public:
    /// The buttons enabled by a usable home of the player's camp and a fielded unit type.
    void Open();
    bool IsEnabled(int id) const;
    /// A click on button `id`: true when the kind is set and the dialog closes with 1; false
    /// with `message` set when the home is full (the dialog stays open).
    bool Choose(int id, std::optional<FormationMessage>& message) const;

private:
    bool enabled_[kDivTypeButtonCount] = {};
};

/// The home area (index + 1, 0 none) of the player's camp where a division of `type` forms.
int DivTypeHomeArea(int type);

// ---------------------------------------------------------------------------------------------
// MAKE_DIVISION "軍団編制"
// ---------------------------------------------------------------------------------------------

inline constexpr const char* kMakeDivisionCaption = "軍団編制";
// Control ids of the formation dialog.
inline constexpr int kMakeDivDivisionBoxId = 100;  ///< group box: the division caption
inline constexpr int kMakeDivNameLabelId = 101;
inline constexpr int kMakeDivNameId = 102;         ///< edit: the division name
inline constexpr int kMakeDivTroopsLabelId = 105;
inline constexpr int kMakeDivTroopListId = 106;
inline constexpr int kMakeDivTroopBoxId = 110;     ///< group box: the next troop's name
inline constexpr int kMakeDivTroopNameLabelId = 111;
inline constexpr int kMakeDivTroopNameId = 112;    ///< edit: the selected troop's name
inline constexpr int kMakeDivPilotsLabelId = 113;
inline constexpr int kMakeDivPilotListId = 103;
inline constexpr int kMakeDivUnitsLabelId = 115;
inline constexpr int kMakeDivUnitListId = 116;
inline constexpr int kMakeDivBudgetId = 120;
inline constexpr int kMakeDivOkId = 1;
inline constexpr int kMakeDivCancelId = 2;
inline constexpr int kMakeDivAddId = 117;
inline constexpr int kMakeDivDeleteId = 109;
inline constexpr int kMakeDivCountId = 1031;
inline constexpr int kMakeDivNameChars = 16;  ///< both edits hold 16 Shift-JIS bytes

struct TroopRowView {
    std::string name, unitType;
};
struct PilotRowView {
    std::string name, job;
};
struct UnitRowView {
    int unitType = 0;
    int mark = 0;  ///< the unit type's class mark
    std::string name;
    int price = 0;
    bool tooDear = false;  ///< drawn grey: the budget left is below the price
};

/// The formation dialog's own state (selections, enabled and default buttons, texts) and its
/// commands, run over the division builder. Nothing reaches the game tables before `Ok`.
class MakeDivisionController {
public:
    /// The opening steps: the builder loaded or prepared, the world-map mark set, the lists
    /// filled and the first rows selected.
    void Open();

    // Commands, each as the dialog's control reports it.
    void SelectTroop(int row);      ///< list 106: a pending troop-name edit is stored first
    void SelectUnit(int row);       ///< list 116: the commander list rebuilt
    void SelectPilot(int row);      ///< list 103
    void Add();                     ///< 117
    void Delete();                  ///< 109
    /// 1 (OK): the division's name as typed; answers 1, or 0 when a new division without troops
    /// closes as Cancel does.
    int Ok(const std::string& divisionName);
    int Cancel();                   ///< 2: the mark removed and the troop-name serial given back

    /// Text typed into edit 112 (it counts as modified until stored).
    void TypeTroopName(const std::string& name);

    // What the dialog shows.
    const std::string& Caption() const { return caption_; }          ///< group box 100
    const std::string& DivisionName() const { return divisionName_; } ///< edit 102 at opening
    const std::string& NextTroopName() const { return nextTroop_; }  ///< group box 110
    const std::string& TroopName() const { return troopName_; }      ///< edit 112
    bool TroopNameModified() const { return troopNameModified_; }
    std::string BudgetText() const;                                   ///< text 120
    std::string CountText() const;                                    ///< text 1031
    bool AddEnabled() const { return addEnabled_; }
    bool DeleteEnabled() const { return deleteEnabled_; }
    bool OkIsDefault() const { return okDefault_; }
    /// Whether a command moved the focus to OK since the last call.
    bool TakeFocusToOk() { return std::exchange(focusOk_, false); }

    int TroopRows() const { return troopRows_; }
    int UnitRows() const { return unitRows_; }
    int PilotRows() const { return pilotRows_; }
    int SelectedTroop() const { return troopSel_; }
    int SelectedUnit() const { return unitSel_; }
    int SelectedPilot() const { return pilotSel_; }
    TroopRowView TroopRow(int row) const;
    PilotRowView PilotRow(int row) const;
    UnitRowView UnitRow(int row) const;
    int PilotOfRow(int row) const;  ///< the commander number a row of 103 stands for

private:
    void StorePendingTroopName();
    void ShowSlotName();
    void RebuildPilots(int unitRow);
    void CountPilotRows();
    void FocusOk();

    std::string caption_, divisionName_, nextTroop_, troopName_;
    bool troopNameModified_ = false;
    bool addEnabled_ = true, deleteEnabled_ = true, okDefault_ = true, focusOk_ = false;
    int troopRows_ = 0, unitRows_ = 0, pilotRows_ = 0;
    int troopSel_ = -1, unitSel_ = -1, pilotSel_ = -1;
};
