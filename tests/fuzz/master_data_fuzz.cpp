// One master data file, named by KORVALIS_FUZZ_MASTER_FILE, read with the other six as
// shipped. The files live in the scratch folder, which becomes the program folder, so the
// reader takes the input through the ordinary data-file lookup.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "data/master_data_files.h"
#include "shell/data_files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kShippedFiles[] = {"PILOT.DAT", "HEXNAME.DAT", "MARK.DAT", "MOVS.DAT",
                                         "WEAPON.DAT", "UNIT32.DAT", "GUN.DAT"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    namespace fs = std::filesystem;
    fuzz::PrepareTables();
    for (const char* name : kShippedFiles)
        fs::copy_file(ProgramDirectory() / name, fuzz::ScratchFolder() / name,
                      fs::copy_options::overwrite_existing);
    SetProgramDirectory(fuzz::ScratchFolder() / "fuzz_target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::WriteInput(KORVALIS_FUZZ_MASTER_FILE, data, size);
    ReadMasterDataFiles();
    ReloadPilotData();
    fuzz::ForgetUiCalls();
    return 0;
}
