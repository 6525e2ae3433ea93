// Private-profile (INI) settings files: read and write one key of a section.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

/// The largest file the reader reads (far beyond any settings file). A larger one is
/// refused, said once in the error log, and its keys read as their fallbacks; the writer
/// never makes a file larger than this.
inline constexpr std::uintmax_t kMaxProfileBytes = std::uintmax_t(4) << 20;

// Section names and keys compare without regard to ASCII case; whitespace around
// keys and values is ignored. A missing file, section or key gives the fallback.

/// The value of `key` in `section`, or `fallback` when there is none.
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback, const std::filesystem::path& path);

/// The value of `key` as a decimal integer (optional sign, digits up to the first
/// other character, 0 without digits), or `fallback` when the key is missing or empty.
int GetProfileInt(std::string_view section, std::string_view key, int fallback,
                  const std::filesystem::path& path);

/// Sets `key` in `section` to `value`, keeping every other line of the file as it was.
/// A new key goes at the end of its section, a new section at the end of the file, and
/// a missing file is created. The file is replaced only once the new text is written
/// in full, so a failure leaves it untouched. Answers false on failure, for a section,
/// key or value that cannot be stored on one line, and when the new file would exceed
/// kMaxProfileBytes.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& path);

}  // namespace plat
