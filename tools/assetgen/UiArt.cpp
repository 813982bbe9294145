// Screens, frames, HUD icons, combat effects and the story pictures.
#include "Art.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

// Draws the interface pictures in code, from slot backgrounds and icons to full screens, so no
// source artwork is read. Control enters through drawUi, which splits the image path and picks a
// painter by folder, then by stem, then by width. The painters return a finished Canvas and build
// on a few shared helpers for texture, bevels, gold frames and centred text. The larger pictures
// also reuse map tiles and figures, fetched by path through tile and entity. Where a painter needs
// randomness it takes a fixed seed or a hash of the stem.
const Rgba kGold = rgb(214, 178, 84), kGoldDark = rgb(140, 105, 40);
const Rgba kPanel = rgb(46, 38, 34), kPanelLight = rgb(78, 64, 52);
const Rgba kParchment = rgb(222, 204, 160);

// Dark leather and wood with a little grain.
void panelTexture(Canvas& c, Rgba base, uint64_t seed, float amount = 0.12f)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Noise of 0.5 leaves the base colour as it is; higher values lighten and lower ones
            // darken. With the default amount, 0.75 gives a shade of +0.06.
            float n = fractalNoise(seed, x / 24.0f, y / 24.0f, 0, 3);
            c.set(x, y, shade(base, (n - 0.5f) * 2 * amount));
        }
}

void bevel(Canvas& c, int x, int y, int w, int h, Rgba light, Rgba dark, int width)
{
    // Each pass draws one ring, inset by i. The light top and left go down first, so the dark
    // bottom and right win the shared corner pixels. Passing the colours in swapped brightness
    // makes a surface look sunk instead of raised.
    for (int i = 0; i < width; ++i) {
        c.fillRect(x + i, y + i, w - 2 * i, 1, light);
        c.fillRect(x + i, y + i, 1, h - 2 * i, light);
        c.fillRect(x + i, y + h - 1 - i, w - 2 * i, 1, dark);
        c.fillRect(x + w - 1 - i, y + i, 1, h - 2 * i, dark);
    }
}

// A gold-framed recess: the framed look of dialog cells and screen slots.
void goldFrame(Canvas& c, int x, int y, int w, int h)
{
    // Three nested one-pixel outlines, then a stud on each corner of the innermost one. In a
    // 32-pixel frame the studs sit at 2 and 29. The area inside is left untouched, so callers can
    // paint the contents first and add the frame last.
    c.rect(x, y, w, h, rgb(20, 15, 10));
    c.rect(x + 1, y + 1, w - 2, h - 2, kGold);
    c.rect(x + 2, y + 2, w - 4, h - 4, kGoldDark);
    for (int cx : {x + 2, x + w - 3})
        for (int cy : {y + 2, y + h - 3})
            c.fillCircle(cx + 0.5f, cy + 0.5f, 1.6f, rgb(250, 225, 140));
}

// Pressed cells get a dark noisy panel with a sunken bevel, while raised ones get a top-to-bottom
// gradient with a lit bevel. The seed changes only the grain, never the layout.
Canvas cellBackground(int w, int h, bool pressed, uint64_t seed)
{
    Canvas c(w, h);
    if (pressed) {
        panelTexture(c, rgb(34, 30, 40), seed, 0.08f);
        bevel(c, 0, 0, w, h, rgb(18, 15, 20), rgb(90, 80, 95), 2);
        // The frame's three outlines cover the two bevel rings completely, so the bevel shows only
        // on cells smaller than 32 pixels in either direction, where the frame is left out.
        if (w >= 32 && h >= 32)
            goldFrame(c, 0, 0, w, h);
    } else {
        // The gradient reaches its dark end exactly on the last row, because the divisor is h - 1.
        // The max keeps a cell one pixel high from dividing by zero.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                c.set(x, y, mix(rgb(98, 78, 58), rgb(60, 46, 34), float(y) / float(std::max(1, h - 1))));
        // Grain goes on before the bevel and outline, so those edges keep their flat colours.
        c.grain(seed, 0.04f);
        bevel(c, 0, 0, w, h, rgb(170, 140, 95), rgb(30, 22, 16), 2);
        // This outline replaces the outer ring of the two-pixel bevel, so only the inner ring
        // remains visible.
        c.rect(0, 0, w, h, rgb(15, 10, 8));
    }
    return c;
}

// Searches the tile list for an exact path and draws the tile afresh on each call. An unknown path
// is not an error: it yields a blank 32 by 32 canvas, so a misspelt name shows up only as a
// missing tile in the picture.
Canvas tile(const std::string& path)
{
    for (const auto& t : tileImages())
        if (path == t.path)
            return drawTile(t, findTileKind(t.kind));
    return Canvas(32, 32);
}

// Works like tile, but over the figure and item list, with the same blank canvas for an unknown
// path.
Canvas entity(const std::string& path)
{
    for (const auto& e : entityImages())
        if (path == e.path)
            return drawEntity(e);
    return Canvas(32, 32);
}

// A small landscape built from the map tiles, so the story pictures share the
// look of the map.
struct SceneTiles {
    // Both fields hold paths in the form tileImages() lists them, since they are handed to tile.
    // The ground fills every cell; the objects are scattered over it, and an empty list leaves the
    // ground bare.
    const char* ground;
    std::vector<std::string> objects;
};

// Paints in layers: ground and objects cell by cell, then the sky over the top rows, then the
// darkened corners over everything. The same seed and object list give the same scatter.
Canvas scene(int w, int h, const SceneTiles& s, uint64_t seed, int scale, Rgba sky)
{
    // Rounds up so that a partly visible tile still covers the right and bottom edges. A width of
    // 300 at scale 2 gives (300 + 63) / 64 = 5 columns, which is 320 pixels, and the surplus falls
    // outside the canvas.
    int cols = (w + 32 * scale - 1) / (32 * scale), rows = (h + 32 * scale - 1) / (32 * scale);
    Canvas out(w, h);
    Rng r(seed);
    Canvas ground = tile(s.ground);
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            out.blitScaled(ground, tx * 32 * scale, ty * 32 * scale, 32 * scale, 32 * scale);
            // A cell draws from the generator once for the chance and a second time only when an
            // object is placed. Adding or moving a draw here therefore shifts the layout of every
            // later cell.
            if (!s.objects.empty() && r.chance(38)) {
                Canvas o = tile(s.objects[size_t(r.range(0, int(s.objects.size()) - 1))]);
                out.blitScaled(o, tx * 32 * scale, ty * 32 * scale, 32 * scale, 32 * scale);
            }
        }
    // sky band and vignette
    int skyH = h / 4;
    // The sky is solid down to a quarter of the height and then fades out over eight rows, for
    // example to half strength four rows below the band. This hides the hard edge where it meets
    // the tiles. The height must be at least 4, or skyH becomes a zero divisor.
    for (int y = 0; y < skyH + 8; ++y)
        for (int x = 0; x < w; ++x)
            out.blend(x, y, mix(shade(sky, -0.3f), sky, float(y) / skyH), y < skyH ? 1.0f : 1 - (y - skyH) / 8.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            // The darkening starts where the squared distance from the centre passes 0.45. The
            // middle of an edge has distance 1 and gets 0.44, while a corner has 2 and would get
            // 1.24, so the clamp holds it at 0.8 and some of the picture stays visible.
            float v = std::clamp((dx * dx + dy * dy - 0.45f) * 0.8f, 0.0f, 0.8f);
            out.blend(x, y, rgb(10, 5, 0), v);
        }
    return out;
}

void centreText(Canvas& c, int y, const std::string& t, Rgba col, int scale)
{
    int x = (c.width() - textWidth(t, scale)) / 2;
    // The shadow is offset by scale, so it grows with the lettering. It has to be drawn before the
    // coloured text, which must lie on top.
    drawText(c, x + scale, y + scale, t, rgb(0, 0, 0, 180), scale);
    drawText(c, x, y, t, col, scale);
}

// ---- icons -----------------------------------------------------------------

Canvas iconBase()
{
    Canvas c(32, 32);
    // The gold ring comes last and straddles the border between the two discs. The inner disc's
    // colour matters elsewhere: the crescent in icon repeats it to look cut out.
    c.fillCircle(16, 16, 14.5f, rgb(30, 24, 20));
    c.fillCircle(16, 16, 13, rgb(70, 56, 44));
    c.ring(16, 16, 13.5f, 1.2f, kGold);
    return c;
}

// Draws an arrow through the centre of a 32 by 32 canvas, with the angle in radians. Because y
// grows downwards, -kPi / 2 points up and kPi / 2 points down.
void glyphArrow(Canvas& c, float angle, Rgba col, float len)
{
    float dx = std::cos(angle), dy = std::sin(angle);
    float tipX = 16 + dx * len, tipY = 16 + dy * len;
    // The shaft stops 4 pixels short of the tip so its blunt end stays hidden inside the head. At
    // angle 0 with len 10 the tip is (26, 16), the shaft runs from x = 9 to 22, and the back
    // corners of the head are (18, 21) and (18, 11).
    c.line(16 - dx * len * 0.7f, 16 - dy * len * 0.7f, tipX - dx * 4, tipY - dy * 4, 3, col);
    c.fillPolygon({tipX, tipY, tipX - dx * 8 - dy * 5, tipY - dy * 8 + dx * 5, tipX - dx * 8 + dy * 5, tipY - dy * 8 - dx * 5}, col);
}

// Picks the drawing by stem, and the order of the tests matters: exact names such as button_use01
// must come before the looser has tests that would also match them. A stem that matches nothing
// returns the bare round base.
Canvas icon(const std::string& stem)
{
    Canvas c = iconBase();
    Rgba light = rgb(240, 225, 190);
    if (stem == "close") {
        // A fresh canvas throws away the round base, so the picture gets its own outline. Other
        // branches below do the same.
        c = Canvas(32, 32);
        c.fillRect(4, 4, 24, 24, rgb(120, 25, 20));
        bevel(c, 4, 4, 24, 24, rgb(200, 80, 60), rgb(60, 10, 5), 2);
        c.line(10, 10, 22, 22, 3, light);
        c.line(22, 10, 10, 22, 3, light);
    } else if (stem == "menue07") {
        for (int i = 0; i < 3; ++i) c.fillRect(9, 10 + i * 5, 14, 2, light);
    } else if (stem == "rezepte01") {
        c.fillRect(10, 7, 12, 18, kParchment);
        for (int i = 0; i < 4; ++i) c.fillRect(12, 10 + i * 4, 8, 1, rgb(90, 70, 50));
    } else if (stem == "rezeptbuch02") {
        c.fillRect(8, 9, 16, 14, rgb(110, 40, 40));
        c.fillRect(10, 9, 13, 12, kParchment);
        c.fillCircle(17, 15, 3, rgb(120, 200, 120));
    } else if (stem == "map01") {
        c.fillPolygon({7, 10, 13, 8, 19, 10, 25, 8, 25, 22, 19, 24, 13, 22, 7, 24}, kParchment);
        c.line(10, 19, 16, 13, 1, rgb(150, 90, 50));
        c.line(16, 13, 22, 17, 1, rgb(150, 90, 50));
    } else if (stem == "inv05") {
        c.fillEllipse(16, 18, 8, 8, rgb(150, 105, 60));
        c.fillEllipse(16, 11, 5, 3, rgb(120, 80, 45));
        c.fillRect(12, 17, 8, 4, rgb(120, 80, 45));
        c.fillRect(15, 17, 2, 3, kGold);
    } else if (stem == "lorbeerkranz01") {
        // Each step places a leaf and its mirror image, as side flips only the horizontal offset.
        // The angles run from 0.65 to 2.18 pi, down one side and past the bottom, which leaves the
        // wreath open at the top.
        for (int i = 0; i < 10; ++i) {
            float a = kPi * 0.65f + i * kPi * 0.17f;
            for (int side = -1; side <= 1; side += 2)
                c.fillEllipse(16 + side * std::cos(a) * 9, 16 - std::sin(a) * 9, 2.5f, 1.5f, rgb(90, 170, 70));
        }
    } else if (stem == "money03") {
        // Coins are stacked from the bottom up, so each new one overlaps the one below. A bright
        // face one pixel above a dark ellipse gives every coin a rim. The last face lies at y =
        // 13, which is where the highlight goes.
        for (int i = 0; i < 3; ++i) {
            c.fillEllipse(16, 22.f - i * 4, 8, 3, kGoldDark);
            c.fillEllipse(16, 21.f - i * 4, 8, 3, kGold);
        }
        c.fillEllipse(16, 13, 4, 1.3f, rgb(255, 240, 170));
    } else if (stem == "kompass04") {
        c.fillCircle(16, 16, 12, rgb(215, 200, 160));
        c.ring(16, 16, 12, 1.3f, kGoldDark);
        // The needles stand a quarter turn apart, starting at the right. With y growing downwards,
        // i = 3 is three quarters of a turn and points up, so the red needle marks north.
        for (int i = 0; i < 4; ++i) {
            float a = i * kPi / 2;
            c.fillPolygon({16 + std::cos(a) * 11, 16 + std::sin(a) * 11, 16 + std::cos(a + 0.6f) * 3, 16 + std::sin(a + 0.6f) * 3,
                           16, 16, 16 + std::cos(a - 0.6f) * 3, 16 + std::sin(a - 0.6f) * 3},
                          i == 3 ? rgb(180, 30, 30) : rgb(90, 80, 70));
        }
    } else if (stem == "zielen01" || stem == "zielen05") {
        Rgba col = stem == "zielen01" ? light : rgb(255, 120, 80);
        c.ring(16, 16, 8, 1.5f, col);
        c.ring(16, 16, 3, 1.2f, col);
        c.line(16, 4, 16, 10, 1.5f, col), c.line(16, 22, 16, 28, 1.5f, col);
        c.line(4, 16, 10, 16, 1.5f, col), c.line(22, 16, 28, 16, 1.5f, col);
    } else if (stem == "rest02") {
        c.fillCircle(14, 15, 8, rgb(240, 230, 160));
        // This disc has the same colour as the inner disc of iconBase, so it seems to bite a piece
        // out of the moon and leave a crescent. Change both colours together.
        c.fillCircle(18, 12, 7, rgb(70, 56, 44));
        drawText(c, 19, 17, "z", light);
    } else if (stem == "search04") {
        c.ring(14, 14, 6, 2.5f, light);
        c.fillCircle(14, 14, 4.5f, rgb(150, 200, 240, 150));
        c.line(18.5f, 18.5f, 25, 25, 3.5f, rgb(140, 100, 60));
    } else if (stem == "schleichen01" || stem == "stealth01") {
        for (int i = 0; i < 2; ++i) {
            float x = 12.f + i * 8, y = 19.f - i * 7;
            c.fillEllipse(x, y, 2.5f, 4, stem == "stealth01" ? rgb(150, 150, 200) : light);
            c.fillCircle(x - 1, y - 5.5f, 1.2f, light);
        }
    } else if (stem == "button01" || stem == "button02") {
        c = Canvas(32, 32);
        Rgba face = stem == "button02" ? rgb(50, 140, 60) : rgb(90, 90, 95);
        c.fillCircle(16, 16, 12, shade(face, -0.4f));
        c.fillCircle(16, 15, 11, face);
        c.line(10, 16, 14, 20, 2.5f, stem == "button02" ? light : rgb(150, 150, 150));
        c.line(14, 20, 22, 11, 2.5f, stem == "button02" ? light : rgb(150, 150, 150));
    } else if (stem == "button_use01") { // drop a thing here to use it: a flask held out on an open hand
        c = cellBackground(32, 32, false, 5);
        // Hand and flask go on a canvas of their own so that outline follows their joint shape.
        // Drawn straight onto the cell, there would be no separate shape left to trace.
        Canvas g(32, 32);
        const Rgba skin = rgb(225, 180, 140), red = rgb(200, 40, 50);
        g.fillEllipse(15, 24, 8.5f, 3, skin);                // the palm
        g.fillEllipse(23, 21, 2, 3, skin);                   // the thumb
        for (int i = 0; i < 4; ++i)                          // the fingertips
            g.fillCircle(8.5f + i * 2.2f, 22.5f, 1.3f, skin);
        g.fillCircle(16, 15, 5.5f, red);                     // the flask
        g.fillRect(14, 6, 4, 5, rgb(200, 215, 225));
        g.fillRect(14, 5, 4, 2, rgb(140, 100, 60));
        g.fillCircle(14, 13, 1.6f, rgb(255, 170, 170));
        g.outline(rgb(25, 15, 10, 230));
        c.blit(g, 0, 0);
    } else if (has(stem, "button_")) { // empty equipment and scroll slots
        // The fixed seed gives all empty slots the same background; only the faint shape on top
        // differs.
        c = cellBackground(32, 32, true, 9);
        Rgba ghost = rgb(110, 100, 120);
        // The bar across the helmet uses the base colour of the pressed cell, which makes it read
        // as an opening instead of a painted stripe.
        if (stem == "button_helm04") c.fillEllipse(16, 16, 8, 8, ghost), c.fillRect(8, 16, 16, 6, ghost), c.eraseEllipse(16, 18, 3, 1), c.fillRect(9, 15, 14, 2, rgb(34, 30, 40));
        else if (stem == "button_ruestung02") c.fillPolygon({10, 7, 22, 7, 26, 12, 23, 14, 22, 25, 10, 25, 9, 14, 6, 12}, ghost);
        else if (stem == "button_schild03") c.fillPolygon({8, 7, 24, 7, 24, 15, 16, 26, 8, 15}, ghost);
        else if (stem == "button_waffe02") c.line(9, 23, 23, 9, 3, ghost), c.line(8, 18, 14, 24, 2, ghost);
        else if (has(stem, "ladung")) {
            // The last character of the stem is the number of lit pips, so it must be a digit. A 4
            // lights the whole top row and the first pip of the second row.
            int charges = stem.back() - '0';
            for (int i = 0; i < 9; ++i) // one pip per charge, in a 3x3 block
                c.fillCircle(9.f + (i % 3) * 7, 9.f + (i / 3) * 7, 2.2f, i < charges ? rgb(120, 200, 255) : rgb(60, 55, 70));
        }
    } else if (stem == "enslavement01") {
        for (int i = 0; i < 4; ++i) c.ring(9.f + i * 5, 16.f + (i % 2) * 2, 3, 1.5f, rgb(170, 170, 180));
        c.fillCircle(16, 9, 2, rgb(220, 60, 220));
    } else if (stem == "strength01") {
        c.fillRect(9, 14, 14, 8, rgb(220, 170, 130));
        c.fillCircle(12, 13, 3.5f, rgb(220, 170, 130));
        c.fillCircle(19, 12, 4.5f, rgb(220, 170, 130));
        c.line(9, 22, 23, 22, 1, rgb(120, 70, 50));
    } else if (stem == "focus01") {
        c.fillEllipse(16, 16, 10, 6, light);
        c.fillCircle(16, 16, 4, rgb(60, 120, 200));
        c.fillCircle(16, 16, 1.8f, rgb(10, 10, 10));
    } else if (stem == "regeneration01") {
        c.fillCircle(12, 13, 5, rgb(220, 40, 60));
        c.fillCircle(20, 13, 5, rgb(220, 40, 60));
        c.fillPolygon({7.5f, 15, 24.5f, 15, 16, 25}, rgb(220, 40, 60));
        c.fillRect(15, 10, 2, 8, light), c.fillRect(12, 13, 8, 2, light);
    } else if (stem == "speed01") {
        c.fillPolygon({10, 8, 16, 8, 16, 20, 23, 22, 23, 25, 10, 25}, rgb(150, 100, 60));
        c.fillPolygon({16, 10, 26, 6, 22, 12, 27, 12, 18, 16}, rgb(240, 240, 250));
    } else if (stem == "protection01" || stem == "resist01") {
        Rgba f = stem == "protection01" ? rgb(90, 120, 200) : rgb(150, 90, 200);
        c.fillPolygon({8, 7, 24, 7, 24, 15, 16, 26, 8, 15}, f);
        // The smaller, lighter shield leaves a border of the darker colour showing around it.
        c.fillPolygon({10, 9, 22, 9, 22, 15, 16, 23, 10, 15}, shade(f, 0.3f));
        if (stem == "resist01") c.fillCircle(16, 14, 3, light);
    } else if (stem == "sbuff01") {
        glyphArrow(c, -kPi / 2, rgb(120, 230, 120), 10);
    } else if (stem == "sdrain01") {
        glyphArrow(c, kPi / 2, rgb(200, 50, 70), 10);
    } else if (has(stem, "thermometer")) {
        Rgba col = stem == "thermometer07" ? rgb(230, 50, 30) : rgb(80, 150, 240);
        c.fillRect(14, 6, 4, 16, light);
        c.fillCircle(16, 23, 4.5f, col);
        // Both columns end at y = 22, inside the bulb: 8 + 14 for the high reading and 17 + 5 for
        // the low one. If you change a start, change its height to match.
        c.fillRect(15, stem == "thermometer07" ? 8 : 17, 2, stem == "thermometer07" ? 14 : 5, col);
    } else if (has(stem, "arrow_")) {
        int d = stem.back() - '0';
        int dx = (d - 1) % 3 - 1, dy = 1 - (d - 1) / 3; // 1..9 by rows of the number pad (7 8 9 on top)
        c = Canvas(32, 32);
        glyphArrow(c, std::atan2(float(-dy), float(dx)), rgb(230, 200, 90), 11);
        c.outline(rgb(30, 20, 10, 220));
    } else if (has(stem, "end")) { // post-game header icons
        // The digit must stand directly after a leading "end", so end5 picks entry 5, the blue.
        // The mask with 7 keeps the index inside the eight colours whatever the character is.
        int k = stem[3] - '0';
        static const Rgba cols[8] = {rgb(200, 40, 40), rgb(170, 20, 30), rgb(120, 60, 150), rgb(90, 200, 120),
                                     rgb(240, 150, 220), rgb(60, 100, 200), rgb(200, 60, 200), rgb(120, 20, 20)};
        c.fillCircle(16, 16, 8, cols[k & 7]);
        c.fillCircle(14, 14, 3, shade(cols[k & 7], 0.5f));
    } else if (stem == "icon") {
        c = Canvas(32, 32);
        c.fillPolygon({4, 3, 28, 3, 28, 15, 16, 30, 4, 15}, rgb(30, 20, 15));
        c.fillPolygon({6, 5, 26, 5, 26, 15, 16, 27, 6, 15}, rgb(60, 40, 110));
        c.line(10, 9, 16, 22, 3, kGold);
        c.line(22, 9, 16, 22, 3, kGold);
    }
    return c;
}

// The little site symbols of the overview map.
Canvas siteSymbol(const std::string& stem)
{
    Canvas c(16, 16);
    // The first matching name decides the colour, and a stem with none of these names gets the
    // dull green at the end.
    Rgba col = has(stem, "fairystar") ? rgb(250, 250, 170) : has(stem, "heavensbud") ? rgb(150, 190, 255)
             : has(stem, "sunthorn")  ? rgb(250, 150, 40)  : has(stem, "thornwheat") ? rgb(220, 190, 90)
             : has(stem, "shardberry") ? rgb(230, 60, 120) : rgb(170, 190, 90);
    c.fillCircle(8, 8, 6.5f, rgb(30, 20, 15));
    // 1.2566 is a fifth of a full turn in radians, so the five petals are evenly spaced. The white
    // centre is drawn after them to cover the place where they meet.
    for (int i = 0; i < 5; ++i)
        c.fillCircle(8 + std::cos(i * 1.2566f) * 3, 8 + std::sin(i * 1.2566f) * 3, 2.2f, col);
    c.fillCircle(8, 8, 1.5f, rgb(255, 255, 255));
    return c;
}

// ---- combat ----------------------------------------------------------------

void starburst(Canvas& c, float r, Rgba col, int points, uint64_t seed)
{
    Rng rng(seed);
    std::vector<float> xy;
    // Outer and inner corners alternate, so a star with 8 points has 16 corners, 22.5 degrees
    // apart. Only the outer ones vary, between 0.8 and 1.0 of r, which makes the star ragged but
    // keeps its core regular. The centre is fixed for a 32 by 32 canvas.
    for (int i = 0; i < points * 2; ++i) {
        float a = i * kPi / points, rr = i % 2 ? r * 0.45f : r * (0.8f + 0.2f * rng.unit());
        xy.push_back(16 + std::cos(a) * rr);
        xy.push_back(16 + std::sin(a) * rr);
    }
    c.fillPolygon(xy, col);
}

// Chooses the effect by stem and returns a blank canvas when nothing matches. The seed comes from
// the full stem, frame digit included, so effects that use it are shaped differently from frame to
// frame.
Canvas combat(const std::string& stem)
{
    Canvas c(32, 32);
    uint64_t seed = hashText(stem);
    // The last character is taken as the frame number, with 0 raised to 1. The stem must not be
    // empty. For a name without a digit, such as target, the value is meaningless, but that branch
    // does not use it.
    int frame = std::max(1, stem.back() - '0');
    if (stem.rfind("hit_", 0) == 0) {
        // The stem carries two ratings: the one after hit_ sets the size and the one before the
        // digits sets the colour. hit_medium_ok01 becomes size 10 in orange. The 0 in "_weak0"
        // ties the test to the second rating, so hit_weak_ok01 is not taken for yellow.
        float size = has(stem, "hit_weak") ? 7 : has(stem, "hit_medium") ? 10 : 14;
        Rgba col = has(stem, "_weak0") ? rgb(250, 230, 100) : has(stem, "_ok0") ? rgb(250, 150, 40) : rgb(230, 30, 30);
        starburst(c, size, withAlpha(col, 220), 8, seed);
        // The next seed gives the inner star its own ragged points, so it is not just a smaller
        // copy of the outer one.
        starburst(c, size * 0.55f, rgb(255, 255, 230, 230), 8, seed + 1);
    } else if (stem == "evade01") {
        for (int i = 0; i < 4; ++i)
            c.line(4, 10.f + i * 4, 26.f - i * 3, 10.f + i * 4, 1.5f, rgb(230, 240, 255, 200 - i * 35));
    } else if (stem == "block01") {
        c.fillPolygon({9, 7, 23, 7, 23, 15, 16, 26, 9, 15}, rgb(170, 175, 190, 220));
        starburst(c, 9, rgb(255, 250, 200, 200), 6, seed);
    } else if (stem == "target") {
        c.ring(16, 16, 12, 2, rgb(230, 40, 30, 230));
        c.line(16, 1, 16, 9, 2, rgb(230, 40, 30, 230)), c.line(16, 23, 16, 31, 2, rgb(230, 40, 30, 230));
        c.line(1, 16, 9, 16, 2, rgb(230, 40, 30, 230)), c.line(23, 16, 31, 16, 2, rgb(230, 40, 30, 230));
    } else if (stem == "projectile01") {
        c.line(8, 24, 24, 8, 1.5f, rgb(150, 110, 60));
        c.fillPolygon({24, 8, 19, 10, 22, 13}, rgb(200, 205, 215));
        c.line(8, 24, 6, 21, 1, rgb(230, 230, 230)), c.line(8, 24, 11, 26, 1, rgb(230, 230, 230));
    } else if (stem == "kill03") {
        starburst(c, 15, rgb(160, 0, 0, 200), 10, seed);
        c.fillCircle(16, 14, 6, rgb(240, 235, 220));
        c.fillRect(13, 18, 6, 4, rgb(240, 235, 220));
        c.fillCircle(13.5f, 14, 1.7f, rgb(20, 10, 10)), c.fillCircle(18.5f, 14, 1.7f, rgb(20, 10, 10));
    } else if (has(stem, "blitz")) {
        float x = 16;
        for (int i = 0; i < 6; ++i) {
            // The bolt swings between x = 11 and x = 21. Adding the frame to the parity mirrors
            // the zigzag on every other frame, which makes it flicker. The glow also thins, from
            // width 3 in frame 1 to 2 in frame 3.
            float nx = 16 + ((i + frame) % 2 ? 5.f : -5.f);
            c.line(x, i * 5.f, nx, i * 5.f + 5, 3.5f - frame * 0.5f, rgb(255, 250, 160, 230));
            c.line(x, i * 5.f, nx, i * 5.f + 5, 1, rgb(255, 255, 255));
            x = nx;
        }
    } else if (has(stem, "blast")) {
        // The ring spreads and thins while the core shrinks. Frames 1 to 3 give ring radii of 7.5,
        // 11 and 14.5 and core radii of 6, 4 and 2. A fourth frame would bring the core to 0.
        c.ring(16, 16, 4.f + frame * 3.5f, 5.f - frame, rgb(255, 140, 40, 220));
        c.fillCircle(16, 16, 8.f - frame * 2, rgb(255, 240, 160, 220));
    } else if (has(stem, "flamegrip")) {
        Rng r(seed);
        for (int i = 0; i < 5; ++i) {
            float x = 6 + i * 5.f;
            // A random part makes the five flames uneven, and the frame adds 2 pixels to each. The
            // yellow inner flame is half as high on the same base line.
            float h = 12.f + r.range(0, 8) + frame * 2;
            c.fillPolygon({x - 4, 28, x, 28 - h, x + 4, 28}, rgb(240, 90, 20, 220));
            c.fillPolygon({x - 2, 28, x, 28 - h * 0.5f, x + 2, 28}, rgb(255, 220, 90, 230));
        }
    } else if (has(stem, "magicbolt")) {
        c.fillCircle(16, 16, 5.f + frame * 2, rgb(100, 150, 255, 90));
        c.fillCircle(16, 16, 3.f + frame, rgb(190, 220, 255, 230));
    } else if (has(stem, "acidrain")) {
        Rng r(seed);
        for (int i = 0; i < 6 + frame * 2; ++i) {
            float x = float(r.range(3, 28)), y = float(r.range(3, 26));
            c.fillEllipse(x, y + 2, 1.5f, 2.5f, rgb(140, 230, 40, 220));
        }
    } else if (has(stem, "darkcloud")) {
        for (int i = 0; i < 5; ++i) c.fillCircle(8.f + i * 4, 14.f + (i % 2) * 4, 6.f + frame * 0.5f, rgb(40, 30, 55, 150));
    } else if (has(stem, "stun")) {
        for (int i = 0; i < 3; ++i) {
            // The stars sit a third of a turn apart and rotate by 0.7 radians per frame. Using 9
            // across but only 3 down flattens the circle, so it looks like an orbit seen from the
            // side.
            float a = i * 2.094f + frame * 0.7f;
            float x = 16 + std::cos(a) * 9, y = 8 + std::sin(a) * 3;
            c.fillPolygon({x, y - 3, x + 1, y - 1, x + 3, y, x + 1, y + 1, x, y + 3, x - 1, y + 1, x - 3, y, x - 1, y - 1}, rgb(255, 230, 60));
        }
    } else if (has(stem, "soothe")) {
        for (int i = 0; i < 4; ++i) {
            // The remainder puts each heart on one of three heights, 5 pixels apart. The first
            // heart is at y = 15 in frame 1, 10 in frame 2 and back at 20 in frame 3, so the
            // hearts rise and start again.
            float x = 8.f + i * 5, y = 20.f - ((i + frame) % 3) * 5;
            c.fillCircle(x - 1.2f, y, 1.6f, rgb(150, 240, 170, 220));
            c.fillCircle(x + 1.2f, y, 1.6f, rgb(150, 240, 170, 220));
            c.fillPolygon({x - 2.8f, y + 0.5f, x + 2.8f, y + 0.5f, x, y + 3.5f}, rgb(150, 240, 170, 220));
        }
    } else if (has(stem, "drain")) {
        for (int i = 0; i < 24; ++i) {
            // Dividing by 23 makes t reach exactly 1 at the last of the 24 dots. The dots wind two
            // full turns outwards to radius 12, and the frame number turns the whole spiral.
            float t = i / 23.0f, a = t * 4 * kPi + frame;
            c.fillCircle(16 + std::cos(a) * t * 12, 16 + std::sin(a) * t * 12, 1.5f, rgb(200, 30, 60, 200));
        }
    } else if (has(stem, "freeze")) {
        for (int i = 0; i < 3; ++i) {
            // Three lines through the centre, 60 degrees apart, give a star with six arms that
            // turns slightly with each frame.
            float a = i * kPi / 3 + frame * 0.2f;
            c.line(16 - std::cos(a) * 12, 16 - std::sin(a) * 12, 16 + std::cos(a) * 12, 16 + std::sin(a) * 12, 2, rgb(190, 235, 255, 220));
        }
        c.fillCircle(16, 16, 3, rgb(255, 255, 255, 230));
    } else if (has(stem, "hold")) {
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 12; ++k)
                c.fillCircle(6.f + i * 10 + std::sin(k * 0.8f + i) * 3, 30.f - k * 2, 1.6f, rgb(70, 150, 50, 230));
    } else if (has(stem, "bwurzel")) {
        for (int i = 0; i < 5; ++i)
            c.line(16, 30, 4.f + i * 6, 12.f + (i % 2) * 6, 2, rgb(120, 80, 40, 230));
    }
    return c;
}

Canvas spellIcon(const std::string& stem)
{
    Canvas c = iconBase();
    // Cuts 7 characters off the front and 2 off the end, so a stem of the form scroll_stun01 leads
    // to spell_stun02. A stem shorter than 7 characters makes substr throw.
    Canvas effect = combat("spell_" + stem.substr(7, stem.size() - 9) + "02");
    // These two names have no effect of the same name in combat, so the picture is taken from a
    // related one and replaces the first result.
    if (has(stem, "lightning")) effect = combat("spell_blitz02");
    if (has(stem, "feuerelementar")) effect = combat("spell_flamegrip03");
    // Shrinks the effect to 24 pixels with a margin of 4, which keeps the gold ring around it
    // visible.
    c.blitScaled(effect, 4, 4, 24, 24);
    return c;
}

// ---- big pictures ----------------------------------------------------------

Canvas border()
{
    Canvas c(800, 600);
    panelTexture(c, rgb(58, 46, 38), 11, 0.18f);
    struct Hole { int x, y, w, h; };
    // Positions and sizes belong to the 800 by 600 screen. The first opening is 608 by 544, the
    // size of the canvas title() paints, so those numbers must change together.
    const Hole holes[] = {{3, 3, 608, 544}, {628, 10, 160, 140}, {3, 549, 608, 48}};
    for (const Hole& h : holes) {
        c.erase(h.x, h.y, h.w, h.h);
        c.fillRect(h.x, h.y, h.w, h.h, rgb(8, 8, 10));
        // Starting 3 pixels further out puts the frame's three outlines around the opening, not
        // over its edge.
        goldFrame(c, h.x - 3, h.y - 3, h.w + 6, h.h + 6);
    }
    // the right-hand panel where the HUD sits
    bevel(c, 614, 156, 184, 440, rgb(100, 82, 66), rgb(25, 18, 14), 2);
    for (int y = 170; y < 590; y += 48)
        c.fillRect(622, y, 168, 1, rgb(40, 30, 24));
    // Drawn last, so it replaces the outermost line of the first opening's frame where that
    // touches the left and top of the screen.
    bevel(c, 0, 0, 800, 600, rgb(120, 95, 70), rgb(20, 14, 10), 1);
    return c;
}

// The castle of the title, its three by two tiles joined, darkened to a
// silhouette against an evening sky.
Canvas castleSilhouette()
{
    Canvas full(96, 64);
    for (int py = 0; py < 2; ++py)
        for (int px = 0; px < 3; ++px) {
            // The name gives the column first and then the row, so 2x1 is the lower right piece
            // and lands at (64, 32).
            std::string name = "split/split_schloss03_" + std::to_string(px) + "x" + std::to_string(py) + ".png";
            full.blit(tile(name), px * 32, py * 32);
        }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            Rgba p = full.get(x, y);
            // Only the colour is pulled towards the dark tone; the pixel keeps its own alpha.
            // Without that, the empty area around the castle would become a dark box over the sky.
            full.set(x, y, withAlpha(mix(p, rgb(25, 20, 40), 0.65f), p.a));
        }
    return full;
}

// The credits: the traveller on the last hill before the castle, under the
// evening sky of the title, with the game's name above.
Canvas credits(int w, int h)
{
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.set(x, y, mix(rgb(20, 18, 50), rgb(190, 100, 70), std::pow(y / float(h), 1.4f)));
    Rng r(41);
    for (int i = 0; i < 60; ++i)
        c.set(r.range(0, w - 1), r.range(0, h / 2), rgb(255, 255, 230, r.range(80, 255)));
    c.fillCircle(w * 0.2f, h * 0.34f, 12, rgb(250, 240, 200));
    c.fillCircle(w * 0.2f + 5, h * 0.34f - 4, 11, rgb(40, 30, 70, 120));
    auto ridge = [&](float base, float amp, float freq, Rgba col, uint64_t seed) {
        for (int x = 0; x < w; ++x) {
            // The noise raises the ridge above base by up to amp, and the column is then filled to
            // the bottom. A small freq gives wide hills. The max below guards against a crest
            // above the canvas.
            float top = base - amp * fractalNoise(seed, x * freq, 0.5f, 0, 4);
            for (int y = std::max(0, int(top)); y < h; ++y)
                c.set(x, y, col);
        }
    };
    // From here the order is back to front: far ridge, castle, near ridge, traveller. Each layer
    // is opaque where it draws and covers the ones before it.
    ridge(h * 0.72f, h * 0.3f, 0.03f, rgb(60, 45, 80), 5);
    c.blitScaled(castleSilhouette(), w / 2 - 20, int(h * 0.42f), 96, 64);
    ridge(h * 0.98f, h * 0.2f, 0.05f, rgb(22, 20, 30), 6);
    c.blitScaled(entity("personen/hero01.png"), 18, h - 66, 56, 56);
    centreText(c, 12, "VELTHORNE", kGold, 3);
    return c;
}

Canvas title()
{
    Canvas c(608, 544);
    for (int y = 0; y < 544; ++y)
        for (int x = 0; x < 608; ++x)
            c.set(x, y, mix(rgb(20, 18, 50), rgb(170, 90, 70), std::pow(y / 400.0f, 1.6f)));
    Rng r(4);
    for (int i = 0; i < 160; ++i)
        c.set(r.range(0, 607), r.range(0, 250), rgb(255, 255, 230, r.range(80, 255)));
    c.fillCircle(530, 160, 38, rgb(250, 240, 200));
    c.fillCircle(544, 150, 34, rgb(40, 30, 70, 120));
    auto ridge = [&](float base, float amp, float freq, Rgba col, uint64_t seed) {
        for (int x = 0; x < 608; ++x) {
            // No lower bound is needed here as it is in credits, because the highest possible
            // crest is 360 - 170 = 190.
            float h = base - amp * fractalNoise(seed, x * freq, 0.5f, 0, 4);
            for (int y = int(h); y < 544; ++y)
                c.set(x, y, col);
        }
    };
    ridge(360, 170, 0.012f, rgb(60, 45, 80), 1);
    ridge(420, 120, 0.02f, rgb(40, 35, 55), 2);
    // the castle on its hill
    c.blitScaled(castleSilhouette(), 300, 238, 192, 128);
    ridge(500, 90, 0.03f, rgb(22, 20, 30), 3);
    // Lettering in the open sky, clear of the menu and the tip box that the
    // title screen lays over the lower left.
    centreText(c, 24, "VELTHORNE", kGold, 7);
    centreText(c, 88, "a tale of the northern realms", rgb(230, 215, 180), 2);
    bevel(c, 0, 0, 608, 544, kGoldDark, rgb(10, 8, 6), 3);
    return c;
}

Canvas inventoryBackground(const std::string& stem)
{
    Canvas c(288, 192);
    panelTexture(c, rgb(70, 56, 44), hashText(stem), 0.15f);
    for (int y = 0; y < 192; y += 32)
        c.fillRect(0, y, 288, 1, rgb(50, 40, 32));
    bool heroine = has(stem, "heroine");
    // The last two characters must be digits, or stoi throws. It drops the leading zero, which the
    // next line puts back: inv_heroine03 gives 3 and then personen/heroine03.png. This works for
    // the numbers 1 to 9.
    int number = std::stoi(stem.substr(stem.size() - 2));
    std::string avatar = std::string("personen/") + (heroine ? "heroine0" : "hero0") + std::to_string(number) + ".png";
    Canvas portrait = entity(avatar);
    // The shadow has to come before the portrait, so that the figure stands on it. The portrait is
    // 192 wide and starts at 48, the middle of the 288-pixel canvas.
    c.fillEllipse(144, 180, 70, 10, rgb(0, 0, 0, 80));
    c.blitScaled(portrait, 144 - 96, 0, 192, 192);
    goldFrame(c, 0, 0, 288, 192);
    return c;
}

Canvas overlay(const std::string& stem, int w, int h)
{
    Rgba col = stem == "hilite" ? rgb(250, 220, 110) : stem == "mouseover" ? rgb(140, 200, 255)
             : stem == "error"  ? rgb(230, 40, 30)   : rgb(70, 220, 90);
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Measures the distance to the nearest border in units of 6 pixels. The border itself
            // is lightened by 0.35, a pixel 6 further in by 0.20, and from 22 pixels inwards the
            // clamp holds the shade at -0.2.
            float edge = std::min({x, y, w - 1 - x, h - 1 - y}) / 6.0f;
            c.set(x, y, shade(col, std::clamp(0.35f - edge * 0.15f, -0.2f, 0.35f)));
        }
    return c;
}

Canvas mapBackground(bool chart, int w, int h)
{
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The two backgrounds use different seeds, so the dark one is not merely the parchment
            // in other colours.
            float n = fractalNoise(chart ? 21 : 22, x / 40.0f, y / 40.0f, 0, 4);
            c.set(x, y, chart ? mix(rgb(170, 145, 100), rgb(232, 214, 170), n) : mix(rgb(14, 16, 26), rgb(40, 44, 60), n));
        }
    return c;
}

Canvas stains(int w, int h)
{
    Canvas c(w, h);
    Rng r(31);
    for (int i = 0; i < 14; ++i) {
        // A centre may lie right on the border, so some stains are cut off by it and look as if
        // they run over the edge.
        float x = float(r.range(0, w)), y = float(r.range(0, h)), rr = float(r.range(12, 46));
        c.fillEllipse(x, y, rr, rr * (0.6f + r.unit() * 0.5f), rgb(110, 70, 30, r.range(25, 60)));
        c.ring(x, y, rr * 0.9f, 1.5f, rgb(90, 55, 25, 60));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The brown rim is strongest at the border and fades to nothing 40 pixels inside.
            // Pixels further in are not touched, so only the stains mark the middle.
            float edge = std::min({x, y, w - 1 - x, h - 1 - y}) / 40.0f;
            if (edge < 1)
                c.blend(x, y, rgb(80, 50, 20, 140), 1 - edge);
        }
    return c;
}

Canvas pattern()
{
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            c.set(x, y, mix(rgb(190, 165, 115), rgb(215, 192, 145), valueNoise(8, x / 8.0f, y / 8.0f, 4)));
    // The lines climb at 45 degrees and lie 8 pixels apart. As 8 divides 32, they continue without
    // a break when the picture is laid side by side. The negative starts are needed to fill the
    // upper left half.
    for (int i = -32; i < 32; i += 8)
        c.line(float(i), 32, float(i + 32), 0, 0.8f, rgb(150, 125, 85, 160));
    return c;
}

Canvas story(const std::string& stem, int w, int h)
{
    // The credits have their own picture and return before any tile scene is built.
    if (stem == "credits03") {
        Canvas c = credits(w, h);
        goldFrame(c, 0, 0, w, h);
        return c;
    }
    uint64_t seed = hashText(stem);
    // The meadow and blue sky are the defaults, kept by intro1 and by stems that no branch names.
    // The branches below replace the tiles and, except for intro3, the sky as well.
    SceneTiles s{"untergrund/gras02.png", {"untergrund/tree_green01.png", "untergrund/tree_green03.png", "untergrund/gras_mit_fels01.png"}};
    Rgba sky = rgb(120, 160, 220);
    if (stem == "intro2" || stem == "end1" || stem == "end7")
        s = {"untergrund/steinboden01.png", {"deco_int/kerzenstaender02.png", "personen/kultist03.png"}}, sky = rgb(60, 20, 30);
    else if (stem == "intro3")
        s = {"untergrund/gras04.png", {"untergrund/haus05.png", "untergrund/haus06.png", "untergrund/brunnen01.png"}};
    else if (stem == "intro4" || stem == "end5")
        s = {"untergrund/lava21.png", {"untergrund/lavabruecke01.png"}}, sky = rgb(80, 20, 10);
    else if (stem == "intro5" || stem == "end4")
        s = {"untergrund/fairy01.png", {"deco_int/blumenschale01.png", "untergrund/kaputter_feenkreis03.png"}}, sky = rgb(230, 170, 200);
    else if (stem == "tod04" || stem == "end0")
        s = {"untergrund/gras01.png", {"untergrund/grab01.png", "untergrund/grab02.png", "untergrund/desert_vbaum01.png"}}, sky = rgb(30, 30, 60);
    else if (stem == "end2" || stem == "end6")
        s = {"untergrund/undead_floor01.png", {"deco_int/kopf01.png", "untergrund/grab03.png"}}, sky = rgb(40, 20, 60);
    else if (stem == "end3")
        s = {"untergrund/schnee01.png", {"untergrund/schneebaum02.png"}}, sky = rgb(150, 190, 240);
    // Pictures wider than 300 pixels use doubled tiles of 64 pixels, so the scene does not break
    // up into many tiny cells.
    Canvas c = scene(w, h, s, seed, w > 300 ? 2 : 1, sky);
    // the cast of each page
    auto figure = [&](const std::string& path, int x, int y, int size) {
        c.blitScaled(entity(path), x, y, size, size);
    };
    // Figures are half as high as the picture, and subtracting big / 2 centres them. At a height
    // of 200, a figure placed at h / 2 - big / 4 spans rows 75 to 175.
    int big = h / 2;
    if (stem == "intro1") figure("personen/hero01.png", w / 2 - big / 2, h / 2 - big / 4, big);
    if (stem == "intro2") figure("personen/nekromantin02.png", w / 2 - big / 2, h / 2 - big / 4, big);
    if (stem == "intro3") figure("personen/haendler01.png", w / 3 - big / 2, h / 2 - big / 4, big), figure("personen/heroine01.png", 2 * w / 3 - big / 2, h / 2 - big / 4, big);
    if (stem == "intro4") figure("personen/feuer_elementar07.png", w / 2 - big / 2, h / 2 - big / 4, big);
    if (stem == "intro5") figure("personen/fee07.png", w / 2 - big / 2, h / 2 - big / 4, big);
    if (stem == "end1" || stem == "end7") figure("personen/blutbaum02.png", w / 2 - big / 2, h / 3, big);
    // These tests are separate, not an else chain, because end7 takes part in two of them: it
    // shows the tree with this smaller figure drawn after it.
    if (stem == "end5" || stem == "end7") figure("personen/daemon03.png", w / 4, h / 3, big * 3 / 4);
    if (stem == "end4") figure("personen/fee10.png", w / 2 - big / 2, h / 3, big);
    if (stem == "end3") figure("personen/hero05.png", w / 2 - big / 2, h / 3, big);
    if (stem == "end6") figure("armor/versklavung01.png", w / 2 - big / 2, h / 3, big);
    if (stem == "end2") figure("personen/zauberer10.png", w / 2 - big / 2, h / 3, big);
    goldFrame(c, 0, 0, w, h);
    return c;
}

} // namespace

// The only way in for UI images. Folders are checked first because their stems follow rules of
// their own, then single names, then the width, and whatever is left becomes an icon. Several
// painters ignore the given size and use a fixed canvas, such as 32 by 32 for icons and 800 by 600
// for the border.
Canvas drawUi(const UiImageInfo& info)
{
    NameParts n = splitName(info.path);
    const std::string& s = n.stem;
    const int w = info.width, h = info.height;
    // A "_p" in the stem selects the pressed look, and the hash of the stem gives each cell its
    // own grain.
    if (n.folder == "bg")
        return cellBackground(w, h, has(s, "_p"), hashText(s));
    if (n.folder == "kampf")
        return combat(s);
    if (n.folder == "scrolls")
        return spellIcon(s);
    if (n.folder == "intro")
        return story(s, w, h);
    if (n.folder == "personen") { // the necromancer's auras
        Canvas c(32, 32);
        Rgba col = n.number == 1 ? rgb(120, 255, 120) : rgb(190, 80, 255);
        // 0.785 is an eighth of a full turn in radians, which spaces the eight lights evenly
        // around the figure.
        for (int i = 0; i < 8; ++i)
            c.fillCircle(16 + std::cos(i * 0.785f) * 11, 16 + std::sin(i * 0.785f) * 12, 2.2f, withAlpha(col, 170));
        c.ring(16, 16, 13, 1.5f, withAlpha(col, 110));
        return c;
    }
    if (n.folder == "ingr") { // the Fulgurite's effect icon
        Canvas c = iconBase();
        c.fillPolygon({18, 5, 10, 17, 16, 17, 13, 27, 23, 13, 17, 13}, rgb(250, 230, 90));
        return c;
    }
    if (s == "border02") return border();
    if (s == "titelbild_11") return title();
    // This also catches the heroine pictures, since "inv_heroine" contains "inv_hero";
    // inventoryBackground tells the two apart.
    if (has(s, "inv_hero")) return inventoryBackground(s);
    // Only these four stems reach overlay, which is why its last colour, the green, stands for
    // success.
    if (s == "hilite" || s == "mouseover" || s == "error" || s == "success") return overlay(s, w, h);
    if (s == "los") return Canvas(w, h, rgb(8, 8, 20));
    if (s == "hg01") return mapBackground(false, w, h);
    if (s == "kartenhintergrund01") return mapBackground(true, w, h);
    if (s == "kartenflecken01") return stains(w, h);
    if (s == "kartenpattern02") return pattern();
    if (s == "fog") {
        Canvas c(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                c.set(x, y, rgb(200, 205, 215, int(60 + 90 * valueNoise(12, x / 8.0f, y / 8.0f, 4))));
        return c;
    }
    if (s == "savetmp") return Canvas(w, h, rgb(20, 18, 24));
    if (s == "saveborder") {
        Canvas c(w, h);
        goldFrame(c, 0, 0, w, h);
        // The frame takes up the rows 0 to 2, so this dark line follows directly inside it and
        // sets the picture off from the gold.
        c.rect(3, 3, w - 6, h - 6, rgb(20, 15, 10));
        return c;
    }
    // Width alone marks the map symbols. The test must come before icon, which would put them on a
    // 32-pixel base.
    if (w == 16) return siteSymbol(s);
    return icon(s);
}

// The probe image: any picture will do; it says whose data this is.
Canvas drawProbe()
{
    Canvas c(64, 32, rgb(40, 30, 60));
    drawText(c, 4, 4, "orvy2", kGold);
    drawText(c, 4, 14, "data 10", rgb(230, 220, 200));
    return c;
}

} // namespace assetgen
