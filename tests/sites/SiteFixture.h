#pragma once
// What the site tests share: a small overland with the sites' anchors, a
// site built alone with a twin of its generator, a builder run as a new game
// and as a load, the ways of a stored level, a stored level against its
// builder replayed, and the groups against their table rows (the fixed
// fields, the defaults a site leaves alone, and exact member and offer
// lists).
#include "levels/LevelTestSupport.h"
#include "core/Coord.h"
#include "core/Random.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "game/RegionGrid.h"
#include "levels/LevelBuilder.h"
#include "map/LevelWays.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include "StartHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sitefixture {

// Where a site stands: the region grid's field and the cell.
struct Anchor {
    Coord RegionGrid::*field;
    Coord at;
};

// A square overland of one kind, an empty group table and the anchors.
inline RegionGrid& prepareOverland(Game& game, unsigned side, int kind, std::initializer_list<Anchor> anchors)
{
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    overland.resize(side, side);
    overland.fill(unsigned(kind));
    game.groups()->reset(&game);
    RegionGrid& grid = *game.regionGrid();
    for (const Anchor& a : anchors) grid.*a.field = a.at;
    return grid;
}

// The cells x0 <= x < x1, y0 <= y < y1 of the map become the kind.
inline void paintArea(SimpleMap& m, int x0, int y0, int x1, int y1, int kind)
{
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) m.set(x, y, 0, unsigned(kind));
}

// The faction strongholds' overland (orcs, mage tower, undead): 96 by 96,
// plain with a desert in its lower right quarter and a few used positions;
// the game's generator seeded.
inline void prepareWorld(Game& game, unsigned seed, int difficulty = 1)
{
    initTileTypes();
    RegionGrid& grid = prepareOverland(game, 96, plainKind,
                                       {{&RegionGrid::orcs, Coord(20, 30, 0)},
                                        {&RegionGrid::mageTower, Coord(40, 12, 0)},
                                        {&RegionGrid::nerauta, Coord(70, 20, 0)},
                                        {&RegionGrid::graveyard, Coord(12, 70, 0)}});
    paintArea(*game.worldMap()->levelMap(0), 48, 48, 96, 96, desertKind);
    grid.usedPositions = {Coord(60, 60, 0), Coord(90, 90, 0), grid.orcs};
    game.setDifficulty(difficulty);
    game.random()->seed(seed);
}

// The crypt's, caves' and lairs' overland: 64 by 64 plain with their anchors.
inline void prepareSitesWorld(Game& game)
{
    initTileTypes();
    prepareOverland(game, 64, plainKind,
                    {{&RegionGrid::crypt, Coord(5, 5, 0)},
                     {&RegionGrid::sabertooths, Coord(15, 5, 0)},
                     {&RegionGrid::wolfs, Coord(25, 5, 0)},
                     {&RegionGrid::cave, Coord(35, 5, 0)},
                     {&RegionGrid::lair, Coord(45, 5, 0)},
                     {&RegionGrid::iceLair, Coord(55, 5, 0)}});
}

// A session ready for the obelisk sites alone: the type tables, anchors
// spread over the overland as a world has them (the map room marks them),
// and a small overland whose ways lead into the sites' first levels (the
// stamps' entrances), so that a link check of the world sees the sites as
// the start sequence leaves them.
inline void prepareObeliskSession(Game& game, unsigned seed, int difficulty = 1)
{
    static const bool tablesReady = (startharness::prepareTables(), true);
    (void)tablesReady;
    game.setDifficulty(difficulty);
    prepareOverland(game, 64, plainKind,
                    {{&RegionGrid::startGlade, Coord(200, 300, 0)},
                     {&RegionGrid::ruins, Coord(100, 60, 0)},
                     {&RegionGrid::hole, Coord(300, 200, 0)},
                     {&RegionGrid::snakeCave, Coord(420, 380, 0)},
                     {&RegionGrid::cavern, Coord(60, 450, 0)},
                     {&RegionGrid::relem, Coord(250, 100, 0)}});
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    putWay(overland, Coord(5, 5, 0), gladeFairyRingKind, 36);
    putWay(overland, Coord(8, 5, 0), mageHouseEntranceKind, 30);
    putWay(overland, Coord(20, 10, 0), cryptEntranceKind, 58);
    putWay(overland, Coord(40, 30, 0), caveMouthKind, 64);
    putWay(overland, Coord(50, 40, 0), caveMouthKind, 71);
    putWay(overland, Coord(10, 50, 0), caveMouthKind, 87);
    game.random()->seed(seed);
}

// A site built alone on the sites' overland from a generator of the seed,
// with a twin of that generator to replay its draws; what the world must
// hold before the site is built goes in first.
struct SiteAlone {
    Game game;
    Random rng, twin;
    SiteAlone(void (*create)(Game&, Random&), unsigned seed, const std::function<void(Game&)>& first = {})
        : rng(seeded(seed)), twin(seeded(seed))
    {
        prepareSitesWorld(game);
        if (first) first(game);
        create(game, rng);
    }
};

// A builder run as a new game and as a load, each on its own prepared game
// from a generator of the seed: the load must draw exactly as the new game
// does.
inline void buildAsNewGameAndAsLoad(Game& newGame, Game& loaded, unsigned seed,
                                    void (*create)(Game&, Random&, bool))
{
    *newGame.random() = seeded(seed);
    *loaded.random() = seeded(seed);
    create(newGame, *newGame.random(), false);
    create(loaded, *loaded.random(), true);
    EXPECT_TRUE(*newGame.random() == *loaded.random());
}

// A way of a level: its kind and the level it leads to.
using Way = std::pair<unsigned, int>;

// The ways of level z, sorted.
inline std::vector<Way> waysOf(const Game& game, int z)
{
    std::vector<Way> out;
    const SimpleMap& m = *game.worldMap()->levelMap(z);
    for (int x = 0; x < int(m.width()); ++x)
        for (int y = 0; y < int(m.height()); ++y)
            if (isWayKind(m.get(x, y, 0))) out.emplace_back(m.get(x, y, 0), int(m.getSecond(x, y, 0)));
    std::sort(out.begin(), out.end());
    return out;
}

// The targets of a level's ways, sorted.
inline std::vector<int> sortedWays(const Game& game, int z)
{
    std::vector<int> t = wayTargetsOf(*game.worldMap()->levelMap(z));
    std::sort(t.begin(), t.end());
    return t;
}

// The kinds of a level's way cells.
inline std::set<unsigned> wayKinds(const SimpleMap& level)
{
    std::set<unsigned> out;
    for (int x = 0; x < int(level.width()); ++x)
        for (int y = 0; y < int(level.height()); ++y)
            if (isWayKind(level.get(x, y, 0))) out.insert(level.get(x, y, 0));
    return out;
}

inline std::vector<Coord> taggedCells(const SimpleMap& level, int tag)
{
    std::vector<Coord> out;
    level.findTagged(tag, out);
    return out;
}

// The stored level against its builder run again on a scratch map of the
// same size with the same remaps, drawing from the twin: the same kinds in
// every cell (the image variants aside).
inline void expectReplayed(const Game& game, int z, Random& twin, const std::function<void(SimpleMap&, Random&)>& build)
{
    SCOPED_TRACE("level " + std::to_string(z));
    const SimpleMap& stored = *game.worldMap()->levelMap(z);
    ASSERT_NE(stored.width(), 0u);
    SimpleMap scratch;
    scratch.resize(stored.width(), stored.height());
    const std::vector<int>& table = stored.remapTable();
    for (std::size_t from = 0; from < table.size(); ++from)
        if (table[from] != 0) scratch.setRemap(unsigned(from), table[from]);
    build(scratch, twin);
    int differing = 0;
    for (int x = 0; x < int(stored.width()); ++x)
        for (int y = 0; y < int(stored.height()); ++y) differing += stored.get(x, y, 0) != scratch.get(x, y, 0);
    EXPECT_EQ(differing, 0);
}

// A member or offer as the tables list it: value is 100 for a member, the
// price for an offer; faction 15 is the group's own.
struct Entry {
    int type = 0;
    int level = 1;
    int spot = 0;
    int value = 100;
    int faction = ownFaction;
    bool operator==(const Entry&) const = default;
};
using Entries = std::vector<Entry>;

inline void PrintTo(const Entry& e, std::ostream* os)
{
    *os << e.type << "/" << e.level << "@" << e.spot << "$" << e.value << "f" << e.faction;
}

inline Entries operator+(Entries a, const Entries& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Entries many(int type, int level, int n, int spot = 0)
{
    return Entries(std::size_t(n), Entry{type, level, spot});
}

// Items of level 1, one of each type listed, in order.
inline Entries items(std::initializer_list<int> types)
{
    Entries out;
    for (int t : types) out.push_back({t, 1});
    return out;
}

inline Entries offers(std::initializer_list<int> types, int price, int level)
{
    Entries out;
    for (int t : types) out.push_back({t, level, 0, price});
    return out;
}

// The strongholds' tables: a member by (type, level, spot, faction), an
// offer by (type, price, level).
inline Entry m(int type, int level, int spot = 0, int faction = ownFaction) { return {type, level, spot, 100, faction}; }
inline Entry o(int type, int price, int level) { return {type, level, 0, price}; }
inline Entries times(int n, Entry row) { return Entries(std::size_t(n), row); }
inline Entries join(std::initializer_list<Entries> parts)
{
    Entries out;
    for (const Entries& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

template <class List> Entries entriesOf(const List& list)
{
    Entries out;
    for (const GroupMember& x : list) out.push_back({x.type, x.level, x.spot, x.value, x.faction});
    return out;
}
inline Entries membersOf(const Group& g) { return entriesOf(g.members); }
inline Entries offersOf(const Group& g) { return entriesOf(g.offers); }

// The fixed fields of a group row.
struct GroupFields {
    std::string name;
    int faction, kind;
    int level;  // -1 overland
    Coord position;
    std::string flag;
    int home, capacity;
};

// The row's fields and the defaults a site leaves alone.
inline void expectGroupFields(const Game& game, int id, const GroupFields& w)
{
    SCOPED_TRACE("group " + std::to_string(id));
    const Group* g = game.groups()->byId(id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->id, id);
    EXPECT_EQ(g->name, w.name);
    EXPECT_EQ(g->faction, w.faction);
    EXPECT_EQ(g->kind, w.kind);
    EXPECT_EQ(g->levelId, w.level);
    EXPECT_EQ(g->position, w.position);
    EXPECT_EQ(g->requiredFlag, w.flag);
    EXPECT_EQ(g->homeTargetId, w.home);
    EXPECT_EQ(g->capacity, w.capacity);
    EXPECT_EQ(g->scatter, 5);
    EXPECT_EQ(g->spawnRadius, 25.0f);
    EXPECT_EQ(g->despawnRadius, 30.0f);
    EXPECT_EQ(g->wealth, 10000u);
}

// A group as a site's table gives it. Members and offers compared whole
// when given; a group with random lists leaves them out and its test checks
// them apart (every member still worth 100).
struct ExpectedGroup {
    int id;
    std::string name;
    int faction, kind, level;
    Coord position;
    std::string flag;
    int home, capacity;
    Entries members;
    Entries offers;
    bool listsGiven = true;
};

inline void expectGroup(const Game& game, const ExpectedGroup& e)
{
    expectGroupFields(game, e.id, {e.name, e.faction, e.kind, e.level, e.position, e.flag, e.home, e.capacity});
    const Group* g = game.groups()->byId(e.id);
    if (!g) return;
    SCOPED_TRACE("group " + std::to_string(e.id));
    if (!e.listsGiven) {
        for (const GroupMember& x : g->members) EXPECT_EQ(x.value, 100);
        return;
    }
    EXPECT_EQ(membersOf(*g), e.members);
    EXPECT_EQ(offersOf(*g), e.offers);
}

// The members of a group of one type.
inline std::vector<GroupMember> membersOfType(const Group& group, int type)
{
    std::vector<GroupMember> out;
    for (const GroupMember& x : group.members)
        if (x.type == type) out.push_back(x);
    return out;
}

} // namespace sitefixture
