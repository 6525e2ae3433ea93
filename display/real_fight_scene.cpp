// The real fight's scene: geometry, formations, combatants, and the events of each fire.
#include "display/real_fight_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <bit>
#include <iterator>
#include <vector>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "display/view_map_services.h"
#include "rules/fight_types.h"
#include "shell/sound.h"

namespace {

// Animates one fight as a list of delayed events and a table of sprites, all held in this one
// scene. BuildRealFightScene resets it and fills combatants and member sprites from the fight
// rows, so it has to run before anything steps. Each call of StepRealFight is one tick: the first
// tick of a phase has BuildFireEvents queue the shooter's sounds, pictures, hits and removals, and
// from then on every event counts down, acts and is freed. Events move sprites and mark panels as
// changed; no drawing happens here.
RealFightScene scene;

// Unscaled centres in a panel 64 wide. Column 2 stays at 32 and neighbouring columns lie 3 + row
// apart, so row 0 is the far edge and row 10 the near one.
constexpr int kDepthX[kDepthRows][kDepthColumns] = {
    {26, 29, 32, 35, 38}, {24, 28, 32, 36, 40}, {22, 27, 32, 37, 42}, {20, 26, 32, 38, 44},
    {18, 25, 32, 39, 46}, {16, 24, 32, 40, 48}, {14, 23, 32, 41, 50}, {12, 22, 32, 42, 52},
    {10, 21, 32, 43, 54}, {8, 20, 32, 44, 56},  {6, 19, 32, 45, 58},
};
constexpr int kDepthY[kDepthRows] = {1, 3, 5, 8, 11, 15, 19, 24, 29, 35, 41};

// Formations written column/row as column + 16 × row, per count 1..10 and side flag.
constexpr int C(int column, int row) { return row * 16 + column; }
// Side flag 0 stands in rows 5 to 7, side flag 1 in rows 7 to 9. Unfilled entries are 0, which
// GetFormationCell never reads because it demands member < count.
constexpr int kFormation[2][10][10] = {
    {   // side flag 0
        {C(2, 5)},
        {C(1, 5), C(3, 5)},
        {C(2, 6), C(1, 5), C(3, 5)},
        {C(1, 7), C(3, 7), C(1, 5), C(3, 5)},
        {C(1, 6), C(3, 6), C(0, 5), C(2, 5), C(4, 5)},
        {C(2, 7), C(1, 6), C(3, 6), C(0, 5), C(2, 5), C(4, 5)},
        {C(1, 7), C(3, 7), C(0, 6), C(2, 6), C(4, 6), C(1, 5), C(3, 5)},
        {C(1, 7), C(2, 7), C(3, 7), C(0, 5), C(1, 5), C(2, 5), C(3, 5), C(4, 5)},
        {C(2, 7), C(1, 6), C(2, 6), C(3, 6), C(0, 5), C(1, 5), C(2, 5), C(3, 5), C(4, 5)},
        {C(1, 7), C(3, 7), C(0, 6), C(1, 6), C(3, 6), C(4, 6), C(0, 5), C(1, 5), C(3, 5), C(4, 5)},
    },
    {   // side flag 1, the attacker's side
        {C(2, 8)},
        {C(1, 8), C(3, 8)},
        {C(2, 8), C(1, 9), C(3, 9)},
        {C(1, 7), C(3, 7), C(1, 9), C(3, 9)},
        {C(1, 8), C(3, 8), C(0, 9), C(2, 9), C(4, 9)},
        {C(2, 7), C(1, 8), C(3, 8), C(0, 9), C(2, 9), C(4, 9)},
        {C(1, 7), C(3, 7), C(0, 8), C(2, 8), C(4, 8), C(1, 9), C(3, 9)},
        {C(1, 7), C(2, 7), C(3, 7), C(0, 9), C(1, 9), C(2, 9), C(3, 9), C(4, 9)},
        {C(2, 7), C(1, 8), C(2, 8), C(3, 8), C(0, 9), C(1, 9), C(2, 9), C(3, 9), C(4, 9)},
        {C(1, 7), C(3, 7), C(0, 8), C(1, 8), C(3, 8), C(4, 8), C(0, 9), C(1, 9), C(3, 9), C(4, 9)},
    },
};

struct TerrainFile {
    int first, last;
    const char* file;
};
// The ranges cover the codes 0 to 63 without overlap, so their order does not matter; keep it that
// way when adding one.
constexpr TerrainFile kBackgrounds[] = {
    {0, 0, "sky.bmp"},          {24, 30, "sky.bmp"},        {4, 6, "heichi.bmp"},
    {2, 2, "sabaku.bmp"},       {15, 15, "sabaku.bmp"},     {3, 3, "arechi.bmp"},
    {31, 31, "arechi.bmp"},     {10, 14, "umi.bmp"},        {22, 23, "touketsu.bmp"},
    {16, 17, "setugen.bmp"},    {60, 63, "sisetsu.bmp"},    {1, 1, "fback_11.bmp"},
    {7, 7, "fback_11.bmp"},     {8, 9, "fback_12.bmp"},     {32, 39, "fback_15.bmp"},
    {52, 55, "fback_16.bmp"},   {44, 47, "fback_17.bmp"},   {56, 59, "fback_17.bmp"},
    {40, 43, "fback_18.bmp"},   {48, 51, "fback_18.bmp"},   {18, 21, "fback_19.bmp"},
};

struct FrameRange {
    int first, last, frames;
};
// Pictures in no range, such as 8 or 32, get 0 frames from EffectFrameCount; StartSprite then
// treats the strip as one frame.
constexpr FrameRange kEffectFrames[] = {
    {1, 6, 16},    {7, 7, 2},      {10, 13, 2},    {35, 38, 2},    {14, 22, 12},   {28, 31, 12},
    {39, 47, 12},  {115, 118, 12}, {23, 27, 16},   {113, 114, 16}, {120, 120, 16}, {51, 111, 4},
    {112, 112, 24}, {119, 119, 24},
};

constexpr int kStyleOfEffect[40] = {
    0, 2, 2, 2, 0, 0, 2, 1, 3, 3,  // 0..9
    0, 2, 2, 2, 2, 2, 2, 1, 1, 2,  // 10..19
    2, 1, 1, 1, 4, 4, 4, 0, 1, 3,  // 20..29
    2, 2, 2, 2, 0, 2, 2, 2, 2, 2,  // 30..39
};

constexpr HitClassLayer kHitByTarget[] = {
    {1, 3}, {1, 3}, {1, 2}, {3, 1}, {3, 1}, {5, 1}, {5, 0}, {3, 1}, {1, 1}, {3, 1},
};

constexpr int kNoSprite = 0xFF;
// Added to a base style of 1 to 4, so 12 means style 2 boosted; the remainder by 10 gives the base
// back.
constexpr int kStyleBoost = 10;
constexpr int kMaxEffectPicture = 120;

// Sound kinds of the animation.
constexpr int kSoundExplosion = 0;  ///< "EXP1_%d.WAV"
constexpr int kSoundMissile = 3;    ///< "MIS2_%d.WAV"
constexpr int kSoundCannon = 4;     ///< "CAN1_%d.WAV"
constexpr int kSoundGun = 6;        ///< "GUN_S.WAV" ..

bool HasUnit(int i) { return i >= 0 && i < scene.count && scene.combatants[i].hasUnit; }

int FindFreeSprite()
{
    for (int s = kFirstFreeSprite; s < kRealFightSprites; ++s)
        if (scene.sprites[s].kind == kSpriteFree)
            return s;
    return -1;
}

// Takes the first free slot and answers null when the table is full, so callers must test the
// result; the effect is then simply left out. The shooter's side flag becomes the flight
// direction, which FlyOneRow reads.
RealFightEvent* AddEvent(uint8_t kind, int shooter, int delay)
{
    for (RealFightEvent& e : scene.events)
        if (e.kind == kEventFree) {
            e = RealFightEvent{};
            e.kind = kind;
            e.shooter = uint8_t(shooter);
            e.direction = uint8_t(scene.combatants[shooter].sideFlag);
            e.delay = int16_t(delay);
            ++scene.eventsMade;
            return &e;
        }
    return nullptr;
}

void AddSound(int shooter, int kind, int number, int delay)
{
    // A sound event has no picture, so counter carries the sound kind and hold the number until
    // RunEvent plays it.
    if (RealFightEvent* e = AddEvent(kEventSound, shooter, delay)) {
        e->counter = uint8_t(kind);
        e->hold = uint8_t(number);
    }
}

/// `AddHitEvent`: a full or small explosion on a cell of panel `panel`.
void AddHitEvent(int shooter, const FightCell& at, int delay, bool small)
{
    if (RealFightEvent* e = AddEvent(kEventExplosion, shooter, delay)) {
        // The small explosion is the picture after the full one: hit class 3 gives picture 3 for a
        // loss and 4 for damage.
        e->picture = uint8_t(scene.combatants[at.panel].hitClass + (small ? 1 : 0));
        e->limit = kExplosionFrames;
        e->cell = e->target = at;
    }
}

void AddRemoval(int shooter, int panel, int member, int delay)
{
    if (RealFightEvent* e = AddEvent(kEventRemoval, shooter, delay)) {
        e->counter = uint8_t(member);
        e->cell = e->target = FightCell{int8_t(panel), 0, 0};
    }
}

// Reads the combatant's shotPicture, so ChooseShotPicture must have run for this fire first.
RealFightEvent* AddPictureEvent(uint8_t kind, int shooter, const FightCell& from, const FightCell& to, int delay)
{
    RealFightEvent* e = AddEvent(kind, shooter, delay);
    if (e) {
        const RealFightCombatant& c = scene.combatants[shooter];
        e->picture = uint8_t(c.shotPicture);
        e->limit = uint8_t(EffectFrameCount(c.shotPicture));
        e->cell = from;
        e->target = to;
        e->home = from;
    }
    return e;
}

// With `killed` it counts the destroyed members, otherwise the damaged ones; unhurt (0) and absent
// members fall in neither count.
int CountResults(const int32_t (&results)[kFightSlotResults], bool killed)
{
    int n = 0;
    for (int32_t r : results)
        n += killed ? r == kMemberDestroyed : (r != 0 && r != kMemberDestroyed && r != kMemberAbsent);
    return n;
}

int PresentCount(const RealFightCombatant& c) { return std::popcount(c.present); }

/// The next present member of combatant t after `cursor`, cycling; member 0 when none.
int NextTargetMember(int t, int& cursor)
{
    const RealFightCombatant& c = scene.combatants[t];
    // The last try is the cursor's own member, so a lone survivor is chosen again and again.
    // Starting from cursor -1 with members 0 and 2 present, the calls give 0, 2, 0.
    for (int tries = 1; tries <= kRealFightMembers; ++tries) {
        const int m = (cursor + tries) % kRealFightMembers;
        if (c.present & (1u << m)) {
            cursor = m;
            return m;
        }
    }
    return 0;
}

// The weapon's own picture wins and leaves flashKind at 0. Without one, the gun of the unit
// picture (numbered from 1) supplies it according to the style, and the last test serves the
// styles other than 1 and 4. BuildFireEvents later uses flashKind to choose the firing sound and,
// in style 1, whether a flash is shown.
void ChooseShotPicture(RealFightCombatant& c, int baseStyle)
{
    const Weapon& w = WeaponAt(c.weapon);
    c.shotPicture = w.picture;
    c.flashKind = 0;
    const Gun gun = c.unitPicture >= 1 && c.unitPicture <= kGunCount && Guns ? Guns[c.unitPicture - 1] : Gun{};
    if (c.shotPicture == 0) {
        if (baseStyle == 1) {
            c.shotPicture = gun.class1Picture;
            c.flashKind = c.layer > 1 ? 3 : 1;
        } else if (baseStyle == 4) {
            c.shotPicture = gun.class4Picture != 0 ? gun.class4Picture : gun.class1Picture;
            c.flashKind = 2;
        }
    }
    if (c.shotPicture == 0 && gun.class1Picture != 0) {
        c.shotPicture = gun.class1Picture;
        c.flashKind = 1;
    }
}

/// The shots of one fire: who fires from where, at which cell, with which hit.
struct ShotPlan {
    int shooterMember;
    FightCell from;
    bool present;
};

void StartSprite(RealFightEvent& e)
{
    const RealFightCombatant& shooter = scene.combatants[e.shooter];
    if ((e.kind == kEventShot || e.kind == kEventShotAtTarget) && shooter.weapon == 0)
        return;
    // Explosions are exempt from this range test because their picture is a hit class, not an
    // effect number.
    if (e.kind == kEventShotAtTarget || e.kind == kEventShot || e.kind == kEventFlash)
        if (e.picture == 0 || e.picture > kMaxEffectPicture)
            return;
    const int s = FindFreeSprite();
    if (s < 0)
        return;
    RealFightSprite& sp = scene.sprites[s];
    sp = RealFightSprite{};
    sp.picture = e.picture;
    sp.panel = uint8_t(e.cell.panel);
    sp.column = uint8_t(e.cell.column);
    sp.row = uint8_t(e.cell.row);
    const int frames = std::max<int>(e.limit, 1);
    switch (e.kind) {
    case kEventExplosion:
        sp.kind = kSpriteExplosion;
        sp.layer = 2;
        sp.frames = kExplosionFrames;
        break;
    case kEventFlash:
    case kEventShot:
        sp.kind = kSpriteStrip;
        sp.layer = 3;
        sp.frames = uint8_t(frames);
        // The strip holds one half per direction. With 12 frames, direction 1 starts at frame 6
        // and direction 0 at frame 0; a shot at the target uses the halves the other way round.
        sp.frame = uint8_t(e.direction == 1 ? frames / 2 : 0);
        break;
    case kEventShotAtTarget:
        sp.kind = kSpriteStrip;
        sp.layer = 2;
        sp.frames = uint8_t(frames);
        sp.frame = uint8_t(e.direction == 0 ? frames / 2 : 0);
        break;
    default:
        return;
    }
    e.startFrame = sp.frame;
    e.sprite = uint8_t(s);
    scene.changed[e.cell.panel] = true;
}

// Erases the event's sprite along with the event. An event that only borrows a member's sprite
// must therefore set it to kNoSprite before ending, or the member would vanish.
void FreeEvent(RealFightEvent& e)
{
    if (e.sprite != kNoSprite && e.sprite < kRealFightSprites) {
        const RealFightSprite& sp = scene.sprites[e.sprite];
        scene.changed[sp.panel] = scene.fullRedraw[sp.panel] = true;
        scene.sprites[e.sprite] = RealFightSprite{};
    }
    e = RealFightEvent{};
}

/// One cell step of a flying shot or member: true when it has arrived.
bool FlyOneRow(FightCell& cell, const FightCell& target, int direction)
{
    // Arrival is tested before the step, so a shot is still shown on its target cell for one tick
    // before the event ends.
    if (cell == target)
        return true;
    if (direction == 0) {
        if (++cell.row > kDepthRows - 1)
            cell = FightCell{target.panel, target.column, 0};
    } else {
        // Leaving the panel's edge jumps to the target's panel and column. With direction 1, a
        // shot from row 8 towards row 5 of another panel passes rows 7 to 0, reappears there at
        // row 9 and goes down to 5.
        if (--cell.row < 0)
            cell = FightCell{target.panel, target.column, kDepthRows - 2};
    }
    return false;
}

void MoveSprite(int s, const FightCell& cell)
{
    if (s < 0 || s >= kRealFightSprites || scene.sprites[s].kind == kSpriteFree)
        return;
    RealFightSprite& sp = scene.sprites[s];
    // Both the panel left and the panel entered are marked, since a flight can cross from one to
    // the other.
    scene.changed[sp.panel] = scene.fullRedraw[sp.panel] = true;
    sp.panel = uint8_t(cell.panel);
    sp.column = uint8_t(cell.column);
    sp.row = uint8_t(cell.row);
    scene.changed[sp.panel] = scene.fullRedraw[sp.panel] = true;
}

/// Runs one event for one tick; false when it has ended.
bool RunEvent(RealFightEvent& e)
{
    RealFightSprite* sp = e.sprite != kNoSprite && e.sprite < kRealFightSprites ? &scene.sprites[e.sprite] : nullptr;
    // Counted before the switch for every kind, which is why sounds and removals read their stored
    // value as counter - 1.
    ++e.counter;
    switch (e.kind) {
    case kEventExplosion:
        if (!sp) return false;
        // Each explosion frame lasts two ticks.
        if (e.counter % 2 == 0) {
            if (++sp->frame >= kExplosionFrames) return false;
            scene.changed[sp->panel] = true;
        }
        return true;
    case kEventFlash:
        if (!sp) return false;
        if (e.counter > std::max(e.limit / 2, 1)) return false;
        sp->frame = uint8_t((sp->frame + 1) % std::max<int>(sp->frames, 1));
        scene.changed[sp->panel] = true;
        return true;
    case kEventShot:
        if (!sp) return false;
        if (FlyOneRow(e.cell, e.target, e.direction)) return false;
        MoveSprite(e.sprite, e.cell);
        return true;
    case kEventShotAtTarget: {
        if (!sp) return false;
        constexpr int kShotAtTargetTicks = 17;
        if (e.counter > kShotAtTargetTicks) return false;
        // The picture stays in the half of its strip it started in.
        const int half = std::max(e.limit / 2, 1);
        // With 4 frames and start frame 2, half is 2 and the frame alternates 3, 2, 3, never
        // reaching the other direction's pictures.
        sp->frame = uint8_t(e.startFrame + (sp->frame - e.startFrame + 1) % half);
        scene.changed[sp->panel] = true;
        return true;
    }
    case kEventMember: {
        const int s = e.sprite;
        // A member moves one row every second tick. On reaching the target, its target becomes
        // home and hold is set, which reverses the direction for the way back; arriving with
        // target equal to home ends the event.
        if (e.counter % 2 != 0) return true;
        const int direction = e.hold ? 1 - e.direction : e.direction;
        if (FlyOneRow(e.cell, e.target, direction)) {
            if (e.target == e.home) {
                MoveSprite(s, e.home);
                e.sprite = kNoSprite;  // the member's sprite is not the event's to free
                return false;
            }
            e.target = e.home;
            e.hold = 1;
            return true;
        }
        MoveSprite(s, e.cell);
        return true;
    }
    case kEventSound:
        PlayFightSound(e.counter - 1, e.hold);
        return false;
    case kEventRemoval: {
        const int panel = e.cell.panel;
        const int member = e.counter - 1;
        if (panel >= 0 && panel < kRealFightCombatants && member >= 0 && member < kRealFightMembers) {
            // Clearing the bit takes the member out of the target choice and the shooter count of
            // later fires. The current fire is not affected, as BuildFireEvents has already
            // planned all its shots.
            scene.combatants[panel].present &= ~(1u << member);
            scene.sprites[10 * panel + member] = RealFightSprite{};
            scene.changed[panel] = scene.fullRedraw[panel] = true;
        }
        return false;
    }
    default:
        return false;
    }
}

}  // namespace

RealFightScene& TheRealFightScene() { return scene; }

RealFightGeometry ComputeRealFightGeometry(const FightRect& work, bool areaLayout)
{
    RealFightGeometry g;
    const int W = work.width, H = work.height;
    // Width counts only up to 1.4 times the height. For 1280 × 800, B is 1120 and the whole-number
    // factors become 7, 5 and 4, so panel 0 is 448 × 280 and sits at the bottom centre.
    const int B = std::min(W, H * 140 / 100);
    g.factor[0] = (B / 5 * 2) / 64;
    g.factor[1] = (B / 3) / 64;
    g.factor[2] = (B / 4) / 64;
    const int f0 = g.factor[0], f1 = g.factor[1], f2 = g.factor[2];
    const int s1 = 64 * f1, s2 = 64 * f2;
    struct At {
        int x, y;
    };
    const At ordinary[4] = {{(W - 64 * f0) / 2, H - 40 * f0 - 2}, {(W - s1) / 2, 2}, {W - s1 - 2, H / 6}, {2, H / 6}};
    const At area[8] = {{(W - 64 * f0) / 2, H - 40 * f0 - 2}, {(W - s2) / 2, H / 6},
                        {s2 / 2 + W / 2, (H / 6) * 2},        {W - s2 - 2, H / 6},
                        {s2 / 2 + W / 2, 4},                  {W / 4 - s2 / 2, 4},
                        {8, H / 6},                           {W / 4 - s2 / 2, (H / 6) * 2}};
    const int count = areaLayout ? 8 : 4;
    for (int i = 0; i < count; ++i) {
        const At at = areaLayout ? area[i] : ordinary[i];
        const int f = i == 0 ? f0 : areaLayout ? f2 : f1;
        g.panelFactor[i] = f;
        g.panel[i] = FightRect{work.left + at.x, work.top + at.y, 64 * f, 40 * f};
        g.tableKind[i] = i == 0 ? 0 : areaLayout ? 4 : i;
        g.depthKind[i] = !areaLayout || i <= 1 ? i : 4;
        g.scaleFactor[i] = i == 0 ? f0 : i == 1 || !areaLayout ? f1 : f2;
    }
    return g;
}

int DepthCentreX(int row, int column, int factor)
{
    return kDepthX[std::clamp(row, 0, kDepthRows - 1)][std::clamp(column, 0, kDepthColumns - 1)] * factor;
}
int DepthCentreY(int row, int factor) { return kDepthY[std::clamp(row, 0, kDepthRows - 1)] * factor; }

int DepthPercent(int row, int factor)
{
    // Row 10 has the full 25 × factor, and each row further back loses one step, but never below
    // 5. Factor 4 gives step 5: 100 percent at row 10 and 50 at row 0.
    const int step = std::max(2, 25 * factor / 20);
    int p = 25 * factor;
    for (int r = kDepthRows - 1; r > std::clamp(row, 0, kDepthRows - 1); --r)
        p = std::max(5, p - step);
    return p;
}

int GetFormationCell(int count, int member, int sideFlag)
{
    // The 0 for bad input cannot be mistaken for a formation place, because no formation uses a
    // row below 5.
    if (count < 1 || count > 10 || member < 0 || member >= count)
        return 0;
    return kFormation[sideFlag ? 1 : 0][count - 1][member];
}

const char* FightBackgroundFile(int terrain, int targetClass)
{
    if (targetClass == 0 || targetClass == 1)
        return "sky.bmp";
    const int code = terrain & 0x3F;
    for (const TerrainFile& t : kBackgrounds)
        if (code >= t.first && code <= t.last) {
            // Compares the file, not the code, so it covers both terrain ranges that share this
            // picture.
            if (std::strcmp(t.file, "fback_17.bmp") == 0 && (targetClass == 5 || targetClass == 6))
                return "fback_13.bmp";
            return t.file;
        }
    return "sky.bmp";
}

HitClassLayer HitClassOfTarget(int targetClass)
{
    if (targetClass < 0 || targetClass >= int(std::size(kHitByTarget)))
        return {};
    return kHitByTarget[targetClass];
}

int EffectFrameCount(int picture)
{
    for (const FrameRange& r : kEffectFrames)
        if (picture >= r.first && picture <= r.last)
            return r.frames;
    return 0;
}

int WeaponAnimationStyle(int effectKind)
{
    return effectKind >= 0 && effectKind < int(std::size(kStyleOfEffect)) ? kStyleOfEffect[effectKind] : 0;
}

int ShooterStyle(int effectKind, int membersBefore, int shotCount, int layer, bool styleless)
{
    if (styleless)
        return 0;
    int style = WeaponAnimationStyle(effectKind);
    // Style 4 is kept only for layers 2 and 3; on others it becomes the standing fire of style 1.
    if (style == 4 && layer != 2 && layer != 3)
        style = 1;
    // A lone member with more than two shots is boosted: style 2 with 4 shots gives 12. Style 0 is
    // left alone, so the bare value 10 never occurs.
    if (style != 0 && membersBefore == 1 && shotCount > 2)
        style += kStyleBoost;
    return style;
}

FightCell GetMemberCell(int combatant, int member)
{
    const RealFightCombatant& c = scene.combatants[combatant];
    // Uses the starting member count, not the present one, so survivors keep their places when
    // others are lost. Code 82 decodes to column 2, row 5.
    const int cell = GetFormationCell(c.members, member, c.sideFlag);
    return FightCell{int8_t(combatant), int8_t(cell % 16), int8_t(cell / 16)};
}

void BuildRealFightScene(const FightSlot* rows, bool areaLayout, const FightRect& work)
{
    scene = RealFightScene{};
    scene.areaLayout = areaLayout;
    scene.count = areaLayout ? 8 : 4;
    std::copy(rows, rows + kFightSlotCount, scene.rows);
    scene.geometry = ComputeRealFightGeometry(work, areaLayout);
    for (int i = 0; i < scene.count; ++i) {
        FightSlot& row = scene.rows[i];
        RealFightCombatant& c = scene.combatants[i];
        if (row.troop == kFightNoTroop || !IsTroopIndex(row.troop))
            continue;
        const Troop& troop = Troops[row.troop];
        // The side flag decides both formation and flight direction. Panel 0 has 1 and panel 1 has
        // 0; in the ordinary layout the other two take 1 when they share row 0's camp, and in the
        // area layout they all have 0.
        c.sideFlag = i == 0 ? 1 : i == 1 || areaLayout ? 0 : row.camp == scene.rows[0].camp;
        row.side = c.sideFlag;
        c.members = std::clamp<int>(row.membersBefore != 0 ? row.membersBefore : troop.unum, 0, kRealFightMembers);
        // The row's type normally goes before the troop's, but in the area layout the troop's own
        // type wins from panel 2 on, if it has one.
        c.unitType = row.unitType != 0 && !(areaLayout && i >= 2 && troop.unitType != 0) ? row.unitType : troop.unitType;
        c.weapon = row.opponentRow != -1 ? row.weapon : 0;
        c.opponent = row.opponentRow;
        c.hexX = row.hexX >= 0 ? row.hexX : troop.x;
        c.hexY = row.hexY >= 0 ? row.hexY : troop.y;
        // With an unknown type hasUnit stays false and no sprites are made, so HasUnit keeps the
        // combatant out of every fire.
        const UnitType* type = FindUnitType(c.unitType);
        if (!type)
            continue;
        c.hasUnit = true;
        std::memcpy(c.typeName, type->name, sizeof type->name);
        c.unitPicture = type->picture;
        c.series = type->series;
        c.targetClass = MarkAt(type->mark).targetClass;
        const HitClassLayer hit = HitClassOfTarget(c.targetClass);
        c.hitClass = hit.hitClass;
        c.layer = hit.layer;
        const int slot = row.weaponSlot;
        // Raises the shot count to the weapon slot's own figure, which is what lets ShooterStyle
        // boost a single-member unit.
        if (type->members == 1 && slot >= 0 && slot < kWeaponSlots)
            row.shotCount = std::max<int32_t>(row.shotCount, type->slots[slot].shots);
        // ShooterOfPhase looks for fireOrder equal to phase - 1, so row 2 fires in phase 3 and row
        // 3 in phase 4.
        if (i >= 2)
            row.fireOrder = i;
        if (!(areaLayout && i >= 2) && c.hexX >= 0 && c.hexY >= 0) {
            const unsigned point = GetViewHexPoint(c.hexX, c.hexY, 3);
            c.pointX = int(point & 0xFFFF);
            c.pointY = int(point >> 16);
        }
        // The map may not be loaded and the hex may lie outside it; terrain then keeps its initial
        // value. Only the low six bits are the terrain code.
        if (c.hexX >= 0 && c.hexX < kBattleMapSize && c.hexY >= 0 && c.hexY < kBattleMapSize && BattleMapCells)
            c.terrain = int(BattleMapCells[c.hexY * kBattleMapSize + c.hexX] & 0x3F);
        for (int m = 0; m < c.members; ++m) {
            c.present |= 1u << m;
            // Slot 10 × panel + member is computed again by removal and member events, so the
            // three places must agree.
            RealFightSprite& sp = scene.sprites[10 * i + m];
            const FightCell cell = GetMemberCell(i, m);
            sp = RealFightSprite{kSpriteMember, uint8_t(i), 0, 0, uint8_t(c.layer), uint8_t(i), uint8_t(cell.column),
                                 uint8_t(cell.row)};
        }
        scene.changed[i] = scene.fullRedraw[i] = true;
    }
}

void BuildFireEvents(int k)
{
    if (!HasUnit(k))
        return;
    RealFightCombatant& c = scene.combatants[k];
    const FightSlot& row = scene.rows[k];
    const int t = row.opponentRow;
    if (t < 0 || t >= kFightSlotCount)
        return;
    const bool areaAttacker = scene.areaLayout && k == 0;
    // An area attacker reads its hits from the target's row, where the target's own losses stand;
    // any other shooter reads them from its own row.
    const int32_t (&results)[kFightSlotResults] = areaAttacker ? scene.rows[t].results : row.results;
    int K = CountResults(results, true);
    int D = CountResults(results, false);
    const int N = K + D;
    const int M = PresentCount(c);
    const int B = row.membersBefore;
    const int S = std::min<int>(row.shotCount, kRealFightMembers);
    const Weapon& weapon = WeaponAt(c.weapon);
    // In the area layout everyone except combatant 0 gets style 0, which queues nothing below.
    int style = ShooterStyle(weapon.effect, B, S, c.layer, scene.areaLayout && k != 0);
    ChooseShotPicture(c, style % kStyleBoost);
    const bool boosted = style > kStyleBoost;
    const int base = style % kStyleBoost;
    const bool targetHasUnit = HasUnit(t);
    int cursor = -1;

    // The hit a shot gives, in the order of the shots.
    auto giveHit = [&](const FightCell& at, int member, int explosionDelay, int removalDelay) {
        if (!targetHasUnit)
            return;
        // Uses up the losses first, then the damage. With K = 1 and D = 2, the first shot
        // destroys, the next two give small explosions and a fourth gives none. The removal comes
        // later than the explosion, so the member is hit before it disappears.
        if (K > 0) {
            AddHitEvent(k, at, explosionDelay, false);
            AddRemoval(k, t, member, removalDelay);
            --K;
        } else if (D > 0) {
            AddHitEvent(k, at, explosionDelay, true);
            --D;
        }
    };
    // The cell for a shot without a hit lies at the far end of its flight, row 9 in panel 0 and
    // row 0 elsewhere, so it crosses the whole panel.
    auto noHitCell = [&](int m) { return FightCell{int8_t(t), int8_t(m % kDepthColumns), int8_t(t == 0 ? 9 : 0)}; };
    auto nextTarget = [&](int& member) {
        // Moves the shared cursor, so successive shots spread over the target's present members
        // before any is aimed at twice.
        member = targetHasUnit ? NextTargetMember(t, cursor) : 0;
        return targetHasUnit ? GetMemberCell(t, member) : noHitCell(0);
    };

    // The shots: every member in turn, or for a boosted style max(B, S) shots by member i mod B,
    // the column shifted right for even shots and left for odd ones.
    std::vector<ShotPlan> shots;
    // Boosting requires B = 1, so member 0 fires every shot: with S = 4 from column 2 they leave
    // from columns 3, 1, 3, 1.
    if (boosted) {
        const int n = std::max(B, S);
        for (int i = 0; i < n && B > 0; ++i) {
            const int m = i % B;
            FightCell from = GetMemberCell(k, m);
            from.column = int8_t(i % 2 == 0 ? std::min(from.column + 1, kDepthColumns - 1) : std::max(from.column - 1, 0));
            shots.push_back({m, from, (c.present & (1u << m)) != 0});
        }
    } else {
        for (int m = 0; m < c.members; ++m)
            shots.push_back({m, GetMemberCell(k, m), (c.present & (1u << m)) != 0});
    }

    // The delay in ticks of the current shot; it grows with each shot so that they follow one
    // another.
    int d = 1;
    switch (base) {
    case 1: {
        if (N > 0) AddSound(k, kSoundExplosion, N / 2 + 1, 10);
        if (M > 0) {
            if (c.flashKind == 1)
                AddSound(k, kSoundCannon, (boosted ? S : M) / 2 + 1, 2);
            else if (c.flashKind == 3 && !boosted)
                AddSound(k, kSoundMissile, M / 2 + 1, 2);
            else
                AddSound(k, kSoundGun, (boosted ? S : M) / 4, 3);
        }
        for (const ShotPlan& shot : shots) {
            // A lost member still uses up time, leaving a gap in the salvo where it stood.
            if (!shot.present && !boosted) {
                d += 3;
                continue;
            }
            if (c.flashKind != 0)
                if (RealFightEvent* e = AddPictureEvent(kEventFlash, k, shot.from, shot.from, d)) (void)e;
            int member = 0;
            const FightCell at = nextTarget(member);
            giveHit(at, member, d + 12, d + (boosted ? 19 : 17));
            d += 4;
        }
        break;
    }
    case 2: {
        if (N > 0) AddSound(k, kSoundExplosion, N / 2 + 1, 20);
        if (M > 0) AddSound(k, kSoundMissile, (boosted ? S : M) / 2 + 1, 2);
        for (const ShotPlan& shot : shots) {
            if (!shot.present && !boosted) {
                d += 2;
                continue;
            }
            int member = 0;
            // Read before giveHit, which lowers K and D.
            const bool hitLeft = K + D > 0;
            const FightCell at = hitLeft ? nextTarget(member) : noHitCell(shot.shooterMember);
            AddPictureEvent(kEventShot, k, shot.from, at, d);
            if (hitLeft)
                giveHit(at, member, d + (boosted ? 20 : 12), d + (boosted ? 26 : 22));
            if (areaAttacker) {
                // From row 8 this shot leaves panel 0 at the top and wraps to row 9 of the same
                // panel, its target. Ten ticks after the first shot, others cross each area panel
                // from row 10 to row 0.
                const FightCell ahead{0, shot.from.column, 9};
                AddPictureEvent(kEventShot, k, shot.from, ahead, d + 2);
                AddPictureEvent(kEventShot, k, shot.from, ahead, d + 4);
                for (int p = 2; p < scene.count; ++p)
                    if (HasUnit(p))
                        AddPictureEvent(kEventShot, k, FightCell{int8_t(p), shot.from.column, 10},
                                        FightCell{int8_t(p), shot.from.column, 0}, d + 10);
            }
            d += 3;
        }
        break;
    }
    case 3:
    case 4: {
        if (base == 3 && N > 0) AddSound(k, kSoundExplosion, N / 2 + 1, 26);
        if (base == 4) {
            if (c.flashKind == 2 && M > 0) AddSound(k, kSoundGun, M / 4, 3);
            if (N > 0) AddSound(k, kSoundExplosion, N / 2 + 1, 12);
        }
        for (const ShotPlan& shot : shots) {
            if (!shot.present)
                continue;
            int member = 0;
            const bool hitLeft = K + D > 0;
            // Style 3 aims at a member even when no hit is left, while style 4 then flies to an
            // empty cell.
            FightCell at = base == 4 && !hitLeft ? noHitCell(shot.shooterMember) : nextTarget(member);
            if (RealFightEvent* e = AddEvent(kEventMember, k, d)) {
                e->cell = e->home = shot.from;
                e->target = at;
                // The event borrows the member's existing sprite instead of taking a free one.
                e->sprite = uint8_t(10 * k + shot.shooterMember);
            }
            if (base == 3) {
                // Starts 17 ticks after the member sets off; the explosion follows 10 ticks later,
                // while this picture is still running.
                AddPictureEvent(kEventShotAtTarget, k, at, at, d + 17);
                giveHit(at, member, d + 27, d + 39);
                d += 1;
            } else {
                if (hitLeft) giveHit(at, member, d + 12, d + 22);
                d += 2;
            }
        }
        break;
    }
    default:
        break;
    }

    // The area targets show their own losses after the attacker's shots.
    if (areaAttacker) {
        int largest = 0;
        for (int p = 2; p < scene.count; ++p) {
            if (!HasUnit(p))
                continue;
            const int Kp = CountResults(scene.rows[p].results, true);
            const int Dp = CountResults(scene.rows[p].results, false);
            // Losses start at tick 14, one tick apart, destroyed members first. With Kp = 2 and Dp
            // = 1, members 0, 1 and 2 explode at 14, 15 and 16, and the first two are removed at
            // 18 and 19.
            int e = 14;
            int member = 0;
            for (int i = 0; i < Kp; ++i, ++e, ++member) {
                AddHitEvent(k, GetMemberCell(p, member), e, false);
                AddRemoval(k, p, member, e + 4);
            }
            for (int i = 0; i < Dp; ++i, ++e, ++member)
                AddHitEvent(k, GetMemberCell(p, member), e, true);
            largest = std::max(largest, Kp);
        }
        if (largest > 0)
            AddSound(k, kSoundExplosion, largest / 2 + 1, 16);
    }
}

int ShooterOfPhase(int phase)
{
    if (phase < 1)
        return -1;
    // Only the first four rows can fire, also in the area layout; if two share an order, the lower
    // row wins.
    for (int i = 0; i < 4; ++i)
        if (scene.rows[i].troop != kFightNoTroop && scene.rows[i].fireOrder == phase - 1)
            return i;
    return -1;
}

int StepRealFight(int phase)
{
    // With a phase below 1 no fire is started and only the events already queued go on.
    if (phase >= 1) {
        const int shooter = ShooterOfPhase(phase);
        // Answers 0 at once for a phase nobody fires in, so the caller sees it as finished.
        if (shooter < 0 || scene.rows[shooter].opponentRow < 0)
            return 0;
        // Sub-steps 0 and 1 run in the same tick: the pictures are loaded as they are drawn.
        if (scene.subStep == 0)
            scene.subStep = 1;
        if (scene.subStep == 1) {
            BuildFireEvents(shooter);
            scene.changed[shooter] = true;
            // Keeps the following ticks from queuing the same fire again.
            scene.subStep = 2;
        }
    }
    int running = 0;
    for (RealFightEvent& e : scene.events) {
        if (e.kind == kEventFree)
            continue;
        if (e.delay > 0) {
            // Pictures appear in the tick their delay ends and move from the next; sounds,
            // moves and removals act in that tick.
            const bool pictured = e.kind >= kEventExplosion && e.kind <= kEventShotAtTarget;
            // The range test relies on the picture kinds being numbered consecutively from
            // kEventExplosion to kEventShotAtTarget.
            if (--e.delay > 0 || pictured) {
                if (e.delay == 0)
                    StartSprite(e);
                ++running;
                continue;
            }
        }
        if (RunEvent(e))
            ++running;
        else
            FreeEvent(e);
    }
    // Zero means the phase is over and rearms the build, so another call with the same phase would
    // fire it again.
    if (running == 0)
        scene.subStep = 0;
    return running;
}

void PlayFightSound(int kind, int number)
{
    static constexpr const char* kNumbered[] = {"EXP1_%d.WAV", "EXP2_%d.WAV", "MIS1_%d.WAV",
                                                "MIS2_%d.WAV", "CAN1_%d.WAV", "DROP_%d.WAV"};
    static constexpr const char* kGuns[2][3] = {{"GUN_S.WAV", "GUN_M.WAV", "GUN_L.WAV"},
                                                {"GUN2_S.WAV", "GUN2_M.WAV", "GUN_L.WAV"}};
    // Kinds 0 to 5 put the number into the file name, 6 and 7 pick a gun size, and any other kind
    // stays silent.
    if (kind >= 0 && kind < int(std::size(kNumbered))) {
        char name[16];
        std::snprintf(name, sizeof name, kNumbered[kind], number);
        PlayWave(name);
    } else if (kind == 6 || kind == 7) {
        // Gun numbers arrive as a quarter of the shooters or shots, so 10 gives 2, the largest
        // size; the clamp holds anything beyond that.
        PlayWave(kGuns[kind - 6][std::clamp(number, 0, 2)]);
    }
}
