// The computer player's strategic plan as the phase flow calls it.
#pragma once

/// `ThinkStrategy`: runs computer camp 1..8's strategic plan on the area grid.
void ThinkStrategy(int camp);
/// `EndCampStrategy`: called once per computer camp after all strategies.
void EndCampStrategy(int camp);

/// A test's handler that takes the strategic plan's calls; null lets the camps plan.
void SetThinkStrategyHandler(void (*handler)(int camp));
