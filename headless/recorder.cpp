// The one recorder of user-interface calls for headless runs.
#include "headless/recorder.h"

namespace headless {

// Keeps the one recorder that the headless code shares, built on first use. Add grows calls and
// noticeFlags_ together, so the same index in both describes one line.
Recorder& UiRecorder()
{
    static Recorder recorder;
    return recorder;
}

int Recorder::NextAnswer(int fallback)
{
    // The fallback counts only when the queue is empty; a queued 0 is returned as 0.
    if (answers.empty())
        return fallback;
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

void Recorder::Add(std::string line, bool notice)
{
    calls.push_back(std::move(line));
    noticeFlags_.push_back(notice);
}

std::vector<std::string> Recorder::Messages() const
{
    std::vector<std::string> messages;
    // calls is public, so a line pushed directly may have no flag; it counts as a message.
    for (size_t i = 0; i < calls.size(); ++i)
        if (i >= noticeFlags_.size() || !noticeFlags_[i])
            messages.push_back(calls[i]);
    return messages;
}

bool Recorder::Saw(const std::string& prefix) const
{
    for (const std::string& line : calls)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

}  // namespace headless
