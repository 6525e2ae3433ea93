// Headless file dialog: recorded, answered from the queue of paths.
#include "data/file_dialog.h"

#include <string>

#include "headless/file_dialog_queue.h"
#include "headless/recorder.h"

namespace headless {

// Answers each file dialog with the next queued path: RunFileDialog records the request, takes the
// front of FileDialogQueue() and passes it with the mode to TakeFileDialogChoice. The queue is
// static, so paths left over answer later dialogs.
std::deque<std::filesystem::path>& FileDialogQueue()
{
    static std::deque<std::filesystem::path> queue;
    return queue;
}

}  // namespace headless

int RunFileDialog(std::string_view title, std::string_view filterLabel, std::string_view pattern,
                  const std::filesystem::path&, int mode)
{
    headless::UiRecorder().Record("RunFileDialog: " + std::string(title) + ": " +
                                  FileDialogFilter(filterLabel, pattern) + ": " + std::to_string(mode));
    auto& queue = headless::FileDialogQueue();
    if (queue.empty())
        return 0;
    // Copied before pop_front, which destroys the queued element.
    const std::filesystem::path chosen = queue.front();
    queue.pop_front();
    return TakeFileDialogChoice(chosen, mode);
}
