// The settings file: every key read over the defaults, and the data-folder setting.
#include <cstddef>
#include <cstdint>

#include "shell/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const auto path = fuzz::WriteInput("KORVALIS.INI", data, size);
    SetDefaultSettings(CharCellSize{});
    ReadSettings(path, CharCellSize{}, kScreenWidth, kScreenHeight);
    ReadCdPathSetting(path);
    fuzz::ForgetUiCalls();
    return 0;
}
