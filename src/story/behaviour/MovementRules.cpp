// Wandering, standing, following, walking fixed figures, swimming and the
// tentacle monster's lunges.
#include "core/Random.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"
#include "story/behaviour/Rules.h"

#include <array>

namespace {

// Four squares west, four south, four east, four north; index 0 is never
// reached.
constexpr std::array<int, ghostWalkSteps + 1> ghostPathCodes = {0, 8, 8, 8, 8, 11, 11, 11, 11,
                                                                9, 9, 9, 9, 6, 6, 6, 6};

// Plain, desert, ice and cave floor: where the tentacle monster can dive.
bool isTentacleGround(unsigned kind)
{
    return kind == plainKind || kind == desertKind || kind == iceKind || kind == caveFloorKind;
}

bool openWaterAround(const RuleCall& c, Coord centre)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (c.tileAt(centre.add(dx, dy, 0)) != waterKind) return false;
    return true;
}

// The draws of a cell west, north-west or north: each part -1 or 0.
Coord northWestOffset(Random& rng)
{
    const int dx = int(rng.randInt(2)) - 1;
    const int dy = int(rng.randInt(2)) - 1;
    return Coord(dx, dy, 0);
}

} // namespace

// 1.
RuleResult wanderRule(RuleCall& c)
{
    c.randomStep();
    return RuleResult::decided;
}

// 2: back toward a group more than 10 away one time in three, else about.
RuleResult keepNearGroupRule(RuleCall& c)
{
    const Group* g = c.group();
    if (g && c.P.distance(g->position) > 10.0f && c.rng.randInt(3) == 0) c.stepToward(g->position);
    else c.randomStep();
    return RuleResult::decided;
}

// 3: for good.
RuleResult standStillRule(RuleCall&)
{
    return RuleResult::decided;
}

// 30: half the time.
RuleResult standStillHalfRule(RuleCall& c)
{
    return c.rng.coinFlip() ? RuleResult::passed : RuleResult::decided;
}

// 4 (mermaids, the whale): off water it is gone; on water it drifts now and
// then to a cell with open water all round.
RuleResult swimRule(RuleCall& c)
{
    if (c.percent(20)) return RuleResult::decided;
    if (c.tileAt(c.P) != waterKind) {
        c.self.setRemoved(true);
        return RuleResult::decided;
    }
    for (int i = 0; i < 5; ++i) {
        const Coord offset = northWestOffset(c.rng);
        const Coord to = c.P.add(offset.x, offset.y, 0);
        if (c.tileAt(to) == waterKind && openWaterAround(c, to)) {
            c.self.setPosition(to);
            break;
        }
    }
    return RuleResult::decided;
}

// 14: after the hero on the overland while he is within 22.
RuleResult followHeroRule(RuleCall& c)
{
    if (!c.hero) return RuleResult::decided;
    if (c.self.noticeLevel(c.hero) == 0 && c.rng.randInt(3) == 2) return RuleResult::decided;
    if (c.H.z != 0 || c.P.distance(c.H) > 22.0f) return RuleResult::decided;
    c.stepToward(c.H);
    return RuleResult::decided;
}

// 28 (knights, the paladina): along a searched path back to the group; the
// group waits for them, the longer the farther. The paladina waits for the
// hero; a knight too far away leaves the group.
RuleResult followGroupRule(RuleCall& c)
{
    Group* g = c.group();
    if (!g || c.P.z != 0) return RuleResult::passed;
    const bool isPaladina = c.self.typeId() == paladinaType;
    const float d = c.P.distance(g->position);
    int action = actionNone;
    if (d > 4.0f) {
        g->waitTurns += 1;
        if (isPaladina) {
            g->waitTurns += 1;
            if (d > 10.0f) g->waitTurns += 2;
            if (c.P.distance(c.H) > 8.0f) return RuleResult::decided;
        }
        if (d > 30.0f && !isPaladina) {
            c.self.setGroupIndex(0);
            return RuleResult::decided;
        }
        if (c.percent(8)) return RuleResult::decided;
        action = c.game.pathStepCode(c.P, g->position);
    }
    c.self.setGoal(ActionCode(action), Coord(0, 0, 0));
    return RuleResult::decided;
}

// 47 (ghosts): round the square without end, from a random point of it.
RuleResult ghostWalkRule(RuleCall& c)
{
    unsigned m = c.self.equipMark();
    if (m == 0) m = c.rng.randInt(ghostWalkSteps) + 1;
    m = m >= ghostWalkSteps ? 1 : m + 1;
    c.self.setEquipMark(m);
    c.self.setGoal(ActionCode(ghostPathCodes[m]), Coord(0, 0, 0));
    return RuleResult::decided;
}

// 46: up and down the columns of its level; put back on the map where it
// left it, turning along the edge by its mark.
RuleResult sweepLevelRule(RuleCall& c)
{
    int goal = c.P.x % 2 == 0 ? actionStepNorth : actionStepSouth;
    const SimpleMap* map = c.game.worldMap()->levelMapAt(c.P.x, c.P.y, c.P.z);
    if (map && map->width() > 0 && map->height() > 0) {
        const int width = int(map->width());
        const int height = int(map->height());
        Coord p = c.P;
        const int turn = c.self.equipMark() == 0 ? actionStepWest : actionStepEast;
        if (p.y < 0) {
            p.y = 0;
            goal = turn;
            c.self.setPosition(p);
        }
        if (p.y > height - 1) {
            p.y = height - 1;
            goal = turn;
            c.self.setPosition(p);
        }
        if (p.x < 0) {
            c.self.setEquipMark(1);
            p.x = 0;
            goal = actionNone;
            c.self.setPosition(p);
        }
        if (p.x > width - 1) {
            c.self.setEquipMark(0);
            p.x = width - 1;
            goal = actionNone;
            c.self.setPosition(p);
        }
    }
    c.self.setGoal(ActionCode(goal), Coord(0, 0, 0));
    return RuleResult::decided;
}

// 55 (the tentacle monster): it moves only by diving through the ground:
// toward a far attacker, or up beside a near one.
RuleResult tentacleLungeRule(RuleCall& c)
{
    if (!isTentacleGround(c.tileAt(c.P))) {
        c.vanish(Coord(-1, -1, -1));
        return RuleResult::decided;
    }
    Thing* a = c.attacker();
    if (!a || a->position().z != c.P.z) return RuleResult::passed;
    if (c.P.z == 0) {
        const Group* g = c.group();
        if (g && c.P.distance(g->position) > 9.0f) return RuleResult::passed;
    }
    const Coord at = a->position();
    if (c.P.distance(at) > 2.0f) {
        Coord s = c.game.freeStepToward(c.P, at, &c.self, 2);
        if (c.percent(30)) s *= 2;
        const Coord to = c.P.add(s.x, s.y, 0);
        if (isTentacleGround(c.tileAt(to))) c.self.setGoal(ActionCode(actionEnterArea), to);
        return RuleResult::decided;
    }
    const Coord offset = northWestOffset(c.rng);
    if (offset.x == 0 && offset.y == 0) return RuleResult::passed;
    const Coord to(at.x + offset.x, at.y + offset.y, c.P.z);
    if (isTentacleGround(c.tileAt(to))) c.self.setGoal(ActionCode(actionEnterArea), to);
    return RuleResult::decided;
}
