// The world map's drawing: the overview of the 256 × 256 world beside a bare loop writing the
// same pixels from the same strip, and a full redraw of the 64 cells in the divisions mode at
// the large size beside a bare copy of the frame picture.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/game_block.h"
#include "rules/division_targets.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include <QImage>

#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/world_drawing.h"
#include "display/world_drawing.h"

namespace {

constexpr int kLargeSize = 2;
constexpr int kFirstBenchDivision = 97;  ///< divisions 97..128, free in the battle fixture

/// A world of every terrain code with roads and railways, owners, a capital, contested areas
/// and four divisions an area in half the areas.
void FillWorld()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    for (int i = 0; i < kWorldSize * kWorldSize; ++i)
        WorldMapBytes[i] = uint8_t((i / 7 % 64) | (i % 11 == 0 ? kWorldRoad : 0) | (i % 13 == 0 ? kWorldRailway : 0));
    for (int a = 0; a < kAreaCount; ++a) {
        Areas[a].owner = uint8_t(a % 9);
        Areas[a].flags = uint8_t((a % 5 == 0 ? kAreaContested : 0) | kAreaAirfield | kAreaPort);
        Areas[a].capitalOf = a == 9 ? Areas[a].owner : 0;
    }
    for (int n = kFirstBenchDivision; n <= kDivisionCount; ++n) {
        Division& d = Divisions[n - 1];
        d = {};
        d.camp = uint8_t(1 + n % 8);
        const int area = (n - kFirstBenchDivision) / 4 * 2;
        d.areaX = int8_t(area % 8);
        d.areaY = int8_t(area / 8);
        d.goalX = d.goalY = -1;
    }
    PlayerCampWork = 1;
    PlayerSideMaskWork = 1;
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
}

void BuildOverview(benchmark::State& state)
{
    FillWorld();
    for (auto _ : state) {
        BuildWorldOverview();
        benchmark::DoNotOptimize(WorldOverviewBitmap().constBits());
    }
}

void BareOverviewLoop(benchmark::State& state)
{
    FillWorld();
    const SharedBitmapRef strip(kSlotColourStrip);
    if (!strip) {
        state.SkipWithError("no colour strip");
        return;
    }
    std::array<std::array<QRgb, 4>, 64> blocks{};
    for (int t = 0; t < 64; ++t)
        for (int i = 0; i < 4; ++i)
            blocks[size_t(t)][size_t(i)] = strip->pixel(2 * t + (i & 1), i >> 1);
    QImage to(kWorldOverviewWidth, kWorldOverviewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        to.fill(Qt::white);
        for (int r = 0; r < kWorldSize; ++r) {
            auto* top = reinterpret_cast<QRgb*>(to.scanLine(2 * r)) + (r & 1);
            auto* bottom = reinterpret_cast<QRgb*>(to.scanLine(2 * r + 1)) + (r & 1);
            for (int q = 0; q < kWorldSize; ++q) {
                const uint8_t b = WorldMapBytes[r * kWorldSize + q];
                const auto& block = blocks[b & 0x3F];
                top[2 * q] = block[0];
                top[2 * q + 1] = block[1];
                bottom[2 * q] = block[2];
                bottom[2 * q + 1] = (b & 0xC0) ? qRgb(0, 0, 0) : block[3];
            }
        }
        benchmark::DoNotOptimize(to.constBits());
    }
}

struct CellsBench {
    QImage frame = LoadBmpFile(WorldSize(kLargeSize).frameFile);
    QImage marks = LoadResourceBitmap(ResourceModule::Program, "wmap_mark");
};

void FullRedrawDivisionsLarge(benchmark::State& state)
{
    FillWorld();
    BuildWorldOverview();
    CellsBench bench;
    if (bench.frame.isNull() || bench.marks.isNull()) {
        state.SkipWithError("no world map pictures");
        return;
    }
    const WorldCanvas canvas{&bench.frame, &bench.marks, kLargeSize, kWorldModeDivisions, kFirstBenchDivision};
    for (auto _ : state) {
        DrawWorldCells(canvas);
        benchmark::DoNotOptimize(bench.frame.constBits());
    }
}

void BareFrameCopy(benchmark::State& state)
{
    const QImage from = LoadBmpFile(WorldSize(kLargeSize).frameFile);
    if (from.isNull()) {
        state.SkipWithError("no frame picture");
        return;
    }
    QImage to(from.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        for (int y = 0; y < from.height(); ++y)
            std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(from.width()) * 4);
        benchmark::DoNotOptimize(to.constBits());
    }
}

BENCHMARK(BuildOverview)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareOverviewLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRedrawDivisionsLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareFrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
