// One full paint of the troop table at 1280 × 1024 in the 8 × 20 cell, beside a bare pass over
// the same picture that fills the same cell rectangles and draws their texts with one painter
// call each.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/force_tables.h"
#include "data/game_block.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPainter>

#include <utility>
#include <vector>

#include "display/qt/shared_bitmaps.h"
#include "shell/list_font.h"
#include "shell/qt/list_font.h"
#include "shell/settings.h"
#include "windows/qt/troop_table_window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

/// The battle's troops made the player's on the map for the run, put back afterwards.
struct TroopTableBench {
    SharedBitmapRef marks{kSlotTroopMarks};
    std::vector<Troop> kept{Troops, Troops + kTroopCount};
    int keptCamp = TheGameState.playerCamp;

    TroopTableBench()
    {
        TheSettings.fontMode = 2;
        SetListCharCell();
        TheGameState.playerCamp = 1;
        for (int troop = 0; troop < kTroopCount; ++troop) {
            Troop& t = Troops[troop];
            if (t.unitType == 0)
                continue;
            t.camp = 1;
            t.flag = kTroopDeployed;
        }
        TheTroopList = TroopListState{};
    }
    ~TroopTableBench()
    {
        std::copy(kept.begin(), kept.end(), Troops);
        TheGameState.playerCamp = keptCamp;
    }
};

/// Shown off the screen at the size, so the viewport and the layout follow it.
void ShowAt(TroopListWin& window)
{
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(kWidth, kHeight);
    window.show();
    QCoreApplication::processEvents();
    window.Compose();
}

void TroopTablePaint(benchmark::State& state)
{
    TroopTableBench bench;
    TroopListWin window;
    ShowAt(window);
    for (auto _ : state) {
        window.Compose();
        benchmark::DoNotOptimize(window.Picture().constBits());
    }
    state.counters["rows"] = TheTroopList.fit + 1;
}
BENCHMARK(TroopTablePaint)->Unit(benchmark::kMillisecond);

void TroopTableBarePass(benchmark::State& state)
{
    TroopTableBench bench;
    TroopListWin window;
    ShowAt(window);
    InfoItems items;
    LayoutTroopTable(items, TheTroopList, CharCell);
    std::vector<std::pair<QRect, QString>> cells;
    for (const InfoItem& item : items)
        if (item.kind == InfoItemKind::Panel)
            cells.emplace_back(QRect(item.left, item.top, item.right - item.left, item.bottom - item.top),
                               QString::fromStdString(item.text));
    QImage picture(window.Picture().size(), QImage::Format_RGB32);
    QFont font;
    ListFont(font);
    for (auto _ : state) {
        QPainter p(&picture);
        p.setFont(font);
        for (const auto& [rect, text] : cells) {
            p.fillRect(rect, Qt::lightGray);
            if (!text.isEmpty())
                p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        p.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(TroopTableBarePass)->Unit(benchmark::kMillisecond);

}  // namespace
