// Reading what mkcontent wrote back through the game's own file readers.
#include "tools/mkcontent/reader_checks.h"

#include <cstdio>

#include "data/file_handle.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/master_data_files.h"
#include "shell/data_files.h"

namespace mkcontent {

namespace {

/// The game's table blocks for the length of one check.
class TableBlocks {
public:
    TableBlocks()
    {
        for (int kind = 0; kind < kDataBlockKinds; ++kind)
            ok_ = ok_ && AllocDataBlock(kind) != kAllocRefused;
    }
    ~TableBlocks()
    {
        for (int kind = 0; kind < kDataBlockKinds; ++kind)
            FreeDataBlock(kind);
    }
    TableBlocks(const TableBlocks&) = delete;
    TableBlocks& operator=(const TableBlocks&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = true;
};

}  // namespace

bool CheckMasterFilesWithGame(const std::filesystem::path& out)
{
    TableBlocks blocks;
    if (!blocks.Ok()) {
        std::fprintf(stderr, "mkcontent: no memory for the game's tables\n");
        return false;
    }
    // The game looks for its data files beside the program; the lookup is put back after.
    const std::filesystem::path programDirectory = ProgramDirectory();
    SetProgramDirectory(out / "mkcontent");
    const int result = ReadMasterDataFiles();
    SetProgramDirectory(programDirectory / "mkcontent");
    if (result != kMasterDataRead) {
        std::fprintf(stderr, "mkcontent: the game refuses the master data files (code %d)\n", result);
        return false;
    }
    return true;
}

bool CheckMapWithGame(const std::filesystem::path& mapFile)
{
    TableBlocks blocks;
    FileHandle file;
    if (!blocks.Ok() || !file.OpenForRead(mapFile) || !ReadMapBlocks(file)) {
        std::fprintf(stderr, "mkcontent: the game refuses %s\n", mapFile.c_str());
        return false;
    }
    return true;
}

}  // namespace mkcontent
