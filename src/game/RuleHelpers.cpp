// Small movement rules shared by the executor, bumping and the creatures:
// steps and codes, free steps, portals and ruins around a place, towns,
// and the hero's view.
#include "game/Game.h"

#include "core/Direction.h"
#include "entity/Thing.h"
#include "game/GroupTable.h"
#include "map/LineOfSight.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <array>

// Leaves the straight line but keeps part of the heading: a diagonal loses one axis, a straight
// step gains the missing one. So (1, 1) becomes (1, 0) or (0, 1), and (1, 0) becomes (1, 1) or (1,
// -1). A zero step comes back before the coin is drawn.
Coord sideStepOffset(Coord step, Random& rng)
{
    if (step.x == 0 && step.y == 0) return step;
    const bool flip = rng.coinFlip();
    if (step.x != 0 && step.y != 0) {
        if (!flip) step.y = 0;
        else step.x = 0;
    } else if (step.x == 0) {
        step.x = flip ? -1 : 1;
    } else {
        step.y = flip ? -1 : 1;
    }
    return step;
}

ActionCode Game::actionCodeToward(Coord offset) const
{
    // By direction code: the 3 by 3 square row by row from 1, its centre 5
    // no step (0 is not a direction).
    static constexpr std::array<ActionCode, 10> codes = {actionNone,
                                                         actionStepNorthWest, actionStepNorth, actionStepNorthEast,
                                                         actionStepWest,      actionNone,      actionStepEast,
                                                         actionStepSouthWest, actionStepSouth, actionStepSouthEast};
    const int d = directionCodeBetween(Coord(0, 0, 0), offset);
    return d >= 1 && d <= 9 ? codes[std::size_t(d)] : actionNone;
}

// Tries the direct step, then up to two side steps. The second turns the first side step, not the
// direct one: (1, 0) may become (1, 1) and then (0, 1), or (1, 0) again. The generator is used
// only after a blocked try; tries above 2 count as 2, and (0, 0, 0) means no step.
Coord Game::freeStepToward(Coord from, Coord to, Thing* mover, int tries)
{
    Coord step = to;
    step -= from;
    step.z = 0;
    step.clamp(1);
    auto free = [&](Coord s) { return canMoveTo(mover, from.add(s.x, s.y, 0), false); };
    if (free(step)) return step;
    if (tries <= 0) return Coord(0, 0, 0);
    step = sideStepOffset(step, *random());
    if (free(step)) return step;
    if (tries == 1) return Coord(0, 0, 0);
    step = sideStepOffset(step, *random());
    return free(step) ? step : Coord(0, 0, 0);
}

ActionCode Game::freeStepCodeToward(Coord from, Coord to, Thing* mover)
{
    return actionCodeToward(freeStepToward(from, to, mover, 2));
}

// Scans column by column from the lowest x, so the first portal that leads to level wins, not the
// nearest one. The map's second value holds a portal's destination.
Coord Game::findCellNear(Coord centre, int level) const
{
    for (int dx = -7; dx <= 7; ++dx)
        for (int dy = -7; dy <= 7; ++dy) {
            const Coord c = centre.add(dx, dy, 0);
            if (!insideLevel(c)) continue;
            if (isPortalTile(int(world_.tileAt(c))) && int(worldMap()->getSecond(c.x, c.y, c.z)) == level) return c;
        }
    return Coord(-1, -1, 0);
}

int Game::ruinDensityAround(Coord centre) const
{
    int n = 0;
    for (int dx = -10; dx <= 10; ++dx)
        for (int dy = -10; dy <= 10; ++dy) {
            const Coord c = centre.add(dx, dy, 0);
            if (insideLevel(c) && isRuinTile(int(world_.tileAt(c)))) ++n;
        }
    // Of the 441 cells, 0 or 1 ruin tiles give 0, 2 to 9 give 1, and 10 or more give 2.
    return n < 2 ? 0 : n < 10 ? 1 : 2;
}

int Game::nearestListedGroup(Coord position, float maxDistance) const
{
    static constexpr std::array<int, 10> greatGroups = {10, 1, 2, 4, 3, 5, 6, 73, 85, 86};
    float best = 5000.0f;
    int result = 0;
    for (int id : greatGroups) {
        const Group* g = groups_.byId(id);
        if (!g) continue;
        const float d = g->position.distance(position);
        // At equal distance the later id in the list wins. The starting value of best also limits
        // the search to 5000, whatever maxDistance is.
        if (d <= maxDistance && d <= best) {
            best = d;
            result = id;
        }
    }
    return result;
}

// The towns must have been turned into cells already: as region positions they would all lie in
// one corner of the map.
bool Game::nearTown(Coord position) const
{
    const RegionGrid& g = regionGrid_;
    for (Coord town : {g.relem, g.kathires, g.nerauta, g.aureyn, g.sultan, g.iseril, g.arrames, g.monain})
        if (position.distance(town) < 20.0f) return true;
    return false;
}

bool Game::heroNearTown() const
{
    return player() && nearTown(player()->position());
}

void Game::updateVisibility(bool explore)
{
    world_.refreshView();
    Thing* hero = player();
    if (!hero || !explore) return;
    const SimpleMap& view = *world_.viewMap();
    // The hero stands at column 9, row 8 of the view, so view cell (9, 8) maps to his own
    // position.
    const Coord origin = hero->position().sub(9, 8, 0);
    MetaMap2& map = *worldMap();
    for (int i = 0; i < World::viewWidth; ++i)
        for (int j = 0; j < World::viewHeight; ++j)
            if (view.get(i, j, 0) != 0) map.setSeen(origin.x + i, origin.y + j, origin.z);
}
