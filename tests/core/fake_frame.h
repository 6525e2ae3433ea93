// A frame that logs what the dispatcher asks of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/dispatcher.h"

// Stands in for the main frame in dispatcher tests: requests are written to one log as short
// words, in the order they arrive, so a test can compare the whole sequence. Nothing is carried
// out, and the command line is empty.
struct FakeFrame : FrameHost {
    std::vector<std::string> log;
    // The answer StartTestKeyTimer gives; set it to false to play a timer that fails to start. The
    // request is logged either way.
    bool timerStarts = true;
    void RequestClose() override { log.push_back("close"); }
    void ShowAboutBox() override { log.push_back("about"); }
    void TileChildren() override { log.push_back("tile"); }
    void CascadeChildren() override { log.push_back("cascade"); }
    void ArrangeIcons() override { log.push_back("arrange"); }
    void CloseChildren() override { log.push_back("children"); }
    void OpenHelp() override { log.push_back("help"); }
    void ShowTestPopup() override { log.push_back("popup"); }
    bool StartTestKeyTimer() override { log.push_back("timer"); return timerStarts; }
    void SetTestMenuCheck(int c, bool on) override { log.push_back("check " + std::to_string(c) + (on ? "+" : "-")); }
    void ShowOpenMenu() override { log.push_back("openmenu"); }
    void SendToActiveChild(int c, CommandParam l) override { log.push_back("child " + std::to_string(c) + "," + std::to_string(l)); }
    std::string_view CommandLine() const override { return ""; }
};
