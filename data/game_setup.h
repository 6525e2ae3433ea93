// Setting up a new game over a map just read, and taking over a loaded game's state.
#pragma once

/// Turns the tables a map file has just filled into the start of a new game: state,
/// world buildings, camp defaults, history, area names, cleared forces. Answers 1.
int InitNewGame();
/// Takes a loaded game's player camp and side mask into the working state and clamps
/// the troops' members. Answers 1.
int StartLoadedGame();

/// The working series and alliance copies of every camp, retaken from the camp records
/// (a camp out of play keeps 0 in both).
void TakeCampWorkCopies();
