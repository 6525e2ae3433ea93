// The film reader: the shipped film, small films written by the encoder, and broken ones
// refused with their reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

#include "content_files.h"
#include "display/avi_file.h"
#include "temp_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSmallWidth = 5;   ///< rows of 5 pixels pad to 8 bytes
constexpr int kSmallHeight = 3;
constexpr int kSmallFrames = 4;

/// A small film whose frame f has every byte f + 1; its frames padded rows unless told.
Bytes SmallFilm(int frames = kSmallFrames, size_t frameBytes = DibRowBytes(kSmallWidth, 8) * kSmallHeight)
{
    // Eight bits a pixel, so one byte is one pixel and the 256 entries below cover the values a
    // pixel can have.
    AviFormat format;
    format.width = kSmallWidth;
    format.height = kSmallHeight;
    // Each entry is stored blue, green, red, reserved, and the three ramps differ so that a
    // swapped channel shows: entry 3 is blue 3, green 252, red 1.
    for (int i = 0; i < 256; ++i)
        format.colours.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
    std::vector<Bytes> pixels;
    // Filling starts at 1, not 0, so a frame's first byte both names the frame and differs from
    // zeroed memory. The default size is 8 bytes a row times 3 rows, 24 in all.
    for (int f = 0; f < frames; ++f)
        pixels.emplace_back(frameBytes, uint8_t(f + 1));
    return EncodeAviFile(format, pixels);
}

// Gives the offset of the first match at or after `from`. For a chunk that is its start, but a
// list's type such as "movi" stands 8 bytes behind its "LIST". A miss fails the test and yields
// b.size().
size_t Find(const Bytes& b, std::string_view id, size_t from = 0)
{
    const auto it = std::search(b.begin() + long(from), b.end(), id.begin(), id.end());
    EXPECT_NE(it, b.end()) << id;
    return size_t(it - b.begin());
}

// Copied bytewise because a field's offset in the buffer need not suit a uint32_t's alignment.
uint32_t Get32(const Bytes& b, size_t at)
{
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void Set32(Bytes& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void Set16(Bytes& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

/// Inserts a whole chunk at `at` and grows the sizes of the lists that hold it.
void InsertChunk(Bytes& b, size_t at, std::string_view id, const Bytes& data, std::initializer_list<size_t> parents)
{
    Bytes chunk(id.begin(), id.end());
    // Four zero bytes after the four-letter id hold the place of the size, which is filled in
    // next.
    chunk.resize(8);
    const uint32_t size = uint32_t(data.size());
    std::memcpy(chunk.data() + 4, &size, 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // RIFF chunks are padded to an even length. The pad byte is left out of the chunk's own size
    // but counted in its parents': 13 data bytes make a chunk of 8 + 13 + 1 = 22.
    if (size & 1)
        chunk.push_back(0);
    // Parents are offsets of "RIFF" or "LIST" ids, whose size field is 4 bytes on. They are
    // patched before the insertion, while the caller's offsets still hold; afterwards offsets at
    // or behind `at` are stale and must be looked up again.
    for (size_t parent : parents)
        Set32(b, parent + 4, Get32(b, parent + 4) + uint32_t(chunk.size()));
    b.insert(b.begin() + long(at), chunk.begin(), chunk.end());
}

AviFault Parse(const Bytes& b)
{
    AviMovie movie;
    return ParseAviFile(b, movie);
}

/// Where the "strf" chunk's bitmap header starts.
size_t FormatHeader(const Bytes& b) { return Find(b, "strf") + 8; }
// Steps back over the "LIST" id and its size, giving the offset that InsertChunk expects for a
// parent.
size_t MoviList(const Bytes& b) { return Find(b, "movi") - 8; }

}  // namespace

TEST(AviReaderTest, ShippedFilmIsOursAndEndsOnTheTitle)
{
    const auto path = content_test::DataDir() / "QX7.AVI";
    AviMovie film;
    ASSERT_EQ(ReadAviFile(path, film), AviFault::None);
    EXPECT_EQ(film.width, 320);
    EXPECT_EQ(film.height, 240);
    EXPECT_EQ(film.colours.size(), 256u);
    // 1000 / 12 is 83.3, cut to whole milliseconds.
    EXPECT_EQ(film.FramePeriodMs(), 83);  // 12 a second
    EXPECT_EQ(film.FrameCount(), 96u);    // 8 seconds
    // The limit is 8 MiB, 8388608 bytes. At one byte a pixel the 96 frames take 320 * 240 * 96 =
    // 7372800 of them, so about a megabyte is left for longer films.
    EXPECT_LT(std::filesystem::file_size(path), 8u << 20);
    const auto last = film.Frame(film.FrameCount() - 1);
    EXPECT_TRUE(std::equal(last.begin(), last.end(), film.Frame(film.FrameCount() - 2).begin()))
        << "the title holds at the end";
    // Without this check a film showing one still picture throughout would pass the comparison
    // above.
    const auto first = film.Frame(0);
    EXPECT_FALSE(std::equal(first.begin(), first.end(), last.begin()));
}

TEST(AviReaderTest, SmallFilmKeepsPaddedRowsAndColours)
{
    AviMovie film;
    ASSERT_EQ(ParseAviFile(SmallFilm(), film), AviFault::None);
    EXPECT_EQ(film.FrameBytes(), 24u);
    ASSERT_EQ(film.FrameCount(), size_t(kSmallFrames));
    for (int f = 0; f < kSmallFrames; ++f)
        EXPECT_EQ(film.Frame(size_t(f))[0], f + 1);
    // An index one past the last frame yields an empty view, so a caller can detect the end that
    // way.
    EXPECT_TRUE(film.Frame(kSmallFrames).empty());
    const PackedDib dib = film.FrameDib(2);
    // The last pixel of the last row, which is reached correctly only if rows are stepped by 8
    // bytes and not by 5.
    EXPECT_EQ(dib.PixelValue(4, 2), 3u);
    EXPECT_EQ(dib.PixelRgb(0, 0), 0x01FC03u);  // colour 3: red 1, green 252, blue 3
}

TEST(AviReaderTest, JunkAndOtherStreamsAreSkipped)
{
    Bytes b = SmallFilm();
    const size_t riff = 0;
    // The odd length makes the reader step over a pad byte to find the list that follows.
    InsertChunk(b, MoviList(b), "JUNK", Bytes(13, 0xEE), {riff});
    // A second stream (sound) after the video one, and one of its chunks between the frames.
    Bytes soundHeader(56, 0);
    std::memcpy(soundHeader.data(), "auds", 4);
    // The first list in the film is the header list, which holds the stream descriptions.
    const size_t hdrl = Find(b, "LIST");
    Bytes strl = {'s', 't', 'r', 'l'};
    Bytes strh = {'s', 't', 'r', 'h', 56, 0, 0, 0};
    strl.insert(strl.end(), strh.begin(), strh.end());
    strl.insert(strl.end(), soundHeader.begin(), soundHeader.end());
    // JUNK stands right where the header list ends, so inserting there and growing that list makes
    // the sound stream its last child.
    InsertChunk(b, Find(b, "JUNK"), "LIST", strl, {riff, hdrl});
    // Looked up only now, because both insertions above moved the list.
    const size_t movi = MoviList(b);
    // Skips the first frame's 8-byte chunk header and 24 pixel bytes, landing between frames 0 and
    // 1. Seven bytes again need a pad.
    InsertChunk(b, Find(b, "00db", movi) + 8 + 24, "01wb", Bytes(7, 0x55), {riff, movi});
    // A "rec " list grouping one more frame, in front of the others.
    Bytes rec = {'r', 'e', 'c', ' ', '0', '0', 'd', 'b', 24, 0, 0, 0};
    rec.resize(rec.size() + 24, 9);
    // 12 bytes on, past "LIST", the size and "movi", is the list's first child. The data starts
    // with the list type, as InsertChunk writes only the id and size.
    InsertChunk(b, movi + 12, "LIST", rec, {riff, movi});
    AviMovie film;
    ASSERT_EQ(ParseAviFile(b, film), AviFault::None);
    ASSERT_EQ(film.FrameCount(), size_t(kSmallFrames + 1));
    EXPECT_EQ(film.Frame(0)[0], 9);
    // The grouped frame moves the others up by one, so index 2 holds the former frame 1, filled
    // with 2; the sound chunk before it was not counted.
    EXPECT_EQ(film.Frame(2)[0], 2);
}

TEST(AviReaderTest, BrokenFilmsAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        void (*spoil)(Bytes&);
        AviFault fault;
    };
    // Offsets from FormatHeader are BITMAPINFOHEADER fields: 4 width, 8 height, 14 bits a pixel,
    // 16 compression, 32 colours used. A width of 9 pads to 12 bytes, so 36 bytes would be needed
    // where a frame has 24. The RIFF size leaves out its own 8-byte header, so b.size() is 8 too
    // many.
    const Case cases[] = {
        {"truncated chunk", [](Bytes& b) { b.resize(b.size() - 30); }, AviFault::Truncated},
        {"frame past the end",
         [](Bytes& b) { Set32(b, Find(b, "00db") + 4, 4000); }, AviFault::Truncated},
        {"size beyond its parent",
         [](Bytes& b) { Set32(b, Find(b, "avih") + 4, Get32(b, Find(b, "LIST") + 4) + 8); }, AviFault::Truncated},
        {"RIFF longer than the file", [](Bytes& b) { Set32(b, 4, uint32_t(b.size())); }, AviFault::Truncated},
        {"compressed format", [](Bytes& b) { Set32(b, FormatHeader(b) + 16, 1); }, AviFault::Compressed},
        {"compressed frame", [](Bytes& b) { b[Find(b, "00db") + 3] = 'c'; }, AviFault::Compressed},
        {"16-bit", [](Bytes& b) { Set16(b, FormatHeader(b) + 14, 16); }, AviFault::WrongDepth},
        {"no width", [](Bytes& b) { Set32(b, FormatHeader(b) + 4, 0); }, AviFault::BadSize},
        {"top-down rows", [](Bytes& b) { Set32(b, FormatHeader(b) + 8, uint32_t(-3)); }, AviFault::BadSize},
        {"frame of another width", [](Bytes& b) { Set32(b, FormatHeader(b) + 4, 9); }, AviFault::BadFrame},
        {"colour table past its chunk",
         [](Bytes& b) { Set32(b, FormatHeader(b) + 32, 300); }, AviFault::Truncated},
        {"no video stream", [](Bytes& b) { std::memcpy(b.data() + Find(b, "vids"), "auds", 4); }, AviFault::NoVideo},
        {"no main header", [](Bytes& b) { std::memcpy(b.data() + Find(b, "avih"), "JUNK", 4); }, AviFault::NoVideo},
        {"not a film", [](Bytes& b) { std::memcpy(b.data() + 8, "WAVE", 4); }, AviFault::NotAvi},
        {"empty", [](Bytes& b) { b.clear(); }, AviFault::NotAvi},
    };
    for (const Case& c : cases) {
        // A fresh film for each case, so that only one fault is present and the reported reason
        // can be tied to it.
        Bytes b = SmallFilm();
        c.spoil(b);
        EXPECT_EQ(Parse(b), c.fault) << c.name;
    }
    EXPECT_EQ(Parse(SmallFilm(0)), AviFault::NoFrames);
    // "rec " lists inside each other without end are refused before they run the stack out.
    Bytes body;
    // Built from the inside out: each turn wraps the previous body in a 12-byte list header, whose
    // size counts the 4-byte type and the body. After 100 turns the body is 1200 bytes.
    for (int level = 0; level < 100; ++level) {
        Bytes list = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'r', 'e', 'c', ' '};
        Set32(list, 4, uint32_t(4 + body.size()));
        list.insert(list.end(), body.begin(), body.end());
        body = std::move(list);
    }
    Bytes nested = SmallFilm();
    const size_t movi = MoviList(nested);
    // The outermost id and size are dropped because InsertChunk writes them anew.
    InsertChunk(nested, movi + 12, "LIST", Bytes(body.begin() + 8, body.end()), {0, movi});
    EXPECT_EQ(Parse(nested), AviFault::TooDeep);
    EXPECT_EQ(Parse(SmallFilm(kSmallFrames, kSmallWidth * kSmallHeight)), AviFault::BadFrame) << "unpadded rows";
}

TEST(AviReaderTest, FilesOnDisk)
{
    test_files::TempFolder folder;
    const auto fifo = folder / "QX7.AVI";
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a reader
    // that opened it without checking would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    AviMovie film;
    EXPECT_EQ(ReadAviFile(fifo, film), AviFault::NotRegular);  // refused without waiting for a writer
    EXPECT_EQ(ReadAviFile(folder / "missing.avi", film), AviFault::NotRegular);
    EXPECT_EQ(ReadAviFile(folder.path(), film), AviFault::NotRegular);
    const Bytes small = SmallFilm();
    test_files::WriteFile(folder / "small.avi", small);
    // The same film object took three refusals before this, so a failed read must not stop a later
    // one from succeeding.
    ASSERT_EQ(ReadAviFile(folder / "small.avi", film), AviFault::None);
    EXPECT_EQ(film.FrameCount(), size_t(kSmallFrames));
}
