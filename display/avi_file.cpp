// The film reader and writer: RIFF chunks walked with every size checked first.
#include "display/avi_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

constexpr size_t kChunkHeader = 8;            ///< four-character id and 32-bit size
constexpr size_t kListHeader = 12;            ///< a chunk header and the list type
constexpr size_t kMainHeaderBytes = 56;       ///< "avih"
constexpr size_t kStreamHeaderBytes = 56;     ///< "strh"
constexpr int kMaxFilmSide = 4096;            ///< larger pictures are refused
constexpr int kDefaultPeriodMs = 83;          ///< 12 frames a second
constexpr uint32_t kKeyFrame = 0x10;          ///< index flag of a whole frame
constexpr uint32_t kHasIndex = 0x10;          ///< main header flag: "idx1" follows "movi"
constexpr int kMaxStreams = 100;              ///< stream numbers are two decimal digits
constexpr int kMaxNesting = 4;                ///< RIFF, "hdrl" or "movi", "strl" or "rec "

uint32_t Le32(std::span<const uint8_t> b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

bool IsId(std::span<const uint8_t> b, size_t at, std::string_view id)
{
    return std::memcmp(b.data() + at, id.data(), 4) == 0;
}

/// One chunk: where its data starts and how long it is (its padding byte not counted).
struct Chunk {
    size_t id = 0;    ///< offset of the four-character id
    size_t data = 0;  ///< offset of the data
    size_t size = 0;  ///< bytes of data
};

/// The chunk at `at`, inside a parent ending at `end`; none when its header or its data run
/// past the parent.
std::optional<Chunk> ChunkAt(std::span<const uint8_t> b, size_t at, size_t end)
{
    if (at > end || end - at < kChunkHeader)
        return std::nullopt;
    const size_t size = Le32(b, at + 4);
    if (size > end - at - kChunkHeader)
        return std::nullopt;
    return Chunk{at, at + kChunkHeader, size};
}

/// Where the chunk after `c` starts: chunks begin on even offsets.
size_t NextChunk(const Chunk& c) { return c.data + c.size + (c.size & 1); }

/// What the walk has found so far.
struct Walk {
    bool mainHeader = false;
    int streams = 0;         ///< "strl" lists seen
    int videoStream = -1;    ///< number of the first video stream
    bool videoFormat = false;
    int depth = 0;           ///< lists open around the chunk being read
    AviMovie& movie;
};

/// Counts a list opened for the time it is read; a file cannot nest lists without end.
class ListDepth {
public:
    explicit ListDepth(Walk& w) : w_(w) { ++w_.depth; }
    ~ListDepth() { --w_.depth; }
    bool TooDeep() const { return w_.depth > kMaxNesting; }

private:
    Walk& w_;
};

AviFault ReadMainHeader(std::span<const uint8_t> b, const Chunk& c, Walk& w)
{
    if (c.size < kMainHeaderBytes)
        return AviFault::Truncated;
    w.mainHeader = true;
    w.movie.microsecondsPerFrame = Le32(b, c.data);
    return AviFault::None;
}

/// The format of the video stream: a bitmap information header and its colour table.
AviFault ReadVideoFormat(std::span<const uint8_t> b, const Chunk& c, Walk& w)
{
    if (c.size < sizeof(BmpInfoHeader))
        return AviFault::Truncated;
    BmpInfoHeader h;
    std::memcpy(&h, b.data() + c.data, sizeof h);
    if (h.compression != 0)
        return AviFault::Compressed;
    if (h.bitCount != 8)
        return AviFault::WrongDepth;
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxFilmSide || h.height > kMaxFilmSide)
        return AviFault::BadSize;
    const uint32_t colours = h.usedColours == 0 ? 256 : h.usedColours;
    if (colours > 256 || h.size < sizeof(BmpInfoHeader) || h.size > c.size
        || colours * sizeof(BmpRgbQuad) > c.size - h.size)
        return AviFault::Truncated;
    w.movie.width = h.width;
    w.movie.height = h.height;
    w.movie.colours.resize(colours);
    std::memcpy(w.movie.colours.data(), b.data() + c.data + h.size, colours * sizeof(BmpRgbQuad));
    w.videoFormat = true;
    return AviFault::None;
}

/// Walks the chunks of one list, each checked against the list's end before `visit` sees it;
/// stops at the first fault.
template <typename Visit>
AviFault WalkList(std::span<const uint8_t> b, size_t at, size_t end, Walk& w, Visit visit)
{
    const ListDepth depth(w);
    if (depth.TooDeep())
        return AviFault::TooDeep;
    while (at < end) {
        const std::optional<Chunk> c = ChunkAt(b, at, end);
        if (!c)
            return AviFault::Truncated;
        if (AviFault f = visit(*c); f != AviFault::None)
            return f;
        at = NextChunk(*c);  // chunks the visitor does not know ("JUNK", "idx1") are skipped
    }
    return AviFault::None;
}

/// The type of a "LIST" chunk, or none for another chunk or a list too short for its type.
bool IsList(std::span<const uint8_t> b, const Chunk& c, std::string_view type)
{
    return IsId(b, c.id, "LIST") && c.size >= 4 && IsId(b, c.data, type);
}

/// A stream list: the header says its kind; only the first video stream is kept.
AviFault ReadStreamList(std::span<const uint8_t> b, const Chunk& list, Walk& w)
{
    const int stream = w.streams++;
    bool video = false;
    return WalkList(b, list.data + 4, list.data + list.size, w, [&](const Chunk& c) {
        if (IsId(b, c.id, "strh")) {
            if (c.size < kStreamHeaderBytes)
                return AviFault::Truncated;
            video = IsId(b, c.data, "vids") && w.videoStream < 0;
        } else if (IsId(b, c.id, "strf") && video) {
            if (AviFault f = ReadVideoFormat(b, c, w); f != AviFault::None)
                return f;
            w.videoStream = stream;
        }
        return AviFault::None;
    });
}

/// "00db" (plain) or "00dc" (compressed) for stream 0, and so on.
bool IsVideoFrame(std::span<const uint8_t> b, size_t id, int stream)
{
    if (stream < 0 || stream >= kMaxStreams)
        return false;
    const char digits[2] = {char('0' + stream / 10), char('0' + stream % 10)};
    return b[id] == digits[0] && b[id + 1] == digits[1] && b[id + 2] == 'd' && (b[id + 3] == 'b' || b[id + 3] == 'c');
}

/// The frames of the video stream, in order; "rec " lists group them, other streams are skipped.
AviFault ReadFrames(std::span<const uint8_t> b, const Chunk& list, Walk& w)
{
    if (!w.mainHeader || !w.videoFormat)
        return AviFault::NoVideo;
    return WalkList(b, list.data + 4, list.data + list.size, w, [&](const Chunk& c) {
        if (IsList(b, c, "rec "))
            return ReadFrames(b, c, w);
        if (!IsVideoFrame(b, c.id, w.videoStream))
            return AviFault::None;
        if (b[c.id + 3] == 'c')
            return AviFault::Compressed;
        if (c.size != w.movie.FrameBytes())
            return AviFault::BadFrame;
        w.movie.pixels.insert(w.movie.pixels.end(), b.begin() + long(c.data), b.begin() + long(c.data + c.size));
        return AviFault::None;
    });
}

/// The chunks of the RIFF form or of "hdrl".
AviFault ReadHeaderChunks(std::span<const uint8_t> b, const Chunk& list, Walk& w)
{
    return WalkList(b, list.data + 4, list.data + list.size, w, [&](const Chunk& c) {
        if (IsList(b, c, "strl"))
            return ReadStreamList(b, c, w);
        if (IsList(b, c, "movi"))
            return ReadFrames(b, c, w);
        if (IsList(b, c, "hdrl"))
            return ReadHeaderChunks(b, c, w);
        if (IsId(b, c.id, "LIST") && c.size < 4)
            return AviFault::Truncated;
        if (IsId(b, c.id, "avih"))
            return ReadMainHeader(b, c, w);
        return AviFault::None;
    });
}

void PutId(std::vector<uint8_t>& out, std::string_view id) { out.insert(out.end(), id.begin(), id.begin() + 4); }

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

/// Starts a chunk; answers where its size goes, for EndChunk.
size_t BeginChunk(std::vector<uint8_t>& out, std::string_view id)
{
    PutId(out, id);
    Put32(out, 0);
    return out.size() - 4;
}

void EndChunk(std::vector<uint8_t>& out, size_t sizeAt)
{
    const uint32_t size = uint32_t(out.size() - sizeAt - 4);
    for (int i = 0; i < 4; ++i)
        out[sizeAt + size_t(i)] = uint8_t(size >> (8 * i));
    if (size & 1)
        out.push_back(0);
}

size_t BeginList(std::vector<uint8_t>& out, std::string_view id, std::string_view type)
{
    const size_t at = BeginChunk(out, id);
    PutId(out, type);
    return at;
}

}  // namespace

std::span<const uint8_t> AviMovie::Frame(size_t index) const
{
    if (index >= FrameCount())
        return {};
    return std::span<const uint8_t>(pixels).subspan(index * FrameBytes(), FrameBytes());
}

PackedDib AviMovie::FrameDib(size_t index) const
{
    PackedDib dib;
    dib.header.size = sizeof(BmpInfoHeader);
    dib.header.width = width;
    dib.header.height = height;
    dib.header.planes = 1;
    dib.header.bitCount = 8;
    dib.colours = colours;
    dib.colours.resize(256, BmpRgbQuad{0, 0, 0, 0});  // indices past the table draw black
    dib.header.usedColours = uint32_t(dib.colours.size());
    const std::span<const uint8_t> frame = Frame(index);
    dib.pixels.assign(frame.begin(), frame.end());
    return dib;
}

int AviMovie::FramePeriodMs() const
{
    if (microsecondsPerFrame == 0)
        return kDefaultPeriodMs;
    return int(std::max<uint32_t>(1, (microsecondsPerFrame + 500) / 1000));
}

AviFault ParseAviFile(std::span<const uint8_t> file, AviMovie& out)
{
    out = AviMovie{};
    if (file.size() < kListHeader || !IsId(file, 0, "RIFF") || !IsId(file, 8, "AVI "))
        return AviFault::NotAvi;
    const std::optional<Chunk> riff = ChunkAt(file, 0, file.size());
    if (!riff || riff->size < 4)
        return AviFault::Truncated;
    AviMovie movie;
    Walk walk{.movie = movie};
    if (AviFault f = ReadHeaderChunks(file, *riff, walk); f != AviFault::None)
        return f;
    if (!walk.mainHeader || !walk.videoFormat)
        return AviFault::NoVideo;
    if (movie.FrameCount() == 0)
        return AviFault::NoFrames;
    out = std::move(movie);
    return AviFault::None;
}

AviFault ReadAviFile(const std::filesystem::path& path, AviMovie& out)
{
    out = AviMovie{};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return AviFault::NotRegular;
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes)
        return AviFault::Unreadable;
    return ParseAviFile(*bytes, out);
}

std::vector<uint8_t> EncodeAviFile(const AviFormat& format, const std::vector<std::vector<uint8_t>>& frames)
{
    const uint32_t frameBytes = uint32_t(DibRowBytes(format.width, 8) * size_t(format.height));
    const uint32_t period = uint32_t(1000000 / std::max(1, format.framesPerSecond));
    std::vector<uint8_t> out;
    const size_t riff = BeginList(out, "RIFF", "AVI ");
    const size_t hdrl = BeginList(out, "LIST", "hdrl");
    const size_t avih = BeginChunk(out, "avih");
    for (uint32_t v : {period, frameBytes * uint32_t(format.framesPerSecond), 0u, kHasIndex, uint32_t(frames.size()), 0u,
                       1u, frameBytes, uint32_t(format.width), uint32_t(format.height), 0u, 0u, 0u, 0u})
        Put32(out, v);
    EndChunk(out, avih);
    const size_t strl = BeginList(out, "LIST", "strl");
    const size_t strh = BeginChunk(out, "strh");
    PutId(out, "vids");
    PutId(out, "DIB ");
    for (uint32_t v : {0u, 0u, 0u, 1u, uint32_t(format.framesPerSecond), 0u, uint32_t(frames.size()), frameBytes,
                       0xFFFFFFFFu, 0u})
        Put32(out, v);
    for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(format.width), uint16_t(format.height)})
        Put16(out, v);
    EndChunk(out, strh);
    const size_t strf = BeginChunk(out, "strf");
    for (uint32_t v : {uint32_t(sizeof(BmpInfoHeader)), uint32_t(format.width), uint32_t(format.height)})
        Put32(out, v);
    Put16(out, 1);
    Put16(out, 8);
    for (uint32_t v : {0u, frameBytes, 0u, 0u, uint32_t(format.colours.size()), 0u})
        Put32(out, v);
    for (const BmpRgbQuad& c : format.colours)
        out.insert(out.end(), {c.blue, c.green, c.red, 0});
    EndChunk(out, strf);
    EndChunk(out, strl);
    EndChunk(out, hdrl);
    const size_t movi = BeginList(out, "LIST", "movi");
    const size_t moviType = movi + 4;  // index offsets count from the list type
    std::vector<uint32_t> offsets;
    for (const std::vector<uint8_t>& frame : frames) {
        offsets.push_back(uint32_t(out.size() - moviType));
        const size_t chunk = BeginChunk(out, "00db");
        out.insert(out.end(), frame.begin(), frame.end());
        EndChunk(out, chunk);
    }
    EndChunk(out, movi);
    const size_t idx1 = BeginChunk(out, "idx1");
    for (size_t i = 0; i < frames.size(); ++i) {
        PutId(out, "00db");
        Put32(out, kKeyFrame);
        Put32(out, offsets[i]);
        Put32(out, uint32_t(frames[i].size()));
    }
    EndChunk(out, idx1);
    EndChunk(out, riff);
    return out;
}
