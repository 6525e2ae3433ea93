// Headless alerts: recorded when the "Sound" setting would show them, never shown; and the
// cursors, which a run without windows has no use for.
#include "shell/alerts.h"

#include <string>

#include "display/bmp_file.h"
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

// Unlike the alerts above, the picture box makes no sound of its own: its caller beeps.
void ShowPictureBox(std::string_view text)
{
    if (AlertMayShow(text))
        UiRecorder().Record("ShowPictureBox: " + std::string(kPictureErrorCaption) + ": " + std::string(text));
}

void BeepIfSoundOn(unsigned beepType)
{
    if (SoundGateOpen())
        UiRecorder().Record("BeepIfSoundOn: " + std::to_string(beepType));
}
