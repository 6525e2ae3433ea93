// Films as RIFF AVI files: a checked reader for one uncompressed 8-bit video stream, and the
// writer of the same form that the content tools use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "display/bmp_file.h"

/// Why a film was refused.
enum class AviFault {
    None,
    NotRegular,    ///< missing, or no regular file (a pipe or a device is never opened)
    Unreadable,    ///< the system could not read it, or it is too large
    NotAvi,        ///< no RIFF "AVI " form
    Truncated,     ///< a chunk runs past its parent or the file
    NoVideo,       ///< no main header, or no video stream with its format
    Compressed,    ///< the video is compressed
    WrongDepth,    ///< the video has another depth than 8 bits
    BadSize,       ///< no width or height, or a picture too large to show
    BadFrame,      ///< a frame is not width × height pixels in padded rows
    NoFrames,      ///< the film holds no frame
    TooDeep,       ///< lists nested deeper than any film needs
};

/// An accepted film: its frames as bottom-up 8-bit rows padded to 4 bytes, and their colours.
struct AviMovie {
    int width = 0;
    int height = 0;
    uint32_t microsecondsPerFrame = 0;  ///< the main header's period (0 = not given)
    std::vector<BmpRgbQuad> colours;    ///< the colour table, up to 256 entries
    std::vector<uint8_t> pixels;        ///< every frame, one after another

    size_t FrameBytes() const { return DibRowBytes(width, 8) * size_t(height); }
    size_t FrameCount() const { return FrameBytes() == 0 ? 0 : pixels.size() / FrameBytes(); }
    std::span<const uint8_t> Frame(size_t index) const;
    /// Frame `index` as a packed DIB, to draw like any picture.
    PackedDib FrameDib(size_t index) const;
    /// The period between frames in milliseconds, at least 1 (83 when the header gives none).
    int FramePeriodMs() const;
};

/// Reads a whole AVI file image. Every chunk size is checked against its parent and the bytes
/// at hand before anything inside it is read; "JUNK" and streams other than the first video
/// stream are skipped.
AviFault ParseAviFile(std::span<const uint8_t> file, AviMovie& out);
/// Reads a film from disk; a path that is no regular file is refused before it is opened.
AviFault ReadAviFile(const std::filesystem::path& path, AviMovie& out);

/// The picture and pace of a film to write; its frames are w × h 8-bit rows bottom up, padded
/// to 4 bytes.
struct AviFormat {
    int width = 0;
    int height = 0;
    int framesPerSecond = 12;
    std::vector<BmpRgbQuad> colours;  ///< 256 entries
};
/// Encodes the frames (each FrameBytes long) as an uncompressed AVI: "hdrl" with "avih" and one
/// "vids" stream, "movi" with "00db" frames, and "idx1".
std::vector<uint8_t> EncodeAviFile(const AviFormat& format, const std::vector<std::vector<uint8_t>>& frames);
