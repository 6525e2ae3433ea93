// The paths the headless file dialog answers, one per dialog, queued by a test.
#pragma once

#include <deque>
#include <filesystem>

namespace headless {

/// The next dialog answers the front path; an empty queue cancels the dialog.
std::deque<std::filesystem::path>& FileDialogQueue();

}  // namespace headless
