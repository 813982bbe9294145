// The frame's way check names the links a level must have, and a level at
// fault leaves the site's name, the level and the way with the world.
#include "game/Game.h"
#include "levels/LevelBuilder.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A rock level with a way up to the overland and, when down is not -1, a
// way down to it.
LevelCall stairs(int down)
{
    return [down](SimpleMap& m, Random&, const Game&) {
        m.fill(unsigned(rockKind));
        putWay(m, Coord(2, 2, 0), upStairKind, 0);
        if (down >= 0) putWay(m, Coord(9, 9, 0), downStairKind, down);
    };
}

TEST(SiteWays, ALevelOneWayShortFailsTheWorldAndSaysWhere)
{
    struct Case {
        const char* name;
        int down;  // the way down the level got
        WayCheck check;
        std::string fault;  // "" for none
    };
    const std::vector<Case> cases = {
        {"both links", 41, linksTo(0, 41), ""},
        {"the way down missing", -1, linksTo(0, 41), "crypt, level 40, way to 41: no way"},
        {"the way down leads elsewhere", 42, linksTo(0, 41), "crypt, level 40, way to 41: no way"},
        {"the count right, a link missing", 42, portals(2).to(0, 41), "crypt, level 40, way to 41: no way"},
        {"the links right, the count not", 41, portals(3).to(0, 41), "crypt, level 40: 2 ways, 3 wanted"},
        {"a count alone", -1, portals(2), "crypt, level 40: 1 way, 2 wanted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        SiteBuild site(game, *game.random(), "crypt");
        site.buildLevel({40, 20, sameRemaps, stairs(c.down), c.check});
        const MetaMap2& world = *game.worldMap();
        EXPECT_EQ(world.levelMap(40)->width(), 20u);
        EXPECT_EQ(world.failed(), !c.fault.empty());
        if (c.fault.empty()) continue;
        ASSERT_EQ(world.faults().size(), 1u);
        EXPECT_EQ(describeFault(world.faults()[0]), c.fault);
    }
}

TEST(SiteWays, ABuilderThatGaveUpIsNamedToo)
{
    Game game;
    SiteBuild site(game, *game.random(), "orc lair");
    site.buildLevel({12, 20, sameRemaps, [](SimpleMap& m, Random&, const Game&) { m.setFailed(); }, linksTo(0)});
    ASSERT_EQ(game.worldMap()->faults().size(), 1u);
    EXPECT_EQ(describeFault(game.worldMap()->faults()[0]), "orc lair, level 12: the level builder gave up");
    EXPECT_EQ(game.worldMap()->levelMap(12)->width(), 0u);
}

} // namespace
