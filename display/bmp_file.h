// Windows bitmap files and packed DIBs: a checked reader for 1-, 4-, 8- and 24-bit pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#pragma pack(push, 1)
/// The 14-byte file header that opens a BMP file.
struct BmpFileHeader {
    uint16_t type;         ///< "BM" (19778)
    uint32_t fileSize;     ///< whole file, header included
    uint16_t reserved1;    ///< 0
    uint16_t reserved2;    ///< 0
    uint32_t pixelOffset;  ///< from the start of the file to the pixel rows
};
static_assert(sizeof(BmpFileHeader) == 14);

/// The 40-byte information header; a 12-byte core header is widened to it.
struct BmpInfoHeader {
    uint32_t size;           ///< 40 (12 for a core header before widening)
    int32_t width;           ///< pixels
    int32_t height;          ///< pixels; rows are stored bottom row first
    uint16_t planes;         ///< 1
    uint16_t bitCount;       ///< 1, 4, 8 or 24
    uint32_t compression;    ///< 0: plain rows
    uint32_t imageSize;      ///< bytes of pixel rows (0 = computed)
    int32_t xPelsPerMeter;   ///< unused
    int32_t yPelsPerMeter;   ///< unused
    uint32_t usedColours;    ///< colour-table entries (0 = all the depth allows)
    uint32_t importantColours;  ///< unused
};
static_assert(sizeof(BmpInfoHeader) == 40);

/// The 12-byte header of the older core format.
struct BmpCoreHeader {
    uint32_t size;      ///< 12
    uint16_t width;     ///< pixels
    uint16_t height;    ///< pixels
    uint16_t planes;    ///< 1
    uint16_t bitCount;  ///< 1, 4, 8 or 24
};
static_assert(sizeof(BmpCoreHeader) == 12);

/// One colour-table entry as the file stores it.
struct BmpRgbQuad {
    uint8_t blue;   ///< 0..255
    uint8_t green;  ///< 0..255
    uint8_t red;    ///< 0..255
    uint8_t flags;  ///< 0 in files; palette flags when it becomes a palette entry
};
static_assert(sizeof(BmpRgbQuad) == 4);
#pragma pack(pop)

constexpr uint16_t kBmpSignature = 19778;  ///< "BM" read as a little-endian word

/// A packed DIB: header, colour table and pixel rows in one block, as the game keeps it.
struct PackedDib {
    BmpInfoHeader header{};            ///< always the 40-byte form
    std::vector<BmpRgbQuad> colours;   ///< the colour table (empty for 24-bit)
    std::vector<uint8_t> pixels;       ///< rows bottom row first, each padded to 4 bytes

    int Width() const { return header.width; }
    int Height() const { return header.height; }
    int BitCount() const { return header.bitCount; }
    size_t RowBytes() const;
    /// The colour-table index (1/4/8-bit) or 0xRRGGBB (24-bit) of pixel (x, y), y from the top.
    uint32_t PixelValue(int x, int y) const;
    /// The 0xRRGGBB colour of pixel (x, y), y from the top.
    uint32_t PixelRgb(int x, int y) const;
};

/// Why a picture was refused; each has its message.
enum class BmpFault {
    None,
    NotBmp,       ///< no "BM" at the start
    Truncated,    ///< the file is shorter than its headers say, or they disagree
    Unsupported,  ///< a header, depth, compression or size the game cannot draw
};

/// The colour count of a header: used colours, else 2, 16 or 256 by depth, else 0.
uint32_t DibColourCount(const BmpInfoHeader& header);
/// Bytes of one pixel row, padded to 4.
size_t DibRowBytes(int width, int bitCount);

/// Reads a whole BMP file image (file header first). Every size, offset and dimension
/// is checked against the bytes at hand before anything is read.
BmpFault ParseBmpFile(std::span<const uint8_t> file, PackedDib& out);
/// Reads a DIB at `position` of `bytes`, with or without a file header in front.
std::optional<PackedDib> ReadDibFile(std::span<const uint8_t> bytes, size_t position = 0);

/// The palette of a DIB's colours; for a 24-bit DIB without one, the 256-entry colour cube.
std::vector<BmpRgbQuad> CreateDibPalette(const PackedDib& dib);

/// Reads a file whole; none when it is no regular file (checked before anything waits on
/// it), cannot be read or exceeds the picture size limit.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);

inline constexpr const char* kPictureErrorCaption = "画像読み込みできません";

/// Picture messages: one warning beep (it passes the effects gate) and the picture box.
void ShowPictureError(std::string_view text);
/// The box of a picture message: OK alone, no icon and no beep of its own, captioned
/// kPictureErrorCaption; it passes the alert gate. A user-interface service: the shell
/// shows it, headless/ records it.
void ShowPictureBox(std::string_view text);

/// Reads and checks a BMP file, reporting each failure as the game does ("%s ファイルがない",
/// "BMPファイルがちがう", "あきメモリー不足", "%sファイル読み込みエラー",
/// "ビットマップが登録できません"). None after a message.
std::optional<PackedDib> ReadBmpFileReporting(const std::filesystem::path& path);

/// Encodes a picture as a BMP file with a 40-byte header (for tests and content tools).
std::vector<uint8_t> EncodeBmpFile(const PackedDib& dib);
