#include "levels/UnderworldTown.h"

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/PaintShapes.h"
#include "map/Painting.h"
#include "map/Stairs.h"

namespace {

// Row y, column x is level cell (9 + x, 9 + y). '*' floor, 'w' rock,
// 'W' wedia, 'H' house, '7' '8' '9' the three bridge pieces from top to
// bottom, '1' the castle's top-left (its stamp covers '2' to '6'), 'U' the
// way up; spaces stay lake.
constexpr int townColumns = 23;
constexpr int townRows = 34;
constexpr const char* underworldTownTemplate[townRows] = {
    "   *******             ",
    "  **********           ",
    "  **********    ***    ",
    "  *HHH********   7     ",
    "  *H*******H**   8     ",
    "  *H*******H***  9     ",
    " **H**123**H******     ",
    " **H**456**H******     ",
    " *************         ",
    "  *H******H******      ",
    "  *H***W*********      ",
    "  *H******H******      ",
    "  ***********   7      ",
    " **ww*******    8      ",
    " *www*******    9      ",
    " **********    ******* ",
    "        7       ***HH* ",
    "        8      ***** * ",
    "        9     ***HHHH* ",
    "       ***    ******** ",
    "      ****       7     ",
    "      ****       8     ",
    "    ******       9     ",
    "  ********     ****    ",
    "  *******      ****    ",
    "   7 ******** ***      ",
    "   8  7  ********      ",
    "   9  8   ******       ",
    "   *  9    7  7        ",
    "   *  *    8  8        ",
    "  ** **    9  9        ",
    "  ****   *******       ",
    "  *U**   ****H*        ",
    "  ***      ****        ",
};
constexpr int townOffset = 9;

}  // namespace

void buildUnderworldTownLevel(Mapbase* level, Random*, int floorKind, int houseKind, int upLevel, int)
{
    Mapbase& map = *level;
    map.fill(waterKind);
    for (int x = 0; x < townColumns; ++x)
        for (int y = 0; y < townRows; ++y) {
            const int px = townOffset + x, py = townOffset + y;
            switch (underworldTownTemplate[y][x]) {
            case '*': map.set(px, py, 0, unsigned(floorKind)); break;
            case 'w': map.set(px, py, 0, rockKind); break;
            case 'W': map.set(px, py, 0, wediaKind); break;
            case 'H': map.set(px, py, 0, unsigned(houseKind)); break;
            // The bridge image follows the second value, so it is written
            // over whatever the cosmetic fill left there.
            case '7': map.setBoth(px, py, 0, stoneBridgeKind, 0); break;
            case '8': map.setBoth(px, py, 0, stoneBridgeKind, 1); break;
            case '9': map.setBoth(px, py, 0, stoneBridgeKind, 2); break;
            // The gate of the town's castle leads nowhere; the site styles it
            // as a plain gate.
            case '1': stampCastle(map, Coord(px, py, 0), 0); break;
            case 'U':
                putWay(map, Coord(px, py, 0), upStairKind, upLevel);
                break;
            default: break;  // lake, or a cell of the castle stamp
            }
        }
}

void buildCastleCourtLevel(Mapbase* level, Random* rng, int floorKind, int wallKind, int upLevel, int gateLevel)
{
    Mapbase& map = *level;
    Random& gen = *rng;
    const Coord c = map.centre();
    map.fill(rockKind);
    fillRect(map, c.x - 6, c.y - 6, c.x + 6, c.y + 6, floorKind);
    fillRect(map, c.x - 4, c.y - 4, c.x - 4, c.y + 4, wallKind);
    fillRect(map, c.x + 4, c.y - 4, c.x + 4, c.y + 4, wallKind);
    roughRectOutline(map, gen, c.x - 7, c.y - 7, c.x + 7, c.y + 7, floorKind);
    if (gen.coinFlip()) map.set(c.x - 4, c.y - 5 + int(gen.randInt(5)), 0, unsigned(floorKind));
    if (gen.coinFlip()) map.set(c.x + 4, c.y - 5 + int(gen.randInt(5)), 0, unsigned(floorKind));
    fillRect(map, c.x - 1, c.y + 3, c.x + 1, c.y + 4, rockKind);
    putWay(map, Coord(c.x, c.y + 3, 0), upStairKind, upLevel);
    stampCastle(map, Coord(c.x - 1, c.y - 4, 0), gateLevel);
}
