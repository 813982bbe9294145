/*
 * Finds sites for the fixed drawings on the overland and writes the drawings into the map.
 * findBuildingSite scores the places around a centre by their ground, the cells beside them and a
 * random draw; stampBuilding turns each character into map data through buildingCharTile;
 * clearAroundBuilding removes growth next to a building. Size and fit mode both follow from the
 * type number. Scores and hidden cave mouths draw from the caller's generator, so the order of the
 * loops decides which draw goes where.
 */
#include "worldgen/BuildingStamps.h"

#include "core/Random.h"
#include "map/CellAccess.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"
#include "worldgen/BuildingStampData.h"

#include <algorithm>
#include <vector>

// Mode 1 asks for desert under the whole building, mode 2 for ice, the others for plain or forest.
// Modes 3 and 4 are scored alike in this code: no road may touch the site, and the draw alone
// decides.
int buildingFitMode(int type)
{
    switch (type) {
    case 3: return 1;
    case 4:
    case 20: return 2;
    case 8:
    case 13:
    case 14:
    case 15:
    case 16: return 3;
    case 9:
    case 11: return 4;
    default: return 0;
    }
}

Coord buildingSize(int type)
{
    const StampTemplate* t = stampTemplate(type);
    return t ? Coord(t->width, t->height, 0) : Coord(0, 0, 0);
}

// x is the column and y the row. Outside the drawing, or without one, the answer is a blank, which
// stands for cleared ground.
char buildingChar(int type, int x, int y)
{
    const StampTemplate* t = stampTemplate(type);
    if (!t || x < 0 || y < 0 || x >= t->width || y >= t->height) return ' ';
    return t->rows[y][x];
}

// Folds wooded and mountainous kinds into their base ground. Other kinds come back unchanged,
// which mineEntranceFor needs to tell a road.
int groundClass(int kind)
{
    switch (kind) {
    case plainKind:
    case forestKind:
    case mountainKind:
    case forest2Kind: return plainKind;
    case desertKind:
    case desertForestKind:
    case desertMountainKind: return desertKind;
    case iceKind:
    case iceForestKind:
    case iceMountainKind: return iceKind;
    default: return kind;
    }
}

namespace {

int caveMouthFor(int ground)
{
    switch (groundClass(ground)) {
    case desertKind: return desertCaveMouthKind;
    case iceKind: return iceCaveMouthKind;
    default: return caveMouthKind;
    }
}

int mineEntranceFor(int ground)
{
    switch (groundClass(ground)) {
    case roadKind: return townMineEntranceKind;
    case desertKind: return desertMineEntranceKind;
    case iceKind: return iceMineEntranceKind;
    default: return mineEntranceKind;
    }
}

// A blank keeps the ground, without its plants and rocks.
int clearedGround(int ground)
{
    switch (ground) {
    case forestKind:
    case forest2Kind:
    case plainHouseKind:
    case graveKind:
    case mountainKind: return plainKind;
    case desertForestKind:
    case desertMountainKind: return desertKind;
    case iceForestKind:
    case iceMountainKind: return iceKind;
    default: return ground;
    }
}

}  // namespace

// second is reset to -1, for no second value, but tag is written for '%' alone, so the caller must
// set it to 0 beforehand.
void buildingCharTile(char c, int ground, int& kind, int& second, int& tag)
{
    second = -1;
    switch (c) {
    case '*': kind = townHouseKind; break;
    case 'x': kind = desertTownHouseKind; break;
    case 'R': kind = ruinKind; break;
    case 'D': kind = downStairKind; break;
    case 'U': kind = upStairKind; break;
    case 'G': kind = graveKind; break;
    case 'C': kind = cryptEntranceKind; break;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
        kind = fairyCastleKind;
        // '1' to '5' give 0 to 4. As 0 is a real value here, none has to be -1.
        second = c - '1';
        break;
    case '%':
        kind = plainKind;
        tag = 2;
        break;
    case 'w':
    case 'p': kind = plainHouseKind; break;
    case 'M': kind = mountainKind; break;
    case 'i': kind = iceHouseKind; break;
    case '<': kind = iceKind; break;
    case 'h': kind = houseKind; break;
    case 'd': kind = desertHouseKind; break;
    case 'W':
        kind = townWellKind;
        second = 1;
        break;
    case 'B':
        kind = farmDecorationKind;
        second = 1;
        break;
    case 'H':
        kind = farmDecorationKind;
        second = 2;
        break;
    case 'J': kind = headDecorationKind; break;
    case 'T': kind = forestKind; break;
    case 'c': kind = caveMouthFor(ground); break;
    case 's': kind = hiddenCaveMouthKind; break;
    case 'y': kind = townMineEntranceKind; break;
    case 'm': kind = mineEntranceFor(ground); break;
    case '_': kind = roadKind; break;
    default: kind = clearedGround(ground); break;
    }
}

namespace {

// The kinds a building of the mode may stand on: all desert, all ice, or
// plain land with or without forest.
bool fitsGround(unsigned kind, int mode)
{
    switch (mode) {
    case 1: return int(kind) == desertKind;
    case 2: return int(kind) == iceKind;
    default: return int(kind) == plainKind || int(kind) == forestKind;
    }
}

// What a cell adds to the score of a site beside it: features in the low
// half, a road in the high one.
constexpr int roadAround = 1 << 16;
int aroundValue(unsigned kind)
{
    switch (kind) {
    case waterKind:
    case river2Kind:
    case mountainKind: return 1;
    case riverKind: return 3;
    case roadKind: return roadAround;
    default: return 0;
    }
}

// The score of a site whose ground fits, from the sum of aroundValue over
// the cells around it, and a draw.
int scoreFrom(int around, Random& gen, Coord pos, Coord size, int mode)
{
    // Type 3 covers 9 by 10 cells, so its bonus is 120 * 90 = 10800. It is the same for every try
    // of one search and only lifts the scores well above 0.
    int bonus = mode == 1 || mode == 2 ? 120 * std::max(size.x, 0) * std::max(size.y, 0) : 0;
    // On ice a larger y is favoured: two rows further down count as much as one water cell beside
    // the site.
    if (mode == 2) bonus += pos.y / 2;
    // Two roads and one riverKind cell sum to 2 * 65536 + 3 = 131075, which splits into features 3
    // and paving true. The features must stay below 65536 for this; the largest drawing, 15 by 15,
    // has 60 cells around it and reaches 180 at most.
    const int features = around % roadAround;
    const bool paving = around >= roadAround;
    // A site ruled out by a road takes no draw from gen.
    if (mode == 3 || mode == 4) return paving ? 0 : int(gen.randInt(100));
    return (bonus + features) * 40 + int(gen.randInt(100));
}

// Adds up the four sides next to the site without the corners, which is 12 cells for a 3 by 3
// building.
template <class Cells> int scoreAround(const Cells& cells, Random& gen, Coord pos, Coord size, int mode)
{
    int around = 0;
    for (int i = 0; i < size.x; ++i)
        around += aroundValue(cells.get(pos.x + i, pos.y - 1)) + aroundValue(cells.get(pos.x + i, pos.y + size.y));
    for (int j = 0; j < size.y; ++j)
        around += aroundValue(cells.get(pos.x - 1, pos.y + j)) + aroundValue(cells.get(pos.x + size.x, pos.y + j));
    return scoreFrom(around, gen, pos, size, mode);
}

// The first cell that does not fit ends the test with 0, before any draw is taken.
template <class Cells> int fitScore(const Cells& cells, Random& gen, Coord pos, Coord size, int mode)
{
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j)
            if (!fitsGround(cells.get(pos.x + i, pos.y + j), mode)) return 0;
    return scoreAround(cells, gen, pos, size, mode);
}

}  // namespace

int buildingFitScore(const Mapbase& map, Random& gen, Coord pos, Coord size, int mode)
{
    return withCells(map, [&](auto cells) { return fitScore(cells, gen, pos, size, mode); });
}

bool findBuildingSite(int type, const Mapbase& map, Random& gen, Coord centre, Coord& out)
{
    // Tries are positions of the building's top left corner: with a centre at x = 100 they run
    // from 70 to 130, 61 on each axis.
    constexpr int reach = 30;
    const int mode = buildingFitMode(type);
    const Coord size = buildingSize(type);
    int best = 0;
    Coord bestPos(-1, -1, 0);
    withCells(map, [&](auto cells) {
        // Every cell around the centre is tried, and the ground of the tries
        // overlaps: count the cells that do not fit once, as sums over the
        // rectangles from the corner of the area, so that each try's ground
        // is four reads.
        const Coord corner = centre.sub(reach, reach, 0);
        // The area must hold the last try in full: for a width of 7 it is 67 cells wide, and the
        // try at dx = 60 covers columns 60 to 66.
        const int w = 2 * reach + std::max(size.x, 0), h = 2 * reach + std::max(size.y, 0);
        std::vector<int> misfits(std::size_t(w + 1) * std::size_t(h + 1), 0);
        auto at = [&](int x, int y) -> int& { return misfits[std::size_t(x) * std::size_t(h + 1) + std::size_t(y)]; };
        // What lies around the tries, as sums along the rows and along the
        // columns of the area and the ring beyond it (from its corner
        // before that of the area): each side of a try is two reads. A size
        // without cells reads around a try the slow way.
        const bool sized = size.x > 0 && size.y > 0;
        // Indices into the side sums are shifted by one, so that the ring's cell at -1 lands on 0.
        const int ring = sized ? 1 : 0, aw = sized ? w + 2 : 0, ah = sized ? h + 2 : 0;
        std::vector<int> alongRows(std::size_t(ah) * std::size_t(aw + 1), 0), alongColumns(std::size_t(aw) * std::size_t(ah + 1), 0);
        auto alongRow = [&](int y, int x) -> int& { return alongRows[std::size_t(y) * std::size_t(aw + 1) + std::size_t(x)]; };
        auto alongColumn = [&](int x, int y) -> int& { return alongColumns[std::size_t(x) * std::size_t(ah + 1) + std::size_t(y)]; };
        // One read of each cell of the area and the ring, for both kinds of sum.
        for (int x = -ring; x < w + ring; ++x)
            for (int y = -ring; y < h + ring; ++y) {
                const unsigned kind = cells.get(corner.x + x, corner.y + y);
                // at(x, y) counts the misfits left of x and above y. Its first row and column stay
                // 0, and the loops go upwards, so the three sums needed here are ready.
                if (x >= 0 && x < w && y >= 0 && y < h)
                    at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + !fitsGround(kind, mode);
                if (sized) {
                    const int v = aroundValue(kind);
                    // The entry at x + 2 includes cell x, and the entry at 0 stays 0, so the
                    // difference of two entries is the sum of the cells between them.
                    alongRow(y + 1, x + 2) = alongRow(y + 1, x + 1) + v;
                    alongColumn(x + 1, y + 2) = alongColumn(x + 1, y + 1) + v;
                }
            }
        // The ring around the try at (dx, dy) of the area.
        auto aroundTry = [&](int dx, int dy) {
            // With the shift, left is column dx - 1 and right is column dx + size.x. The sides
            // must cover the same cells as scoreAround, corners left out, or the two ways of
            // scoring would disagree.
            const int left = dx, right = dx + 1 + size.x, top = dy, bottom = dy + 1 + size.y;
            return alongRow(top, dx + 1 + size.x) - alongRow(top, dx + 1) + alongRow(bottom, dx + 1 + size.x) -
                   alongRow(bottom, dx + 1) + alongColumn(left, dy + 1 + size.y) - alongColumn(left, dy + 1) +
                   alongColumn(right, dy + 1 + size.y) - alongColumn(right, dy + 1);
        };
        for (int dx = 0; dx <= 2 * reach; ++dx)
            for (int dy = 0; dy <= 2 * reach; ++dy) {
                const Coord p = corner.add(dx, dy, 0);
                int score = 0;
                // Of the sized tries only those without a misfit are scored and take part in the
                // draws.
                if (!sized) score = scoreAround(cells, gen, p, size, mode);
                else if (at(dx + size.x, dy + size.y) - at(dx, dy + size.y) - at(dx + size.x, dy) + at(dx, dy) == 0)
                    score = scoreFrom(aroundTry(dx, dy), gen, p, size, mode);
                // On a tie the later try wins. Tries with 0 also move bestPos until something
                // scores, which does no harm as best is tested below.
                if (score >= best) {
                    best = score;
                    bestPos = p;
                }
            }
    });
    // A score of 0 counts as no site, and out then keeps its old value.
    if (best == 0) return false;
    out = bestPos;
    return true;
}

bool stampBuilding(int type, SimpleMap& map, Random& gen, Coord pos, const std::vector<int>& levels)
{
    if (pos.x < 0 || pos.y < 0) return false;
    const Coord size = buildingSize(type);
    std::size_t next = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const Coord q = pos.add(x, y, 0);
            const int ground = int(map.get(q.x, q.y, 0));
            int kind = 0, second = -1, tag = 0;
            buildingCharTile(buildingChar(type, x, y), ground, kind, second, tag);
            // Levels are handed out row by row, left to right: with {7, 9} the first such cell
            // gets 7, the second 9, and a third keeps what buildingCharTile chose.
            if ((kind > 99 || kind == hiddenCaveMouthKind) && next < levels.size()) second = levels[next++];
            map.set(q.x, q.y, 0, unsigned(kind));
            // Among the drawings only type 20 has an 's', so stamping the other types takes no
            // draw from gen.
            if (kind == hiddenCaveMouthKind)
                map.placeObject(
                    PlacedObject(q.x, q.y, 0, 100 + int(gen.randInt(50)), hiddenCaveMouthKind, iceCaveMouthKind));
            // Without a second value the map's own is not written to here; 0 does get written, as
            // for the castle's first part.
            if (second != -1) map.setSecond(q.x, q.y, 0, unsigned(second));
            if (tag != 0) map.addTag(tag, q);
        }
    return true;
}

// Unlike the scoring, this ring includes the corners: a 3 by 3 building at (10, 10) clears columns
// 9 and 13 and rows 9 and 13. Water, roads and other kinds without a case stay as they are.
void clearAroundBuilding(int type, Mapbase& map, Coord pos)
{
    const Coord size = buildingSize(type);
    auto clear = [&map](int x, int y) {
        switch (map.get(x, y, 0)) {
        case forestKind:
        case mountainKind: map.set(x, y, 0, plainKind); break;
        case desertForestKind: map.set(x, y, 0, desertKind); break;
        default: break;
        }
    };
    for (int y = -1; y <= size.y; ++y) {
        clear(pos.x - 1, pos.y + y);
        clear(pos.x + size.x, pos.y + y);
    }
    // The corners come up a second time here, which changes nothing, since a cleared cell no
    // longer matches a case.
    for (int x = -1; x <= size.x; ++x) {
        clear(pos.x + x, pos.y - 1);
        clear(pos.x + x, pos.y + size.y);
    }
}
