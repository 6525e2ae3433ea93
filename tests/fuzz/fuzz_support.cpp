/*
 * Prepares the process for a fuzz target and turns each input into a real file on disk.
 * PrepareTables comes first: reading the master data needs its tables and the program folder it
 * sets. A setup or write failure that would make results meaningless ends the process with a
 * message.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/game_block.h"
#include "data/master_data_files.h"
#include "headless/recorder.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "shell/data_files.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

void RemoveScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(ScratchFolder(), ignored);
}

}  // namespace

void PrepareTables()
{
    for (int kind = 0; kind < kDataBlockKinds; ++kind)
        AllocDataBlock(kind);
    AllocMoveBuffers();
    AllocSightBuffer();
    // The link resolves to the running executable's full path, whatever the working directory.
    SetProgramDirectory(fs::read_symlink("/proc/self/exe"));
}

void ReadShippedMasterData()
{
    if (ReadMasterDataFiles() != kMasterDataRead) {
        std::fprintf(stderr, "fuzz: the master data files beside %s cannot be read\n",
                     ProgramDirectory().c_str());
        std::abort();
    }
    ForgetUiCalls();
}

const fs::path& ScratchFolder()
{
    static const fs::path folder = [] {
        // The process number keeps targets running side by side out of each other's files.
        fs::path made = fs::temp_directory_path() / ("korvalis-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        std::atexit(RemoveScratchFolder);
        return made;
    }();
    return folder;
}

fs::path WriteInput(std::string_view name, const uint8_t* data, std::size_t size)
{
    fs::path path = ScratchFolder() / name;
    // Truncating matters because a name is reused: a shorter input would otherwise keep the tail
    // of the last one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Closing flushes the buffer, so the check below also catches a write that fails only then.
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

void ForgetUiCalls() { headless::UiRecorder().Clear(); }

}  // namespace fuzz
