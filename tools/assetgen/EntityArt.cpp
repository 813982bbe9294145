// People, creatures, items and fixtures: a silhouette per family, colours per
// name, so that kinds read at a glance and variants still differ.
#include "Art.h"
#include "Worn.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Turns an image path into an item category by its folder, with the word deciding inside mixed
// folders: an "armor" picture is 2 when has() finds "schild" in its word and 4 otherwise, and
// "potions" splits into 20 for "rezept" and 10 for the rest. The numbers must agree with the
// switch in drawEntity(), which chooses the painter from them. Folders not listed give 0, and so
// does "dinge" unless its word is exactly "items".
int categoryFromFolder(const std::string& path)
{
    NameParts n = splitName(path);
    if (n.folder == "weapon") return 1;
    if (n.folder == "helmets") return 3;
    if (n.folder == "armor") return has(n.word, "schild") ? 2 : 4;
    if (n.folder == "food") return 9;
    if (n.folder == "potions") return has(n.word, "rezept") ? 20 : 10;
    if (n.folder == "scrolls") return 11;
    if (n.folder == "ingr") return has(n.word, "edelstein") || has(n.word, "fulgurit") || has(n.word, "kristall") ? 21 : 18;
    if (n.folder == "dinge" && n.word == "items") return 22;
    return 0;
}

namespace {

// The shared dark edge colour, a little short of opaque at alpha 230. Most painters below apply it
// as one of their last steps, because outline() has to see the finished silhouette; what is
// painted after it, such as falling crumbs or an aura, gets no edge from that call.
const Rgba kOutline = rgb(20, 15, 12, 230);

// ---- people ----------------------------------------------------------------

enum class Hat { None, Hood, Helmet, Pointy, Crown, Bandana, Turban, Straw, Cap, Horns, Plume, GreatHelm, Kettle, Spike,
                 BigTurban };
// A new value needs a shape in drawHeld() and a decision in wielded(), which settles the hand it
// is drawn in.
enum class Held { None, Spear, Sword, Staff, Bag, Bow, Axe, Fork, Cane, Bundle, Scimitar };

// The recipe that drawPerson() paints from. The defaults give a plain bareheaded man with empty
// hands, so a caller sets just what differs. An optional colour counts as absent while its alpha
// is 0, which is how glow, kiteShield, buckler and pennant are switched off.
struct Person {
    Rgba skin = rgb(230, 185, 150), hair = rgb(90, 60, 30), top = rgb(60, 90, 160), legs = rgb(70, 60, 50);
    Rgba trim = rgb(220, 200, 120);
    // These flags combine, but some hide others in drawPerson(). The lower body is picked in the
    // order fishTail, robe or female, skeleton, baggy, plain legs, and small beats big when the
    // scale is chosen. A robe therefore hides baggy trousers, and a fish tail replaces the skirt
    // that female would bring.
    bool female = false, robe = false, beard = false, armour = false, skeleton = false, wings = false,
         fishTail = false, ghost = false, small = false, big = false, tusks = false, cape = false, oneEye = false;
    Hat hat = Hat::None;
    Held held = Held::None;
    // Ignored by None, Crown, Straw and Horns, which use the hair colour or fixed colours of their
    // own; the remaining hats are tinted from it.
    Rgba hatColour = rgb(120, 120, 130);
    // Alpha 0 means no glow. With another alpha just the red, green and blue count, since
    // drawPerson() replaces the alpha by 45.
    Rgba glow = rgb(0, 0, 0, 0);
    // Set apart the armed families at a glance: a knight's kite shield, a
    // guard's round buckler, the flag on a spear, a palace guard's wide
    // trousers and bare arms.
    Rgba kiteShield = rgb(0, 0, 0, 0), buckler = rgb(0, 0, 0, 0), pennant = rgb(0, 0, 0, 0);
    // baggy has an effect where plain legs would otherwise be drawn. bareArms paints the arms in
    // the skin colour and opens the vest over the chest.
    bool baggy = false, bareArms = false;
    // Broad shoulders, the hands a little further out (the orcs).
    bool broad = false;
};

// Weapons are held in the left hand (as we look at the figure), shields on the
// right arm, where the worn equipment is drawn (Worn.h); what is carried rather
// than wielded stays in the right hand.
bool wielded(Held h)
{
    // What is not listed here, such as a staff, cane, bag or bundle, counts as carried:
    // drawPerson() then leaves it on the right instead of mirroring it to the left hand. A new
    // weapon has to be added to this test to change sides.
    return h == Held::Spear || h == Held::Sword || h == Held::Scimitar || h == Held::Axe || h == Held::Bow ||
           h == Held::Fork;
}

// Draws an object around the hand at (hx, hy) as it looks on the right side of the figure;
// mirroring is left to drawPerson(). Spear, staff and fork end at fixed rows near the top of the
// canvas, not at a distance from the hand. With hy at 19 the spear's shaft runs from row 27 up to
// row 2 and its point reaches row 0. Moving hy thus changes the length of these three, while the
// other shapes move as a whole.
void drawHeld(Canvas& c, Held h, float hx, float hy)
{
    Rgba wood = rgb(120, 85, 45), steel = rgb(205, 210, 220);
    switch (h) {
    case Held::Spear: c.line(hx, hy + 8, hx, 2, 1.5f, wood); c.fillPolygon({hx - 2, 5, hx, 0, hx + 2, 5}, steel); break;
    case Held::Sword: c.line(hx, hy, hx + 1, hy - 12, 2, steel); c.line(hx - 3, hy - 1, hx + 3, hy - 1, 1.5f, rgb(160, 120, 40)); break;
    case Held::Scimitar: c.line(hx, hy, hx + 3, hy - 10, 2, steel); c.line(hx + 3, hy - 10, hx + 1, hy - 13, 2, steel); break;
    case Held::Staff: c.line(hx, hy + 9, hx, 3, 1.5f, wood); c.fillCircle(hx, 3, 2.2f, rgb(120, 200, 255)); break;
    case Held::Cane: c.line(hx, hy + 9, hx, hy - 4, 1.3f, wood); c.line(hx, hy - 4, hx - 2, hy - 5, 1.3f, wood); break;
    case Held::Bag: c.fillEllipse(hx, hy + 3, 3.5f, 3.5f, rgb(150, 110, 60)); c.fillRect(int(hx) - 1, int(hy) - 1, 2, 2, rgb(200, 170, 60)); break;
    case Held::Bundle: c.fillEllipse(hx, hy + 1, 4, 3, rgb(170, 150, 120)); break;
    // A full ring is drawn and its left part erased, so that one arc is left as the bow, and the
    // string follows. For a hand at (22, 19) the erased box covers columns 11 to 18 and rows 8 to
    // 23. The erase clears whatever is already there, which is why the canvas passed in must not
    // hold the body yet.
    case Held::Bow: c.ring(hx - 3, hy - 3, 7, 1.3f, wood); c.erase(int(hx) - 11, int(hy) - 11, 8, 16); c.line(hx, hy - 10, hx, hy + 4, 0.8f, rgb(230, 230, 230)); break;
    case Held::Axe: c.line(hx, hy + 6, hx, hy - 10, 1.5f, wood); c.fillPolygon({hx, hy - 10, hx + 5, hy - 12, hx + 5, hy - 4, hx, hy - 6}, steel); break;
    case Held::Fork: c.line(hx, hy + 8, hx, 4, 1.3f, wood); for (int i = -1; i <= 1; ++i) c.line(hx + i * 2, 4, hx + i * 2, 0, 1, steel); c.line(hx - 2, 4, hx + 2, 4, 1, steel); break;
    case Held::None: break;
    }
}

// Paints the figure from back to front on the base canvas b: shadow, wings, cape, lower body,
// torso, head, hat, shield, held object, glow and outline. The result is then scaled onto c with
// the feet kept in place. Later steps cover earlier ones, so the order of the blocks decides what
// is visible. Shields and held objects come from canvases of their own because they are mirrored,
// and because a small figure needs its held object unscaled.
Canvas drawPerson(const Person& p)
{
    Canvas c(32, 32);
    // A small figure is drawn at three quarters and a big one at 1.12 times the size. If both
    // flags are set, small wins.
    float s = p.small ? 0.75f : p.big ? 1.12f : 1.0f;
    // drawn on a 32x32 base, then scaled about the feet
    Canvas b(32, 32);
    b.groundShadow(16, 29, 8, 2.5f);
    if (p.wings) {
        b.fillEllipse(9, 13, 6, 8, rgb(200, 230, 255, 150));
        b.fillEllipse(23, 13, 6, 8, rgb(200, 230, 255, 150));
    }
    // The cape goes down before body and legs, so that it shows beside and below them. It widens
    // from columns 10 to 22 at the shoulders to 7 to 25 at the hem, and its colour is a darker
    // top, so changing top changes the cape too.
    if (p.cape)
        b.fillPolygon({10, 11, 22, 11, 25, 28, 7, 28}, shade(p.top, -0.45f));
    Rgba body = p.skeleton ? rgb(225, 220, 200) : p.top;
    if (p.fishTail) {
        b.fillPolygon({11, 17, 21, 17, 19, 25, 24, 29, 16, 27, 8, 29, 13, 25}, rgb(40, 160, 150));
        b.fillRect(12, 19, 8, 1, rgb(120, 220, 200));
        b.fillRect(12, 22, 8, 1, rgb(120, 220, 200));
    } else if (p.robe || p.female) {
        // A robe takes the torso colour down to the hem. A woman without a robe gets the same
        // shape in the colour of legs, which is why personFor() sets a skirt colour through legs.
        b.fillPolygon({12, 13, 20, 13, 24, 28, 8, 28}, p.robe ? body : p.legs);
        b.fillRect(12, 27, 3, 2, rgb(50, 35, 25));
        b.fillRect(17, 27, 3, 2, rgb(50, 35, 25));
    } else if (p.skeleton) {
        b.line(14, 18, 13, 28, 1.5f, body);
        b.line(18, 18, 19, 28, 1.5f, body);
    } else if (p.baggy) {
        // Two overlapping ellipses make the wide trousers. The darker line down the middle keeps
        // them from merging into one skirt, and the gold shoes replace the brown ones of the plain
        // legs.
        b.fillEllipse(12.5f, 23, 3.8f, 4.6f, p.legs);
        b.fillEllipse(19.5f, 23, 3.8f, 4.6f, p.legs);
        b.line(16, 20, 16, 27, 1, shade(p.legs, -0.35f));
        b.fillRect(10, 27, 5, 2, rgb(200, 160, 60));
        b.fillRect(17, 27, 5, 2, rgb(200, 160, 60));
    } else {
        b.fillRect(12, 19, 3, 9, p.legs);
        b.fillRect(17, 19, 3, 9, p.legs);
        b.fillRect(11, 27, 4, 2, rgb(50, 35, 25));
        b.fillRect(17, 27, 4, 2, rgb(50, 35, 25));
    }
    // torso and arms
    if (p.skeleton) {
        // The skeleton is a spine with ribs at rows 12, 14 and 16 and thin arm bones. It skips the
        // belt, the armour highlights and the separate hands, so trim, armour and bareArms have no
        // effect on its torso.
        b.fillRect(15, 11, 2, 9, body);
        for (int y = 12; y < 18; y += 2)
            b.line(12, float(y), 20, float(y), 1, body);
        b.line(12, 12, 9, 19, 1.3f, body);
        b.line(20, 12, 23, 19, 1.3f, body);
    } else {
        // For a broad figure the torso grows by one column on both sides, from columns 11 to 20 to
        // columns 10 to 21.
        const int wide = p.broad ? 1 : 0;
        b.fillRect(11 - wide, 11, 10 + 2 * wide, 9, body);
        if (p.armour) {
            b.fillRect(11, 11, 10, 2, shade(body, 0.35f));
            b.fillRect(15, 13, 2, 6, shade(body, 0.25f));
        }
        b.fillRect(11 - wide, 18, 10 + 2 * wide, 2, p.trim);
        const Rgba arm = p.bareArms ? p.skin : shade(body, -0.15f);
        if (p.bareArms) // an open vest over the bare chest
            b.fillRect(14, 11, 4, 7, p.skin);
        if (!p.small) { // a small body's arms reach up to the hands of the full size, drawn below
            // Broad arms move out and up and grow one column thicker. The right arm subtracts wide
            // again so that the extra column lies towards the body. A broad figure gets arms in
            // columns 6 to 9 and 22 to 25, a normal one in 8 to 10 and 21 to 23, both symmetric
            // about the middle of the canvas. Hands keep their width of 3 and sit at the outer
            // edge. Dropping one of the corrections would make the figure lopsided.
            const int out = 2 * wide, up = wide;
            b.fillRect(8 - out, 12 - up, 3 + wide, 7, arm);
            b.fillRect(21 + out - wide, 12 - up, 3 + wide, 7, arm);
            b.fillRect(8 - out, 19 - up, 3, 2, p.skin);
            b.fillRect(21 + out, 19 - up, 3, 2, p.skin);
        }
    }
    // head
    Rgba skin = p.skeleton ? rgb(235, 230, 210) : p.skin;
    // Has to come before the face, which is painted over this block. Helmet and Hood suppress it,
    // while the other hats leave the long hair showing at the sides.
    if (p.female && p.hat != Hat::Helmet && p.hat != Hat::Hood)
        b.fillRect(11, 5, 10, 10, p.hair); // long hair behind
    b.fillCircle(16, 7.5f, 4.3f, skin);
    if (p.skeleton) {
        b.fillCircle(14.3f, 7, 1.1f, rgb(30, 20, 20));
        b.fillCircle(17.7f, 7, 1.1f, rgb(30, 20, 20));
        b.fillRect(15, 10, 2, 1, rgb(30, 20, 20));
    } else if (p.oneEye) {
        b.fillCircle(16, 7, 1.6f, rgb(255, 255, 255));
        b.set(16, 7, rgb(20, 20, 20));
    } else {
        b.set(14, 7, rgb(30, 20, 20));
        b.set(17, 7, rgb(30, 20, 20));
    }
    if (p.tusks) {
        b.set(14, 10, rgb(250, 250, 230));
        b.set(18, 10, rgb(250, 250, 230));
    }
    if (p.beard)
        b.fillPolygon({12.5f, 9, 19.5f, 9, 16, 15}, p.hair);
    Rgba hc = p.hatColour;
    // The hat is painted after face and beard, so it may cover them. Where no hat hides the hair,
    // the case paints the hair cap itself, as None, Crown and Horns do; a new hat that shows hair
    // must do the same. Several shapes use rows above 0, so the drawing calls have to accept
    // points outside the canvas.
    switch (p.hat) {
    case Hat::None:
        if (!p.skeleton)
            b.fillEllipse(16, 4.5f, 4.5f, 2.3f, p.hair);
        break;
    // The hood's ellipse covers the whole face, so a smaller face and two eyes are painted again
    // inside it, one row lower than before. Features drawn earlier, such as a single eye, a
    // skull's sockets or tusks, do not survive under a hood.
    case Hat::Hood: b.fillEllipse(16, 6, 5.5f, 5.2f, hc); b.fillCircle(16, 8, 3.3f, skin); b.set(14, 8, rgb(30, 20, 20)); b.set(17, 8, rgb(30, 20, 20)); break;
    case Hat::Helmet: b.fillEllipse(16, 5, 4.8f, 3.5f, hc); b.fillRect(11, 5, 10, 2, shade(hc, -0.2f)); b.fillRect(15, 5, 2, 5, shade(hc, -0.2f)); break;
    case Hat::Plume: b.fillEllipse(16, 5, 4.8f, 3.5f, hc); b.fillRect(11, 6, 10, 2, shade(hc, -0.3f)); b.fillEllipse(17, 1.5f, 4, 1.8f, rgb(200, 40, 40)); break;
    case Hat::Pointy: b.fillPolygon({10, 5, 22, 5, 17, -4}, hc); b.fillRect(9, 4, 14, 2, hc); break;
    case Hat::Crown: b.fillEllipse(16, 4.5f, 4.5f, 2.3f, p.hair); b.fillPolygon({12, 4, 12, 0, 14, 2, 16, -1, 18, 2, 20, 0, 20, 4}, rgb(240, 200, 50)); break;
    case Hat::Bandana: b.fillEllipse(16, 4.5f, 4.6f, 2.4f, hc); b.line(20, 5, 23, 8, 1.3f, hc); break;
    case Hat::Turban: b.fillEllipse(16, 3.8f, 5.5f, 3.2f, hc); b.fillCircle(16, 3, 1.2f, rgb(220, 30, 60)); break;
    case Hat::Straw: b.fillEllipse(16, 4.5f, 8, 2, rgb(220, 190, 100)); b.fillEllipse(16, 3, 4, 2.5f, rgb(220, 190, 100)); break;
    case Hat::Cap: b.fillEllipse(16, 4, 4.8f, 2.5f, hc); break;
    case Hat::Horns: b.fillEllipse(16, 4.5f, 4.5f, 2.3f, p.hair); b.line(12, 4, 9, -1, 1.5f, rgb(230, 220, 190)); b.line(20, 4, 23, -1, 1.5f, rgb(230, 220, 190)); break;
    case Hat::GreatHelm: // a flat-topped bucket that hides the face, with a visor slit and a crest
        b.fillRect(11, 2, 10, 10, hc);
        b.fillRect(11, 2, 10, 1, shade(hc, 0.35f));
        b.fillRect(12, 6, 8, 1, rgb(15, 15, 20));
        b.fillRect(15, 8, 2, 3, rgb(15, 15, 20));
        b.fillRect(15, -1, 2, 3, p.trim);
        break;
    case Hat::Kettle: // a wide brim all round
        b.fillEllipse(16, 4, 4.5f, 3, hc);
        b.fillRect(8, 5, 16, 2, shade(hc, -0.15f));
        break;
    case Hat::Spike:
        b.fillEllipse(16, 5, 4.8f, 3.2f, hc);
        b.fillPolygon({14, 3, 16, -3, 18, 3}, shade(hc, 0.2f));
        b.fillRect(11, 6, 10, 1, rgb(200, 160, 60));
        break;
    case Hat::BigTurban: // tall and wide, with a jewel and a feather
        b.fillEllipse(16, 3.5f, 7, 4.2f, hc);
        b.fillEllipse(16, 1.5f, 4.5f, 3, shade(hc, -0.08f));
        b.fillCircle(16, 4, 1.4f, rgb(230, 30, 60));
        b.line(16, 2, 19, -3, 1.3f, rgb(240, 210, 90));
        break;
    }
    // Drawn on the right and mirrored: the shield to the right arm, the weapon
    // to the left hand.
    Canvas mirrored(32, 32);
    // Drawn in left-hand coordinates and moved across by the flip: column 9, the cross's upright,
    // ends up in column 22, over the arm on the right. Both shields share this canvas, so a
    // buckler would lie over a kite shield if both were set.
    if (p.kiteShield.a) {
        mirrored.fillPolygon({5, 11, 14, 11, 14, 19, 9.5f, 26, 5, 19}, p.kiteShield);
        mirrored.fillRect(9, 12, 1, 11, p.trim);
        mirrored.fillRect(6, 15, 7, 1, p.trim);
        mirrored.line(5, 11, 14, 11, 1, shade(p.kiteShield, 0.3f));
    }
    if (p.buckler.a) {
        mirrored.fillCircle(8.5f, 17, 4.2f, p.buckler);
        mirrored.ring(8.5f, 17, 4.2f, 1, rgb(210, 170, 70));
        mirrored.fillCircle(8.5f, 17, 1.2f, rgb(210, 170, 70));
    }
    // The held object gets a canvas of its own for two reasons: the bow erases part of what it is
    // drawn on, and a small figure takes this canvas unscaled further down.
    Canvas held(32, 32);
    // A weapon is drawn at column 22 and flipped, which puts the hand at about column 9, over the
    // left hand of a normal body. Carried things are drawn at column 23 and stay there. The
    // pennant must be added before the flip to stay on its spear, and other weapons ignore it.
    if (wielded(p.held)) {
        drawHeld(held, p.held, 22, 19);
        if (p.pennant.a && p.held == Held::Spear)
            held.fillPolygon({23, 5, 29, 7, 23, 10}, p.pennant);
        held = held.flippedX();
    } else {
        drawHeld(held, p.held, 23, 19);
    }
    mirrored = mirrored.flippedX();
    // The shield goes over the finished body and under the held object.
    b.blit(mirrored, 0, 0);
    // A small body is about to be shrunk, and a held object painted here would shrink with it; the
    // block for small figures adds it at full size instead.
    if (!p.small)
        b.blit(held, 0, 0);
    // A faint disc over the whole figure, which tints the body as well as the space around it. It
    // must come after the body, or the body would cover most of it.
    if (p.glow.a)
        b.fillCircle(16, 16, 14, withAlpha(p.glow, 45));
    b.outline(kOutline);
    // The fade follows the outline so that the edge fades too. Down to row 18 the alpha is
    // multiplied by 0.65, and below that the factor loses 0.02 a row, reaching 0.39 at row 31. An
    // opaque pixel thus ends with alpha 165 at the top and 99 at the bottom. Within 32 rows the
    // factor stays positive, which the cast to uint8_t relies on.
    if (p.ghost)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                Rgba px = b.get(x, y);
                px.a = uint8_t(px.a * (0.65f - 0.02f * std::max(0, y - 18)));
                b.set(x, y, px);
            }
    int dw = int(32 * s), dh = int(32 * s);
    // Centres the scaled picture and puts its last row on row 31, so figures of different sizes
    // stand on the same ground. A small one is 24 wide and starts at (4, 8). A big one is 35 wide
    // and starts at (-1, -3), so its outermost columns and top rows fall outside the canvas.
    const int ox = 16 - dw / 2, oy = 31 - dh + 1;
    // Equipment positions are meant for a full-size body, so the small one gets long arms that
    // reach those hands. Shoulders are base coordinates moved through the scale: 9.5 becomes 4 +
    // 9.5 * 0.75 = 11.1. Hands stay unscaled and cover columns 8 to 10 and 21 to 23 in rows 19 and
    // 20, exactly where a normal body has them.
    if (p.small) { // arms from the shoulders to the hands where the equipment is held
        Canvas arms(32, 32);
        const Rgba arm = p.bareArms ? p.skin : shade(p.skeleton ? rgb(225, 220, 200) : p.top, -0.15f);
        for (int side = 0; side < 2; ++side) {
            const float sx = ox + (side ? 22.5f : 9.5f) * s, sy = oy + 12.5f * s;
            const float hx = side ? 22.5f : 9.5f, hy = 20;
            arms.line(sx, sy, hx, hy - 1, 2.2f, arm);
            arms.fillRect(int(hx) - 1, int(hy) - 1, 3, 2, p.skin);
        }
        arms.blit(held, 0, 0);
        arms.outline(kOutline);
        // The arms go onto c before the scaled body, which then covers their inner ends at the
        // shoulders. They carry their own outline, since the outline of b was made without them.
        c.blit(arms, 0, 0);
    }
    c.blitScaled(b, ox, oy, dw, dh);
    return c;
}

// Takes exactly one number from r, whatever the length of the list, and treats the upper bound of
// range() as inclusive. The list must not be empty. Adding a colour to a list can change the
// choice for existing pictures.
Rgba pick(Rng& r, std::initializer_list<Rgba> options)
{
    int i = r.range(0, int(options.size()) - 1);
    return *(options.begin() + i);
}

// Builds a Person from the name: random colours first, then the first branch whose word matches
// overwrites what is characteristic, and drawPerson() paints the result. A word that no branch
// knows keeps the random colours and becomes a plain man. Inside a branch the assignments run from
// left to right, and several later ones read or replace earlier ones, so their order matters.
Canvas personFor(const NameParts& n, const std::string& type, Rng& r)
{
    Person p;
    const std::string& w = n.word;
    // These four picks run before a branch is chosen, so the random choices inside the branches
    // start from the same place in the sequence. Adding, removing or swapping one would recolour
    // later picks, even for words that overwrite these defaults.
    p.skin = pick(r, {rgb(235, 195, 160), rgb(215, 170, 130), rgb(175, 125, 90), rgb(240, 205, 175)});
    p.hair = pick(r, {rgb(90, 60, 30), rgb(40, 30, 25), rgb(200, 160, 80), rgb(150, 70, 30), rgb(120, 100, 80)});
    p.top = pick(r, {rgb(60, 90, 160), rgb(150, 50, 50), rgb(60, 130, 70), rgb(140, 110, 60), rgb(120, 70, 140)});
    p.legs = pick(r, {rgb(70, 60, 50), rgb(60, 60, 80), rgb(100, 80, 60)});
    if (w == "heroine" || w == "hero") {
        static const Rgba tops[10] = {rgb(0, 0, 0), rgb(40, 110, 60), rgb(150, 40, 40), rgb(40, 70, 150), rgb(120, 90, 50),
                                      rgb(100, 50, 130), rgb(170, 140, 60), rgb(60, 60, 70), rgb(30, 120, 130), rgb(180, 90, 40)};
        // The clamp keeps the index within 1 to 9, so entry 0 is filler that is not read, and a
        // number above 9 gets the ninth colour. Two more variations hang on the number: 3, 6 and 9
        // wear a cape, and from 7 on the torso gets armour highlights, so number 9 has both.
        p.top = tops[std::clamp(n.number, 1, 9)];
        p.female = w == "heroine";
        p.cape = n.number % 3 == 0; // empty-handed: the hero's hands show what the hero wields
        p.trim = rgb(230, 210, 120);
        p.armour = n.number > 6;
    } else if (w == "frau" || w == "uweltfrau" || w == "efrau") {
        p.female = true;
        // For a woman without a robe, legs is the skirt, hence the brighter choice than the
        // trouser colours picked above.
        p.legs = pick(r, {rgb(170, 60, 80), rgb(80, 110, 170), rgb(200, 180, 130), rgb(90, 140, 90)});
    } else if (w == "mann" || w == "uweltmann" || w == "emann") {
        if (n.number == 10) p.top = rgb(230, 230, 240), p.trim = rgb(40, 60, 150), p.hat = Hat::Cap, p.hatColour = rgb(40, 60, 150);
    } else if (w == "alter_mann" || w == "eremit") {
        p.hair = rgb(210, 210, 210), p.beard = true, p.held = Held::Cane;
        // Replaces the cane given on the line before by a staff.
        if (w == "eremit") p.robe = true, p.top = rgb(120, 90, 60), p.held = Held::Staff;
    } else if (has(w, "waechter") || has(w, "offizier") || w == "sguard") {
        bool land = has(w, "land"), city = has(w, "stadt"), sultan = has(w, "sultan");
        // When several of the three matches hold, "land" decides the colour before "stadt". A name
        // with neither, such as sguard, gets the red-brown. The blocks below then refine the
        // outfit, and a later one wins where two of them apply.
        p.top = land ? rgb(50, 110, 60) : city ? rgb(50, 80, 160) : rgb(170, 60, 40);
        // the guards are armed from their outfit, their weapons and shields are worn ones
        p.armour = true, p.hat = Hat::Helmet, p.hatColour = rgb(170, 175, 185);
        if (land) // the road wardens: a wide iron hat
            p.hat = Hat::Kettle, p.hatColour = rgb(120, 125, 130), p.trim = rgb(120, 80, 40);
        // Takes back the armour set above, because its highlights would be partly hidden by the
        // open vest that bareArms brings.
        if (sultan) // the palace guard: a great turban, wide trousers, bare arms
            p.hat = Hat::BigTurban, p.hatColour = rgb(245, 242, 230), p.armour = false, p.bareArms = true,
            p.baggy = true, p.legs = rgb(235, 225, 200), p.top = rgb(180, 30, 40), p.trim = rgb(235, 190, 60);
        if (w == "sguard")
            p.hat = Hat::Spike, p.hatColour = rgb(190, 170, 120);
        // Comes after the other guard variants so that the officer's gold trim replaces theirs,
        // while hat and clothes stay those of his troop.
        if (has(w, "offizier")) p.trim = rgb(250, 210, 60), p.cape = true;
    } else if (w == "haendler") {
        p.top = pick(r, {rgb(150, 40, 90), rgb(40, 100, 120), rgb(170, 110, 30)}), p.held = Held::Bag, p.trim = rgb(240, 200, 60);
        // Derived from the top, so it has to follow the pick that sets it; otherwise the cap would
        // match the random default.
        p.hat = Hat::Cap, p.hatColour = shade(p.top, -0.3f);
    } else if (w == "scout") {
        p.top = rgb(60, 100, 50), p.hat = Hat::Hood, p.hatColour = rgb(50, 85, 45), p.held = Held::Bow;
    } else if (w == "sandler" || w == "fluechtling") {
        p.top = rgb(130, 115, 90), p.legs = rgb(100, 90, 75), p.trim = rgb(110, 95, 70);
        // The number decides the sex here: an even number gives a woman with a skirt, an odd one a
        // man. Both carry the bundle.
        if (w == "fluechtling") p.held = Held::Bundle, p.female = n.number % 2 == 0;
    } else if (w == "hexe") {
        p.female = true, p.robe = true, p.top = rgb(70, 30, 90), p.hat = Hat::Pointy, p.hatColour = rgb(40, 20, 50), p.held = Held::Staff;
        if (n.number == 3) p.glow = rgb(180, 60, 255);
    } else if (w == "amazone") {
        p.female = true, p.top = rgb(150, 100, 60), p.legs = rgb(120, 80, 50), p.hair = rgb(150, 60, 30);
        if (n.number == 5) p.held = Held::Spear; // the one who trades rather than fights
    } else if (w == "bauer") {
        p.top = rgb(150, 120, 70), p.hat = Hat::Straw, p.held = Held::Fork;
    } else if (w == "fee") {
        // As a small figure she gets the long arms that reach the full-size hand positions, even
        // though nothing is held. The wings belong to the body and shrink with it.
        p.female = true, p.wings = true, p.small = true, p.legs = pick(r, {rgb(240, 150, 210), rgb(150, 220, 180), rgb(170, 180, 250)});
        p.hair = rgb(250, 220, 120), p.glow = rgb(255, 240, 180);
    } else if (w == "nixe") {
        // female contributes just the long hair here, because the fish tail is tested before the
        // skirt in drawPerson().
        p.female = true, p.fishTail = true, p.hair = pick(r, {rgb(40, 150, 120), rgb(220, 120, 60), rgb(240, 220, 120)}), p.top = rgb(140, 200, 220);
    } else if (w == "sultan") {
        p.robe = true, p.top = rgb(210, 170, 40), p.hat = Hat::Turban, p.hatColour = rgb(240, 240, 240), p.beard = true, p.hair = rgb(40, 30, 25);
    } else if (w == "berater" || w == "zauberin" || w == "zauberer_tot" || w == "zauberlehrling" || w == "zauberer") {
        p.robe = true, p.top = w == "zauberlehrling" ? rgb(60, 90, 170) : pick(r, {rgb(90, 60, 140), rgb(40, 90, 120), rgb(130, 40, 60)});
        p.female = w == "zauberin";
        // Reads the top chosen two lines above. The zauberer_tot line that follows replaces the
        // top but not the hat, so his hat keeps the shade of the colour picked at random while the
        // robe turns grey.
        p.hat = w == "berater" ? Hat::Cap : Hat::Pointy, p.hatColour = shade(p.top, -0.2f), p.held = Held::Staff;
        if (w == "zauberer_tot") p.top = rgb(130, 130, 140), p.hair = rgb(220, 220, 220), p.beard = true;
        if (w == "zauberer") p.glow = rgb(120, 160, 255), p.cape = true, p.beard = true, p.hair = rgb(200, 200, 210);
    } else if (w == "paladina" || w == "ritter" || w == "oberritter") {
        p.armour = true, p.top = rgb(175, 180, 190), p.hat = w == "paladina" ? Hat::Helmet : Hat::Plume, p.hatColour = rgb(190, 195, 205);
        p.female = w == "paladina", p.cape = true, p.trim = rgb(180, 40, 40);
        if (w == "oberritter") p.trim = rgb(250, 210, 60), p.top = rgb(200, 180, 110);
        // Runs after the oberritter colours and so overrides them too when the number is 3. It
        // must stay below them.
        if (n.number == 3) p.top = rgb(40, 40, 45), p.hatColour = rgb(30, 30, 35), p.trim = rgb(120, 20, 20); // the Black Knight
        if (w != "paladina") // a closed helm
            p.hat = Hat::GreatHelm;
        if (w == "oberritter") // the one knight who is not armed from an outfit: a kite shield with the cross
            p.kiteShield = rgb(40, 60, 150), p.held = Held::Sword;
    } else if (w == "ork" || w == "alphaork" || w == "orkschamane") {
        p.skin = rgb(100, 150, 60), p.hair = rgb(30, 30, 20), p.top = rgb(110, 80, 50), p.tusks = true;
        p.big = w == "alphaork";
        // Left out for alphaork and orkschamane: the first is enlarged as a whole, the second
        // wears a robe, and both keep the normal shoulders.
        p.broad = w == "ork"; // the map draws an orc's weapon further out
        if (w == "orkschamane") p.robe = true, p.top = rgb(90, 60, 40), p.hat = Hat::Horns, p.held = Held::Staff, p.glow = rgb(200, 80, 40);
    } else if (w == "zyklop") {
        p.skin = rgb(200, 160, 120), p.big = true, p.oneEye = true, p.top = rgb(120, 90, 60), p.hair = rgb(60, 40, 20);
    } else if (w == "soeldner" || w == "alphasoeldner") {
        p.top = rgb(110, 75, 45), p.trim = rgb(170, 30, 30), p.armour = true;
        if (w == "alphasoeldner") p.big = true, p.hat = Hat::Helmet, p.hatColour = rgb(120, 120, 130), p.cape = true;
    } else if (w == "skelett" || w == "alphaskelett" || w == "skelettpirat") {
        // Top, legs and trim need no values here, since a skeleton's body is painted in a fixed
        // bone colour. Without a hat the skull stays bald.
        p.skeleton = true;
        if (w == "alphaskelett") p.big = true, p.hat = Hat::Crown;
        if (w == "skelettpirat") p.hat = Hat::Bandana, p.hatColour = rgb(170, 30, 30);
    } else if (w == "mumie_fl" || w == "mumie") {
        // Skin, clothes and hair are set to nearly the same pale tone so that the figure reads as
        // one wrapped shape; the slightly darker trim leaves a visible band at the waist.
        p.skin = rgb(210, 200, 160), p.top = rgb(210, 200, 160), p.legs = rgb(200, 190, 150), p.hair = rgb(190, 180, 140), p.trim = rgb(170, 160, 120);
    } else if (w == "kultist") {
        p.robe = true, p.top = n.number <= 2 ? rgb(120, 20, 30) : rgb(50, 20, 40), p.hat = Hat::Hood, p.hatColour = shade(p.top, -0.2f);
        if (n.number <= 2) p.trim = rgb(230, 190, 60);
    } else if (w == "pirat") {
        p.top = rgb(230, 225, 215), p.trim = rgb(40, 40, 40), p.hat = Hat::Bandana, p.hatColour = rgb(170, 30, 30), p.beard = true;
    } else if (w == "nekromantin") {
        p.female = true, p.robe = true, p.top = rgb(35, 30, 40), p.hair = rgb(230, 230, 230), p.hat = Hat::Hood, p.hatColour = rgb(25, 20, 30);
        p.held = Held::Staff, p.glow = rgb(120, 255, 120), p.cape = true;
    } else if (w == "kobold" || w == "goblin") {
        p.small = true, p.skin = w == "kobold" ? rgb(170, 120, 80) : rgb(110, 160, 70), p.top = rgb(100, 80, 50), p.tusks = w == "goblin";
        // The sword goes through the small figure's arms canvas in drawPerson(), so it keeps its
        // full size beside the shrunken body.
        if (w == "kobold") p.held = Held::Sword;
    } else {
        (void)type;
    }
    return drawPerson(p);
}

// ---- creatures -------------------------------------------------------------

// A four-legged animal facing right.
Canvas quadruped(Rgba fur, Rgba belly, float length, float height, bool horns, bool fangs, bool stripes, bool longEars,
                 bool tail)
{
    Canvas c(32, 32);
    // length is centred on column 16 and height is measured up from row 26; the remaining parts
    // hang on these three values. For a plain wolf with length 20 and height 13 the body runs from
    // 6 to 26 and its top lies at 13.
    float x0 = 16 - length / 2, x1 = 16 + length / 2, top = 26 - height;
    c.groundShadow(16, 29, length / 2 + 2, 2.5f);
    for (int i = 0; i < 4; ++i) { // legs
        // Spreads four legs evenly along the body: for length 20 they start at columns 8, 13, 18
        // and 23. Odd ones are darker, which makes them look like the legs on the far side. They
        // are drawn before the body, which hides their upper ends.
        float lx = x0 + 2 + i * (length - 5) / 3;
        c.fillRect(int(lx), int(top + height * 0.55f), 2, int(height * 0.45f) + 3, shade(fur, i % 2 ? -0.3f : -0.1f));
    }
    c.fillEllipse(16, top + height * 0.4f, length / 2, height * 0.33f, fur);
    c.fillEllipse(16, top + height * 0.55f, length / 2.6f, height * 0.15f, belly);
    // The stripes need the body beneath them and keep clear of both ends: they start 3 columns in
    // and stop 2 short of the right end, where the head goes. Longer animals get more stripes, not
    // wider gaps.
    if (stripes)
        for (float x = x0 + 3; x < x1 - 2; x += 3)
            c.line(x, top + 1, x - 1, top + height * 0.4f, 1, shade(fur, -0.55f));
    if (tail)
        c.line(x0 + 1, top + height * 0.3f, x0 - 3, top + height * 0.1f, 1.5f, fur);
    // The head overlaps the right end of the body by about a column of its centre, so no neck is
    // needed. Ears, horns, fangs and eye are placed relative to this point and follow when length
    // or height changes.
    float hx = x1 - 1, hy = top + height * 0.15f; // head
    c.fillEllipse(hx, hy, 4.2f, 3.6f, fur);
    c.fillEllipse(hx + 3, hy + 1.5f, 2.5f, 2, belly);
    c.set(int(hx) + 1, int(hy) - 1, rgb(20, 15, 10));
    if (longEars) {
        c.fillEllipse(hx - 1, hy - 6, 1.2f, 4, fur);
        c.fillEllipse(hx + 1, hy - 6, 1.2f, 4, fur);
    } else {
        c.fillPolygon({hx - 3, hy - 2, hx - 1, hy - 6, hx, hy - 2}, fur);
    }
    if (horns) {
        c.line(hx - 2, hy - 2, hx - 4, hy - 6, 1.3f, rgb(235, 225, 200));
        c.line(hx + 1, hy - 2, hx + 3, hy - 6, 1.3f, rgb(235, 225, 200));
    }
    if (fangs)
        c.line(hx + 3, hy + 2, hx + 3, hy + 5, 1, rgb(250, 250, 240));
    c.outline(kOutline);
    return c;
}

// Both wings come from one polygon, mirrored by side being -1 or 1. Scale stretches wings and body
// but not the ears, which keep their size and distance. The wing tips lie 14 columns from the
// middle at scale 1 and 11.2 at 0.8; above about 1.1 they would leave the canvas.
Canvas bat(Rgba body, float scale)
{
    Canvas c(32, 32);
    c.groundShadow(16, 29, 6, 1.5f);
    float cy = 13;
    for (int side = -1; side <= 1; side += 2)
        c.fillPolygon({16, cy - 2, 16 + side * 14 * scale, cy - 7 * scale, 16 + side * 12 * scale, cy + 2,
                       16 + side * 8 * scale, cy, 16 + side * 5 * scale, cy + 4},
                      shade(body, -0.2f));
    c.fillEllipse(16, cy, 3.5f * scale, 5 * scale, body);
    c.fillPolygon({13.5f, cy - 4, 14.5f, cy - 9, 15.5f, cy - 4}, body);
    c.fillPolygon({16.5f, cy - 4, 17.5f, cy - 9, 18.5f, cy - 4}, body);
    c.set(15, int(cy) - 2, rgb(255, 60, 60));
    c.set(17, int(cy) - 2, rgb(255, 60, 60));
    c.outline(kOutline);
    return c;
}

// Abdomen, thorax, head and feelers are spaced from column 16 by multiples of scale, while the
// legs keep their place and are drawn first so that the body covers the joints. At 1.1, the
// largest scale used, the abdomen reaches left to about column 0.6 and a feeler right to 29.2,
// which nearly fills the canvas.
Canvas ant(Rgba body, float scale)
{
    Canvas c(32, 32);
    c.groundShadow(16, 27, 11 * scale, 2.5f);
    for (int i = 0; i < 3; ++i) {
        float x = 12 + i * 4.0f;
        c.line(x, 21, x - 4, 28, 1, shade(body, -0.4f));
        c.line(x, 21, x + 4, 28, 1, shade(body, -0.4f));
    }
    c.fillEllipse(16 - 8 * scale, 20, 6 * scale, 4.5f * scale, body);
    c.fillEllipse(16, 20, 3.5f * scale, 3 * scale, shade(body, 0.1f));
    c.fillEllipse(16 + 7 * scale, 18, 3.8f * scale, 3.4f * scale, body);
    c.line(16 + 9 * scale, 16, 16 + 12 * scale, 10, 1, shade(body, -0.4f));
    c.line(16 + 8 * scale, 16, 16 + 9 * scale, 9, 1, shade(body, -0.4f));
    c.set(int(16 + 8 * scale), 17, rgb(255, 255, 255));
    c.outline(kOutline);
    return c;
}

Canvas snake()
{
    Canvas c(32, 32);
    c.groundShadow(16, 27, 12, 2.5f);
    Rgba g = rgb(90, 150, 50);
    for (int i = 0; i < 24; ++i) {
        // Dividing by 23 makes t run from exactly 0 to 1 over the 24 circles. The radius grows
        // from 1.8 at the tail to 3 near the head, and the sine bends the row of circles into
        // waves. Colours change every two circles, which gives the bands.
        float t = i / 23.0f;
        float x = 4 + t * 22, y = 23 + std::sin(t * 9) * 3;
        c.fillCircle(x, y, 1.8f + t * 1.2f, i % 4 < 2 ? g : rgb(200, 180, 60));
    }
    c.fillEllipse(27, 18, 3.5f, 2.8f, g);
    c.set(28, 17, rgb(20, 20, 20));
    c.line(30, 19, 32, 20, 1, rgb(220, 40, 40));
    c.outline(kOutline);
    return c;
}

Canvas whale()
{
    Canvas c(32, 32);
    c.fillEllipse(15, 20, 13, 7, rgb(60, 90, 140));
    c.fillEllipse(15, 23, 10, 3.5f, rgb(190, 205, 220));
    c.fillPolygon({2, 18, -1, 12, 5, 16, 4, 20}, rgb(60, 90, 140));
    c.set(24, 18, rgb(10, 10, 10));
    c.line(18, 12, 16, 5, 1, rgb(200, 230, 255, 200));
    c.line(18, 12, 20, 5, 1, rgb(200, 230, 255, 200));
    c.outline(kOutline);
    return c;
}

// Shared by the fire and ice creatures. Flames are painted before the body and stand out behind
// it, shards after it and lie over it. The edge of the picture is a dark shade of the creature's
// own colour instead of kOutline. Flames and shards take their heights from r, so the same path
// can give the same flicker again.
Canvas blob(Rgba core, Rgba edge, bool flames, bool shards, float size, Rng& r)
{
    Canvas c(32, 32);
    c.groundShadow(16, 29, 9 * size, 2.5f);
    if (flames)
        for (int i = 0; i < 7; ++i) {
            // Seven tongues, shifted by up to a column and of uneven height. At size 1.1 the
            // tallest tip lies at 22 - 15.4 - 5 = 1.6, still on the canvas; a larger size would
            // cut it off.
            float x = 9 + i * 2.4f + r.range(-1, 1);
            c.fillPolygon({x - 3, 22, x, 22 - 14 * size - r.range(0, 5), x + 3, 22}, withAlpha(edge, 200));
        }
    c.fillEllipse(16, 18, 8 * size, 10 * size, edge);
    c.fillEllipse(16, 17, 5.5f * size, 7 * size, core);
    if (shards)
        for (int i = 0; i < 4; ++i)
            c.fillPolygon({10.f + i * 4, 12, 12.f + i * 4, 2.f + r.range(0, 4), 14.f + i * 4, 12}, shade(edge, 0.3f));
    c.fillRect(13, 14, 2, 2, rgb(255, 255, 255));
    c.fillRect(17, 14, 2, 2, rgb(255, 255, 255));
    c.outline(withAlpha(shade(edge, -0.6f), 220));
    return c;
}

// One block figure serves two kinds: with armour it gets a visor and plate edges, without it stone
// joints and a rune in the eye colour. The eyes are painted last because they sit in the same
// rows, 5 and 6, as the visor.
Canvas golem(Rgba stone, bool armour, Rgba eyes)
{
    Canvas c(32, 32);
    c.groundShadow(16, 29, 10, 2.5f);
    c.fillRect(10, 20, 5, 9, shade(stone, -0.2f));
    c.fillRect(17, 20, 5, 9, shade(stone, -0.2f));
    c.fillRect(8, 9, 16, 12, stone);
    c.fillRect(4, 10, 4, 12, shade(stone, -0.1f));
    c.fillRect(24, 10, 4, 12, shade(stone, -0.1f));
    c.fillRect(11, 2, 10, 8, shade(stone, 0.1f));
    if (armour) {
        c.fillRect(11, 5, 10, 2, rgb(10, 10, 15));
        c.fillRect(8, 9, 16, 2, shade(stone, 0.4f));
        c.line(16, 11, 16, 20, 1, shade(stone, 0.4f));
    } else { // dressed blocks with straight joints and a glowing rune
        for (int y : {14, 20})
            c.fillRect(8, y, 16, 1, shade(stone, -0.35f));
        c.fillRect(16, 9, 1, 5, shade(stone, -0.35f));
        c.fillRect(4, 16, 4, 1, shade(stone, -0.35f));
        c.fillRect(24, 16, 4, 1, shade(stone, -0.35f));
        c.fillPolygon({16, 15, 19, 17.5f, 16, 20, 13, 17.5f}, eyes);
        c.fillRect(15, 17, 2, 1, shade(stone, -0.3f));
    }
    c.fillRect(13, 5, 2, 2, eyes);
    c.fillRect(17, 5, 2, 2, eyes);
    c.outline(kOutline);
    return c;
}

// Living earth: a heap of round boulders with moss and grass on top and
// earth crumbling from it; nothing square about it, unlike the golem.
Canvas earthElemental(Rgba rock, Rgba moss, Rng& r)
{
    Canvas c(32, 32);
    c.groundShadow(16, 29, 12, 2.5f);
    const Rgba dark = shade(rock, -0.3f), light = shade(rock, 0.2f);
    c.fillCircle(11, 25, 3.8f, dark);
    c.fillCircle(21, 25, 3.8f, dark);
    c.fillCircle(16, 18, 8, rock);
    c.fillCircle(9, 14, 4.8f, light);
    c.fillCircle(23, 14, 4.8f, light);
    c.fillCircle(5, 19, 3.4f, rock);
    c.fillCircle(4, 24, 2.8f, dark);
    c.fillCircle(27, 19, 3.4f, rock);
    c.fillCircle(28, 24, 2.8f, dark);
    c.fillCircle(16, 9, 5, light);
    for (int i = 0; i < 9; ++i) { // moss and tufts of grass on head and shoulders
        // Nine tufts from column 6 to 26: the first and last three lie at row 10 on the shoulders,
        // the middle three at 4.5 on the head. Moving the head or shoulder circles above means
        // moving these rows too.
        float x = 6.f + i * 2.5f, y = i < 3 || i > 5 ? 10.f : 4.5f;
        c.fillCircle(x, y + r.range(0, 1), 1.6f, moss);
        c.line(x, y, x + r.range(-1, 1), y - 2.5f, 0.8f, shade(moss, 0.3f));
    }
    c.line(12, 19, 15, 23, 1, shade(rock, -0.5f));
    c.line(19, 16, 21, 21, 1, shade(rock, -0.5f));
    c.fillRect(13, 8, 2, 2, rgb(170, 255, 120));
    c.fillRect(17, 8, 2, 2, rgb(170, 255, 120));
    c.outline(kOutline);
    // Done after the outline so that the crumbs stay single loose pixels without an edge.
    for (int i = 0; i < 4; ++i) // crumbs falling off
        c.fillRect(r.range(6, 26), r.range(26, 30), 1, 1, dark);
    return c;
}

Canvas demon(Rgba skin, bool fire)
{
    Canvas c(32, 32);
    c.groundShadow(16, 29, 10, 2.5f);
    // The wings are painted first, so the body hides the points where they meet.
    c.fillPolygon({16, 12, 2, 4, 4, 16, 16, 18}, shade(skin, -0.4f));
    c.fillPolygon({16, 12, 30, 4, 28, 16, 16, 18}, shade(skin, -0.4f));
    c.fillRect(12, 20, 3, 9, skin);
    c.fillRect(17, 20, 3, 9, skin);
    c.fillEllipse(16, 16, 6, 6, skin);
    c.fillCircle(16, 8, 4.5f, skin);
    c.line(13, 5, 10, 0, 1.5f, rgb(240, 230, 200));
    c.line(19, 5, 22, 0, 1.5f, rgb(240, 230, 200));
    c.fillRect(14, 7, 1, 1, rgb(255, 230, 0));
    c.fillRect(17, 7, 1, 1, rgb(255, 230, 0));
    // A thin veil of colour over the whole figure, put down before the outline.
    if (fire)
        c.fillCircle(16, 14, 14, rgb(255, 120, 20, 50));
    c.outline(kOutline);
    return c;
}

// A wingless, legless wyrm: a thick serpent body in waves along the ground,
// spines on its back, rearing its horned head on the right.
Canvas wyrm(Rgba scales)
{
    Canvas c(32, 32);
    c.groundShadow(15, 28, 14, 2.5f);
    const Rgba belly = shade(scales, 0.45f);
    struct P { float x, y, r; };
    // Centre points and radii from the tail tip to the neck. The passes below run along the same
    // list, so changing a point moves spines, body and belly together; the head has fixed
    // coordinates and must be moved by hand.
    const P path[] = {{1, 26, 0.8f}, {5, 24, 1.8f}, {9, 21, 2.8f}, {13, 24, 3.4f}, {17, 26, 3.6f},
                      {21, 22, 3.3f}, {22, 16, 2.8f}, {22, 11, 2.4f}};
    // Calls dot at six steps on each of the seven stretches, with position and radius
    // interpolated, and numbers the calls from 0 to 41. The last point itself is not reached; the
    // head covers the gap.
    auto along = [&](auto&& dot) {
        for (std::size_t k = 0; k + 1 < std::size(path); ++k)
            for (int i = 0; i < 6; ++i) {
                float t = i / 6.0f;
                dot(path[k].x + (path[k + 1].x - path[k].x) * t, path[k].y + (path[k + 1].y - path[k].y) * t,
                    path[k].r + (path[k + 1].r - path[k].r) * t, k * 6 + i);
            }
    };
    // Spines come first so that the body pass hides their bases. The radius test keeps them off
    // the thin tail: index 4 has radius 1.47 and is skipped, and index 8 with 2.13 gets the first
    // one.
    along([&](float x, float y, float r, std::size_t i) {
        if (i % 4 == 0 && r > 1.5f)
            c.fillPolygon({x - 1.5f, y - r + 1, x, y - r - 3, x + 1.5f, y - r + 1}, rgb(225, 215, 185));
    });
    along([&](float x, float y, float r, std::size_t) { c.fillCircle(x, y, r, scales); });
    along([&](float x, float y, float r, std::size_t i) {
        if (r > 2 && i % 2 == 0) c.fillEllipse(x, y + r * 0.45f, r * 0.6f, r * 0.35f, belly);
    });
    // the head, jaws open to the right
    c.fillEllipse(24, 8, 5, 3.8f, scales);
    c.fillPolygon({25, 5, 31, 6.5f, 31, 9, 25, 9}, scales);
    c.fillPolygon({24, 10, 31, 12, 24, 13}, shade(scales, -0.2f));
    c.fillRect(25, 9, 6, 2, rgb(200, 40, 40));
    c.set(28, 10, rgb(250, 250, 240));
    c.set(30, 10, rgb(250, 250, 240));
    c.line(22, 6, 18, 1, 1.4f, rgb(235, 225, 200));
    c.line(24, 5, 22, 0, 1.4f, rgb(235, 225, 200));
    c.fillRect(24, 7, 2, 1, rgb(255, 220, 0));
    c.outline(kOutline);
    return c;
}

// The balaur: a squat four-legged body with its necks fanned out, every
// head apart from the others, so that the count reads.
Canvas hydra(Rgba scales, int heads)
{
    Canvas c(32, 32);
    c.groundShadow(16, 29, 13, 3);
    const Rgba belly = shade(scales, 0.4f), dark = shade(scales, -0.35f);
    c.line(8, 24, 1, 28, 2.5f, scales);
    for (float x : {8.f, 12.f, 18.f, 22.f})
        c.fillRect(int(x), 24, 3, 5, dark);
    c.fillEllipse(16, 22, 9.5f, 5.5f, scales);
    c.fillEllipse(16, 24.5f, 6.5f, 2.5f, belly);
    const float kPi = 3.14159265f;
    for (int i = 0; i < heads; ++i) {
        // Fans the necks from -0.85 pi to -0.15 pi; negative angles point up because rows grow
        // downwards. Three heads get -0.85, -0.5 and -0.15 pi, and the middle one ends straight
        // above the body at (16, 6.5). A single head has its own angle, which also avoids dividing
        // by heads - 1 when that is zero.
        float a = heads == 1 ? -kPi * 0.35f : -kPi * (0.85f - 0.7f * i / float(heads - 1));
        float bx = 16 + std::cos(a) * 4, by = 19;
        float hx = 16 + std::cos(a) * 10, hy = 18 + std::sin(a) * 11.5f;
        c.line(bx, by, hx, hy, 3, scales);
        // a dragon's head: skull, snout and a red mouth along the neck's line
        float dx = std::cos(a), dy = std::sin(a);
        // The head is built along the neck's direction (dx, dy), so it points outwards at whatever
        // angle it has. Skull, snout and tip lie at growing distances on that line, and the eye is
        // set off at a right angle to it.
        c.fillCircle(hx, hy, 2.6f, scales);
        c.fillCircle(hx + dx * 2.4f, hy + dy * 2.4f, 1.9f, scales);
        c.fillCircle(hx + dx * 3.9f, hy + dy * 3.9f, 1.3f, shade(scales, 0.1f));
        c.line(hx + dx * 1.5f, hy + dy * 1.5f, hx + dx * 4.5f, hy + dy * 4.5f, 0.8f, rgb(190, 40, 40));
        c.set(int(hx + dy * 1.3f), int(hy - dx * 1.3f), rgb(255, 220, 0));
    }
    c.outline(kOutline);
    return c;
}

Canvas tentacles(int stage)
{
    Canvas c(32, 32);
    Rgba skin = rgb(150, 70, 140);
    c.fillEllipse(16, 26, 12, 4, rgb(30, 40, 60));
    // A later stage has fewer arms: 6, 4 and 2 for stages 1, 2 and 3. The caller clamps to that
    // range; a stage of 4 would leave none.
    int count = 6 - (stage - 1) * 2;
    for (int i = 0; i < count; ++i) {
        // Spreads the arms evenly from column 6 to 26, so two arms stand at the two ends. The
        // max() keeps the divisor from becoming zero for a single arm.
        float x = 6 + i * 20.0f / std::max(1, count - 1);
        for (int k = 0; k < 10; ++k) {
            float t = k / 9.0f;
            // An arm is ten circles that shrink from 2.4 to 0.9 on the way up, swaying by a sine
            // offset by the arm's index so that neighbours do not move alike. Tips end at row 10
            // or 5 in turn.
            c.fillCircle(x + std::sin(t * 4 + i) * 3, 26 - t * (16 + (i % 2) * 5), 2.4f - t * 1.5f, skin);
        }
    }
    c.fillEllipse(16, 24, 6, 3, shade(skin, -0.2f));
    c.outline(kOutline);
    return c;
}

// Part 0 is the whole tree with its face; other numbers give a root or branch. The parts seed a
// generator from their own number, so the picture depends on the part and not on the path, and
// neighbouring parts differ.
Canvas bloodTree(int part)
{
    Canvas c(32, 32);
    Rgba bark = rgb(90, 40, 35), leaf = rgb(170, 20, 30);
    if (part == 0) {
        c.groundShadow(16, 29, 12, 3);
        c.fillRect(13, 14, 6, 15, bark);
        c.line(13, 28, 7, 30, 2, bark);
        c.line(19, 28, 25, 30, 2, bark);
        for (int i = 0; i < 6; ++i)
            c.fillCircle(10.f + (i % 3) * 6, 6.f + (i / 3) * 6, 6, shade(leaf, -0.1f * (i % 2)));
        c.fillRect(14, 17, 1, 2, rgb(255, 220, 0));
        c.fillRect(17, 17, 1, 2, rgb(255, 220, 0));
        c.line(14, 22, 18, 22, 1, rgb(30, 0, 0));
    } else { // a root or branch of it
        Rng r{uint64_t(part)};
        for (int i = 0; i < 3; ++i)
            c.line(float(r.range(2, 10)), float(r.range(20, 30)), float(r.range(20, 30)), float(r.range(2, 14)),
                   float(r.range(2, 4)), bark);
        c.fillCircle(float(r.range(18, 26)), float(r.range(6, 12)), 4, leaf);
    }
    c.outline(kOutline);
    return c;
}

// Reuses quadruped() and paints the extras on its finished, already outlined picture, so patches,
// chain and red eye get no edge of their own. Only the lighter animal has patches.
Canvas cow(bool bull, bool enslaved)
{
    Canvas c = quadruped(bull ? rgb(80, 50, 35) : rgb(235, 235, 230), rgb(230, 190, 180), 22, 14, true, false, false,
                         false, true);
    if (!bull)
        for (int i = 0; i < 3; ++i)
            c.fillEllipse(10.f + i * 5, 15.f + (i % 2) * 2, 2.2f, 1.8f, rgb(40, 35, 30));
    if (enslaved) {
        c.line(6, 20, 26, 20, 1, rgb(140, 140, 150));
        c.fillRect(25, 12, 1, 1, rgb(255, 40, 40));
    }
    return c;
}

// Recognises creatures by name and draws them. isCreature starts as true and is reset just at the
// end, so a branch need only return its picture. When it comes back false the canvas is a blank to
// be ignored, and drawEntity() goes on to personFor(). The generator is used solely in branches
// that return a creature, so a refused name leaves r untouched for the person.
Canvas creatureFor(const NameParts& n, Rng& r, bool& isCreature)
{
    const std::string& w = n.word;
    isCreature = true;
    std::string base = w;
    // Removes the "_fl" ending so that both facings share one branch; drawEntity() does the
    // mirroring. The length test must come first, because size() - 3 would wrap around on a
    // shorter word and compare() would throw.
    if (base.size() > 3 && base.compare(base.size() - 3, 3, "_fl") == 0)
        base.erase(base.size() - 3);
    // An "alpha" prefix is cut off after the ending, so "alphawolf_fl" becomes "wolf" with alpha
    // set, and the branches vary size and colour by the flag. n.word itself stays unchanged, which
    // lets personFor() still recognise names such as "alphaork".
    bool alpha = base.rfind("alpha", 0) == 0;
    if (alpha)
        base = base.substr(5);
    auto stem = [&](const char* s) { return has(n.stem, s); };
    if (base == "wolf")
        return quadruped(alpha ? rgb(70, 70, 80) : n.number == 6 ? rgb(150, 130, 110) : rgb(130, 130, 135),
                         rgb(200, 200, 200), alpha ? 24 : 20, alpha ? 15 : 13, false, true, false, false, true);
    if (base == "saebelzahntiger")
        return quadruped(alpha ? rgb(200, 120, 40) : rgb(220, 160, 60), rgb(245, 230, 200), alpha ? 25 : 22,
                         alpha ? 15 : 13, false, true, true, false, true);
    if (base == "fledermaus")
        return bat(alpha ? rgb(90, 40, 50) : rgb(80, 65, 60), alpha ? 1.0f : 0.8f);
    if (base == "ameiserot" || base == "ameisegelb")
        return ant(base == "ameiserot" ? rgb(170, 40, 30) : rgb(210, 170, 40), alpha ? 1.1f : 0.85f);
    if (base == "snake")
        return snake();
    if (base == "haeschen")
        return quadruped(n.number == 2 ? rgb(240, 240, 235) : rgb(160, 130, 100), rgb(240, 230, 220), 10, 8, false,
                         false, false, true, false);
    if (base == "kuh" || base == "stier")
        return cow(base == "stier", false);
    if (base == "versklavte_kuh")
        return cow(false, true);
    if (base == "wal")
        return whale();
    // The clamp keeps the stage in the range for which tentacles() yields 6, 4 or 2 arms.
    if (base == "tentakelmonster")
        return tentacles(std::clamp(n.number, 1, 3));
    // A blutbaumteil with number 0 would come out as the whole tree, since bloodTree() takes 0 for
    // that.
    if (base == "blutbaum" || base == "blutbaumteil")
        return bloodTree(base == "blutbaum" ? 0 : n.number);
    if (base == "busch") { // the Bloodbush: a thorny shrub with a fanged maw
        Canvas c(32, 32);
        c.groundShadow(16, 28, 11, 2.5f);
        const Rgba wood = rgb(80, 40, 30), leaf = rgb(150, 20, 30), leafDark = rgb(105, 10, 20);
        const float ends[5][2] = {{5, 12}, {10, 6}, {16, 3}, {22, 6}, {27, 12}};
        // Five stems fan out from the root at (16, 28). The thorn starts near the middle of the
        // stem and points away from the centre, to the left for ends left of column 16 and to the
        // right for the others.
        for (const auto& e : ends) {
            c.line(16, 28, e[0], e[1] + 4, 1.8f, wood);
            c.line((16 + e[0]) / 2, (28 + e[1]) / 2 + 2, (16 + e[0]) / 2 + (e[0] < 16 ? -3 : 3), (28 + e[1]) / 2, 0.8f,
                   rgb(230, 220, 190)); // a thorn
        }
        const float crown[8][2] = {{5, 15}, {10, 9}, {16, 6}, {22, 9}, {27, 15}, {9, 16}, {16, 12}, {23, 16}};
        for (int i = 0; i < 8; ++i) { // jagged leaf clusters: a full crown
            float cx = crown[i][0], cy = crown[i][1];
            std::vector<float> star;
            // Fourteen points around the centre, half a turn being seven steps, with the radius
            // switching between 4.6 and 2.2. This gives a star with seven spikes, which reads as a
            // jagged leaf cluster.
            for (int k = 0; k < 14; ++k) {
                float a = k * 3.14159265f / 7, rr = k % 2 ? 2.2f : 4.6f;
                star.push_back(cx + std::cos(a) * rr);
                star.push_back(cy + std::sin(a) * rr);
            }
            c.fillPolygon(star, i % 2 ? leafDark : leaf);
        }
        // Painted after the crown, which would otherwise cover it. The teeth stand in rows 17 and
        // 21 at columns 13, 15, 17 and 19, at the upper and lower rim.
        c.fillEllipse(16, 19, 4.5f, 3, rgb(40, 5, 10)); // the maw
        for (int x = 13; x <= 19; x += 2) {
            c.set(x, 17, rgb(245, 240, 225));
            c.set(x, 21, rgb(245, 240, 225));
        }
        c.fillEllipse(21, 25, 1, 1.6f, rgb(200, 20, 30)); // a drop of blood
        c.outline(kOutline);
        return c;
    }
    // Number 7 is a burning demon, the others are flames, with 6 slightly larger than the rest.
    if (base == "feuer_elementar") {
        if (n.number == 7)
            return demon(rgb(210, 60, 20), true);
        return blob(rgb(255, 230, 120), rgb(240, 90, 20), true, false, n.number == 6 ? 1.1f : 0.9f, r);
    }
    if (base == "eiswesen" || base == "eis_elementar")
        return blob(rgb(230, 250, 255), rgb(120, 190, 240), false, true, base == "eiswesen" ? 0.85f : 1.0f, r);
    if (base == "erd_elementar")
        return earthElemental(n.number == 1 ? rgb(135, 100, 65) : rgb(110, 105, 85),
                              n.number == 1 ? rgb(80, 140, 50) : rgb(100, 120, 60), r);
    if (base == "golem")
        return golem(n.number == 1 ? rgb(150, 140, 130) : rgb(120, 90, 80), false, rgb(255, 140, 40));
    // The armour can be recognised by its word or by its stem, so the crown band below tests the
    // stem as well as the alpha flag. Both the band and the spell aura are added after golem() has
    // drawn its outline and so stay without an edge.
    if (base == "belebte_ruestung" || base == "armor" || stem("alphaarmor")) {
        Canvas c = golem(n.number == 2 ? rgb(110, 110, 125) : rgb(175, 180, 190), true,
                         stem("spell") ? rgb(120, 200, 255) : rgb(255, 60, 40));
        if (alpha || stem("alphaarmor"))
            c.fillRect(9, 0, 14, 2, rgb(230, 190, 60));
        if (stem("spell"))
            c.fillCircle(16, 16, 14, n.number == 1 ? rgb(120, 200, 255, 70) : rgb(200, 120, 255, 70));
        return c;
    }
    if (base == "daemon")
        return demon(n.number == 3 ? rgb(160, 30, 40) : rgb(90, 40, 110), false);
    if (base == "geist") {
        Person p;
        p.ghost = true, p.robe = true, p.top = n.number == 3 ? rgb(170, 230, 200) : rgb(210, 220, 240);
        // Skin and hat copy the top, so it must be set first. With face, hood and robe in one pale
        // tone the figure reads as a single shape, which drawPerson() then makes translucent.
        p.skin = p.top, p.hat = Hat::Hood, p.hatColour = p.top, p.glow = rgb(200, 255, 255);
        return drawPerson(p);
    }
    if (base == "wurm")
        return wyrm(n.number == 1 ? rgb(60, 130, 60) : n.number == 2 ? rgb(150, 50, 40) : rgb(70, 70, 140));
    // Numbers 1 and 2 are set by hand to 3 and 4 heads. Other numbers count down from six: 0 gives
    // 6, 3 gives 3, 4 gives 2, and from 5 on one head remains, as max() stops the count there.
    if (base == "balaur") // the hydra: the wounded ones have fewer heads
        return hydra(rgb(80, 120, 70), n.number == 2 ? 4 : n.number == 1 ? 3 : std::max(1, 6 - n.number));
    if (base == "yeti") {
        Person p;
        p.big = true, p.skin = rgb(230, 235, 240), p.top = rgb(235, 240, 245), p.legs = rgb(220, 225, 235), p.hair = rgb(240, 240, 245);
        p.trim = rgb(210, 215, 225);
        return drawPerson(p);
    }
    isCreature = false;
    return Canvas();
}

// ---- items -----------------------------------------------------------------

void itemShadow(Canvas& c)
{
    c.fillEllipse(16, 27, 10, 2.5f, rgb(0, 0, 0, 60));
}

// The first match decides, so a name that fits two lines takes the colour of the upper one. A name
// that fits none is light grey. scroll() uses the result for the seal on the parchment.
Rgba spellColour(const std::string& name)
{
    if (has(name, "flamegrip") || has(name, "feuer") || has(name, "blast")) return rgb(240, 100, 30);
    if (has(name, "magicbolt")) return rgb(120, 160, 255);
    if (has(name, "drain")) return rgb(150, 30, 60);
    if (has(name, "lightning") || has(name, "blitz")) return rgb(250, 240, 90);
    if (has(name, "hold")) return rgb(110, 160, 70);
    if (has(name, "stun")) return rgb(240, 200, 60);
    if (has(name, "freeze")) return rgb(150, 220, 255);
    if (has(name, "soothe")) return rgb(150, 240, 170);
    if (has(name, "darkcloud")) return rgb(70, 50, 90);
    if (has(name, "acidrain")) return rgb(140, 220, 40);
    return rgb(200, 200, 200);
}

// The spell is shown by the seal alone; the parchment is the same for all scrolls. The lookup uses
// the stem of the name, not its word.
Canvas scroll(const NameParts& n)
{
    Canvas c(32, 32);
    itemShadow(c);
    Rgba paper = rgb(235, 220, 180);
    c.fillRect(8, 8, 16, 16, paper);
    c.fillEllipse(8, 16, 3, 8, shade(paper, -0.15f));
    c.fillEllipse(24, 16, 3, 8, shade(paper, -0.15f));
    for (int y = 11; y < 22; y += 3)
        c.fillRect(11, y, 10, 1, rgb(120, 100, 80));
    c.fillCircle(16, 22, 3.5f, spellColour(n.stem));
    c.fillCircle(16, 22, 1.5f, shade(spellColour(n.stem), 0.4f));
    c.outline(kOutline);
    return c;
}

Rgba potionColour(int number)
{
    static const Rgba colours[16] = {rgb(0, 0, 0), rgb(80, 200, 230), rgb(120, 90, 230), rgb(230, 140, 40), rgb(200, 40, 40),
                                     rgb(250, 220, 60), rgb(170, 170, 180), rgb(90, 180, 120), rgb(200, 200, 230),
                                     rgb(230, 40, 90), rgb(240, 120, 180), rgb(60, 120, 240), rgb(60, 60, 80),
                                     rgb(250, 250, 140), rgb(160, 70, 200), rgb(255, 255, 255)};
    // Valid numbers are 1 to 15; others get the nearest end of the list, and entry 0 is filler
    // that the clamp keeps from being read.
    return colours[std::clamp(number, 1, 15)];
}

// Draws a bottle around (cx, cy), with s scaling both its size and its offsets. Shape 0 is round,
// 1 square, and other values give a cone. The glass goes first and the liquid inside it, while
// neck, cork and highlight are common to the shapes. At s = 0.5 the 0.5 added to the neck's width
// gives int(2.5) = 2, at s = 1 it gives 4.
void bottle(Canvas& c, Rgba liquid, int shape, float cx, float cy, float s)
{
    Rgba glass = rgb(220, 235, 245, 150);
    if (shape == 0) {
        c.fillCircle(cx, cy + 3 * s, 7 * s, glass);
        c.fillCircle(cx, cy + 4 * s, 5.8f * s, liquid);
    } else if (shape == 1) {
        c.fillRect(int(cx - 5 * s), int(cy - 3 * s), int(10 * s), int(14 * s), glass);
        c.fillRect(int(cx - 4 * s), int(cy + 1 * s), int(8 * s), int(9 * s), liquid);
    } else {
        c.fillPolygon({cx - 2 * s, cy - 4 * s, cx + 2 * s, cy - 4 * s, cx + 8 * s, cy + 10 * s, cx - 8 * s, cy + 10 * s}, glass);
        c.fillPolygon({cx - 4 * s, cy + 2 * s, cx + 4 * s, cy + 2 * s, cx + 7 * s, cy + 9 * s, cx - 7 * s, cy + 9 * s}, liquid);
    }
    c.fillRect(int(cx - 2 * s), int(cy - 9 * s), int(4 * s + 0.5f), int(6 * s), glass);
    c.fillRect(int(cx - 2 * s), int(cy - 11 * s), int(4 * s + 0.5f), int(3 * s), rgb(140, 100, 60));
    c.fillRect(int(cx - 3 * s), int(cy), int(2 * s), int(2 * s), rgb(255, 255, 255, 200));
}

// Colour and shape both come from the number, so a recipe shows the same bottle as the potion with
// its number, at half size on a sheet. Number 4, for example, has colour entry 4 and shape 4 % 3 =
// 1, the square one, in both pictures.
Canvas potion(const NameParts& n)
{
    Canvas c(32, 32);
    itemShadow(c);
    if (has(n.word, "rezept")) {
        c.fillPolygon({6, 4, 24, 3, 26, 28, 8, 29}, rgb(230, 215, 170));
        // The writing stops at row 14, because the cork of the small bottle begins at row 15.
        for (int y = 8; y < 16; y += 3) c.fillRect(10, y, 12, 1, rgb(120, 100, 80));
        bottle(c, potionColour(n.number), n.number % 3, 17, 21, 0.5f);
    } else {
        bottle(c, potionColour(n.number), n.number % 3, 16, 15, 1.0f);
    }
    c.outline(kOutline);
    return c;
}

// Chosen by word, with water and wine sharing the potion bottle in two shapes. An unknown word
// gives a plain brown ball, so new food still gets a picture.
Canvas food(const NameParts& n)
{
    Canvas c(32, 32);
    itemShadow(c);
    const std::string& w = n.word;
    if (w == "wasser") bottle(c, rgb(90, 150, 230), 1, 16, 15, 1.0f);
    else if (w == "wein") bottle(c, rgb(120, 20, 50), 2, 16, 15, 1.0f);
    else if (w == "fruit") {
        c.fillCircle(12, 19, 6, rgb(210, 40, 40));
        c.fillCircle(20, 20, 5.5f, rgb(240, 170, 30));
        c.line(12, 13, 13, 9, 1, rgb(90, 60, 30));
        c.fillEllipse(16, 10, 3, 1.5f, rgb(60, 150, 50));
    } else if (w == "brot") {
        c.fillEllipse(16, 19, 12, 7, rgb(200, 140, 60));
        c.fillEllipse(16, 17, 10, 5, rgb(220, 165, 80));
        for (int i = 0; i < 3; ++i) c.line(10.f + i * 5, 15, 13.f + i * 5, 19, 1, rgb(150, 95, 40));
    } else if (w == "fried_tentakel") { // golden rings and a curled arm on a plate
        c.fillEllipse(16, 21, 14, 6.5f, rgb(230, 232, 238));
        c.fillEllipse(16, 21, 10.5f, 4.5f, rgb(200, 205, 218));
        for (int i = 0; i < 3; ++i) {
            float x = 9.f + i * 6, y = 19.f + (i % 2) * 3;
            c.ring(x, y, 3.2f, 2.2f, rgb(215, 150, 55));
            c.set(int(x) - 1, int(y) - 3, rgb(250, 215, 130));
        }
        for (int k = 0; k < 12; ++k) { // the curl, thinning to its tip, suckers on it
            // A spiral: the angle advances by half a radian a step while the distance shrinks from
            // 5.5 to 1.65 and the dots from 2 to 0.9. Every third dot carries a sucker.
            float a = k * 0.5f, rr = 5.5f - k * 0.35f;
            float x = 21 + std::cos(a) * rr, y = 13 + std::sin(a) * rr * 0.8f;
            c.fillCircle(x, y, 2.0f - k * 0.1f, rgb(195, 105, 55));
            if (k % 3 == 0) c.set(int(x), int(y), rgb(245, 200, 150));
        }
    } else if (w == "schoko") {
        c.fillRect(7, 10, 18, 13, rgb(90, 50, 30));
        // Grooves are drawn over the whole bar; the red wrapper comes last and hides those in rows
        // 18 to 22.
        for (int y = 10; y < 23; y += 4) c.fillRect(7, y, 18, 1, rgb(60, 30, 15));
        for (int x = 7; x < 25; x += 6) c.fillRect(x, 10, 1, 13, rgb(60, 30, 15));
        c.fillRect(7, 18, 18, 5, rgb(200, 40, 40));
    } else if (w == "ameisenei") {
        c.fillEllipse(16, 17, 7, 9, rgb(245, 240, 220));
        c.fillEllipse(14, 13, 2, 3, rgb(255, 255, 255));
    } else {
        c.fillCircle(16, 16, 8, rgb(200, 150, 80));
    }
    c.outline(kOutline);
    return c;
}

Canvas ingredient(const NameParts& n)
{
    Canvas c(32, 32);
    itemShadow(c);
    const std::string& w = n.word;
    if (w == "blume") {
        Rgba petal = n.number == 1 ? rgb(250, 250, 170) : n.number == 2 ? rgb(150, 190, 255) : n.number == 3 ? rgb(250, 150, 40) : rgb(230, 60, 120);
        c.line(16, 28, 16, 14, 1.5f, rgb(60, 130, 50));
        c.fillEllipse(12, 22, 3, 1.5f, rgb(60, 130, 50));
        // The step of 1.047 is about a sixth of a full turn, which places six petals evenly around
        // the centre. The heart of the flower follows, to cover where they meet.
        for (int i = 0; i < 6; ++i)
            c.fillCircle(16 + std::cos(i * 1.047f) * 4, 11 + std::sin(i * 1.047f) * 4, 2.8f, petal);
        c.fillCircle(16, 11, 2, n.number == 5 ? rgb(120, 20, 60) : rgb(250, 200, 40));
    } else if (w == "pilze") {
        c.fillRect(14, 16, 4, 11, rgb(235, 225, 200));
        c.fillEllipse(16, 15, 10, 6, rgb(160, 100, 60));
        // Cuts off the lower half of the cap to give it a flat underside. The cut also takes rows
        // 16 to 20 of the stem, so the stem is drawn a second time.
        c.erase(6, 16, 20, 5);
        c.fillRect(14, 16, 4, 11, rgb(235, 225, 200));
    } else if (w == "wheat") {
        for (int i = -1; i <= 1; ++i) {
            c.line(16, 28, 16.f + i * 5, 8, 1, rgb(200, 170, 80));
            // The grains shift inwards by one column each step down, which follows the slant of
            // the outer stalks; for the middle stalk i is 0 and they stay in line.
            for (int k = 0; k < 4; ++k) c.fillEllipse(16.f + i * 5 - i * k * 1.0f, 9.f + k * 3, 1.6f, 1.2f, rgb(220, 190, 90));
        }
    } else if (w == "moss" || w == "lichen") {
        Rgba g = w == "moss" ? rgb(90, 140, 60) : rgb(170, 190, 90);
        for (int i = 0; i < 9; ++i) c.fillCircle(9.f + (i % 3) * 7, 12.f + (i / 3) * 5, 3.5f, shade(g, (i % 2) * 0.2f));
        if (w == "moss") // Skullmoss grows on bone
            c.fillCircle(16, 10, 4, rgb(230, 225, 205));
    } else if (w == "tongue") {
        c.fillEllipse(16, 17, 6, 10, rgb(200, 90, 110));
        c.line(16, 9, 16, 24, 1, rgb(150, 50, 70));
    } else if (w == "tentakel") {
        for (int k = 0; k < 10; ++k) c.fillCircle(7.f + k * 2, 22.f - k * 1.2f + std::sin(k * 0.9f) * 3, 3 - k * 0.22f, rgb(160, 80, 150));
    } else if (w == "corm") {
        c.fillEllipse(16, 19, 8, 6, rgb(170, 130, 90));
        c.line(16, 13, 14, 4, 1.3f, rgb(80, 140, 60));
        c.line(16, 13, 20, 5, 1.3f, rgb(80, 140, 60));
    } else if (w == "schaedel") {
        c.fillCircle(16, 15, 8, rgb(235, 230, 210));
        c.fillRect(11, 19, 10, 6, rgb(235, 230, 210));
        c.fillCircle(13, 15, 2.2f, rgb(30, 25, 20));
        c.fillCircle(19, 15, 2.2f, rgb(30, 25, 20));
        c.fillRect(13, 23, 6, 1, rgb(60, 50, 40));
    } else { // gems, quartz, fulgurite
        static const Rgba gems[8] = {rgb(0, 0, 0), rgb(200, 50, 40), rgb(190, 90, 50), rgb(40, 160, 90), rgb(40, 35, 50),
                                     rgb(220, 80, 150), rgb(240, 170, 40), rgb(250, 240, 120)};
        // kristall and fulgurit have colours of their own; other words take theirs from the
        // number, clamped to 1 to 7 so that filler entry 0 stays unread. Unknown ingredients land
        // here as well and appear as cut gems.
        Rgba g = w == "kristall" ? rgb(230, 240, 250) : w == "fulgurit" ? rgb(190, 170, 140) : gems[std::clamp(n.number, 1, 7)];
        if (w == "fulgurit") {
            c.line(10, 26, 14, 16, 3, g), c.line(14, 16, 12, 10, 3, g), c.line(14, 16, 22, 6, 2.5f, g);
        } else {
            c.fillPolygon({16, 6, 25, 13, 21, 25, 11, 25, 7, 13}, g);
            // The facets lie over the full gem shape and are shades of its colour, lighter on top
            // and darker at the left, so a new gem needs just one entry in the table.
            c.fillPolygon({16, 6, 20, 13, 12, 13}, shade(g, 0.4f));
            c.fillPolygon({11, 25, 12, 13, 7, 13}, shade(g, -0.3f));
            c.set(14, 9, rgb(255, 255, 255));
        }
    }
    c.outline(kOutline);
    return c;
}

// Paints the containers and similar fixtures by word, with the number choosing colours or
// contents. A word that no branch knows leaves just the ground shadow.
Canvas chest(const NameParts& n)
{
    Canvas c(32, 32);
    const std::string& w = n.word;
    c.groundShadow(16, 28, 13, 3);
    // Seeded from number and word length, and used for the specks on the heap, so it does not
    // depend on the generator in drawEntity().
    Rng r(uint64_t(n.number) * 31 + w.size());
    if (w == "truhe") {
        Rgba wood = n.number >= 6 ? rgb(100, 60, 40) : n.number == 3 ? rgb(150, 110, 60) : rgb(130, 80, 45);
        Rgba band = n.number == 7 ? rgb(230, 190, 60) : rgb(90, 90, 100);
        c.fillRect(5, 14, 22, 14, wood);
        c.fillEllipse(16, 14, 11, 5, shade(wood, 0.15f));
        c.fillRect(5, 14, 22, 2, band);
        c.fillRect(9, 9, 2, 19, band);
        c.fillRect(21, 9, 2, 19, band);
        c.fillRect(14, 16, 4, 5, rgb(230, 200, 70));
    } else if (w == "vase") {
        Rgba clay = n.number % 2 ? rgb(190, 110, 70) : rgb(120, 140, 180);
        c.fillEllipse(16, 19, 9, 9, clay);
        c.fillRect(12, 5, 8, 8, clay);
        c.fillEllipse(16, 5, 5, 2, shade(clay, -0.3f));
        c.fillRect(8, 18, 16, 2, shade(clay, 0.3f));
    } else if (w == "haufen") {
        c.fillPolygon({3, 28, 10, 12, 16, 6, 22, 12, 29, 28}, rgb(150, 110, 70));
        c.fillEllipse(16, 9, 2, 1.5f, rgb(40, 25, 15));
        for (int i = 0; i < 10; ++i) c.set(r.range(6, 26), r.range(12, 27), rgb(90, 60, 35));
    } else if (w == "sarg") {
        Rgba s = n.number == 1 ? rgb(150, 145, 140) : rgb(200, 170, 80);
        c.fillPolygon({10, 2, 22, 2, 25, 10, 21, 29, 11, 29, 7, 10}, s);
        c.fillPolygon({12, 5, 20, 5, 22, 10, 19, 26, 13, 26, 10, 10}, shade(s, -0.15f));
        c.fillRect(15, 8, 2, 12, shade(s, 0.3f));
        c.fillRect(12, 12, 8, 2, shade(s, 0.3f));
    } else if (w == "zelt" || w == "orkzelt") {
        Rgba cloth = w == "orkzelt" ? rgb(110, 80, 60) : n.number == 1 ? rgb(200, 60, 50) : n.number == 2 ? rgb(210, 200, 170) : n.number == 3 ? rgb(70, 110, 160) : rgb(120, 140, 80);
        c.fillPolygon({2, 28, 16, 3, 30, 28}, cloth);
        c.fillPolygon({12, 28, 16, 14, 20, 28}, rgb(30, 20, 15));
        c.line(16, 3, 16, 0, 1, rgb(110, 80, 50));
        if (w == "orkzelt")
            c.fillCircle(16, 9, 2, rgb(235, 230, 210));
    } else if (w == "waffenschrank") {
        Rgba wood = rgb(120, 80, 45);
        c.fillRect(4, 6, 24, 3, wood);
        c.fillRect(4, 26, 24, 3, wood);
        c.fillRect(4, 6, 2, 23, wood);
        c.fillRect(26, 6, 2, 23, wood);
        for (int i = 0; i < 3; ++i) {
            float x = 10.f + i * 6;
            // The three slots hold a spear, a sword and an axe, one each, and the number shifts
            // the order. With number 1 the remainders are 1, 2 and 0, so the rack shows sword,
            // axe, spear.
            if ((n.number + i) % 3 == 0) c.line(x, 26, x, 4, 1.5f, rgb(200, 205, 215)), c.fillPolygon({x - 2, 6, x, 1, x + 2, 6}, rgb(200, 205, 215));
            else if ((n.number + i) % 3 == 1) c.line(x, 25, x, 9, 2, rgb(200, 205, 215)), c.line(x - 3, 22, x + 3, 22, 1.5f, rgb(100, 80, 40));
            else c.line(x, 25, x, 8, 1.5f, rgb(130, 90, 50)), c.fillPolygon({x, 8, x + 5, 7, x + 5, 14, x, 12}, rgb(190, 195, 205));
        }
    }
    c.outline(kOutline);
    return c;
}

// Paints objects by the word of their name. The traps are the exception: they are found by their
// stem and return early with a picture of their own making. Random details come from a generator
// seeded with the stem. A word without a branch becomes a grey disc.
Canvas thing(const NameParts& n)
{
    Canvas c(32, 32);
    const std::string& w = n.word;
    Rng r(hashText(n.stem));
    if (w == "obelisk" || w == "obelisk_kaputt") {
        Rgba s = n.number == 3 && w == "obelisk" ? rgb(60, 50, 80) : rgb(130, 130, 150);
        c.groundShadow(16, 29, 8, 2.5f);
        if (w == "obelisk") {
            c.fillPolygon({11, 29, 13, 5, 16, 1, 19, 5, 21, 29}, s);
            c.fillPolygon({16, 1, 19, 5, 21, 29, 16, 29}, shade(s, -0.25f));
            for (int y = 8; y < 26; y += 5) c.fillRect(15, y, 2, 2, rgb(120, 220, 255));
        } else {
            c.fillPolygon({11, 29, 12, 17, 16, 14, 21, 18, 21, 29}, s);
            c.fillPolygon({4, 29, 8, 24, 13, 27, 10, 30}, shade(s, -0.2f));
            c.fillPolygon({22, 28, 26, 22, 29, 26}, shade(s, -0.1f));
        }
    } else if (w == "schriftrolle_zerrissen") {
        c.fillPolygon({8, 8, 22, 7, 20, 14, 24, 18, 19, 25, 9, 24}, rgb(225, 210, 170));
        for (int y = 11; y < 23; y += 3) c.fillRect(11, y, 8, 1, rgb(120, 100, 80));
    } else if (w == "teleportkristall" || w == "kristall") {
        Rgba g = w == "teleportkristall" ? rgb(120, 220, 255) : n.number == 3 ? rgb(100, 220, 100) : n.number == 4 ? rgb(240, 220, 90) : rgb(200, 60, 60);
        // The translucent halo must come before the crystal, or it would veil it.
        c.fillCircle(16, 15, 11, withAlpha(g, 50));
        c.fillPolygon({16, 3, 22, 14, 16, 28, 10, 14}, g);
        c.fillPolygon({16, 3, 16, 28, 10, 14}, shade(g, 0.35f));
    } else if (w == "erzbrocken") {
        Rgba ore = n.number == 1 ? rgb(110, 90, 80) : rgb(80, 110, 140);
        c.fillPolygon({6, 24, 9, 12, 17, 8, 26, 13, 27, 24, 16, 28}, ore);
        for (int i = 0; i < 6; ++i) c.fillCircle(float(r.range(10, 23)), float(r.range(12, 24)), 1.3f, n.number == 1 ? rgb(200, 120, 80) : rgb(160, 230, 255));
    } else if (w == "brief") {
        c.fillRect(6, 10, 20, 13, rgb(240, 230, 200));
        c.line(6, 10, 16, 18, 1, rgb(170, 150, 110));
        c.line(26, 10, 16, 18, 1, rgb(170, 150, 110));
        c.fillCircle(16, 18, 2, rgb(190, 30, 30));
    } else if (w == "karte") {
        c.fillRect(5, 7, 22, 18, rgb(230, 210, 160));
        c.line(8, 20, 14, 12, 1, rgb(150, 90, 50));
        c.line(14, 12, 22, 16, 1, rgb(150, 90, 50));
        c.line(19, 10, 23, 14, 1.5f, rgb(190, 30, 30));
        c.line(23, 10, 19, 14, 1.5f, rgb(190, 30, 30));
    } else if (w == "buch") {
        c.fillRect(7, 8, 18, 17, rgb(120, 40, 40));
        c.fillRect(9, 8, 16, 15, rgb(240, 230, 200));
        c.fillRect(7, 8, 3, 17, rgb(90, 25, 25));
        c.fillRect(12, 12, 10, 1, rgb(130, 110, 90));
    } else if (w == "saeurepfuetze") {
        c.fillEllipse(16, 20, 12, 7, rgb(110, 220, 40, 200));
        c.fillCircle(12, 18, 2, rgb(200, 255, 150, 200));
        c.fillCircle(20, 21, 1.5f, rgb(200, 255, 150, 200));
    } else if (has(n.stem, "falle")) { // traps fade as they are hidden: 100, 70, 50, 30 per cent
        // The number in a trap's name is read as opacity in per cent and must lie between 0 and
        // 100, because the product is cast back to eight bits.
        int percent = n.number;
        bool spikes = has(n.stem, "falle03");
        if (spikes)
            for (int i = 0; i < 9; ++i) {
                float x = 9.f + (i % 3) * 7, y = 11.f + (i / 3) * 7;
                c.fillPolygon({x - 2, y + 2, x, y - 4, x + 2, y + 2}, rgb(190, 190, 200));
            }
        else {
            c.ring(16, 18, 9, 2, rgb(120, 120, 130));
            for (int i = 0; i < 8; ++i) c.line(16 + std::cos(i * 0.785f) * 5, 18 + std::sin(i * 0.785f) * 4, 16 + std::cos(i * 0.785f) * 10, 18 + std::sin(i * 0.785f) * 9, 1.5f, rgb(170, 170, 180));
            c.fillCircle(16, 18, 2, rgb(150, 40, 40));
        }
        // The outline is made before the fade so that it fades along with the trap: at 50 per cent
        // an alpha of 255 becomes 127. The branch then returns directly, since the outline at the
        // end of the function would put a full-strength edge around a trap meant to be faint.
        c.outline(kOutline);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                Rgba p = c.get(x, y);
                p.a = uint8_t(p.a * percent / 100);
                c.set(x, y, p);
            }
        return c;
    } else if (w == "fountain") {
        c.groundShadow(16, 28, 12, 3);
        c.fillEllipse(16, 22, 12, 7, rgb(160, 150, 170));
        c.fillEllipse(16, 21, 9, 5, rgb(200, 60, 120));
        c.fillRect(15, 8, 3, 13, rgb(160, 150, 170));
        c.fillCircle(16, 7, 3.5f, rgb(255, 120, 180, 200));
    } else if (w == "orktotem") {
        c.groundShadow(16, 29, 7, 2.5f);
        // Number 1 is the standing totem; other numbers give a stump with pieces beside it.
        if (n.number == 1) {
            c.fillRect(12, 4, 8, 25, rgb(120, 85, 50));
            for (int i = 0; i < 3; ++i) c.fillRect(11, 6 + i * 8, 10, 2, rgb(150, 40, 30));
            c.fillRect(13, 8, 2, 2, rgb(255, 220, 0)), c.fillRect(17, 8, 2, 2, rgb(255, 220, 0));
            c.line(12, 4, 7, 0, 1.5f, rgb(230, 220, 190)), c.line(20, 4, 25, 0, 1.5f, rgb(230, 220, 190));
        } else {
            c.fillRect(12, 18, 8, 11, rgb(120, 85, 50));
            c.fillPolygon({4, 29, 10, 24, 14, 27}, rgb(120, 85, 50));
            c.fillPolygon({20, 28, 27, 25, 26, 29}, rgb(120, 85, 50));
        }
    } else if (w == "feuerstelle") {
        c.groundShadow(16, 27, 11, 3);
        for (int i = 0; i < 8; ++i) c.fillCircle(16 + std::cos(i * 0.785f) * 9, 23 + std::sin(i * 0.785f) * 4, 2.2f, rgb(130, 125, 120));
        c.line(10, 24, 22, 20, 2, rgb(100, 65, 35));
        c.line(10, 20, 22, 24, 2, rgb(100, 65, 35));
        // Number 1 gives h = 7 and an outer flame tip at row 13, number 4 gives 16 and row 4. The
        // inner flame reaches 0.6 of h, so it stays inside the outer one. From number 6 on the tip
        // would lie above the canvas.
        float h = 4.f + n.number * 3; // the fire grows from embers to a blaze
        c.fillPolygon({10, 23, 16, 22 - h - 2, 22, 23}, rgb(240, 100, 20, 220));
        c.fillPolygon({13, 23, 16, 22 - h * 0.6f, 19, 23}, rgb(255, 220, 90, 230));
        c.fillCircle(16, 18, 12, rgb(255, 160, 40, 30));
    } else if (w == "schutt") { // a heap of broken masonry: squared blocks, a beam, grit
        itemShadow(c);
        const Rgba stone = n.number % 2 ? rgb(150, 142, 130) : rgb(128, 122, 118);
        // Draws a rectangle of half width hw and half height hh turned by a around its centre. The
        // corners are listed clockwise from the upper left, which makes q[0] to q[3] the top edge
        // and q[4] to q[7] the bottom one; the light and dark lines rely on that order. Each call
        // takes one number from r for the shade.
        auto block = [&](float cx, float cy, float hw, float hh, float a) {
            float ca = std::cos(a), sa = std::sin(a);
            std::vector<float> q;
            for (auto [px, py] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}) {
                q.push_back(cx + px * ca - py * sa);
                q.push_back(cy + px * sa + py * ca);
            }
            Rgba face = shade(stone, (r.unit() - 0.5f) * 0.3f);
            c.fillPolygon(q, face);
            c.line(q[0], q[1], q[2], q[3], 1, shade(face, 0.35f)); // lit top edge
            c.line(q[4], q[5], q[6], q[7], 1, shade(face, -0.4f));
        };
        // Rows are listed from the bottom up so that upper blocks overlap lower ones. A row is
        // centred on column 16: three blocks with spread 7 stand at 9, 16 and 23, two with spread
        // 6 at 13 and 19, before the random shift of up to one pixel.
        const float rows[3][3] = {{23, 3, 7}, {17, 2, 6}, {11, 1, 5}}; // y, blocks, spread
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < int(rows[row][1]); ++i) {
                float x = 16 + (i - (rows[row][1] - 1) / 2) * rows[row][2] + r.range(-1, 1);
                block(x, rows[row][0] + r.range(-1, 1), 3.5f, 2.5f, (r.unit() - 0.5f) * 0.8f);
            }
        if (n.number != 3) // a broken beam across the heap
            c.line(5, 20.f + n.number, 25, 14.f + n.number, 2, rgb(110, 75, 45));
        c.outline(kOutline);
        for (int i = 0; i < 6; ++i)
            c.fillRect(r.range(4, 27), r.range(25, 28), 1, 1, shade(stone, -0.25f));
    } else if (w == "items") { // the shared list icon: a bundle
        itemShadow(c);
        c.fillEllipse(16, 19, 9, 8, rgb(150, 110, 60));
        c.fillEllipse(16, 11, 4, 2, rgb(120, 85, 45));
        c.line(12, 12, 20, 12, 1.5f, rgb(220, 190, 80));
    } else if (w == "health") { // the Heart
        c.fillCircle(11, 12, 6, rgb(220, 30, 50));
        c.fillCircle(21, 12, 6, rgb(220, 30, 50));
        c.fillPolygon({5.5f, 14, 26.5f, 14, 16, 27}, rgb(220, 30, 50));
        c.fillCircle(10, 10, 2, rgb(255, 160, 170));
    } else {
        c.fillCircle(16, 16, 8, rgb(160, 160, 160));
    }
    c.outline(kOutline);
    return c;
}

} // namespace

// Chooses the painter in a fixed order: folder, category, folder again for food and ingredients,
// creature, and finally person, which accepts whatever is left. A path that matches nothing
// therefore still gives a figure instead of an empty picture. An earlier test hides the later
// ones, so a new kind has to be placed before the first test that would claim it.
Canvas drawEntity(const EntityImageInfo& info)
{
    const int category = info.category;
    NameParts n = splitName(info.path);
    // Seeded from the path, so random colours belong to the picture and do not depend on how many
    // others were drawn before it.
    Rng r(info.path);
    // fixtures, quest things and the Heart have pictures of their own whatever their category
    if (n.folder == "chests")
        return chest(n);
    if (n.folder == "dinge" || n.folder == "div")
        return thing(n);
    switch (category) {
    case 1: return wornWeapon(n);
    case 2: return wornShield(n);
    case 3: return wornHelmet(n);
    case 4: return wornArmour(n);
    case 9: return food(n);
    case 10: case 20: return potion(n);
    case 11: return scroll(n);
    case 18: case 21: return ingredient(n);
    default: break;
    }
    // Catches food and ingredients whose category is not among the cases above; without it they
    // would be taken for creatures or persons.
    if (n.folder == "food")
        return food(n);
    if (n.folder == "ingr")
        return ingredient(n);
    bool creature = false;
    // creatureFor() has to run before the flag is read, since it reports through it whether c
    // holds a picture.
    Canvas c = creatureFor(n, r, creature);
    if (creature) {
        // two-image creatures: the "_fl" picture faces left, the plain one right
        if (has(n.stem, "_fl"))
            return c.flippedX();
        return c;
    }
    // Reached when the name is no creature. The mirroring above does not apply here, so a person
    // whose name ends in "_fl" is drawn like the others.
    return personFor(n, info.typeName, r);
}

} // namespace assetgen
