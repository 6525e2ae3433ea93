// Headless questions and reports: recorded; questions answered from the queue.
#include "shell/message_box.h"

#include <string>

#include "headless/recorder.h"
#include "shell/report.h"

using headless::UiRecorder;

// Replaces message boxes, reports and troop messages with recorded lines; only AskMessageBox takes
// an answer from the queue, and an empty queue means kAnswerOk. The zoom frame is a notice, so it
// stays out of Messages().
int AskMessageBox(std::string_view text, std::string_view caption, int flags)
{
    UiRecorder().Record("AskMessageBox: " + std::string(caption) + ": " + std::string(text) + ": " +
                        std::to_string(flags));
    return UiRecorder().NextAnswer(kAnswerOk);
}

void ShowReport(int ticks, int sound, const char* text)
{
    // Set before the null check, so a report without text still updates LastReport though it
    // leaves no line. The casts keep eight bits: 300 ticks are stored as 44, while the recorded
    // line says 300.
    LastReport = {static_cast<std::int8_t>(ticks), static_cast<std::uint8_t>(sound)};
    if (!text)
        return;
    UiRecorder().Record("ShowReport: " + std::to_string(ticks) + "," + std::to_string(sound) + ": " + text);
}

void ShowTroopMessage(int troop, int message)
{
    UiRecorder().Record("ShowTroopMessage: " + std::to_string(troop) + "," + std::to_string(message));
}

void DrawZoomFrame(ScreenPoint point, ScreenRect rect, int step, int steps)
{
    UiRecorder().Notice("DrawZoomFrame: " + std::to_string(point.x) + "," + std::to_string(point.y) + " " +
                        std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                        std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " " +
                        std::to_string(step) + "/" + std::to_string(steps));
}
