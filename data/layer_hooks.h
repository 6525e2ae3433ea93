// The calls the game data makes up into the layers above it. data/ includes no header of the
// rules or the displays: each of those registers its function here from its own file, when
// the program (or a test, or a benchmark) starts, so every program that links a layer gets the
// same wiring. A step nobody registered does nothing: without that layer there is nothing of
// it to redo.
#pragma once

/// What is redone after a file's image replaced the tables, each step where the load reaches it.
enum class AfterLoadStep : int {
    kTablesReplaced,  ///< the cached distances of the old battle map go (rules: refuel map)
    kTroopMembers,    ///< each troop's members alive match its member count (rules: supply)
    kWorldOverview,   ///< the world picture and the per-area building counts (display)
    kMoveSelection,   ///< the picked troop and the move in progress are forgotten (rules)
    kSightMarks,      ///< the weather, every camp's sight and the fog marks (rules: sight map)
    kCount,
};

using AfterLoadHook = void (*)();
/// Registers the one function of `step`; answers true, so a file can register in an initialiser.
bool SetAfterLoadHook(AfterLoadStep step, AfterLoadHook hook);
/// Runs the function of `step`, if one is registered.
void RunAfterLoad(AfterLoadStep step);

/// The weather class 0..2 of battle hex (x, y), kept by the sight map.
using HexWeatherHook = int (*)(int x, int y);
/// Registers the weather reader; answers true.
bool SetHexWeatherHook(HexWeatherHook hook);
/// The weather class of the hex; 0 (clear) while no sight map is there.
int HexWeatherOf(int x, int y);
