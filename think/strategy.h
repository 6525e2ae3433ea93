// The computer player's strategic plan as the phase flow calls it.
#pragma once

/// `ThinkStrategy`: runs computer camp 1..8's strategic plan on the area grid.
void ThinkStrategy(int camp);
/// `EndCampStrategy`: called once per computer camp after all strategies.
void EndCampStrategy(int camp);

/// A test's stand-in for the strategic plan; null restores the empty plan.
void SetThinkStrategyHandler(void (*handler)(int camp));
