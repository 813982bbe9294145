#include "levels/RuinsHall.h"

#include <string_view>
#include <vector>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "map/Stairs.h"

namespace {

// Row y, column x is level cell (7 + x, 2 + y). Spaces are floor, 'W' rock,
// '*' hall floor (tag 11), 'G' tag 12, 'S' a secret wall, 'T' tag 1,
// 't' tag 9, 'U' the way up; 'D' lies in the side room and stays as it is.
constexpr int hallColumns = 17;
constexpr int hallRows = 16;
const std::vector<std::string_view> ruinsHallTemplate = {
    "    WWWWWW       ",
    "    WT WWW       ",
    "    WWtWWW       ",
    "    WWSWWWWW     ",
    "    W******W     ",
    "    ********     ",
    "    ********     ",
    "    ********     ",
    " D  ******G*   U ",
    "    ********     ",
    "    ********     ",
    "    W******W     ",
    "    WWSWWWWW     ",
    "     WtWW        ",
    "     W TW        ",
    "     WWWW        ",
};
constexpr int hallOffsetX = 7;
constexpr int hallOffsetY = 2;

constexpr Coord downCell(3, 10, 0);

}  // namespace

RuinsHallPuzzle readRuinsHallPuzzle(const SimpleMap& map)
{
    RuinsHallPuzzle p;
    p.column = int(map.getSecond(0, 0, 0) % 4);
    p.firstRow = int(map.getSecond(1, 0, 0) % 6);
    p.secondRow = int(map.getSecond(2, 0, 0) % 6);
    return p;
}

void buildRuinsHallLevel(SimpleMap* level, Random* rng, int floorKind, int upLevel, int downLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(rockKind);
    fillRect(map, 1, 8, 8, 12, floorKind);
    if (!putWay(map, downCell, downStairKind, downLevel)) map.addTag(2, downCell);

    const int c = int(map.getSecond(0, 0, 0) % 4);
    int a = 0;
    for (int i = 0; i < ruinsHallRowDraws; ++i) {
        map.setSecond(1, 0, 0, gen.word());
        map.setSecond(2, 0, 0, gen.word());
        a = int(map.getSecond(1, 0, 0) % 6);
        const int b = int(map.getSecond(2, 0, 0) % 6);
        if (a != b) break;
    }

    // Every template cell is floor first ('D' lies in the side room, which
    // is floor already).
    paintTextTemplate(map, gen, ruinsHallTemplate, Coord(hallOffsetX, hallOffsetY, 0), hallColumns, hallRows,
                      floorKind, [&](SimpleMap& m, Random&, Coord p, char ch) {
                          switch (ch) {
                          case 'W': m.set(p.x, p.y, 0, rockKind); break;
                          case '*': m.addTag(11, p); break;
                          case 'G': m.addTag(12, p); break;
                          case 'S':
                              m.set(p.x, p.y, 0, rockKind);
                              placeHiddenRock(m, p, secretWallThreshold, floorKind);
                              break;
                          case 'T': m.addTag(1, p); break;
                          case 't': m.addTag(9, p); break;
                          case 'U': putWay(m, p, upStairKind, upLevel); break;
                          default: break;
                          }
                      });

    const Coord h = ruinsHallOrigin();
    map.addTag(13, Coord(h.x + c, h.y + a, 0));
    map.addTag(14, Coord(h.x + 8, h.y + 5 - a, 0));
}
