// Headless alerts: recorded when the "Sound" setting would show them, never shown.
#include "shell/alerts.h"

#include <string>

#include "headless/recorder.h"
#include "shell/sound.h"

using headless::UiRecorder;

void ShowGameMessage(std::string_view text)
{
    if (AlertMayShow(text))
        UiRecorder().Record("ShowGameMessage: " + std::string(text));
}

void ShowCautionMessage(std::string_view text)
{
    if (AlertMayShow(text))
        UiRecorder().Record("ShowCautionMessage: " + std::string(text));
}

void ShowCaptionMessage(std::string_view caption, std::string_view text)
{
    if (AlertMayShow(text))
        UiRecorder().Record("ShowCaptionMessage: " + std::string(caption) + ": " + std::string(text));
}

void BeepIfSoundOn(unsigned beepType)
{
    if (SoundGateOpen())
        UiRecorder().Record("BeepIfSoundOn: " + std::to_string(beepType));
}
