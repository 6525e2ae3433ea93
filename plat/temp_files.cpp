// Temporaries of a file replacement: one name per target and process, stale ones removed.
#include "plat/temp_files.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kNewFileMode = 0666;  ///< narrowed by the umask

fs::path FolderOf(const fs::path& path)
{
    // A bare file name has an empty parent, which could not be opened or listed, so it becomes the
    // current folder.
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string TempPrefixOf(const fs::path& target)
{
    // Both naming and cleanup build on this prefix; if they differed, leftovers would no longer be
    // found.
    return "." + target.filename().string() + std::string(kTempSuffix);
}

/// The process id a temporary's name ends in, or -1 when the rest is not all digits.
long PidOfTempName(std::string_view rest)
{
    constexpr size_t kMaxPidDigits = 10;
    // The length limit keeps the sum below within a 64-bit long.
    if (rest.empty() || rest.size() > kMaxPidDigits)
        return -1;
    long pid = 0;
    for (char c : rest) {
        if (c < '0' || c > '9')
            return -1;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool IsProcessGone(long pid)
{
    // Signal 0 only tests whether the process exists. A refusal for lack of permission means it
    // does, so only ESRCH counts as gone. Ids of 0 or below are caught first, because kill would
    // take them as process groups.
    return pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

}  // namespace

fs::path TempPathFor(const fs::path& target, long pid)
{
    return FolderOf(target) / (TempPrefixOf(target) + std::to_string(pid));
}

void RemoveStaleTemps(const fs::path& target)
{
    const std::string prefix = TempPrefixOf(target);
    const long self = long(::getpid());
    std::error_code error;
    // The error code overloads do not throw; a folder that cannot be read just ends the cleanup.
    for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        const long pid = PidOfTempName(std::string_view(name).substr(prefix.size()));
        std::error_code kindError;
        // is_regular_file follows links, so links need their own test to be left alone.
        if (pid < 0 || !it->is_regular_file(kindError) || it->is_symlink(kindError))
            continue;
        // A file with our own id counts as a leftover too, so a process must not run two
        // replacements of one target at once.
        if (pid == self || IsProcessGone(pid))
            ::unlink(it->path().c_str());
    }
}

int CreateTempBeside(const fs::path& target, fs::path& temp)
{
    // Must come before the open: O_EXCL fails when the name already exists, as after an earlier
    // attempt with the same id.
    RemoveStaleTemps(target);
    temp = TempPathFor(target, long(::getpid()));
    return ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
}

bool SyncFolderOf(const fs::path& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // The close stands first so that it runs even when the sync failed.
    return ::close(fd) == 0 && synced;
}

}  // namespace plat
