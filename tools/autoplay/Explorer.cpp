#include "Explorer.h"

#include "entity/Thing.h"
#include "game/Game.h"
#include "map/MetaMap2.h"
#include "map/PathSearch.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"

#include <deque>

namespace {

// Cells around the hero whose state the last step can have changed: the
// view (19 by 17), a castle picture shown whole two cells beyond it, and
// the neighbours of those.
constexpr int scanReachX = 9 + 2 + 1;
constexpr int scanReachY = 8 + 2 + 1;
// Long enough for a route across the overland round a lake or a range.
constexpr unsigned routeSearchLimit = 60000;
// Failed goals before the explorer looks for another.
constexpr int stuckGiveUp = 8;
// Actions between two fills of a level that has changed.
constexpr long reachRefresh = 1000;

const SimpleMap* levelOf(const Game& game, int z) { return game.worldMap()->levelMap(z); }

long distanceSquared(Coord a, int x, int y)
{
    const long dx = a.x - x, dy = a.y - y;
    return dx * dx + dy * dy;
}

} // namespace

Explorer::Explorer(Game& game, unsigned seed, bool fights) : game_(game), rng_(seed ^ 0x5eed5eedu), fights_(fights) {}

bool Explorer::enterable(int kind) const
{
    return kind >= 0 && std::size_t(kind) < passable_.size() && passable_[std::size_t(kind)];
}

int Explorer::builtTarget(Coord portal)
{
    const MetaMap2& map = *game_.worldMap();
    const int target = int(map.getSecond(portal.x, portal.y, portal.z));
    if (target < 0 || target >= MetaMap2::levelCount || target == portal.z) return -1;
    // The test of the way itself (a level that holds a way back), once per
    // pair of levels: it scans the whole target level.
    const auto key = std::make_pair(portal.z, target);
    auto known = builtWays_.find(key);
    if (known == builtWays_.end()) known = builtWays_.emplace(key, map.findPortal(target, portal.z).x >= 0).first;
    return known->second ? target : -1;
}

bool Explorer::isFrontier(Coord c) const
{
    const SimpleMap* m = levelOf(game_, c.z);
    if (!m || !m->isSeen(c.x, c.y, 0)) return false;
    const int kind = int(m->get(c.x, c.y, 0));
    if (isPortalTile(kind) || !enterable(kind)) return false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (m->isInside(c.x + dx, c.y + dy, 0) && !m->isSeen(c.x + dx, c.y + dy, 0)) return true;
    return false;
}

bool Explorer::reachable(const Level& level, Cell c) const
{
    if (c.first < 0 || c.second < 0 || c.first >= level.width || c.second >= level.height) return false;
    return level.reach[level.index(c)] == 1;
}

// Where the hero can walk from his cell: walkable cells, eight ways, not
// through the ways out (stepping on one takes it), which are marked beside.
void Explorer::computeReach(Level& level, Coord from)
{
    const SimpleMap& m = *levelOf(game_, from.z);
    level.reach.assign(std::size_t(level.width) * std::size_t(level.height), 0);
    level.reachRevision = m.revision();
    level.reachAction = actions_;
    if (!m.isInside(from.x, from.y, 0)) return;
    auto at = [&](int x, int y) -> std::uint8_t& {
        return level.reach[level.index({x, y})];
    };
    std::deque<Cell> open{{from.x, from.y}};
    at(from.x, from.y) = 1;
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int x = c.first + dx, y = c.second + dy;
                if (!m.isInside(x, y, 0) || at(x, y)) continue;
                const int kind = int(m.tileInside(x, y));
                if (isPortalTile(kind)) at(x, y) = 2;
                else if (enterable(kind)) {
                    at(x, y) = 1;
                    open.emplace_back(x, y);
                }
            }
    }
    scan(level, from, 0, 0, level.width - 1, level.height - 1);
}

std::size_t Explorer::Level::index(Cell c) const
{
    return std::size_t(c.first) * std::size_t(height) + std::size_t(c.second);
}

void Explorer::list(Level& level, Cell c, bool frontier)
{
    int& slot = level.slot[level.index(c)];
    if (frontier == (slot != 0)) return;
    if (frontier) {
        level.frontier.push_back(c);
        slot = int(level.frontier.size());
        return;
    }
    // The last entry takes the freed place.
    const Cell last = level.frontier.back();
    level.frontier[std::size_t(slot - 1)] = last;
    level.slot[level.index(last)] = slot;
    level.frontier.pop_back();
    slot = 0;
}

// The seen flags of the rectangle and its border are read once; a cell is
// listed when the hero can walk to it, sees it and not all its neighbours.
void Explorer::scan(Level& level, Coord at, int x0, int y0, int x1, int y1)
{
    const SimpleMap& m = *levelOf(game_, at.z);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, level.width - 1);
    y1 = std::min(y1, level.height - 1);
    if (x0 > x1 || y0 > y1) return;
    const int w = x1 - x0 + 3, h = y1 - y0 + 3;
    std::vector<std::uint8_t> unseen(std::size_t(w) * std::size_t(h), 0);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            const int x = x0 - 1 + i, y = y0 - 1 + j;
            unseen[std::size_t(i) * std::size_t(h) + std::size_t(j)] = m.isInside(x, y, 0) && !m.isSeen(x, y, 0);
        }
    auto unseenAt = [&](int i, int j) { return unseen[std::size_t(i) * std::size_t(h) + std::size_t(j)] != 0; };
    for (int i = 1; i < w - 1; ++i)
        for (int j = 1; j < h - 1; ++j) {
            if (unseenAt(i, j)) continue;
            const int x = x0 - 1 + i, y = y0 - 1 + j;
            const int kind = int(m.tileInside(x, y));
            if (isPortalTile(kind)) {
                level.portals.emplace(x, y);
                continue;
            }
            bool frontier = false;
            if (reachable(level, {x, y}) && !level.givenUp[level.index({x, y})])
                for (int dx = -1; dx <= 1 && !frontier; ++dx)
                    for (int dy = -1; dy <= 1 && !frontier; ++dy) frontier = unseenAt(i + dx, j + dy);
            list(level, {x, y}, frontier);
        }
}

void Explorer::giveUp(Level& level, Cell c)
{
    level.givenUp[level.index(c)] = 1;
    list(level, c, false);
}

Explorer::Level& Explorer::arrive(int z)
{
    auto found = levels_.find(z);
    if (found != levels_.end()) return found->second;
    Level& level = levels_[z];
    const SimpleMap* m = levelOf(game_, z);
    level.width = m ? int(m->width()) : 0;
    level.height = m ? int(m->height()) : 0;
    level.parent = lastLevel_;
    level.slot.assign(std::size_t(level.width) * std::size_t(level.height), 0);
    level.givenUp.assign(level.slot.size(), 0);
    return level;
}

Thing* Explorer::adjacentHostile() const
{
    Thing* hero = game_.player();
    Thing* attacker = hero->adjacentAttacker();
    if (attacker && attacker->isLive()) return attacker;
    const Coord at = hero->position();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            Thing* t = game_.things()->findAt(at.add(dx, dy, 0), kindCreature);
            if (t && t != hero && !t->isChestType() && !t->isSpecialFixtureType() && t->typeId() != 242 &&
                hero->relation(t, true) == 3)
                return t;
        }
    return nullptr;
}

// The hostile creature in the hero's view nearest to him, within eight cells.
Thing* Explorer::nearestHostile(float& distance) const
{
    Thing* hero = game_.player();
    const Coord at = hero->position();
    Thing* best = nullptr;
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -8; dy <= 8; ++dy) {
            for (Thing* t : game_.things()->thingsAt(at.add(dx, dy, 0))) {
                if (t == hero || !t->isLive() || t->kind() != kindCreature || t->isChestType() ||
                    t->isSpecialFixtureType() || t->typeId() == 242 || hero->relation(t, true) != 3)
                    continue;
                if (!game_.isInView(t->position())) continue;
                const auto skipped = unreachable_.find(t->id());
                if (skipped != unreachable_.end() && skipped->second > actions_) continue;
                const float d = at.distance(t->position());
                if (!best || d < distance || (d == distance && t->id() < best->id())) {
                    best = t;
                    distance = d;
                }
            }
        }
    return best;
}

// Badly hurt, a step away from the nearest foe within six (unless cornered);
// else a blow at one beside him, or a step toward the nearest he sees.
bool Explorer::fightOrFlee()
{
    Thing* hero = game_.player();
    const Coord at = hero->position();
    float distance = 0.0f;
    Thing* foe = nearestHostile(distance);
    if (!foe) return false;
    const bool hurt = hero->healthPercent() <= 30;
    if (hurt && distance <= 6.0f) {
        ActionCode bestCode = actionNone;
        float bestDistance = distance;
        for (int i = 0; i < stepActionCount; ++i) {
            const ActionCode code = stepAction(i);
            const Coord step = actionCodeOffset(code);
            const Coord cell = at.add(step.x, step.y, 0);
            if (isPortalTile(int(game_.worldMap()->get(cell.x, cell.y, cell.z)))) continue;
            if (!game_.canMoveTo(hero, cell, false)) continue;
            const float d = cell.distance(foe->position());
            if (d > bestDistance) {
                bestDistance = d;
                bestCode = code;
            }
        }
        if (bestCode) {
            ++retreats_;
            game_.perform(bestCode, nullptr, Coord());
            return true;
        }
    }
    if (Thing* beside = adjacentHostile()) {
        hero->setTarget(beside);
        game_.perform(actionAttack, nullptr, Coord());
        return true;
    }
    if (hurt) return false;
    // A foe he comes no nearer to in a dozen steps (across water, round a
    // wall) is left alone for a while.
    if (foe->id() != chased_ || distance < chasedNearest_) {
        chased_ = foe->id();
        chasedNearest_ = distance;
        chaseSteps_ = 0;
    } else if (++chaseSteps_ > 12) {
        unreachable_[foe->id()] = actions_ + 300;
        chased_ = 0;
        return false;
    }
    const ActionCode code = game_.freeStepCodeToward(at, foe->position(), hero);
    if (code == actionNone) return false;
    ++approaches_;
    game_.perform(code, nullptr, Coord());
    return true;
}

void Explorer::play()
{
    ++actions_;
    Thing* hero = game_.player();
    if (hero->typeId() != passableType_) {
        passableType_ = hero->typeId();
        passable_.assign(tileTypeTable.size(), false);
        for (std::size_t k = 0; k < passable_.size(); ++k)
            passable_[k] = !isPortalTile(int(k)) && hero->canEnterTile(int(k));
    }
    const Coord at = hero->position();
    if (portalTried_.x >= 0 && at.z == portalTried_.z) refused_.insert(portalTried_);
    portalTried_ = Coord(-1, -1, -1);
    if (!levelOf(game_, at.z)) {
        randomStep();
        return;
    }
    Level& level = arrive(at.z);
    if (at.z != lastLevel_) {
        goalKind_ = Goal::none;
        route_ = Path();
        // A level entered by another way may be another part of it.
        if (level.reach.empty() || !reachable(level, {at.x, at.y})) {
            computeReach(level, at);
            level.exhausted = false;
        }
    }
    if (at != lastPosition_)
        scan(level, at, at.x - scanReachX, at.y - scanReachY, at.x + scanReachX, at.y + scanReachY);
    lastLevel_ = at.z;
    lastPosition_ = at;
    visited_.insert(at.z);

    if (fights_ && fightOrFlee()) return;
    if (Thing* foe = adjacentHostile()) {
        hero->setTarget(foe);
        game_.perform(actionAttack, nullptr, Coord());
        return;
    }
    if (!goalStillWanted(at) && !pickGoal(level, at)) {
        randomStep();
        return;
    }
    stepAlongRoute(level, at);
}

bool Explorer::goalStillWanted(Coord at)
{
    if (goalKind_ == Goal::none || goal_.z != at.z) return false;
    if (goalKind_ == Goal::portal) return !refused_.count(goal_);
    // A way to a new level seen on the way comes first.
    const Level& level = levels_.at(at.z);
    for (const Cell& p : level.portals) {
        const Coord c(p.first, p.second, at.z);
        if (level.reach[level.index(p)] == 2 &&
            !refused_.count(c)) {
            const int target = builtTarget(c);
            if (target >= 0 && !visited_.count(target)) return false;
        }
    }
    return at != goal_ && isFrontier(goal_);
}

bool Explorer::pickGoal(Level& level, Coord at)
{
    // Standing on the goal, the unseen cells beside it stay unseen.
    if (goalKind_ == Goal::frontier && at == goal_) giveUp(level, {at.x, at.y});
    goalKind_ = Goal::none;
    stuck_ = 0;
    if (pickPortal(level, at, true) || pickFrontier(level, at)) return true;
    // The map changes (fires, spells): what was cut off may be open now.
    // Looked at again now and then, as a fill of the overland is costly.
    if (level.reachRevision != levelOf(game_, at.z)->revision() && actions_ >= level.reachAction + reachRefresh) {
        computeReach(level, at);
        if (pickFrontier(level, at)) return true;
    }
    level.exhausted = true;
    // Back the way he came, else to a level with something left to see.
    if (headForWay(level, at, [&](int target) { return target == level.parent; })) return true;
    return headForWay(level, at, [&](int target) {
        const auto known = levels_.find(target);
        return known == levels_.end() || !known->second.exhausted;
    });
}

bool Explorer::pickPortal(Level& level, Coord at, bool unvisitedOnly)
{
    return headForWay(level, at, [&](int target) { return !unvisitedOnly || !visited_.count(target); });
}

bool Explorer::headForWay(Level& level, Coord at, const std::function<bool(int)>& wanted)
{
    // The nearest reachable way to a built level that is wanted and has not
    // refused the hero.
    Coord best(-1, -1, -1);
    long bestDistance = 0;
    for (const Cell& p : level.portals) {
        const Coord c(p.first, p.second, at.z);
        if (level.reach[level.index(p)] != 2 || refused_.count(c)) continue;
        const int target = builtTarget(c);
        if (target < 0 || !wanted(target)) continue;
        const long d = distanceSquared(at, p.first, p.second);
        if (best.x < 0 || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    if (best.x < 0 || !routeTo(level, at, best)) return false;
    goalKind_ = Goal::portal;
    goal_ = best;
    return true;
}

bool Explorer::pickFrontier(Level& level, Coord at)
{
    // The nearest (straight line) listed cell; a stale entry goes, a goal
    // whose route fails is not tried again.
    for (int failures = 0; failures < 4;) {
        std::size_t best = level.frontier.size();
        long bestDistance = 0;
        for (std::size_t i = 0; i < level.frontier.size(); ++i) {
            const long d = distanceSquared(at, level.frontier[i].first, level.frontier[i].second);
            if (best == level.frontier.size() || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best == level.frontier.size()) return false;
        const Cell cell = level.frontier[best];
        const Coord c(cell.first, cell.second, at.z);
        if (!isFrontier(c)) {
            list(level, cell, false);
            continue;
        }
        if (c == at) {
            giveUp(level, cell);
            continue;
        }
        if (routeTo(level, at, c)) {
            goalKind_ = Goal::frontier;
            goal_ = c;
            return true;
        }
        giveUp(level, cell);
        ++failures;
    }
    return false;
}

// A route by the game's path search over the level as it stands; to a way
// out it ends on the walkable cell beside it nearest the hero.
bool Explorer::routeTo(Level& level, Coord at, Coord goal)
{
    Coord end = goal;
    if (isPortalTile(int(levelOf(game_, at.z)->get(goal.x, goal.y, 0)))) {
        if (at.isWithinOne(goal)) {
            route_ = Path();
            return true;
        }
        end.x = -1;
        long bestDistance = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const Cell c{goal.x + dx, goal.y + dy};
                const long d = distanceSquared(at, c.first, c.second);
                if ((dx || dy) && reachable(level, c) && (end.x < 0 || d < bestDistance)) {
                    end = Coord(c.first, c.second, at.z);
                    bestDistance = d;
                }
            }
        if (end.x < 0) return false;
    }
    PathSearch search;
    search.setMap(game_.worldMap()->levelMap(at.z));
    search.setStepLimit(routeSearchLimit);
    for (std::size_t k = 0; k < passable_.size(); ++k)
        if (passable_[k]) search.addPassable(int(k));
    search.setStart(IntPair(at.x, at.y));
    search.setGoal(IntPair(end.x, end.y));
    if (!search.run()) return false;
    route_ = search.foundPath();
    routeIndex_ = 0;
    return true;
}

void Explorer::giveUpGoal(Level& level)
{
    if (goalKind_ == Goal::frontier) {
        giveUp(level, {goal_.x, goal_.y});
    } else if (goalKind_ == Goal::portal) {
        refused_.insert(goal_);
    }
    goalKind_ = Goal::none;
    stuck_ = 0;
}

void Explorer::stepAlongRoute(Level& level, Coord at)
{
    Thing* hero = game_.player();
    if (goalKind_ == Goal::portal && at.isWithinOne(goal_)) {
        portalTried_ = goal_;
        game_.perform(game_.actionCodeToward(Coord(goal_.x - at.x, goal_.y - at.y, 0)), nullptr, Coord());
        return;
    }
    const Coord here(at.x, at.y, 0);
    if (routeIndex_ >= route_.size() || !(route_.at(routeIndex_) == here)) {
        unsigned index = 0;
        if (findPathStep(route_, here, index)) {
            routeIndex_ = index;
        } else if (!routeTo(level, at, goal_)) {
            giveUpGoal(level);
            randomStep();
            return;
        }
    }
    if (routeIndex_ + 1 >= route_.size()) {
        giveUpGoal(level);
        randomStep();
        return;
    }
    const Coord next = route_.at(routeIndex_ + 1);
    ActionCode code = game_.actionCodeToward(Coord(next.x - at.x, next.y - at.y, 0));
    // Something stands in the way: round it, and in the end another goal.
    if (stuck_ >= 2) {
        const ActionCode side = game_.freeStepCodeToward(at, Coord(next.x, next.y, at.z), hero);
        if (side != actionNone) code = side;
    }
    game_.perform(code, nullptr, Coord());
    const Coord now = game_.player()->position();
    if (now == at) {
        if (++stuck_ >= stuckGiveUp) giveUpGoal(level);
    } else {
        stuck_ = 0;
        if (now.z == at.z && now.x == next.x && now.y == next.y) ++routeIndex_;
    }
}

void Explorer::randomStep()
{
    game_.perform(stepAction(int(rng_.randInt(stepActionCount))), nullptr, Coord());
}
