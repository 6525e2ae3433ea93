// Program and data directories, data-file lookup and the per-user fallback.
#include "shell/data_files.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/file_handle.h"
#include "shell/alerts.h"

namespace fs = std::filesystem;

namespace {

// Decides where files are read from and where the program's own files are written. Reading tries
// the program directory, then the data directory; writing prefers the program directory and falls
// back to a per-user folder. Both rest on the directories kept here, so SetProgramDirectory and
// SetDataDirectory have to run before the lookups that depend on them.
fs::path programDirectory;
// Stays in force when the executable's path has no file name.
std::string programStem = "korvalis";
fs::path dataDirectory;

constexpr size_t kMaxCdPath = 255;  ///< the setting's length limit

bool IsReadableFile(const fs::path& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    // Being a regular file does not mean it may be read, so a trial open settles it.
    std::ifstream probe(path, std::ios::binary);
    return probe.good();
}

bool IsWritableDirectory(const fs::path& dir)
{
    return !dir.empty() && ::access(dir.c_str(), W_OK) == 0;
}

/// The XDG base directory of the kind, falling back to ~/.config or ~/.local/share.
fs::path UserDirectory(UserFileKind kind)
{
    const char* variable = kind == UserFileKind::Config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
    // Only an absolute value counts; a relative or empty one falls through to HOME. With
    // HOME=/home/u, Config gives /home/u/.config/korvalis.
    if (const char* value = std::getenv(variable); value && *value == '/')
        return fs::path(value) / "korvalis";
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return base / (kind == UserFileKind::Config ? ".config" : ".local/share") / "korvalis";
}

}  // namespace

void SetProgramDirectory(const fs::path& executable)
{
    std::error_code error;
    // A relative path is resolved against the current directory, so this must run before that
    // directory changes.
    fs::path absolute = fs::absolute(executable, error);
    if (error)
        absolute = executable;
    programDirectory = absolute.parent_path();
    if (absolute.has_stem())
        programStem = absolute.stem().string();
}

const fs::path& ProgramDirectory() { return programDirectory; }
const std::string& ProgramStem() { return programStem; }

void SetDataDirectory(std::string_view cdPath)
{
    // Counts bytes, not characters; a shorter path is taken whole.
    dataDirectory = fs::path(std::string(cdPath.substr(0, kMaxCdPath)));
}

const fs::path& DataDirectory() { return dataDirectory; }

bool FindDataFile(fs::path& out, std::string_view name)
{
    const fs::path bare{std::string(name)};
    for (const fs::path* dir : {&programDirectory, &dataDirectory}) {
        // Joining onto an empty directory would give the bare name and search the current
        // directory instead.
        if (dir->empty())
            continue;
        // The first hit wins, so a file beside the program hides one of the same name in the data
        // directory. An absolute name replaces the directory in the join.
        fs::path candidate = *dir / bare;
        if (IsReadableFile(candidate)) {
            out = std::move(candidate);
            return true;
        }
    }
    out = bare;
    return false;
}

bool OpenDataFile(FileHandle& file, std::string_view name)
{
    fs::path path;
    // A file that is found but fails to open gets the same message as a missing one.
    if (!FindDataFile(path, name) || !file.OpenForRead(path)) {
        ShowGameMessage(name);
        return false;
    }
    return true;
}

fs::path DataFilePath(std::string_view name)
{
    fs::path out;
    FindDataFile(out, name);
    return out;
}

void ShowFileError(int code)
{
    static constexpr const char* kFileErrors[] = {
        "指定ファイルが無いようです",
        "ファイルが違います",
        "マップのバージョンが違います",
        "書き込めません",
    };
    // Other codes show nothing.
    if (code >= 0 && code < int(std::size(kFileErrors)))
        ShowGameMessage(kFileErrors[code]);
}

fs::path WritableFilePath(std::string_view name, UserFileKind kind)
{
    const fs::path bare{std::string(name)};
    if (IsWritableDirectory(programDirectory))
        return programDirectory / bare;
    fs::path dir = UserDirectory(kind);
    std::error_code error;
    // The error code form does not throw; the path is returned even if the folder could not be
    // made.
    fs::create_directories(dir, error);
    return dir / bare;
}

fs::path SettingsFilePath()
{
    return WritableFilePath(programStem + ".INI", UserFileKind::Config);
}
