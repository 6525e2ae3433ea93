// One master data file, named by KORVALIS_FUZZ_MASTER_FILE, read with the other six as
// shipped. The files live in the scratch folder, which becomes the program folder, so the
// reader takes the input through the ordinary data-file lookup. "UNIT32.DAT" is also read
// again by the unit-type table's row reader, then rebuilt, filtered, sorted and laid out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "data/master_data_files.h"
#include "shell/data_files.h"
#include "tests/fuzz/fuzz_support.h"
#include "windows/unit_table.h"

namespace {

constexpr const char* kShippedFiles[] = {"PILOT.DAT", "HEXNAME.DAT", "MARK.DAT", "MOVS.DAT",
                                         "WEAPON.DAT", "UNIT32.DAT", "GUN.DAT"};

/// The unit-type table over the rows just read: every rebuild and sort, under one filter.
void RunUnitTable(int filter)
{
    if (!LoadUnitListRows(TheUnitList))
        return;
    TheUnitList.filter = filter;
    TheUnitList.width = 1280;
    TheUnitList.height = 1024;
    for (int id = kUnitByMark; id <= kUnitSortLast; ++id) {
        UnitListCommand(TheUnitList, id);
        LayOutUnitList(TheUnitList, {8, 20});
        InfoItems items;
        LayoutUnitList(items, TheUnitList, {8, 20});
        for (int c = 0; c < kUnitColumnCount; ++c)
            for (int r = 0; r < TheUnitList.count; ++r) UnitCellText(TheUnitList, TheUnitList.rows[size_t(r)], c);
    }
    TheUnitList = UnitListState{};
}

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
    if (std::string_view(KORVALIS_FUZZ_MASTER_FILE) == "UNIT32.DAT")
        RunUnitTable(size > 0 ? data[0] % (kUnitSeriesFilters + 1) : 0);
    fuzz::ForgetUiCalls();
    return 0;
}
