// Music through SDL2_mixer: every background piece loads and plays with the soundfont;
// without a device the game stays silent.
#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "shell/data_files.h"
#include "shell/qt/sdl_audio.h"
#include "shell/sound.h"

// Plays each named background piece through a real SDL device, then checks that starting music
// with no backend has no effect. The first test is skipped when the audio device or the soundfont
// is absent; otherwise the first piece that fails to load ends it with the error text.
class AudioTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPieceLoadsAndPlays()
    {
        SdlAudio audio;
        if (!audio.Open())
            QSKIP("no audio driver");
        if (!QFile::exists(kSoundFontPath))
            QSKIP("the General MIDI soundfont is not installed");
        SetProgramDirectory((QCoreApplication::applicationDirPath() + "/korvalis").toStdString());
        int pieces = 0;
        for (int entry = 0; entry < kBgmEntries; ++entry) {
            std::filesystem::path path;
            // Table entries with an empty name have no file and are not counted.
            if (*BgmFileName(entry) == '\0')
                continue;
            QVERIFY2(FindDataFile(path, BgmFileName(entry)), BgmFileName(entry));
            const std::string error = audio.PlayMusic(path.string());
            QVERIFY2(error.empty(), (std::string(BgmFileName(entry)) + ": " + error).c_str());
            audio.StopMusic();
            ++pieces;
        }
        QCOMPARE(pieces, 19);
    }

    void musicWithoutADeviceDoesNothing()
    {
        SetAudioBackend(nullptr);
        // Music is enabled in the setting, so only the absent backend can keep StartBgm from
        // playing.
        BgmSetting = kSoundAuto | kMidiPresent;
        SelectBgm(kBgmOpening);
        QCOMPARE(StartBgm(), 0);
        QVERIFY(!BgmPlaying);
        BgmSetting = kSoundAuto;
    }
};

QTEST_MAIN(AudioTest)
#include "shell_audio_test.moc"
