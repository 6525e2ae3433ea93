// What the two evaluation windows share: the compact list of chosen entries behind their
// check marks, and the short formatted lines they print.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

/// Takes `value` out of the slots (the later ones move up, the last becomes `empty`) and
/// answers it; else puts it into the first empty slot and answers `empty`; else drops the
/// first slot, appends `value` and answers the dropped entry.
template <std::size_t N>
int ToggleChoice(std::array<int, N>& slots, int value, int empty)
{
    if (auto at = std::find(slots.begin(), slots.end(), value); at != slots.end()) {
        std::move(at + 1, slots.end(), at);
        slots.back() = empty;
        return value;
    }
    if (auto free = std::find(slots.begin(), slots.end(), empty); free != slots.end()) {
        *free = value;
        return empty;
    }
    const int dropped = slots.front();
    std::move(slots.begin() + 1, slots.end(), slots.begin());
    slots.back() = value;
    return dropped;
}

/// One printf-formatted line of a cell; the lines are short.
template <typename... Args>
std::string FormatCellLine(const char* format, Args... args)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}
