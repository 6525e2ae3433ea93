// The master data tables as mkcontent builds them from content/, shared by its builders.
#pragma once

#include <filesystem>
#include <vector>

#include "data/force_types.h"
#include "data/master_types.h"

namespace mkcontent {

/// Every master data table, in the record layouts of the game's files.
struct MasterTables {
    std::vector<HexName> hexNames = std::vector<HexName>(kHexNameCount);
    std::vector<MoveType> moveTypes = std::vector<MoveType>(kMoveTypeCount);
    std::vector<Mark> marks = std::vector<Mark>(kMarkCount);
    std::vector<Weapon> weapons = std::vector<Weapon>(kWeaponCount);
    std::vector<UnitType> unitTypes = std::vector<UnitType>(kUnitTypeCount);
    std::vector<Gun> guns = std::vector<Gun>(kGunCount);
    std::vector<Pilot> pilots = std::vector<Pilot>(kPilotCount);
};

/// The terrain table (terrain.tsv). Answers false after printing what is wrong.
bool LoadTerrainTable(const std::filesystem::path& content, std::vector<HexName>& hexNames);
/// The movement types (movetypes.tsv with movecosts.tsv).
bool LoadMoveTypes(const std::filesystem::path& content, std::vector<MoveType>& moveTypes);
/// All seven tables, checked against each other.
bool LoadMasterTables(const std::filesystem::path& content, MasterTables& tables);

/// Cost of a natural terrain code or building code 0..63 for a movement type (0 = impassable).
int TerrainMoveCost(const MoveType& type, int code);

}  // namespace mkcontent
