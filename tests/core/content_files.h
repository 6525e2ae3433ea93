// Reading the data files that mkcontent writes, for the content tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "plat/sjis.h"

namespace content_test {

inline std::filesystem::path DataDir() { return KORVALIS_DATA_DIR; }
inline std::filesystem::path ContentDir() { return std::filesystem::path(KORVALIS_TEST_DIR) / ".." / "content"; }

/// The whole file, or nothing when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The records of a data file; empty when its size is not exactly `count` records.
template <class Record>
std::vector<Record> ReadRecords(std::string_view name, size_t count)
{
    const std::vector<uint8_t> bytes = ReadBytes(DataDir() / name);
    if (bytes.size() != count * sizeof(Record))
        return {};
    std::vector<Record> records(count);
    std::memcpy(records.data(), bytes.data(), bytes.size());
    return records;
}

/// A fixed Shift-JIS field as UTF-8.
inline std::string Text(const char* field, size_t width) { return plat::SjisFieldToUtf8(field, width); }

template <class Record>
bool IsAllZero(const Record& record)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    for (size_t i = 0; i < sizeof(Record); ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

/// The rows of a content TSV file as fields (comments and the header left out).
inline std::vector<std::vector<std::string>> ReadTsvRows(const std::string& file)
{
    std::ifstream in(ContentDir() / file);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace content_test
