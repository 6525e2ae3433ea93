// Test controls of the headless computer-run loop.
#pragma once

namespace headless {

/// The next run's loop ends as a quit would, after `steps` steps (negative: never).
void QuitThinkRunAfter(int steps);

}  // namespace headless
