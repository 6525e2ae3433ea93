// The view map's drawing on a full battle (every terrain code, roads, railways, 128 buildings,
// 860 troops, fog on) at 1280 × 1000, sizes 0 and 3: a full redraw, a one-row and a one-column
// scroll, painting the picture into a window's backing image, and a bare copy of that size.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/view_battle_fixture.h"

#include <benchmark/benchmark.h>

#include <cstring>

#include <QApplication>
#include <QPainter>

#include "display/qt/view_renderer.h"
#include "display/resource_libraries.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"

namespace {

constexpr int kClientW = 1280;
constexpr int kClientH = 1000;

void IgnoreAlert(std::string_view, std::string_view) {}

/// The view map's picture for the client size at one hex size, fully drawn at (10, 10).
struct ViewBench {
    ViewHexSet set;
    ViewCounts counts;
    ViewHex origin{10, 10};
    QImage picture;

    explicit ViewBench(int size)
    {
        LoadViewHexBitmaps(set, size, kHexTypeReal | kHexTypeFrame);
        counts = VisibleCounts(kClientW, kClientH - kViewBarHeight, set.metrics);
        const PictureRect r = PictureSize(counts, set.metrics);
        picture = QImage(r.w, r.h, QImage::Format_RGB32);
        RedrawViewPicture(picture, set, origin, counts);
    }

    /// One scroll by one row or column, back and forth so the origin stays put.
    void Scroll(RedrawKind kind, int& direction)
    {
        (kind == RedrawKind::Rows ? origin.y : origin.x) += direction;
        DrawViewShift(picture, set, PlanShift({kind, direction}, origin, counts, set.metrics, picture.width(),
                                              picture.height()));
        direction = -direction;
    }
};

void FullRedraw(benchmark::State& state)
{
    ViewBench view(int(state.range(0)));
    for (auto _ : state) {
        RedrawViewPicture(view.picture, view.set, view.origin, view.counts);
        benchmark::DoNotOptimize(view.picture.constBits());
    }
}

void RowScroll(benchmark::State& state)
{
    ViewBench view(int(state.range(0)));
    int direction = 1;
    for (auto _ : state) {
        view.Scroll(RedrawKind::Rows, direction);
        benchmark::DoNotOptimize(view.picture.constBits());
    }
}

void ColumnScroll(benchmark::State& state)
{
    ViewBench view(int(state.range(0)));
    int direction = 1;
    for (auto _ : state) {
        view.Scroll(RedrawKind::Columns, direction);
        benchmark::DoNotOptimize(view.picture.constBits());
    }
}

/// Painting: the shown part of the picture into a window's backing image, as a paint does.
void Paint(benchmark::State& state)
{
    ViewBench view(int(state.range(0)));
    QImage window(kClientW, kClientH, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(QPoint(0, kViewBarHeight), view.picture,
                          QRect(0, view.set.metrics.inset, kClientW, kClientH - kViewBarHeight));
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}

/// The bare copy of an image of the client size, row by row.
void BareCopy(benchmark::State& state)
{
    QImage from(kClientW, kClientH, QImage::Format_RGB32);
    from.fill(Qt::white);
    QImage to(kClientW, kClientH, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int y = 0; y < kClientH; ++y)
            std::memcpy(to.scanLine(y), from.constScanLine(y), size_t(kClientW) * 4);
        benchmark::DoNotOptimize(to.constBits());
    }
}

BENCHMARK(FullRedraw)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RowScroll)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ColumnScroll)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Paint)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BareCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
    SetAlertHook(&IgnoreAlert);
    if (LoadResourceLibraries() != 0 || !view_fixture::BuildBattle(128, kTroopCount))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
