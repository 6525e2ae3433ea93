// The game-file readers: both load paths, the kind probe and the file dialog's preview.
#include <cstddef>
#include <cstdint>

#include "data/file_handle.h"
#include "data/game_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto path = fuzz::WriteInput("FUZZ.Q7G", data, size);
    ReadGameFile(path);
    {
        FileHandle file;
        if (file.OpenForRead(path))
            ReadGameBlocks(file);
    }
    int kind = 0;
    ProbeFileKind(path, kind);
    static FilePreview preview;
    ReadFilePreview(path, preview);
    fuzz::ForgetUiCalls();
    return 0;
}
