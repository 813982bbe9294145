// The scripted playthrough: a new game on a fixed seed, played through the
// session as the screens play it, to each ending a player can reach. The
// hero walks cell by cell (routes from the map's path search, each step the
// real step action), goes through the ways between the levels, talks by
// walking into people and answers by clicking the conversation screen's
// option cells by their text; the game ends through the story's own end
// check, and the post-game page of the ending is shown. One suite per
// ending, so that CTest runs each in its own process.
//
// Each plan is a table of steps; the driver counts the hero's actions (the
// steps and waits that take a turn, the bumps, the casts) and the clicks,
// and prints both at the end.
#include "UiTestSupport.h"
#include "core/Random.h"
#include "core/TextCatalogue.h"
#include "entity/EntityTypeTable.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/ThingContainer.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "game/SessionListener.h"
#include "map/MetaMap2.h"
#include "map/PathSearch.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"
#include "score/GameSummary.h"
#include "sites/SiteBuilders.h"
#include "story/Conversation.h"
#include "story/StoryInstall.h"
#include "ui/ConversationScreen.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/ScoreScreens.h"
#include "worldgen/WorldBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr unsigned playthroughSeed = 1;

ImageHandle playthroughImages(const std::string&)
{
    static ImageHandle next = 0;
    return ++next;
}

// The message log's lines as they come.
std::vector<std::string>& loggedLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void logLine(const std::string& text) { loggedLines().push_back(text); }

// What the session tells the screens: the conversation opens in the real
// conversation screen, as the program's desk opens it.
struct PlaythroughScreens final : SessionListener {
    Game* game = nullptr;
    std::uint32_t opened = 0;
    bool traded = false;
    void message(const std::string&) override {}
    void closeAllDialogs() override { ::closeAllDialogs(); }
    void setPostgameText(const std::string& text) override
    {
        if (Dialog* d = getDialog("postgame"))
            if (DialogCell* c = d->findCell("text", 0)) c->setText(text);
    }
    void setScoreKiller(int) override {}
    void startProgress(int, const std::string&) override {}
    void enterPlay(int) override {}
    void startAbandoned(const std::string&) override {}
    void openConversation(Thing& person, int node) override
    {
        opened = person.id();
        openConversationPanel(*game, person, node);
    }
    void openTradeView() override { traded = true; }
};

// The steps a plan is written in.
enum class Do {
    travel,  // through the ways, level after level, to the level arg
    talk,    // walk up to the nearest person of type arg on the level and into him
    say,     // click the option with the text
    leave,   // close the conversation (the screen's escape)
};

struct Step {
    Do what;
    int arg;
    const char* text;
};

std::string describe(const Step& s)
{
    switch (s.what) {
    case Do::travel: return "travel to level " + std::to_string(s.arg);
    case Do::talk: return "talk to type " + std::to_string(s.arg);
    case Do::say: return std::string("say \"") + s.text + "\"";
    case Do::leave: return "leave the conversation";
    }
    return "?";
}

class StoryDriver {
public:
    explicit StoryDriver(Game& game) : game_(game) {}

    long actions() const { return actions_; }
    long clicks() const { return clicks_; }
    std::string failure;

    bool run(const Step& s)
    {
        switch (s.what) {
        case Do::travel: return travel(s.arg);
        case Do::talk: return talk(s.arg);
        case Do::say: return say(s.text);
        case Do::leave: return leave();
        }
        return false;
    }

    // ---- walking
    bool fail(const std::string& why)
    {
        if (failure.empty()) failure = why;
        return false;
    }

    Thing* hero() const { return game_.player(); }

    bool passable(int kind) const { return !isPortalTile(kind) && hero()->canEnterTile(kind); }

    // A route over the level as it stands from the hero's cell to goal.
    bool route(Coord goal, Path& out) const
    {
        const Coord at = hero()->position();
        PathSearch search;
        search.setMap(game_.worldMap()->levelMap(at.z));
        search.setStepLimit(200000);
        for (std::size_t k = 0; k < tileTypeTable.size(); ++k)
            if (passable(int(k))) search.addPassable(int(k));
        search.setStart(IntPair(at.x, at.y));
        search.setGoal(IntPair(goal.x, goal.y));
        if (!search.run()) return false;
        out = search.foundPath();
        return true;
    }

    // One hero action through the session, as a key press makes it.
    bool act(ActionCode code)
    {
        if (game_.state() != SessionState::Playing) return false;
        ++actions_;
        screens().opened = 0;
        const bool done = game_.perform(code, nullptr, Coord());
        // Walking into a passer-by opens his conversation or his goods: the
        // player closes it and goes on.
        if (screens().opened && !wantTalk_) leave();
        screens().traded = false;
        game_.setMerchant(nullptr);
        return done;
    }

    // A hostile creature beside the hero: it is fought first.
    Thing* adjacentFoe() const
    {
        const Coord at = hero()->position();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Thing* t = game_.things()->findAt(at.add(dx, dy, 0), kindCreature);
                if (t && t != hero() && t->isLive() && !t->isChestType() && !t->isSpecialFixtureType() &&
                    t->typeId() != 242 && hero()->relation(t, true) == relationHostile)
                    return t;
            }
        return nullptr;
    }

    bool fightBeside()
    {
        Thing* foe = adjacentFoe();
        if (!foe) return false;
        hero()->setTarget(foe);
        act(actionAttack);
        return true;
    }

    // Walks until the hero stands within one cell of goal (on goal when
    // exact), fighting what attacks on the way.
    bool walkNear(Coord goal, bool exact)
    {
        for (int tries = 0; tries < 200; ++tries) {
            const Coord at = hero()->position();
            if (at.z != goal.z) return fail("the hero left the level on the way");
            if (exact ? at == goal : at.isWithinOne(goal)) return true;
            Path path;
            Coord end = goal;
            if (!exact && !findApproach(goal, end)) return fail("no cell to stand on beside the goal");
            if (!route(end, path)) return fail("no route to (" + std::to_string(end.x) + "," + std::to_string(end.y) + ")");
            bool blocked = false;
            for (unsigned i = 1; i < path.size() && !blocked; ++i) {
                if (game_.state() != SessionState::Playing) return fail("the game ended on the way");
                while (fightBeside())
                    if (game_.state() != SessionState::Playing) return fail("the hero fell on the way");
                const Coord here = hero()->position();
                const Coord next = path.at(i);
                if (!(path.at(i - 1) == Coord(here.x, here.y, 0))) {
                    blocked = true;
                    break;
                }
                act(game_.actionCodeToward(Coord(next.x - here.x, next.y - here.y, 0)));
                const Coord now = hero()->position();
                if (now.z != here.z) return fail("a way took the hero off the level");
                if (!(now.x == next.x && now.y == next.y)) {
                    // Someone in the way: round him, or a turn for him to
                    // move on.
                    const ActionCode side = game_.freeStepCodeToward(now, goal, hero());
                    act(side != actionNone ? side : actionWait);
                    blocked = true;
                }
                if (exact ? now == goal : now.isWithinOne(goal)) return true;
            }
        }
        return fail("the walk never arrived");
    }

    // The walkable cell beside goal the route can reach, nearest the hero.
    bool findApproach(Coord goal, Coord& end) const
    {
        const Coord at = hero()->position();
        const SimpleMap* level = game_.worldMap()->levelMap(goal.z);
        bool found = false;
        float best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (!dx && !dy) continue;
                const Coord c = goal.add(dx, dy, 0);
                if (!level->isInside(c.x, c.y, 0) || !passable(int(level->tileInside(c.x, c.y)))) continue;
                if (c != at && game_.things()->findAt(c, kindCreature)) continue;
                Path p;
                if (c != at && !route(c, p)) continue;
                const float d = c.distance(at);
                if (!found || d < best) {
                    found = true;
                    best = d;
                    end = c;
                }
            }
        return found;
    }

    // ---- the ways between the levels
    // Ways out of a level by the level each leads to (first found cell).
    std::map<int, Coord> waysOf(int z) const
    {
        std::map<int, Coord> ways;
        const SimpleMap* m = game_.worldMap()->levelMap(z);
        if (!m) return ways;
        for (int x = 0; x < int(m->width()); ++x)
            for (int y = 0; y < int(m->height()); ++y) {
                if (!isPortalTile(int(m->tileInside(x, y)))) continue;
                const int target = int(m->getSecond(x, y, 0));
                if (target < 0 || target >= MetaMap2::levelCount || target == z) continue;
                if (ways.count(target)) continue;
                if (game_.worldMap()->findPortal(target, z).x < 0) continue;
                ways.emplace(target, Coord(x, y, z));
            }
        return ways;
    }

    const std::map<int, Coord>& ways(int z)
    {
        auto found = waysCache_.find(z);
        if (found == waysCache_.end()) found = waysCache_.emplace(z, waysOf(z)).first;
        return found->second;
    }

    // The levels to pass, in order, from the hero's level to target.
    std::vector<int> levelRoute(int target)
    {
        const int from = hero()->position().z;
        std::map<int, int> parent{{from, from}};
        std::deque<int> open{from};
        while (!open.empty() && !parent.count(target)) {
            const int z = open.front();
            open.pop_front();
            for (const auto& [next, cell] : ways(z))
                if (!parent.count(next)) {
                    parent[next] = z;
                    open.push_back(next);
                }
        }
        std::vector<int> levels;
        if (!parent.count(target)) return levels;
        for (int z = target; z != from; z = parent[z]) levels.insert(levels.begin(), z);
        return levels;
    }

    bool travel(int target)
    {
        const std::vector<int> levels = levelRoute(target);
        if (levels.empty() && hero()->position().z != target) return fail("no way leads to level " + std::to_string(target));
        for (int next : levels) {
            const int z = hero()->position().z;
            const Coord way = ways(z).at(next);
            if (!walkNear(way, false)) return false;
            const Coord at = hero()->position();
            act(game_.actionCodeToward(Coord(way.x - at.x, way.y - at.y, 0)));
            if (hero()->position().z != next)
                return fail("the way from level " + std::to_string(z) + " to " + std::to_string(next) + " refused the hero");
        }
        return true;
    }

    // ---- talking
    Thing* nearest(int type) const
    {
        const Coord at = hero()->position();
        Thing* best = nullptr;
        for (const auto& t : game_.things()->list()) {
            if (!t || t->isRemoved() || !t->isLive() || int(t->typeId()) != type) continue;
            if (t->position().z != at.z || t->container() != game_.things()) continue;
            if (!best || t->position().distance(at) < best->position().distance(at)) best = t.get();
        }
        return best;
    }

    bool talk(int type)
    {
        if (isDialogOpen("conversation")) leave();
        Thing* person = nearest(type);
        if (!person) return fail("nobody of type " + std::to_string(type) + " on level " + std::to_string(hero()->position().z));
        for (int tries = 0; tries < 20; ++tries) {
            if (!walkNear(person->position(), false)) return false;
            const Coord at = hero()->position(), p = person->position();
            if (!at.isWithinOne(p)) continue;
            wantTalk_ = true;
            act(game_.actionCodeToward(Coord(p.x - at.x, p.y - at.y, 0)));
            wantTalk_ = false;
            if (screens().opened == person->id() && isDialogOpen("conversation")) return true;
            if (game_.state() != SessionState::Playing) return true;
        }
        return fail("type " + std::to_string(type) + " would not talk");
    }

    bool say(const char* text)
    {
        Dialog* d = getDialog("conversation");
        if (!d || !isDialogOpen("conversation")) return fail(std::string("no conversation to say \"") + text + "\" in");
        for (int k = 1; k <= optionCellCount; ++k) {
            DialogCell* c = d->findCell(optionCellName(k), 0);
            if (c && (c->type == cellButton || c->type == cellChoice) && c->text == text) {
                ++clicks_;
                onConversationClick(game_, *c);
                return true;
            }
        }
        std::string shown;
        if (DialogCell* t = d->findCell("text", 0)) shown = t->text;
        return fail(std::string("no option \"") + text + "\" on the page: " + shown);
    }

    bool leave()
    {
        closeAllDialogs();
        game_.setConversationNode(0);
        return true;
    }

    PlaythroughScreens& screens() { return *screens_; }
    void setScreens(PlaythroughScreens* s) { screens_ = s; }

private:
    Game& game_;
    PlaythroughScreens* screens_ = nullptr;
    long actions_ = 0;
    long clicks_ = 0;
    bool wantTalk_ = false;
    std::map<int, std::map<int, Coord>> waysCache_;
};

// A new game on the fixed seed, started as the title screens start one.
class Playthrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::useBuiltScreens();
        // The behaviour rules and the effects draw from the process-wide
        // generator: seeded too, so that the run repeats.
        globalRandom()->seed(playthroughSeed);
        prepareWorldGenerator();
        setTypeImageLoader(&playthroughImages);
        buildTypeTable();
        screens.game = &game;
        game.setListener(&screens);
        game.setBuilders(&siteBuilders());
        installStory(game);
        game.setRequestedSeed(playthroughSeed);
        game.setRole(1);
        game.setDifficulty(4);
        game.setAvatar(523);
        ASSERT_TRUE(runStartToPlay(game));
        ASSERT_NE(game.player(), nullptr);
        driver.setScreens(&screens);
        loggedLines().clear();
        messageLog().setEcho(&logLine);
    }
    void TearDown() override
    {
        messageLog().setEcho(nullptr);
        leaveScoreSession();
        closeAllDialogs();
        game.setListener(nullptr);
    }

    // Runs the plan step by step; stops at the first step that fails.
    void play(const std::vector<Step>& plan)
    {
        for (std::size_t i = 0; i < plan.size(); ++i) {
            ASSERT_EQ(game.state(), SessionState::Playing) << "before step " << i + 1 << ": " << describe(plan[i]);
            ASSERT_TRUE(driver.run(plan[i])) << "step " << i + 1 << ": " << describe(plan[i]) << ": " << driver.failure
                                             << " (hero at " << game.player()->position().x << ","
                                             << game.player()->position().y << "," << game.player()->position().z << ")";
            const Coord at = game.player()->position();
            std::printf("  %2zu %-72s actions %5ld, clicks %3ld, hero at (%d,%d,%d)\n", i + 1, describe(plan[i]).c_str(),
                        driver.actions(), driver.clicks(), at.x, at.y, at.z);
        }
    }

    // The game has ended in the ending of kind and its post-game page shows.
    void expectEnding(int kind, const char* name)
    {
        ASSERT_EQ(game.state(), SessionState::Ended);
        EXPECT_EQ(endingKind(*game.questFlags()), kind);
        EXPECT_NE(std::find(loggedLines().begin(), loggedLines().end(), "The end."), loggedLines().end());
        fillGameSummary(game);
        Dialog* page = getDialog("postgame");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findCell("label", 0)->text, postgameText(kind, 0));
        EXPECT_EQ(page->findCell("text", 0)->text, postgameText(kind, 3));
        EXPECT_FALSE(postgameText(kind, 3).empty());
        std::printf("playthrough: ending %d (%s, \"%s\") on seed %u in %ld actions and %ld clicks, world time %d\n", kind,
                    name, postgameText(kind, 0).c_str(), playthroughSeed, driver.actions(), driver.clicks(),
                    game.worldTime());
    }

    PlaythroughScreens screens;
    Game game;
    StoryDriver driver{game};
};

// The way every ending begins: the dying teacher in the glade, then the
// fairies behind his house and Xaschi in their castle, who sends the hero
// to the council and to Katorai.
const std::vector<Step> openingPlan = {
    {Do::talk, 3, nullptr},    // Atharus, dying beside his house
    {Do::leave, 0, nullptr},
    {Do::travel, 36, nullptr}, // the fairy ring: the fairies' glade
    {Do::travel, 37, nullptr}, // the castle gate
    {Do::talk, 153, nullptr},  // Xaschi: met_xaschi
    {Do::say, 0, "What can I do against the cult?"},
    {Do::say, 0, "And what of the cult itself? Where does its power come from?"}, // heard_about_katorai
    {Do::say, 0, "Where can I find this Katorai?"},                                // got_xaschi_hermit_info
    {Do::say, 0, "Where is his grotto?"},
    {Do::say, 0, "Thank you."},
};

class PlaythroughFairies : public Playthrough {};

TEST_F(PlaythroughFairies, TheHeroStaysWithTheFairies)
{
    std::vector<Step> plan = openingPlan;
    for (const Step& s : std::vector<Step>{
             {Do::talk, 153, nullptr},
             {Do::say, 0, "I want to stay here with you, for ever."},
             {Do::say, 0, "Yes. I stay with the fairies. (This ends the game.)"}, // fairy_stay_with_them
         })
        plan.push_back(s);
    play(plan);
    EXPECT_TRUE(game.questFlags()->get("teacher_dead"));
    EXPECT_TRUE(game.questFlags()->get("met_fairy"));
    EXPECT_TRUE(game.questFlags()->get("heard_about_katorai"));
    expectEnding(4, "staying with the fairies");
}

} // namespace
