// Headless troop editing: the player's steps from the answer queue (see
// division_dialog_scripts.h) over the same working lists as the game's dialogs.
#include <string>

#include "headless/division_dialog_scripts.h"
#include "headless/recorder.h"
#include "windows/info_services.h"
#include "windows/troop_editing.h"

namespace headless {
namespace {

// Plays the troop list dialog and its rename and commander dialogs from one answer queue.
// EditDivisionTroops hands PlayTroopEditing to RunEditDivisionTroops, and its loop takes steps
// until 0 or OK. The inner dialogs draw on the same queue, so their answers stand between the
// list's steps: with a troop selected, 3, 1, 1 renames it and then presses OK.
constexpr int kOk = 1;
constexpr int kRename = 3;
constexpr int kChangeCommander = 4;
constexpr int kOpeningRow = -1;

void PlayRename(TroopEditing& run)
{
    // Leaves before taking an answer, so the next number is read as a step of the troop list.
    if (run.selected < 0) return;
    UiRecorder().Record("AskTroopName: " + run.troops.TroopName(run.selected));
    // A typed text is taken only on OK; after a cancel it waits for the next rename.
    if (UiRecorder().NextAnswer(0) == kOk) run.troops.Rename(run.selected, TakeTypedText());
}

void PlayCommanderChange(TroopEditing& run)
{
    if (!run.PrepareCommanderChoice()) return;
    std::string offered;
    for (int row = 0; row < run.candidates.Count(); ++row)
        offered += (row ? " " : "") + std::to_string(run.candidates.At(row).pilot);
    UiRecorder().Record("ChangeTroopCommander: " + run.candidates.Caption() + " [" + offered + "]");
    const int answer = UiRecorder().NextAnswer(0);
    if (answer == 0) return;
    // Answer 1 selects row 0; kOpeningRow skips the selection and confirms the row already
    // selected.
    if (answer != kOpeningRow) run.candidates.SelectRow(answer - 1);
    run.ConfirmCommander(run.candidates.SelectedRow());
}

int PlayTroopEditing(TroopEditing& run)
{
    run.Select(0);
    for (;;) {
        const int step = UiRecorder().NextAnswer(0);
        if (step == 0 || step == kOk) return step;
        if (step == kRename) PlayRename(run);
        else if (step == kChangeCommander) PlayCommanderChange(run);
        else if (step >= kSelectTroopRow && step < kSelectTroopRow + kRowSteps) run.Select(step - kSelectTroopRow);
    }
}

}  // namespace
}  // namespace headless

int EditDivisionTroops(int divisionNo)
{
    headless::UiRecorder().Record("EditDivisionTroops: " + std::to_string(divisionNo));
    return RunEditDivisionTroops(divisionNo, headless::PlayTroopEditing);
}
