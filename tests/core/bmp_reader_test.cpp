// The BMP reader: every depth and both header forms, and broken files refused safely.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "display/bmp_file.h"
#include "display/game_colors.h"
#include "display/resource_libraries.h"
#include "headless/recorder.h"
#include "shell/sound.h"
#include "shared_state.h"

namespace {

/// A small picture of the given depth whose pixel (x, y) holds value (x + 2y) mod colours.
PackedDib MakeDib(int width, int height, int bits)
{
    PackedDib dib;
    dib.header.size = sizeof(BmpInfoHeader);
    dib.header.width = width;
    dib.header.height = height;
    dib.header.planes = 1;
    dib.header.bitCount = uint16_t(bits);
    // A 24-bit picture stores colours directly and has no table; the other depths get 2 to the
    // power of the depth, such as 16 entries for 4 bits.
    const uint32_t colours = bits == 24 ? 0 : 1u << bits;
    for (uint32_t i = 0; i < colours; ++i)
        dib.colours.push_back({uint8_t(i * 3), uint8_t(i * 5), uint8_t(255 - i), 0});
    // BMP rows are padded to a multiple of 4 bytes: 13 pixels at 4 bits need 7 bytes and take 8.
    // Starting from zero matters because the 1-bit and 4-bit cases below only OR their bits in.
    const size_t rowBytes = DibRowBytes(width, bits);
    dib.pixels.assign(rowBytes * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so picture row 0 goes into the last row of the buffer.
        uint8_t* row = dib.pixels.data() + size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            // The 24-bit formula changes the three channels by different amounts, so swapped
            // channels or shifted pixels show up as wrong colours.
            const uint32_t v = bits == 24 ? uint32_t(x * 0x010203 + y * 0x100000) & 0xFFFFFF
                                          : uint32_t(x + 2 * y) % colours;
            switch (bits) {
            // The leftmost pixel takes the highest bit: x = 0 shifts by 7 and x = 7 by 0.
            case 1: row[x / 8] |= uint8_t(v << (7 - x % 8)); break;
            // Even columns take the high half of the byte and odd columns the low half.
            case 4: row[x / 2] |= uint8_t(v << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = uint8_t(v); break;
            // The low byte comes first, which gives the order blue, green, red.
            default: row[3 * x] = uint8_t(v); row[3 * x + 1] = uint8_t(v >> 8); row[3 * x + 2] = uint8_t(v >> 16);
            }
        }
    }
    return dib;
}

/// The same picture with a 12-byte core header and 3-byte colour entries.
std::vector<uint8_t> EncodeCoreBmp(const PackedDib& dib)
{
    // Room for both headers is reserved first, so the colour table can be appended behind them and
    // the headers copied in once their values are known.
    std::vector<uint8_t> out(sizeof(BmpFileHeader) + sizeof(BmpCoreHeader));
    BmpCoreHeader core{sizeof(BmpCoreHeader), uint16_t(dib.Width()), uint16_t(dib.Height()), 1, dib.header.bitCount};
    std::memcpy(out.data() + sizeof(BmpFileHeader), &core, sizeof core);
    // Core tables have no fourth, reserved byte per entry, which is what moves the pixels to a
    // different offset than in the information form.
    for (const BmpRgbQuad& c : dib.colours)
        out.insert(out.end(), {c.blue, c.green, c.red});
    // Built after the table and before the pixels, when out.size() is exactly the pixel offset.
    // For 8 bits that is 14 + 12 + 256 * 3 = 794.
    BmpFileHeader file{kBmpSignature, uint32_t(out.size() + dib.pixels.size()), 0, 0, uint32_t(out.size())};
    std::memcpy(out.data(), &file, sizeof file);
    out.insert(out.end(), dib.pixels.begin(), dib.pixels.end());
    return out;
}

// Compares resolved colours and not raw indexes, so the colour tables are checked along with the
// pixels. A failed ASSERT leaves only this helper; the calling test continues.
void ExpectSamePixels(const PackedDib& expected, const PackedDib& got)
{
    ASSERT_EQ(got.Width(), expected.Width());
    ASSERT_EQ(got.Height(), expected.Height());
    ASSERT_EQ(got.BitCount(), expected.BitCount());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(got.PixelRgb(x, y), expected.PixelRgb(x, y)) << x << "," << y;
}

// Overwrites a header field in place. The explicit template type sets how many bytes change,
// memcpy copes with fields that are not aligned, and the caller must make sure that offset plus
// size lies within the vector.
template <typename T>
void Poke(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

constexpr size_t kFileSize = 2;      ///< offsets into the file header
constexpr size_t kPixelOffset = 10;
constexpr size_t kInfo = 14;         ///< and into the information header behind it
// Field positions are given relative to the information header, so the width is at file byte 18.
constexpr size_t kWidth = kInfo + 4;
constexpr size_t kHeight = kInfo + 8;
constexpr size_t kPlanes = kInfo + 12;
constexpr size_t kBits = kInfo + 14;
constexpr size_t kCompression = kInfo + 16;
constexpr size_t kImageSize = kInfo + 20;
constexpr size_t kUsed = kInfo + 32;

// Puts bytes into a temporary file that exists as long as the object does. The counter gives each
// object in the process its own name.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes)
        : path_(std::filesystem::temp_directory_path() / ("korvalis_bmp_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + std::to_string(counter_++) + ".bmp"))
    {
        // The stream is a temporary that is destroyed at the end of the statement, so the file is
        // flushed and closed before a test opens it.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// A picture error beeps and shows through the sound gates, so these start from the defaults.
class BmpReader : public SharedStateTest {};
class ResourceLibraries : public SharedStateTest {};

}  // namespace

// The core form is brought into the information form while reading: the header size is changed and
// the colour count filled in, so later code has one layout to handle.
TEST_F(BmpReader, ReadsEveryDepthInBothHeaderForms)
{
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const PackedDib dib = MakeDib(13, 5, bits);  // odd width exercises the row padding
        PackedDib info;
        ASSERT_EQ(ParseBmpFile(EncodeBmpFile(dib), info), BmpFault::None);
        ExpectSamePixels(dib, info);
        PackedDib core;
        ASSERT_EQ(ParseBmpFile(EncodeCoreBmp(dib), core), BmpFault::None);
        ExpectSamePixels(dib, core);
        EXPECT_EQ(core.header.size, sizeof(BmpInfoHeader));
        EXPECT_EQ(core.header.usedColours, DibColourCount(dib.header));
    }
}

TEST_F(BmpReader, UsedColoursShortenTheTable)
{
    // Only the table is shortened; the header's count is not touched here. Pixel values are then
    // reduced modulo 7 so that none points past the shortened table.
    PackedDib dib = MakeDib(4, 2, 8);
    dib.colours.resize(7);
    for (auto& byte : dib.pixels)
        byte %= 7;
    const std::vector<uint8_t> file = EncodeBmpFile(dib);
    PackedDib got;
    ASSERT_EQ(ParseBmpFile(file, got), BmpFault::None);
    EXPECT_EQ(got.colours.size(), 7u);
}

// One way to spoil a good file and the fault it must give. A plain function pointer is enough
// because the lambdas capture nothing.
struct BrokenCase {
    const char* what;
    void (*spoil)(std::vector<uint8_t>&);
    BmpFault fault;
    bool dibReaderToo = true;  ///< false where only the file header's size is wrong
};

TEST_F(BmpReader, RefusesBrokenFilesWithoutReadingPastTheEnd)
{
    // Each entry breaks one rule and keeps the rest plausible so that the intended check is
    // reached. The header cut at 30 bytes, for example, also sets the file size to 30, or the
    // mismatch of sizes would be reported instead.
    const BrokenCase cases[] = {
        {"no signature", [](auto& b) { b[0] = 'X'; }, BmpFault::NotBmp},
        {"file header cut", [](auto& b) { b.resize(10); }, BmpFault::Truncated},
        {"info header cut", [](auto& b) { b.resize(30); Poke<uint32_t>(b, kFileSize, 30); }, BmpFault::Truncated},
        {"file shorter than its size", [](auto& b) { b.resize(b.size() - 1); }, BmpFault::Truncated},
        {"size too small for headers", [](auto& b) { Poke<uint32_t>(b, kFileSize, 20); }, BmpFault::Truncated, false},
        {"pixels cut", [](auto& b) { Poke<uint32_t>(b, kFileSize, uint32_t(b.size() - 3)); }, BmpFault::Truncated, false},
        {"pixel offset past the end", [](auto& b) { Poke<uint32_t>(b, kPixelOffset, 0xFFFFFFF0u); }, BmpFault::Truncated},
        {"pixel offset inside the table", [](auto& b) { Poke<uint32_t>(b, kPixelOffset, 60); }, BmpFault::Truncated},
        {"table past the end", [](auto& b) { b.resize(60); Poke<uint32_t>(b, kFileSize, 60); }, BmpFault::Truncated},
        {"image size below the rows", [](auto& b) { Poke<uint32_t>(b, kImageSize, 4); }, BmpFault::Truncated},
        {"huge height", [](auto& b) { Poke<int32_t>(b, kHeight, 0x7FFFFFFF); }, BmpFault::Unsupported},
        {"huge width", [](auto& b) { Poke<int32_t>(b, kWidth, 1 << 30); }, BmpFault::Unsupported},
        {"zero width", [](auto& b) { Poke<int32_t>(b, kWidth, 0); }, BmpFault::Unsupported},
        {"negative height", [](auto& b) { Poke<int32_t>(b, kHeight, -5); }, BmpFault::Unsupported},
        {"two planes", [](auto& b) { Poke<uint16_t>(b, kPlanes, 2); }, BmpFault::Unsupported},
        {"16 bits", [](auto& b) { Poke<uint16_t>(b, kBits, 16); }, BmpFault::Unsupported},
        {"compressed", [](auto& b) { Poke<uint32_t>(b, kCompression, 1); }, BmpFault::Unsupported},
        {"too many colours", [](auto& b) { Poke<uint32_t>(b, kUsed, 17); }, BmpFault::Unsupported},
        {"header size 64", [](auto& b) { Poke<uint32_t>(b, kInfo, 64); }, BmpFault::Unsupported},
    };
    // The sound picture has 14 + 40 bytes of headers, 16 * 4 of table and 6 rows of 8 bytes:
    // pixels start at 118 and the file ends at 166. So an offset of 60 lies inside the table, an
    // image size of 4 is below the needed 48, and 17 colours are one too many.
    const std::vector<uint8_t> good = EncodeBmpFile(MakeDib(9, 6, 4));
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        // A copy exactly as long as the file catches any read past its end under ASan.
        const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        PackedDib out;
        EXPECT_EQ(ParseBmpFile(exact, out), c.fault);
        if (c.dibReaderToo) {
            EXPECT_FALSE(ReadDibFile(exact).has_value());
        }
    }
}

// The three faults lead to three different messages, and a file that does not exist has a fourth.
// Each message must also follow the common heading of the picture box.
TEST_F(BmpReader, ReportsEachFailureWithTheLoaderMessage)
{
    auto& recorder = headless::UiRecorder();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> truncated = EncodeBmpFile(MakeDib(8, 8, 8));
    truncated.resize(truncated.size() - 10);
    std::vector<uint8_t> notBmp = EncodeBmpFile(MakeDib(8, 8, 8));
    // Spoils the second signature byte, so a reader that looked at the first letter alone would be
    // caught.
    notBmp[1] = 'N';
    std::vector<uint8_t> deep = EncodeBmpFile(MakeDib(8, 8, 8));
    Poke<uint16_t>(deep, kBits, 32);
    const Case cases[] = {
        {"truncated", truncated, "ファイル読み込みエラー"},
        {"not a bmp", notBmp, "BMPファイルがちがう"},
        {"unsupported depth", deep, "ビットマップが登録できません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each case, since the exact number of calls is checked below.
        recorder.Clear();
        TempFile file(c.bytes);
        EXPECT_FALSE(ReadBmpFileReporting(file.path()).has_value());
        // One beep, then the quiet box: an alert box (Show*Message) would beep a second time.
        ASSERT_EQ(recorder.calls.size(), 2u);
        EXPECT_EQ(recorder.calls[0], "BeepIfSoundOn: 48");
        // rfind with position 0 can match only at the start, so this tests for a prefix; the rest
        // of the text holds the path and the message.
        EXPECT_EQ(recorder.calls[1].rfind("ShowPictureBox: 画像読み込みできません: ", 0), 0u) << recorder.calls[1];
        EXPECT_NE(recorder.calls[1].find(c.message), std::string::npos) << recorder.calls[1];
    }
    recorder.Clear();
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "korvalis_no_such.bmp";
    EXPECT_FALSE(ReadBmpFileReporting(missing).has_value());
    EXPECT_TRUE(recorder.Saw("ShowPictureBox: 画像読み込みできません: " + missing.string() + " ファイルがない"));
}

// Opening a pipe for reading normally waits until someone writes to it. Both readers must refuse
// it at once, and the picture reader reports it just like a file that is not there.
TEST_F(BmpReader, APipeNamedLikeAPictureIsRefusedWithoutWaiting)
{
    const std::filesystem::path fifo = std::filesystem::temp_directory_path() /
                                       ("korvalis_fifo_" + std::to_string(::getpid()) + ".bmp");
    // mkfifo fails if the name exists, so a pipe left by an earlier run with the same process
    // number has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::uint8_t savedSound = SoundSetting;
    SoundSetting = kSoundOn;  // the picture box passes the alert gate
    headless::UiRecorder().Clear();
    // Run apart, so that a reader stuck opening the pipe is let go (a writer opens it) and
    // the case fails instead of hanging.
    auto read = std::async(std::launch::async, [&fifo] {
        // Both calls must come back empty. The second runs only if the first did, and it is the
        // one that records the message checked below.
        return !ReadWholeFile(fifo).has_value() && !ReadBmpFileReporting(fifo).has_value();
    });
    const bool finished = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Runs only after the five seconds have passed. Opening and closing a writer gives a waiting
    // reader its end of file; it is repeated because the second reader may get stuck after the
    // first is released.
    while (!finished && read.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // fails while no reader waits
        if (writer >= 0)
            ::close(writer);
    }
    EXPECT_TRUE(finished) << "the reader waited on the pipe";
    // The result is fetched only after the loop has made sure that the task is finished, so get()
    // cannot block.
    EXPECT_TRUE(read.get());
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowPictureBox: 画像読み込みできません: " + fifo.string() + " ファイルがない"));
    SoundSetting = savedSound;
    std::filesystem::remove(fifo);
}

// Beep and box pass different gates. In automatic mode with another program active the beep is
// dropped and the box still appears, while a minimised frame or sound switched off suppresses
// both.
TEST_F(BmpReader, PictureMessageBeepsThroughTheEffectsGateAndShowsThroughTheAlertGate)
{
    auto& recorder = headless::UiRecorder();
    const std::uint8_t savedSound = SoundSetting;
    const std::uint8_t savedFrame = FrameStateFlags;
    struct Case {
        const char* what;
        std::uint8_t sound;
        std::uint8_t frame;
        std::vector<std::string> calls;
    };
    const std::string box = "ShowPictureBox: 画像読み込みできません: x";
    const Case cases[] = {
        {"on", kSoundOn, 0, {"BeepIfSoundOn: 48", box}},
        {"auto, another program active: silent box", kSoundAuto, kAppInactive, {box}},
        {"on, minimised: neither", kSoundOn, kFrameMinimised, {}},
        {"off: neither", kSoundOff, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundSetting = c.sound;
        FrameStateFlags = c.frame;
        recorder.Clear();
        ShowPictureError("x");
        // Comparing the whole list also catches an extra call or a wrong order, with the beep
        // before the box.
        EXPECT_EQ(recorder.calls, c.calls);
    }
    // Both settings are globals, so the values from before the loop are put back.
    SoundSetting = savedSound;
    FrameStateFlags = savedFrame;
    recorder.Clear();
}

TEST_F(BmpReader, ReadsDibsWithAndWithoutFileHeader)
{
    const PackedDib dib = MakeDib(5, 3, 8);
    const std::vector<uint8_t> file = EncodeBmpFile(dib);
    // Seven filler bytes in front check that the start offset is respected, and that the headers
    // may begin at an odd position.
    std::vector<uint8_t> prefixed(7, 0xAA);
    prefixed.insert(prefixed.end(), file.begin(), file.end());
    std::optional<PackedDib> withHeader = ReadDibFile(prefixed, 7);
    ASSERT_TRUE(withHeader);
    ExpectSamePixels(dib, *withHeader);
    // Without the file header there is no stored pixel offset, so the reader has to work it out
    // from the information header and the size of the table.
    const std::vector<uint8_t> bare(file.begin() + sizeof(BmpFileHeader), file.end());
    std::optional<PackedDib> withoutHeader = ReadDibFile(bare);
    ASSERT_TRUE(withoutHeader);
    ExpectSamePixels(dib, *withoutHeader);
    // Only ReadDibFile accepts a DIB without a file header.
    PackedDib out;
    EXPECT_EQ(ParseBmpFile(bare, out), BmpFault::NotBmp);
}

TEST_F(BmpReader, PaletteOfADibOrTheColourCube)
{
    const std::vector<BmpRgbQuad> indexed = CreateDibPalette(MakeDib(2, 2, 4));
    ASSERT_EQ(indexed.size(), 16u);
    // MakeDib gives entry 3 the red value 255 - 3 = 252.
    EXPECT_EQ(indexed[3].red, 252);
    // A 24-bit picture has no table, so a fixed cube of 8 reds, 8 greens and 4 blues is used. The
    // index is red + 8 * green + 64 * blue; 255 is therefore step 7, 7, 3, or red 224 and blue
    // 192.
    const std::vector<BmpRgbQuad> cube = CreateDibPalette(MakeDib(2, 2, 24));
    ASSERT_EQ(cube.size(), 256u);
    EXPECT_EQ(cube[1].red, 32);    // red steps fastest
    EXPECT_EQ(cube[8].green, 32);  // then green
    EXPECT_EQ(cube[64].blue, 64);  // then blue in four steps
    EXPECT_EQ(cube[255].red, 224);
    EXPECT_EQ(cube[255].blue, 192);
}

TEST(GameColors, BrightnessDecidesDetailColour)
{
    // Each term is divided as an integer before adding: 51 + 91 + 153 = 295. Adding first and
    // dividing once could give another result.
    EXPECT_EQ(CampBrightness[1], 51 + 18 * 51 / 10 + 6 * 255 / 10);
    EXPECT_TRUE(CampWantsWhiteDetails(1));
    EXPECT_FALSE(CampWantsWhiteDetails(5));  // yellow is bright
    EXPECT_FALSE(CampWantsWhiteDetails(6));
    // Entries 8 and 9 count as 0: camp 8's details are always white.
    EXPECT_EQ(CampBrightness[8], 0);
    EXPECT_EQ(CampBrightness[9], 0);
    EXPECT_TRUE(CampWantsWhiteDetails(8));
}

TEST(GameColors, TerrainColorsComeFromTheStrip)
{
    // The strip is read at every second column of row 1, so terrain 63 needs column 126 and 152
    // columns are enough.
    PackedDib strip = MakeDib(152, 2, 24);
    ReadTerrainColors(strip);
    for (int t : {0, 17, 63})
        EXPECT_EQ(TerrainColor[size_t(t)], strip.PixelRgb(2 * t, 1));
    // At 10 columns the strip covers only terrains 0 to 4; the others must turn black and not keep
    // the colours from the first call.
    ReadTerrainColors(MakeDib(10, 2, 24));  // a short strip reads black past its end
    EXPECT_EQ(TerrainColor[63], kBlackColor);
}

// A leading # is dropped, so both spellings of a number name the same file. A name with a path
// separator, or with nothing behind the #, gives an empty result, which keeps lookups inside the
// library's folder.
TEST_F(ResourceLibraries, ResourceNamesMapToFiles)
{
    EXPECT_EQ(ResourceFileName("#12"), "12.bmp");
    EXPECT_EQ(ResourceFileName("12"), "12.bmp");
    EXPECT_EQ(ResourceFileName("deffacebmp"), "deffacebmp.bmp");
    EXPECT_TRUE(ResourceFileName("../x").empty());
    EXPECT_TRUE(ResourceFileName("a/b").empty());
    EXPECT_TRUE(ResourceFileName("#").empty());
}

// Loading returns nothing and tells the player which library is missing, so a caller has to test
// the result before using it.
TEST_F(ResourceLibraries, MissingFolderIsAMissingLibrary)
{
    auto& recorder = headless::UiRecorder();
    recorder.Clear();
    EXPECT_FALSE(LoadDataDll("NOSUCHLIB.DLL").has_value());
    EXPECT_TRUE(recorder.Saw("ShowGameMessage: NOSUCHLIB.DLL がありません"));
}
