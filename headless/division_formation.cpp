// Headless division formation: the player's steps from the answer queue (see
// division_dialog_scripts.h), run through the same controller as the game's dialogs.
#include <optional>
#include <string>

#include "headless/division_dialog_scripts.h"
#include "headless/recorder.h"
#include "windows/division_formation.h"
#include "windows/info_services.h"

namespace headless {

// Plays the division formation dialogs from queued numbers. FormDivision records the call and
// passes a ScriptedFormation to RunFormDivision; its overrides play the kind dialog, the formation
// dialog and the messages. Each step takes one number from UiRecorder().answers, while typed names
// come from the separate TypedTexts() queue, so a script fills both in the order its steps use
// them. The dialog rules stay in DivTypeSelection and MakeDivisionController; the code here turns
// steps into their calls and records what they show.
std::deque<std::string>& TypedTexts()
{
    static std::deque<std::string> texts;
    return texts;
}

std::string TakeTypedText()
{
    std::deque<std::string>& texts = TypedTexts();
    // With no text left the step still counts as typing: a division name step then sets the name
    // to an empty string.
    if (texts.empty()) return {};
    std::string text = std::move(texts.front());
    texts.pop_front();
    return text;
}

namespace {

// The range is half-open: base 1000 takes 1000..1999, and 2000 already belongs to the unit list,
// so the three bases must stay kRowSteps apart.
bool IsRowStep(int step, int base) { return step >= base && step < base + kRowSteps; }

/// Plays one formation dialog step; answers the dialog's result once it closes, else -1.
int PlayFormationStep(MakeDivisionController& dialog, int step, std::string& divisionName)
{
    switch (step) {
    case 0: return dialog.Cancel();
    // A negative result from Ok keeps the loop in RunMakeDivision going; zero or more closes the
    // dialog.
    case kMakeDivOkId: return dialog.Ok(divisionName);
    case kMakeDivAddId: dialog.Add(); return -1;
    case kMakeDivDeleteId: dialog.Delete(); return -1;
    // The division name waits in the caller's string and reaches the controller only with Ok,
    // whereas a troop name is passed on at once.
    case kMakeDivNameId: divisionName = TakeTypedText(); return -1;
    case kMakeDivTroopNameId: dialog.TypeTroopName(TakeTypedText()); return -1;
    default: break;
    }
    // Step 2003 selects row 3 of the unit list. A step outside all three ranges does nothing but
    // has still used up its answer.
    if (IsRowStep(step, kSelectTroopRow)) dialog.SelectTroop(step - kSelectTroopRow);
    else if (IsRowStep(step, kSelectUnitRow)) dialog.SelectUnit(step - kSelectUnitRow);
    else if (IsRowStep(step, kSelectPilotRow)) dialog.SelectPilot(step - kSelectPilotRow);
    return -1;
}

/// What the dialog shows after a step, recorded as a notice for the tests to read.
void NoteShown(const MakeDivisionController& d)
{
    // One digit per unit row: "0010" marks the third row as too dear.
    std::string dear;
    for (int row = 0; row < d.UnitRows(); ++row) dear += d.UnitRow(row).tooDear ? '1' : '0';
    UiRecorder().Notice("MakeDivision shows: rows " + std::to_string(d.TroopRows()) + "/" + std::to_string(d.UnitRows()) +
                        "/" + std::to_string(d.PilotRows()) + " sel " + std::to_string(d.SelectedTroop()) + "/" +
                        std::to_string(d.SelectedUnit()) + "/" + std::to_string(d.SelectedPilot()) + ", add " +
                        (d.AddEnabled() ? "1" : "0") + ", delete " + (d.DeleteEnabled() ? "1" : "0") + ", default " +
                        (d.OkIsDefault() ? "OK" : "add") + ", budget " + d.BudgetText() + ", count " + d.CountText() +
                        ", next " + d.NextTroopName() + ", name '" + d.TroopName() + "', dear " + dear);
}

class ScriptedFormation : public FormationUi {
public:
    int RunDivTypeSelect() override
    {
        DivTypeSelection selection;
        selection.Open();
        std::string enabled;
        for (int i = 0; i < kDivTypeButtonCount; ++i) enabled += selection.IsEnabled(DivTypeButtonOf(i).id) ? '1' : '0';
        UiRecorder().Record(std::string("DivTypeSelect: ") + enabled);
        // An empty queue answers 0, so the loop ends as a cancel even when the script runs out.
        for (int step = UiRecorder().NextAnswer(0); step != 0; step = UiRecorder().NextAnswer(0)) {
            // Declared inside the loop so that a message from an earlier step is not shown again.
            std::optional<FormationMessage> message;
            if (selection.Choose(step, message)) return 1;
            if (message) ShowMessage(*message);
        }
        return 0;
    }

    int RunMakeDivision() override
    {
        MakeDivisionController dialog;
        dialog.Open();
        UiRecorder().Record("MakeDivision: " + dialog.Caption());
        std::string divisionName = dialog.DivisionName();
        for (;;) {
            // Noted before each step, so the first notice shows the dialog as opened and the
            // closing step leaves none after it.
            NoteShown(dialog);
            const int result = PlayFormationStep(dialog, UiRecorder().NextAnswer(0), divisionName);
            if (result >= 0) return result;
        }
    }

    void ShowMessage(const FormationMessage& message) override
    {
        UiRecorder().Record(std::string("FormationMessage: ") + (message.error ? "error: " : "") + message.text);
    }
};

}  // namespace
}  // namespace headless

int FormDivision(int divisionNo)
{
    headless::UiRecorder().Record("FormDivision: " + std::to_string(divisionNo));
    headless::ScriptedFormation ui;
    return RunFormDivision(divisionNo, ui);
}
