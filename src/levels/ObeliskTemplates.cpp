/*
 * Paints two fixed levels from rows of text. Each painter fills the map with rock, sets up a
 * legend with its own kinds, target levels and tag letters, and hands both template and legend to
 * the shared text painter, which applies the legend to the template's cells. A layout is therefore
 * changed in the strings, and the meaning of a letter in the legend.
 */
#include "levels/ObeliskTemplates.h"

#include <string_view>
#include <vector>

#include "levels/LevelBuilder.h"

namespace {

// The 17 spots marked t lie in the left chamber round the way up, and the h is the one link to the
// small room with the way down. The rows are built on the first call and shared afterwards.
const std::vector<std::string_view>& obeliskChamberTemplate()
{
    static const std::vector<std::string_view> rows{
        "                           ",
        "       ttt#ttt   ###       ",
        "       #######h###D#       ",
        "       tt#U###   ###       ",
        "       #t###tt             ",
        "       ttt#ttt             ",
        "                           ",
    };
    return rows;
}

// Column 16, counted from 0, is open or a secret wall in every row but the first, so the route
// from U to D is a straight line through both h cells. The pocket between them holds the four a
// spots; the eight A spots lie beyond the upper wall.
const std::vector<std::string_view>& alcoveHallTemplate()
{
    static constexpr std::string_view blank = "                                       ";
    static constexpr std::string_view cap = "               ###                     ";
    static constexpr std::string_view alcoves = "             A#####A                   ";
    static constexpr std::string_view hall = "              #####                    ";
    static constexpr std::string_view wall = "                h                      ";
    static constexpr std::string_view spots = "               a#a                     ";
    static const std::vector<std::string_view> rows{
        blank,
        cap,
        "               #D#                     ",
        alcoves, hall, alcoves, hall, alcoves, hall, alcoves, hall,
        wall,
        spots,
        "                #                      ",
        spots,
        wall,
        cap,
        "               #U#                     ",
        cap,
    };
    return rows;
}

// The legend both templates share: # floor, a tag letter, h a secret wall,
// U and D the ways.
struct ChamberLegend {
    int floorKind;
    int upKind, upLevel;
    int downKind, downLevel;
    char tagA;
    int tagOfA;
    char tagB;
    int tagOfB;

    // The fixed characters are tested before the tag letters, so a tag letter of h, U or D would
    // never be reached. A # has no branch: its floor kind goes to the text painter as a separate
    // argument. Tag letters add a tag and leave the cell's kind alone.
    void operator()(SimpleMap& m, Random&, Coord cell, char c) const
    {
        if (c == ' ') {
            m.set(cell.x, cell.y, 0, unsigned(rockKind));
        } else if (c == 'h') {
            m.set(cell.x, cell.y, 0, unsigned(rockKind));
            placeHiddenRock(m, cell, secretWallThreshold, floorKind);
        } else if (c == 'U') {
            putWay(m, cell, upKind, upLevel);
        } else if (c == 'D') {
            putWay(m, cell, downKind, downLevel);
        } else if (c == tagA) {
            m.addTag(tagOfA, cell);
        } else if (c == tagB) {
            m.addTag(tagOfB, cell);
        }
    }
};

}  // namespace

void paintTemplateMap(SimpleMap* map, Random* rng, int upLevel, int downLevel)
{
    map->fill(unsigned(rockKind));
    // The fields are filled by position, and neighbouring ints would swap without a compile error.
    // The zero character switches the second tag off, since no template row contains it.
    ChamberLegend legend{obelisk1FloorKind, obelisk1StairsUpKind, upLevel, obelisk1StairsDownKind, downLevel,
                         't', 1, '\0', 0};
    paintTextTemplate(*map, *rng, obeliskChamberTemplate(), Coord(1, 1, 0), 25, 7, obelisk1FloorKind, legend);
}

void paintTemplateMap2(SimpleMap* map, Random* rng, int upLevel, int downLevel)
{
    map->fill(unsigned(rockKind));
    ChamberLegend legend{obelisk5FloorKind, obelisk5StairsUpKind, upLevel, obelisk5StairsDownKind, downLevel,
                         'A', 2, 'a', 3};
    paintTextTemplate(*map, *rng, alcoveHallTemplate(), Coord(1, 1, 0), 35, 19, obelisk5FloorKind, legend);
}
