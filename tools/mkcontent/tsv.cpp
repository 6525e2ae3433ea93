// Reading the TSV sources of content/ and writing fixed Shift-JIS fields.
#include "tools/mkcontent/tsv.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "plat/sjis.h"

namespace mkcontent {

namespace {

// The table is read in binary, so a Windows line end leaves its carriage return here. Tabs stay,
// as trailing ones mark empty fields. The view points into the caller's line.
std::string_view TrimLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line;
}

/// Reads `text` as a whole number within min..max: what is wrong with it, or "" when
/// nothing is.
std::string IntProblem(std::string_view text, long min, long max, long& value)
{
    if (!ParseInt(text, value))
        return "\"" + std::string(text) + "\" is not a number";
    // The number is already in `value` here, so a caller sees it even when the range check fails.
    if (value < min || value > max) {
        std::ostringstream message;
        message << value << " is outside " << min << ".." << max;
        return message.str();
    }
    return {};
}

}  // namespace

// Gives at least one part: "" yields one empty part, and "a,,b" yields three, the middle one
// empty. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

bool ParseInt(std::string_view text, long& value)
{
    // Decimal, or hexadecimal after "0x"; a leading zero is not octal.
    const std::string copy(text);
    const size_t digits = copy.rfind('-', 0) == 0 ? 1 : 0;
    const bool hex = copy.compare(digits, 2, "0x") == 0 || copy.compare(digits, 2, "0X") == 0;
    if (copy.size() <= digits)
        return false;
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it first. Text left over after the
    // digits is refused as well, and on any failure `value` stays as it was. "010" gives 10 and
    // "-0x10" gives -16.
    errno = 0;
    const long parsed = std::strtol(copy.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || end == copy.c_str() || *end != '\0')
        return false;
    value = parsed;
    return true;
}

// Drops the previous contents, so a table can be loaded again. The first line that is neither
// blank nor a comment is the header, and later rows must have as many fields. After a failure the
// rows read so far remain.
bool TsvTable::Load(const std::filesystem::path& file, const std::vector<std::string>& required)
{
    name_ = file.filename().string();
    columns_.clear();
    rows_.clear();
    lines_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkcontent: cannot read %s\n", file.c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so messages name the line an editor shows.
        ++lineNo;
        const std::string_view text = TrimLineEnd(line);
        if (text.empty() || text[0] == '#')
            continue;
        std::vector<std::string> fields;
        for (std::string_view field : Split(text, '\t'))
            fields.emplace_back(field);
        if (columns_.empty()) {
            columns_ = std::move(fields);
            continue;
        }
        if (fields.size() != columns_.size()) {
            std::fprintf(stderr, "%s:%d: %zu fields, the header has %zu\n", name_.c_str(), lineNo,
                         fields.size(), columns_.size());
            return false;
        }
        rows_.push_back(std::move(fields));
        lines_.push_back(lineNo);
    }
    for (const std::string& column : required) {
        if (ColumnIndex(column) < 0) {
            std::fprintf(stderr, "%s: no column \"%s\"\n", name_.c_str(), column.c_str());
            return false;
        }
    }
    return true;
}

int TsvTable::ColumnIndex(std::string_view column) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == column)
            return static_cast<int>(i);
    return -1;
}

// An unknown column or row gives an empty view, which Int and Real then report as not a number.
// The view lasts until the next Load.
std::string_view TsvTable::Text(size_t row, std::string_view column) const
{
    const int index = ColumnIndex(column);
    if (index < 0 || row >= rows_.size())
        return {};
    return rows_[row][static_cast<size_t>(index)];
}

bool TsvTable::Fail(size_t row, std::string_view column, const std::string& message) const
{
    const int line = row < lines_.size() ? lines_[row] : 0;
    std::fprintf(stderr, "%s:%d: %.*s: %s\n", name_.c_str(), line, static_cast<int>(column.size()),
                 column.data(), message.c_str());
    return false;
}

bool TsvTable::Int(size_t row, std::string_view column, long min, long max, long& value) const
{
    const std::string problem = IntProblem(Text(row, column), min, max, value);
    return problem.empty() || Fail(row, column, problem);
}

bool TsvTable::Real(size_t row, std::string_view column, double& value) const
{
    const std::string text(Text(row, column));
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // An empty cell must be tested apart: strtod stops at its end at once, just as after a full
    // number.
    if (text.empty() || *end != '\0')
        return Fail(row, column, "\"" + text + "\" is not a number");
    return true;
}

bool TsvTable::IntList(size_t row, std::string_view column, size_t count, long min, long max,
                       std::vector<long>& values) const
{
    values.clear();
    const std::string_view text = Text(row, column);
    // An empty cell splits into one empty part and so fails as a number, even where `count` is 0.
    // After a failure `values` may hold part of the list.
    for (std::string_view part : Split(text, ',')) {
        long value = 0;
        if (const std::string problem = IntProblem(part, min, max, value); !problem.empty())
            return Fail(row, column, problem);
        values.push_back(value);
    }
    if (values.size() != count) {
        std::ostringstream message;
        message << values.size() << " values, " << count << " wanted";
        return Fail(row, column, message.str());
    }
    return true;
}

// Sets bit i for names[i], so `names` may hold at most 32 entries. With names a, b, c the cell
// "a,c" gives 1 | 4 = 5; a repeated name changes nothing.
bool TsvTable::NameBits(size_t row, std::string_view column, const std::vector<std::string_view>& names,
                        uint32_t& bits) const
{
    bits = 0;
    const std::string_view text = Text(row, column);
    if (text == "-")
        return true;
    for (std::string_view part : Split(text, ',')) {
        bool found = false;
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == part) {
                bits |= 1u << i;
                found = true;
            }
        }
        if (!found)
            return Fail(row, column, "unknown name \"" + std::string(part) + "\"");
    }
    return true;
}

bool WriteSjisField(std::string_view text, char* field, size_t width, size_t maxBytes, const std::string& what)
{
    const std::string sjis = plat::Utf8ToSjis(text);
    // The text is converted back and compared, so a character that was replaced or lost on the way
    // is caught before the field is touched.
    if (plat::SjisToUtf8(sjis) != text) {
        std::fprintf(stderr, "mkcontent: %s: \"%.*s\" has a character without a Shift-JIS code\n",
                     what.c_str(), static_cast<int>(text.size()), text.data());
        return false;
    }
    if (sjis.size() > maxBytes || sjis.size() > width) {
        std::fprintf(stderr, "mkcontent: %s: \"%.*s\" needs %zu bytes, at most %zu fit\n", what.c_str(),
                     static_cast<int>(text.size()), text.data(), sjis.size(), std::min(maxBytes, width));
        return false;
    }
    // Clears the unused tail. Text that fills the whole width leaves no zero byte at the end; a
    // smaller maxBytes keeps room for one.
    std::memset(field, 0, width);
    std::memcpy(field, sjis.data(), sjis.size());
    return true;
}

bool WriteFileBytes(const std::filesystem::path& file, const void* bytes, size_t size)
{
    // Write beside and rename, so that a failed run never leaves a half-written data file.
    std::filesystem::path temporary = file;
    // Adding to the full name keeps the temporary file in the same directory, so the rename stays
    // within one file system.
    temporary += ".tmp";
    {
        // The inner block closes the stream, flushing it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "mkcontent: cannot write %s\n", temporary.c_str());
            return false;
        }
        out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        if (!out) {
            std::fprintf(stderr, "mkcontent: writing %s failed\n", temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::fprintf(stderr, "mkcontent: cannot rename %s: %s\n", temporary.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace mkcontent
