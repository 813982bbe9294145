// The hero's view: whatever moves the hero or takes him to another level
// leaves isInView answering what he sees from where he now stands, and a
// castle picture of which he sees one cell counts as in view whole.
#include "SaveTestWorld.h"
#include "../core/TempVfs.h"
#include "entity/ActionCodes.h"
#include "map/LineOfSight.h"
#include "map/TileKindIds.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace savetest;

namespace {

// The first kind that hides what lies behind it and is no castle piece.
unsigned opaqueKind()
{
    for (unsigned kind = 1; kind < 300; ++kind)
        if (!isTileSeeThrough(kind) && !World::isCastleTile(kind)) return kind;
    return 0;
}

// Every cell of the view around the hero, and a ring just outside it, is in
// view exactly when the hero sees it (there is no castle in these scenes).
void expectViewIsSight(Game& g)
{
    const Coord hero = g.player()->position();
    int seen = 0, hidden = 0;
    for (int dx = -10; dx <= 10; ++dx)
        for (int dy = -9; dy <= 9; ++dy) {
            const Coord w = hero.add(dx, dy, 0);
            const SimpleMap* level = g.worldMap()->levelMap(w.z);
            const bool inBox = std::abs(dx) <= 9 && std::abs(dy) <= 8;
            const bool sight = inBox && level && level->isInside(w.x, w.y, w.z) &&
                               hasLineOfSight(*g.worldMap(), hero, w, false);
            EXPECT_EQ(g.isInView(w), sight) << "offset " << dx << "," << dy;
            (sight ? seen : hidden)++;
        }
    EXPECT_GT(seen, 0);
    EXPECT_GT(hidden, 0);
    EXPECT_FALSE(g.isInView(hero.add(0, 0, 1))) << "another level is never in view";
}

class HeroView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareTables(); }
    void SetUp() override
    {
        connect(game);
        newGame(game);
        wall = opaqueKind();
        ASSERT_NE(wall, 0u);
        // Walls by the hero's first place and by the far end of the portal,
        // so that some cells of each view are hidden.
        const Coord hero = game.player()->position();
        for (int dy = -3; dy <= 2; ++dy) game.worldMap()->set(hero.x + 3, hero.y + dy, 0, wall);
        for (int dx = 2; dx <= 6; ++dx) game.worldMap()->set(portalBack.x + dx, portalBack.y + 2, 2, wall);
        game.updateVisibility();
    }
    TempVfs vfs;
    Game game;
    unsigned wall = 0;
};

TEST_F(HeroView, EveryWayTheHeroMovesLeavesTheViewWhatHeSees)
{
    struct Move {
        std::string name;
        std::function<void(Game&)> run;
    };
    const std::vector<Move> moves = {
        {"a new game", [](Game&) {}},
        {"a step east", [](Game& g) { ASSERT_TRUE(g.perform(actionStepEast, nullptr, Coord())); }},
        {"a step south-west", [](Game& g) { ASSERT_TRUE(g.perform(actionStepSouthWest, nullptr, Coord())); }},
        {"put down elsewhere (knocked back, swapped, scripted)",
         [](Game& g) { g.player()->setPosition(g.player()->position().add(-4, 5, 0)); }},
        {"placed without a move record", [](Game& g) { g.player()->placeAt(g.player()->position().add(6, -2, 0)); }},
        {"through the portal to level 2",
         [](Game& g) {
             g.player()->setPosition(portalCell.add(-1, 0, 0));
             ASSERT_TRUE(g.takePortal(g.player(), portalCell));
             ASSERT_EQ(g.player()->position().z, 2);
         }},
        {"teleported across level 2",
         [](Game& g) {
             g.player()->setPosition(portalBack.add(1, 1, 0));
             ASSERT_TRUE(g.perform(actionEnterArea, nullptr, portalBack.add(4, 5, 0)));
         }},
        {"back through the portal", [](Game& g) {
             g.player()->setPosition(portalBack.add(0, 1, 0));
             ASSERT_TRUE(g.takePortal(g.player(), portalBack));
             ASSERT_EQ(g.player()->position().z, 0);
         }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        m.run(game);
        if (HasFatalFailure()) return;
        expectViewIsSight(game);
    }
}

TEST_F(HeroView, ALoadedGameSeesFromTheSavedPlace)
{
    game.player()->setPosition(game.player()->position().add(1, 0, 0));
    ASSERT_TRUE(game.save(false));
    Game loaded;
    connect(loaded);
    runStart(loaded, "/orvy2save_2");
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    ASSERT_EQ(loaded.player()->position(), game.player()->position());
    expectViewIsSight(loaded);
}

TEST_F(HeroView, ACastleSeenAtOneCellIsInViewWhole)
{
    ASSERT_FALSE(isTileSeeThrough(unsigned(fairyCastleKind))) << "the scene needs a castle that hides";
    const Coord hero = game.player()->position();
    // A castle row west of the hero: its near cell hides the two behind it.
    for (int dx = -4; dx >= -6; --dx) game.worldMap()->set(hero.x + dx, hero.y, 0, fairyCastleKind);
    // Grass beyond the castle stays hidden.
    game.updateVisibility();
    ASSERT_TRUE(hasLineOfSight(*game.worldMap(), hero, hero.add(-4, 0, 0), false));
    ASSERT_FALSE(hasLineOfSight(*game.worldMap(), hero, hero.add(-6, 0, 0), false));
    EXPECT_TRUE(game.isInView(hero.add(-4, 0, 0)));
    EXPECT_TRUE(game.isInView(hero.add(-5, 0, 0)));
    EXPECT_TRUE(game.isInView(hero.add(-6, 0, 0)));
    EXPECT_FALSE(game.isInView(hero.add(-7, 0, 0)));
    EXPECT_TRUE(game.worldMap()->isSeen(hero.x - 6, hero.y, 0));
}

} // namespace
