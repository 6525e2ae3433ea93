// Records the user-interface calls the core makes when it runs without windows,
// and answers its questions from a queue that a test fills.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace headless {

struct Recorder {
    std::vector<std::string> calls;  ///< one line per call: "Name: arguments"
    std::deque<int> answers;         ///< answers for questions; empty = OK (5)

    /// A call the player would see or answer: a message, a question, a dialog.
    void Record(std::string line) { Add(std::move(line), false); }
    /// A notice to a window (a redraw, a list refresh, the status bar): recorded so a test can
    /// see what was redrawn, but no message.
    void Notice(std::string line) { Add(std::move(line), true); }
    int NextAnswer(int fallback = 5);
    bool Saw(const std::string& prefix) const;
    /// The calls that were not notices, in order.
    std::vector<std::string> Messages() const;
    void Clear() { calls.clear(); noticeFlags_.clear(); answers.clear(); }

private:
    void Add(std::string line, bool notice);
    std::vector<bool> noticeFlags_;  ///< per line of `calls`: recorded as a notice
};

Recorder& UiRecorder();

}  // namespace headless
