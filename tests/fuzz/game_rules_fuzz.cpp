// Game images the reader accepts, run through the rules a loaded game meets first: the same
// sequence as the mutated-image property test. Inputs the reader refuses end at the reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "data/random.h"
#include "shell/data_files.h"
#include "tests/core/rules_on_image.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr uint32_t kFixedSeed = 7;  ///< the same input always plays the same way
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::PrepareTables();
    if (!rules_on_image::PrepareRules(ProgramDirectory())) {
        std::fprintf(stderr, "fuzz: the master data files beside %s cannot be read\n", ProgramDirectory().c_str());
        std::abort();
    }
    fuzz::ForgetUiCalls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    SeedRandom(kFixedSeed);
    rules_on_image::RunRulesOnImage({data, size}, fuzz::ScratchFolder() / "FUZZ.Q7G");
    fuzz::ForgetUiCalls();
    return 0;
}
