// Weapons, shields, helmets and body armour, drawn where they sit on the
// body (see Worn.h) so that a dressed figure keeps its face, hands and legs.
#include "Worn.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Passed to the closing outline call of weapons, shields, helmets and armour alike. The alpha of
// 230 leaves the line slightly see-through over the body.
const Rgba kLine = rgb(20, 15, 12, 230);
const Rgba kWood = rgb(130, 90, 50), kSteel = rgb(200, 205, 215), kIron = rgb(150, 155, 165),
           kWornGold = rgb(225, 185, 65), kLeather = rgb(140, 95, 55);

// ---- weapons: held upright in the left hand, leaning a little outwards ----

// A point along a shaft through the hand: y is the row, the shaft leans `lean`
// pixels outwards per row upwards.
float shaftX(float y, float lean = 0.1f)
{
    // At row 20 the result is the hand's own x, 9.5, whatever the lean, so everything placed
    // through this function lines up with the grip. Rows above the hand move left, away from the
    // body: row 6 with the default lean gives 9.5 - 14 * 0.1 = 8.1.
    return kWeaponHandX - (kWeaponHandY - y) * lean;
}

// Both ends come from shaftX with one lean, so the pole passes through the hand. Callers that
// attach a head ask shaftX for the same row and must pass the same lean if it isn't the default.
void shaft(Canvas& c, float top, float bottom, float width, Rgba col, float lean = 0.1f)
{
    c.line(shaftX(bottom, lean), bottom, shaftX(top, lean), top, width, col);
}

// Builds the blade upwards from the guard at row 18, two rows above the hand's centre, then lays
// grip, guard and pommel over its foot. `length` counts rows above the guard, and `disc` swaps the
// crossbar for a round plate.
void sword(Canvas& c, float length, float width, Rgba blade, Rgba guard, bool curved, bool disc)
{
    const float guardY = 18;
    // The tip leans at 0.2 while the foot of the blade uses 0.1, so the blade tilts more than a
    // pole would. With length 14 the tip is at row 4, x = 9.5 - 16 * 0.2 = 6.3.
    const float tipY = guardY - length, tipX = shaftX(tipY, 0.2f);
    if (curved) { // the saber's edge sweeps outwards towards the point
        // The lower 60 percent is nearly upright and the rest swings out. For length 12 the bend
        // is at row 10.8, x 9.04, and the point at row 6, x 6.7 - 1.5 = 5.2. The second stroke
        // starts on the very point where the first ends, so the two must change together.
        c.line(shaftX(guardY), guardY, shaftX(guardY - length * 0.6f, 0.05f), guardY - length * 0.6f, width, blade);
        c.line(shaftX(guardY - length * 0.6f, 0.05f), guardY - length * 0.6f, tipX - 1.5f, tipY, width - 0.4f, blade);
    } else {
        c.line(shaftX(guardY), guardY, tipX, tipY, width, blade);
        // Narrower blades get no highlight, as a 0.7 pixel streak would take up most of their
        // width. A knife at 2.0 has one, a dagger at 1.8 has not.
        if (width >= 2)
            c.line(shaftX(guardY - 1), guardY - 1, tipX + 0.2f, tipY + 2, 0.7f, shade(blade, 0.45f));
    }
    c.line(kWeaponHandX + 0.2f, guardY + 0.6f, kWeaponHandX + 0.2f, 22.5f, 1.6f, rgb(95, 60, 30)); // the grip
    if (disc)
        c.fillCircle(kWeaponHandX, guardY, 1.8f, guard);
    else
        c.line(kWeaponHandX - 2.6f, guardY + 0.3f, kWeaponHandX + 2.6f, guardY - 0.3f, 1.5f, guard);
    c.fillCircle(kWeaponHandX + 0.2f, 23, 1.1f, guard); // the pommel below the fist
}

void bow(Canvas& c, float half, Rgba wood, bool recurve)
{
    // the belly out to the left, the string on the body's side; the grip in the hand
    const float gripX = kWeaponHandX - 2.2f, gripY = 19.5f, tipX = kWeaponHandX + 1.6f;
    std::vector<float> pts;
    const int steps = 16;
    float px = 0, py = 0;
    for (int i = 0; i <= steps; ++i) {
        // t runs from -90 to +90 degrees. At both ends the cosine is 0 and x is tipX; at i = 8 it
        // is 1 and x is gripX, the point farthest from the body.
        float t = -1.5707963f + 3.1415927f * float(i) / steps;
        float x = tipX - (tipX - gripX) * std::cos(t), y = gripY + half * std::sin(t);
        // The last two points at each end (i = 0, 1, 15 and 16) move 1.2 pixels outwards, which
        // bends the limb tips away from the body.
        if (recurve && (i < 2 || i > steps - 2))
            x -= 1.2f;
        // The first point has no predecessor, so drawing starts at i = 1. The five strokes from i
        // = 6 to 10 are thicker, giving the bow a stout middle and thinner limbs.
        if (i > 0)
            c.line(px, py, x, y, i > 5 && i < 11 ? 2.4f : 1.9f, wood);
        px = x, py = y;
    }
    c.line(tipX, gripY - half, tipX, gripY + half, 0.7f, rgb(235, 235, 225));
    c.fillRect(int(gripX) - 1, int(gripY) - 1, 2, 3, shade(wood, -0.35f)); // the wrapped grip
}

} // namespace

// Chooses the shape by the item's word and the variant by its number, which mostly changes colours
// and sizes. Each branch draws filled parts from back to front, and a single outline at the end
// goes round the whole silhouette. A word that matches no branch gets a plain steel sword.
Canvas wornWeapon(const NameParts& n)
{
    Canvas c(32, 32);
    const std::string& w = n.word;
    const Rgba dark = rgb(95, 95, 105);
    if (w == "schwert" || w == "saebel" || w == "degen") {
        const int k = n.number;
        Rgba blade = k >= 5 ? rgb(225, 230, 245) : k == 1 ? rgb(170, 170, 175) : kSteel;
        // This guard colour only reaches the schwert; saebel and degen pass gold themselves.
        Rgba guard = k == 5 || k == 7 ? kWornGold : k == 9 ? rgb(200, 150, 70) : dark;
        if (w == "saebel")
            sword(c, 12, 2.2f, blade, kWornGold, true, false);
        else if (w == "degen")
            sword(c, 13, 1.1f, rgb(225, 230, 245), kWornGold, false, false), c.ring(kWeaponHandX, 18.5f, 1.6f, 0.8f, kWornGold);
        else
            sword(c, k == 1 ? 11 : k == 9 ? 12 : k == 3 ? 13 : 14, k == 9 ? 2.0f : k == 5 ? 2.6f : 2.3f, blade, guard, false,
                  false);
        // Set after sword(), whose guard stroke would otherwise cover it. The test looks at the
        // number alone, so a saebel or degen numbered 5 gets the gem too.
        if (k == 5) // the champion's blade: a gem in the guard
            c.set(int(kWeaponHandX), 18, rgb(200, 30, 50));
    } else if (w == "knife" || w == "dagger" || w == "rondel" || w == "stiletto") {
        const float length = w == "knife" ? (n.number == 1 ? 5 : 6) : 7;
        const float width = w == "stiletto" ? 1.0f : w == "knife" ? 2.0f : 1.8f;
        const Rgba blade = w == "knife" && n.number == 1 ? rgb(165, 165, 170) : kSteel;
        sword(c, length, width, blade, w == "rondel" ? kWornGold : dark, false, w == "rondel");
    } else if (w == "keule" || w == "knochen" || w == "stock") {
        if (w == "stock") {
            shaft(c, 6, 24, 1.5f, kWood, 0.12f);
            // A side twig that branches off at row 11. It repeats the shaft's lean of 0.12 so that
            // its foot lies on the wood, at x 8.42.
            c.line(shaftX(11, 0.12f), 11, shaftX(11, 0.12f) - 3, 8.5f, 1, kWood);
        } else if (w == "knochen") {
            const Rgba bone = rgb(235, 230, 210);
            shaft(c, 9, 22.5f, 2, bone);
            // Two overlapping knobs at either end, one pixel to each side of the shaft, make the
            // knuckles.
            for (float y : {9.f, 22.5f})
                c.fillCircle(shaftX(y) - 1, y, 1.4f, bone), c.fillCircle(shaftX(y) + 1, y, 1.4f, bone);
        } else {
            shaft(c, 9, 22.5f, 2, kWood);
            if (n.number == 4) { // the mace: an iron head with studs
                c.fillCircle(shaftX(8), 8, 2.8f, kIron);
                // 1.047 is about a third of pi, so the six studs are 60 degrees apart. They are
                // centred on the rim of the head and half of each sticks out.
                for (int i = 0; i < 6; ++i)
                    c.fillCircle(shaftX(8) + std::cos(i * 1.047f) * 2.8f, 8 + std::sin(i * 1.047f) * 2.8f, 0.9f, kSteel);
            } else {
                c.line(shaftX(15), 15, shaftX(7), 7, 4.5f, kWood); // the club thickens to its end
                c.fillCircle(shaftX(7), 7, 2.6f, shade(kWood, 0.1f));
            }
        }
    } else if (w == "hammer" || w == "streitkolben" || w == "morgenstern" || w == "hacke") {
        shaft(c, 6, 23, 1.7f, kWood);
        // The centre of the head, x 8.15 at row 6.5, just below the top of the shaft. All four
        // heads are placed relative to it, so they move with the shaft.
        const float hx = shaftX(6.5f), hy = 6.5f;
        if (w == "hammer") {
            c.fillRect(int(hx) - 4, int(hy) - 2, 8, 4, dark);
            c.fillRect(int(hx) - 4, int(hy) - 2, 8, 1, shade(dark, 0.4f));
        } else if (w == "hacke") {
            c.line(hx - 5.5f, hy + 2, hx, hy - 0.5f, 1.8f, dark);
            c.line(hx, hy - 0.5f, hx + 4, hy + 1.5f, 1.8f, dark);
        } else if (w == "morgenstern") {
            // Eight spikes 45 degrees apart (0.785 is about a quarter of pi), drawn from the
            // centre. The ball painted afterwards hides their inner 2.5 pixels and leaves about
            // 1.7 showing.
            for (int i = 0; i < 8; ++i)
                c.line(hx, hy, hx + std::cos(i * 0.785f) * 4.2f, hy + std::sin(i * 0.785f) * 4.2f, 1, kSteel);
            c.fillCircle(hx, hy, 2.5f, dark);
        } else { // the battlemace: a flanged head
            c.fillEllipse(hx, hy, 2.6f, 3.4f, kIron);
            for (int i = -1; i <= 1; ++i)
                c.line(hx + i * 2.4f, hy - 3, hx + i * 2.4f, hy + 3, 1, kSteel);
        }
    } else if (w == "beil" || w == "axt" || w == "streitaxt" || w == "orkaxt") {
        const bool cleaver = w == "beil", orc = w == "orkaxt";
        const float top = cleaver ? 10 : 4;
        shaft(c, top, 23, 1.7f, orc ? rgb(90, 60, 35) : kWood);
        // The blade polygons are x, y pairs relative to this point and `top`, with negative x
        // offsets pointing away from the body. For the long axes x is 8.0, so the orkaxt's
        // farthest corner, x - 7, lies at column 1; a wider blade would soon run off the picture.
        const float x = shaftX(top + 1);
        const Rgba blade = orc ? rgb(120, 110, 100) : kSteel;
        if (cleaver)
            c.fillPolygon({x + 0.5f, top, x - 5, top + 0.5f, x - 5, top + 6, x + 0.5f, top + 5}, blade);
        else if (orc) // a crude, notched blade
            c.fillPolygon({x, top, x - 4, top - 2.5f, x - 6.5f, top + 1, x - 5.5f, top + 4, x - 7, top + 7, x - 3.5f,
                           top + 10, x, top + 7},
                          blade);
        else {
            // How far the edge stands out from the shaft: x 8 - 6.5 = 1.5, or 3 for the smaller
            // axt numbered 2. The bright edge line below is derived from it and follows along.
            const float reach = w == "axt" && n.number == 2 ? 5.0f : 6.5f;
            c.fillPolygon({x, top + 0.5f, x - reach + 1, top - 1.5f, x - reach, top + 4, x - reach + 1, top + 9.5f, x, top + 7},
                          blade);
            c.line(x - reach + 0.8f, top - 1, x - reach + 0.3f, top + 9, 0.8f, shade(blade, 0.4f));
        }
        if (w == "streitaxt" || (w == "axt" && n.number == 4)) // a second blade, or a spike at the back
            c.fillPolygon({x + 0.5f, top + 1, x + 3.5f, top - 0.5f, x + 3.5f, top + 5.5f, x + 0.5f, top + 5}, blade);
    } else if (w == "speer" || w == "lanze" || w == "hellebarde" || w == "mistgabel" || w == "sense" || w == "hirtenstab") {
        const Rgba wood = w == "speer" && n.number == 1 ? rgb(150, 115, 70) : kWood;
        // Only lanze number 1 is the knight's lance, with a thicker shaft, cone and pennant. Other
        // lanze fall through to the last branch and become pikes.
        const bool lance = w == "lanze" && n.number == 1;
        shaft(c, 2, 30.5f, lance ? 2.2f : 1.5f, wood);
        // The top of the shaft, x = 9.5 - 18 * 0.1 = 7.7, from which the heads below are measured.
        // Little room remains to the left: the sense reaches x - 7.5 = 0.2.
        const float x = shaftX(2);
        if (w == "mistgabel") {
            c.line(x - 2.5f, 4, x + 2.5f, 4, 1.2f, kIron);
            for (int i = -1; i <= 1; ++i)
                c.line(x + i * 2.5f, 4, x + i * 2.5f, 0, 1, kIron);
        } else if (w == "sense") {
            c.line(x, 2, x - 4, 1.5f, 1.8f, kSteel);
            c.line(x - 4, 1.5f, x - 7.5f, 4.5f, 1.4f, kSteel);
        } else if (w == "hirtenstab") {
            c.ring(x - 2, 2.8f, 2.2f, 1.5f, wood);
            // Opens the ring into a crook by clearing columns 0 to 4 on rows 3 to 5, the lower
            // outer part. The shaft near column 7 lies outside the cleared area and stays whole.
            c.erase(0, 3, int(x) - 2, 3);
        } else if (w == "hellebarde") {
            c.fillPolygon({x, 3, x - 5, 2, x - 6, 6, x - 4.5f, 9, x, 7.5f}, kSteel);
            c.fillPolygon({x - 0.8f, 3, x, -1, x + 0.8f, 3}, kSteel);
            c.line(x, 5, x + 2.5f, 4, 1, kSteel);
        } else if (lance) { // a knight's lance: a cone guarding the hand and a pennant
            c.fillPolygon({x - 0.8f, 3, x, -1, x + 0.8f, 3}, kSteel);
            // The cone is upright and centred on the hand's x rather than on the leaning shaft.
            // Its wide end stops at row 18, just above the fist.
            c.fillPolygon({kWeaponHandX - 2.5f, 18, kWeaponHandX + 2.5f, 18, kWeaponHandX + 0.8f, 13, kWeaponHandX - 0.8f, 13},
                          kIron);
            c.fillPolygon({x - 0.5f, 4, x - 6, 5.5f, x - 0.5f, 8}, rgb(200, 40, 40));
        } else {
            const bool pike = w == "lanze";
            const float len = pike ? 4 : 6, half = pike ? 1.0f : 1.6f;
            const Rgba tip = w == "speer" && n.number == 3 ? kWornGold : w == "speer" && n.number == 1 ? rgb(120, 115, 110) : kSteel;
            // A long diamond, widest halfway down: a speer's head runs from row -0.5 to 6 and is
            // 3.2 pixels wide at row 3, a pike's is 4 rows long and 2 pixels wide.
            c.fillPolygon({x, -0.5f, x + half, len * 0.5f, x + 0.4f, len, x - 0.4f, len, x - half, len * 0.5f}, tip);
            if (w == "speer" && n.number == 3)
                c.line(x, len + 1, x - 2.5f, len + 4.5f, 1, rgb(230, 60, 40)); // a tassel
        }
    } else if (w == "bogen") {
        const int k = n.number;
        const Rgba wood = k == 5 ? rgb(60, 40, 75) : k == 3 ? rgb(175, 125, 60) : k == 4 ? rgb(120, 80, 40) : kWood;
        // Measured from the grip at row 19.5, number 4 spans rows 7.5 to 31.5, nearly down to the
        // picture's lower edge, and number 2 only 11.5 to 27.5. Numbers 3 and 5 have the bent
        // tips.
        bow(c, k == 4 ? 12.0f : k == 2 ? 8.0f : 10.0f, wood, k == 3 || k == 5);
    } else if (w == "flasche") { // held by the neck
        c.fillRect(int(kWeaponHandX) - 1, 15, 2, 6, rgb(70, 130, 70, 230));
        c.fillRect(int(kWeaponHandX) - 1, 14, 2, 1, rgb(150, 105, 60));
        // The belly hangs below the fist. Its top, 24.5 - 3.6 = 20.9, meets the neck, which fills
        // rows 15 to 20.
        c.fillEllipse(kWeaponHandX, 24.5f, 2.7f, 3.6f, rgb(70, 130, 70, 230));
        c.set(int(kWeaponHandX) - 1, 23, rgb(190, 230, 190));
    } else {
        sword(c, 12, 2.2f, kSteel, dark, false, false);
    }
    // Comes last so that the line follows the finished silhouette; parts added afterwards would
    // have no edge of their own.
    c.outline(kLine);
    return c;
}

// ---- shields: on the right forearm, clear of the face --------------------

Canvas wornShield(const NameParts& n)
{
    Canvas c(32, 32);
    // Keeps the index inside the table below: 0 or less is drawn as shield 1, anything above 11 as
    // shield 11. Entry 0 of the table is therefore not used and only lets the numbers count from
    // 1.
    const int k = std::clamp(n.number, 1, 11);
    static const Rgba faces[12] = {rgb(0, 0, 0),      rgb(140, 95, 55),   rgb(170, 175, 185), rgb(170, 120, 55),
                                   rgb(160, 40, 40),  rgb(60, 80, 160),   rgb(110, 70, 40),   rgb(150, 100, 60),
                                   rgb(205, 205, 215), rgb(170, 40, 40),  rgb(235, 235, 240), rgb(140, 120, 80)};
    const Rgba face = faces[k], rim = k == 10 || k == 3 ? kWornGold : rgb(110, 110, 120);
    // Two pixels further out than the hand at x 22.5, which leaves more of the torso visible.
    const float cx = 24.5f;
    if (k == 1 || k == 3) { // round
        c.fillCircle(cx + 0.5f, 17, 6, rim);
        c.fillCircle(cx + 0.5f, 17, 4.8f, face);
        if (k == 1) // planks
            for (float x : {cx - 2, cx + 0.5f, cx + 3})
                c.line(x, 12.5f, x, 21.5f, 0.6f, shade(face, -0.3f));
        else
            c.ring(cx + 0.5f, 17, 3, 0.8f, rgb(120, 60, 30));
        // The boss goes on last, over the plank seams or the inner ring.
        c.fillCircle(cx + 0.5f, 17, 1.6f, rim);
    } else if (k == 7) { // oval
        c.fillEllipse(cx, 17.5f, 5, 7.5f, rim);
        c.fillEllipse(cx, 17.5f, 3.9f, 6.4f, face);
        c.fillEllipse(cx, 17.5f, 1.3f, 1.6f, rim);
    } else if (k == 9 || k == 11) { // tall: the scutum and the thureos
        if (k == 9) {
            // Covers columns 21 to 29 and rows 10 to 26. The face is inset by one pixel on every
            // side, and the free columns on the right leave space for the outline.
            c.fillRect(21, 10, 9, 17, rim);
            c.fillRect(22, 11, 7, 15, face);
            c.fillRect(22, 18, 7, 1, kWornGold);
            c.fillCircle(25.5f, 18.5f, 1.6f, kWornGold);
        } else {
            c.fillEllipse(cx + 0.5f, 18.5f, 5, 8.5f, rim);
            c.fillEllipse(cx + 0.5f, 18.5f, 4, 7.5f, face);
            c.fillRect(24, 11, 2, 15, shade(face, -0.3f));
        }
    } else if (k == 5) { // kite
        c.fillPolygon({19.5f, 10.5f, 29.5f, 10.5f, 29.5f, 15, 24.5f, 28, 19.5f, 15}, rim);
        c.fillPolygon({20.7f, 11.7f, 28.3f, 11.7f, 28.3f, 15, 24.5f, 25.5f, 20.7f, 15}, face);
        c.fillRect(24, 12, 1, 11, rgb(240, 230, 200));
    } else { // heater shields
        // Numbers 2, 4, 6, 8 and 10 arrive here. The sides run straight down to row 17 and then
        // close to a point at row 25.5. Number 2 has no emblem and gets just the small glint in
        // the last branch.
        c.fillPolygon({19.5f, 10.5f, 29.5f, 10.5f, 29.5f, 17, 24.5f, 25.5f, 19.5f, 17}, rim);
        c.fillPolygon({20.7f, 11.7f, 28.3f, 11.7f, 28.3f, 17, 24.5f, 23.8f, 20.7f, 17}, face);
        if (k == 8 || k == 10) // the knight's and the paladin's cross
            c.fillRect(24, 12, 1, 10, k == 10 ? kWornGold : rgb(240, 230, 200)),
                c.fillRect(21, 15, 7, 1, k == 10 ? kWornGold : rgb(240, 230, 200));
        else if (k == 4) // the dragonshield's golden sun
            c.fillCircle(24.5f, 16, 2.3f, kWornGold);
        else if (k == 6) // the mercenaries' band
            c.line(21, 12, 28, 20, 1.6f, rgb(170, 30, 30));
        else
            c.line(21.5f, 12.5f, 23, 12.5f, 1, shade(face, 0.4f));
    }
    c.outline(kLine);
    return c;
}

// ---- helmets: over the crown of the head, the eyes left free -------------

namespace {

// The crown of the head, from the brim (row `bottom` is free) upwards.
void cap(Canvas& c, Rgba col, int bottom)
{
    // Drawn on a canvas of its own because the erase clears full rows and would also take away
    // anything already on `c`. The ellipse reaches from row 1.3 to 9.9; a `bottom` of 6 keeps the
    // rows down to 5, two above the eyes.
    Canvas d(32, 32);
    d.fillEllipse(16, 5.6f, 5.2f, 4.3f, col);
    d.erase(0, bottom, 32, 32 - bottom);
    c.blit(d, 0, 0);
}

} // namespace

// Draws the headgear by word, then clears the face, outlines, and adds the nose guard if there is
// one. The order of those last steps matters. Words without a branch of their own become a metal
// helmet in iron grey.
Canvas wornHelmet(const NameParts& n)
{
    Canvas c(32, 32);
    const std::string& w = n.word;
    if (w == "piratenhut") { // a black tricorn
        const Rgba felt = rgb(30, 30, 35);
        c.fillEllipse(16, 3, 4.5f, 2.8f, felt);
        c.fillPolygon({8.5f, 3.5f, 16, 6.2f, 23.5f, 3.5f, 21, 6.6f, 11, 6.6f}, felt);
        c.fillCircle(16, 3, 1.1f, rgb(240, 240, 240));
        c.line(9, 4, 23, 4, 0.7f, kWornGold);
    } else if (w == "piratentuch") { // a bandana with its knot at the side
        const Rgba cloth = n.number == 1 ? rgb(190, 30, 30) : rgb(40, 70, 170);
        cap(c, cloth, 6);
        c.fillPolygon({20, 4.5f, 24, 8, 23, 9.5f, 19.5f, 6}, cloth);
        for (int i = 0; i < 4; ++i)
            c.set(13 + i * 2, 3 + (i % 2), rgb(250, 250, 250));
    } else if (w == "kappe" || w == "muetze" || w == "scoutmuetze") {
        const Rgba cl = w == "kappe" ? kLeather : w == "scoutmuetze" ? rgb(60, 100, 50)
                      : n.number == 1 ? rgb(170, 50, 50) : n.number == 2 ? rgb(60, 90, 160) : rgb(200, 180, 100);
        cap(c, cl, 6);
        // Row 5 is the last one that cap() keeps, so the dark band sits right on the brim.
        c.fillRect(11, 5, 10, 1, shade(cl, -0.3f));
        if (w == "muetze") // a soft top that falls to one side
            c.fillPolygon({17, 1.5f, 22.5f, 3, 23.5f, 7, 21, 5}, shade(cl, 0.1f)), c.fillCircle(23.3f, 7, 1, rgb(240, 240, 230));
        if (w == "scoutmuetze")
            c.line(19.5f, 3.5f, 25, -1, 1.3f, rgb(230, 60, 40)), c.fillRect(10, 5, 4, 1, shade(cl, -0.3f));
        if (w == "kappe")
            c.line(16, 1.8f, 16, 5, 0.7f, shade(cl, -0.35f));
    } else if (w == "zauberermuetze" || w == "magecap") {
        const Rgba cl = n.number == 1 ? rgb(60, 60, 160) : n.number == 2 ? rgb(120, 40, 130) : n.number == 3 ? rgb(40, 120, 110)
                                                                                            : rgb(160, 40, 60);
        // The last corner pulls the point over to the right, to x 22.5, so the hat looks bent. The
        // stone of the magecap is placed at that tip and has to move with it.
        c.fillPolygon({11, 5.5f, 21, 5.5f, 19.5f, 1.5f, 22.5f, -0.5f}, cl);
        c.fillEllipse(16, 5.6f, 7.5f, 1.4f, shade(cl, -0.15f));
        c.set(16, 3, rgb(250, 230, 120));
        if (w == "magecap") // a stone that glows at the tip
            c.fillCircle(22, 0.8f, 1.5f, rgb(140, 220, 255));
    } else if (w == "krone") {
        c.fillRect(12, 3, 8, 3, kWornGold);
        c.fillPolygon({12, 3.5f, 12, 0.3f, 14, 2.2f, 16, -0.3f, 18, 2.2f, 20, 0.3f, 20, 3.5f}, kWornGold);
        c.set(16, 4, rgb(200, 30, 50));
        c.set(13, 4, rgb(60, 120, 220));
        c.set(18, 4, rgb(60, 120, 220));
    } else if (w == "diadem") {
        c.line(11.8f, 5.6f, 16, 4.4f, 0.9f, kWornGold);
        c.line(16, 4.4f, 20.2f, 5.6f, 0.9f, kWornGold);
        c.fillCircle(16, 4, 1.3f, rgb(80, 200, 240));
    } else if (w == "bhelm") { // the balaur's skull: a green crest, horns and a snout over the brow
        const Rgba scales = rgb(80, 120, 70);
        cap(c, scales, 6);
        c.fillPolygon({13, 2, 16, -1, 19, 2, 18, 5, 14, 5}, shade(scales, 0.15f));
        c.line(11.5f, 4, 8, -0.5f, 1.5f, rgb(230, 220, 190));
        c.line(20.5f, 4, 24, -0.5f, 1.5f, rgb(230, 220, 190));
        // Set after the crest, which covers these pixels.
        c.set(14, 3, rgb(255, 220, 0));
        c.set(17, 3, rgb(255, 220, 0));
    } else { // helmets of leather and metal
        // Of the plain helm, number 1 is leather, 3 is bronze, and the others are iron. Number 2
        // also gets the nose guard further down.
        const bool leather = w == "helm" && n.number == 1, bronze = w == "helm" && n.number == 3;
        const Rgba m = leather ? kLeather : bronze ? rgb(195, 150, 75) : w == "alphasoeldnerhelm" ? rgb(105, 105, 115) : kIron;
        cap(c, m, 6);
        c.fillRect(11, 5, 10, 1, shade(m, -0.3f));
        c.line(13, 2.5f, 15, 1.8f, 1, shade(m, 0.45f));
        if (w == "ritterhelm" || leather || bronze) { // cheek guards beside the face
            // Columns 11 and 12 here and 19 and 20 below lie just outside the strip, columns 13 to
            // 18, that is cleared from row 6 down. Wider guards would lose their inner side to it.
            c.fillRect(11, 5, 2, w == "ritterhelm" ? 6 : 5, shade(m, -0.1f));
            c.fillRect(19, 5, 2, w == "ritterhelm" ? 6 : 5, shade(m, -0.1f));
        }
        if (w == "ritterhelm")
            c.fillEllipse(18.5f, 0.8f, 3.5f, 1.5f, rgb(200, 40, 40));
        if (bronze) // the Amazons' horsehair crest
            c.fillEllipse(16, 1, 4.5f, 1.5f, rgb(190, 50, 40));
        if (w == "alphasoeldnerhelm") {
            c.line(11.5f, 4, 8, 0, 1.6f, rgb(230, 220, 190));
            c.line(20.5f, 4, 24, 0, 1.6f, rgb(230, 220, 190));
        }
    }
    // Clears columns 13 to 18 from row 6 to the bottom for all headgear, including brims that dip
    // lower. It has to precede the outline, so that the line follows the cut edge.
    c.erase(13, 6, 6, 26); // the brim stops above the eyes
    c.outline(kLine);
    const bool nasal = w == "ritterhelm" || (w == "helm" && n.number == 2);
    // Has to come after the clearing, which would remove it from row 6 down. It fills columns 15
    // and 16 on rows 5 to 8 and takes its colour from the helmet's own pixel at (16, 3), so it
    // matches iron and leaves no second colour to maintain.
    if (nasal) // a nose guard between the eyes, without an outline that would hide them
        c.fillRect(15, 5, 2, 4, shade(c.get(16, 3), -0.15f));
    return c;
}

// ---- body armour: over the torso and the arms, the hands and legs free ----

namespace {

// The torso down to `bottom`, the sleeves down to `sleeve` (0: none), a skirt
// flaring from the waist when `bottom` passes it; the neck left open.
void garment(Canvas& c, Rgba col, float bottom, float sleeve)
{
    // A separate canvas, so that the erasing here can't touch what `c` already holds.
    Canvas d(32, 32);
    d.fillPolygon({10.5f, 11, 21.5f, 11, 21.5f, 19.5f, 10.5f, 19.5f}, col);
    // The skirt widens by 0.3 pixels per row on each side, starting one pixel wider than the
    // torso. A bottom of 24 gives 4.5 * 0.3 = 1.35, so the hem runs from x 8.15 to 23.85. It
    // starts at row 19, half a row inside the torso, to leave no gap.
    if (bottom > 19.5f)
        d.fillPolygon({10.5f, 19, 21.5f, 19, 22.5f + (bottom - 19.5f) * 0.3f, bottom, 9.5f - (bottom - 19.5f) * 0.3f, bottom},
                      col);
    else
        d.erase(0, int(std::ceil(bottom)), 32, 32);
    if (sleeve > 0) {
        // The sleeves are slightly darker than the torso, which sets the arms apart. The usual end
        // at row 18.5 stops short of the hands around row 20.
        d.fillPolygon({7.5f, 12, 10.5f, 11, 10.5f, sleeve, 7.5f, sleeve}, shade(col, -0.12f));
        d.fillPolygon({21.5f, 11, 24.5f, 12, 24.5f, sleeve, 21.5f, sleeve}, shade(col, -0.12f));
    }
    d.eraseEllipse(16, 10.8f, 2.8f, 1.4f);
    c.blit(d, 0, 0);
}

} // namespace

// Most words call garment() for the basic cut and then paint trims over it, so trims have to fit
// the bottom and sleeve values passed there. The shared end reopens the neck and draws the
// outline.
Canvas wornArmour(const NameParts& n)
{
    Canvas c(32, 32);
    const std::string& w = n.word;
    const int k = n.number;
    if (w == "versklavung") { // an iron collar, chains to shackles at both wrists
        const Rgba iron = rgb(110, 110, 120);
        c.ring(16, 12, 3.2f, 1.4f, iron);
        // Removes the upper part of the ring, rows 7 to 10, which would run across the lower face.
        c.erase(12, 7, 8, 4);
        // Five links per side, spaced evenly from the collar to the wrists: t = 0 is (13, 14) on
        // the left and t = 1 is (9.5, 18.5), and the right side mirrors this.
        for (int i = 0; i <= 4; ++i) {
            const float t = i / 4.0f;
            c.ring(13 + (kWeaponHandX - 13) * t, 14 + 4.5f * t, 0.9f, 0.7f, rgb(140, 140, 150));
            c.ring(19 + (kShieldHandX - 19) * t, 14 + 4.5f * t, 0.9f, 0.7f, rgb(140, 140, 150));
        }
        c.fillRect(8, 18, 3, 1, iron);
        c.fillRect(21, 18, 3, 1, iron);
        c.fillCircle(16, 14.5f, 1.2f, rgb(210, 60, 210));
        c.outline(kLine);
        // Leaves early because the neck opening at the end is meant for garments; this branch has
        // therefore drawn its own outline.
        return c;
    }
    if (w == "robe") {
        const Rgba m = k == 1 ? rgb(110, 50, 140) : k == 2 ? rgb(190, 40, 40) : k == 3 ? rgb(220, 180, 60) : rgb(90, 90, 120);
        garment(c, m, 24, 18.5f);
        // Four columns wide against the sleeve's three, so the cuffs stand out from the arm.
        c.fillRect(7, 17, 4, 2, shade(m, 0.2f)); // wide cuffs
        c.fillRect(21, 17, 4, 2, shade(m, 0.2f));
        c.fillRect(11, 17, 10, 1, k == 3 ? rgb(150, 40, 40) : kWornGold); // the belt
        c.line(16, 12, 16, 24, 0.8f, shade(m, k == 3 ? -0.25f : 0.3f));
    } else if (w == "inviscoat") { // the Stealth Coat takes the colour of the ground below
        static const Rgba grounds[6] = {rgb(0, 0, 0), rgb(70, 140, 50), rgb(200, 190, 110), rgb(110, 110, 120),
                                        rgb(225, 230, 240), rgb(90, 90, 110)};
        // The clamp keeps the number within entries 1 to 5. An alpha of 190 out of 255 lets the
        // wearer's body shimmer through; the seam below uses the same value so that it doesn't
        // look more solid than the cloth.
        const Rgba m = withAlpha(grounds[std::clamp(k, 1, 5)], 190);
        garment(c, m, 23, 18.5f);
        c.line(16, 12, 16, 23, 0.8f, withAlpha(shade(grounds[std::clamp(k, 1, 5)], -0.3f), 190));
    } else if (w == "darkcoat") { // long, with a high collar
        const Rgba m = k == 1 ? rgb(40, 35, 50) : rgb(30, 45, 40);
        garment(c, m, 24, 18.5f);
        // The collar halves fill columns 11 and 12, and 19 and 20, on either side of the neck
        // opening (x 13.2 to 18.8), so the final erase leaves them standing.
        c.fillRect(11, 10, 2, 3, shade(m, 0.25f));
        c.fillRect(19, 10, 2, 3, shade(m, 0.25f));
        c.line(16, 12, 16, 24, 0.8f, shade(m, 0.3f));
    } else if (w == "fellmantel") {
        const Rgba m = k == 1 ? rgb(150, 115, 80) : rgb(220, 215, 200);
        garment(c, m, k == 1 ? 23 : 21, 18.5f);
        const Rgba fur = k == 1 ? rgb(235, 225, 205) : rgb(170, 160, 140);
        c.fillRect(11, 11, 10, 1, fur);
        // The hem trim lies on the garment's last full row and follows its flare: row 22 and 14
        // columns wide for the long coat ending at 23, row 20 and 12 wide for the one ending at
        // 21. Change it together with the bottom passed above.
        c.fillRect(k == 1 ? 9 : 10, k == 1 ? 22 : 20, k == 1 ? 14 : 12, 1, fur);
        c.fillRect(7, 18, 4, 1, fur), c.fillRect(21, 18, 4, 1, fur);
    } else if (w == "jacket") {
        const Rgba m = k == 1 ? rgb(140, 100, 60) : rgb(195, 185, 150);
        garment(c, m, k == 1 ? 20 : 21, 18.5f);
        c.line(16, 12, 16, 20, 0.8f, shade(m, -0.35f));
        if (k == 1) // buttons
            for (int y = 13; y < 20; y += 3)
                c.set(17, y, rgb(220, 200, 120));
        else // the quilting of the gambeson
            for (int y = 13; y < 21; y += 2)
                c.fillRect(11, y, 10, 1, shade(m, -0.15f));
    } else if (w == "vest") { // no sleeves, gold thread
        const Rgba m = rgb(150, 40, 90);
        garment(c, m, 20, 0);
        // Clears the middle two columns on rows 11 to 16; from row 17 down the front is closed.
        c.erase(15, 11, 2, 6); // open at the front
        for (int y = 13; y < 20; y += 2)
            c.set(12, y, kWornGold), c.set(19, y, kWornGold);
    } else {
        // leather, mail and plate
        Rgba m = rgb(150, 110, 70);
        // Defaults for words that change nothing: a brown coat with a short skirt and long
        // sleeves. The chain below overrides them, with a sleeve of 0 for no sleeves and a bottom
        // of 19.5 for no skirt.
        float bottom = 20.5f, sleeve = 18.5f;
        if (w == "leatherarmor") m = rgb(120, 80, 45);
        else if (w == "byrnie") m = k == 1 ? rgb(160, 165, 175) : rgb(135, 140, 150), bottom = 22.5f, sleeve = 15.5f;
        else if (w == "greybark") m = rgb(115, 120, 100), bottom = 21.5f;
        else if (w == "brigandine") m = rgb(130, 40, 40);
        else if (w == "breastplate") m = rgb(195, 200, 210), sleeve = 0, bottom = 19.5f;
        else if (w == "goldplate") m = rgb(225, 185, 70), sleeve = 0, bottom = 19.5f;
        else if (w == "plate") m = rgb(190, 195, 205), bottom = 22.5f;
        else if (w == "blacksteel") m = rgb(55, 55, 65), bottom = 22.5f;
        garment(c, m, bottom, sleeve);
        const bool plate = w == "plate" || w == "blacksteel";
        if (plate || w == "leatherarmor") { // pauldrons over the shoulders
            c.fillEllipse(9.5f, 12.5f, 2.6f, 2, shade(m, 0.2f));
            c.fillEllipse(22.5f, 12.5f, 2.6f, 2, shade(m, 0.2f));
        }
        if (w == "byrnie") // rings of mail
            for (int y = 12; y < 22; y += 2)
                for (int x = 8 + (y / 2) % 2; x < 24; x += 2)
                    if (c.get(x, y).a > 100)
                        c.set(x, y, shade(m, -0.3f));
        if (w == "brigandine")
            for (int y = 13; y < 20; y += 3)
                for (int x = 12; x < 21; x += 3)
                    c.set(x, y, rgb(220, 200, 120));
        if (w == "greybark") // plates like bark
            for (int y = 12; y < 21; y += 3)
                c.line(11, float(y), 21, float(y) + 1, 0.8f, shade(m, -0.35f));
        if (w == "leatherarmor")
            c.line(11, 12, 20, 19, 1, shade(m, -0.35f)), c.fillRect(11, 18, 10, 1, shade(m, -0.4f));
        if (plate || w == "breastplate" || w == "goldplate") {
            // Follows the cut's length: down to row 18.5 on a breastplate, to 21.5 on full plate.
            c.line(16, 12, 16, bottom - 1, 0.9f, shade(m, 0.4f)); // the ridge catches the light
            c.fillRect(11, 18, 10, 1, shade(m, -0.3f));
            // Only these two reach down to 22.5; on a breastplate or goldplate, which end at 19.5,
            // the lines would hang below the metal.
            if (plate)
                for (float y : {20.0f, 21.5f})
                    c.line(10, y, 22, y, 0.6f, shade(m, -0.3f)); // the tassets
        }
        if (w == "blacksteel")
            c.fillRect(11, 11, 10, 1, rgb(150, 30, 30));
        if (w == "goldplate")
            c.fillCircle(16, 14.5f, 1.3f, rgb(200, 40, 50));
    }
    // Repeats the opening garment() already made, because the fur and the red edge on row 11 were
    // painted across it since. Doing it before the outline lets the line run round the neck as
    // well.
    c.eraseEllipse(16, 10.8f, 2.8f, 1.4f); // collars and trims leave the neck open
    c.outline(kLine);
    return c;
}

} // namespace assetgen
