// The scripted playthrough: a new game on each of five seeds, played
// through the session as the screens play it, toward each ending a player
// can reach. The hero walks cell by cell (routes from the map's path
// search, each step the real step action), goes through the ways between
// the levels, talks by walking into people and answers by clicking the
// conversation screen's option cells by their text; the game ends through
// the story's own end check, and the post-game page of the ending is shown.
// One suite per ending, so that CTest runs each in its own process.
//
// Each plan is a table of steps; the driver counts the hero's actions (the
// steps and waits that take a turn, the bumps, the searches, the casts, the
// pick-ups and drops) and the clicks, and prints them with the hero's level
// on arriving at each level, the potions and meals used, the gold earned
// and spent, the gear worn at the end and the hit points that came from
// the driver's hand (none: the test fails otherwise).
//
// The hero plays with a player's means only. On the talents page he gives
// all three priorities to close combat (it rates his blows, his parries and
// the weapon's bite alike); his scrolls go into the wand. Before the snake
// cave he goes down the Monain mine, an easier site, to grow; still holding
// the sword he started with, he asks Xaschi for a Crystal of Return (a way
// home for an ill-armed hero) and takes the mine's gold back to Relem's
// merchants. In a town he goes round its merchants. At a merchant he buys a
// Lightning scroll first when one is on sale (the hole's chest then stays
// shut), sells spare gear, buys the best piece he can pay for in each
// place, the gems that charge his spells and healing potions; he puts on
// better gear he picks up (a bow never: he fights at close quarters). He
// reads the recipe screen for the herbs of the healing and regeneration
// potions, picks up those he sees near his way and brews the potions as the
// screen offers them. Below three fifths of his hit points he drinks a
// healing potion or eats; before a hard fight (several foes, or one above
// his level) he drinks strength and casts his spells; hurt with no foe
// beside him he rests (struck from afar, he goes for the nearest foe in
// sight instead); at half his hit points with nothing to drink he leaves
// the level by the way he came, rests and comes back, or steps back the way
// he walked; a level he ran through is no refuge. Followed out so, not on a
// run and with two fifths of his hit points still left, he stuns whoever
// came after him when Stun is in his wand, and goes on out by the way he
// came to that level, to rest there. A foe he cannot bring down in 150
// blows he leaves standing and walks past. A hidden door his search has
// opened he holds from the cell he searched from: while more
// foes would stand beside him one step on than beside him there, he waits
// for them to come to him through it one at a time. Through the cavern's
// elemental levels, and the armours' second level under the teacher's
// house, he runs, whole when he sets out: he strikes only a foe that
// stands in his path, and neither rests nor gathers on the way. A hero
// whose purse has passed 1,000 gold by the cavern (the road has cost him
// little) first asks Xaschi for a Crystal of Return, and once the cavern's
// obelisk is broken the crystal takes him home to the fairies' glade
// rather than back past the fire elementals, whose Flamegrip burns a
// runner from afar (where it is blocked, or with none, he runs back out
// as he came). Carrying a crystal after the ruins' obelisk, he runs back
// only as far as the first level it works on and goes home by it, past the
// golems its breaking wakes, and home beside her castle he asks Xaschi for
// another. Before the armours' road he buys a Scroll of
// Stun in Relem's hall, and round the hall and the town the gems of its tier, Potions of Recharge and Potions
// of Focus where they are sold; he takes the Potions of Recharge lying on
// the road's first level. From the road's last level on he runs and slips
// past his foes: each foe that comes beside him he stuns, the strongest
// first (a stunned foe forgets who struck it, so it strikes only when
// struck; Focus drunk first), he strikes none that is stunned nor bumps into one, strikes only
// an unstunned foe in his path once the wand is dry, and refills the wand
// from a gem or a Recharge potion; a cell he makes for where a stunned foe
// stands boxed in (no free cell beside it) he does not wait for: beside
// it he searches from where he stands; below half his hit points, within
// nine steps of where he is going and his next step free, he stuns no more
// and runs for it. Setting out on that level with three Stun charges or
// fewer and no gem of Stun's tier, he makes each cast count: with no foe
// beside him he stuns the nearest coming at him within three cells (a stun
// cast at a foe not beside him bites harder), and where the cell he would
// search from for a hidden door is held by a foe, he searches from where
// he stands rather than wait among stunned foes for it to move. The
// quartz for Lightning stays in his pack until the pool is empty at an
// obelisk (the cavern's fire elementals drain what the wand holds).
//
// The driver never heals the hero by hand, nor sets a flag, a hit point or
// an item: a run whose hero falls ends at that fight, and the test names
// the fight it expects. The puzzles are solved from what the game shows a
// player: Katorai's word on the ruins' hall (the gems' kinds name the safe
// rows, the western gem's column is safe) with the gems lying there, the
// book in the gem ring, and in the map room the quartz on the mark that
// lies from Relem's mark (the amber) as the snake cave lies from Relem on
// the land.
//
// The driver itself is PlaythroughDriver.h/.cpp; this file holds the plans
// and the suites.
#include "PlaythroughDriver.h"
#include "StoryGameStart.h"
#include "UiTestSupport.h"
#include "core/AddressChecker.h"
#include "entity/QuestFlagIndex.h"
#include "game/Game.h"
#include "game/MessageLog.h"
#include "score/GameSummary.h"
#include "story/StoryInstall.h"
#include "ui/Dialog.h"
#include "ui/DialogManager.h"
#include "ui/ScoreScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using playthrough::describeStep;
using playthrough::logPlaythroughLine;
using playthrough::PlayDo;
using playthrough::playthroughLog;
using playthrough::PlaythroughScreens;
using playthrough::PlayStep;
using playthrough::StoryDriver;

// The seed of the run under way (the fixture sets it).
unsigned playthroughSeed = 1;

// What a run is expected to reach: an ending, or the fight where the hero
// falls (the foe's name, its level and the level of the world it stands on).
struct RunEnd {
    int ending;
    const char* foe;
    unsigned foeLevel;
    int worldLevel;
    int obelisks;     // the outer obelisks broken before the fall
    const char* why;  // what the game's rules put there
};

// The runs of the seeds after the first take the release build only: the
// sanitizer build plays the first seed's three endings.
#ifdef VELTHORNE_ADDRESS_CHECKER
constexpr bool sanitizerBuild = true;
#else
constexpr bool sanitizerBuild = false;
#endif

// A new game on the run's seed, started as the title screens start one.
class Playthrough : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        playthroughSeed = GetParam();
        if (sanitizerBuild && playthroughSeed != 1) GTEST_SKIP() << "the other seeds play in the release build";
        screens.game = &game;
        ASSERT_NO_FATAL_FAILURE(uitest::startStoryGame(game, screens, playthroughSeed));
        driver.setScreens(&screens);
        driver.start();
        playthroughLog().clear();
        messageLog().setEcho(&logPlaythroughLine);
    }
    void TearDown() override
    {
        messageLog().setEcho(nullptr);
        leaveScoreSession();
        closeAllDialogs();
        game.setListener(nullptr);
    }

    // Runs the plan step by step; stops at the first step that fails (a
    // fallen hero ends the run there).
    void play(const std::vector<PlayStep>& plan)
    {
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (game.state() != SessionState::Playing) {
                stoppedAt = "before step " + std::to_string(i + 1) + ": " + describeStep(plan[i]);
                return;
            }
            if (!driver.run(plan[i])) {
                const Coord at = game.player()->position();
                stoppedAt = "step " + std::to_string(i + 1) + ": " + describeStep(plan[i]) + ": " + driver.failure +
                            " (hero at " + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                            std::to_string(at.z) + ")";
                return;
            }
            const Coord at = game.player()->position();
            std::printf("  %2zu %-72s actions %5ld, clicks %3ld, hero level %2u at (%d,%d,%d)\n", i + 1,
                        describeStep(plan[i]).c_str(), driver.actions(), driver.clicks(), game.player()->level(), at.x,
                        at.y, at.z);
        }
    }

    // The figures of the run, whatever its end.
    void report()
    {
        std::printf("playthrough: seed %u: %ld actions, %ld clicks, world time %d; %zu foes left standing\n",
                    playthroughSeed, driver.actions(), driver.clicks(), game.worldTime(), driver.passedBy());
        std::string sites;
        // Piece by piece: gcc 12 takes " " + std::to_string(..) for an
        // overlapping copy (-Wrestrict).
        for (const auto& [level, heroLevel] : driver.siteLevels()) {
            sites += ' ';
            sites += std::to_string(level);
            sites += ':';
            sites += std::to_string(heroLevel);
        }
        std::printf("playthrough: hero level on arriving at each level (level:hero level):%s\n", sites.c_str());
        std::printf("playthrough: %ld potions and %ld meals used, %ld rests, %ld retreats, %ld levels left in a fight,"
                    " %ld remedies picked up; gold earned %ld, spent %ld\n",
                    driver.drinks(), driver.meals(), driver.rests(), driver.retreats(), driver.levelsLeft(), driver.pickedUp(),
                    driver.goldEarned(), driver.goldSpent());
        std::printf("playthrough: %ld herbs picked up, %ld potions brewed\n", driver.herbsPicked(), driver.brewed());
        std::printf("playthrough: gear worn at the end: %s; %ld spells cast in fights; %ld rests broken off by a"
                    " blow from afar\n",
                    driver.gearWorn().c_str(), driver.casts(), driver.shootersAnswered());
        std::printf("playthrough: %ld Stun casts, %ld landed\n", driver.stunsCast(), driver.stunsLanded());
        std::printf("playthrough: heals by hand %ld\n", driver.heals());
        std::printf("playthrough: puzzles: %ld bumps into rubble, %ld earth elementals woken, %ld wrong quartz taken"
                    " in the map room\n",
                    driver.digs(), driver.elementalsWoken(), driver.wrongQuartz());
        if (!stoppedAt.empty()) std::printf("playthrough: the run stopped at %s\n", stoppedAt.c_str());
        if (game.state() == SessionState::Ended && !game.player()->isLive()) {
            const auto& f = driver.lastFight();
            std::printf("playthrough: the hero fell on level %d: hero level %u, %u of %u hit points before the"
                        " blow, gear %s; foe %s of level %u, up to %u hit points a turn\n",
                        f.level, driver.heroLevelAtEnd, driver.heroHpBeforeLastBlow, driver.heroMaxHpAtEnd,
                        driver.gearWorn().c_str(), f.foe.c_str(), f.foeLevel, f.worstTurn);
        }
        EXPECT_EQ(driver.heals(), 0) << "hit points given by the driver's hand";
        // Katorai's word on the hall's rubble is right: digging by it wakes
        // no elemental.
        EXPECT_EQ(driver.elementalsWoken(), 0);
    }

    // The run reached what it is expected to reach.
    void expectEnd(const RunEnd& end)
    {
        if (end.ending) return;
        std::printf("playthrough: the road ends in that fight: %s\n", end.why);
        ASSERT_EQ(game.state(), SessionState::Ended) << stoppedAt;
        ASSERT_FALSE(game.player()->isLive()) << stoppedAt;
        EXPECT_EQ(driver.lastFight().foe, end.foe);
        EXPECT_EQ(driver.lastFight().foeLevel, end.foeLevel);
        EXPECT_EQ(driver.lastFight().level, end.worldLevel);
        int broken = 0;
        for (const char* f : {"obelisk2_destroyed", "obelisk3_destroyed", "obelisk4_destroyed", "obelisk5_destroyed"})
            broken += game.questFlags()->get(f) ? 1 : 0;
        EXPECT_EQ(broken, end.obelisks);
    }

    // The game has ended in the ending of kind and its post-game page shows.
    void expectEnding(int kind, const char* name)
    {
        ASSERT_TRUE(stoppedAt.empty()) << stoppedAt;
        ASSERT_EQ(game.state(), SessionState::Ended);
        ASSERT_EQ(endingKind(*game.questFlags()), kind);
        EXPECT_NE(std::find(playthroughLog().begin(), playthroughLog().end(), "The end."), playthroughLog().end());
        fillGameSummary(game);
        Dialog* page = getDialog("postgame");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findCell("label", 0)->text, postgameText(kind, 0));
        EXPECT_EQ(page->findCell("text", 0)->text, postgameText(kind, 3));
        EXPECT_FALSE(postgameText(kind, 3).empty());
        std::printf("playthrough: ending %d (%s, \"%s\") on seed %u\n", kind, name, postgameText(kind, 0).c_str(),
                    playthroughSeed);
    }

    // What the road to the great obelisk must have earned on the way.
    void expectRoadFlags()
    {
        for (const char* f : {"teacher_dead", "met_xaschi", "heard_about_katorai", "spoken_with_council", "met_hermit",
                              "knows_how_to_find_obelisks", "obelisk2_destroyed", "obelisk3_destroyed",
                              "obelisk4_destroyed", "obelisk5_destroyed"})
            EXPECT_TRUE(game.questFlags()->get(f)) << f;
        EXPECT_FALSE(game.questFlags()->get("lied"));
    }

    PlaythroughScreens screens;
    Game game;
    StoryDriver driver{game};
    std::string stoppedAt;
};

// The way every ending begins: the dying teacher in the glade, then the
// fairies behind his house and Xaschi in their castle, who sends the hero
// to the council and to Katorai.
const std::vector<PlayStep> openingPlaythroughPlan = {
    {PlayDo::talk, 3, nullptr},    // Atharus, dying beside his house
    {PlayDo::leave, 0, nullptr},
    {PlayDo::travel, 36, nullptr}, // the fairy ring: the fairies' glade
    {PlayDo::travel, 37, nullptr}, // the castle gate
    {PlayDo::talk, 153, nullptr},  // Xaschi: met_xaschi
    {PlayDo::say, 0, "What can I do against the cult?"},
    {PlayDo::say, 0, "And what of the cult itself? Where does its power come from?"}, // heard_about_katorai
    {PlayDo::say, 0, "Where can I find this Katorai?"},                                // got_xaschi_hermit_info
    {PlayDo::say, 0, "Where is his grotto?"},
    {PlayDo::say, 0, "Thank you."},
};

class PlaythroughFairies : public Playthrough {};

TEST_P(PlaythroughFairies, TheHeroStaysWithTheFairies)
{
    std::vector<PlayStep> plan = openingPlaythroughPlan;
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::talk, 153, nullptr},
             {PlayDo::say, 0, "I want to stay here with you, for ever."},
             {PlayDo::say, 0, "Yes. I stay with the fairies. (This ends the game.)"}, // fairy_stay_with_them
         })
        plan.push_back(s);
    play(plan);
    report();
    EXPECT_TRUE(game.questFlags()->get("teacher_dead"));
    EXPECT_TRUE(game.questFlags()->get("met_fairy"));
    EXPECT_TRUE(game.questFlags()->get("heard_about_katorai"));
    expectEnding(4, "staying with the fairies");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaythroughFairies, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// The road to the central obelisk, after the opening: the council in
// Relem, Katorai in his grotto, the four outer obelisks broken by Lightning,
// and the mirror in Atharus's house down to the great obelisk.
std::vector<PlayStep> roadPlaythroughPlan()
{
    std::vector<PlayStep> plan = openingPlaythroughPlan;
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::travel, 57, nullptr},  // Relem's hall
             {PlayDo::talk, 158, nullptr},   // an advisor: spoken_with_council
             {PlayDo::say, 0, "The cult murdered him. What will the council do?"},
             {PlayDo::say, 0, "Farewell."},
             {PlayDo::trade, 20, nullptr},   // the hall's merchant
             {PlayDo::travel, 0, nullptr},
             {PlayDo::trade, 0, nullptr},    // a merchant of the town outside
             {PlayDo::travel, 118, nullptr}, // the grotto
             {PlayDo::talk, 165, nullptr},   // Katorai: met_hermit
             {PlayDo::say, 0, "What do you know of the cult's power?"},
             {PlayDo::say, 0, "How do I break an obelisk?"}, // knows_how_to_find_obelisks
             {PlayDo::say, 0, "Where do I find the lightning?"},
             {PlayDo::say, 0, "What waits for me in the ruins?"},
             {PlayDo::say, 0, "Thank you, Katorai."},
             // The ruins: the two gems of the gem hall, dug to as Katorai
             // told.
             {PlayDo::travel, 61, nullptr},
             {PlayDo::dig, 0, nullptr},
             // Back to Relem's merchant with the gold of the ruins.
             {PlayDo::travel, 57, nullptr},
             {PlayDo::travel, 0, nullptr},
             {PlayDo::trade, 0, nullptr},    // gear first, then the hall's gems and charges
             {PlayDo::travel, 57, nullptr},
             {PlayDo::trade, 20, nullptr},
             // The snake cave: quartz lies on its first levels; in the map
             // room the quartz on the cave's own mark opens the obelisk's room.
             // The Monain mine, an easier site: its goblins and its deep
             // levels grow the hero before the snake cave; out by the mine
             // mouth, and to Relem's merchants with its gold (by Xaschi
             // for a crystal first) when he has found no better weapon than
             // the sword he started with.
             {PlayDo::travel, 45, nullptr},
             {PlayDo::travel, 40, nullptr},
             {PlayDo::travel, 0, nullptr},
             {PlayDo::restock, 57, nullptr},
             {PlayDo::travel, 71, nullptr},
             {PlayDo::gather, 437, nullptr},
             {PlayDo::travel, 72, nullptr},
             {PlayDo::gather, 437, nullptr},
             {PlayDo::travel, 73, nullptr},
             {PlayDo::gather, 437, nullptr},
             // The underworld town on the cave's side branch: its merchant
             // sells gems.
             {PlayDo::travel, 81, nullptr},
             {PlayDo::trade, 53, nullptr},
             {PlayDo::travel, 79, nullptr},
             {PlayDo::mark, 0, nullptr},
             // The hole: a quartz on the way, the gem ring that opens the
             // way down, and the first chest of the obelisk's room, which
             // holds a Lightning scroll (left shut when the underworld's
             // merchant has sold him one).
             {PlayDo::travel, 64, nullptr},
             {PlayDo::gather, 437, nullptr},
             {PlayDo::travel, 67, nullptr},
             {PlayDo::ring, 0, nullptr},
             {PlayDo::travel, 70, nullptr},
             {PlayDo::loot, 511, nullptr},
             {PlayDo::cast, 205, nullptr},   // obelisk3_destroyed
             // The ruins' obelisk.
             {PlayDo::travel, 63, nullptr},
             {PlayDo::cast, 204, nullptr},   // obelisk2_destroyed
             // Back in the map room, the opened obelisk room.
             {PlayDo::homeward, 79, nullptr},
             {PlayDo::cast, 206, nullptr},   // obelisk4_destroyed
             // The cavern.
             {PlayDo::crystal, 88, nullptr},
             {PlayDo::dash, 92, nullptr},
             {PlayDo::cast, 207, nullptr},   // obelisk5_destroyed
             {PlayDo::recall, 88, nullptr},
             // Relem's hall merchant sells a Scroll of Stun: a stunned foe
             // forgets who struck it, so the hero can slip past the
             // armours he cannot bring down. The potions of Recharge lying
             // on the armours' first level refill the wand.
             {PlayDo::travel, 57, nullptr},
             {PlayDo::trade, 20, "Scroll of Stun"},
             {PlayDo::travel, 0, nullptr},
             {PlayDo::trade, 0, "Scroll of Stun"},
             {PlayDo::travel, 31, nullptr},
             {PlayDo::gather, 418, nullptr},
             // The mirror in the house is open now: down to the great obelisk,
             // fighting across the armours' first level near the way back,
             // then, rested, running across the next; on the last he rests
             // in the room of the way up and slips past the armours to the
             // way down.
             {PlayDo::travel, 33, nullptr},
             {PlayDo::dash, 34, nullptr},
             {PlayDo::slip, 35, nullptr},
         })
        plan.push_back(s);
    return plan;
}

// Where each seed's road ends (0 as the ending: the hero falls there, and
// his seed gets a case here with the fight: the foe's name, its level, the
// world level, the outer obelisks broken and what the rules put there).
// Every seed now reaches the ending its suite plays.
RunEnd roadEnd(unsigned, int ending) { return {ending, nullptr, 0, 0, 4, nullptr}; }

class PlaythroughOrvyTaken : public Playthrough {};

TEST_P(PlaythroughOrvyTaken, TheHeroTakesThePowerOfTheCentralObelisk)
{
    std::vector<PlayStep> plan = roadPlaythroughPlan();
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::talk, 203, nullptr},
             {PlayDo::say, 0, "Reach into the stone and take its power."},
             {PlayDo::say, 0, "Yes. I take Orvy. (This ends the game.)"}, // orvy_taken
         })
        plan.push_back(s);
    play(plan);
    report();
    const RunEnd end = roadEnd(GetParam(), 2);
    expectEnd(end);
    if (!end.ending) return;
    expectRoadFlags();
    EXPECT_FALSE(game.questFlags()->get("obelisk1_destroyed"));
    expectEnding(2, "Orvy taken");
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaythroughOrvyTaken, ::testing::Values(1u, 2u, 3u, 4u, 5u));

class PlaythroughOrvyFreed : public Playthrough {};

TEST_P(PlaythroughOrvyFreed, TheHeroBreaksTheCentralObeliskAndFreesThePower)
{
    std::vector<PlayStep> plan = roadPlaythroughPlan();
    for (const PlayStep& s : std::vector<PlayStep>{
             {PlayDo::cast, 203, nullptr},   // obelisk1_destroyed
             {PlayDo::talk, 203, nullptr},
             {PlayDo::say, 0, "Show it the way out and set it free."},
             {PlayDo::say, 0, "Yes. I set Orvy free. (This ends the game.)"}, // orvy_freed
         })
        plan.push_back(s);
    play(plan);
    report();
    const RunEnd end = roadEnd(GetParam(), 3);
    expectEnd(end);
    if (!end.ending) return;
    expectRoadFlags();
    EXPECT_TRUE(game.questFlags()->get("obelisk1_destroyed"));
    expectEnding(3, "Orvy freed");
    // The one ending with three pages: the screen's "continue" pages on.
    togglePostgamePage();
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, postgameText(3, 4));
    togglePostgamePage();
    EXPECT_EQ(getDialog("postgame")->findCell("text", 0)->text, postgameText(3, 5));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaythroughOrvyFreed, ::testing::Values(1u, 2u, 3u, 4u, 5u));

} // namespace
