// The game's background music: every piece the music table can choose, composed here
// from a table of moods and written as Standard MIDI Files.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/mkcontent/builders.h"

namespace mkcontent {
namespace {

// 480 divides evenly into the eighths (240 ticks) and sixteenths (120 ticks) used below, so no
// rhythm position is rounded.
constexpr int kTicksPerBeat = 480;    ///< the files' time division
constexpr int kBeatsPerBar = 4;
constexpr int kBar = kTicksPerBeat * kBeatsPerBar;
// Numbered from 0, because they are OR-ed into the low four bits of a status byte; General MIDI
// reserves channel 9 for percussion.
constexpr int kMelodyChannel = 0, kPadChannel = 1, kBassChannel = 2, kDrumChannel = 9;

// Chooses the pattern in ComposeDrums and also reaches the bass: March and Battle add a pickup
// note at the end of each bar in ComposeHarmony.
enum class Drums { None, March, Battle, Pulse };

/// The mood of one piece.
struct Piece {
    const char* file;         ///< the name the music table asks for (case matters)
    int tempo;                ///< beats per minute
    int root;                 ///< MIDI note of the key's tonic (octave 4)
    std::array<int, 7> scale; ///< semitones of the seven degrees above the tonic
    std::array<int, 4> chords;///< scale degree (0..6) of each bar's chord, repeating
    int lead, pad, bass;      ///< General MIDI programs
    Drums drums;
    // The closing chord adds one bar: opening.mid has 16 + 1 bars, 68 beats, which at 96 beats a
    // minute last 42.5 seconds.
    int bars;                 ///< bars before the closing chord
    std::uint32_t seed;       ///< makes each melody its own
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};

// Programs: 48 strings, 49 slow strings, 52 choir, 56 trumpet, 57 trombone, 60 horn,
// 61 brass, 0 piano, 19 organ, 73 flute, 71 clarinet, 32 acoustic bass, 33 bass,
// 38 synth bass, 89 warm pad, 29 overdriven guitar, 81 saw lead, 30 distortion guitar.
constexpr Piece kPieces[] = {
    {"opening.mid", 96, 60, kMajor, {0, 4, 5, 3}, 61, 48, 32, Drums::Pulse, 16, 11},
    {"q7bgm1.mid", 104, 62, kDorian, {0, 3, 0, 4}, 73, 49, 33, Drums::None, 16, 21},
    {"q7bgm2.mid", 88, 65, kMajor, {0, 5, 3, 4}, 71, 48, 32, Drums::None, 16, 31},
    {"q7bgm3.mid", 92, 62, kMinor, {0, 5, 2, 6}, 48, 89, 32, Drums::None, 24, 41},
    {"q7bgm4.mid", 118, 67, kMixolydian, {0, 6, 3, 0}, 56, 48, 33, Drums::March, 16, 51},
    {"q7bgm5.mid", 76, 57, kPhrygian, {0, 1, 6, 0}, 0, 89, 32, Drums::None, 16, 61},
    {"q7bgm6.mid", 70, 60, kMinor, {0, 3, 6, 4}, 19, 52, 32, Drums::None, 16, 71},
    {"q7bgm7.mid", 126, 64, kMinor, {0, 5, 6, 4}, 81, 89, 38, Drums::Battle, 16, 81},
    {"q7bgm8.mid", 100, 69, kMajor, {0, 3, 4, 0}, 60, 48, 32, Drums::Pulse, 16, 91},
    {"q7end.mid", 84, 63, kMajor, {0, 4, 5, 3}, 48, 52, 32, Drums::Pulse, 24, 101},
    {"q7bgm10.MID", 136, 64, kMinor, {0, 6, 5, 6}, 29, 89, 38, Drums::Battle, 16, 111},
    {"q7bgm11.MID", 140, 64, kMinor, {0, 5, 3, 4}, 61, 48, 33, Drums::Battle, 16, 121},
    {"q7bgm12.MID", 144, 62, kPhrygian, {0, 1, 0, 6}, 30, 89, 38, Drums::Battle, 16, 131},
    {"q7bgm13.MID", 132, 67, kDorian, {0, 3, 6, 0}, 56, 48, 33, Drums::Battle, 16, 141},
    {"q7bgm14.MID", 138, 69, kMinor, {0, 2, 6, 4}, 81, 89, 38, Drums::Battle, 16, 151},
    {"q7bgm15.MID", 128, 65, kMixolydian, {0, 6, 3, 4}, 60, 48, 33, Drums::Battle, 16, 161},
    {"q7bgm16.MID", 150, 59, kMinor, {0, 5, 6, 0}, 29, 49, 38, Drums::Battle, 16, 171},
    {"q7bgm17.MID", 134, 66, kDorian, {0, 4, 3, 6}, 73, 48, 33, Drums::Battle, 16, 181},
    {"q7bgm18.MID", 146, 61, kMinor, {0, 3, 5, 4}, 57, 89, 38, Drums::Battle, 16, 191},
};

/// The composer's dice: a fixed generator, so every build writes the same files.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    // Returns 0..n-1 for a positive n. The result comes from the upper 16 bits because the low
    // bits of such a generator repeat after short cycles. Each call advances the state, so adding
    // or dropping one call changes everything drawn after it.
    int Below(int n)
    {
        state_ = state_ * 1103515245u + 12345u;
        return int((state_ >> 16) % std::uint32_t(n));
    }

private:
    std::uint32_t state_;
};

struct Event {
    int tick;
    int order;                       ///< note-offs before note-ons at one tick
    std::vector<std::uint8_t> bytes;
};

class Track {
public:
    void Add(int tick, std::vector<std::uint8_t> bytes, int order = 1)
    {
        events_.push_back({tick, order, std::move(bytes)});
    }
    void Note(int channel, int tick, int length, int key, int velocity)
    {
        // A key outside 0..127 would not fit the seven data bits of a MIDI byte, so the whole
        // note, on and off, is left out.
        if (key < 0 || key > 127)
            return;
        Add(tick, {std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)});
        Add(tick + length, {std::uint8_t(0x80 | channel), std::uint8_t(key), 0}, 0);
    }
    std::vector<std::uint8_t> Encode();

private:
    std::vector<Event> events_;
};

// Writes seven bits a byte, highest group first, with the top bit set on all bytes but the last.
// 480 is 3 * 128 + 96, so it becomes 0x83 0x60; 0 still yields one byte.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = std::uint8_t(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n--)
        out.push_back(std::uint8_t(bytes[n] | (n ? 0x80 : 0)));
}

// Writes the low `bytes` bytes of value, highest first, as MIDI files store their numbers: 480 in
// two bytes is 0x01 0xE0.
void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    while (bytes--)
        out.push_back(std::uint8_t(value >> (8 * bytes)));
}

std::vector<std::uint8_t> Track::Encode()
{
    // The stable sort keeps events with equal tick and order as they were added. Putting note-offs
    // first matters when a key ends and restarts at one tick: the off would otherwise silence the
    // new note.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> data;
    int now = 0;
    for (const Event& e : events_) {
        PutVarLen(data, std::uint32_t(e.tick - now));
        now = e.tick;
        data.insert(data.end(), e.bytes.begin(), e.bytes.end());
    }
    PutVarLen(data, 0);
    data.insert(data.end(), {0xFF, 0x2F, 0x00});
    return data;
}

/// The key of scale degree `degree` (any integer) above the piece's tonic.
int DegreeKey(const Piece& p, int degree)
{
    // Integer division truncates toward zero, so negative degrees are shifted by 6 to round down.
    // Degree -1 gives octave -1 and index 6: with tonic 60 in the major scale that is 60 - 12 + 11
    // = 59.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return p.root + 12 * octave + p.scale[std::size_t(degree - 7 * octave)];
}

// Rhythms of one melody bar, in eighths; the last entry closes the bar.
constexpr std::array<std::array<int, 8>, 6> kRhythms{{
    {2, 2, 2, 2, 0, 0, 0, 0},
    {3, 1, 2, 2, 0, 0, 0, 0},
    {1, 1, 2, 1, 1, 2, 0, 0},
    {4, 2, 2, 0, 0, 0, 0, 0},
    {2, 1, 1, 4, 0, 0, 0, 0},
    {1, 1, 1, 1, 2, 2, 0, 0},
}};

void ComposeMelody(const Piece& p, Track& t, Dice& dice)
{
    int degree = 7;  // start on the tonic an octave up
    for (int bar = 0; bar < p.bars; ++bar) {
        const int chord = p.chords[std::size_t(bar % 4)];
        // One draw for the rhythm comes before one draw per note, so the piece's seed fixes the
        // whole tune. Each row adds up to eight eighths, a full bar, and a 0 ends it early.
        const auto& rhythm = kRhythms[std::size_t(dice.Below(int(kRhythms.size())))];
        int tick = bar * kBar;
        for (int eighths : rhythm) {
            if (!eighths)
                break;
            const int length = eighths * kTicksPerBeat / 2;
            // On the beat lean to a chord tone; between beats step through the scale.
            if (tick % kTicksPerBeat == 0) {
                const int tones[] = {chord, chord + 2, chord + 4};
                // Takes the chord tone an octave up, then moves it by octaves until it lies within
                // four degrees of the last note. From degree 7 with chord 6, a draw of 2 gives 10
                // + 7 = 17, which folds to 10.
                int best = tones[dice.Below(3)] + 7;
                while (best - degree > 4) best -= 7;
                while (degree - best > 4) best += 7;
                degree = best;
            } else {
                degree += dice.Below(3) - 1;
            }
            // Applied after both branches, so neither a leap nor a step leaves degrees 3 to 13;
            // for opening.mid that is keys 65 to 83.
            degree = std::clamp(degree, 3, 13);
            const bool accent = tick % kBar == 0;
            // Ending 20 ticks early leaves a small gap, so a repeated key is heard as a new note.
            t.Note(kMelodyChannel, tick, length - 20, DegreeKey(p, degree), accent ? 100 : 84);
            tick += length;
        }
    }
}

void ComposeHarmony(const Piece& p, Track& t)
{
    for (int bar = 0; bar < p.bars; ++bar) {
        const int chord = p.chords[std::size_t(bar % 4)];
        const int start = bar * kBar;
        for (int third = 0; third < 3; ++third)
            t.Note(kPadChannel, start, kBar - 10, DegreeKey(p, chord + 2 * third), 56);
        const int bassKey = DegreeKey(p, chord) - 24;
        for (int beat = 0; beat < kBeatsPerBar; beat += 2)
            t.Note(kBassChannel, start + beat * kTicksPerBeat, kTicksPerBeat * 2 - 40, bassKey, 90);
        // The pickup falls on the bar's last eighth, tick 1680 of 1920, an octave above the bass
        // note, which is still sounding then.
        if (p.drums == Drums::Battle || p.drums == Drums::March)
            t.Note(kBassChannel, start + 3 * kTicksPerBeat + kTicksPerBeat / 2, kTicksPerBeat / 2 - 20,
                   bassKey + 12, 80);
    }
}

void ComposeDrums(const Piece& p, Track& t)
{
    constexpr int kKick = 36, kSnare = 38, kHat = 42, kCrash = 49, kTimpani = 47;
    const int eighth = kTicksPerBeat / 2, sixteenth = kTicksPerBeat / 4;
    for (int bar = 0; bar < p.bars; ++bar) {
        const int start = bar * kBar;
        if (bar % 8 == 0 && p.drums != Drums::None)
            t.Note(kDrumChannel, start, eighth, kCrash, 90);
        switch (p.drums) {
        case Drums::None:
            break;
        case Drums::Pulse:
            for (int beat = 0; beat < kBeatsPerBar; ++beat)
                t.Note(kDrumChannel, start + beat * kTicksPerBeat, eighth, kTimpani, beat == 0 ? 96 : 60);
            break;
        case Drums::March:
            // s counts sixteenths: hits fall on 0, 4, 8, 12, 14 and 15, with 0 and 8 louder. The
            // last two lead into the next bar.
            for (int s = 0; s < 16; ++s)
                if (s % 4 == 0 || s == 14 || s == 15)
                    t.Note(kDrumChannel, start + s * sixteenth, sixteenth, kSnare, s % 8 == 0 ? 100 : 70);
            t.Note(kDrumChannel, start, eighth, kKick, 100);
            t.Note(kDrumChannel, start + 2 * kTicksPerBeat, eighth, kKick, 90);
            break;
        case Drums::Battle:
            for (int e = 0; e < 8; ++e)
                t.Note(kDrumChannel, start + e * eighth, eighth - 10, kHat, e % 2 ? 60 : 80);
            for (int beat : {0, 2})
                t.Note(kDrumChannel, start + beat * kTicksPerBeat, eighth, kKick, 110);
            t.Note(kDrumChannel, start + 2 * kTicksPerBeat + eighth, eighth, kKick, 90);
            for (int beat : {1, 3})
                t.Note(kDrumChannel, start + beat * kTicksPerBeat, eighth, kSnare, 100);
            break;
        }
    }
}

std::vector<std::uint8_t> Compose(const Piece& p)
{
    Track t;
    // The tempo event holds microseconds a beat in three bytes: 96 beats a minute gives 625000, or
    // 0x098968. A tempo below 4 would not fit, and 0 would divide by zero.
    const std::uint32_t microsPerBeat = 60000000u / std::uint32_t(p.tempo);
    t.Add(0, {0xFF, 0x51, 0x03, std::uint8_t(microsPerBeat >> 16), std::uint8_t(microsPerBeat >> 8),
              std::uint8_t(microsPerBeat)}, 0);
    t.Add(0, {std::uint8_t(0xC0 | kMelodyChannel), std::uint8_t(p.lead)}, 0);
    t.Add(0, {std::uint8_t(0xC0 | kPadChannel), std::uint8_t(p.pad)}, 0);
    t.Add(0, {std::uint8_t(0xC0 | kBassChannel), std::uint8_t(p.bass)}, 0);
    // The melody alone draws from the dice, so changes to harmony or drums leave the tune as it
    // is.
    Dice dice(p.seed);
    ComposeMelody(p, t, dice);
    ComposeHarmony(p, t);
    ComposeDrums(p, t);
    // The closing chord on the tonic.
    const int end = p.bars * kBar;
    for (int third = 0; third < 3; ++third)
        t.Note(kPadChannel, end, kBar, DegreeKey(p, 2 * third), 64);
    t.Note(kMelodyChannel, end, kBar, DegreeKey(p, 7), 90);
    t.Note(kBassChannel, end, kBar, p.root - 24, 90);

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
    PutBig(file, 6, 4);
    PutBig(file, 0, 2);  // format 0: one track
    PutBig(file, 1, 2);
    PutBig(file, kTicksPerBeat, 2);
    // Encoded before the chunk header is written, because that header must state the track's
    // length in bytes.
    const std::vector<std::uint8_t> track = t.Encode();
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    PutBig(file, std::uint32_t(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace

bool BuildMusic(const std::filesystem::path&, const std::filesystem::path& out)
{
    for (const Piece& piece : kPieces) {
        const std::vector<std::uint8_t> bytes = Compose(piece);
        std::ofstream file(out / piece.file, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A file that could not be opened is caught here too, since the stream keeps its failed
        // state through write. Pieces already written stay on disk.
        if (!file) {
            std::fprintf(stderr, "mkcontent: cannot write %s\n", (out / piece.file).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace mkcontent
