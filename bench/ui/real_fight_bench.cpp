// One composed tick of the busiest real fight: the area layout's eight panels at a 1920 × 1080
// work area, ten members each and every free sprite entry drawn, beside a bare copy of the
// same eight panel pictures.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/view_battle_fixture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "display/qt/bitmaps.h"
#include "display/qt/real_fight.h"
#include "display/real_fight_scene.h"

namespace {

/// The busiest scene over the benchmark's battle; the troops and the unit type it borrows are
/// put back when it goes.
class BusiestShow {
public:
    BusiestShow()
    {
        std::memcpy(savedTroops_.data(), Troops, sizeof(Troop) * savedTroops_.size());
        savedType_ = UnitTypes[0];
        savedMark_ = Marks[1];
        UnitType& type = UnitTypes[0];
        type = UnitType{};
        std::memcpy(type.name, "Bench", 5);
        type.picture = 1;
        type.members = 10;
        type.mark = 1;
        Marks[1].targetClass = 3;
        FightSlot rows[kFightSlotCount];
        for (FightSlot& row : rows) {
            row = FightSlot{};
            row.troop = row.weaponSlot = row.fireOrder = row.opponentRow = row.hexX = row.hexY = row.building = -1;
        }
        for (int i = 0; i < kRealFightCombatants; ++i) {
            Troop& t = Troops[i];
            t.unitType = 1;
            t.unum = 10;
            rows[i].troop = i;
            rows[i].camp = i + 1;
            rows[i].unitType = 1;
            rows[i].membersBefore = 10;
            rows[i].hexX = 4 + i;
            rows[i].hexY = 4;
        }
        BuildRealFightScene(rows, true, {0, 0, 1920, 1080});
        loaded_ = pictures_.Load();
        // Every free entry: explosions and picture strips spread over the panels and rows.
        RealFightScene& scene = TheRealFightScene();
        for (int s = kFirstFreeSprite; s < kRealFightSprites; ++s) {
            RealFightSprite& sp = scene.sprites[s];
            const bool blast = s % 2 == 0;
            sp = RealFightSprite{uint8_t(blast ? kSpriteExplosion : kSpriteStrip), uint8_t(blast ? 1 + s % 6 : 14),
                                 uint8_t(s % 12), uint8_t(blast ? 16 : 12), uint8_t(2 + s % 2), uint8_t(s % 8),
                                 uint8_t(s % 5), uint8_t(s % 10)};
        }
    }
    ~BusiestShow()
    {
        std::memcpy(Troops, savedTroops_.data(), sizeof(Troop) * savedTroops_.size());
        UnitTypes[0] = savedType_;
        Marks[1] = savedMark_;
    }
    bool Loaded() const { return loaded_; }
    RealFightPictures& Pictures() { return pictures_; }

private:
    std::array<Troop, kRealFightCombatants> savedTroops_;
    UnitType savedType_;
    Mark savedMark_;
    RealFightPictures pictures_;
    bool loaded_ = false;
};

void RealFightComposedTick(benchmark::State& state)
{
    BusiestShow show;
    if (!show.Loaded()) {
        state.SkipWithError("the fight backgrounds are missing");
        return;
    }
    for (int i = 0; i < kRealFightCombatants; ++i) show.Pictures().Compose(i);  // scaled pictures made once
    for (auto _ : state) {
        for (int i = 0; i < kRealFightCombatants; ++i) show.Pictures().Compose(i);
        benchmark::DoNotOptimize(show.Pictures().Panel(0).constBits());
    }
}

void RealFightBareCopy(benchmark::State& state)
{
    BusiestShow show;
    if (!show.Loaded()) {
        state.SkipWithError("the fight backgrounds are missing");
        return;
    }
    std::array<QImage, kRealFightCombatants> copies;
    for (int i = 0; i < kRealFightCombatants; ++i) copies[size_t(i)] = show.Pictures().Panel(i).copy();
    for (auto _ : state) {
        for (int i = 0; i < kRealFightCombatants; ++i) {
            DrawContext dc;
            dc.image = &copies[size_t(i)];
            const QImage& panel = show.Pictures().Panel(i);
            CopyBits(dc, 0, 0, panel.width(), panel.height(), panel, 0, 0, RasterOp::Copy);
        }
        benchmark::DoNotOptimize(copies[0].constBits());
    }
}

}  // namespace

BENCHMARK(RealFightComposedTick)->Unit(benchmark::kMillisecond);
BENCHMARK(RealFightBareCopy)->Unit(benchmark::kMillisecond);
