// The small file class of the game and map files, and the safe replacement of a file
// that both game-file writers use.
//
// A file opened for writing is never the target itself: the bytes go to a temporary
// file beside it, which replaces the target only when every write succeeded and the
// data reached the disk. So a failed save leaves the file it would replace intact.
#pragma once

#include <cstddef>
#include <filesystem>

/// A file's last-write time in local time; seconds in two-second steps.
struct FileDate {
    int year;
    int month;   ///< 1..12
    int day;     ///< 1..31
    int hour;
    int minute;
    int second;  ///< even, 0..58
};

// Origins of FileHandle::SeekFile.
inline constexpr int kSeekStart = 0;
inline constexpr int kSeekCurrent = 1;
inline constexpr int kSeekEnd = 2;

/// One open file. Destruction closes a file opened for reading and abandons one
/// opened for writing (its target stays as it was); only CloseFile commits a write.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    /// Starts a new content for `path`; answers 1 when the temporary file is open.
    int CreateForWrite(const std::filesystem::path& path);
    /// Opens an existing file for reading; answers 1 when open.
    int OpenForRead(const std::filesystem::path& path);
    /// Closes the file; a write is committed over its target. Answers 1 when the file
    /// was open and, for a write, every write and the commit succeeded.
    int CloseFile();

    /// Bytes read (fewer only at the end of the file), or -1 when the system fails.
    long ReadBytes(void* buffer, std::size_t count);
    /// `count` when all were written, else -1; a failed write makes CloseFile fail.
    long WriteBytes(const void* buffer, std::size_t count);
    /// The new position, or -1 (also for an origin other than kSeek*).
    long SeekFile(long offset, int origin);
    /// SeekFile(0, kSeekStart); a file not read, written or moved in since it was opened is
    /// at its start already and needs no system call.
    long RewindFile() { return atStart_ && fd_ >= 0 ? 0 : SeekFile(0, kSeekStart); }

    /// The file's last-write time; answers 1 when it could be read.
    int GetFileDate(FileDate& date) const;
    int IsFileOpen() const { return fd_ >= 0; }

private:
    void Abandon();

    int fd_ = -1;                     ///< -1 while no file is open
    bool writing_ = false;            ///< opened by CreateForWrite
    bool writeFailed_ = false;        ///< a write or seek failed since opening
    bool atStart_ = false;            ///< opened and neither read, written nor moved in since
    std::filesystem::path target_;    ///< the file a write replaces
    std::filesystem::path temp_;      ///< where a write goes until committed
};

// The same steps on a bare descriptor, for the handle-based game-file path.

/// Opens a temporary file beside `target` for writing (named by plat/temp_files.h, the
/// stale ones of earlier writes removed first); answers the descriptor or -1.
int OpenReplacement(const std::filesystem::path& target, std::filesystem::path& temp);
/// Flushes the temporary file to disk, closes it, renames it over `target` and flushes
/// the folder.
/// Answers false (and removes the temporary file) when any step fails.
bool CommitReplacement(int fd, const std::filesystem::path& temp,
                       const std::filesystem::path& target);
/// Closes and removes the temporary file; the target stays as it was.
void AbandonReplacement(int fd, const std::filesystem::path& temp);

/// Opens a regular file for reading; answers the descriptor, or -1 when `path` is no
/// regular file (a folder, a pipe or a device is never read) or cannot be opened.
int OpenRegularFile(const std::filesystem::path& path);
/// Reads until `count` bytes or the end of the file; -1 when the system fails.
long ReadFully(int fd, void* buffer, std::size_t count);
/// Writes all `count` bytes; false when the system fails or the disk is full.
bool WriteFully(int fd, const void* buffer, std::size_t count);
/// The last-write time of an open file; false when it cannot be read.
bool ReadFileDate(int fd, FileDate& date);
