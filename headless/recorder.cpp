// The one recorder of user-interface calls for headless runs.
#include "headless/recorder.h"

namespace headless {

Recorder& UiRecorder()
{
    static Recorder recorder;
    return recorder;
}

int Recorder::NextAnswer(int fallback)
{
    if (answers.empty())
        return fallback;
    int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool Recorder::Saw(const std::string& prefix) const
{
    for (const std::string& line : calls)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

}  // namespace headless
