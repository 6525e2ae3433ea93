// The computer player's current action request.
#include "think/action_request.h"

ActionRequest TheActionRequest;

void ClearThinkAction()
{
    TheActionRequest = ActionRequest{};
    TheActionRequest.troop = 0xFFFF;
}
