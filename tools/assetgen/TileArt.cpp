// Map tiles: ground textures, terrain objects, buildings, portals, castles.
#include "Art.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace assetgen {

// The folder ends at the last slash and the extension starts at the last dot of the file name, so
// a dot in a folder name does no harm. The rest is read from its end: "bruecke06a" drops the "a",
// takes "06" as number 6 and leaves the word "bruecke". drawTile picks its picture by that word
// and its variant by the number.
NameParts splitName(const std::string& path)
{
    NameParts p;
    size_t slash = path.rfind('/');
    p.folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    p.stem = dot == std::string::npos ? file : file.substr(0, dot);
    size_t end = p.stem.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(p.stem[end - 1])))
        --end; // a letter after the number ("bruecke06a")
    // Walks back over the last run of digits only. In "fliesen20_0N" that run is the "0" after the
    // underscore, so the word keeps the earlier digits and becomes "fliesen20".
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(p.stem[start - 1])))
        --start;
    // The separator before the number is not part of the word: "name_03" and "name03" both give
    // "name", so drawTile needs to test one spelling.
    p.word = p.stem.substr(0, start);
    while (!p.word.empty() && p.word.back() == '_')
        p.word.pop_back();
    // std::stoi throws on an empty string, hence the guard that gives 0 when there are no digits.
    // Leading zeros are read as decimal, so "08" is 8.
    p.number = start < end ? std::stoi(p.stem.substr(start, end - start)) : 0;
    return p;
}

bool has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

Rgba toRgba(Colour c)
{
    return rgb(c.r, c.g, c.b);
}

namespace {

// Side of a map tile in pixels. Most shapes below use literal coordinates for a 32 by 32 cell, so
// changing this value alone would not rescale them.
constexpr int T = 32;

// Tileable noise over the tile: `cells` lattice cells across.
float tn(uint64_t seed, int x, int y, int cells, int octaves = 3)
{
    // The whole tile spans exactly `cells` lattice units, sampled at pixel centres. With 4 cells,
    // x 0 samples at 0.0625 and x 31 at 3.9375, so the step to the first pixel of the next tile is
    // the same 0.125 as inside the tile.
    return fractalNoise(seed, (x + 0.5f) * cells / T, (y + 0.5f) * cells / T, cells, octaves);
}

// Fills the canvas with noise between two colours. The factor and offset stretch the contrast
// around the middle: 0.5 stays 0.5, 0.25 becomes 0.15 and 0.75 becomes 0.85. Noise below about
// 0.14 or above about 0.86 leaves the range 0 to 1 before it reaches mix.
void texture(Canvas& c, uint64_t seed, Rgba lo, Rgba hi, int cells, int octaves = 3)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            c.set(x, y, mix(lo, hi, tn(seed, x, y, cells, octaves) * 1.4f - 0.2f));
}

} // namespace

// Ties the kind numbers of the tile table to a texture; drawTile uses it for the ground under an
// object and drawTransition for the ground that reaches in. A number that is not listed becomes
// grass, which groundTexture then tints with the kind's own colour. Dirt is never returned here;
// drawTile asks for it directly.
Ground groundOfKind(unsigned kind)
{
    switch (kind) {
    case 0: return Ground::Black;
    case 1: case 28: case 29: case 27: return Ground::Water;
    case 26: return Ground::Lava;
    case 7: case 8: case 9: return Ground::Sand;
    case 10: case 11: case 12: return Ground::Snow;
    case 21: case 3: case 22: return Ground::CaveFloor;
    case 45: case 80: return Ground::UndeadFloor;
    default: return Ground::Grass;
    }
}

// Paints one tile of ground. Each case first covers the whole tile and then adds detail, so the
// result can serve as the bottom layer. The same ground, base and seed repeat the same picture,
// which callers use to give several images a common ground. Black, Snow and Dirt ignore base.
Canvas groundTexture(Ground g, Rgba base, uint64_t seed)
{
    Canvas c(T, T);
    // One generator serves the whole picture, so an added or removed draw changes the details that
    // are placed after it.
    Rng rng(seed);
    switch (g) {
    case Ground::Black:
        c.fill(rgb(0, 0, 0));
        break;
    case Ground::Grass: {
        Rgba dark = shade(base, -0.35f), light = shade(base, 0.12f);
        texture(c, seed, dark, light, 4);
        for (int i = 0; i < 70; ++i) { // blades
            // The tip one row higher wraps around: a blade at y 0 gets its tip at (0 + 31) % 32 =
            // 31, the bottom row, which lies next to it in the tile above. Adding T first keeps
            // the left side of the remainder from going negative.
            int x = rng.range(0, T - 1), y = rng.range(0, T - 1);
            Rgba b = rng.chance(50) ? shade(base, 0.3f) : shade(base, -0.45f);
            c.set(x, y, b);
            // The blade's tip, fainter: blended over the grass, so that the
            // ground stays opaque and nothing under it shows through.
            c.blend(x, (y + T - 1) % T, withAlpha(b, 160));
        }
        break;
    }
    case Ground::Sand: {
        // The kind's colour is pulled halfway towards fixed sand tones, so that it tints the sand
        // but cannot turn it into something else.
        Rgba lo = shade(mix(base, rgb(210, 170, 90), 0.5f), -0.12f), hi = shade(mix(base, rgb(240, 215, 150), 0.5f), 0.05f);
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x) {
                // Slanted ripples, bent by the noise by up to 4 radians. Across the tile x adds 32
                // * 0.25 * pi / 2 = 4 pi, two whole waves, so the left and right sides meet. The
                // outer 0.5 + 0.5 * sin brings the wave into 0 to 1, as the weighted sum with the
                // noise needs.
                float ripple = 0.5f + 0.5f * std::sin((x * 0.25f + y * 0.55f) * 3.14159f / 2 + tn(seed, x, y, 2) * 4);
                c.set(x, y, mix(lo, hi, 0.6f * tn(seed, x, y, 4) + 0.4f * ripple));
            }
        c.grain(seed + 1, 0.05f);
        break;
    }
    case Ground::Snow: {
        texture(c, seed, rgb(200, 210, 228), rgb(250, 252, 255), 4);
        for (int i = 0; i < 12; ++i)
            c.set(rng.range(0, T - 1), rng.range(0, T - 1), rgb(255, 255, 255));
        break;
    }
    case Ground::CaveFloor: {
        Rgba b = mix(base, rgb(110, 105, 100), 0.65f);
        texture(c, seed, shade(b, -0.35f), shade(b, 0.1f), 4);
        for (int i = 0; i < 6; ++i) { // pebbles
            float x = float(rng.range(2, 29)), y = float(rng.range(2, 29));
            c.fillEllipse(x, y, 1.8f, 1.2f, shade(b, 0.2f));
            // The dark strip just under the pebble's centre is its shadow; without it the pebble
            // would look like a flat spot.
            c.fillRect(int(x) - 1, int(y) + 1, 3, 1, shade(b, -0.45f));
        }
        break;
    }
    case Ground::UndeadFloor: {
        Rgba b = mix(base, rgb(80, 95, 80), 0.6f);
        c.fill(shade(b, -0.3f));
        for (int by = 0; by < 2; ++by)
            for (int bx = 0; bx < 2; ++bx) {
                Rgba s = shade(b, (rng.unit() - 0.5f) * 0.2f);
                // Each slab covers pixels 1 to 14 of its 16 pixel cell. The dark fill stays
                // visible at 0 and 15 and forms the joints, two pixels wide between slabs and, as
                // pixel 15 meets the next 0, also between neighbouring tiles. The strip after it
                // darkens row 14, the slab's last row.
                c.fillRect(bx * 16 + 1, by * 16 + 1, 14, 14, s);
                c.fillRect(bx * 16 + 1, by * 16 + 14, 14, 1, shade(s, -0.3f));
            }
        for (int i = 0; i < 5; ++i) { // cracks and moss
            int x = rng.range(0, 31), y = rng.range(0, 31);
            c.line(float(x), float(y), float(x + rng.range(-4, 4)), float(y + rng.range(-4, 4)), 1, rgb(40, 50, 40, 160));
            c.set(rng.range(0, 31), rng.range(0, 31), rgb(70, 110, 60));
        }
        c.grain(seed, 0.06f);
        break;
    }
    case Ground::Water: {
        Rgba deep = shade(base, -0.45f), light = shade(base, 0.15f);
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x) {
                float n = tn(seed, x, y, 2, 2);
                // A wave is 16 pixels long, so two fit across the tile and its left and right
                // sides meet. The noise bends the crests, and the seed shifts the phase by 0 to 6
                // radians so that differently seeded waters do not move in step.
                float wave = std::sin((x + y * 0.3f) * 2 * 3.14159f / 16 + n * 6.0f + float(seed % 7));
                // With noise in 0 to 1 and the wave in -1 to 1 the weight runs from 0.30 to 0.90,
                // so neither end colour is ever reached in full.
                c.set(x, y, mix(deep, light, 0.45f + 0.3f * n + 0.15f * wave));
            }
        for (int i = 0; i < 4; ++i) { // glints
            // The start is kept at 26 or less because a glint is up to 5 pixels long: 26 + 5 = 31
            // still ends inside the tile, so no glint is cut off at the seam.
            int x = rng.range(2, 26), y = rng.range(2, 29);
            c.fillRect(x, y, rng.range(2, 5), 1, withAlpha(shade(base, 0.6f), 180));
        }
        break;
    }
    case Ground::Lava: {
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x) {
                float n = tn(seed, x, y, 4);
                // Cracks run where a second, coarser noise passes through its middle value, which
                // gives thin connected lines instead of spots. The other seed keeps them
                // independent of the crust's pattern.
                float crack = std::fabs(tn(seed + 5, x, y, 2, 2) - 0.5f);
                Rgba crust = mix(rgb(60, 15, 8), shade(base, -0.3f), n);
                // The glow is yellow in the middle of a crack and redder to its sides: the weight
                // is 1 at distance 0, 0.4 at 0.05 and 0.28 at the limit of 0.06, beyond which the
                // crust is drawn.
                Rgba glow = mix(rgb(255, 90, 10), rgb(255, 220, 80), 1 - crack * 12);
                c.set(x, y, crack < 0.06f ? glow : crust);
            }
        break;
    }
    case Ground::Dirt:
        texture(c, seed, rgb(90, 70, 45), rgb(140, 115, 80), 4);
        break;
    }
    return c;
}

namespace {

// ---- terrain objects -------------------------------------------------------

void tree(Canvas& c, Rng& r, Rgba leaf, bool autumn)
{
    // The shadow comes first in this and the other object pictures that have one, so that the
    // object covers the part it stands on. The outline comes after the solid parts, so that it can
    // follow the finished shape.
    c.groundShadow(17, 28, 10, 3.5f);
    c.fillRect(14, 18, 4, 11, rgb(95, 60, 30));
    c.fillRect(14, 18, 1, 11, rgb(70, 42, 20));
    if (autumn)
        leaf = mix(leaf, rgb(215, 160, 30), 0.8f);
    float cx = 16 + r.range(-1, 1);
    c.fillCircle(cx, 13, 10.5f, shade(leaf, -0.4f));
    // Seven overlapping lumps are set around the crown, 0.9 radians apart plus a random turn of up
    // to 1, over the large dark circle that stays visible as the shaded rim. Their brightness
    // cycles through -0.10, -0.05 and 0, so neighbours stand out from each other.
    for (int i = 0; i < 7; ++i) {
        float a = i * 0.9f + r.unit();
        c.fillCircle(cx + std::cos(a) * 5, 12 + std::sin(a) * 4, 5.5f, shade(leaf, -0.1f + 0.05f * (i % 3)));
    }
    c.fillCircle(cx - 3, 9, 4, shade(leaf, 0.2f));
    c.outline(rgb(20, 30, 10, 200));
}

// Three tiers start at y 3, 9 and 15 with half widths of 6, 9 and 12, each 11 high. They are drawn
// from the top down, so a lower tier overlaps the one above it. The snow cap reaches 6 down,
// exactly to where the next tier begins, and is therefore not covered by it.
void fir(Canvas& c, bool snowy)
{
    c.groundShadow(16, 28, 8, 3);
    c.fillRect(15, 24, 3, 6, rgb(80, 50, 25));
    for (int i = 0; i < 3; ++i) {
        float top = 3 + i * 6.0f, w = 6 + i * 3.0f;
        c.fillPolygon({16, top, 16 + w, top + 11, 16 - w, top + 11}, rgb(20, 80, 45));
        if (snowy)
            c.fillPolygon({16, top, 16 + w * 0.55f, top + 6, 16 - w * 0.55f, top + 6}, rgb(240, 245, 255));
    }
    c.outline(rgb(10, 30, 20, 200));
}

// Branches leave the trunk at y 12, 16, 20 and 24, in turn to the left and to the right, and end 4
// to 7 pixels higher than they start. Only their length and rise are random.
void deadTree(Canvas& c, Rng& r)
{
    c.groundShadow(16, 28, 7, 2.5f);
    Rgba wood = rgb(110, 85, 60);
    c.line(16, 29, 16, 12, 3, wood);
    for (int i = 0; i < 4; ++i) {
        float y = 12 + i * 4.0f, dir = (i % 2) ? 1.f : -1.f;
        c.line(16, y, 16 + dir * r.range(5, 9), y - r.range(4, 7), 1.5f, wood);
    }
    c.line(16, 12, 18, 4, 1.5f, wood);
    c.outline(rgb(40, 30, 20, 180));
}

// Six fronds fan out over the upper half circle, from -pi to 0. Their tips lie at y 16 + 5 *
// sin(a): about 16 for the outer ones and near 11 for those in the middle. With the crown at y 10
// all of them droop, the outer ones the most.
void palm(Canvas& c, Rng& r)
{
    c.groundShadow(16, 28, 7, 2.5f);
    c.line(15, 29, 18, 10, 3, rgb(140, 100, 55));
    for (int i = 0; i < 6; ++i) {
        float a = -3.14159f + i * 3.14159f / 5 + r.unit() * 0.2f;
        c.line(18, 10, 18 + std::cos(a) * 11, 12 + std::sin(a) * 5 + 4, 2.5f, rgb(50, 140, 45));
    }
    c.fillCircle(18, 11, 2, rgb(90, 60, 25));
    c.outline(rgb(20, 40, 10, 180));
}

// One random height places both arms: the left one joins the trunk at ay, the right one three
// pixels lower, and each upright ends in the first row of its arm. With ay between 12 and 16 the
// joints stay on the trunk, which runs from y 8 to 28.
void cactus(Canvas& c, Rng& r)
{
    Rgba g = rgb(60, 140, 60);
    c.groundShadow(16, 28, 6, 2);
    c.fillRect(13, 8, 6, 21, g);
    c.fillCircle(16, 8, 3, g);
    int ay = r.range(12, 16);
    c.fillRect(7, ay, 6, 3, g);
    c.fillRect(7, ay - 6, 3, 7, g);
    c.fillRect(19, ay + 3, 6, 3, g);
    c.fillRect(22, ay - 3, 3, 7, g);
    c.fillRect(14, 9, 1, 19, shade(g, 0.3f));
    c.outline(rgb(20, 50, 20, 220));
}

void bush(Canvas& c, Rgba leaf)
{
    c.groundShadow(16, 26, 9, 3);
    c.fillCircle(11, 20, 6, shade(leaf, -0.2f));
    c.fillCircle(20, 20, 6, shade(leaf, -0.1f));
    c.fillCircle(16, 16, 6.5f, leaf);
    c.fillCircle(14, 14, 2.5f, shade(leaf, 0.25f));
    c.outline(rgb(20, 35, 10, 200));
}

// Three rocks stand side by side, the middle one raised by 6 * scale and each darker than the one
// to its left. Scale shrinks spacing and size together while the centre stays at x 16, so drawTile
// gets a cliff with 1.0 and a single small stone heap with 0.45.
void rockPile(Canvas& c, Rng& r, Rgba stone, float scale)
{
    c.groundShadow(16, 27, 13 * scale, 4 * scale);
    for (int i = 0; i < 3; ++i) {
        float cx = 16 + (i - 1) * 7 * scale + r.range(-1, 1), cy = 22 - (i == 1) * 6 * scale;
        float rx = (7 + r.range(0, 3)) * scale, ry = (6 + r.range(0, 3)) * scale;
        c.fillPolygon({cx - rx, cy + ry * 0.6f, cx - rx * 0.6f, cy - ry, cx + rx * 0.3f, cy - ry * 1.1f,
                       cx + rx, cy + ry * 0.2f, cx + rx * 0.7f, cy + ry * 0.7f},
                      shade(stone, -0.1f * i));
        c.line(cx - rx * 0.5f, cy - ry * 0.7f, cx + rx * 0.2f, cy - ry * 0.9f, 1.2f, shade(stone, 0.35f));
    }
    c.outline(rgb(30, 30, 30, 220));
}

// x and y are the centre of the cranium and s scales the rest around it. No shadow or outline is
// drawn here, because the skull is also a part of larger pictures; the callers add the outline
// once their picture is complete.
void skull(Canvas& c, float x, float y, float s)
{
    c.fillCircle(x, y, 4 * s, rgb(235, 230, 210));
    c.fillRect(int(x - 2.5f * s), int(y + 2 * s), int(5 * s), int(3 * s), rgb(235, 230, 210));
    c.fillCircle(x - 1.6f * s, y, 1.2f * s, rgb(30, 25, 20));
    c.fillCircle(x + 1.6f * s, y, 1.2f * s, rgb(30, 25, 20));
}

// The number from the file name picks the form: odd gives a rounded headstone with an engraved
// cross, even a wooden cross. The mound of earth comes afterwards and covers the foot of either.
void grave(Canvas& c, int n)
{
    c.groundShadow(16, 27, 9, 3);
    Rgba stone = rgb(150, 150, 155);
    if (n % 2) {
        c.fillRect(10, 12, 12, 16, stone);
        c.fillCircle(16, 12, 6, stone);
        c.fillRect(14, 13, 4, 1, rgb(80, 80, 85));
        c.fillRect(15, 11, 2, 6, rgb(80, 80, 85));
    } else {
        Rgba wood = rgb(110, 80, 50);
        c.fillRect(14, 6, 4, 22, wood);
        c.fillRect(9, 11, 14, 4, wood);
    }
    c.fillEllipse(16, 28, 8, 2.5f, rgb(90, 70, 45));
    c.outline(rgb(30, 30, 30, 200));
}

// Houses: walls, roof, door and windows in a style per region.
void house(Canvas& c, Rgba wall, Rgba roof, int style, Rng& r)
{
    // Style 1 is the flat roofed house with a dome, 2 adds timber posts and 3 stone blocks;
    // another value leaves the wall plain. Style 1 ignores the roof colour, takes its dome from
    // the wall colour and draws nothing from the generator.
    c.groundShadow(17, 29, 14, 3);
    if (style == 1) { // flat sandstone with dome
        c.fillRect(4, 12, 24, 17, wall);
        c.fillRect(4, 12, 24, 2, shade(wall, 0.2f));
        c.fillCircle(16, 12, 7, shade(wall, 0.1f));
        c.fillRect(13, 19, 6, 10, rgb(70, 45, 25));
        c.fillCircle(16, 19, 3, rgb(70, 45, 25));
        c.fillRect(7, 17, 3, 3, rgb(40, 30, 20));
        c.fillRect(22, 17, 3, 3, rgb(40, 30, 20));
    } else {
        int roofTop = 3 + r.range(0, 2);
        c.fillRect(5, 15, 22, 14, wall);
        if (style == 2) // timber frame
            for (int x = 5; x < 27; x += 7)
                c.fillRect(x, 15, 2, 14, rgb(90, 60, 35));
        // Every second course is shifted by half a block. For y 15, 19, 23 and 27, y / 4 is 3, 4,
        // 5 and 6, so the rows start at x 8, 5, 8 and 5.
        if (style == 3) // stone blocks
            for (int y = 15; y < 29; y += 4)
                for (int x = 5 + (y / 4 % 2) * 3; x < 27; x += 6)
                    c.rect(x, y, 6, 4, shade(wall, -0.25f));
        // The roof follows the wall pattern so that its eaves, reaching from x 2 to 30, hang over
        // the wall. The door and the windows come later still, or the posts and blocks would run
        // across them.
        c.fillPolygon({2, 16, 16, float(roofTop), 30, 16}, roof);
        c.line(2, 16, 16, float(roofTop), 1.2f, shade(roof, 0.3f));
        c.fillRect(13, 20, 6, 9, rgb(80, 50, 25));
        c.fillRect(7, 18, 4, 4, rgb(250, 220, 120));
        c.fillRect(21, 18, 4, 4, rgb(250, 220, 120));
    }
    c.outline(rgb(25, 20, 15, 220));
}

// Three stumps of wall of random height share the foot line at y 28; only their tops differ, which
// makes them read as one broken wall. The rubble is strewn over their feet at the end.
void ruin(Canvas& c, Rgba stone, Rng& r)
{
    c.groundShadow(16, 27, 13, 3);
    for (int i = 0; i < 3; ++i) {
        int x = 4 + i * 9, h = r.range(6, 16);
        c.fillRect(x, 28 - h, 7, h, shade(stone, -0.1f * i));
        c.fillRect(x, 28 - h, 7, 1, shade(stone, 0.3f));
    }
    for (int i = 0; i < 6; ++i)
        c.fillEllipse(float(r.range(4, 28)), float(r.range(24, 29)), 2, 1.3f, shade(stone, -0.2f));
    c.outline(rgb(30, 30, 30, 200));
}

// The dome is built on a canvas of its own, since cutting its flat base and the holes with erase
// would also cut the ground and the shadow already on c. The outline follows the holes so that it
// traces the broken rim too. The generator is used only for the broken form.
void igloo(Canvas& c, bool broken, Rng& r)
{
    c.groundShadow(16, 27, 13, 3);
    Canvas dome(32, 32);
    dome.fillEllipse(16, 25, 13, 14, rgb(225, 235, 250));
    dome.erase(0, 26, 32, 6);
    for (int y = 14; y < 26; y += 4)
        dome.line(4, float(y), 28, float(y), 1, rgb(170, 185, 210));
    dome.fillEllipse(16, 24, 4, 5, rgb(60, 70, 90));
    if (broken)
        for (int i = 0; i < 3; ++i)
            dome.eraseEllipse(float(r.range(8, 24)), float(r.range(10, 16)), float(r.range(3, 5)), float(r.range(2, 4)));
    dome.outline(rgb(60, 70, 90, 200));
    c.blit(dome, 0, 0);
    if (broken)
        for (int i = 0; i < 4; ++i)
            c.fillEllipse(float(r.range(4, 28)), float(r.range(25, 29)), 2.5f, 1.5f, rgb(210, 220, 240));
}

void well(Canvas& c)
{
    c.groundShadow(16, 27, 11, 3);
    c.fillEllipse(16, 22, 10, 6, rgb(130, 130, 135));
    c.fillEllipse(16, 21, 7, 3.5f, rgb(20, 40, 90));
    c.fillRect(6, 6, 2, 16, rgb(100, 70, 40));
    c.fillRect(24, 6, 2, 16, rgb(100, 70, 40));
    c.fillPolygon({3, 8, 16, 2, 29, 8}, rgb(150, 60, 40));
    c.line(16, 8, 16, 19, 1, rgb(60, 50, 40));
    c.outline(rgb(30, 30, 30, 200));
}

// The bridge is always drawn lying across the tile from edge to edge, so that neighbouring pieces
// join. Its cross lines are 4 pixels apart for wood and 8 for stone; both divide 32, which keeps
// the spacing even across the seam.
void bridge(Canvas& c, bool horizontal, Rgba deck, bool stone)
{
    Canvas b(32, 32);
    b.fillRect(0, 7, 32, 18, deck);
    for (int x = 0; x < 32; x += stone ? 8 : 4)
        b.fillRect(x, 7, 1, 18, shade(deck, -0.35f));
    b.fillRect(0, 6, 32, 2, shade(deck, stone ? 0.25f : -0.3f));
    b.fillRect(0, 24, 32, 2, shade(deck, -0.45f));
    // An upright bridge is the lying one with x and y swapped: the deck's rows 7 to 24 become
    // columns 7 to 24. A second canvas is needed because writing into the one being read would mix
    // swapped and unswapped pixels.
    if (!horizontal) {
        Canvas r(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                r.set(x, y, b.get(y, x));
        b = r;
    }
    c.blit(b, 0, 0);
}

// Ten mushrooms stand at equal angles on an ellipse wider than high, as a circle looks when seen
// from a slant. In a broken ring each is left out with a chance of 40 in 100, and the glow in the
// middle is missing.
void fairyRing(Canvas& c, bool broken, Rng& r)
{
    for (int i = 0; i < 10; ++i) {
        if (broken && r.chance(40))
            continue;
        float a = i * 6.283f / 10;
        float x = 16 + std::cos(a) * 11, y = 16 + std::sin(a) * 9;
        c.fillRect(int(x), int(y), 2, 3, rgb(235, 225, 200));
        c.fillEllipse(x + 1, y, 2.8f, 1.8f, rgb(200, 40, 50));
        c.set(int(x), int(y) - 1, rgb(255, 255, 255));
    }
    if (!broken)
        c.fillEllipse(16, 16, 9, 7, rgb(200, 160, 255, 70));
}

// Stairs down sink into darkness; stairs up rise towards the light.
void stairs(Canvas& c, bool down, Rgba stone)
{
    c.fillRect(4, 4, 24, 24, rgb(30, 26, 22));
    for (int i = 0; i < 5; ++i) {
        float t = i / 4.0f;
        // The five steps run from t 0 at the top of the picture to t 1 at the bottom. Going down,
        // the shade falls from 0 to -0.85; going up, it rises from -0.35 to 0.25. The inset runs
        // the opposite way in the two cases, so the narrow end, 12 pixels against 20, is always
        // the darker one.
        Rgba s = down ? shade(stone, -0.85f * t) : shade(stone, 0.25f - 0.6f * (1 - t));
        int inset = down ? i : 4 - i; // the far steps are narrower
        c.fillRect(6 + inset, 6 + i * 4, 20 - 2 * inset, 4, s);
        c.fillRect(6 + inset, 6 + i * 4, 20 - 2 * inset, 1, shade(s, 0.35f));
    }
    c.rect(4, 4, 24, 24, rgb(60, 52, 45));
    Rgba arrow = rgb(240, 220, 150, 200);
    if (down)
        c.fillPolygon({13, 12, 19, 12, 16, 16}, arrow);
    else
        c.fillPolygon({13, 16, 19, 16, 16, 12}, arrow);
}

// The glow is laid over the stone ellipse so that a rim of it stays as the arch. The plinth is
// drawn last, because it has to hide the rounded foot of all three ellipses.
void portalArch(Canvas& c, Rgba glow, Rgba stone)
{
    c.groundShadow(16, 29, 12, 2.5f);
    c.fillEllipse(16, 17, 10, 12, stone);
    c.fillEllipse(16, 17, 7, 9, glow);
    c.fillEllipse(16, 17, 4, 6, shade(glow, 0.5f));
    c.fillRect(5, 26, 22, 4, shade(stone, -0.2f));
    c.outline(rgb(20, 20, 30, 220));
}

// Draws only the rock and the dark opening over whatever the canvas holds, with no shadow or
// outline, so callers can put it straight on grass, sand, snow or an empty canvas. The black
// rectangle gives the round opening a level floor.
void caveMouth(Canvas& c, Rgba rock)
{
    c.fillEllipse(16, 18, 15, 13, rock);
    c.fillEllipse(16, 16, 11, 10, shade(rock, 0.15f));
    c.fillEllipse(16, 23, 8, 7, rgb(15, 10, 10));
    c.fillRect(8, 24, 16, 6, rgb(15, 10, 10));
    c.line(5, 12, 11, 7, 1.3f, shade(rock, 0.4f));
}

void holeInGround(Canvas& c)
{
    c.fillEllipse(16, 17, 11, 8, rgb(60, 40, 25));
    c.fillEllipse(16, 18, 8.5f, 6, rgb(10, 5, 5));
}

void ladder(Canvas& c)
{
    Rgba wood = rgb(150, 105, 55);
    c.fillRect(10, 2, 2, 28, wood);
    c.fillRect(20, 2, 2, 28, wood);
    for (int y = 5; y < 30; y += 5)
        c.fillRect(10, y, 12, 2, shade(wood, -0.15f));
    c.outline(rgb(40, 25, 10, 200));
}

// The square in the top left corner has colour b. A size must divide T into an even number of
// squares, as 8 and 16 do, for the pattern to go on in the next tile. Joints are drawn only at the
// top and left of each square; the next tile's joints close the right and bottom sides.
void chequer(Canvas& c, Rgba a, Rgba b, int size, uint64_t seed)
{
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x)
            c.set(x, y, ((x / size + y / size) % 2) ? a : b);
    for (int y = 0; y < T; y += size)
        c.fillRect(0, y, T, 1, shade(a, -0.35f));
    for (int x = 0; x < T; x += size)
        c.fillRect(x, 0, 1, T, shade(a, -0.35f));
    c.grain(seed, 0.05f);
}

// Each row starts up to 8 pixels left of the tile, so that the upright joints of the rows do not
// line up. Slabs leave one pixel free at their left and top, where the dark fill shows as the
// joint. Rows should divide T: 4 gives rows of 8 pixels, 2 rows of 16, and a remainder would keep
// the joint colour.
void flagstones(Canvas& c, Rgba base, uint64_t seed, int rows)
{
    Rng r(seed);
    c.fill(shade(base, -0.45f));
    int h = T / rows;
    for (int row = 0; row < rows; ++row) {
        int x = -r.range(0, 8);
        while (x < T) {
            int w = r.range(8, 14);
            Rgba s = shade(base, (r.unit() - 0.5f) * 0.25f);
            c.fillRect(x + 1, row * h + 1, w - 1, h - 1, s);
            c.fillRect(x + 1, row * h + 1, w - 1, 1, shade(s, 0.2f));
            x += w;
        }
    }
    c.grain(seed + 3, 0.05f);
}

void cobbles(Canvas& c, Rgba base, uint64_t seed)
{
    Rng r(seed);
    c.fill(shade(base, -0.5f));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Odd rows are shifted by half a stone, which pushes their last stone onto the seam: x
            // 3 gives 3 * 8 + 4 + 4 = 32. Position and colour are drawn once, before the copies,
            // so that the part cut off on the right comes back unchanged on the left.
            float cx = x * 8 + 4 + (y % 2) * 4 + r.range(-1, 1), cy = y * 8 + 4 + r.range(-1, 1);
            Rgba s = shade(base, (r.unit() - 0.5f) * 0.3f);
            for (int dx = -32; dx <= 32; dx += 32) // wrap so the tiles join
                c.fillEllipse(cx + dx, cy, 3.6f, 3.2f, s);
        }
    c.grain(seed, 0.04f);
}

// The telescope platform: one 96x96 disc cut into 3x3 tiles.
Canvas platformPiece(int number)
{
    // Built on the first call and then kept, as the nine pieces must come from the same picture.
    // It depends on no argument of the function.
    static const Canvas whole = [] {
        Canvas p(96, 96);
        groundTexture(Ground::Sand, rgb(200, 185, 140), 77);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                p.set(x, y, mix(rgb(190, 170, 120), rgb(215, 195, 150), valueNoise(3, x / 8.f, y / 8.f, 0)));
        p.fillCircle(48, 48, 44, rgb(120, 110, 130));
        p.fillCircle(48, 48, 40, rgb(170, 160, 185));
        for (int i = 0; i < 12; ++i) {
            float a = i * 6.283f / 12;
            p.line(48, 48, 48 + std::cos(a) * 40, 48 + std::sin(a) * 40, 1.2f, rgb(120, 110, 140));
        }
        p.ring(48, 48, 26, 2, rgb(210, 180, 80));
        p.ring(48, 48, 12, 2, rgb(210, 180, 80));
        p.fillCircle(48, 48, 6, rgb(90, 80, 120));
        return p;
    }();
    // Pieces are numbered from 1 in reading order. Number 5 gives index 4, column 1 and row 1,
    // hence the centre at 32, 32. Numbers outside 1 to 9 fall back to the nearest piece.
    int i = std::clamp(number, 1, 9) - 1;
    return whole.crop((i % 3) * 32, (i / 3) * 32, 32, 32);
}

// ---- castles: one 96x64 picture per castle, cut into six tiles -------------

Canvas castlePicture(int n)
{
    struct Style { Rgba wall, roof, flag; };
    // Entry 0 is an empty filler so that the castle's number can be used as the index without
    // subtracting 1.
    static const Style styles[7] = {
        {}, {rgb(200, 195, 185), rgb(40, 70, 160), rgb(230, 200, 40)},  // 01 king
        {rgb(70, 60, 75), rgb(40, 30, 45), rgb(160, 40, 200)},          // 02 underworld
        {rgb(120, 110, 170), rgb(60, 40, 130), rgb(120, 220, 255)},     // 03 mage
        {rgb(225, 200, 230), rgb(200, 90, 170), rgb(120, 255, 160)},    // 04 fairy
        {rgb(170, 170, 175), rgb(150, 30, 30), rgb(230, 230, 230)},     // 05 knights
        {rgb(215, 185, 120), rgb(190, 140, 60), rgb(40, 160, 80)},      // 06 desert
    };
    // A number outside 1 to 6 takes the nearest style instead of reading past the table. The
    // picture uses no random numbers, so it comes out the same for every piece that drawTile cuts
    // from it.
    const Style& s = styles[std::clamp(n, 1, 6)];
    Canvas c(96, 64);
    c.fillEllipse(48, 61, 46, 4, rgb(0, 0, 0, 70));
    Rgba wall = s.wall, dark = shade(wall, -0.3f);
    c.fillRect(10, 26, 76, 36, wall); // curtain wall
    for (int y = 28; y < 62; y += 5)
        for (int x = 10 + (y / 5 % 2) * 4; x < 86; x += 8)
            c.rect(x, y, 8, 5, shade(wall, -0.12f));
    for (int x = 10; x < 86; x += 8)
        c.fillRect(x, 21, 5, 6, wall); // battlements
    // Draws one tower from its centre, width and top edge down to the foot line at y 62, with a
    // light strip on the left and a dark one on the right to make it look round. Castle 6 gets a
    // dome as wide as the tower, the others a pointed roof that overhangs by 2 pixels on each
    // side.
    auto tower = [&](float cx, float w, float top) {
        c.fillRect(int(cx - w / 2), int(top), int(w), int(62 - top), shade(wall, 0.08f));
        c.fillRect(int(cx - w / 2), int(top), 2, int(62 - top), shade(wall, 0.25f));
        c.fillRect(int(cx + w / 2) - 3, int(top), 3, int(62 - top), dark);
        if (n == 6) {
            c.fillCircle(cx, top, w / 2, s.roof);
        } else {
            c.fillPolygon({cx - w / 2 - 2, top + 1, cx, top - 16, cx + w / 2 + 2, top + 1}, s.roof);
            c.line(cx, top - 16, cx, top - 23, 1, rgb(60, 50, 40));
            c.fillPolygon({cx, top - 23, cx + 7, top - 21, cx, top - 19}, s.flag);
        }
        c.fillRect(int(cx) - 1, int(top) + 8, 3, 5, rgb(30, 25, 35));
    };
    tower(12, 14, 18);
    tower(84, 14, 18);
    tower(48, 18, 12);
    // the gate lies in the middle of the lower row (piece 1x1)
    c.fillRect(38, 40, 20, 22, shade(wall, -0.4f));
    c.fillCircle(48, 40, 10, shade(wall, -0.4f));
    c.fillRect(41, 42, 14, 20, rgb(90, 55, 30));
    c.fillCircle(48, 42, 7, rgb(90, 55, 30));
    for (int x = 42; x < 55; x += 3)
        c.fillRect(x, 36, 1, 26, rgb(50, 45, 45));
    // The loop visits x 22, 36, 50, 64 and 78. The condition leaves out 36 and 50, whose windows
    // would lie on the gate between x 38 and 58.
    for (int x = 22; x < 80; x += 14)
        if (x < 36 || x > 60)
            c.fillRect(x, 34, 4, 6, rgb(250, 220, 120));
    c.outline(rgb(20, 15, 20, 220));
    return c;
}

bool endsWith(const std::string& s, const char* suffix)
{
    size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// ---- interior decoration ---------------------------------------------------

void cabinet(Canvas& c, Rgba wood, bool books)
{
    c.groundShadow(16, 29, 12, 2.5f);
    c.fillRect(5, 4, 22, 25, wood);
    c.rect(5, 4, 22, 25, shade(wood, -0.4f));
    if (books) {
        Rgba cols[5] = {rgb(150, 30, 30), rgb(40, 70, 140), rgb(40, 110, 50), rgb(180, 150, 50), rgb(100, 50, 110)};
        // Books stand 5 pixels high, directly on their board: on the first shelf they fill y 6 to
        // 10 and the board lies at 11. Adding the shelf to the colour index moves the colours on
        // by one per shelf, so equal books do not form columns.
        for (int shelf = 0; shelf < 3; ++shelf) {
            c.fillRect(6, 11 + shelf * 7, 20, 1, shade(wood, -0.5f));
            for (int b = 0; b < 6; ++b)
                c.fillRect(7 + b * 3, 6 + shelf * 7, 2, 5, cols[(b + shelf) % 5]);
        }
    } else {
        c.fillRect(15, 5, 1, 23, shade(wood, -0.4f));
        c.fillRect(12, 15, 2, 3, rgb(220, 190, 80));
        c.fillRect(18, 15, 2, 3, rgb(220, 190, 80));
    }
    c.outline(rgb(30, 20, 10, 200));
}

void candlestick(Canvas& c, int n)
{
    c.groundShadow(16, 29, 6, 2);
    Rgba metal = rgb(200, 170, 70);
    c.fillRect(15, 12, 2, 16, metal);
    c.fillEllipse(16, 28, 5, 2, metal);
    // The number gives 1 to 3 candles: 1 gives two, 2 gives three and 3 gives one. The offset
    // keeps them centred on the stem, so two stand at 12.5 and 19.5 and three at 9, 16 and 23.
    int arms = 1 + n % 3;
    for (int i = 0; i < arms; ++i) {
        float x = 16 + (i - (arms - 1) / 2.0f) * 7;
        c.line(16, 16, x, 12, 1.2f, metal);
        c.fillRect(int(x) - 1, 7, 3, 6, rgb(240, 235, 220));
        c.fillEllipse(x + 0.5f, 5, 1.5f, 2.5f, rgb(255, 200, 60));
        c.fillCircle(x + 0.5f, 5, 5, rgb(255, 220, 120, 50));
    }
}

void headOnPike(Canvas& c, int n)
{
    c.fillRect(15, 8, 2, 22, rgb(100, 75, 45));
    if (n % 2)
        skull(c, 16, 9, 1.2f);
    else {
        c.fillCircle(16, 9, 5, rgb(90, 140, 70));
        c.fillRect(13, 8, 2, 2, rgb(200, 30, 30));
        c.fillRect(17, 8, 2, 2, rgb(200, 30, 30));
        c.fillRect(13, 12, 6, 1, rgb(40, 30, 20));
    }
    c.outline(rgb(30, 20, 10, 200));
}

} // namespace

// Finds the picture for a tile image by the word in its file name. Images that are complete in
// themselves return early; objects go through the long chain on an empty canvas and get a ground
// under them at the end if info.ground is set. The order of the tests matters, since many of them
// look only for a part of the word. kind may be null and then gives a neutral grey.
Canvas drawTile(const TileImageInfo& info, const TileKindInfo* kind)
{
    NameParts n = splitName(info.path);
    const std::string& w = n.word;
    // The seed comes from the path, so an image keeps its look when others are added or the order
    // of drawing changes. Renaming the file changes its random details.
    const uint64_t seed = hashText(info.path);
    Rng r(seed);
    Rgba colour = kind ? toRgba(kind->colour) : rgb(128, 128, 128);
    Canvas c(T, T);
    const Rgba grass = rgb(57, 154, 24), stone = rgb(140, 138, 135);

    if (n.folder == "split") { // castle pieces
        // The name is read by position: characters 13 and 14 are the castle's number, the third
        // from the end is the column and the last one the row. A name ending in "1x1" cuts the
        // piece at 32, 32, which holds the gate. Columns 0 to 2 and rows 0 to 1 cover the 96 by 64
        // picture.
        int castle = std::stoi(n.stem.substr(13, 2));
        int px = n.stem[n.stem.size() - 3] - '0', py = n.stem[n.stem.size() - 1] - '0';
        return castlePicture(castle).crop(px * 32, py * 32, 32, 32);
    }
    if (w == "black")
        return groundTexture(Ground::Black, colour, seed);
    // The word must match in full, so that "wasser_mit_fels" goes on to the rocks among the object
    // images.
    if (w == "wasser" && n.folder == "untergrund")
        return groundTexture(Ground::Water, rgb(0, 78, 225), seed);
    if (w == "lava")
        return groundTexture(Ground::Lava, rgb(125, 0, 0), seed);
    if (w == "gras" || has(w, "gras_mit_")) {
        // The file's number is the seed here, so the numbered grass pictures differ from each
        // other while grass with something on it shares the ground of the plain grass with the
        // same number. The rock variant replaces this ground with a new canvas and keeps only the
        // rocks.
        c = groundTexture(Ground::Grass, grass, n.number);
        if (has(w, "blume"))
            for (int i = 0; i < 5; ++i) {
                float x = float(r.range(4, 27)), y = float(r.range(4, 27));
                Rgba petal = n.number == 1 ? rgb(250, 240, 90) : n.number == 2 ? rgb(240, 110, 160) : rgb(150, 170, 255);
                c.fillCircle(x, y, 1.6f, petal);
                c.set(int(x), int(y), rgb(255, 200, 40));
            }
        else if (has(w, "bueschel"))
            for (int i = 0; i < 7; ++i) {
                float x = float(r.range(8, 24) + i % 2);
                // All blades spring from one point at 16, 22 and fan out by up to 4.5 pixels to
                // either side, lighter and darker ones in turn.
                c.line(16, 22, x + (i - 3) * 1.5f, 12 + r.range(0, 4), 1, shade(grass, 0.3f * (i % 2) - 0.2f));
            }
        else if (has(w, "stein"))
            c.fillEllipse(float(r.range(10, 22)), float(r.range(12, 22)), 4, 3, stone),
                c.fillEllipse(float(r.range(8, 24)), float(r.range(8, 24)), 2, 1.5f, shade(stone, 0.2f));
        else if (has(w, "fels"))
            c = Canvas(T, T), rockPile(c, r, stone, 1.0f);
        else if (has(w, "hoehle"))
            caveMouth(c, rgb(120, 115, 110));
        return c;
    }
    if (has(w, "wueste") && !has(w, "haus")) {
        // Sand with an object on it has the fixed seed 17, so all those pictures share one ground.
        // Plain sand takes one of four textures, chosen by its path. Houses are kept out by the
        // test above and are handled further down.
        c = groundTexture(Ground::Sand, rgb(198, 199, 57), has(w, "mit") ? 17 : seed % 4);
        if (has(w, "fels"))
            rockPile(c, r, rgb(170, 130, 80), 1.0f);
        else if (has(w, "hoehle"))
            caveMouth(c, rgb(175, 135, 85));
        return c;
    }
    // The word "schneebaum" also contains "schnee"; leaving out "baum" lets it reach the fir among
    // the object images, which has to stay transparent around the tree.
    if (has(w, "schnee") && !has(w, "baum")) {
        c = groundTexture(Ground::Snow, rgb(231, 231, 231), has(w, "mit") ? 21 : n.number);
        if (has(w, "fels"))
            rockPile(c, r, rgb(120, 125, 140), 1.0f), c.fillEllipse(13, 12, 6, 2.5f, rgb(250, 252, 255));
        else if (has(w, "bueschel"))
            for (int i = 0; i < 6; ++i)
                c.line(16, 22, float(10 + i * 2.4f), float(13 + r.range(0, 3)), 1, rgb(130, 120, 80));
        else if (has(w, "duene"))
            c.fillEllipse(16, 20, 12, 4, rgb(255, 255, 255)), c.fillEllipse(16, 22, 12, 3, rgb(205, 215, 235));
        else if (has(w, "hoehle"))
            caveMouth(c, rgb(140, 145, 160));
        return c;
    }
    if (w == "steinboden")
        return groundTexture(Ground::CaveFloor, rgb(150, 150, 250), seed);
    if (w == "undead_floor")
        return groundTexture(Ground::UndeadFloor, rgb(150, 150, 150), seed);
    if (w == "wall" || w == "wallwater") {
        flagstones(c, rgb(85, 80, 78), seed, 4);
        // Coarse noise darkens the finished stones by up to a quarter in broad patches, which
        // hides the regular rows.
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x)
                c.set(x, y, shade(c.get(x, y), -0.25f * tn(seed, x, y, 2)));
        if (w == "wallwater") {
            Canvas water = groundTexture(Ground::Water, rgb(0, 78, 225), 1);
            // The lowest ten rows of the wall are replaced by water. The light line drawn
            // afterwards lies on the first of them, row 22, and marks the waterline.
            for (int y = 22; y < T; ++y)
                for (int x = 0; x < T; ++x)
                    c.set(x, y, water.get(x, y));
            c.fillRect(0, 22, T, 1, rgb(180, 210, 255));
        }
        return c;
    }
    if (has(w, "fliesen")) {
        // "fliesen20" has 9 characters, so only names with a further suffix are longer. splitName
        // reads the number from that suffix, "0" in the example, so it is set to 20 here. This
        // gives such a tile the default tint below, the same as the plain floor 20.
        if (n.stem.size() > 9) // fliesen20_0N: the obelisk floor with a worn tile
            n.number = 20;
        Rgba tint = n.number == 22 ? rgb(120, 50, 60) : n.number == 17 ? rgb(110, 70, 130)
                  : n.number == 2  ? rgb(140, 110, 80) : n.number == 23 ? rgb(175, 172, 165) : rgb(150, 160, 185);
        chequer(c, tint, shade(tint, -0.15f), 8, seed);
        if (n.stem.size() > 9) {
            c.line(float(r.range(2, 12)), float(r.range(2, 12)), float(r.range(18, 30)), float(r.range(18, 30)), 1,
                   shade(tint, -0.5f));
            c.fillCircle(float(r.range(8, 24)), float(r.range(8, 24)), 2.5f, rgb(90, 140, 80, 150));
        }
        return c;
    }
    if (w == "pflaster")
        return cobbles(c, rgb(206, 203, 206), seed), c;
    if (w == "ruine") {
        c = groundTexture(Ground::Dirt, colour, seed);
        if (kind && kind->kind != 14) // the ruin kinds that block movement show walls
            ruin(c, stone, r);
        else
            for (int i = 0; i < 8; ++i)
                c.fillEllipse(float(r.range(3, 29)), float(r.range(3, 29)), 2.5f, 1.8f, shade(stone, -0.1f));
        return c;
    }
    if (w == "wuestenhaus") {
        // The house is drawn either way; only the ground version brings its own sand, and it
        // returns before the general ground step at the end.
        if (info.ground)
            c = groundTexture(Ground::Sand, rgb(198, 199, 57), 3);
        house(c, rgb(215, 185, 130), rgb(190, 150, 90), 1, r);
        return c;
    }
    if (w == "fairy")
        return chequer(c, rgb(235, 205, 235), rgb(215, 235, 215), 16, seed), c.fillCircle(16, 16, 3, rgb(255, 255, 200)), c;
    if (w == "wizard") {
        flagstones(c, rgb(170, 170, 195), seed, 2);
        c.ring(16, 16, 9, 1, rgb(120, 150, 255, 160));
        return c;
    }
    if (w == "ford") {
        c = groundTexture(Ground::Water, rgb(40, 110, 225), seed);
        for (int i = 0; i < 7; ++i)
            c.fillEllipse(float(r.range(3, 29)), float(r.range(3, 29)), 3, 2, rgb(150, 140, 120));
        return c;
    }
    if (w == "sultanfloor") {
        chequer(c, rgb(40, 80, 150), rgb(220, 190, 110), 8, seed);
        for (int y = 4; y < T; y += 8)
            for (int x = 4; x < T; x += 8)
                c.fillCircle(float(x), float(y), 1.5f, rgb(250, 230, 160));
        return c;
    }
    if (w == "fernrohrplatz")
        return platformPiece(n.number);
    if (w == "knightfloor") {
        chequer(c, rgb(190, 190, 200), rgb(60, 60, 90), 8, seed);
        return c;
    }
    // Only the ground image is the wooden bridge with water under it. The object image of the same
    // word falls through to the chain below and becomes a stone bridge on a transparent canvas.
    if (w == "bruecke" && info.ground) {
        c = groundTexture(Ground::Water, rgb(0, 78, 225), 2);
        bridge(c, true, rgb(150, 105, 60), false);
        return c;
    }

    // Object images: transparent pictures over the kind's ground.
    if (w == "tree_green" || w == "tree_yellow")
        tree(c, r, rgb(40, 130, 30), w == "tree_yellow");
    else if (w == "baum")
        palm(c, r);
    else if (w == "desert_vbaum")
        deadTree(c, r);
    else if (w == "schneebaum")
        fir(c, true);
    else if (w == "kaktus")
        cactus(c, r);
    else if (w == "busch")
        bush(c, rgb(110, 120, 40));
    else if (w == "bueschel")
        for (int i = 0; i < 8; ++i)
            c.line(16, 24, float(9 + i * 2), float(14 + r.range(0, 4)), 1.2f, rgb(140, 130, 50));
    else if (w == "duene") {
        c.fillEllipse(16, 20, 13, 5, rgb(235, 215, 140, 200));
        c.fillEllipse(18, 22, 12, 3, rgb(180, 150, 80, 150));
    } else if (w == "stein")
        rockPile(c, r, rgb(160, 140, 110), 0.45f);
    else if (w == "schaedel")
        skull(c, 16, 18, 1.2f), c.outline(rgb(40, 30, 20, 180));
    else if (w == "iglu" || w == "igluruine")
        igloo(c, w == "igluruine", r);
    else if (w == "steinhaus")
        house(c, rgb(110, 100, 115), rgb(60, 50, 70), 3, r);
    else if (w == "haus")
        house(c, n.number % 2 ? rgb(225, 215, 185) : rgb(200, 190, 170),
              n.number % 3 == 0 ? rgb(90, 90, 110) : rgb(165, 60, 40), n.number % 2 ? 2 : 3, r);
    else if (w == "holzhaus")
        house(c, rgb(150, 105, 60), rgb(110, 70, 40), 2, r);
    else if (w == "ruine")
        ruin(c, stone, r);
    else if (w == "grab")
        grave(c, n.number);
    else if (w == "wasser_mit_fels")
        rockPile(c, r, rgb(120, 120, 125), 0.9f);
    else if (w == "brunnen")
        well(c);
    else if (w == "steinbruecke")
        bridge(c, n.number != 2, rgb(160, 155, 150), true);
    else if (w == "bruecke")
        bridge(c, true, rgb(90, 80, 75), true);
    else if (w == "lavabruecke")
        bridge(c, kind && kind->kind == 75, rgb(95, 85, 80), true);
    else if (w == "wedia") {
        c.groundShadow(16, 28, 8, 2.5f);
        c.fillPolygon({10, 28, 13, 6, 16, 2, 19, 6, 22, 28}, rgb(120, 80, 160));
        c.line(16, 3, 16, 27, 1, rgb(200, 170, 255));
        c.outline(rgb(30, 20, 40, 220));
    } else if (w == "kaputter_feenkreis")
        fairyRing(c, true, r);
    else if (w == "feenkreis")
        fairyRing(c, false, r);
    else if (w == "spuren") // a trail of boot prints across the cell: dark mud with a light rim
        for (int i = 0; i < 5; ++i) {
            // The prints step to the right and upwards while left and right foot alternate by 3
            // pixels around the path: the points are 4, 24, then 10, 14.5, then 16, 17, then 22,
            // 7.5 and 28, 10. The light ellipses come first and are a little larger, so a rim
            // remains around the dark ones.
            float x = 4.f + i * 6, y = 21.f - i * 3.5f + (i % 2 ? -3 : 3);
            c.fillEllipse(x, y - 1, 2.5f, 3, rgb(225, 210, 160, 140));
            c.fillEllipse(x, y + 3.6f, 2, 1.8f, rgb(225, 210, 160, 140));
            c.fillEllipse(x, y - 1, 1.7f, 2.3f, rgb(60, 40, 20, 230)); // the sole
            c.fillEllipse(x, y + 3.6f, 1.3f, 1.1f, rgb(60, 40, 20, 230)); // the heel, apart
        }
    else if (w == "blumenschale") {
        c.fillEllipse(16, 24, 8, 4, rgb(200, 140, 100));
        for (int i = 0; i < 5; ++i)
            c.fillCircle(10.f + i * 3, 19.f - (i % 2) * 3, 2.5f, i % 2 ? rgb(250, 120, 180) : rgb(250, 220, 90));
        c.outline(rgb(60, 30, 20, 180));
    } else if (w == "rosa_schrank")
        cabinet(c, rgb(230, 160, 200), false);
    else if (w == "schrank")
        cabinet(c, rgb(130, 85, 45), false);
    else if (w == "buecherschrank")
        cabinet(c, rgb(110, 70, 40), true);
    else if (w == "fountain") {
        c.fillEllipse(16, 22, 12, 7, rgb(170, 170, 180));
        c.fillEllipse(16, 21, 9, 5, rgb(60, 120, 230));
        c.fillRect(15, 8, 3, 13, rgb(170, 170, 180));
        c.fillCircle(16, 7, 3, rgb(140, 190, 255, 200));
        c.outline(rgb(40, 40, 50, 200));
    } else if (w == "kopf")
        headOnPike(c, n.number);
    else if (w == "orkaltar") {
        c.fillRect(6, 16, 20, 12, rgb(100, 80, 70));
        c.fillRect(4, 14, 24, 3, rgb(130, 105, 90));
        c.fillEllipse(16, 13, 5, 2, rgb(150, 20, 20));
        skull(c, 16, 21, 0.9f);
        c.outline(rgb(30, 20, 10, 200));
    } else if (w == "kerzenstaender")
        candlestick(c, n.number);
    else if (w == "fernrohr") {
        c.line(10, 28, 16, 18, 1.5f, rgb(90, 70, 50));
        c.line(22, 28, 16, 18, 1.5f, rgb(90, 70, 50));
        c.line(9, 22, 25, 8, 4, rgb(200, 170, 70));
        c.fillCircle(25, 8, 2.5f, rgb(120, 180, 255));
        c.outline(rgb(40, 30, 20, 200));
    } else if (w == "teppich02_links" || w == "teppich02_rechts" || has(n.stem, "teppich")) {
        // The side is read from the stem because splitName ends the word before the digits:
        // "teppich02_links" gives "teppich". The two halves meet at the tile seam, so the border's
        // inner side lies outside the cell, at x 32 or -1, and the medallion is centred on the
        // seam with half of it in each tile.
        bool left = has(n.stem, "links");
        c.fillRect(left ? 4 : 0, 4, 28, 24, rgb(150, 30, 60));
        c.rect(left ? 4 : -1, 4, 29, 24, rgb(230, 190, 80));
        c.fillCircle(left ? 32 : 0, 16, 7, rgb(230, 190, 80));
        c.fillCircle(left ? 32 : 0, 16, 4, rgb(60, 40, 120));
    }
    // portals
    else if (w == "treppenabgang" || w == "treppe")
        stairs(c, true, n.number == 3 ? rgb(120, 110, 100) : rgb(165, 160, 150));
    else if (w == "stufen")
        stairs(c, n.number != 1, rgb(150, 140, 125));
    else if (w == "spiegel") {
        c.fillEllipse(16, 15, 9, 13, rgb(200, 170, 70));
        c.fillEllipse(16, 15, 7, 11, n.number == 1 ? rgb(170, 210, 240) : rgb(200, 170, 240));
        c.line(12, 8, 15, 5, 1.5f, rgb(255, 255, 255, 200));
        c.outline(rgb(50, 40, 20, 200));
    } else if (w == "portal")
        portalArch(c, n.number == 1 ? rgb(80, 200, 255) : n.number == 3 ? rgb(230, 60, 90) : rgb(120, 255, 140),
                   rgb(120, 115, 125));
    else if (w == "loch")
        holeInGround(c);
    else if (w == "leiter_mit_loch")
        holeInGround(c), ladder(c);
    else if (w == "leiter")
        ladder(c);
    else if (w == "magierhaus") {
        c.groundShadow(16, 29, 9, 2.5f);
        c.fillRect(9, 10, 14, 19, rgb(120, 110, 170));
        c.fillPolygon({6, 11, 16, -2, 26, 11}, rgb(60, 40, 130));
        c.fillRect(13, 20, 6, 9, rgb(60, 35, 20));
        c.fillCircle(16, 15, 2, rgb(255, 240, 130));
        c.outline(rgb(20, 15, 40, 220));
    } else if (w == "gruft") {
        c.groundShadow(16, 29, 13, 3);
        c.fillRect(5, 12, 22, 17, rgb(120, 120, 125));
        c.fillPolygon({3, 13, 16, 4, 29, 13}, rgb(90, 90, 95));
        c.fillRect(12, 17, 8, 12, rgb(20, 15, 20));
        c.fillRect(15, 6, 2, 5, rgb(200, 200, 200));
        c.fillRect(13, 7, 6, 2, rgb(200, 200, 200));
        c.outline(rgb(20, 20, 20, 220));
    } else if (w == "shoehle" || w == "hoehle") {
        // Like the other ground images drawn above, the ground version paints its own floor. It
        // covers the cell, so the base added at the end does not show through.
        if (info.ground)
            c = groundTexture(Ground::CaveFloor, rgb(150, 150, 250), 9);
        caveMouth(c, rgb(100, 95, 95));
    } else { // a plain marker in the kind's colour so nothing is ever missing
        c.fillCircle(16, 16, 10, colour);
        c.outline(rgb(0, 0, 0, 200));
    }
    if (info.ground) { // a ground image must cover the cell
        // The picture drawn so far is laid over a full ground of the tile's kind, which fills its
        // transparent places. Object images skip this and stay transparent, so that the map's
        // ground can show around them.
        Canvas base = groundTexture(groundOfKind(info.kind), colour, seed);
        base.blit(c, 0, 0);
        return base;
    }
    (void)endsWith;
    return c;
}

// Soft edges: the set's ground reaching in from the neighbours whose bits are
// set, with a noisy border so coasts do not look ruled.
Canvas drawTransition(const TransitionSet& set, int mask)
{
    // Without an entry in the tile table the colour is black; the texture still follows from the
    // number alone.
    const TileKindInfo* kind = findTileKind(set.kind);
    Rgba colour = kind ? toRgba(kind->colour) : rgb(0, 0, 0);
    // The seed depends only on the kind, so each mask of a set cuts its shape from the same
    // texture and the pieces match where they meet.
    Canvas ground = groundTexture(groundOfKind(set.kind), colour, 100 + set.kind);
    Canvas out(T, T);
    const uint64_t seed = hashText(set.name);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            float px = (x + 0.5f) / T, py = (y + 0.5f) / T; // 0..1 inside the cell
            float cover = 0;
            // Full cover at the edge fades in a straight line to none at 0.42 of the cell, about
            // 13 pixels in: a distance of 0.21 gives 0.5. The clamp is needed because the wobble
            // can push the distance below 0.
            auto edge = [&](float d) { return std::clamp(1 - d / 0.42f, 0.0f, 1.0f); };
            // wobble tileable along the edge so neighbouring cells join
            float wob = (fractalNoise(seed, px * 4, py * 4, 4, 2) - 0.5f) * 0.18f;
            // The bits number the eight neighbours in reading order without the cell itself: 1, 2,
            // 4 above, 8 left, 16 right and 32, 64, 128 below. The largest cover wins instead of a
            // sum, so two edges that meet in a corner do not build up a bright or hard spot. Mask
            // 0 leaves the picture fully transparent.
            if (mask & 2) cover = std::max(cover, edge(py + wob));
            if (mask & 64) cover = std::max(cover, edge(1 - py + wob));
            if (mask & 8) cover = std::max(cover, edge(px + wob));
            if (mask & 16) cover = std::max(cover, edge(1 - px + wob));
            // Used for neighbours that touch the cell only at a corner. The factor shortens the
            // reach to 0.42 / 1.15, about 0.37 of the cell or under 12 pixels, so a corner comes
            // in a little less far than an edge.
            auto corner = [&](float cx, float cy) { return edge(std::hypot(px - cx, py - cy) * 1.15f + wob); };
            if (mask & 1) cover = std::max(cover, corner(0, 0));
            if (mask & 4) cover = std::max(cover, corner(1, 0));
            if (mask & 32) cover = std::max(cover, corner(0, 1));
            if (mask & 128) cover = std::max(cover, corner(1, 1));
            float a = cover * cover * (3 - 2 * cover); // smoothstep
            Rgba g = ground.get(x, y);
            // The cover becomes the alpha of the ground texture and the colour stays unchanged, so
            // the tile below shows through. A cover of 0.25 is smoothed to about 0.156 and stored
            // as alpha 39.
            out.set(x, y, withAlpha(g, int(a * 255)));
        }
    return out;
}

} // namespace assetgen
