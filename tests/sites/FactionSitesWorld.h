#pragma once
// What the tests of the faction strongholds (orcs, mage tower, undead)
// share: a small overland with a desert and the sites' anchors, the ways of
// a stored level, and group records compared field by field against a
// table.
#include "levels/LevelTestSupport.h"
#include "core/Coord.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "game/RegionGrid.h"
#include "map/LevelWays.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace factionsites {

// A 96 by 96 plain overland with a desert in its lower right quarter and a
// few used positions; the anchors of the orcs, the tower, Nerauta and the
// graveyard; an empty group table; the game's generator seeded.
inline void prepareWorld(Game& game, unsigned seed, int difficulty = 1)
{
    initTileTypes();
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    overland.resize(96, 96);
    overland.fill(unsigned(plainKind));
    for (int x = 48; x < 96; ++x)
        for (int y = 48; y < 96; ++y) overland.set(x, y, 0, unsigned(desertKind));
    game.groups()->reset(&game);
    RegionGrid& grid = *game.regionGrid();
    grid.orcs = Coord(20, 30, 0);
    grid.mageTower = Coord(40, 12, 0);
    grid.nerauta = Coord(70, 20, 0);
    grid.graveyard = Coord(12, 70, 0);
    grid.usedPositions = {Coord(60, 60, 0), Coord(90, 90, 0), grid.orcs};
    game.setDifficulty(difficulty);
    game.random()->seed(seed);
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

// Members as (type, level, spot, faction); offers as (type, price, level,
// spot, faction).
using MemberRow = std::tuple<int, int, int, int>;
using OfferRow = std::tuple<int, int, int, int, int>;

inline MemberRow m(int type, int level, int spot = 0, int faction = ownFaction)
{
    return {type, level, spot, faction};
}
inline OfferRow o(int type, int price, int level) { return {type, price, level, 0, ownFaction}; }

inline std::vector<MemberRow> times(int n, MemberRow row) { return std::vector<MemberRow>(std::size_t(n), row); }
inline std::vector<OfferRow> times(int n, OfferRow row) { return std::vector<OfferRow>(std::size_t(n), row); }
template <class Row> std::vector<Row> join(std::initializer_list<std::vector<Row>> parts)
{
    std::vector<Row> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline std::vector<MemberRow> membersOf(const Group& g)
{
    std::vector<MemberRow> out;
    for (const GroupMember& x : g.members) out.emplace_back(x.type, x.level, x.spot, x.faction);
    return out;
}
inline std::vector<OfferRow> offersOf(const Group& g)
{
    std::vector<OfferRow> out;
    for (const GroupMember& x : g.offers) out.emplace_back(x.type, x.value, x.level, x.spot, x.faction);
    return out;
}

// A group as a site's table gives it. Members and offers compared whole
// when given; a group with random lists leaves them out and its test checks
// them apart.
struct ExpectedGroup {
    int id;
    std::string name;
    int faction, kind, level;
    Coord position;
    std::string flag;
    int home, capacity;
    std::vector<MemberRow> members;
    std::vector<OfferRow> offers;
    bool listsGiven = true;
};

inline void expectGroup(const Game& game, const ExpectedGroup& e)
{
    SCOPED_TRACE("group " + std::to_string(e.id));
    const Group* g = game.groups()->byId(e.id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->id, e.id);
    EXPECT_EQ(g->name, e.name);
    EXPECT_EQ(g->faction, e.faction);
    EXPECT_EQ(g->kind, e.kind);
    EXPECT_EQ(g->levelId, e.level);
    EXPECT_EQ(g->position, e.position);
    EXPECT_EQ(g->requiredFlag, e.flag);
    EXPECT_EQ(g->homeTargetId, e.home);
    EXPECT_EQ(g->capacity, e.capacity);
    // The defaults a site leaves alone.
    EXPECT_EQ(g->scatter, 5);
    EXPECT_EQ(g->spawnRadius, 25.0f);
    EXPECT_EQ(g->despawnRadius, 30.0f);
    EXPECT_EQ(g->wealth, 10000u);
    for (const GroupMember& x : g->members) EXPECT_EQ(x.value, 100);
    if (!e.listsGiven) return;
    EXPECT_EQ(membersOf(*g), e.members);
    EXPECT_EQ(offersOf(*g), e.offers);
}

} // namespace factionsites
