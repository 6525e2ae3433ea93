// The commander table "部隊長表": its row orders, cell texts, header buttons and row layout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/force_types.h"
#include "shell/window_rules.h"
#include "windows/info_layout.h"

inline constexpr int kPilotListRows = 122;          ///< records 0..121 listed normally
inline constexpr int kPilotListColumns = 5;         ///< name, rank, job, skills, troop
inline constexpr int kPilotListButtonFirst = 100;   ///< header button ids 100..104
inline constexpr int kPilotViewId = 105;            ///< the list child
inline constexpr int kPilotListColumnLimit = 3;     ///< first optional column shown 0..3
inline constexpr int kPilotListSkillIcons = 6;      ///< skill icons a row shows at most

/// Order modes of the commander table.
enum PilotOrder : int {
    kPilotOrderAscending = 0,
    kPilotOrderRank = 1,
    kPilotOrderJob = 2,
    kPilotOrderSkills = 3,
    kPilotOrderAssignment = 4,
    kPilotOrderDescending = 10,
};

/// The commander table's view state; it lasts while the program runs.
struct PilotListView {
    int count = kPilotListRows;              ///< rows listed, fixed when the window is created
    std::array<uint16_t, kPilotCount> rows{}; ///< commander record of each row
    int mode = kPilotOrderAscending;
    int top = 0;                             ///< list index of the first row shown
    int firstColumn = 0;                     ///< first optional column shown, 0..3
    int rowsFit = 0;
    int width = 0, height = 0;               ///< the list child's client size
    int verticalLimit = 0;
};

/// A header button's place in its frame.
struct HeaderButtonPlace {
    int id;
    int x, y, width, height;
};

/// Rows of a newly created table: 122, or while the developers' test key is armed the
/// records up to the first unnamed one (at most 250).
int PilotListRowCount(bool testKeyArmed);
/// The list child's creation: ascending order, rows 0..249, top row 0.
void ResetPilotRows(PilotListView& view);
/// Header button `id` (100..104): reorders the rows; answers whether the mode changed, the
/// list then being repainted.
bool OrderPilotRows(PilotListView& view, int id);

/// The list child's size change: rows that fit and the vertical limit; the top row stays.
void LayoutPilotList(PilotListView& view, const TableCharCell& cell, int width, int height);
/// The five header buttons with the optional columns 1..firstColumn scrolled out of sight.
std::vector<HeaderButtonPlace> PilotHeaderButtons(const TableCharCell& cell, int firstColumn);
/// The header label of column 0..4.
const char* PilotColumnLabel(int column);
/// The list child's rectangle in a frame client of `width` x `height`.
PixelRect PilotViewRect(const TableCharCell& cell, int width, int height);

/// The skill icons a commander shows, left to right: for the first six set bits of the skill
/// word, icon bit + 1, or 0 where a bit past the twelve skills keeps its place empty.
std::vector<int> PilotSkillIcons(uint16_t skills);
/// The assignment cell: the led troop's name, "入院 %d" with the hospital days, or nothing.
std::string PilotAssignmentText(const Pilot& pilot);
/// The rank column's word; ranks above 6 read as the highest.
std::string PilotRankText(int rank);
/// The job column's word; a job outside 0..4 shows nothing.
std::string PilotJobText(int job);

/// The rows of the list child as items.
void PaintPilotList(InfoItems& items, const PilotListView& view, const TableCharCell& cell);
/// The list index of the row at height `y` of the list child, or -1 beyond the list.
int PilotRowAt(const PilotListView& view, const TableCharCell& cell, int y);
/// The commander a drag from height `y` carries, or -1.
int PilotDragObject(const PilotListView& view, const TableCharCell& cell, int y);
/// The commander a double click at height `y` opens, or -1 (record 0 never opens).
int PilotDoubleClickObject(const PilotListView& view, const TableCharCell& cell, int y);
