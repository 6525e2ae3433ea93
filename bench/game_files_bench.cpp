// Saving and loading one game file beside a bare write and read of the same number of
// bytes. The flush to disk dominates a save, so the writes are measured twice: with
// the flush and rename that make a save safe, and without them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/file_handle.h"
#include "data/game_files.h"

namespace fs = std::filesystem;

namespace {

/// A folder for the files of one benchmark, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
    {
        path_ = fs::temp_directory_path() / ("korvalis-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        for (int kind = 0; kind < kDataBlockKinds; ++kind)
            AllocDataBlock(kind);
        // A full game: every troop and division in use, so every check runs.
        std::memset(&GameData, 0, sizeof(GameData));
        std::memcpy(&GameData.header, kGameMagic.data(), kMagicBytes);
        for (int t = 0; t < kTroopCount; ++t) {
            GameData.troops[t].camp = uint8_t(1 + t % kCampCount);
            GameData.troops[t].unitType = uint16_t(1 + t);
        }
        for (Division& division : GameData.divisions)
            division.camp = 1;
    }
    ~BenchFolder() { fs::remove_all(path_); }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

std::vector<uint8_t> BareBuffer() { return std::vector<uint8_t>(kGameFileBytes, 0x5A); }

// Writes without the flush to disk.

void BM_WriteGameBlocksUnsynced(benchmark::State& state)
{
    BenchFolder folder;
    const fs::path path = folder / "game.q7d";
    for (auto _ : state) {
        FileHandle file;
        file.CreateForWrite(path);
        benchmark::DoNotOptimize(WriteGameBlocks(file));
        // Leaving without CloseFile drops the temporary file: no flush, no rename.
    }
    state.SetBytesProcessed(state.iterations() * kGameFileBytes);
}
BENCHMARK(BM_WriteGameBlocksUnsynced);

void BM_BareWriteUnsynced(benchmark::State& state)
{
    BenchFolder folder;
    const fs::path path = folder / "bare.bin";
    const std::vector<uint8_t> buffer = BareBuffer();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        benchmark::DoNotOptimize(::write(fd, buffer.data(), buffer.size()));
        ::close(fd);
        ::unlink(path.c_str());
    }
    state.SetBytesProcessed(state.iterations() * kGameFileBytes);
}
BENCHMARK(BM_BareWriteUnsynced);

// Whole saves, flushed to disk.

void BM_SaveGameFile(benchmark::State& state)
{
    BenchFolder folder;
    const fs::path path = folder / "game.q7d";
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveGameFile(path));
    state.SetBytesProcessed(state.iterations() * kGameFileBytes);
}
BENCHMARK(BM_SaveGameFile)->Unit(benchmark::kMicrosecond);

void BM_BareWriteSynced(benchmark::State& state)
{
    BenchFolder folder;
    const fs::path path = folder / "bare.bin";
    const std::vector<uint8_t> buffer = BareBuffer();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(::write(fd, buffer.data(), buffer.size()));
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * kGameFileBytes);
}
BENCHMARK(BM_BareWriteSynced)->Unit(benchmark::kMicrosecond);

// Reads.

void BM_LoadGameFile(benchmark::State& state)
{
    BenchFolder folder;
    const fs::path path = folder / "game.q7d";
    SaveGameFile(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadGameFile(path));
    state.SetBytesProcessed(state.iterations() * kGameFileBytes);
}
BENCHMARK(BM_LoadGameFile);

void BM_BareRead(benchmark::State& state)
{
    BenchFolder folder;
    const fs::path path = folder / "game.q7d";
    SaveGameFile(path);
    std::vector<uint8_t> buffer = BareBuffer();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kGameFileBytes);
}
BENCHMARK(BM_BareRead);

}  // namespace
