// The map-file reader, with the new game it sets up, and the file dialog's preview.
#include <cstddef>
#include <cstdint>

#include "data/game_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto path = fuzz::WriteInput("FUZZ.Q7M", data, size);
    LoadMapFile(path);
    static FilePreview preview;
    ReadFilePreview(path, preview);
    fuzz::ForgetUiCalls();
    return 0;
}
