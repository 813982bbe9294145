// The orcs: their three caves with ramps both ways and the shaman's tag,
// the groups as the orcs hold them, and the totem's desert cell.
#include "SiteFixture.h"

#include "core/StringUtil.h"
#include "map/MapHash.h"
#include "map/Painting.h"
#include "sites/OrcSites.h"

#include <gtest/gtest.h>

// A named namespace: its using-directive stays out of the other test files
// a unity build puts beside this one.
namespace orcsitestest {

using namespace sitefixture;

TEST(OrcSites, TheCavesLeadUpToTheMouthAndDownToTheLairByRamps)
{
    int stored = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        prepareWorld(game, seed);
        placeOrcs(game, *game.random());
        const MetaMap2& world = *game.worldMap();
        if (world.failed()) {
            // Only a cave whose ramps did not fit refuses the world, and it
            // says which.
            ASSERT_FALSE(world.faults().empty());
            EXPECT_EQ(world.faults()[0].site, "orcs");
            continue;
        }
        ++stored;
        for (int z : {12, 13, 14}) {
            EXPECT_EQ(world.levelMap(z)->width(), 40u);
            EXPECT_EQ(world.levelMap(z)->height(), 40u);
        }
        EXPECT_EQ(waysOf(game, 12), (std::vector<Way>{{rampDownKind, 13}, {rampUpKind, 0}}));
        EXPECT_EQ(waysOf(game, 13), (std::vector<Way>{{rampDownKind, 14}, {rampUpKind, 12}}));
        EXPECT_EQ(waysOf(game, 14), (std::vector<Way>{{rampUpKind, 13}}));
        // The shaman's spot is on the lair's cave floor.
        const SimpleMap& lair = *world.levelMap(14);
        const std::vector<Coord> shaman = tagged(lair, 2);
        ASSERT_FALSE(shaman.empty());
        for (Coord c : shaman) EXPECT_EQ(lair.get(c.x, c.y, 0), unsigned(caveFloorKind));
    }
    EXPECT_GE(stored, 36);
}

TEST(OrcSites, TheGroupsAreTheOrcsTable)
{
    Game game;
    prepareWorld(game, 3);
    placeOrcs(game, *game.random());
    const Coord orcs = game.regionGrid()->orcs, none(-1, -1, 0);
    const Coord totem = game.groups()->byId(87)->position;
    const std::vector<ExpectedGroup> table = {
        {269, "Orcs", 3, groupArmy, -1, orcs, "orcs_aggression", 23, 3,
         join({times(4, m(124, 5)), {m(490, 5), m(491, 5)}}), {}},
        {23, "Orc Lair", 3, groupStronghold, -1, orcs, "orcs_aggression", 0, 4, {m(124, 10)},
         {o(124, 500, 9), o(125, 500, 11)}},
        {24, "Orc Dungeon 1", 3, groupStronghold, 12, none, "", 0, 10, {m(124, 20)},
         {o(490, 500, 15), o(124, 500, 14), o(125, 500, 16)}},
        {25, "Orc Dungeon 2", 3, groupStronghold, 13, none, "", 0, 10, {m(124, 17)},
         {o(490, 500, 26), o(491, 500, 26), o(124, 500, 19), o(125, 500, 21), o(128, 500, 24)}},
        {26, "Orc Dungeon 3", 3, groupStronghold, 14, none, "", 0, 10,
         {m(128, 30), m(128, 30), m(103, 35, 2), m(127, 35)},
         {o(490, 500, 30), o(491, 500, 30), o(513, 500, 30), o(124, 500, 22), o(125, 500, 28), o(128, 500, 28)}},
        {87, "Totem", 0, groupPassive, -1, totem, "", 0, 10, {m(264, 1)}, {}},
    };
    for (const ExpectedGroup& e : table) expectGroup(game, e);
    // Nothing else: the army never recruits, having no offers.
    int groups = 0;
    for (int id = 1; id < int(game.groups()->size()); ++id)
        if (game.groups()->byId(id) && game.groups()->byId(id)->id != 0) ++groups;
    EXPECT_EQ(groups, 6);
}

// The totem's search is the builder's last draw: of two builds from one
// state, one with every desert cell near a used position and one with no
// used positions at all, the crowded one takes its 30th cell, the other its
// first, and 29 more draws after the first lead to the crowded one's cell.
TEST(OrcSites, TheTotemStandsFarFromTheUsedPositionsOrOnTheLastTry)
{
    auto build = [](std::vector<Coord> used) {
        auto game = std::make_unique<Game>();
        prepareWorld(*game, 7);
        game->regionGrid()->usedPositions = std::move(used);
        placeOrcs(*game, *game->random());
        return game;
    };
    std::vector<Coord> everywhere;
    for (int x = 0; x < 96; x += 12)
        for (int y = 0; y < 96; y += 12) everywhere.push_back(Coord(x, y, 0));

    const auto crowded = build(everywhere);
    const auto empty = build({});
    Random rest = *empty->random();
    Coord last;
    for (int i = 1; i < 30; ++i) last = randomCellOfTile(*empty->worldMap()->levelMap(0), rest, desertKind);
    EXPECT_EQ(crowded->groups()->byId(87)->position, last);
    EXPECT_TRUE(rest == *crowded->random());
    EXPECT_FALSE(farFromAll(last, everywhere, 25.0f));

    // With room in the desert the totem keeps 25 from every used position,
    // on desert, and the same seed puts it on the same cell; the position
    // is not taken into the used list.
    const std::vector<Coord> some = {Coord(55, 55, 0), Coord(50, 90, 0)};
    const auto a = build(some), b = build(some);
    const Coord totem = a->groups()->byId(87)->position;
    EXPECT_EQ(a->worldMap()->levelMap(0)->get(totem.x, totem.y, 0), unsigned(desertKind));
    EXPECT_TRUE(farFromAll(totem, some, 25.0f));
    EXPECT_EQ(b->groups()->byId(87)->position, totem);
    EXPECT_EQ(a->regionGrid()->usedPositions, some);
    for (int z : {12, 13, 14})
        EXPECT_EQ(levelHash(*a->worldMap()->levelMap(z)), levelHash(*b->worldMap()->levelMap(z))) << z;
}

} // namespace orcsitestest
