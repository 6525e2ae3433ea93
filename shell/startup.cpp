// The start-up loading of the game data, in the order the frame's creation needs it.
#include "shell/startup.h"

#include "data/game_block.h"
#include "data/master_data_files.h"
#include "display/resource_libraries.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"

// Runs the loading steps in turn and stops at the first that fails, leaving in place what earlier
// steps made. FreeGameData releases the libraries before the table blocks, then the cursors and
// the sight buffer.
int LoadGameData()
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        if (AllocDataBlock(kind) == kAllocRefused)
            return kLoadBlocks;
    // A nonzero answer is itself the failure code and is handed on unchanged.
    if (const int missing = ReadMasterDataFiles())
        return missing;
    if (const int missing = LoadResourceLibraries())
        return missing;
    LoadProgramCursors();
    if (!AllocMoveBuffers() || !AllocSightBuffer())
        return kLoadWorkBuffers;
    return kLoadOk;
}

void FreeGameData()
{
    FreeResourceLibraries();
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        FreeDataBlock(kind);
    FreeProgramCursors();
    FreeSightBuffer();
}
