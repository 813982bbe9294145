#pragma once
// The explore policy of autoplay: a frontier explorer. The hero walks to the
// nearest reachable seen cell that borders unseen ones, fights back what
// stands beside him, goes through a seen way to a level that is built and
// not yet visited as soon as he knows one, remembers the ways that refused
// him, and climbs back the way he came once a level has nothing left to see.
// Goals come from what the hero has seen; routes are searched by the game's
// path search over the level as it stands. Everything it decides follows
// from the game's state and its own generator, so a run repeats.
//
// The fighting explorer also goes after the hostile creatures it sees
// within eight cells, and steps away from the nearest one while badly hurt.
#include "core/Coord.h"
#include "core/Path.h"
#include "core/Random.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class Game;
class Thing;

class Explorer {
public:
    Explorer(Game& game, unsigned seed, bool fights = false);

    // One hero action.
    void play();

    // The levels the hero has stood on, and the ways that refused him.
    const std::set<int>& visitedLevels() const { return visited_; }
    std::size_t refusedPortals() const { return refused_.size(); }
    // The actions spent going after a foe, and stepping away from one.
    long approaches() const { return approaches_; }
    long retreats() const { return retreats_; }

private:
    using Cell = std::pair<int, int>;

    struct Level {
        int width = 0, height = 0;
        // 1: the hero can walk there from where he came in; 2: a way out
        // beside such a cell.
        std::vector<std::uint8_t> reach;
        std::uint64_t reachRevision = 0;
        long reachAction = 0;
        // Seen cells the hero can walk to beside unseen ones, in no order;
        // by cell, the place in that list + 1 (0: not listed).
        std::vector<Cell> frontier;
        std::vector<int> slot;
        std::vector<std::uint8_t> givenUp;    // by cell: goals not reached
        std::set<Cell> portals;     // seen ways out
        int parent = -1;            // the level he first came from
        bool exhausted = false;     // nothing reachable left unseen

        std::size_t index(Cell c) const;
    };

    enum class Goal { none, frontier, portal };

    Level& arrive(int z);
    void computeReach(Level& level, Coord from);
    void list(Level& level, Cell c, bool frontier);
    void giveUp(Level& level, Cell c);
    void scan(Level& level, Coord at, int x0, int y0, int x1, int y1);
    bool isFrontier(Coord c) const;
    bool reachable(const Level& level, Cell c) const;
    bool enterable(int kind) const;
    int builtTarget(Coord portal);

    Thing* adjacentHostile() const;
    Thing* nearestHostile(float& distance) const;
    bool fightOrFlee();
    bool pickGoal(Level& level, Coord at);
    bool pickFrontier(Level& level, Coord at);
    bool pickPortal(Level& level, Coord at, bool unvisitedOnly);
    bool headForWay(Level& level, Coord at, const std::function<bool(int)>& wanted);
    bool routeTo(Level& level, Coord at, Coord goal);
    void giveUpGoal(Level& level);
    bool goalStillWanted(Coord at);
    void stepAlongRoute(Level& level, Coord at);
    void randomStep();

    Game& game_;
    Random rng_;
    bool fights_ = false;
    long approaches_ = 0;
    long retreats_ = 0;
    // The foe he goes after, the nearest he came to it and the steps since;
    // foes he could not reach, by id, with the action until which he leaves
    // them alone.
    std::uint32_t chased_ = 0;
    float chasedNearest_ = 0.0f;
    int chaseSteps_ = 0;
    std::map<std::uint32_t, long> unreachable_;
    long actions_ = 0;
    std::map<int, Level> levels_;
    std::set<int> visited_;
    std::set<Coord> refused_;
    std::map<std::pair<int, int>, bool> builtWays_;    // (from, to): the way leads somewhere
    std::vector<bool> passable_;    // by tile kind, for the hero's type
    unsigned passableType_ = ~0u;

    Goal goalKind_ = Goal::none;
    Coord goal_{-1, -1, -1};        // the frontier cell, or the way out
    Path route_;                    // ends beside a way out, or at the cell
    unsigned routeIndex_ = 0;
    int stuck_ = 0;
    int lastLevel_ = -1;
    Coord lastPosition_{-1, -1, -1};
    Coord portalTried_{-1, -1, -1}; // the way stepped into by the last action
};
