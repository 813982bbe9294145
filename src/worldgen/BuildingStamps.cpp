#include "worldgen/BuildingStamps.h"

#include "core/Random.h"
#include "map/CellAccess.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"
#include "worldgen/BuildingStampData.h"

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

char buildingChar(int type, int x, int y)
{
    const StampTemplate* t = stampTemplate(type);
    if (!t || x < 0 || y < 0 || x >= t->width || y >= t->height) return ' ';
    return t->rows[y][x];
}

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

template <class Cells> int fitScore(const Cells& cells, Random& gen, Coord pos, Coord size, int mode)
{
    int reference = -1;
    int bonus = 0;
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            int k = int(cells.get(pos.x + i, pos.y + j));
            if (k != plainKind && k != forestKind && k != desertKind && k != iceKind) return 0;
            if (k == forestKind) k = plainKind;
            if (reference == -1) reference = k;
            else if (k != reference) return 0;
            if (k == desertKind) {
                if (mode != 1) return 0;
                bonus += 120;
            } else if (k == iceKind) {
                if (mode != 2) return 0;
                bonus += 120;
            } else if (mode == 1 || mode == 2) {
                return 0;
            }
        }
    if (mode == 2) bonus += pos.y / 2;

    int features = 0;
    bool paving = false;
    auto look = [&](int x, int y) {
        switch (cells.get(x, y)) {
        case waterKind:
        case river2Kind:
        case mountainKind: features += 1; break;
        case riverKind: features += 3; break;
        case roadKind: paving = true; break;
        default: break;
        }
    };
    for (int i = 0; i < size.x; ++i) {
        look(pos.x + i, pos.y - 1);
        look(pos.x + i, pos.y + size.y);
    }
    for (int j = 0; j < size.y; ++j) {
        look(pos.x - 1, pos.y + j);
        look(pos.x + size.x, pos.y + j);
    }
    if (mode == 3 || mode == 4) return paving ? 0 : int(gen.randInt(100));
    return (bonus + features) * 40 + int(gen.randInt(100));
}

}  // namespace

int buildingFitScore(const Mapbase& map, Random& gen, Coord pos, Coord size, int mode)
{
    return withCells(map, [&](auto cells) { return fitScore(cells, gen, pos, size, mode); });
}

bool findBuildingSite(int type, const Mapbase& map, Random& gen, Coord centre, Coord& out)
{
    const int mode = buildingFitMode(type);
    const Coord size = buildingSize(type);
    int best = 0;
    Coord bestPos(-1, -1, 0);
    // Every cell around the centre is tried: the level map's own get.
    withCells(map, [&](auto cells) {
        for (int dx = -30; dx <= 30; ++dx)
            for (int dy = -30; dy <= 30; ++dy) {
                Coord p = centre.add(dx, dy, 0);
                int score = fitScore(cells, gen, p, size, mode);
                if (score >= best) {
                    best = score;
                    bestPos = p;
                }
            }
    });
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
            if ((kind > 99 || kind == hiddenCaveMouthKind) && next < levels.size()) second = levels[next++];
            map.set(q.x, q.y, 0, unsigned(kind));
            if (kind == hiddenCaveMouthKind)
                map.placeObject(
                    PlacedObject(q.x, q.y, 0, 100 + int(gen.randInt(50)), hiddenCaveMouthKind, iceCaveMouthKind));
            if (second != -1) map.setSecond(q.x, q.y, 0, unsigned(second));
            if (tag != 0) map.addTag(tag, q);
        }
    return true;
}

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
    for (int x = -1; x <= size.x; ++x) {
        clear(pos.x + x, pos.y - 1);
        clear(pos.x + x, pos.y + size.y);
    }
}
