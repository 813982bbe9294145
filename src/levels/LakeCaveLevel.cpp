/*
 * Floods the whole map with water, then paints a 40 by 18 block of fixed text over its top-left
 * corner. The shared painter makes each cell of the block floor and hands its character to the
 * legend lambda, which keeps the floor or replaces it with rock, water, the hidden wall or the way
 * up, and adds the tags. The generator is used once, for the wall's threshold; the arguments and
 * the text settle the rest.
 */
#include "levels/LakeCaveLevel.h"

#include <string_view>
#include <vector>

#include "map/Stairs.h"
#include "levels/LevelBuilder.h"

namespace {

// Only columns 0 to 39 and rows 0 to 17 are painted.
const std::vector<std::string_view>& lakeCaveTemplate()
{
    static const std::vector<std::string_view> rows{
        "                                         ",
        "                  #                      ",
        "                 ###h#####               ",
        "                 ##      ###             ",
        "                ###        #####         ",
        "                #U#          #t#         ",
        "                ###          ###         ",
        "                ##                       ",
        "               ###                       ",
        "                #####                    ",
        "                ####                     ",
        "             #########                   ",
        "            ###########                  ",
        ".......  ##################  ............",
        "wwwwwww######################wwwwwwwwwwww",
        "wwwwwwwwwwwwwwwnwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwww2wwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwww4wwwwwwwwwww3wwwwwwwwwwwwwwwwwww",
    };
    return rows;
}

}  // namespace

void buildLakeCaveLevel(SimpleMap* map, Random* rng, int floorKind, int upLevel)
{
    // Cells outside the painted block keep this water.
    map->fill(unsigned(waterKind));
    auto legend = [floorKind, upLevel](SimpleMap& m, Random& r, Coord cell, char c) {
        // The painter has just made the cell floor, so a tagged lake cell has to be turned back
        // into water. A digit gives the tag one above it: '2' adds tag 3, '4' adds tag 5.
        auto water = [&](int tag) {
            m.set(cell.x, cell.y, 0, unsigned(waterKind));
            m.addTag(tag, cell);
        };
        switch (c) {
        case ' ':
        case '_': m.set(cell.x, cell.y, 0, unsigned(rockKind)); break;
        case 'w': m.set(cell.x, cell.y, 0, unsigned(waterKind)); break;
        case '.': m.set(cell.x, cell.y, 0, unsigned(waterWallKind)); break;
        case 'n': water(2); break;
        case '2': water(3); break;
        case '3': water(4); break;
        case '4': water(5); break;
        case 't': m.addTag(1, cell); break;
        case 'h': placeHiddenRock(m, cell, hiddenWallThreshold(r), floorKind); break;
        // When upLevel is no level, putWay writes nothing and the cell stays plain floor.
        case 'U': putWay(m, cell, upStairKind, upLevel); break;
        // '#' ends up here and keeps the floor kind.
        default: break;
        }
    };
    paintTextTemplate(*map, *rng, lakeCaveTemplate(), Coord(0, 0, 0), 40, 18, floorKind, legend);
}
