/*
 * Answers yes or no for one condition code about a pair of creatures. Codes for the second
 * creature are first turned into codes for the first by swapping the pair, so each test is written
 * once. The tests read tiles, positions, neighbours and turn counts and change nothing.
 */
#include "game/CombatConditions.h"

#include "entity/Thing.h"
#include "entity/World.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <utility>

namespace {

// Whether some cell of the 3 by 3 square around pos satisfies the test.
template <class Test> bool anyAround(const World* world, Coord pos, Test test)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (test(worldTileAt(world, Coord(pos.x + dx, pos.y + dy, pos.z)))) return true;
    return false;
}

} // namespace

bool testCombatCondition(int code, Thing* first, Thing* second)
{
    if (code == noCondition) return false;
    Thing* self = first;
    Thing* other = second;
    // Code 18 becomes 3 with the roles swapped. Code 15 itself is not shifted and ends in the
    // default.
    if (code > secondOffset) {
        std::swap(self, other);
        code -= secondOffset;
    }
    if (!self) return false;
    World* world = self->world();
    const Coord pos = self->position();
    const Coord prev = self->previousPosition();
    switch (code) {
    case nearWater:
        return anyAround(world, pos, [](unsigned k) { return k == waterKind; });
    case inForest:
        return anyAround(world, pos,
                         [](unsigned k) { return k == forestKind || k == desertForestKind || k == iceForestKind; });
    case besideOther:
        return other && pos.isWithinOne(other->position());
    case alone: {
        ThingContainer* c = self->container();
        if (!c) return true;
        for (Thing* t = c->nextAfter(nullptr); t; t = c->nextAfter(t)) {
            // Things on other levels share the container, so the level must match before distance
            // counts.
            if (t == self || t->kind() != kindCreature || t->position().z != pos.z) continue;
            if (pos.isWithinOne(t->position())) return false;
        }
        return true;
    }
    case inOpen:
        return !anyAround(world, pos, [](unsigned k) { return !isTileWalkable(k, false); });
    case moved:
    case movedToo:
        return pos != prev;
    case onRecentDeath:
        return world && world->recentlyVisited(pos);
    case longSinceKill:
        // Strictly more than 20 turns: after a kill on turn 100 it first holds on turn 121.
        return world && world->turn() > self->lastKillTurn() + 20u;
    case movedDown:
        return pos.y - prev.y > 0;
    case movedUp:
        return pos.y - prev.y < 0;
    case otherBacked: {
        if (!other || !world) return false;
        // From (5, 5) to (8, 5) the step shrinks to (1, 0), so cell (9, 5) is looked at.
        Coord step = other->position();
        step -= pos;
        step.clamp(1);
        Coord cell = other->position();
        cell += step;
        return world->things()->findAt(cell, kindCreature) != nullptr;
    }
    default:
        return false;
    }
}
