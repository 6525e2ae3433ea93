// Reading the TSV sources of content/: named columns, one record a row, typed fields.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mkcontent {

/// One table read from a TSV file: a header line of column names, then one row per record.
/// Lines starting with '#' and empty lines are comments.
class TsvTable {
public:
    /// Reads `file`; answers false after printing the reason to standard error.
    bool Load(const std::filesystem::path& file, const std::vector<std::string>& required);

    size_t RowCount() const { return rows_.size(); }
    const std::string& FileName() const { return name_; }

    /// The text of column `column` in row `row` (the column must be one of the required).
    std::string_view Text(size_t row, std::string_view column) const;

    // Typed fields: each answers false after printing file, line and column on a bad value.
    bool Int(size_t row, std::string_view column, long min, long max, long& value) const;
    bool Real(size_t row, std::string_view column, double& value) const;
    /// A comma-separated list of exactly `count` integers in min..max.
    bool IntList(size_t row, std::string_view column, size_t count, long min, long max,
                 std::vector<long>& values) const;
    /// A comma-separated set of names, each giving the bits of its entry in `names` (bit i for
    /// names[i]); "-" is the empty set.
    bool NameBits(size_t row, std::string_view column, const std::vector<std::string_view>& names,
                  uint32_t& bits) const;

    /// Prints "file:line: column: message" for a row to standard error; answers false.
    bool Fail(size_t row, std::string_view column, const std::string& message) const;

private:
    int ColumnIndex(std::string_view column) const;

    std::string name_;
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;  ///< source line of each row
};

/// Parses a decimal or 0x-hexadecimal integer; answers false for anything else.
bool ParseInt(std::string_view text, long& value);

/// Splits text at `separator`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Writes UTF-8 `text` as Shift-JIS into a fixed field of `width` bytes, zero-padded. Fails
/// (printing `what`) when a character has no Shift-JIS code or the text needs more than
/// `maxBytes` bytes.
bool WriteSjisField(std::string_view text, char* field, size_t width, size_t maxBytes,
                    const std::string& what);

/// Writes `bytes` to `file` whole; answers false after printing the reason.
bool WriteFileBytes(const std::filesystem::path& file, const void* bytes, size_t size);

}  // namespace mkcontent
