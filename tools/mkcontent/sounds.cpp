// The sound builder: every WAV the game plays, synthesised from a few voices (tones with
// envelopes, filtered noise, pitch sweeps) at 22050 Hz, 16-bit mono.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/mkcontent/builders.h"

namespace mkcontent {

namespace {

constexpr int kRate = 22050;          ///< samples a second
constexpr double kPi = 3.14159265358979323846;
constexpr double kHeadroom = 0.85;    ///< peak level after normalising
constexpr double kQuiet = 0.45;       ///< peak of the small interface clicks, heard often

using Buffer = std::vector<double>;

#pragma pack(push, 1)
// Written to disk straight from memory, so the field order and the packing are the file format
// itself. WAV numbers are little-endian, which the struct matches on a little-endian machine.
struct WavHeader {
    char riff[4];            ///< "RIFF"
    uint32_t riffSize;       ///< file size − 8
    char wave[4];            ///< "WAVE"
    char fmt[4];             ///< "fmt "
    uint32_t fmtSize;        ///< 16
    uint16_t format;         ///< 1 = PCM
    uint16_t channels;       ///< 1
    uint32_t sampleRate;     ///< kRate
    uint32_t byteRate;       ///< kRate × 2
    uint16_t blockAlign;     ///< 2
    uint16_t bitsPerSample;  ///< 16
    char data[4];            ///< "data"
    uint32_t dataSize;       ///< sample bytes
};
#pragma pack(pop)
static_assert(sizeof(WavHeader) == 44);

/// A small deterministic noise source.
class Noise {
public:
    // A xorshift state of zero would stay zero for good; the + 1 keeps seed 0 away from that, and
    // the multiplier spreads neighbouring seeds apart.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xFFFFFF) / double(0x7FFFFF) - 1.0;
    }

private:
    uint32_t state_;
};

size_t Samples(double seconds) { return size_t(seconds * kRate); }

/// Adds `voice(t)` × envelope over [start, start + length) seconds.
void Add(Buffer& b, double start, double length, const std::function<double(double)>& voice)
{
    const size_t first = Samples(start);
    const size_t count = Samples(length);
    // The buffer grows when needed and is not cut, so voices may be added in any order and sum
    // where they overlap. Sums may pass 1, as WriteWav scales the result.
    if (b.size() < first + count)
        b.resize(first + count, 0.0);
    // The voice gets the time since its own start and is called once per sample in rising order;
    // Tone and Hiss depend on that, because they carry phase and filter state from call to call.
    for (size_t i = 0; i < count; ++i)
        b[first + i] += voice(double(i) / kRate);
}

/// Attack–decay envelope: linear rise over `attack`, exponential fall with time constant `decay`.
double Envelope(double t, double attack, double decay)
{
    // Both halves meet at 1 when t equals attack. After a further `decay` seconds the level is
    // about 0.37. An attack of 0 goes straight to the fall, so nothing is divided by zero.
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

/// A tone with a few harmonics (`bright` 0 pure .. 1 brassy), gliding from f0 to f1.
void Tone(Buffer& b, double start, double length, double f0, double f1, double level, double bright,
          double attack = 0.01, double decay = 0.25)
{
    double phase = 0;
    Add(b, start, length, [=](double t) mutable {
        const double f = f0 + (f1 - f0) * (t / length);
        // Adding up small phase steps keeps the wave continuous while the pitch glides; sin(2πft)
        // with a changing f would run ahead of the intended pitch.
        phase += 2 * kPi * f / kRate;
        double s = std::sin(phase) + bright * 0.5 * std::sin(2 * phase) + bright * 0.3 * std::sin(3 * phase)
                   + bright * 0.15 * std::sin(5 * phase);
        const double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
        return level * s * Envelope(t, attack, decay) * release;
    });
}

/// Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1 of the rate).
void Hiss(Buffer& b, double start, double length, double c0, double c1, double level, double attack, double decay,
          uint32_t seed)
{
    Noise noise(seed);
    double y = 0;
    Add(b, start, length, [=](double t) mutable {
        const double c = c0 + (c1 - c0) * (t / length);
        // y moves the fraction c of the way to each new noise value: near 1 the noise passes
        // almost unchanged, near 0 it is dull and also quieter.
        y += c * (noise.Next() - y);
        const double release = std::min(1.0, (length - t) / 0.01);
        return level * y * Envelope(t, attack, decay) * release;
    });
}

/// A low thump: a sine falling in pitch.
void Thump(Buffer& b, double start, double f0, double f1, double length, double level)
{
    Tone(b, start, length, f0, f1, level, 0.0, 0.002, length / 3);
}

void Bell(Buffer& b, double start, double f, double level)
{
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}, {8.93, 0.12}};
    // Partials off the whole-number multiples give the metallic sound, and higher ones fade
    // faster: the decay is 0.65 s at ratio 1 and about 0.24 s at 5.4. At 880 Hz the top partial is
    // near 7858 Hz, below the 11025 Hz limit of this sample rate.
    for (const auto& [ratio, gain] : partials)
        Tone(b, start, 1.6, f * ratio, f * ratio, level * gain, 0.0, 0.003, 0.5 / ratio + 0.15);
}

// Twelve semitones double the frequency: 12 gives 880 Hz, and -9 gives about 261.6 Hz, middle C.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

/// Notes one after another: {semitones from A4, length in seconds}.
void Melody(Buffer& b, double start, std::initializer_list<std::pair<int, double>> notes, double level, double bright)
{
    double t = start;
    for (const auto& [note, length] : notes) {
        // Each note sounds for 1.6 times its length while t moves on by the length alone, so it
        // rings into the next one and the last outlasts the melody.
        Tone(b, t, length * 1.6, Note(note), Note(note), level, bright, 0.015, length * 0.9);
        t += length;
    }
}

// ---- the effects ----

Buffer Explosion(int k)
{
    Buffer b;
    // BuildSounds passes k from 1 to 6, so size runs from 0.75 to 1.5: a larger k gives a longer,
    // deeper blast. The two noise layers use different seeds, so they do not simply reinforce each
    // other.
    const double size = 0.6 + 0.15 * k;
    Thump(b, 0, 90 - 6 * k, 30, 0.5 * size, 0.9);
    Hiss(b, 0, 1.2 * size, 0.35, 0.02, 1.0, 0.004, 0.22 * size, uint32_t(10 + k));
    Hiss(b, 0.05, 0.8 * size, 0.08, 0.01, 0.7, 0.03, 0.3 * size, uint32_t(20 + k));
    return b;
}

Buffer MissileLaunch(int k)
{
    Buffer b;
    const double length = 1.0 + 0.12 * k;
    Hiss(b, 0, 0.15, 0.6, 0.3, 0.8, 0.002, 0.05, uint32_t(30 + k));          // ignition crack
    Hiss(b, 0.02, length, 0.05, 0.4, 0.7, 0.12, length * 0.5, uint32_t(40 + k));  // rising whoosh
    Tone(b, 0.05, length, 70.0 + 8 * k, 140.0 + 10 * k, 0.25, 0.6, 0.1, length * 0.5);
    return b;
}

Buffer CannonShot(int k)
{
    Buffer b;
    Hiss(b, 0, 0.08, 0.9, 0.5, 1.0, 0.001, 0.02, uint32_t(50 + k));
    Thump(b, 0, 140.0 - 12 * k, 45, 0.35 + 0.05 * k, 1.0);
    Hiss(b, 0.01, 0.6 + 0.08 * k, 0.15, 0.03, 0.6, 0.01, 0.15 + 0.03 * k, uint32_t(60 + k));
    return b;
}

Buffer GunBurst(int rounds, double gap, double weight)
{
    Buffer b;
    for (int r = 0; r < rounds; ++r) {
        // A higher weight dulls the crack and deepens the thump, from 196 Hz at 0.2 to 100 Hz at
        // 1. The crack lasts 1.5 gaps, so rounds overlap slightly.
        Hiss(b, r * gap, gap * 1.5, 0.7 - 0.3 * weight, 0.2, 0.9, 0.001, 0.012 + 0.02 * weight, uint32_t(70 + r));
        Thump(b, r * gap, 220 - 120 * weight, 80, gap, 0.5 * weight + 0.2);
    }
    return b;
}

Buffer LevelUp(bool commander)
{
    Buffer b;
    if (commander)
        Melody(b, 0, {{-9, 0.12}, {-5, 0.12}, {-2, 0.12}, {3, 0.45}}, 0.35, 0.5);
    else
        Melody(b, 0, {{-2, 0.09}, {2, 0.09}, {5, 0.09}, {10, 0.35}}, 0.35, 0.25);
    return b;
}

Buffer Conquest()
{
    Buffer b;
    Melody(b, 0, {{-9, 0.15}, {-9, 0.08}, {-5, 0.15}, {-2, 0.15}, {3, 0.6}}, 0.3, 0.8);
    // 0.53 s is the sum of the first four notes, 0.15 + 0.08 + 0.15 + 0.15, so the chord and
    // cymbal join the last one. Change it along with the melody.
    Tone(b, 0.53, 0.9, Note(-9), Note(-9), 0.2, 0.8, 0.02, 0.5);
    Tone(b, 0.53, 0.9, Note(-5), Note(-5), 0.2, 0.8, 0.02, 0.5);
    Hiss(b, 0.53, 0.4, 0.5, 0.2, 0.3, 0.002, 0.1, 90);  // cymbal
    return b;
}

Buffer Click(double f, double length, double level)
{
    Buffer b;
    Tone(b, 0, length, f, f * 0.8, level, 0.3, 0.001, length / 3);
    return b;
}

Buffer Deploy()
{
    Buffer b;
    Thump(b, 0, 160, 70, 0.15, 0.6);
    Tone(b, 0.06, 0.3, Note(7), Note(7), 0.25, 0.1, 0.005, 0.1);
    return b;
}

Buffer Alarm()
{
    Buffer b;
    // Starts 0.22 s apart leave 20 ms of silence between the 0.2 s tones.
    for (int k = 0; k < 3; ++k)
        Tone(b, k * 0.22, 0.2, 880, 660, 0.35, 0.9, 0.005, 0.15);
    return b;
}

Buffer Chime(std::initializer_list<int> notes, double step)
{
    Buffer b;
    double t = 0;
    for (int n : notes) {
        Tone(b, t, 0.6, Note(n), Note(n), 0.3, 0.05, 0.003, 0.2);
        t += step;
    }
    return b;
}

Buffer Horn(std::initializer_list<std::pair<int, double>> notes)
{
    Buffer b;
    Melody(b, 0, notes, 0.35, 0.9);
    return b;
}

Buffer DrumRollAndHorn()
{
    Buffer b;
    // The tenth hit starts at 0.36 s and ends at 0.42 s, just as the horn enters.
    for (int k = 0; k < 10; ++k)
        Hiss(b, k * 0.04, 0.06, 0.5, 0.3, 0.3 + 0.03 * k, 0.001, 0.02, uint32_t(100 + k));
    Melody(b, 0.42, {{-9, 0.12}, {-2, 0.12}, {3, 0.4}}, 0.35, 0.9);
    return b;
}

bool WriteWav(const std::filesystem::path& path, const Buffer& samples, double loudness)
{
    // The tiny floor avoids a division by zero for a silent or empty buffer.
    double peak = 1e-9;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    std::vector<int16_t> pcm(samples.size());
    // The loudest sample lands at loudness × 32767, about 27852 for 0.85, so loudness must not
    // exceed 1. The levels passed to the voices thus set the balance inside one sound, not the
    // volume of its file.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(samples[i] / peak * loudness * 32767.0));
    const uint32_t dataBytes = uint32_t(pcm.size() * sizeof(int16_t));
    // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36.
    const WavHeader header = {{'R', 'I', 'F', 'F'}, 36 + dataBytes, {'W', 'A', 'V', 'E'}, {'f', 'm', 't', ' '}, 16, 1, 1,
                              kRate, kRate * 2, 2, 16, {'d', 'a', 't', 'a'}, dataBytes};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(dataBytes));
    if (!out) {
        std::fprintf(stderr, "mkcontent: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool BuildSounds(const std::filesystem::path&, const std::filesystem::path& out)
{
    struct Sound {
        std::string file;
        Buffer samples;
        double loudness = kHeadroom;  ///< peak after normalising
    };
    // All sounds are built in memory before the first is written; the loop at the end stops at the
    // first failure and leaves earlier files in place.
    std::vector<Sound> sounds;
    for (int k = 1; k <= 6; ++k) {
        sounds.push_back({"EXP1_" + std::to_string(k) + ".WAV", Explosion(k)});
        sounds.push_back({"MIS2_" + std::to_string(k) + ".WAV", MissileLaunch(k)});
        sounds.push_back({"CAN1_" + std::to_string(k) + ".WAV", CannonShot(k)});
    }
    sounds.push_back({"GUN_S.WAV", GunBurst(8, 0.055, 0.2)});
    sounds.push_back({"GUN_M.WAV", GunBurst(6, 0.08, 0.55)});
    sounds.push_back({"GUN_L.WAV", GunBurst(4, 0.13, 1.0)});
    sounds.push_back({"lv_up1.wav", LevelUp(true)});
    sounds.push_back({"lv_up2.wav", LevelUp(false)});
    sounds.push_back({"conq1.wav", Conquest()});
    sounds.push_back({"SE1.WAV", Click(1200, 0.05, 0.5), kQuiet});                      // a button
    sounds.push_back({"SE2.WAV", Deploy()});                                    // a troop deployed
    sounds.push_back({"SE3.WAV", Chime({3, 10}, 0.07)});                        // a choice made
    sounds.push_back({"SE4.WAV", Click(700, 0.03, 0.25), kQuiet});                      // a hex redrawn, often: short and soft
    sounds.push_back({"SE5.WAV", Alarm()});                                     // a crash notice
    sounds.push_back({"SE6.WAV", Horn({{-2, 0.12}, {3, 0.12}, {7, 0.35}})});  // an occupation
    sounds.push_back({"SE7.WAV", Chime({10, 7, 3}, 0.09)});                     // the replay
    sounds.push_back({"SE8.WAV", Chime({-2, 5}, 0.1)});
    sounds.push_back({"SE9.WAV", Click(400, 0.12, 0.5), kQuiet});
    {
        Buffer bell;
        Bell(bell, 0, 880, 0.4);
        sounds.push_back({"BELL.WAV", bell});
    }
    sounds.push_back({"TURN1.WAV", Horn({{-9, 0.18}, {-2, 0.4}})});
    sounds.push_back({"LOSE.WAV", Horn({{0, 0.3}, {-4, 0.3}, {-7, 0.3}, {-12, 0.9}})});
    sounds.push_back({"WIN.WAV", Horn({{-9, 0.15}, {-5, 0.15}, {-2, 0.15}, {3, 0.3}, {-2, 0.15}, {3, 0.8}})});
    sounds.push_back({"NEW_WEPN.WAV", Chime({3, 7, 10, 15, 19}, 0.07)});
    sounds.push_back({"ENGUN3.WAV", DrumRollAndHorn()});
    sounds.push_back({"ENGUN2.WAV", Horn({{-12, 0.2}, {-9, 0.2}, {-5, 0.5}})});
    for (const Sound& s : sounds)
        if (!WriteWav(out / s.file, s.samples, s.loudness))
            return false;
    return true;
}

}  // namespace mkcontent
