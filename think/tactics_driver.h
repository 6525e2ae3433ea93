// The computer player's tactical driver as the battle rules call it.
#pragma once

#include "think/action_request.h"

/// `ThinkTacticsStep`: one step of camp 1..8's tactical plan; 1 when the request holds an action
/// to carry out or the plan for this turn is finished (status 0xFF), 0 while still thinking.
int ThinkTacticsStep(int camp);
/// `ResetThinkOrders`: empties the tactical state and the order queue for a new run.
void ResetThinkOrders();

/// Queues a request that the tactical step hands to `camp` before its plan finishes; a test's
/// way of playing a computer camp until the tactical plan exists.
void QueueThinkAction(int camp, const ActionRequest& request);
/// Forgets the queued requests.
void ClearQueuedThinkActions();
