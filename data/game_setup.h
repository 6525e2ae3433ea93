// Setting up a new game over a map just read, and taking over a loaded game's state.
#pragma once

/// Turns the tables a map file has just filled into the start of a new game: state,
/// world buildings, camp defaults, history, area names, cleared forces. Answers 1.
int InitNewGame();
/// Takes a loaded game's player camp and side mask into the working state and clamps
/// the troops' members. Answers 1.
int StartLoadedGame();

/// Which camps `TakeCampWorkCopies` takes: a new game clears the copies of camps out of play,
/// a loaded game takes every camp's records as they stand.
enum class CampCopies { kInPlay, kAll };
/// `TakeCampWorkCopies`: the working weapon-series and alliance copies (each camp's mask with
/// its own bit) from the camp records.
void TakeCampWorkCopies(CampCopies which);
