// Scripts that play the game set-up dialogs in tests: each works on the dialog's model as
// the player would and answers 1 (OK) or 0 (Cancel).
#pragma once

#include <functional>

class CampSetupModel;
class UserCharModel;

namespace headless {

/// Plays the next camp set-up once; without a script the answer comes from the queue
/// (OK by default) and the camps stay as loaded.
void SetCampSetupScript(std::function<int(CampSetupModel&)> script);
/// Plays the next own-commander dialog once, the same way.
void SetUserCharScript(std::function<int(UserCharModel&)> script);
/// Forgets both scripts.
void ClearSetupScripts();

}  // namespace headless
