// The HQ map's and the line map's drawing on the full fixture battle: four panes (modes 0, 3,
// 1, 2) beside a bare loop writing the same 2 × 2 blocks, and a line-map redraw of the whole
// battle map at size 1 (buffer and picture) beside a bare copy of its picture.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/view_battle_fixture.h"

#include "data/master_data_files.h"

#include <benchmark/benchmark.h>

#include <cstring>

#include <QPainter>

#include "display/hq_map_picture.h"
#include "display/qt/bitmaps.h"
#include "display/qt/line_map_window.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/qt/toolkit.h"

namespace {

HqBlockColors StripBlocks()
{
    const SharedBitmapRef strip(kSlotColourStrip);
    if (!strip)
        return {};
    return ReadHqBlockColorsBy(strip->width(), strip->height(), [&](int x, int y) { return uint32_t(strip->pixel(x, y)); });
}

void HqFourPanes(benchmark::State& state)
{
    const HqBlockColors colors = StripBlocks();
    std::array<HqPanePicture, 4> panes;
    const int modes[4] = {kHqTerrain, kHqAllTroops, kHqBuildings, kHqRegions};
    for (auto _ : state)
        for (int i = 0; i < 4; ++i) {
            RenderHqPane(panes[size_t(i)], {modes[i], 0}, colors);
            benchmark::DoNotOptimize(panes[size_t(i)].pixels.data());
        }
}

/// The same amount of 2 × 2 block writes with no rule behind them.
void HqBareBlocks(benchmark::State& state)
{
    const HqBlockColors colors = StripBlocks();
    std::array<HqPanePicture, 4> panes;
    for (auto _ : state)
        for (HqPanePicture& p : panes) {
            std::fill(p.pixels.begin(), p.pixels.end(), kHqWhite);
            for (int r = 0; r < kBattleMapSize; ++r)
                for (int c = 0; c < kBattleMapSize; ++c) {
                    const auto& b = colors.blocks[size_t((c + r) % kHqBlockCount)];
                    const int x = HqHexPixelX(c, r), y = HqHexPixelY(r);
                    p.At(x, y) = b[0];
                    p.At(x + 1, y) = b[1];
                    p.At(x, y + 1) = b[2];
                    p.At(x + 1, y + 1) = b[3];
                }
            benchmark::DoNotOptimize(p.pixels.data());
        }
}

struct LineBench {
    static constexpr int kSize = 5;  ///< "１": the smallest cells
    ViewMetrics m = MetricsOfSize(kSize);
    QImage overlay = LoadBmpFile(HexSizeTable[kSize].lineOverlay);
    QFont font = CreateJapaneseFont(6, false);
    LinePictureView view;
    LineMapBuffer buffer;
    QImage picture;

    LineBench()
    {
        for (int code = 0; code < kHexNameCount; ++code)
            LineLayerTable[code] = uint8_t(1u << (code % 8));
        view.counts = {kBattleMapSize, kBattleMapSize};
        view.switches = kLineSwitchesAtStart | kLineSwitchFrame;
        picture = MakeDrawTarget((kBattleMapSize + 1) * m.w, (kBattleMapSize + 1) * m.r);
    }
};

void LineWholeBattleMap(benchmark::State& state)
{
    LineBench bench;
    for (auto _ : state) {
        BuildLineMapData(bench.buffer, kLineChoiceBattle);
        DrawLineMapPicture(bench.picture, bench.buffer, bench.overlay, bench.m, bench.view, bench.font);
        benchmark::DoNotOptimize(bench.picture.constBits());
    }
}

void LineBarePictureCopy(benchmark::State& state)
{
    LineBench bench;
    QImage target(bench.picture.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, bench.picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

BENCHMARK(HqFourPanes)->Unit(benchmark::kMicrosecond);
BENCHMARK(HqBareBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineWholeBattleMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineBarePictureCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
