// Windows bitmap files and packed DIBs: every length is checked before it is trusted.
#include "display/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "data/file_handle.h"
#include "shell/alerts.h"

namespace {

constexpr size_t kCoreHeaderSize = sizeof(BmpCoreHeader);
constexpr size_t kInfoHeaderSize = sizeof(BmpInfoHeader);
constexpr int32_t kMaxDimension = 16384;          ///< far above any picture of the game; keeps sizes in range
constexpr size_t kMaxPictureBytes = 64u << 20;    ///< larger files are refused as out of memory
constexpr uint32_t kMaxColours = 256;             ///< the largest colour table of an 8-bit picture
constexpr unsigned kWarningBeep = 0x30;           ///< the exclamation beep of a warning box

// The bounds test subtracts from the span's length instead of adding to `offset`, so a huge offset
// cannot wrap round and pass. The bytes are copied with memcpy because a record may start at any
// alignment. On failure `out` is left as it was.
template <typename T>
bool ReadRecord(std::span<const uint8_t> bytes, size_t offset, T& out)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return false;
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

// These are the depths `PixelValue` can decode. A depth of 16 or 32 would reach its default case
// there and be read as three bytes a pixel.
bool IsDrawableDepth(uint16_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

/// Reads the information header (or the widened core header) at `offset`; `headerBytes`
/// is how many bytes it took in the file, `entryBytes` the size of a colour-table entry.
BmpFault ReadInfoHeader(std::span<const uint8_t> bytes, size_t offset, BmpInfoHeader& header,
                        size_t& headerBytes, size_t& entryBytes)
{
    // The header's first field is its own length, so it is read alone to pick the layout. The
    // chosen header is then read again from the same offset, length included.
    uint32_t size = 0;
    if (!ReadRecord(bytes, offset, size))
        return BmpFault::Truncated;
    if (size == kCoreHeaderSize) {
        BmpCoreHeader core{};
        if (!ReadRecord(bytes, offset, core))
            return BmpFault::Truncated;
        // The core header has no compression, image size or colour count. Zeroing them first lets
        // the shared checks below pass, and a colour count of 0 becomes the full table for the
        // depth.
        header = BmpInfoHeader{};
        header.size = kInfoHeaderSize;
        header.width = core.width;
        header.height = core.height;
        header.planes = core.planes;
        header.bitCount = core.bitCount;
        headerBytes = kCoreHeaderSize;
        entryBytes = 3;
    } else if (size == kInfoHeaderSize) {
        if (!ReadRecord(bytes, offset, header))
            return BmpFault::Truncated;
        headerBytes = kInfoHeaderSize;
        entryBytes = 4;
    } else {
        return BmpFault::Unsupported;
    }
    // A height of 0 or below is refused, so top-down pictures (negative height) never get in and
    // `PixelValue` can count rows from the bottom. The limits on both sides also have to hold
    // before the image size is computed.
    const bool sane = header.planes == 1 && IsDrawableDepth(header.bitCount) && header.compression == 0
                      && header.width > 0 && header.width <= kMaxDimension && header.height > 0
                      && header.height <= kMaxDimension && header.usedColours <= kMaxColours;
    if (!sane)
        return BmpFault::Unsupported;
    // A table may be shorter than the depth allows but not longer: 17 colours at 4 bits are
    // refused. A 24-bit picture may still carry a table of up to 256 entries.
    if (header.bitCount <= 8 && header.usedColours > (1u << header.bitCount))
        return BmpFault::Unsupported;
    // The largest accepted picture, 16384 × 16384 at 24 bits, takes 49152 × 16384 = 805306368
    // bytes, which still fits the 32-bit size field.
    const size_t image = DibRowBytes(header.width, header.bitCount) * size_t(header.height);
    // An image size of 0 means it was not given. A stated size that is too small is refused, while
    // a larger one is replaced by the computed size, so `CopyPixels` takes exactly the rows.
    if (header.imageSize != 0 && header.imageSize < image)
        return BmpFault::Truncated;
    header.imageSize = uint32_t(image);
    header.usedColours = DibColourCount(header);
    return BmpFault::None;
}

/// Reads the colour table of `count` entries of `entryBytes` each at `offset`.
bool ReadColourTable(std::span<const uint8_t> bytes, size_t offset, uint32_t count, size_t entryBytes,
                     std::vector<BmpRgbQuad>& colours)
{
    // Dividing the remaining bytes by the entry size avoids a product that could overflow.
    // `entryBytes` is 3 or 4 from `ReadInfoHeader`, and a count of 0 passes and leaves an empty
    // table.
    if (offset > bytes.size() || (bytes.size() - offset) / entryBytes < count)
        return false;
    colours.assign(count, BmpRgbQuad{});
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = bytes.data() + offset + i * entryBytes;
        colours[i] = {entry[0], entry[1], entry[2], entryBytes == 4 ? entry[3] : uint8_t(0)};
    }
    return true;
}

// Relies on `ReadInfoHeader` having set `imageSize` to the computed length of the padded rows.
// Bytes after the image are ignored.
bool CopyPixels(std::span<const uint8_t> bytes, size_t offset, PackedDib& dib)
{
    const size_t image = dib.header.imageSize;
    if (offset > bytes.size() || bytes.size() - offset < image)
        return false;
    dib.pixels.assign(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + image));
    return true;
}

}  // namespace

uint32_t DibColourCount(const BmpInfoHeader& header)
{
    if (header.usedColours != 0)
        return header.usedColours;
    switch (header.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Rounds the row's bits up to a multiple of 32 and answers bytes. A row 5 pixels wide at 8 bits
// gives (40 + 31) / 32 = 2 words, so 8 bytes. The width must not be negative, since it is
// converted to an unsigned type.
size_t DibRowBytes(int width, int bitCount)
{
    return (size_t(bitCount) * size_t(width) + 31) / 32 * 4;
}

size_t PackedDib::RowBytes() const { return DibRowBytes(header.width, header.bitCount); }

// Neither coordinate is checked, so the caller must keep them inside the picture. Rows are stored
// bottom up: with height 10, y = 0 reads stored row 9.
uint32_t PackedDib::PixelValue(int x, int y) const
{
    const uint8_t* row = pixels.data() + size_t(header.height - 1 - y) * RowBytes();
    switch (header.bitCount) {
    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1u;
    // Even x takes the high half of the byte: 0x3A holds 3 at x = 0 and 10 at x = 1.
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15u;
    case 8: return row[x];
    default: {
        // The file stores blue, green, red, which are joined here as 0xRRGGBB, the same form
        // `PixelRgb` builds from the table.
        const uint8_t* p = row + size_t(x) * 3;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    }
}

uint32_t PackedDib::PixelRgb(int x, int y) const
{
    const uint32_t value = PixelValue(x, y);
    // The depth is tested before the table because a 24-bit picture may carry one, and its pixel
    // values are colours, not indices.
    if (header.bitCount == 24)
        return value;
    if (value >= colours.size())
        return 0;  // an index past a short colour table shows black
    const BmpRgbQuad& c = colours[value];
    return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
}

// `out` is assigned only after every check has passed, so a fault leaves the caller's picture
// unchanged.
BmpFault ParseBmpFile(std::span<const uint8_t> file, PackedDib& out)
{
    BmpFileHeader fileHeader{};
    if (!ReadRecord(file, 0, fileHeader))
        return BmpFault::Truncated;
    if (fileHeader.type != kBmpSignature)
        return BmpFault::NotBmp;
    // The header's file size bounds what is read; a file shorter than it is a short read.
    if (fileHeader.fileSize > file.size() || fileHeader.fileSize < sizeof(BmpFileHeader) + kCoreHeaderSize)
        return BmpFault::Truncated;
    // All later checks measure against this shortened span, so bytes past the stated file size are
    // never used as table or pixels.
    const std::span<const uint8_t> bytes = file.first(fileHeader.fileSize);
    PackedDib dib;
    size_t headerBytes = 0;
    size_t entryBytes = 0;
    if (BmpFault fault = ReadInfoHeader(bytes, sizeof(BmpFileHeader), dib.header, headerBytes, entryBytes);
        fault != BmpFault::None)
        return fault;
    const size_t tableOffset = sizeof(BmpFileHeader) + headerBytes;
    if (!ReadColourTable(bytes, tableOffset, dib.header.usedColours, entryBytes, dib.colours))
        return BmpFault::Truncated;
    // Pixel rows that would overlap the headers or the colour table are inconsistent.
    if (fileHeader.pixelOffset < tableOffset + dib.colours.size() * entryBytes)
        return BmpFault::Truncated;
    if (!CopyPixels(bytes, fileHeader.pixelOffset, dib))
        return BmpFault::Truncated;
    out = std::move(dib);
    return BmpFault::None;
}

// Reads a picture that starts at `position` inside a larger block, with or without a file header.
// The file header's own size field is not consulted, so the end of `bytes` is the bound.
std::optional<PackedDib> ReadDibFile(std::span<const uint8_t> bytes, size_t position)
{
    BmpFileHeader fileHeader{};
    const bool withFileHeader = ReadRecord(bytes, position, fileHeader) && fileHeader.type == kBmpSignature;
    const size_t headerOffset = position + (withFileHeader ? sizeof(BmpFileHeader) : 0);
    PackedDib dib;
    size_t headerBytes = 0;
    size_t entryBytes = 0;
    if (ReadInfoHeader(bytes, headerOffset, dib.header, headerBytes, entryBytes) != BmpFault::None)
        return std::nullopt;
    const size_t tableOffset = headerOffset + headerBytes;
    if (!ReadColourTable(bytes, tableOffset, dib.header.usedColours, entryBytes, dib.colours))
        return std::nullopt;
    const size_t tableEnd = tableOffset + dib.colours.size() * entryBytes;
    // Without a file header nothing states where the pixels are, so they are taken to follow the
    // colour table directly.
    size_t pixelOffset = tableEnd;
    if (withFileHeader) {
        // The stored offset counts from the file header, not from the start of `bytes`, so
        // `position` is added. A gap after the table is allowed, an overlap with it is not.
        pixelOffset = position + size_t(fileHeader.pixelOffset);
        if (pixelOffset < tableEnd)
            return std::nullopt;
    }
    // Unlike the original reader, a short image is refused rather than left half read.
    if (!CopyPixels(bytes, pixelOffset, dib))
        return std::nullopt;
    return dib;
}

// A picture's own table wins, with its flag bytes cleared. Only a 24-bit picture without a table
// gets the fixed colour cube; other depths without one get an empty palette.
std::vector<BmpRgbQuad> CreateDibPalette(const PackedDib& dib)
{
    if (!dib.colours.empty()) {
        std::vector<BmpRgbQuad> palette = dib.colours;
        for (BmpRgbQuad& entry : palette)
            entry.flags = 0;
        return palette;
    }
    if (dib.header.bitCount != 24)
        return {};
    // Red fastest over 8 steps, then green over 8, then blue over 4: 256 entries.
    std::vector<BmpRgbQuad> cube;
    cube.reserve(256);
    // Entry number is b × 64 + g × 8 + r. Entry 9 is red 32, green 32, blue 0, and the last, 255,
    // is red 224, green 224, blue 192, so the cube holds no full white.
    for (int b = 0; b < 4; ++b)
        for (int g = 0; g < 8; ++g)
            for (int r = 0; r < 8; ++r)
                cube.push_back({uint8_t(b * 64), uint8_t(g * 32), uint8_t(r * 32), 0});
    return cube;
}

namespace {

enum class FileRead { Read, Missing, TooLarge, Failed };

/// The whole of a regular file of at most kMaxPictureBytes. The file is opened without
/// blocking and refused unless regular, so a pipe or a device named like a picture never
/// makes the game wait.
FileRead ReadPictureBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return FileRead::Missing;
    // The result stays Failed unless the whole size is read, so a failed fstat and a short read
    // report alike and both still reach the close.
    FileRead result = FileRead::Failed;
    struct stat info {};
    // The size is taken from the open descriptor rather than the path, so it belongs to the file
    // actually being read. It is checked before the buffer is allocated.
    if (::fstat(fd, &info) == 0) {
        if (uintmax_t(info.st_size) > kMaxPictureBytes) {
            result = FileRead::TooLarge;
        } else {
            bytes.resize(size_t(info.st_size));
            if (ReadFully(fd, bytes.data(), bytes.size()) == long(bytes.size()))
                result = FileRead::Read;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

// Gives up the reason for a failure: missing, too large and unreadable all answer none. Film files
// read through it share the 64 MiB picture limit.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    if (ReadPictureBytes(path, bytes) != FileRead::Read)
        return std::nullopt;
    return bytes;
}

void ShowPictureError(std::string_view text)
{
    BeepIfSoundOn(kWarningBeep);
    ShowPictureBox(text);
}

// Each failure shows one message and answers none, so callers need not report it again. A
// truncated picture gets the same text as a failed read.
std::optional<PackedDib> ReadBmpFileReporting(const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    switch (ReadPictureBytes(path, bytes)) {
    case FileRead::Read: break;
    case FileRead::Missing: ShowPictureError(path.string() + " ファイルがない"); return std::nullopt;
    case FileRead::TooLarge: ShowPictureError("あきメモリー不足"); return std::nullopt;
    case FileRead::Failed: ShowPictureError(path.string() + "ファイル読み込みエラー"); return std::nullopt;
    }
    PackedDib dib;
    switch (ParseBmpFile(bytes, dib)) {
    case BmpFault::None: return dib;
    case BmpFault::NotBmp: ShowPictureError("BMPファイルがちがう"); break;
    case BmpFault::Truncated: ShowPictureError(path.string() + "ファイル読み込みエラー"); break;
    case BmpFault::Unsupported: ShowPictureError("ビットマップが登録できません"); break;
    }
    return std::nullopt;
}

std::vector<uint8_t> EncodeBmpFile(const PackedDib& dib)
{
    // Works on a copy, and the lengths are recomputed from the vectors, so stale size or colour
    // counts in `dib` do not reach the file. Width, height and depth are written as given and must
    // match the pixels.
    BmpInfoHeader header = dib.header;
    header.size = kInfoHeaderSize;
    header.imageSize = uint32_t(dib.pixels.size());
    header.usedColours = uint32_t(dib.colours.size());
    const size_t tableBytes = dib.colours.size() * sizeof(BmpRgbQuad);
    BmpFileHeader fileHeader{};
    fileHeader.type = kBmpSignature;
    // The pixels directly follow the table: with 256 colours they start at 14 + 40 + 1024 = 1078.
    // That is the lowest offset `ParseBmpFile` accepts.
    fileHeader.pixelOffset = uint32_t(sizeof(BmpFileHeader) + kInfoHeaderSize + tableBytes);
    fileHeader.fileSize = uint32_t(fileHeader.pixelOffset + dib.pixels.size());
    std::vector<uint8_t> out(fileHeader.fileSize);
    std::memcpy(out.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(out.data() + sizeof fileHeader, &header, sizeof header);
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (tableBytes)
        std::memcpy(out.data() + sizeof fileHeader + sizeof header, dib.colours.data(), tableBytes);
    std::copy(dib.pixels.begin(), dib.pixels.end(), out.begin() + fileHeader.pixelOffset);
    return out;
}
