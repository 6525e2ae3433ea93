// The resource libraries, each a folder of BMP files named after its resources.
#include "display/resource_libraries.h"

#include <array>
#include <string>

#include "shell/alerts.h"
#include "shell/data_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFirstLibraryCode = 10;  ///< start-up code of the first missing library
// Indexed by the numeric value of ResourceLibrary, so the order must match the enum. It also fixes
// the failure codes of LoadResourceLibraries.
constexpr std::array<std::string_view, kResourceLibraryCount> kLibraryNames = {
    "PILOT32.DLL", "UNITMK32.DLL", "LFIGHT32.DLL", "LFBOMB32.DLL"};

// An engaged slot counts as loaded; FreeResourceLibraries empties the slots so that the next load
// searches again.
std::array<std::optional<fs::path>, kResourceLibraryCount> libraryFolders;

bool IsFolder(const fs::path& path)
{
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    std::error_code error;
    return fs::is_directory(path, error);
}

/// "PILOT32.DLL" stands in as the folder "PILOT32".
std::string FolderName(std::string_view dllName)
{
    std::string name(dllName);
    // Cuts at the last dot only; a name without a dot stays whole.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

}  // namespace

std::string_view ResourceLibraryName(ResourceLibrary library) { return kLibraryNames[size_t(library)]; }

std::optional<fs::path> LoadDataDll(std::string_view dllName)
{
    const std::string folder = FolderName(dllName);
    // The order gives precedence: a folder beside the program hides one of the same name in the
    // data directory.
    for (const fs::path& dir : {ProgramDirectory(), DataDirectory()}) {
        if (dir.empty())
            continue;
        if (fs::path candidate = dir / folder; IsFolder(candidate))
            return candidate;
    }
    ShowGameMessage(std::string(dllName) + " がありません");
    return std::nullopt;
}

int LoadResourceLibraries()
{
    for (int i = 0; i < kResourceLibraryCount; ++i) {
        // Slots already filled are kept, so a call after a failure resumes at the library that was
        // missing. With LFIGHT32 missing, i is 2 and the answer is 12, while the two before it
        // stay loaded.
        if (libraryFolders[size_t(i)])
            continue;
        libraryFolders[size_t(i)] = LoadDataDll(kLibraryNames[size_t(i)]);
        if (!libraryFolders[size_t(i)])
            return kFirstLibraryCode + i;
    }
    return 0;
}

void FreeResourceLibraries()
{
    for (std::optional<fs::path>& folder : libraryFolders)
        folder.reset();
}

const std::optional<fs::path>& ResourceLibraryFolder(ResourceLibrary library)
{
    return libraryFolders[size_t(library)];
}

fs::path ResourceFileName(std::string_view resourceName)
{
    std::string_view name = resourceName;
    // Only one leading '#' is dropped, so "#" alone becomes empty and is refused below.
    if (!name.empty() && name.front() == '#')
        name.remove_prefix(1);
    const bool unsafe = name.empty() || name.find('/') != std::string_view::npos
                        || name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos;
    if (unsafe)
        return {};
    return fs::path(std::string(name) + ".bmp");
}
