// The start-up state and the program's start-up loading.
#pragma once

#include <cstdint>

// The start-up state of the frame's creation.
inline constexpr std::uint8_t kStartupDone = 0;     ///< the frame was created
inline constexpr std::uint8_t kStartupRunning = 1;  ///< the frame's creation is under way
inline constexpr std::uint8_t kStartupNoFrame = 2;  ///< no frame exists after creation
extern std::uint8_t StartupState;

// Answers of LoadGameData.
inline constexpr int kLoadOk = 0;
inline constexpr int kLoadBlocks = 1;       ///< a table block could not be allocated
inline constexpr int kLoadWorkBuffers = 14; ///< the movement or sight buffers

/// Allocates the table blocks, reads the master data, loads the four resource
/// libraries and the program's cursors and allocates the work buffers; 0, or the code
/// of the first failure (each failure inside has been reported already).
int LoadGameData();
/// Frees what LoadGameData made, at exit.
void FreeGameData();

/// Loads the program's twelve cursors, kept until FreeProgramCursors. A user-interface
/// service: the windows keep the cursors; a run without windows has none to load.
void LoadProgramCursors();
void FreeProgramCursors();
