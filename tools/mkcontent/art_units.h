// The look of every unit design: a silhouette seen from above (icons, marks) and from
// the side (fight pictures), by kind, from one table of readable parameters.
#pragma once

#include <QPainterPath>

namespace mkcontent {

enum class UnitKind {
    None, Fighter, Bomber, Transport, Awacs, Patrol, AttackHeli, UtilityHeli, TandemHeli, Tank, HeavyTank,
    Wheeled, Ifv, Artillery, Rocket, AntiAir, Missile, Engineer, Truck, Infantry, Carrier, Warship,
    Amphibious, Freighter, Submarine, Emplacement, Radar,
};

/// What a design looks like.
struct UnitLook {
    UnitKind kind;   ///< silhouette family
    double size;     ///< relative length, 1 = the largest of its family
    double variant;  ///< family-specific (wing sweep, barrel length, number of turrets, ...)
};

constexpr int kUnitPictures = 64;  ///< picture numbers 1..63 are drawn (0 = none)

/// The look of picture number n (1..63); designs without their own get their family's.
UnitLook LookOfPicture(int n);
/// Domain of a kind: 0 air, 1 ground, 2 sea (colours and backgrounds follow it).
int DomainOf(UnitKind kind);

/// The silhouette seen from above, nose toward +x, in a square of side 2 centred on 0.
QPainterPath TopShape(const UnitLook& look);
/// Lines inside the top silhouette (canopy, turret ring, deck marks).
QPainterPath TopDetails(const UnitLook& look);
/// The silhouette seen from the side, nose toward +x, ground at y = 1, in the same square.
QPainterPath SideShape(const UnitLook& look);
/// Lines inside the side silhouette.
QPainterPath SideDetails(const UnitLook& look);

}  // namespace mkcontent
