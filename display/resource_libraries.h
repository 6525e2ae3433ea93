// The four resource libraries of pictures: each a folder beside the data files holding
// one BMP per resource ("#12" and "12" are 12.bmp, a named resource NAME.bmp).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

enum class ResourceLibrary {
    Pilot,     ///< "PILOT32.DLL": commander faces
    UnitMark,  ///< "UNITMK32.DLL": troop icons
    Fight,     ///< "LFIGHT32.DLL": unit pictures of the real fight
    Bomb,      ///< "LFBOMB32.DLL": fire and explosion pictures
};
constexpr int kResourceLibraryCount = 4;

/// The library's file name as the game names it ("PILOT32.DLL").
std::string_view ResourceLibraryName(ResourceLibrary library);

/// Finds the folder standing in for library `dllName` beside the program, then in the data
/// directory; on failure shows "%s がありません" and answers none.
std::optional<std::filesystem::path> LoadDataDll(std::string_view dllName);

/// Loads the four libraries in order; 0, or 10..13 for the first one missing.
int LoadResourceLibraries();
void FreeResourceLibraries();
/// The folder of a loaded library; none while it is not loaded.
const std::optional<std::filesystem::path>& ResourceLibraryFolder(ResourceLibrary library);

/// The file that holds a resource: "#12" and "12" give "12.bmp", a name gives "NAME.bmp".
/// Names that could leave the folder (separators, "..") give an empty path.
std::filesystem::path ResourceFileName(std::string_view resourceName);
