// The tactical driver (stand-in until the computer player's tactical plan is built).
#include "think/tactics_driver.h"

#include <deque>

namespace {

struct QueuedAction {
    int camp;
    ActionRequest request;
};

std::deque<QueuedAction>& Queue()
{
    static std::deque<QueuedAction> queue;
    return queue;
}

}  // namespace

void QueueThinkAction(int camp, const ActionRequest& request) { Queue().push_back({camp, request}); }
void ClearQueuedThinkActions() { Queue().clear(); }

// Stand-in: the plan hands out the queued requests of the camp, then finishes its turn.
int ThinkTacticsStep(int camp)
{
    if (camp == 0) return 1;
    for (auto it = Queue().begin(); it != Queue().end(); ++it) {
        if (it->camp != camp) continue;
        TheActionRequest = it->request;
        Queue().erase(it);
        return 1;
    }
    TheActionRequest.status = kThinkPlanFinished;
    TheActionRequest.action = kThinkNoAction;
    return 1;
}

// Stand-in: there is no tactical state to reset yet.
void ResetThinkOrders() {}
