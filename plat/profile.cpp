// Private-profile (INI) files: line parsing, look-up and in-place rewriting.
#include "plat/profile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "plat/temp_files.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kNewFileEol = "\r\n";  ///< profiles are DOS text files
constexpr mode_t kPermissionBits = 07777;        ///< mode bits a replaced file keeps

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

/// One line of the file, kept byte for byte with its own line end.
struct Line {
    std::string text;  ///< without the line end
    std::string end;   ///< "\r\n", "\n" or empty on an unterminated last line
};

enum class LineKind { Other, Section, Key };

/// What a line holds; names and values point into the line's text.
struct ParsedLine {
    LineKind kind = LineKind::Other;  ///< comments and blank lines are Other
    std::string_view name;            ///< section name or key, trimmed
    std::string_view value;           ///< key value, trimmed
    size_t valueStart = 0;            ///< where the value begins in the text
};

/// Editors on Windows may open a file with a UTF-8 byte order mark.
std::string_view SkipByteOrderMark(std::string_view text)
{
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    return text.starts_with(kUtf8Bom) ? text.substr(kUtf8Bom.size()) : text;
}

ParsedLine ParseLine(std::string_view text)
{
    const std::string_view trimmed = Trim(SkipByteOrderMark(text));
    if (trimmed.empty() || trimmed.front() == ';')
        return {};
    if (trimmed.front() == '[') {
        const std::string_view inside = trimmed.substr(1);
        return {LineKind::Section, Trim(inside.substr(0, inside.find(']'))), {}, 0};
    }
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    size_t valueStart = text.find_first_not_of(" \t", equals + 1);
    if (valueStart == std::string_view::npos)
        valueStart = text.size();
    return {LineKind::Key, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)), valueStart};
}

struct Profile {
    std::vector<Line> lines;
    std::string eol;  ///< the line end of the file's first line, used for new lines
};

Profile SplitLines(const std::string& content)
{
    Profile profile{{}, std::string(kNewFileEol)};
    size_t start = 0;
    bool eolSeen = false;
    while (start < content.size()) {
        const size_t newline = content.find('\n', start);
        if (newline == std::string::npos) {
            profile.lines.push_back({content.substr(start), {}});
            break;
        }
        const bool crlf = newline > start && content[newline - 1] == '\r';
        const size_t textEnd = crlf ? newline - 1 : newline;
        profile.lines.push_back({content.substr(start, textEnd - start), crlf ? "\r\n" : "\n"});
        if (!eolSeen)
            profile.eol = profile.lines.back().end;
        eolSeen = true;
        start = newline + 1;
    }
    return profile;
}

enum class ReadResult { Read, Missing, Failed };

/// Tells the error log, once per file, that a file too large to read was refused: its keys
/// then read as their defaults, which the player would otherwise not learn why.
void ReportOversizedOnce(const fs::path& path)
{
    static std::set<fs::path> reported;
    if (reported.insert(path).second)
        std::fprintf(stderr, "korvalis: %s is larger than %ju bytes and is not read\n", path.c_str(),
                     kMaxProfileBytes);
}

/// Reads a whole settings file; a file that exists but cannot be read is a failure,
/// so that a write never replaces what it could not see.
ReadResult ReadWholeFile(const fs::path& path, std::string& content)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return ReadResult::Missing;
    if (error || status.type() != fs::file_type::regular)
        return ReadResult::Failed;
    const uintmax_t size = fs::file_size(path, error);
    if (error)
        return ReadResult::Failed;
    if (size > kMaxProfileBytes) {
        ReportOversizedOnce(path);
        return ReadResult::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadResult::Failed;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? ReadResult::Failed : ReadResult::Read;
}

std::optional<Profile> LoadProfile(const fs::path& path)
{
    std::string content;
    if (ReadWholeFile(path, content) != ReadResult::Read)
        return std::nullopt;
    return SplitLines(content);
}

/// Index of the first line of `key` within any `section` of that name.
std::optional<size_t> FindKey(const Profile& profile, std::string_view section, std::string_view key)
{
    bool inSection = false;
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        const ParsedLine line = ParseLine(profile.lines[i].text);
        if (line.kind == LineKind::Section)
            inSection = SameName(line.name, section);
        else if (inSection && line.kind == LineKind::Key && SameName(line.name, key))
            return i;
    }
    return std::nullopt;
}

/// Index after which a new key of `section` goes: its last key line, else its header.
std::optional<size_t> FindSectionEnd(const Profile& profile, std::string_view section)
{
    std::optional<size_t> end;
    bool inSection = false;
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        const ParsedLine line = ParseLine(profile.lines[i].text);
        if (line.kind == LineKind::Section) {
            if (end)
                break;
            inSection = SameName(line.name, section);
            if (inSection)
                end = i;
        } else if (inSection && line.kind == LineKind::Key) {
            end = i;
        }
    }
    return end;
}

void InsertLine(Profile& profile, size_t at, std::string text)
{
    if (at > 0 && profile.lines[at - 1].end.empty())
        profile.lines[at - 1].end = profile.eol;
    profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(at),
                         Line{std::move(text), profile.eol});
}

void SetKey(Profile& profile, std::string_view section, std::string_view key, std::string_view value)
{
    if (const auto at = FindKey(profile, section, key)) {
        std::string& text = profile.lines[*at].text;
        text.replace(ParseLine(text).valueStart, std::string::npos, value);
        return;
    }
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (const auto end = FindSectionEnd(profile, section)) {
        InsertLine(profile, *end + 1, keyLine);
        return;
    }
    if (!profile.lines.empty() && !Trim(profile.lines.back().text).empty())
        InsertLine(profile, profile.lines.size(), "");
    InsertLine(profile, profile.lines.size(), "[" + std::string(section) + "]");
    InsertLine(profile, profile.lines.size(), keyLine);
}

std::string JoinLines(const Profile& profile)
{
    std::string content;
    for (const Line& line : profile.lines)
        content.append(line.text).append(line.end);
    return content;
}

bool WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

/// Writes the whole content to a temporary file and renames it over `path`, so the
/// old file stays whole until the new one is complete. A symbolic link is kept and
/// its target replaced; the file keeps its permissions.
bool ReplaceFile(const fs::path& path, std::string_view content)
{
    std::error_code error;
    fs::path target = path;
    if (fs::is_symlink(path, error)) {
        fs::path resolved = fs::weakly_canonical(path, error);
        if (error)
            return false;
        target = std::move(resolved);
    }
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return false;  // a read-only file stays as it is, though its folder is writable
    fs::path temp;
    const int fd = CreateTempBeside(target, temp);
    if (fd < 0)
        return false;
    struct stat old {};
    bool ok = ::stat(target.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & kPermissionBits) == 0;
    ok = ok && WriteAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(target);  // the file is replaced whatever the folder's flush answers
    return true;
}

bool FitsOnOneLine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

bool IsStorableName(std::string_view name)
{
    return !name.empty() && FitsOnOneLine(name) && name.front() != '[' && name.front() != ';';
}

}  // namespace

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view fallback, const fs::path& path)
{
    const std::optional<Profile> profile = LoadProfile(path);
    if (!profile)
        return std::string(fallback);
    const auto at = FindKey(*profile, Trim(section), Trim(key));
    if (!at)
        return std::string(fallback);
    return std::string(ParseLine(profile->lines[*at].text).value);
}

int GetProfileInt(std::string_view section, std::string_view key, int fallback, const fs::path& path)
{
    const std::string text = GetProfileString(section, key, "", path);
    if (text.empty())
        return fallback;
    std::string_view digits = text;
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+')
        digits.remove_prefix(1);
    uint32_t value = 0;  // wraps on overflow, as the Windows reader does
    for (const char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return static_cast<int>(negative ? 0u - value : value);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const fs::path& path)
{
    section = Trim(section);
    key = Trim(key);
    if (!IsStorableName(section) || section.find(']') != std::string_view::npos ||
        !IsStorableName(key) || key.find('=') != std::string_view::npos || !FitsOnOneLine(value))
        return false;
    std::string content;
    const ReadResult read = ReadWholeFile(path, content);
    if (read == ReadResult::Failed)
        return false;
    Profile profile = SplitLines(content);
    SetKey(profile, section, key, value);
    const std::string written = JoinLines(profile);
    if (written.size() > kMaxProfileBytes)
        return false;  // the reader would refuse it: the old file stays readable
    return ReplaceFile(path, written);
}

}  // namespace plat
