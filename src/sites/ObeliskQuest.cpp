/*
 * Runs the quest's site builders one after another from a table, and offers a check that a level
 * has floor for its obelisk. A failed check both records a fault on the world and returns false.
 */
#include "sites/ObeliskQuest.h"

#include "game/Game.h"
#include "map/MetaMap2.h"
#include "map/TileTypes.h"
#include "sites/Cavern.h"
#include "sites/FairiesAndTeacher.h"
#include "sites/Hole.h"
#include "sites/Ruins.h"
#include "sites/SnakeCave.h"

const std::vector<ObeliskQuestStep>& obeliskQuestSteps()
{
    static const std::vector<ObeliskQuestStep> steps{
        {"placeFairiesAndTeacher", placeFairiesAndTeacher},
        {"placeRuins", placeRuins},
        {"placeHole", placeHole},
        {"placeSnakeCave", placeSnakeCave},
        {"placeCavern", placeCavern},
    };
    return steps;
}

void placeObeliskQuestSites(Game& game, Random& rng)
{
    for (const ObeliskQuestStep& step : obeliskQuestSteps()) step.build(game, rng);
}

bool requireObeliskCell(Game& game, int level, const std::string& site)
{
    MetaMap2& world = *game.worldMap();
    const SimpleMap& map = *world.levelMap(level);
    if (map.width() == 0) return true;  // not stored: the world has failed already
    std::vector<Coord> cells;
    // The tag alone does not prove there is floor, so each tagged cell's tile is tested too; one
    // walkable cell is enough.
    map.findTagged(2, cells);
    for (Coord c : cells)
        if (isTileWalkable(map.get(c.x, c.y, 0), false)) return true;
    world.fail(WorldFault{site, level, -1, "no floor for the obelisk"});
    return false;
}
