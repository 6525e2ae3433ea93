// The file class of the game files and the safe replacement of a file.
#include "data/file_handle.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/temp_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFileTimeStep = 2;  ///< file dates keep two-second steps

}  // namespace

int OpenReplacement(const fs::path& target, fs::path& temp)
{
    return plat::CreateTempBeside(target, temp);
}

bool CommitReplacement(int fd, const fs::path& temp, const fs::path& target)
{
    // The data reach the disk before the rename, so after a crash the folder holds
    // either the old file or the new one, each whole.
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new name reaches the disk too, so that a power cut cannot bring back the old
    // file. The new file is in place whatever the folder's flush answers: the save stands.
    plat::SyncFolderOf(target);
    return true;
}

void AbandonReplacement(int fd, const fs::path& temp)
{
    if (fd >= 0)
        ::close(fd);
    ::unlink(temp.c_str());
}

int OpenRegularFile(const fs::path& path)
{
    // Without blocking, so that a pipe does not hang the game before it is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long ReadFully(int fd, void* buffer, std::size_t count)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return long(done);
}

bool WriteFully(int fd, const void* buffer, std::size_t count)
{
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t put = ::write(fd, in + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (put == 0)
            return false;
        done += std::size_t(put);
    }
    return true;
}

bool ReadFileDate(int fd, FileDate& date)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    std::tm local {};
    const std::time_t written = info.st_mtim.tv_sec;
    if (!::localtime_r(&written, &local))
        return false;
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date.hour = local.tm_hour;
    date.minute = local.tm_min;
    date.second = local.tm_sec / kFileTimeStep * kFileTimeStep;
    return true;
}

FileHandle::~FileHandle()
{
    if (writing_)
        Abandon();
    else if (fd_ >= 0)
        ::close(fd_);
}

int FileHandle::CreateForWrite(const fs::path& path)
{
    if (fd_ >= 0)
        return 0;
    fd_ = OpenReplacement(path, temp_);
    if (fd_ < 0)
        return 0;
    writing_ = true;
    writeFailed_ = false;
    atStart_ = true;
    target_ = path;
    return 1;
}

int FileHandle::OpenForRead(const fs::path& path)
{
    if (fd_ >= 0)
        return 0;
    fd_ = OpenRegularFile(path);
    if (fd_ < 0)
        return 0;
    writing_ = false;
    atStart_ = true;
    return 1;
}

int FileHandle::CloseFile()
{
    if (fd_ < 0)
        return 0;
    int fd = fd_;
    fd_ = -1;
    atStart_ = false;
    if (!writing_)
        return ::close(fd) == 0 ? 1 : 0;
    writing_ = false;
    if (writeFailed_) {
        AbandonReplacement(fd, temp_);
        return 0;
    }
    return CommitReplacement(fd, temp_, target_) ? 1 : 0;
}

long FileHandle::ReadBytes(void* buffer, std::size_t count)
{
    if (fd_ < 0)
        return -1;
    atStart_ = false;
    return ReadFully(fd_, buffer, count);
}

long FileHandle::WriteBytes(const void* buffer, std::size_t count)
{
    if (fd_ < 0 || !writing_)
        return -1;
    atStart_ = false;
    if (!WriteFully(fd_, buffer, count)) {
        writeFailed_ = true;
        return -1;
    }
    return long(count);
}

long FileHandle::SeekFile(long offset, int origin)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (fd_ < 0 || origin < kSeekStart || origin > kSeekEnd)
        return -1;
    atStart_ = false;
    off_t at = ::lseek(fd_, off_t(offset), kWhence[origin]);
    if (at < 0) {
        writeFailed_ = writeFailed_ || writing_;
        return -1;
    }
    return long(at);
}

int FileHandle::GetFileDate(FileDate& date) const
{
    return fd_ >= 0 && ReadFileDate(fd_, date) ? 1 : 0;
}

void FileHandle::Abandon()
{
    AbandonReplacement(fd_, temp_);
    fd_ = -1;
    writing_ = false;
    atStart_ = false;
}
