// The real fight's scene without windows: the screen geometry of the panels, the depth grid,
// the formations, the backgrounds, the combatants, and the sprites and events that the
// animation moves tick by tick. The program composes the pictures; tests read the tables.
#pragma once

#include <cstdint>

#include "rules/fight_slots.h"

inline constexpr int kRealFightSprites = 100;
inline constexpr int kRealFightEvents = 100;
inline constexpr int kRealFightCombatants = 8;    ///< the area layout; 4 in the ordinary one
inline constexpr int kRealFightMembers = 10;      ///< members shown at most
inline constexpr int kFirstFreeSprite = 20;       ///< entries below are the members 10i + m
inline constexpr int kDepthRows = 11;             ///< 0 farthest .. 10 nearest
inline constexpr int kDepthColumns = 5;
inline constexpr int kDepthSteps = 16;            ///< sizes of scaled pictures
inline constexpr int kExplosionFrames = 16;
inline constexpr int kZoomSteps = 20;             ///< steps of the opening's zoom

/// A rectangle of the screen: left, top, width, height.
struct FightRect {
    int left = 0, top = 0, width = 0, height = 0;
};

/// Where the panels stand: the factors of the attacker, the defender and flanks, and the area
/// targets, and each panel's rectangle, depth-table kind and scaling factor.
struct RealFightGeometry {
    int factor[3] = {};
    FightRect panel[kRealFightCombatants];
    int tableKind[kRealFightCombatants] = {};   ///< the depth positions
    int depthKind[kRealFightCombatants] = {};   ///< the depth percentages (`ScaleByDepth`)
    int panelFactor[kRealFightCombatants] = {}; ///< positions and panel size
    int scaleFactor[kRealFightCombatants] = {}; ///< scaled member sprites and strips
};
/// The panels on a work rectangle (left, top, width, height).
RealFightGeometry ComputeRealFightGeometry(const FightRect& work, bool areaLayout);
/// The depth grid: the centre of column c of row r, and the depth percentage of row r.
int DepthCentreX(int row, int column, int factor);
int DepthCentreY(int row, int factor);
int DepthPercent(int row, int factor);

/// `GetFormationCell`: row × 16 + column of member `member` of `count` (0 outside 1..10).
int GetFormationCell(int count, int member, int sideFlag);
/// The background file of a terrain code (the terrain byte's low six bits) for a target class.
const char* FightBackgroundFile(int terrain, int targetClass);
/// The hit picture class (1, 3 or 5) and the layer (0..3) of a target class.
struct HitClassLayer {
    int hitClass = 3;
    int layer = 1;
};
HitClassLayer HitClassOfTarget(int targetClass);
/// Frames side by side in explosion picture n (0 for none).
int EffectFrameCount(int picture);
/// The animation style 0..4 of a weapon's effect kind (0 outside 0..39).
int WeaponAnimationStyle(int effectKind);
/// The style a shooter fires with: +10 for a single member shooting at more than 2; styles
/// 4 and 14 only for helicopters and aircraft (layers 2 and 3), others as 1 and 11; none for
/// the area layout's targets.
int ShooterStyle(int effectKind, int membersBefore, int shotCount, int layer, bool styleless);

// Sprite kinds.
enum RealFightSpriteKind : uint8_t { kSpriteFree = 0, kSpriteMember = 1, kSpriteExplosion = 2, kSpriteStrip = 3 };
/// `RealFightSprite`.
struct RealFightSprite {
    uint8_t kind = kSpriteFree;
    uint8_t picture = 0;    ///< a member's combatant, else the explosion picture
    uint8_t frame = 0;
    uint8_t frames = 0;
    uint8_t layer = 0;
    uint8_t panel = 0;
    uint8_t column = 0;
    uint8_t row = 0;
};

// Event kinds.
enum RealFightEventKind : uint8_t {
    kEventFree = 0,
    kEventExplosion = 1,
    kEventFlash = 2,
    kEventShot = 3,
    kEventShotAtTarget = 4,
    kEventMember = 5,
    kEventSound = 8,
    kEventRemoval = 9,
};
struct FightCell {
    int8_t panel = 0, column = 0, row = 0;
    bool operator==(const FightCell&) const = default;
};
/// `RealFightEvent`.
struct RealFightEvent {
    uint8_t kind = kEventFree;
    uint8_t direction = 0;  ///< the shooter's side flag
    uint8_t counter = 0;    ///< ticks run; a sound's kind; a removal's member
    uint8_t limit = 0;      ///< frames of its picture
    uint8_t picture = 0;
    int16_t delay = 0;
    uint8_t hold = 0;       ///< a sound's number; a member's home flight flag
    uint8_t sprite = 0xFF;  ///< its sprite, 0xFF none
    uint8_t shooter = 0;    ///< combatant that made it
    uint8_t startFrame = 0;
    bool started = false;
    FightCell cell, target, home;
};

/// `RealFightCombatant`.
struct RealFightCombatant {
    bool hasUnit = false;
    int members = 0;        ///< shown, at most 10
    int sideFlag = 0;       ///< 1 the attacker's side
    int hitClass = 3;
    int shotPicture = 0;
    int flashKind = 0;
    int opponent = -1;
    int unitType = 0;
    int unitPicture = 0;
    int series = 0;
    int targetClass = 0;
    int layer = 1;
    int weapon = 0;
    char typeName[25] = {};
    uint32_t present = 0;   ///< bit m: member m stands
    int hexX = -1, hexY = -1;
    int pointX = 0, pointY = 0;  ///< screen point of its hex; 0, 0 none
    int terrain = 0;
};

/// The whole scene of one show.
struct RealFightScene {
    bool areaLayout = false;
    int count = 4;
    FightSlot rows[kFightSlotCount] = {};
    RealFightGeometry geometry;
    RealFightCombatant combatants[kRealFightCombatants];
    RealFightSprite sprites[kRealFightSprites];
    RealFightEvent events[kRealFightEvents];
    int subStep = 0;
    int eventsMade = 0;
    bool changed[kRealFightCombatants] = {};     ///< to be recomposed
    bool fullRedraw[kRealFightCombatants] = {};  ///< invalidated whole
};
RealFightScene& TheRealFightScene();

/// Steps 1..3 of the set-up without pictures: the combatants of the row copy, their member
/// sprites and the fire orders of rows 2.. . Screen points come from the view map.
void BuildRealFightScene(const FightSlot* rows, bool areaLayout, const FightRect& work);
/// `GetMemberCell`.
FightCell GetMemberCell(int combatant, int member);
/// `BuildFireEvents`: the events of combatant k's fire.
void BuildFireEvents(int k);
/// `StepRealFight` (phase 0..4): one tick; answers the events still running.
int StepRealFight(int phase);
/// `PlayFightSound` (kind 0..7, number).
void PlayFightSound(int kind, int number);
/// The first combatant of rows 0..3 that fires in phase p (fire order p - 1), or -1.
int ShooterOfPhase(int phase);
