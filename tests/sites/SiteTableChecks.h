#pragma once
// Checks the site tests share: a small overland with the anchors of the
// sites, the groups against their table rows (fixed fields and exact
// member and offer lists), a stored level against its builder replayed
// from a twin of the site's generator, and the ways of a level.
#include "map/LevelWays.h"
#include "core/Random.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "levels/LevelBuilder.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace sitechecks {

inline Random sitesSeeded(unsigned seed)
{
    Random r;
    r.seed(seed);
    return r;
}

// A plain overland with the anchors of the sites, an empty group table.
inline void prepareSitesWorld(Game& game)
{
    initTileTypes();
    game.worldMap()->levelMap(0)->resize(64, 64);
    game.worldMap()->levelMap(0)->fill(unsigned(plainKind));
    game.groups()->reset(&game);
    RegionGrid& grid = *game.regionGrid();
    grid.crypt = Coord(5, 5, 0);
    grid.sabertooths = Coord(15, 5, 0);
    grid.wolfs = Coord(25, 5, 0);
    grid.cave = Coord(35, 5, 0);
    grid.lair = Coord(45, 5, 0);
    grid.iceLair = Coord(55, 5, 0);
}

// A member or offer as the tables list it: value is 100 for a member, the
// price for an offer.
struct Entry {
    int type = 0;
    int level = 1;
    int spot = 0;
    int value = 100;
    bool operator==(const Entry&) const = default;
};
using Entries = std::vector<Entry>;

inline void PrintTo(const Entry& e, std::ostream* os)
{
    *os << e.type << "/" << e.level << "@" << e.spot << "$" << e.value;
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

// Every entry must carry the group's own faction.
template <class List> Entries entriesOf(const List& list)
{
    Entries out;
    for (const GroupMember& m : list) {
        EXPECT_EQ(m.faction, ownFaction) << m.type;
        out.push_back({m.type, m.level, m.spot, m.value});
    }
    return out;
}

// The fixed fields of a group row and its two lists.
struct GroupWanted {
    int id;
    const char* name;
    int faction;
    int kind;
    int level;  // -1 overland
    Coord position;
    int capacity;
    Entries members;
    Entries offers;
};

inline void expectGroup(const Game& game, const GroupWanted& w)
{
    SCOPED_TRACE("group " + std::to_string(w.id));
    const Group* g = game.groups()->byId(w.id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name, w.name);
    EXPECT_EQ(g->faction, w.faction);
    EXPECT_EQ(g->kind, w.kind);
    EXPECT_EQ(g->levelId, w.level);
    EXPECT_EQ(g->position, w.position);
    EXPECT_EQ(g->capacity, w.capacity);
    EXPECT_EQ(g->scatter, 5);
    EXPECT_EQ(g->spawnRadius, 25.0f);
    EXPECT_EQ(g->despawnRadius, 30.0f);
    EXPECT_EQ(g->wealth, 10000u);
    EXPECT_EQ(g->requiredFlag, "");
    EXPECT_EQ(g->homeTargetId, 0);
    EXPECT_EQ(entriesOf(g->members), w.members);
    EXPECT_EQ(entriesOf(g->offers), w.offers);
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

} // namespace sitechecks
