#include "levels/MapRoom.h"

#include <string_view>
#include <vector>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// Row y, column x is level cell (2 + x, 2 + y). Every cell is floor first;
// 'W' rock, 'S' the grid origin, 'h' a secret wall, 'H' the event door,
// 'T' tag 1, 'O' tag 2 with tag 1 up and right of it, 'U' the way up. The
// '_' cells only show where the grid lies.
constexpr int roomColumns = 32;
constexpr int roomRows = 12;
const std::vector<std::string_view> mapRoomTemplate = {
    "WWWWWWWWW                       ",
    "WWWWWWT_h  S_________           ",
    "WWWWWWWWW  __________           ",
    "WWWWWWWWW  __________         U ",
    "WWWWWWWWW  __________           ",
    "WWWWWWWWW  __________           ",
    "W_______H____________           ",
    "W_____WWW  __________           ",
    "W__O__WWW  __________           ",
    "W_____WWW  __________           ",
    "WWWWWWWWW  __________           ",
    "WWWWWWWWW                       ",
};
constexpr int roomOffset = 2;
constexpr int gridSize = 10;
// Each grid cell stands for this many overland cells square.
constexpr int blockSize = 52;

struct Markers {
    Coord ruins = noPosition();
    Coord hole = noPosition();
    Coord snakeCave = noPosition();
    Coord cavern = noPosition();
    Coord relem = noPosition();
    Coord decoy = noPosition();
};

// One attempt over the grid; false when a site missed the grid or two
// sites came to the same cell.
bool chooseMarkers(Random& gen, int attempt, Coord ruins, Coord hole, Coord snakeCave, Coord cavern, Coord relem,
                   Markers& out)
{
    out = Markers{};
    bool clash = false;
    for (int gy = 0; gy < gridSize; ++gy)
        for (int gx = 0; gx < gridSize; ++gx) {
            const Coord g(gx, gy, 0);
            bool hit = false;
            // Every site's cell is drawn at every grid cell, placed or not,
            // so the draws do not depend on where the sites fall.
            auto visit = [&](Coord position, Coord& marker) {
                const Coord m = markerCellFor(gen, position, attempt, blockSize);
                if (marker == noPosition() && m == g) {
                    if (hit) clash = true;
                    marker = g;
                    hit = true;
                }
            };
            visit(relem, out.relem);
            visit(ruins, out.ruins);
            visit(hole, out.hole);
            visit(snakeCave, out.snakeCave);
            visit(cavern, out.cavern);
            if (!hit && out.decoy == noPosition() && gen.randInt(30) == 4) out.decoy = g;
        }
    if (clash) return false;
    for (Coord m : {out.ruins, out.hole, out.snakeCave, out.cavern, out.relem})
        if (m == noPosition()) return false;
    return true;
}

}  // namespace

Coord markerCellFor(Random& gen, Coord position, int attempt, int divisor)
{
    if (attempt > 0) {
        const int d = attempt + 2;
        position.x += int(gen.randInt(unsigned(d))) - d;
        position.y += int(gen.randInt(unsigned(d))) - d;
    }
    position /= divisor;
    return position;
}

void buildMapRoomLevel(SimpleMap* level, Random* rng, int floorKind, int upLevel, int, Coord, Coord ruins, Coord hole,
                       Coord snakeCave, Coord cavern, Coord relem)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    Markers markers;
    bool placed = false;
    for (int t = 0; t < mapRoomMarkerAttempts && !placed; ++t)
        placed = chooseMarkers(gen, t, ruins, hole, snakeCave, cavern, relem, markers);
    if (!placed) {
        map.setFailed();
        return;
    }

    paintTextTemplate(map, gen, mapRoomTemplate, Coord(roomOffset, roomOffset, 0), roomColumns, roomRows, floorKind,
                      [&](SimpleMap& m, Random&, Coord p, char ch) {
                          switch (ch) {
                          case 'W': m.set(p.x, p.y, 0, rockKind); break;
                          case 'h':
                              m.set(p.x, p.y, 0, rockKind);
                              placeHiddenRock(m, p, secretWallThreshold, floorKind);
                              break;
                          case 'H':
                              m.set(p.x, p.y, 0, rockKind);
                              placeHiddenRock(m, p, storyWallThresholdLow, floorKind);
                              break;
                          case 'T': m.addTag(1, p); break;
                          case 'O':
                              m.addTag(2, p);
                              m.addTag(1, Coord(p.x + 1, p.y - 1, 0));
                              break;
                          case 'U': putWay(m, p, upStairKind, upLevel); break;
                          default: break;  // floor, the grid included
                          }
                      });

    const Coord g = mapRoomGridOrigin();
    auto onGrid = [&](Coord m) { return Coord(g.x + m.x, g.y + m.y, 0); };
    map.addTag(15, onGrid(markers.snakeCave));
    map.addTag(13, onGrid(markers.ruins));
    map.addTag(14, onGrid(markers.hole));
    map.addTag(16, onGrid(markers.cavern));
    // A decoy never drawn is (-1, -1): its tag lands just outside the grid.
    map.addTag(17, onGrid(markers.decoy));
    map.addTag(18, onGrid(markers.relem));
    const Coord snake = onGrid(markers.snakeCave);
    map.setSecond(0, 0, 0, unsigned(snake.x));
    map.setSecond(1, 0, 0, unsigned(snake.y));
}
