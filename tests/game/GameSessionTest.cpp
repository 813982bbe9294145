// The session object as the main loop uses it: fresh state, the new-game
// choices, the start of a preparation, and replacing a running session with
// the things of its world.
#include "entity/EntityTypeTable.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/SessionListener.h"

#include <gtest/gtest.h>

// The values checked here are also those that a session returns to when a fresh one is assigned
// over it.
TEST(GameSession, FreshSessionIsOnTheMainMenu)
{
    Game g;
    EXPECT_EQ(g.state(), SessionState::MainMenu);
    EXPECT_EQ(g.difficulty(), 1);
    EXPECT_EQ(g.role(), 0);
    EXPECT_EQ(g.startStep(), 0);
    EXPECT_EQ(g.startRetries(), 0u);
    EXPECT_EQ(g.saveName(), "");
    EXPECT_FALSE(g.heroCanAct());
}

// The stored avatar stays within 523 to 540: 522 becomes 523 and 541 becomes 540, while a number
// inside the range is kept as it is.
TEST(GameSession, AvatarIsClampedToTheAvatarTypes)
{
    struct Case {
        int asked;
        int stored;
    };
    for (Case c : {Case{0, 523}, Case{522, 523}, Case{523, 523}, Case{531, 531}, Case{540, 540}, Case{541, 540},
                   Case{-5, 523}, Case{100000, 540}}) {
        Game g;
        g.setAvatar(c.asked);
        EXPECT_EQ(g.avatar(), c.stored) << c.asked;
    }
}

// A new game only enters Preparing here and keeps its choices. A load that cannot be read fails
// inside start itself, yet keeps the name it was asked for.
TEST(GameSession, StartPreparesANewGameAndFailsAnUnreadableLoad)
{
    Game g;
    g.setRole(2);
    g.setDifficulty(7);
    g.start("");
    EXPECT_EQ(g.state(), SessionState::Preparing);
    EXPECT_EQ(g.role(), 2);
    EXPECT_EQ(g.difficulty(), 7);

    Game load;
    load.start("/orvy2save_4");
    EXPECT_EQ(load.state(), SessionState::LoadFailed);
    EXPECT_EQ(load.saveName(), "/orvy2save_4");
}

TEST(GameSession, AssigningAFreshSessionResetsEverything)
{
    Game g;
    g.setRole(3);
    g.setAvatar(530);
    g.start("/orvy2save_1");
    // The position and the drawn turn differ from a fresh session's, so the checks below show that
    // the assignment really cleared them.
    g.rememberPosition(Coord(4, 5, 1));
    g.setLastDrawnTurn(12);
    g = Game();
    EXPECT_EQ(g.state(), SessionState::MainMenu);
    EXPECT_EQ(g.role(), 0);
    EXPECT_EQ(g.saveName(), "");
    EXPECT_FALSE(g.recentlyVisited(Coord(4, 5, 1)));
    EXPECT_EQ(g.lastDrawnTurn(), 0);
}

TEST(GameSession, ClockAndRedraw)
{
    Game g;
    g.advanceClock(40);
    g.advanceClock(25);
    EXPECT_EQ(g.elapsedMs(), 65);
    g.setLastDrawnTurn(9);
    g.invalidateView();
    EXPECT_EQ(g.lastDrawnTurn(), 0);
}

// Twenty-one positions are remembered, x from 0 to 20, so the first is pushed out and 1 to 20
// remain. The check before the loop shows that an empty history does not match the origin.
TEST(GameSession, RecentPositionsKeepTheLastTwenty)
{
    Game g;
    EXPECT_FALSE(g.recentlyVisited(Coord(0, 0, 0)));
    for (int i = 0; i < 21; ++i)
        g.rememberPosition(Coord(i, 1, 0));
    EXPECT_FALSE(g.recentlyVisited(Coord(0, 1, 0)));
    EXPECT_TRUE(g.recentlyVisited(Coord(1, 1, 0)));
    EXPECT_TRUE(g.recentlyVisited(Coord(20, 1, 0)));
    EXPECT_FALSE(g.recentlyVisited(Coord(20, 1, 1))); // the level counts
}

namespace {

// Handles count up from 1, so each call gets a different one and no image is read.
ImageHandle sessionLoader(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

struct Listener final : QuietSessionListener {
    std::vector<std::string> messages;
    void message(const std::string& text) override { messages.push_back(text); }
};

} // namespace

TEST(GameSession, ReplacingASessionRebindsItsThingsAndKeepsTheListener)
{
    setTypeImageLoader(&sessionLoader);
    buildTypeTable();
    // Declared before the sessions that point to it, so it is destroyed after them.
    Listener screens;
    Game game;
    game.world()->setListener(&screens);
    Thing* hero = game.things()->create(2, 1);
    ASSERT_NE(hero, nullptr);
    game.setPlayer(hero);
    game.things()->create(61, 2);

    // The things keep their addresses, so the hero pointer stays valid, but their links to world
    // and container must be turned to the new owner.
    Game moved(std::move(game));
    EXPECT_EQ(moved.player(), hero);
    EXPECT_EQ(hero->world(), moved.world());
    EXPECT_EQ(hero->container(), moved.things());
    EXPECT_EQ(game.things()->size(), 0u);

    // The fresh session a running one is replaced by keeps telling the same
    // screens.
    game = std::move(moved);
    EXPECT_EQ(hero->world(), game.world());
    // The hero goes with the old session's things, so the pointer must not be used after this.
    // Only the listener is carried over.
    game = Game();
    EXPECT_EQ(game.things()->size(), 0u);
    EXPECT_EQ(game.player(), nullptr);
    EXPECT_EQ(game.state(), SessionState::MainMenu);
    game.world()->message("hello");
    EXPECT_EQ(screens.messages, std::vector<std::string>{"hello"});
}
