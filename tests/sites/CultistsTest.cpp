// The cultists' home: its eleven levels with their styles and ways, the
// groups with their draws in the site's order, and the lava-bridge maze
// walked through the game's own moves.
#include "../core/TempVfs.h"

#include "common/NewGameStart.h"
#include "core/Random.h"
#include "entity/EntityTypeTable.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "levels/LavaBridgeMaze.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"
#include "sites/Cultists.h"
#include "sites/MemberLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Puts a game into the state the cult's builders start from, without running a whole new game: a
// small plain overland, an empty group table and the cult's anchor at (40, 12). The generator is
// seeded last, so the draws of a test begin at the start of the seed's sequence whatever the setup
// before it did.
void prepare(Game& g, unsigned seed, bool wolves, int difficulty = 1)
{
    initTileTypes();
    g.worldMap()->levelMap(0)->resize(64, 64);
    g.worldMap()->levelMap(0)->fill(unsigned(plainKind));
    g.groups()->reset(&g);
    g.regionGrid()->cultists = Coord(40, 12, 0);
    g.setDifficulty(difficulty);
    if (wolves) g.world()->setFlag(flagWolfcultConnection);
    g.random()->seed(seed);
}

// One way of a level, taken from both layers of its cell. The order by kind and then target is
// what lets a sorted scan be compared with a table row as a whole.
struct CultWay {
    unsigned kind;
    unsigned target;
    bool operator<(const CultWay& o) const { return kind != o.kind ? kind < o.kind : target < o.target; }
    bool operator==(const CultWay&) const = default;
};

// Scans the whole level and sorts what it finds, so the result doesn't depend on where a builder
// placed its ways. Two ways of the same kind and target stay two entries, so a duplicate would
// show as a difference.
std::vector<CultWay> waysOf(const SimpleMap& m)
{
    std::vector<CultWay> out;
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) > 98) out.push_back({m.get(x, y, 0), m.getSecond(x, y, 0)});
    std::sort(out.begin(), out.end());
    return out;
}

bool holdsKind(const SimpleMap& m, unsigned kind)
{
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (m.get(x, y, 0) == kind) return true;
    return false;
}

} // namespace

// Builds all eleven levels anew for each seed, with and without the wolf cult flag, and holds them
// against one table. Sizes, styles and ways must not vary with the seed; only the flag changes a
// row.
TEST(CultistSite, ElevenLevelsWithTheirSizesStylesAndWays)
{
    struct Row {
        int level;
        unsigned size;
        unsigned floor;
        std::vector<CultWay> ways;  // sorted by kind, then target
    };
    // The table is made inside this loop because the row of level 6 depends on the flag: with it
    // the level has a second way, to level 134, and without it only the way back to level 4.
    for (bool wolves : {true, false}) {
        // Every link between two of the cult's levels appears in both rows. Level 4 leads to 5,
        // for example, and 5 back to 4, so a changed link needs both ends changed. Only the ways
        // to 0 and 134 have their other end outside this table.
        const std::vector<Row> rows = {
            {1, 51, 47, {{112, 2}, {112, 3}, {113, 0}}},
            {2, 32, 47, {{112, 4}, {113, 1}}},
            {3, 32, 47, {{112, 4}, {113, 1}}},
            {4, 51, 47, {{112, 5}, {112, 6}, {112, 7}, {112, 8}, {112, 9}, {113, 2}, {113, 3}}},
            {7, 32, 47, {{113, 4}}},
            {8, 32, 47, {{113, 4}}},
            {6, 32, 21, wolves ? std::vector<CultWay>{{114, 4}, {142, 134}} : std::vector<CultWay>{{114, 4}}},
            {9, 32, 21, {{114, 4}}},
            {5, 40, 21, {{114, 4}, {142, 10}}},
            {10, 32, 21, {{142, 11}, {154, 5}}},
            {11, 40, 21, {{147, 10}}},
        };
        for (unsigned seed : {1u, 2u, 3u, 40u, 77u}) {
            SCOPED_TRACE(std::string(wolves ? "wolves " : "no wolves ") + std::to_string(seed));
            // A fresh game for each seed, so no level or remap is carried over from the round
            // before.
            Game game;
            prepare(game, seed, wolves);
            buildCultistLevels(game, *game.random());
            const MetaMap2& world = *game.worldMap();
            EXPECT_FALSE(world.failed());
            for (const Row& r : rows) {
                const SimpleMap& m = *world.levelMap(r.level);
                EXPECT_EQ(m.width(), r.size) << r.level;
                EXPECT_EQ(m.height(), r.size) << r.level;
                EXPECT_TRUE(holdsKind(m, r.floor)) << r.level;
                EXPECT_FALSE(holdsKind(m, 2)) << r.level << ": the generic floor is styled";
                EXPECT_EQ(waysOf(m), r.ways) << r.level;
            }
            // The shrine was built on a fresh map: its only remap is its floor.
            const SimpleMap& shrine = *world.levelMap(11);
            // Level 10 turns 130 into 142, which is the kind of its way to the shrine. The shrine
            // must leave 130 as it is, so a remap carried over from a level like that one would
            // fail here.
            EXPECT_EQ(shrine.remapTile(2), 21u);
            EXPECT_EQ(shrine.remapTile(147), 147u);
            EXPECT_EQ(shrine.remapTile(130), 130u);
            EXPECT_EQ(world.levelMap(10)->remapTile(130), 142u);
        }
    }
}

namespace {

// The expected group lists, made by the member-list functions in the order
// of the cult's table from a generator at the state the groups start from.
struct Expected {
    int id;
    const char* name;
    int kind;
    int level;
    int capacity;
    // Fills a bare group and takes its draws from the generator handed in. The bonus is a
    // parameter because it raises the levels of some members and leaves others alone.
    std::function<void(Group&, Random&, int bonus)> lists;
};

void armyLists(Group& g, Random& r, int bonus)
{
    // The order of the calls is part of the expectation, as they share one generator. The enslaved
    // get no bonus, while the cultists go from 5 to 10 when the bonus is 5.
    addCultistMembers(g, r, 5 + bonus, 2, ListOffers::withOffers);
    addEnslavedMembers(g, r, 5, 0, ListOffers::withOffers);
    g.addOffer(502, 300, 5, 0, ownFaction);
    // The coin is drawn after both member lists and whether or not it adds anything, so the next
    // group starts from the same state in either case up to this point. The two offers come
    // together or not at all.
    if (r.randInt(2) != 0) {
        g.addOffer(118, 300, 4, 0, ownFaction);
        g.addOffer(120, 300, 4, 0, ownFaction);
    }
}

// Adds fixed members without touching the test's generator. The count comes before the spot: (105,
// 30, 1, 2) is one member at spot 2, not two members.
void add(Group& g, int type, int level, int times = 1, int spot = 0, int faction = ownFaction)
{
    for (int i = 0; i < times; ++i) g.addMember(type, level, spot, faction);
}

const std::vector<Expected>& expectedGroups()
{
    using L = ListOffers;
    // The rows stand in the order the groups take their draws, which isn't the order of their ids:
    // 18 and 19 come before 17, and 16 follows 20. Sorting them by id would give most lists the
    // draws of another group. The table is built once and can be shared by all rounds, since its
    // functions keep no state of their own.
    static const std::vector<Expected> table = {
        {272, "Cultists", groupArmy, -1, 3, armyLists},
        {273, "Cultists", groupArmy, -1, 3, armyLists},
        {274, "Cultists", groupArmy, -1, 1, armyLists},
        {11, "Cult Village", groupStronghold, -1, 3,
         [](Group& g, Random& r, int) {
             add(g, 110, 10);
             addEnslavedMembers(g, r, 9, 0, L::withOffers);
         }},
        {12, "Cult halls", groupStronghold, 1, 26,
         [](Group& g, Random& r, int b) {
             // Ten single members, each at level 10 and spot 1. The repeated types are meant, and
             // their order counts because the lists are compared entry by entry.
             for (int type : {496, 497, 498, 499, 499, 496, 497, 498, 499, 499}) add(g, type, 10, 1, 1);
             add(g, 490, 20, 2);
             add(g, 242, 20, 4);
             addCultistMembers(g, r, 23 + b, 5, L::withOffers);
             addEnslavedMembers(g, r, 15, 5, L::withOffers);
         }},
        {13, "Cult halls", groupStronghold, 2, 10,
         [](Group& g, Random& r, int b) {
             add(g, 508, 20, 2);
             addCultistMembers(g, r, 23 + b, 4, L::withOffers);
             addEnslavedMembers(g, r, 15, 4, L::withOffers);
         }},
        {14, "Cult halls", groupStronghold, 3, 10,
         [](Group& g, Random& r, int b) {
             add(g, 508, 20, 2);
             addCultistMembers(g, r, 23 + b, 4, L::withOffers);
             addEnslavedMembers(g, r, 15, 4, L::withOffers);
         }},
        {15, "Cult halls", groupStronghold, 4, 13,
         [](Group& g, Random& r, int b) {
             addCultistMembers(g, r, 23 + b, 6, L::withOffers);
             addEnslavedMembers(g, r, 15, 6, L::withOffers);
             // The last argument sets faction 0, so this one member doesn't take the group's own
             // faction as the others do. It stands at spot 2.
             add(g, 227, 1, 1, 2, 0);
         }},
        {18, "Cult halls", groupStronghold, 7, 10,
         [](Group& g, Random& r, int b) {
             add(g, 508, 20, 4);
             addCultistMembers(g, r, 23 + b, 6, L::withOffers);
         }},
        {19, "Cult halls", groupStronghold, 8, 10,
         [](Group& g, Random& r, int b) {
             add(g, 508, 20, 4);
             addCultistMembers(g, r, 23 + b, 6, L::withOffers);
         }},
        {17, "Cultcave", groupStronghold, 6, 18,
         [](Group& g, Random& r, int b) {
             add(g, 116, 30);
             add(g, 106, 2, 7);
             addBoneMembers(g, r, 4);
             addCultistMembers(g, r, 26 + b, 6, L::withOffers);
         }},
        {20, "Cultcave", groupStronghold, 9, 17,
         [](Group& g, Random& r, int b) {
             add(g, 106, 2, 7);
             addBoneMembers(g, r, 4);
             addCultistMembers(g, r, 23 + b, 6, L::withOffers);
         }},
        {16, "Cult halls", groupStronghold, 5, 10, [](Group& g, Random&, int) { add(g, 242, 40, 6); }},
        {21, "Cult halls", groupStronghold, 10, 6,
         [](Group& g, Random& r, int b) {
             addBoneMembers(g, r, 3);
             // Here the bonus also raises fixed members: with a bonus of 5 these three are
             // expected at levels 35, 35 and 45.
             add(g, 122, 30 + b);
             add(g, 123, 30 + b);
             add(g, 116, 40 + b);
         }},
        {22, "Cult halls", groupStronghold, 11, 13,
         [](Group& g, Random& r, int b) {
             // Spots 2, 3 and 4 go to one member each. The first keeps level 30 at every
             // difficulty, while the other two rise with the bonus.
             add(g, 105, 30, 1, 2);
             add(g, 116, 52 + b, 1, 3);
             add(g, 117, 52 + b, 1, 4);
             addBoneMembers(g, r, 4);
             addCultistMembers(g, r, 23 + b, 6, L::withOffers);
         }},
    };
    return table;
}

// Compares position by position, so the same entries in another order count as different. The
// sizes are compared first, which keeps the index within both lists.
bool sameEntries(const std::vector<GroupMember>& a, const std::vector<GroupMember>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].level != b[i].level || a[i].spot != b[i].spot ||
            a[i].faction != b[i].faction || a[i].value != b[i].value)
            return false;
    return true;
}

} // namespace

// Replays the groups' draws on a copy of the generator and compares the results record by record.
// The levels aren't built here, so the groups' draws start directly at the seed.
TEST(CultistSite, GroupsInTheirOrderWithTheirDrawsCapacitiesAndPlaces)
{
    for (int difficulty : {1, 7}) {
        for (unsigned seed : {3u, 8u, 21u}) {
            SCOPED_TRACE("difficulty " + std::to_string(difficulty) + " seed " + std::to_string(seed));
            Game game;
            prepare(game, seed, true, difficulty);
            // The copy must be taken after the seeding and before the groups are added. From then
            // on the two generators move separately and should pass through the same states.
            Random expectedDraws = *game.random();
            addCultistGroups(game, *game.random());
            const int bonus = game.difficultyBonus();
            // The two difficulties give one round without a bonus and one with 5, so a list that
            // forgets the bonus, or adds it where it doesn't belong, fails in the second.
            EXPECT_EQ(bonus, difficulty == 7 ? 5 : 0);
            for (const Expected& e : expectedGroups()) {
                Group want;
                // This must run for every row, in order, even where the lists are of no interest:
                // a skipped row would leave its draws untaken and shift all the lists after it.
                e.lists(want, expectedDraws, bonus);
                const Group* g = game.groups()->byId(e.id);
                ASSERT_NE(g, nullptr) << e.id;
                EXPECT_EQ(g->id, e.id);
                EXPECT_EQ(g->name, e.name) << e.id;
                EXPECT_EQ(g->faction, 6) << e.id;
                EXPECT_EQ(g->kind, e.kind) << e.id;
                EXPECT_EQ(g->levelId, e.level) << e.id;
                EXPECT_EQ(g->capacity, e.capacity) << e.id;
                EXPECT_EQ(g->requiredFlag, "") << e.id;
                EXPECT_EQ(g->scatter, 5) << e.id;
                EXPECT_EQ(g->wealth, 10000u) << e.id;
                // Groups without a level of their own, the three armies and the village, stand at
                // the cult's anchor on the overland. Those inside a level have their position left
                // at zero.
                EXPECT_EQ(g->position, e.level < 0 ? Coord(40, 12, 0) : Coord(0, 0, 0)) << e.id;
                const bool army = e.kind == groupArmy;
                EXPECT_EQ(g->spawnRadius, army ? 9.0f : 25.0f) << e.id;
                EXPECT_EQ(g->despawnRadius, army ? 15.0f : 30.0f) << e.id;
                // The armies' home is group 11, the village; the strongholds have none.
                EXPECT_EQ(g->homeTargetId, army ? 11 : 0) << e.id;
                const std::vector<GroupMember> members(g->members.begin(), g->members.end());
                const std::vector<GroupMember> wantMembers(want.members.begin(), want.members.end());
                EXPECT_TRUE(sameEntries(members, wantMembers)) << e.id;
                EXPECT_TRUE(sameEntries(g->offers, want.offers)) << e.id;
            }
            // Catches what the lists can't show: a surplus or missing draw after the last group,
            // or one whose result never reached a list.
            EXPECT_TRUE(*game.random() == expectedDraws) << "the draws end where the table's do";
            // Every army starts with two members; the village recruits from
            // its six enslaved; group 16 keeps its traps and no offers.
            for (int id : {272, 273, 274}) EXPECT_EQ(game.groups()->byId(id)->members.size(), 2u);
            EXPECT_EQ(game.groups()->byId(11)->offers.size(), 6u);
            EXPECT_TRUE(game.groups()->byId(16)->offers.empty());
        }
    }
}

namespace {

// A session playing on the cult's levels, its hero on the maze.
class CultMaze : public ::testing::Test {
protected:
    void SetUp() override
    {
        setTypeImageLoader(&newgame::countedImage);
        buildTypeTable();
        // The global generator is separate from the game's own, which is seeded in startOnMaze, so
        // it needs a fixed seed too for the runs to repeat.
        globalRandom()->seed(5);
    }

    // Builds the cult's levels and puts the hero at (36, 8) on level 5, the z of a position being
    // the level. The cult's groups aren't added, so none of their members can stand in his way.
    Thing* startOnMaze(Game& game, unsigned seed)
    {
        prepare(game, seed, false);
        buildCultistLevels(game, *game.random());
        Thing* hero = game.things()->create(2, 1);
        hero->inventory()->clear();
        hero->setSide(1);
        hero->setPosition(36, 8, 5);
        game.setPlayer(hero);
        game.setState(SessionState::Playing);
        return hero;
    }

    // One step through the game's own move; false when the hero stayed.
    static bool step(Game& game, Thing* hero, Coord offset)
    {
        // The old position is copied before the move, as the move changes it. The comparison
        // includes z, so going to another level also counts as a step.
        const Coord before = hero->position();
        game.bump(offset, false);
        return hero->position() != before;
    }
};

// The shortest walk over the maze's plain ground (no post, no bridge).
std::vector<Coord> groundWalk(const SimpleMap& m, Coord from, Coord to)
{
    // Serves as both the set of visited cells and the links back. The start is entered as its own
    // predecessor, so the search never goes back into it.
    std::map<std::pair<int, int>, Coord> cameFrom;
    std::deque<Coord> open{from};
    cameFrom[{from.x, from.y}] = from;
    while (!open.empty()) {
        const Coord c = open.front();
        open.pop_front();
        if (c.x == to.x && c.y == to.y) break;
        for (Coord d : {Coord(1, 0, 0), Coord(-1, 0, 0), Coord(0, 1, 0), Coord(0, -1, 0)}) {
            const Coord n(c.x + d.x, c.y + d.y, 0);
            if (cameFrom.count({n.x, n.y}) || m.get(n.x, n.y, 0) != 21 || m.getSecond(n.x, n.y, 0) != 0) continue;
            // The posts lie three cells apart, at x 3, 6 to 27 and y 4, 7 to 22. They must be left
            // out by position: a post without bits has kind 21 and a second layer of 0, just like
            // plain ground.
            const bool post = n.x >= 3 && n.x <= 27 && n.y >= 4 && n.y <= 22 && n.x % 3 == 0 && (n.y - 1) % 3 == 0;
            if (post) continue;
            cameFrom[{n.x, n.y}] = c;
            open.push_back(n);
        }
    }
    std::vector<Coord> walk;
    // An empty walk means that the goal can't be reached, or that it is the start itself.
    // Otherwise the walk leaves out the start and ends with the goal.
    if (!cameFrom.count({to.x, to.y})) return walk;
    for (Coord c = to; !(c.x == from.x && c.y == from.y); c = cameFrom[{c.x, c.y}]) walk.push_back(c);
    std::reverse(walk.begin(), walk.end());
    return walk;
}

// The sign of each difference, so the distance doesn't matter: from (27, 10) to (24, 10) it gives
// (-1, 0). For a straight step the two cells must share a row or a column.
Coord unitStep(Coord from, Coord to)
{
    return Coord((to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y), 0);
}

} // namespace

// Finds out which route the seed has laid, then walks it with real moves from the start to the way
// down. Forty seeds are tried so that several different routes get walked.
TEST_F(CultMaze, TheWholeRouteWalkedStepByStepReachesTheWayDown)
{
    TempVfs vfs;  // for the autosave of the way down
    std::set<int> routesWalked;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        Thing* hero = startOnMaze(game, seed);
        // A reference and not a copy: the bridges change while the hero walks, and the check at
        // the end must see the level as it is then.
        const SimpleMap& maze = *game.worldMap()->levelMap(5);

        // The whole route: every post but the last holds all its bits (the
        // decoys stop before column 6).
        int full = -1;
        for (std::size_t i = 0; i < lavaMazePaths.size() && full < 0; ++i) {
            // Each candidate is written alone onto a copy whose posts were cleared, which shows
            // the bits that route needs without touching the level being played.
            SimpleMap own = maze;
            for (Coord c : lavaMazePaths[i]) own.setSecond(c.x, c.y, 0, 0);
            Random none;
            writeLavaMazeRoute(own, none, lavaMazePaths[i], false);
            bool all = true;
            for (Coord c : lavaMazePaths[i]) {
                const unsigned bits = own.getSecond(c.x, c.y, 0);
                // The post may hold more bits than the route needs, since decoys can pass over it
                // too. If the route needs 1 and the post holds 5, then 5 & 1 is 1 and the post
                // fits; a test for equality would refuse it.
                all = all && (maze.getSecond(c.x, c.y, 0) & bits) == bits;
            }
            if (all) full = int(i);
        }
        ASSERT_GE(full, 0);
        routesWalked.insert(full);
        const std::vector<Coord>& route = lavaMazePaths[std::size_t(full)];

        // Over the ground to the cell beyond the first post's edge.
        const Coord first = route.front();
        // Picks the ground cell just outside the grid of posts: below the bottom row, right of the
        // last column, or else above the top row. A first post at (27, 10) gives (28, 10), and one
        // at (12, 4) gives (12, 3). The bottom row is asked first, so a corner post at (27, 22) is
        // entered from below.
        const Coord edge = first.y == 22 ? Coord(first.x, 23, 0)
                           : first.x == 27 ? Coord(28, first.y, 0)
                                           : Coord(first.x, 3, 0);
        const std::vector<Coord> walk = groundWalk(maze, Coord(36, 8, 0), edge);
        ASSERT_FALSE(walk.empty());
        Coord at(36, 8, 0);
        for (Coord c : walk) {
            ASSERT_TRUE(step(game, hero, unitStep(at, c))) << c.x << "," << c.y;
            at = c;
        }
        // Every bridge of the route shows itself just in time.
        ASSERT_TRUE(step(game, hero, unitStep(edge, first)));
        for (std::size_t j = 1; j < route.size(); ++j) {
            const Coord d = unitStep(route[j - 1], route[j]);
            // Neighbouring posts are three cells apart, so each leg is two cells of bridge and
            // then the post. The position is checked after each leg to tie a failure to its post.
            for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(step(game, hero, d)) << "post " << j << " step " << k << " at " << hero->position().x
                                                 << "," << hero->position().y;
            ASSERT_EQ(hero->position(), Coord(route[j].x, route[j].y, 5));
        }
        // Off the last post onto the ground beside the way down.
        ASSERT_TRUE(step(game, hero, Coord(-1, 0, 0)));
        while (hero->position().y != 13) ASSERT_TRUE(step(game, hero, Coord(0, hero->position().y < 13 ? 1 : -1, 0)));
        EXPECT_EQ(hero->position(), Coord(2, 13, 5));
        // Bridges behind the hero have gone again.
        EXPECT_EQ(maze.get((route[0].x + route[1].x) / 2, (route[0].y + route[1].y) / 2, 0), 26u);
        // And the way down at (1, 13) takes him to the round cave.
        step(game, hero, Coord(-1, 0, 0));
        EXPECT_EQ(hero->position().z, 10);
    }
    // Guards the test itself: if the seeds all led to the same few routes, the walks above would
    // prove little.
    EXPECT_GE(routesWalked.size(), 4u);
}

// The counterpart of the walk: from a post without bits there is no way on, neither to the left
// nor down.
TEST_F(CultMaze, OffTheRouteTheLavaStopsTheHero)
{
    Game game;
    Thing* hero = startOnMaze(game, 2);
    const SimpleMap& maze = *game.worldMap()->levelMap(5);
    // Onto a right-hand post that no route starts from: nothing shows.
    hero->setPosition(28, 4, 5);
    ASSERT_TRUE(step(game, hero, Coord(-1, 0, 0)));
    // Makes sure that the post is bare for this seed. With bits on it a bridge could show, and the
    // two refused steps below would no longer be the right expectation.
    EXPECT_EQ(maze.getSecond(27, 4, 0), 0u);
    EXPECT_FALSE(step(game, hero, Coord(-1, 0, 0)));
    EXPECT_FALSE(step(game, hero, Coord(0, 1, 0)));
    EXPECT_EQ(hero->position(), Coord(27, 4, 5));
}
