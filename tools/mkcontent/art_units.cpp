// Unit silhouettes from above and from the side, by kind.
#include "tools/mkcontent/art_units.h"

#include <array>
#include <vector>

#include <QPolygonF>
#include <QTransform>

namespace mkcontent {

namespace {

using K = UnitKind;

/// Looks by picture number (the design number of the unit table).
const std::array<UnitLook, kUnitPictures> kLooks = {{
    {K::None, 0, 0},
    {K::Fighter, 0.80, 0.50}, {K::Fighter, 0.85, 0.75}, {K::Fighter, 0.80, 0.20}, {K::Bomber, 1.00, 0.40},
    {K::Fighter, 0.85, 0.45}, {K::Fighter, 0.80, 0.55}, {K::Transport, 0.90, 0.0}, {K::Transport, 1.00, 1.0},
    {K::Fighter, 0.75, 0.85}, {K::Patrol, 0.90, 0.0}, {K::Awacs, 0.95, 0.0}, {K::Fighter, 0.80, 0.30},
    {K::Transport, 0.95, 0.5}, {K::Patrol, 0.70, 0.0}, {K::Fighter, 0.80, 0.50},
    {K::AttackHeli, 0.90, 0.0}, {K::AttackHeli, 0.70, 1.0}, {K::UtilityHeli, 0.90, 1.0}, {K::UtilityHeli, 0.85, 0.0},
    {K::TandemHeli, 1.00, 0.0},
    {K::Tank, 0.90, 0.7}, {K::Wheeled, 0.70, 0.0}, {K::Ifv, 0.85, 0.3}, {K::Wheeled, 0.85, 1.0},
    {K::Artillery, 0.95, 0.8}, {K::Rocket, 0.90, 0.0}, {K::AntiAir, 0.85, 0.0}, {K::HeavyTank, 1.00, 0.9},
    {K::Missile, 0.90, 1.0}, {K::Missile, 0.80, 0.0}, {K::Engineer, 0.85, 0.0}, {K::Truck, 0.85, 0.0},
    {K::Artillery, 1.00, 1.0},
    {K::Infantry, 1.0, 0.0}, {K::Infantry, 1.0, 1.0}, {K::Infantry, 1.0, 2.0}, {K::Infantry, 1.0, 3.0},
    {K::Infantry, 1.0, 4.0}, {K::Infantry, 1.0, 5.0}, {K::Infantry, 1.0, 6.0},
    {K::Ifv, 0.85, 0.0}, {K::Truck, 0.90, 1.0},
    {K::Amphibious, 0.90, 0.0}, {K::Freighter, 0.90, 0.0}, {K::Freighter, 0.95, 1.0}, {K::Carrier, 1.00, 0.0},
    {K::Submarine, 0.85, 0.0}, {K::Submarine, 1.00, 1.0}, {K::Warship, 0.85, 1.0}, {K::Warship, 1.00, 2.0},
    {K::Warship, 0.70, 0.0}, {K::Submarine, 0.85, 2.0},
    {K::Emplacement, 1.0, 0.0}, {K::Emplacement, 1.0, 1.0}, {K::Radar, 1.0, 0.0}, {K::Radar, 0.9, 1.0},
    {K::Tank, 0.85, 0.5}, {K::Wheeled, 0.80, 0.5}, {K::Fighter, 0.85, 0.6}, {K::Warship, 0.80, 1.0},
    {K::UtilityHeli, 0.85, 0.5}, {K::Truck, 0.80, 0.0}, {K::Infantry, 1.0, 0.0},
}};

// Lets the shapes below be written as bare coordinate pairs. They share one frame: the origin is
// the centre of the unit, the nose points to positive x, y grows downwards, and a full-size unit
// reaches about 1 in each direction.
QPolygonF Poly(std::initializer_list<QPointF> points) { return QPolygonF(points); }

QPainterPath FromPolygon(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    // addPolygon leaves the outline open, so the edge from the last point back to the first has to
    // be added here for strokes to go all the way round.
    path.closeSubpath();
    return path;
}

/// Mirror-symmetric outline from its upper half (points from nose to tail, y ≤ 0).
QPainterPath Symmetric(std::initializer_list<QPointF> upper)
{
    QPolygonF poly(upper);
    // Walks the points backwards from tail to nose and adds each with y negated, so the outline
    // returns along the other side to where it began. The decrement comes first because end()
    // can't be read, and an empty list skips the loop. Points on the axis appear twice, which only
    // adds an edge of no length.
    for (auto it = upper.end(); it != upper.begin();) {
        --it;
        poly << QPointF(it->x(), -it->y());
    }
    return FromPolygon(poly);
}

/// The union of overlapping parts: a turret on its hull stays filled.
QPainterPath Merged(QPainterPath path)
{
    // The rule must be set before simplified(), which uses it to decide whether an overlap is
    // inside. The result is back on the odd-even rule, so code that adds another part afterwards,
    // as the AntiAir and Engineer cases do, has to pass the path through Merged again.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

// Scales about the origin, so the unit stays centred: a nose at 1.0 with size 0.8 ends at 0.8.
// Width shrinks along with length, unlike in the vehicle shapes, which apply the size to their
// length only.
QPainterPath Scaled(const QPainterPath& path, double s)
{
    return QTransform::fromScale(s, s).map(path);
}

// ---- from above ----

QPainterPath TopPlane(double sweep, double span, double body)
{
    // Sweep moves the wing tip back while the wing root stays between 0.25 and -0.35. With sweep
    // 0.5 the tip is -0.375, so its edge runs from -0.275 to -0.525. Span and body are half
    // widths, as only the upper half is listed.
    const double tip = -0.15 - sweep * 0.45;
    return Symmetric({{1.0, 0.0}, {0.75, -body}, {0.25, -body}, {tip + 0.1, -span}, {tip - 0.15, -span},
                      {-0.35, -body}, {-0.6, -body}, {-0.85, -0.38}, {-0.98, -0.38}, {-0.92, 0.0}});
}

QPainterPath TopStraightWing(double span, double body, int engines)
{
    QPainterPath p = Symmetric({{1.0, 0.0}, {0.85, -body}, {0.2, -body}, {0.15, -span}, {-0.12, -span},
                                {-0.1, -body}, {-0.7, -body * 0.8}, {-0.82, -0.36}, {-0.95, -0.36}, {-0.95, 0.0}});
    for (int e = 0; e < engines; ++e) {
        // Engines come in pairs: e % 2 picks the side and the integer division e / 2 picks how far
        // out. With span 0.95, four engines sit at about -0.33, 0.33, -0.62 and 0.62. An odd count
        // would leave one side short.
        const double y = span * (0.35 + 0.3 * (e / 2)) * (e % 2 ? 1 : -1);
        p.addEllipse(QPointF(0.22, y), 0.14, 0.07);
    }
    return Merged(p);
}

QPainterPath TopHeli(double size, bool tandem)
{
    QPainterPath p;
    p.addEllipse(QPointF(0.2, 0), 0.45 * size, 0.2 * size);
    p.addRect(QRectF(-0.9 * size, -0.05, 0.9 * size, 0.1));
    p.addRect(QRectF(-0.95 * size, -0.22, 0.1, 0.44));
    QPainterPath rotor;
    const double r = 0.75 * size;
    // The hub positions don't scale with size. At size 1 the tandem discs have radius 0.45 around
    // ±0.55, so they keep clear of each other and reach exactly 1.0 at either end.
    const std::vector<QPointF> hubs = tandem ? std::vector<QPointF>{{0.55, 0}, {-0.55, 0}} : std::vector<QPointF>{{0.15, 0}};
    const double radius = r * (tandem ? 0.6 : 1.0);
    for (const QPointF c : hubs) {
        // Two circles around one hub, 0.06 apart in radius, leave a thin ring under the odd-even
        // rule set below.
        rotor.addEllipse(c, radius, radius);
        rotor.addEllipse(c, radius - 0.06, radius - 0.06);
    }
    rotor.setFillRule(Qt::OddEvenFill);
    // The ring is united with the finished body instead of being added to p, because the winding
    // rule in Merged would fill the whole disc and hide the helicopter.
    return Merged(p).united(rotor);
}

QPainterPath TopTracked(double length, double width, double turret, double barrel)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(-length, -width, 2 * length, 2 * width), 0.08, 0.08);
    // A turret of 0 drops the barrel as well, which is how the rocket and missile carriers get a
    // bare hull for their own launch box.
    if (turret > 0) {
        p.addEllipse(QPointF(-0.05, 0), turret, turret);
        p.addRect(QRectF(0, -0.05, barrel, 0.1));
    }
    return Merged(p);
}

QPainterPath TopShip(double length, double beam, bool flatDeck)
{
    // The flight deck hangs over further on one side, 1.2 beam against 1 beam, so it is listed in
    // full instead of being mirrored by Symmetric.
    if (flatDeck)
        return FromPolygon(Poly({{length, -beam * 0.5}, {length * 0.8, -beam * 1.2}, {-length, -beam * 1.2},
                                 {-length, beam}, {length * 0.7, beam}, {length, beam * 0.3}}));
    return Symmetric({{length, 0.0}, {length * 0.55, -beam}, {-length * 0.85, -beam}, {-length, -beam * 0.7}, {-length, 0.0}});
}

QPainterPath TopInfantry(double variant)
{
    QPainterPath p;
    for (const QPointF c : {QPointF(0.3, -0.52), QPointF(-0.4, 0.0), QPointF(0.3, 0.52)}) {
        p.addEllipse(c, 0.3, 0.3);
        p.addRect(QRectF(c.x(), c.y() - 0.07, 0.62, 0.14));
    }
    // From above only this threshold looks at the variant, so variants 0 to 4 give the same icon
    // and 5 and 6 share the one with the tube.
    if (variant >= 5)  // a launcher tube over the shoulder
        p.addRect(QRectF(-0.6, -0.12, 0.9, 0.24));
    return Merged(p);
}

// ---- from the side ----

QPainterPath SidePlane(double sweep, double length, bool bigBody)
{
    // Half the height of the fuselage. The outline can't come from Symmetric because the fin
    // stands on the upper side only; sweep just raises the fin's top a little, by 0.1 at most for
    // a sweep of 1.
    const double h = bigBody ? 0.22 : 0.14;
    QPainterPath p = FromPolygon(Poly({{length, 0.1}, {length * 0.6, -h}, {-length * 0.6, -h}, {-length * 0.8, -0.55 - sweep * 0.1},
                                       {-length * 0.98, -0.55 - sweep * 0.1}, {-length * 0.92, 0.05}, {-length * 0.4, h},
                                       {length * 0.6, h}}));
    p.addEllipse(QPointF(length * 0.45, -h), 0.18, 0.1);  // canopy or cockpit
    return Merged(p);
}

// Only the fuselage and tail follow the size. The rotor, mast and skids keep fixed places, so
// helicopters of different sizes share the same rotor line and skid height.
QPainterPath SideHeli(double size, bool tandem)
{
    QPainterPath p;
    p.addEllipse(QPointF(0.15, 0.1), 0.6 * size, 0.36 * size);
    p.addRect(QRectF(-0.95 * size, -0.02, 0.8 * size, 0.16));
    p.addRect(QRectF(-0.98 * size, -0.25, 0.1, 0.35));
    p.addRect(QRectF(-0.8, -0.32, 1.6, 0.05));   // rotor blades seen edge on
    p.addRect(QRectF(0.1, -0.32, 0.06, 0.18));  // mast
    if (tandem)
        p.addRect(QRectF(-0.75, -0.32, 0.06, 0.3));
    p.addRect(QRectF(-0.2, 0.38, 0.7, 0.04));  // skids
    return Merged(p);
}

QPainterPath SideTracked(double length, double turretHeight, double barrel, double barrelRise)
{
    QPainterPath p = FromPolygon(Poly({{length, 0.3}, {length * 0.85, 0.05}, {-length, 0.05}, {-length, 0.45},
                                       {length * 0.85, 0.62}}));
    // The tracks end at y 0.85, which sets the ground line: MemberPicture puts it at 13.5 + 0.85 ×
    // 21 = 31.35, inside the bottom row of the 32 high picture. Moving this line lifts or sinks
    // the tracked vehicles.
    p.addRoundedRect(QRectF(-length * 0.95, 0.5, length * 1.9, 0.35), 0.15, 0.15);  // tracks
    if (turretHeight > 0) {
        p.addPolygon(Poly({{-0.45, 0.05}, {-0.35, 0.05 - turretHeight}, {0.35, 0.05 - turretHeight}, {0.5, 0.05}}));
        // The barrel is built lying at the origin, turned there and then moved to the turret's
        // front; Qt applies the last call, the rotation, to the points first. The angle is negated
        // because positive angles turn downwards here. For AntiAir, with 45 degrees and length
        // 0.6, the muzzle ends near (0.77, -0.52).
        p.addPolygon(QTransform().translate(0.35, 0.05 - turretHeight * 0.6).rotate(-barrelRise).map(
            QPolygonF(QRectF(0, -0.04, barrel, 0.08))));
    }
    return Merged(p);
}

QPainterPath SideWheeled(double length, double height, bool cab)
{
    QPainterPath p;
    // The body's underside stays at y 0.6 and height grows upwards, so a taller vehicle keeps its
    // wheels in place. The wheels reach 0.68 + 0.17 = 0.85, the same ground line as the tracks.
    p.addRoundedRect(QRectF(-length, 0.6 - height, 2 * length, height), 0.08, 0.08);
    if (cab)
        p.addRoundedRect(QRectF(length * 0.45, 0.6 - height - 0.25, length * 0.5, height + 0.25), 0.06, 0.06);
    for (double x : {-length * 0.7, 0.0, length * 0.7})
        p.addEllipse(QPointF(x, 0.68), 0.17, 0.17);
    return Merged(p);
}

QPainterPath SideShip(double length, double freeboard, int turrets, bool flatDeck)
{
    // Freeboard lifts the deck while the keel stays at 0.55. The stern rises by only 0.7 of it,
    // which leaves the bow higher: with 0.12 the bow is at 0.08 and the stern at 0.116.
    QPainterPath p = FromPolygon(Poly({{length, 0.2 - freeboard}, {length * 0.8, 0.55}, {-length * 0.95, 0.55}, {-length, 0.2 - freeboard * 0.7}}));
    if (flatDeck) {
        p.addRect(QRectF(-length * 1.0, 0.15 - freeboard, length * 2.0, 0.1));
        p.addRect(QRectF(length * 0.1, -0.25 - freeboard, 0.25, 0.4));
    } else {
        p.addRect(QRectF(-0.35, -0.1 - freeboard, 0.55, 0.35));
        p.addRect(QRectF(-0.12, -0.5 - freeboard, 0.06, 0.45));  // mast
        for (int t = 0; t < turrets; ++t) {
            // Turrets line up from the bow towards the stern, the first at 0.55 of the length and
            // the second at 0.25. A flat deck never gets here, so its turret count is ignored.
            const double x = length * (0.55 - 0.3 * t);
            p.addRect(QRectF(x - 0.08, 0.1 - freeboard, 0.16, 0.12));
            p.addRect(QRectF(x, 0.12 - freeboard, 0.22, 0.04));
        }
    }
    return Merged(p);
}

QPainterPath SideSubmarine(double length, bool surfaced)
{
    QPainterPath p;
    // The hull, tower and stern plate are all placed relative to this value, so changing it moves
    // the boat as a whole.
    const double waterline = surfaced ? 0.35 : 0.2;
    p.addRoundedRect(QRectF(-length, waterline - 0.15, 2 * length, 0.3), 0.15, 0.15);
    p.addRoundedRect(QRectF(0.05, waterline - 0.42, 0.3, 0.3), 0.06, 0.06);
    p.addRect(QRectF(-length - 0.05, waterline - 0.2, 0.08, 0.4));
    return Merged(p);
}

QPainterPath SideSoldier(double x, double variant)
{
    QPainterPath p;
    p.addEllipse(QPointF(x, -0.45), 0.12, 0.12);
    p.addRoundedRect(QRectF(x - 0.13, -0.32, 0.26, 0.5), 0.06, 0.06);
    p.addPolygon(Poly({{x - 0.12, 0.16}, {x - 0.22, 0.62}, {x - 0.1, 0.62}, {x, 0.3}, {x + 0.1, 0.62}, {x + 0.22, 0.62}, {x + 0.12, 0.16}}));
    if (variant >= 5)
        p.addRect(QRectF(x - 0.35, -0.35, 0.7, 0.09));  // launcher on the shoulder
    else
        p.addRect(QRectF(x, -0.15, 0.42, 0.05));  // rifle
    // The exact comparison works because the table holds whole numbers for infantry and 2.0 has an
    // exact floating-point form. The path is returned unmerged, as SideInfantry merges both
    // soldiers at once.
    if (variant == 2.0)
        p.addEllipse(QPointF(x, -0.95), 0.35, 0.2);  // parachute canopy of the paratroops
    return p;
}

// The figures stand 0.8 apart, enough for the widest additions: parachutes and launcher tubes
// reach 0.35 to each side, which leaves a gap of 0.1 between them.
QPainterPath SideInfantry(double variant)
{
    QPainterPath p;
    p.addPath(SideSoldier(-0.45, variant));
    p.addPath(SideSoldier(0.35, variant));
    return Merged(p);
}

}  // namespace

UnitLook LookOfPicture(int n)
{
    // Picture 0 and numbers outside the table fall back to entry 21, a tank, so callers get a
    // drawable look and never the None entry.
    if (n <= 0 || n >= kUnitPictures)
        return kLooks[size_t(21)];
    return kLooks[size_t(n)];
}

// Sorts kinds into 0 for air, 1 for ground and 2 for sea. BodyColour uses the result as an index
// into three colours, so a fourth value would need a fourth colour there. A new kind counts as
// ground until it is listed here.
int DomainOf(UnitKind kind)
{
    switch (kind) {
    case K::Fighter: case K::Bomber: case K::Transport: case K::Awacs: case K::Patrol:
    case K::AttackHeli: case K::UtilityHeli: case K::TandemHeli:
        return 0;
    case K::Carrier: case K::Warship: case K::Amphibious: case K::Freighter: case K::Submarine:
        return 2;
    default:
        return 1;
    }
}

// Not every kind reads its size: HeavyTank, Artillery, AntiAir, Engineer, Carrier, Amphibious,
// Infantry, Emplacement and Radar have fixed dimensions. Editing their size in the table changes
// nothing here; the two artillery entries, 0.95 and 1.00, give the same outline.
QPainterPath TopShape(const UnitLook& look)
{
    const double s = look.size;
    switch (look.kind) {
    case K::Fighter: return Scaled(TopPlane(look.variant, 0.75, 0.11), s);
    case K::Bomber: return Scaled(TopPlane(0.6, 0.95, 0.14), s);
    case K::Transport: return Scaled(TopStraightWing(0.95, 0.14, look.variant > 0.7 ? 4 : 2), s);
    case K::Patrol: return Scaled(TopStraightWing(0.9, 0.12, 4), s);
    case K::Awacs: {
        QPainterPath p = TopStraightWing(0.95, 0.13, 4);
        p.addEllipse(QPointF(-0.3, 0), 0.32, 0.32);
        return Scaled(Merged(p), s);
    }
    case K::AttackHeli: return TopHeli(s * 0.95, false);
    case K::UtilityHeli: return TopHeli(s, false);
    case K::TandemHeli: return TopHeli(s, true);
    case K::Tank: return TopTracked(0.78 * s, 0.52, 0.34, 1.05);
    case K::HeavyTank: return TopTracked(0.82, 0.6, 0.4, 1.05);
    case K::Ifv: return TopTracked(0.9 * s, 0.52, 0.26, 0.5);
    case K::Artillery: return TopTracked(0.75, 0.5, 0.3, 1.05);
    case K::AntiAir: {
        QPainterPath p = TopTracked(0.85, 0.52, 0.34, 0.0);
        p.addRect(QRectF(0, -0.2, 0.6, 0.07));
        p.addRect(QRectF(0, 0.13, 0.6, 0.07));
        return Merged(p);
    }
    case K::Rocket: case K::Missile: {
        QPainterPath p = TopTracked(0.9 * s, 0.52, 0, 0);
        // TopDetails repeats this rectangle to draw the edge of the launch box, so both must be
        // changed together.
        p.addRect(QRectF(-0.75, -0.38, 1.1, 0.76));
        return Merged(p);
    }
    case K::Engineer: {
        QPainterPath p = TopTracked(0.8, 0.52, 0.26, 0.4);
        p.addRect(QRectF(0.82, -0.66, 0.16, 1.32));  // dozer blade
        return Merged(p);
    }
    case K::Wheeled: case K::Truck: {
        QPainterPath p;
        p.addRoundedRect(QRectF(-0.92 * s, -0.46, 1.84 * s, 0.92), 0.18, 0.18);
        // The kind is checked as well as the variant, because a truck with variant 0 would
        // otherwise get a gun. Among the wheeled entries 0.0 and 0.5 carry the turret and 1.0
        // doesn't.
        if (look.kind == K::Wheeled && look.variant < 0.7) {
            p.addEllipse(QPointF(0, 0), 0.26, 0.26);
            p.addRect(QRectF(0, -0.05, 0.7, 0.1));
        }
        return Merged(p);
    }
    case K::Infantry: return TopInfantry(look.variant);
    case K::Carrier: return TopShip(0.98, 0.32, true);
    case K::Warship: return TopShip(0.98 * s, 0.27, false);
    case K::Amphibious: return TopShip(0.9, 0.3, false);
    case K::Freighter: return TopShip(0.9 * s, 0.27, false);
    case K::Submarine: return Symmetric({{0.95 * s, 0.0}, {0.8 * s, -0.16}, {-0.7 * s, -0.16}, {-0.98 * s, 0.0}});
    case K::Emplacement: {
        QPainterPath p;
        p.addEllipse(QPointF(0, 0), 0.6, 0.6);
        p.addRect(QRectF(0, -0.08, 0.95, 0.16));
        if (look.variant > 0.5)
            p.addRect(QRectF(0, 0.2, 0.8, 0.1));
        return Merged(p);
    }
    case K::Radar: {
        QPainterPath p;
        p.addRect(QRectF(-0.55, -0.55, 1.1, 1.1));
        QPainterPath dish;
        dish.addEllipse(QPointF(0, 0), 0.75, 0.3);
        return Merged(p).united(dish);
    }
    // With no default label, a compiler can warn when a new kind has no case. A kind without one
    // leaves the switch and gets the empty path below.
    case K::None: break;
    }
    return {};
}

// Returns lines to be stroked, not an area to fill. TroopIcon keeps a detail pixel only where the
// filled shape is also set, so parts of a line beyond the silhouette don't show in the icon.
QPainterPath TopDetails(const UnitLook& look)
{
    QPainterPath d;
    switch (DomainOf(look.kind)) {
    case 0:
        d.addEllipse(QPointF(0.55 * look.size, 0), 0.14, 0.05);  // cockpit
        break;
    case 2:
        if (look.kind == K::Carrier) {
            d.moveTo(0.7, -0.1);
            d.lineTo(-0.8, 0.2);
        } else {
            d.addRect(QRectF(-0.25, -0.07, 0.4, 0.14));  // superstructure
        }
        break;
    default: {
        // Ground vehicles: the turret ring and the barrel's line; wheeled ones their cab.
        double turret = 0;
        // These radii follow the turrets that TopShape passes to TopTracked. For Tank, HeavyTank
        // and Artillery the ring is 0.02 larger, such as 0.36 around 0.34, which puts it on the
        // hull just outside the turret. Kinds left at 0 go on to the cab line or launch box below.
        switch (look.kind) {
        case K::Tank: turret = 0.36; break;
        case K::HeavyTank: turret = 0.42; break;
        case K::Ifv: case K::Engineer: turret = 0.26; break;
        case K::Artillery: turret = 0.32; break;
        case K::AntiAir: turret = 0.34; break;
        default: break;
        }
        if (turret > 0) {
            d.addEllipse(QPointF(-0.05, 0), turret, turret);
        } else if (look.kind == K::Wheeled || look.kind == K::Truck) {
            d.moveTo(0.45 * look.size, -0.4);
            d.lineTo(0.45 * look.size, 0.4);
        } else if (look.kind == K::Rocket || look.kind == K::Missile) {
            d.addRect(QRectF(-0.75, -0.38, 1.1, 0.76));
        }
        break;
    }
    }
    return d;
}

// Uses the same table entry as TopShape but its own proportions, so a change to a kind's shape
// usually has to be made in both. Awacs takes its size from the table only in the view from above.
QPainterPath SideShape(const UnitLook& look)
{
    const double s = look.size;
    switch (look.kind) {
    case K::Fighter: return SidePlane(look.variant, 0.95 * s, false);
    case K::Bomber: case K::Transport: case K::Patrol: return SidePlane(0.3, 0.98 * s, true);
    case K::Awacs: {
        QPainterPath p = SidePlane(0.3, 0.95, true);
        p.addRoundedRect(QRectF(-0.6, -0.45, 0.6, 0.12), 0.06, 0.06);
        p.addRect(QRectF(-0.35, -0.35, 0.08, 0.15));
        return Merged(p);
    }
    case K::AttackHeli: return SideHeli(0.85 * s, false);
    case K::UtilityHeli: return SideHeli(s, false);
    case K::TandemHeli: return SideHeli(s, true);
    case K::Tank: return SideTracked(0.75 * s, 0.22, 0.75, 0);
    case K::HeavyTank: return SideTracked(0.85, 0.26, 0.8, 0);
    case K::Ifv: return SideTracked(0.75 * s, 0.16, 0.35, 0);
    case K::Artillery: return SideTracked(0.75, 0.26, 0.95, 25);
    case K::AntiAir: return SideTracked(0.75, 0.24, 0.6, 45);
    case K::Rocket: case K::Missile: {
        QPainterPath p = SideTracked(0.75 * s, 0.0, 0, 0);
        // The launch box is turned about its rear end by 30 degrees, front upwards, and then set
        // on the hull at (-0.6, -0.05). Its upper front corner ends near (0.12, -0.81).
        p.addPolygon(QTransform().translate(-0.6, -0.05).rotate(-30).map(QPolygonF(QRectF(0, -0.3, 1.0, 0.28))));
        return Merged(p);
    }
    case K::Engineer: {
        QPainterPath p = SideTracked(0.7, 0.18, 0.3, 0);
        // The blade ends at y 0.8, slightly above the 0.85 where the tracks touch the ground.
        p.addRect(QRectF(0.7, 0.25, 0.14, 0.55));
        return Merged(p);
    }
    case K::Wheeled: return SideWheeled(0.75 * s, 0.45, false);
    case K::Truck: return SideWheeled(0.8 * s, 0.5, true);
    case K::Infantry: return SideInfantry(look.variant);
    case K::Carrier: return SideShip(0.98, 0.15, 0, true);
    // The variant is cut to a whole number and raised by one, so variant 0 still asks for one
    // turret and variant 2 for three.
    case K::Warship: return SideShip(0.98 * s, 0.12, int(look.variant) + 1, false);
    case K::Amphibious: return SideShip(0.92, 0.25, 0, false);
    case K::Freighter: return SideShip(0.92 * s, 0.2, 0, false);
    case K::Submarine: return SideSubmarine(0.95 * s, look.variant > 1.5);
    case K::Emplacement: {
        QPainterPath p;
        p.addRoundedRect(QRectF(-0.7, 0.1, 1.4, 0.5), 0.2, 0.2);
        p.addPolygon(QTransform().translate(0.1, 0.15).rotate(look.variant > 0.5 ? -50 : -15).map(QPolygonF(QRectF(0, -0.05, 0.85, 0.1))));
        return Merged(p);
    }
    case K::Radar: {
        QPainterPath p;
        p.addRect(QRectF(-0.5, 0.1, 1.0, 0.5));
        p.addRect(QRectF(-0.05, -0.35, 0.1, 0.45));
        p.addEllipse(QPointF(0, -0.45), 0.45, 0.15);
        return Merged(p);
    }
    case K::None: break;
    }
    return {};
}

// Gives one lengthwise line chosen by domain, and nothing for infantry. Only the aircraft line
// follows the size. MemberPicture strokes it after the body fill and before the outline, so the
// outline is drawn over it where they cross.
QPainterPath SideDetails(const UnitLook& look)
{
    QPainterPath d;
    if (DomainOf(look.kind) == 0) {
        d.moveTo(-0.6 * look.size, 0.0);
        d.lineTo(0.5 * look.size, 0.0);
    } else if (DomainOf(look.kind) == 2) {
        d.moveTo(-0.9, 0.3);
        d.lineTo(0.8, 0.3);
    } else if (look.kind != K::Infantry) {
        d.moveTo(-0.7, 0.45);
        d.lineTo(0.7, 0.45);
    }
    return d;
}

}  // namespace mkcontent
