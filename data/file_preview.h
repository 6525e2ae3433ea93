// What the file dialog's panel shows of a previewed map or game file.
#pragma once

#include <cstdint>
#include <string>

struct FilePreview;

/// The panel's texts, UTF-8.
struct PreviewTexts {
    std::string mapName;  ///< the header's map name
    std::string date;     ///< "%4d %d/%d %d:%d %d": year, month, day, hour, minute, second
    std::string phase;    ///< week, phase (or turn) and camp; "初期マップファイル" for a map
};

/// `DescribeGameFile`: the texts of a file read by ReadFilePreview. A phase or camp byte
/// out of range shows as an empty name.
PreviewTexts DescribeGameFile(const FilePreview& preview);

inline constexpr int kPreviewPictureSize = 128;  ///< every second hex of every second row
/// The terrain code shown at pixel (x, y) of the 128 x 128 preview picture.
int PreviewTerrainAt(const FilePreview& preview, int x, int y);
