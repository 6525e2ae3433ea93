// The selected-troop panel's main page in the commander view for a ten-member troop with
// five weapons, laid out and rendered into 350 × 236, beside a bare pass that copies the
// backdrop and the face and draws the page's texts with one painter call each.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/force_tables.h"
#include "data/game_block.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <utility>
#include <vector>

#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "windows/qt/info_renderer.h"
#include "windows/sub_troop.h"

namespace {

/// Troop 1 made a ten-member troop with five weapons for the run, put back afterwards.
struct PanelBench {
    // The pictures the frame and the panel hold while a battle runs.
    SharedBitmapRef marks{kSlotTroopMarks}, flags{kSlotFlagsMedium}, ammo{kSlotAmmoPips},
        carry{kSlotCarryMarks}, skills{kSlotSkillIcons};
    Troop kept = Troops[0];
    SubTroopState state;
    QImage background = LoadResourceBitmap(ResourceModule::Program, "117");
    QImage antiMissile = LoadResourceBitmap(ResourceModule::Program, "122");
    QImage pips = LoadResourceBitmap(ResourceModule::Program, "161");
    QImage face;
    QImage target = QImage(350, 236, QImage::Format_RGB32);
    QFont font = InfoFont();
    InfoMetrics metrics = MeasureInfoFont(font);

    PanelBench()
    {
        Troop& t = Troops[0];
        t.unitType = 1;
        t.camp = 1;
        t.division = 1;
        t.pilot = 1;
        t.umax = 10;
        t.unum = 10;
        for (int m = 0; m < 10; ++m) SetMemberHP(t, m, 20 + m);
        for (int s = 0; s < kWeaponSlots; ++s) t.b[s] = uint8_t(4 + s);
        t.df_at_mx = 3;
        t.df_mv_mx = 8;
        t.def_fuel = 100;
        state.word = 1;
        state.commanderView = true;
        face = LoadPilotFace(1);
        metrics.clientWidth = 350;
        metrics.clientHeight = 236;
        metrics.faceWidth = face.width();
        metrics.faceHeight = face.height();
    }
    ~PanelBench() { Troops[0] = kept; }
};

void MainPageLayoutAndRender(benchmark::State& state)
{
    PanelBench bench;
    InfoPictures pictures;
    pictures.face = &bench.face;
    pictures.panel = &bench.background;
    pictures.antiMissile = &bench.antiMissile;
    pictures.pips = &bench.pips;
    pictures.ammo = bench.ammo.get();
    for (auto _ : state) {
        InfoItems items;
        PaintTroopMainPage(items, bench.metrics, bench.state);
        RenderInfoItems(bench.target, items, bench.font, pictures);
        benchmark::DoNotOptimize(bench.target.constBits());
    }
}
BENCHMARK(MainPageLayoutAndRender)->Unit(benchmark::kMicrosecond);

void MainPageBarePass(benchmark::State& state)
{
    PanelBench bench;
    InfoItems items;
    PaintTroopMainPage(items, bench.metrics, bench.state);
    std::vector<std::pair<QPoint, QString>> texts;
    for (const InfoItem& item : items)
        if (!item.text.empty())
            texts.emplace_back(QPoint(item.left, item.top + 12), QString::fromStdString(item.text));
    for (auto _ : state) {
        QPainter p(&bench.target);
        p.setFont(bench.font);
        p.drawImage(0, 0, bench.background);
        p.drawImage(245, 4, bench.face);
        for (const auto& [at, text] : texts)
            p.drawText(at, text);
        p.end();
        benchmark::DoNotOptimize(bench.target.constBits());
    }
}
BENCHMARK(MainPageBarePass)->Unit(benchmark::kMicrosecond);

}  // namespace
