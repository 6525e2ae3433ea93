// Headless game set-up dialogs: their models played by the tests' scripts.
#include <utility>

#include "headless/recorder.h"
#include "headless/setup_dialog_scripts.h"
#include "shell/notify.h"
#include "windows/camp_setup.h"
#include "windows/user_char.h"

namespace headless {
namespace {

std::function<int(CampSetupModel&)> campScript;
std::function<int(UserCharModel&)> userScript;

/// Runs the script once (or answers from the queue) and applies the model on OK.
template <class Model>
int Play(std::function<int(Model&)>& script, Model& model)
{
    const auto run = std::exchange(script, nullptr);
    const int answer = run ? run(model) : UiRecorder().NextAnswer(1);
    if (answer == 1)
        model.Apply();
    return answer == 1 ? 1 : 0;
}

}  // namespace

void SetCampSetupScript(std::function<int(CampSetupModel&)> script) { campScript = std::move(script); }
void SetUserCharScript(std::function<int(UserCharModel&)> script) { userScript = std::move(script); }
void ClearSetupScripts()
{
    campScript = nullptr;
    userScript = nullptr;
}

}  // namespace headless

int FrameShowCampSetup()
{
    headless::UiRecorder().Record("FrameShowCampSetup");
    CampSetupModel model;
    model.Load();
    return headless::Play(headless::campScript, model);
}

int FrameShowUserChar()
{
    headless::UiRecorder().Record("FrameShowUserChar");
    UserCharModel model;
    return headless::Play(headless::userScript, model);
}
