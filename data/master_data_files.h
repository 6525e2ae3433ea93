// Reading the seven master data files into their tables, the tables derived from
// them (the unit index, the line-map layers), and the re-read of the commander file.
//
// Each file is read whole into a scratch buffer and checked before it replaces its
// table: a missing file, one shorter than its table, or one whose index fields point
// outside the tables they index is reported by its name and leaves the table as it
// was. A longer file is read only as far as its table goes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "data/game_block.h"

// Answers of ReadMasterDataFiles: the code of the first file that failed.
enum MasterDataResult : int {
    kMasterDataRead = 0,
    kMasterNoTables = 1,    ///< the table blocks are not allocated
    kMasterPilotFile = 2,   ///< "PILOT.DAT"
    kMasterHexFile = 3,     ///< "HEXNAME.DAT"
    kMasterTypeFile = 4,    ///< "MARK.DAT", "MOVS.DAT", "WEAPON.DAT", "GUN.DAT"
    kMasterUnitFile = 5,    ///< "UNIT32.DAT"
};

// Answers of ReloadPilotData.
inline constexpr int kPilotReloaded = 1;
inline constexpr int kPilotMissing = 2;

/// The line-map layer bits of each terrain code (byte 10 of its HexName record).
extern uint8_t LineLayerTable[kHexNameCount];

/// Reads "PILOT.DAT", "HEXNAME.DAT", "MARK.DAT", "MOVS.DAT", "WEAPON.DAT",
/// "UNIT32.DAT" and "GUN.DAT" in that order, each through the data-file lookup, and
/// derives the tables that follow from them. Stops at the first file that fails,
/// after showing its name; answers a MasterDataResult.
int ReadMasterDataFiles();
/// Reads "PILOT.DAT" again over the commander table and clears the skills and ranks;
/// answers kPilotReloaded, or kPilotMissing (name shown, table unchanged).
int ReloadPilotData();

/// Fills UnitIndexes from UnitTypes; entry 0 stays zero.
void BuildUnitIndex();
/// Fills LineLayerTable from HexNames.
void FillLineLayerTable();

/// The first index out of range in "UNIT32.DAT" or "MARK.DAT" images, named
/// "Record.field"; empty when the file may be taken in.
std::string_view FindBadUnitTypeIndex(std::span<const UnitType> types);
std::string_view FindBadMarkIndex(std::span<const Mark> marks);
