/*
 * Paints a lattice of floor posts over lava with a hidden bridge in each gap, then marks routes
 * through it. Painting comes first because it sets each post's second value to 0, and the routes
 * then add bits to that value. Five of the six fixed routes are taken in shuffled order, one
 * written whole and four as decoys that break off. Routes may share posts, so a mask is the union
 * of the bits from each route that crosses it.
 */
#include "levels/LavaBridgeMaze.h"

#include <cstdio>

#include "core/Random.h"
#include "levels/LevelBuilder.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"

namespace {

// Where the posts' lattice touches solid ground.
constexpr int lavaMazeBottomRow = 22;
constexpr int lavaMazeRightColumn = 27;
// Decoys stop before this column, so only the whole route reaches the way
// down.
constexpr int lavaMazeDecoyStopColumn = 6;
constexpr int lavaMazeDecoyStopPercent = 5;
// The place of the whole route in the shuffled list; the other used places
// are decoys, the last place is not used.
constexpr std::size_t lavaMazeFullRouteSlot = 2;
constexpr std::size_t lavaMazeUsedRoutes = 5;

// The cell looks like lava until the placed object turns it into bridgeKind. Its threshold is the
// story one, out of reach of ordinary searching. The second value tells the halves apart: a
// horizontal bridge has 1 on its left cell and 0 on its right, a vertical one 0 above and 1 below.
void hideLavaBridge(SimpleMap& map, Coord cell, unsigned half, int bridgeKind)
{
    map.set(cell.x, cell.y, 0, unsigned(lavaKind));
    map.setSecond(cell.x, cell.y, 0, half);
    map.placeObject(PlacedObject(cell.x, cell.y, 0, storyWallThreshold, lavaKind, bridgeKind));
}

// The side of from on which to lies: 0 up, 1 right, 2 down, 3 left; -1 when
// the step is not one of the four.
int lavaMazeSide(Coord from, Coord to)
{
    // toDirection numbers directions like a keypad with 2 as up. The sides returned here run
    // clockwise instead, so adding 2 modulo 4 gives the opposite side.
    switch (Coord(to.x - from.x, to.y - from.y, 0).toDirection()) {
    case 2: return 0;
    case 6: return 1;
    case 8: return 2;
    case 4: return 3;
    default: return -1;
    }
}

}  // namespace

void writeLavaMazeRoute(SimpleMap& map, Random& gen, const std::vector<Coord>& route, bool decoy)
{
    for (std::size_t j = 0; j < route.size(); ++j) {
        const Coord post = route[j];
        // The column test comes first, so a decoy ends at column 6 without a draw. Stopping
        // happens before the post's mask is touched. The first route has ten posts before column
        // 6, so as a decoy it gets that far about 60 times in 100 (0.95 to the tenth power).
        if (decoy && (post.x == lavaMazeDecoyStopColumn || gen.chancePercent(lavaMazeDecoyStopPercent))) return;
        // The last post records nothing: the way on lies beyond it.
        if (j + 1 == route.size()) return;
        const Coord next = route[j + 1];
        int exit = lavaMazeSide(post, next);
        // The arrival direction and the side the walker came from.
        int arrival = 0, back = 0;
        // A walker coming from the post below (back 2) is moving up (arrival 0). The first post
        // has no predecessor, so its edge of the lattice decides: bottom row entered from below,
        // right column from the right, otherwise from above.
        if (j > 0) {
            const int from = lavaMazeSide(post, route[j - 1]);
            back = from < 0 ? 0 : from;
            arrival = (back + 2) % 4;
        } else if (post.y == lavaMazeBottomRow) {
            arrival = 0, back = 2;
        } else if (post.x == lavaMazeRightColumn) {
            arrival = 3, back = 1;
        } else {
            arrival = 2, back = 0;
        }
        // Four arrivals times four sides fill 16 bits. Starting from the stored mask keeps what
        // earlier routes wrote here.
        unsigned mask = map.getSecond(post.x, post.y, 0) & 0xFFFFu;
        if (exit < 0) {
            std::printf("error dir %d\n", Coord(next.x - post.x, next.y - post.y, 0).toDirection());
            exit = 2;
        } else {
            // On the third route, post (24, 10) is reached from below and left to the left:
            // arrival 0 and exit 3 set bit 3. The way back arrives moving right (1) and shows side
            // 2, which is bit 6. At a dead end, where the route turns round, both steps set the
            // same bit.
            mask |= 1u << lavaMazeBit(arrival, exit);
        }
        // Coming back the same way shows the bridge this walker came by.
        mask |= 1u << lavaMazeBit((exit + 2) % 4, back);
        map.setSecond(post.x, post.y, 0, mask);
    }
}

// With the offset of (1, 1), posts land on map columns 3, 6 and so on to 27 and rows 4, 7 and so
// on to 22. The routes below use these map coordinates, so moving a post here means changing them
// too.
const std::array<std::string_view, 26> lavaMazeTemplate = {
    "                  ##########",
    "              ###############",
    "           ##################",
    "  *+-*+-*+-*+-*+-*+-*+-*+-*##",
    "  !..!..!..!..!..!..!..!..!##",
    "  |..|..|..|..|..|..|..|..|##     ###",
    "  *+-*+-*+-*+-*+-*+-*+-*+-*##     #U#",
    "  !..!..!..!..!..!..!..!..!##     ###",
    "  |..|..|..|..|..|..|..|..|##     ###",
    "##*+-*+-*+-*+-*+-*+-*+-*+-*###  #####",
    "##!..!..!..!..!..!..!..!..!##########",
    "##|..|..|..|..|..|..|..|..|#########",
    "D#*+-*+-*+-*+-*+-*+-*+-*+-*######",
    "##!..!..!..!..!..!..!..!..!####",
    "##|..|..|..|..|..|..|..|..|###",
    "##*+-*+-*+-*+-*+-*+-*+-*+-*##",
    "  !..!..!..!..!..!..!..!..!##",
    "  |..|..|..|..|..|..|..|..|##",
    "  *+-*+-*+-*+-*+-*+-*+-*+-*##",
    "  !..!..!..!..!..!..!..!..!##",
    "  |..|..|..|..|..|..|..|..|##",
    "  *+-*+-*+-*+-*+-*+-*+-*+-*##",
    "                 ############",
    "                    #########",
    "                       #####",
    "",
};

// Each route ends in column 3 on row 10, 13 or 16, beside the floor strip that holds the way down.
// A post may occur twice in a route, as (3, 19) does in the second.
const std::array<std::vector<Coord>, 6> lavaMazePaths = {{
    {{27, 13}, {24, 13}, {21, 13}, {21, 16}, {18, 16}, {15, 16}, {15, 13}, {12, 13}, {12, 10}, {9, 10}, {6, 10},
     {6, 13}, {3, 13}},
    {{27, 19}, {24, 19}, {24, 16}, {21, 16}, {21, 19}, {24, 19}, {24, 22}, {21, 22}, {18, 22}, {15, 22}, {15, 19},
     {15, 16}, {12, 16}, {12, 19}, {12, 22}, {9, 22}, {6, 22}, {3, 22}, {3, 19}, {6, 19}, {3, 19}, {3, 16}},
    {{24, 22}, {24, 19}, {24, 16}, {24, 13}, {24, 10}, {21, 10}, {18, 10}, {15, 10}, {12, 10}, {12, 13}, {15, 13},
     {15, 16}, {12, 16}, {9, 16}, {6, 16}, {3, 16}},
    {{27, 10}, {24, 10}, {21, 10}, {18, 10}, {15, 10}, {15, 7}, {15, 4}, {12, 4}, {12, 7}, {15, 7}, {18, 7}, {18, 10},
     {18, 13}, {18, 16}, {15, 16}, {12, 16}, {12, 13}, {9, 13}, {9, 10}, {6, 10}, {3, 10}},
    {{27, 19}, {24, 19}, {21, 19}, {21, 16}, {21, 13}, {21, 10}, {21, 7}, {18, 7}, {15, 7}, {15, 4}, {12, 4}, {12, 7},
     {12, 10}, {12, 13}, {12, 16}, {9, 16}, {9, 19}, {6, 19}, {6, 16}, {3, 16}},
    {{24, 4}, {24, 7}, {24, 10}, {21, 10}, {21, 7}, {18, 7}, {15, 7}, {15, 10}, {15, 13}, {18, 13}, {21, 13}, {21, 16},
     {18, 16}, {15, 16}, {12, 16}, {9, 16}, {9, 19}, {9, 22}, {6, 22}, {3, 22}, {3, 19}, {3, 16}},
}};

void buildLavaBridgeMaze(SimpleMap* level, Random* rng, int floorKind, int upLevel, int downLevel)
{
    SimpleMap& map = *level;
    Random& gen = *rng;
    map.fill(unsigned(lavaKind));

    const std::vector<std::string_view> rows(lavaMazeTemplate.begin(), lavaMazeTemplate.end());
    paintTextTemplate(map, gen, rows, Coord(1, 1, 0), 40, int(rows.size()), floorKind,
                      [upLevel, downLevel](SimpleMap& m, Random&, Coord cell, char c) {
                          switch (c) {
                          case '#':
                          case '*': m.setSecond(cell.x, cell.y, 0, 0); break;
                          case '-': hideLavaBridge(m, cell, 0, horizontalLavaBridgeKind); break;
                          case '+': hideLavaBridge(m, cell, 1, horizontalLavaBridgeKind); break;
                          case '!': hideLavaBridge(m, cell, 0, verticalLavaBridgeKind); break;
                          case '|': hideLavaBridge(m, cell, 1, verticalLavaBridgeKind); break;
                          // A floor cell with a second value would be a post.
                          case 'U':
                              // If putWay refuses the level, this 0 keeps the remaining floor cell
                              // from counting as a post.
                              m.setSecond(cell.x, cell.y, 0, 0);
                              putWay(m, cell, upStairKind, upLevel);
                              break;
                          case 'D':
                              m.setSecond(cell.x, cell.y, 0, 0);
                              putWay(m, cell, downStairKind, downLevel);
                              break;
                          default: m.set(cell.x, cell.y, 0, unsigned(lavaKind)); break;
                          }
                      });

    std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
    // With order 4, 0, 5, 1, 3, 2, route 5 is written whole, routes 4, 0, 1 and 3 are decoys, and
    // route 2 is left out.
    gen.shuffle(order);
    for (std::size_t i = 0; i < lavaMazeUsedRoutes; ++i)
        writeLavaMazeRoute(map, gen, lavaMazePaths[std::size_t(order[i])], i != lavaMazeFullRouteSlot);
}
