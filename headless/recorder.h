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

    void Record(std::string line) { calls.push_back(std::move(line)); }
    int NextAnswer(int fallback = 5);
    bool Saw(const std::string& prefix) const;
    void Clear() { calls.clear(); answers.clear(); }
};

Recorder& UiRecorder();

}  // namespace headless
