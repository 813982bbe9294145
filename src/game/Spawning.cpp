// New creatures and items entering the running world.
#include "game/Game.h"

#include "entity/EntityType.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "map/MapScans.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

void Game::cellOccupancy(Coord position, bool& walkable, Thing*& occupant) const
{
    walkable = insideLevel(position) && isTileWalkable(world_.tileAt(position), false);
    // The occupant is looked up only on a walkable cell, so null does not prove that an unwalkable
    // one is empty.
    occupant = walkable ? world_.things()->findAt(position, kindCreature) : nullptr;
}

Thing* Game::spawnAtTaggedSpot(int type, int level, int z, int tag)
{
    const SimpleMap* map = worldMap()->levelMap(z);
    if (!map) return nullptr;
    std::vector<Coord> spots;
    map->findTagged(tag, spots);
    if (spots.empty()) return nullptr;
    // A single spot is used without a draw; the generator moves on only when there is a choice.
    if (spots.size() > 1) random()->shuffle(spots);
    for (Coord spot : spots) {
        spot.z = z;
        bool walkable = false;
        Thing* occupant = nullptr;
        cellOccupancy(spot, walkable, occupant);
        // cellOccupancy judges the tile by ordinary movement, so its walkable is ignored here and
        // the tile is tested again for what this type can cross.
        if (occupant || !insideLevel(spot) || !isTileWalkable(world_.tileAt(spot), hasExtendedMovement(type))) continue;
        Thing* t = things()->create(type, std::uint32_t(level));
        if (!t) return nullptr;
        // With true the check also puts the thing on the spot. A refusal ends the search: the
        // thing is flagged removed and the remaining spots are not tried.
        if (canMoveTo(t, spot, true)) return t;
        t->setRemoved(true);
        return nullptr;
    }
    return nullptr;
}

Thing* Game::spawnThing(int type, int level, Coord position)
{
    // Asked without a thing first, so that a blocked cell creates nothing.
    if (!canMoveTo(nullptr, position, false)) return nullptr;
    Thing* t = things()->create(type, std::uint32_t(level));
    if (!t) return nullptr;
    if (canMoveTo(t, position, true)) return t;
    t->setRemoved(true);
    return nullptr;
}

// Creates the thing before it has a place, so every later exit that returns null must flag it
// removed. Of the modes, 0 draws spots from the whole level, 1 walks the 3 by 3 square in order,
// and one from 3 up draws offsets: mode 5 gives -5 to 4 on each axis.
Thing* Game::spawnNear(int type, int level, Coord around, int mode, bool ignoreView)
{
    Thing* t = things()->create(type, std::uint32_t(level));
    if (!t) return nullptr;
    const SimpleMap* map = worldMap()->levelMap(around.z);
    if (!map) {
        t->setRemoved(true);
        return nullptr;
    }
    Random& rng = *random();
    for (int i = 0; i < 50; ++i) {
        Coord p = around;
        if (mode == 0) {
            p = findWalkableSpot(*map, rng);
        } else if (mode == 1 || mode == 2) {
            const int side = mode == 1 ? 3 : 7;
            if (i >= side * side) break;
            const int low = mode == 1 ? -1 : -2;
            p = around.add(low + i / side, low + i % side, 0);
        } else {
            const unsigned span = unsigned(2 * mode);
            // x is drawn before y: two draws as arguments of one call would
            // come in whatever order the compiler picks.
            const int dx = int(rng.randInt(span)) - mode;
            const int dy = int(rng.randInt(span)) - mode;
            p = around.add(dx, dy, 0);
        }
        p.z = around.z;
        if (!ignoreView && !levelChanged_ && isInView(p)) continue;
        if (!canMoveTo(t, p, true)) continue;
        // Tested once the thing has its place: a road tile ends the whole call instead of costing
        // one try.
        if ((t->category() == 18 || type == tentaclemonster1Type) && world_.tileAt(p) == roadKind) {
            t->setRemoved(true);
            return nullptr;
        }
        return t;
    }
    t->setRemoved(true);
    return nullptr;
}
