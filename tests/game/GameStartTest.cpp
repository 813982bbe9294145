// The start sequence from the new-game choices to the first turn of play:
// the progress it reports, the hero's start for each difficulty and role,
// the builders' order, failed worlds and their bound, replacing a session.
#include "entity/EntityType.h"
#include "entity/EntityTypeTable.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupRules.h"
#include "game/GroupTable.h"
#include "game/MessageLog.h"
#include "game/SessionListener.h"
#include "map/LevelWays.h"
#include "map/MetaMap2.h"
#include "game/StoryStart.h"
#include "game/TypedSequences.h"
#include "sites/SiteBuilders.h"
#include "story/StoryInstall.h"
#include "worldgen/WorldBuild.h"

#include "../core/TempVfs.h"
#include "common/NewGameStart.h"
#include "common/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Keeps what the start tells its listener, so that a test can check it afterwards. A playAvatar of
// -1 means that play was never entered.
struct Screens final : QuietSessionListener {
    std::vector<std::string> messages;
    std::vector<int> percents;
    std::vector<std::string> texts;
    std::vector<std::string> abandoned;
    int playAvatar = -1;
    void message(const std::string& text) override { messages.push_back(text); }
    void startProgress(int percent, const std::string& text) override
    {
        percents.push_back(percent);
        // Many reports may carry only a percentage, so texts holds just the captions while
        // percents holds every call.
        if (!text.empty()) texts.push_back(text);
    }
    void enterPlay(int avatar) override { playAvatar = avatar; }
    void startAbandoned(const std::string& text) override { abandoned.push_back(text); }
};

// Expected places are measured from here: the hero starts at (+6, +12) and the teacher stands at
// (+11, +11).
constexpr Coord glade(40, 30, 0);

// The program's sites on a small plain world instead of the overland, so
// that a start takes no time; the world attempts and the population steps
// are recorded. The obelisk sites and the goblins are left out, and the
// orcs' step puts the creatures given (side and offset from the hero's
// cell) near the hero instead of the orcs.
testworld::TestWorld smallWorld(std::vector<std::string>* calls, std::vector<unsigned>* seeds,
                                const std::vector<std::pair<int, Coord>>* creatures = nullptr)
{
    testworld::TestWorld b;
    b.base = &siteBuilders();
    b.plain = testworld::PlainOverland{.glade = glade};
    b.calls = calls;
    b.seeds = seeds;
    // An emptied step does nothing to the world but is still recorded, so the list of calls keeps
    // all the steps from 23 to 31.
    b.steps[23] = {};
    // The pointer is captured and read only when the step runs. A test can therefore fill the list
    // after the builders are made, but the list must outlive them.
    b.steps[24] = [creatures](Game& game, Random&, bool) {
        if (!creatures) return;
        for (auto [side, offset] : *creatures) {
            Thing* t = game.things()->create(61, 2);
            // ASSERT_NE returns from the function it stands in, which is why this lambda has to
            // return void. It leaves the step, not the test.
            ASSERT_NE(t, nullptr);
            t->setSide(std::uint32_t(side));
            t->setPosition(game.heroStartCell().add(offset.x, offset.y, 0));
        }
    };
    b.steps[31] = {};
    return b;
}

// The story's steps and its group rules, recorded in the world's list of
// calls so that the order of both shows: the groups are never made fresh
// and take no turns.
struct RecordedStory final : StoryStart, GroupRules {
    // A reference to the test's own list, which the world's builders also write to. That shared
    // list is what shows the order between the two.
    std::vector<std::string>& calls;
    explicit RecordedStory(std::vector<std::string>& list) : calls(list) {}

    void resetGroups(Game&) override { calls.push_back("groups"); }
    void buildGarrisons(Game&, Random&) override {}
    // Both block methods report success without writing or reading anything, so the story adds no
    // text of its own to a save.
    bool saveStoryBlock(StoryBlock, const Game&, SaveWriter&) const override { return true; }
    bool loadStoryBlock(StoryBlock, Game&, SaveReader&) override { return true; }

    void runTurns(Game&, Random&) override {}
    void spawnNear(Game& game, Coord at) override
    {
        // Recorded as the groups' first chance to place creatures, which has to come after all the
        // population steps.
        calls.push_back("spawn");
        EXPECT_EQ(at, game.heroStartCell());
    }
    bool returnToGroup(Game&, Thing&, Coord, FoldHint&) override { return false; }
    bool groupChanged(Game&, std::uint32_t, GroupView&) override { return false; }
};

// One object serves as both the story and the group rules. The session is given only its address,
// so the object must live as long as the session uses it.
void install(Game& g, RecordedStory& story)
{
    g.setStoryStart(&story);
    g.setGroupRules(&story);
}

// The order of the members matters. The lists come first because the builders and the story take
// their addresses, and the session comes last so that it is destroyed before everything it points
// to. Each test gets new lists and the seed 77, while the tables are prepared once for the whole
// suite.
struct GameStart : ::testing::Test {
    static void SetUpTestSuite() { newgame::prepareTables(); }
    Screens screens;
    std::vector<std::string> calls;
    std::vector<unsigned> seeds;
    std::vector<std::pair<int, Coord>> creatures;
    testworld::TestWorld builders = smallWorld(&calls, &seeds, &creatures);
    RecordedStory story{calls};
    Game game;
    void SetUp() override
    {
        game.setListener(&screens);
        game.setBuilders(&builders);
        install(game, story);
        game.setRequestedSeed(77);
    }
};

// Empty entries of the list are skipped, but things marked as removed are still counted.
int countOfType(const ThingContainer& c, int type)
{
    int n = 0;
    for (const auto& t : c.list())
        if (t && int(t->typeId()) == type) ++n;
    return n;
}

} // namespace

TEST_F(GameStart, ProgressClimbsThroughEveryStepToPlay)
{
    // The message log is shared and outlives a session, so lines from an earlier test could
    // otherwise satisfy the checks below.
    messageLog().reset();
    game.start("");
    EXPECT_EQ(game.state(), SessionState::Preparing);
    EXPECT_EQ(game.startStep(), 1);
    // start only sets up the sequence; the progress reports come while runStartToPlay drives it.
    EXPECT_TRUE(screens.percents.empty());
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    ASSERT_FALSE(screens.percents.empty());
    EXPECT_EQ(screens.percents.front(), 3);
    EXPECT_EQ(screens.percents.back(), 96);
    EXPECT_TRUE(std::is_sorted(screens.percents.begin(), screens.percents.end()));
    EXPECT_EQ(screens.texts, (std::vector<std::string>{"Loading Tiles", "Loading Entities", "Generating world",
                                                       "Setting up magic", "Creating player", "Creating armies",
                                                       "Creating dungeons", "Starting..."}));
    // The groups are reset twice after the world is built and before any population step, and the
    // spawn near the hero comes last of all.
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "groups", "groups", "population 23", "population 24",
                                               "population 25", "population 26", "population 27", "population 28",
                                               "population 29", "population 30", "population 31", "spawn"}));
    const auto& lines = messageLog().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Welcome ..."), lines.end());
    // rfind with position 0 can match only at the start of the line, so the rest of the help text
    // may differ.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Use arrow keys/numpad to move.", 0) == 0; }));
    // The world passed at the first attempt, so its seed is the one requested and no retry was
    // counted.
    EXPECT_EQ(game.worldSeed(), 77u);
    EXPECT_EQ(game.startRetries(), 0u);
    EXPECT_EQ(game.turn(), 1u);
    EXPECT_EQ(game.terrainHistory(), std::deque<int>(47, 0));
    EXPECT_EQ(game.recipeBook()->recipes().size(), RecipeBook::recipeCount);
    EXPECT_EQ(game.viewSize(), Coord(19, 17, 0));
    EXPECT_EQ(game.viewVisibility()->width(), 19u);
    EXPECT_EQ(game.inputDelay()->duration(), 75u);
}

// A caller may look at the world once it is built, before entering play
// lets the groups make creatures near the hero.
TEST_F(GameStart, ACallerSeesTheSessionOnceJustBeforePlay)
{
    int looks = 0;
    std::vector<std::string> seen;
    EXPECT_TRUE(runStartToPlay(game, "", [&](const Game& g) {
        ++looks;
        EXPECT_EQ(g.state(), SessionState::Preparing);
        // A copy is needed, since the list goes on growing once the start enters play.
        seen = calls;
    }));
    EXPECT_EQ(looks, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "population 31");
    EXPECT_EQ(calls.back(), "spawn");
}

TEST_F(GameStart, HeroLevelGoldAndKitByDifficultyAndRole)
{
    // What a role brings with it whatever the difficulty: the weapon in hand, items in the pack,
    // known recipes, the skill it favours and the charges of the six pools.
    struct Kit {
        int role, weapon;
        std::vector<int> items, recipes;
        int mainSkill;
        std::vector<unsigned> charges;
    };
    const std::vector<Kit> kits = {
        {1, 295, {409, 411, 394}, {411, 409, 410}, skillMelee, {3, 3, 2, 3, 1, 1}},
        {2, 309, {394, 395}, {409, 410, 418, 414}, skillMagic, {7, 6, 4, 3, 2, 3}},
        {3, 323, {394, 402}, {413, 409, 410, 415}, skillRanged, {5, 4, 3, 3, 1, 2}},
    };
    // What the difficulty decides. startLevel is the number of levels gained, so the hero's level
    // is one more: 9 gives level 10.
    struct Start {
        int difficulty, startLevel;
        unsigned gold;
        bool fruit;
    };
    // Three difficulties with three roles make nine complete starts, each with its own session but
    // with the fixture's builders and story.
    for (Start d : {Start{1, 9, 400, true}, Start{4, 7, 250, false}, Start{7, 5, 150, false}})
        for (const Kit& k : kits) {
            SCOPED_TRACE("difficulty " + std::to_string(d.difficulty) + " role " + std::to_string(k.role));
            Game g;
            g.setBuilders(&builders);
            install(g, story);
            g.setRequestedSeed(5);
            g.setRole(k.role);
            g.setDifficulty(d.difficulty);
            g.setAvatar(533);
            runStartToPlay(g);
            ASSERT_EQ(g.state(), SessionState::Playing);
            Thing* hero = g.player();
            ASSERT_NE(hero, nullptr);
            EXPECT_EQ(hero->typeId(), 2u);
            EXPECT_EQ(hero->position(), glade.add(6, 12, 0));
            EXPECT_EQ(int(hero->level()), d.startLevel + 1);
            EXPECT_EQ(hero->money()->amount(), d.gold);
            EXPECT_EQ(hero->side(), 1u);
            EXPECT_EQ(hero->experience()->levelCap, 50);
            const Experience& xp = *hero->experience();
            for (int s : {skillMelee, skillRanged, skillMagic, skillStealth, skillEndurance}) {
                // Each level gained gives 2 points to every skill, the role's own skill gets 7
                // more and endurance 3 more. At difficulty 1 a melee role has 2 * 9 + 7 = 25
                // points in melee, 21 in endurance and 18 in the others; skill() reads one higher
                // than the points.
                int points = 2 * d.startLevel + (s == k.mainSkill ? 7 : 0) + (s == skillEndurance ? 3 : 0);
                EXPECT_EQ(xp.skill(unsigned(s)), points + 1) << "skill " << s;
            }
            const ThingContainer& pack = *hero->inventory();
            EXPECT_EQ(countOfType(pack, 289), 1);
            EXPECT_EQ(countOfType(pack, 291), 1);
            EXPECT_EQ(countOfType(pack, 290), d.fruit ? 1 : 0);
            ASSERT_NE(pack.slot(ThingContainer::weaponSlot), nullptr);
            EXPECT_EQ(int(pack.slot(ThingContainer::weaponSlot)->typeId()), k.weapon);
            // At least one is asked for, so several pieces of the same type in the pack do not
            // fail the test.
            for (int item : k.items)
                EXPECT_GE(countOfType(pack, item), 1) << item;
            for (int pool = 0; pool < 6; ++pool)
                EXPECT_EQ(pack.charges(pool), k.charges[std::size_t(pool)]) << "pool " << pool;
            // The number known together with each listed recipe being known proves the exact set,
            // since no recipe is listed twice.
            EXPECT_EQ(g.recipeBook()->countKnown(), k.recipes.size());
            for (int r : k.recipes)
                EXPECT_TRUE(g.recipeBook()->isKnown(r)) << r;
            ASSERT_NE(g.teacher(), nullptr);
            EXPECT_EQ(g.teacher()->typeId(), 3u);
            EXPECT_EQ(g.teacher()->position(), glade.add(11, 11, 0));
        }
}

TEST_F(GameStart, NoHostileStartsWithinFifteenOfTheHero)
{
    // Orcs (3) are hostile to the hero's side, the Council (2) is not.
    creatures = {{3, Coord(5, 0)}, {3, Coord(0, 15)}, {3, Coord(16, 0)}, {2, Coord(1, 1)}};
    game.setRole(1);
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    std::vector<std::pair<Coord, bool>> seen;
    // Hostiles that stand too near are only marked as removed at this point and are still in the
    // list, so the test can read the mark instead of looking for missing things.
    for (const auto& t : game.things()->list())
        if (t->typeId() == 61) {
            const Coord d = t->position(), h = game.heroStartCell();
            seen.emplace_back(Coord(d.x - h.x, d.y - h.y, 0), t->isRemoved());
        }
    // The limit is inclusive: a hostile 15 cells away goes and one 16 cells away stays. The
    // Council's creature stays although it stands right beside the hero.
    EXPECT_EQ(seen, (std::vector<std::pair<Coord, bool>>{{Coord(5, 0, 0), true},
                                                          {Coord(0, 15, 0), true},
                                                          {Coord(16, 0, 0), false},
                                                          {Coord(1, 1, 0), false}}));
}

TEST_F(GameStart, AFailedWorldCheckStartsOverWithTheNextSeed)
{
    // Two worlds are refused and the third is accepted, so the seeds tried are 77, the one after
    // it and the one after that.
    builders.refused = 2;
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    EXPECT_EQ(seeds, (std::vector<unsigned>{77u, nextWorldSeed(77u), nextWorldSeed(nextWorldSeed(77u))}));
    EXPECT_EQ(game.worldSeed(), seeds.back());
    // Reaching play sets the count of retries back to zero, although two attempts failed on the
    // way.
    EXPECT_EQ(game.startRetries(), 0u);
    // Only the accepted world was populated, and its hero stands alone.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "population 23"), 1);
    EXPECT_EQ(countOfType(*game.things(), 2), 1);
}

TEST_F(GameStart, AWorldThatNeverPassesGivesUpOnTheTitleWithAMessage)
{
    // With -1 every world is refused, so only the sequence's own limit on attempts can end it.
    builders.refused = -1;
    // The sequence ends by itself on the title, not on the caller's bound.
    EXPECT_FALSE(runStartToPlay(game));
    EXPECT_EQ(game.state(), SessionState::MainMenu);
    EXPECT_EQ(screens.abandoned, std::vector<std::string>{Game::startAbandonedText});
    ASSERT_EQ(seeds.size(), std::size_t(Game::maxStartAttempts));
    // Five attempts walk the seeds; from the sixth on the two fallback seeds.
    EXPECT_EQ(seeds[1], nextWorldSeed(77u));
    // The seeds are counted from 0, so index 5 is the sixth attempt, the first to use a fallback
    // seed.
    for (std::size_t i = 5; i < seeds.size(); ++i)
        EXPECT_TRUE(seeds[i] == 1172349086u || seeds[i] == 1163179959u) << seeds[i];
    EXPECT_EQ(game.player(), nullptr);
}

TEST_F(GameStart, ALevelBuilderFailureRebuildsTheWorld)
{
    std::vector<unsigned> worlds;
    testworld::TestWorld failOnce = smallWorld(nullptr, &worlds);
    failOnce.steps[31] = [&](Game& g, Random&, bool) {
        // The seed of an attempt is in the list before its steps run, so a size of 1 means the
        // first attempt. It fails in the last population step, when the world is already filled.
        if (worlds.size() == 1) g.worldMap()->setFailed();
    };
    game.setBuilders(&failOnce);
    runStartToPlay(game);
    EXPECT_EQ(game.state(), SessionState::Playing);
    EXPECT_EQ(worlds.size(), 2u);
    // A single hero shows that the things of the failed attempt were cleared before the world was
    // built again.
    EXPECT_EQ(countOfType(*game.things(), 2), 1);
}

TEST_F(GameStart, ALevelOneWayShortRefusesTheWorldAndTheStartSaysWhy)
{
    // The first world is not accepted, the second stores a level without
    // its way down, the third is played.
    std::vector<unsigned> worlds;
    testworld::TestWorld shortLevel = smallWorld(nullptr, &worlds);
    shortLevel.refused = 1;
    shortLevel.steps[24] = [&](Game& g, Random&, bool) {
        SimpleMap level;
        level.resize(20, 20);
        level.fill(2);
        // The way back up: its second value, 0, is the level it leads to.
        level.set(3, 3, 0, 147);
        level.setSecond(3, 3, 0, 0);
        // The refused first world never gets to this step, so the list holds 2 seeds when the
        // faulty level is stored and 3 when the complete one is. Only the latter gets the way down
        // to 13.
        if (worlds.size() > 2) {
            level.set(15, 15, 0, 130);
            level.setSecond(15, 15, 0, 13);
        }
        // The ways listed are the ones the level must have, to 0 and to 13. The check notes a
        // missing one as a fault on the world map, under the name and level number given here.
        storeCheckedLevel(*g.worldMap(), level, 12, LevelWays{{0, 13}}, "orcs");
    };
    game.setBuilders(&shortLevel);
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    EXPECT_EQ(worlds.size(), 3u);
    const std::vector<FailedAttempt>& failed = game.failedAttempts();
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].seed, 77u);
    EXPECT_EQ(failed[0].step, 4);
    ASSERT_EQ(failed[0].faults.size(), 1u);
    EXPECT_EQ(describeFault(failed[0].faults[0]), "overland, level 0: the world was not accepted");
    EXPECT_EQ(failed[1].seed, nextWorldSeed(77u));
    // The fault arises in step 24 but the attempt is recorded at step 31: the remaining steps
    // still run before the failure is acted on.
    EXPECT_EQ(failed[1].step, 31);
    ASSERT_EQ(failed[1].faults.size(), 1u);
    EXPECT_EQ(describeFault(failed[1].faults[0]), "orcs, level 12, way to 13: no way");
    // The faults were kept with the failed attempts, and the map of the accepted world starts
    // without them.
    EXPECT_FALSE(game.worldMap()->failed());
    EXPECT_TRUE(game.worldMap()->faults().empty());
    EXPECT_EQ(game.worldMap()->getSecond(15, 15, 12), 13u);
}

TEST_F(GameStart, WithoutBuildersTheStartGivesUp)
{
    // This session gets a listener but none of the fixture's builders, so there is nothing to
    // build a world with. The player is told once and is back on the title.
    Game g;
    g.setListener(&screens);
    runStartToPlay(g);
    EXPECT_EQ(g.state(), SessionState::MainMenu);
    EXPECT_EQ(screens.abandoned.size(), 1u);
}

TEST_F(GameStart, NewGameBackToTheTitleAndNewGameAgain)
{
    game.setRole(2);
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    Thing* firstHero = game.player();
    ASSERT_NE(firstHero, nullptr);

    // Assigning a fresh session drops the hero, the teacher and all things, but keeps the
    // builders, the story and the group rules that were installed. The first hero's pointer must
    // not be followed after this.
    game = Game();
    EXPECT_EQ(game.state(), SessionState::MainMenu);
    EXPECT_EQ(game.player(), nullptr);
    EXPECT_EQ(game.teacher(), nullptr);
    EXPECT_EQ(game.things()->size(), 0u);
    EXPECT_EQ(game.builders(), &builders);
    EXPECT_EQ(game.storyStart(), &story);
    EXPECT_EQ(game.groupRules(), &story);

    game.setRole(3);
    game.setRequestedSeed(78);
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    EXPECT_EQ(game.player()->world(), game.world());
    EXPECT_EQ(game.worldSeed(), 78u);
    // Only the new hero is there; none is left over from the first game.
    EXPECT_EQ(countOfType(*game.things(), 2), 1);
    // The new session still tells the same screens.
    EXPECT_EQ(screens.playAvatar, game.avatar());
}

TEST_F(GameStart, ScoreAndDifficultyBonusOfASession)
{
    game.setRole(1);  // three recipes known
    game.setDifficulty(1);
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    ASSERT_EQ(game.player()->level(), 10u);
    // The alliance: the Council's group worth 101; two ingredient sites
    // discovered, at the hero's cell (the recorded story made no groups).
    game.groups()->reset(&game);
    Group council(2, 100, 100, 0, 5, 25.0f, 30.0f);
    // Every 500 of wealth count as one point of alliance strength, so this group gives the 101
    // that is checked below.
    council.wealth = 101 * 500;
    game.addGroup(council);
    for (int id : {235, 236}) {
        const Coord at = game.heroStartCell();
        game.addGroup(Group(id, at.x, at.y, 0, 5, 25.0f, 30.0f));
    }
    ASSERT_EQ(game.groups()->allianceStrength(), 101);
    // No ending: the alliance does not count.
    EXPECT_EQ(game.score(), 215u);
    // An ending raises the score: the same 215 as before, with 1919, 50 and 3750 added, comes to
    // 5934.
    game.world()->setFlag(flagBloodtreeDead);
    EXPECT_EQ(game.score(), 1919u + 50u + 3750u + 215u);
    // The cheat flag outweighs everything, the ending included, and leaves a score of 0.
    game.world()->setFlag(flagCheated);
    EXPECT_EQ(game.score(), 0u);

    // The bonus follows from the chosen difficulty alone, so sessions that were never started are
    // enough here.
    for (auto [value, bonus] : {std::pair{1, 0}, std::pair{4, 2}, std::pair{7, 5}}) {
        Game g;
        g.setDifficulty(value);
        EXPECT_EQ(g.difficultyBonus(), bonus);
    }
}

TEST_F(GameStart, ALoadRebuildsTheSavedSeedOnceAndEndsCleanly)
{
    TempVfs vfs;
    auto save = [&](const std::string& name, const std::string& body) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before any load opens it.
        std::ofstream(vfs.dir() + "/" + name) << body;
        return "/" + name;
    };
    // After the title line come the magic number 43412 and the version 2. Further down, the 9 is
    // the seed that the world is built from and the 7 is the difficulty.
    const std::string good = save("good", "Velthorne Game Savefile x\n43412\n2\n0\n8\n9\n7\n1\n");
    struct Case {
        std::string path;
        int failingWorlds;
        std::size_t worlds;  // attempts the load made
    };
    // A readable beginning builds exactly one world, whether that world passes or is refused. A
    // wrong magic number, an unknown difficulty 3 or a text that stops before the difficulty must
    // fail before any world is built.
    for (const Case& c : {Case{good, 0, 1}, Case{good, -1, 1}, Case{save("magic", "x\n43413\n1\n0\n8\n9\n7\n"), 0, 0},
                          Case{save("diff", "x\n43412\n2\n0\n8\n9\n3\n"), 0, 0},
                          Case{save("cut", "x\n43412\n2\n0\n8\n9\n"), 0, 0}}) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.failingWorlds));
        std::vector<unsigned> worlds;
        testworld::TestWorld b = smallWorld(nullptr, &worlds);
        b.refused = c.failingWorlds;
        Game g;
        g.setBuilders(&b);
        EXPECT_FALSE(runStartToPlay(g, c.path));
        // The rest of a save cannot be read yet: every load ends in state 8,
        // and a world that fails is never retried with another seed.
        EXPECT_EQ(g.state(), SessionState::LoadFailed);
        EXPECT_EQ(worlds.size(), c.worlds);
        // front() may not be called on an empty list, and the damaged files leave it empty.
        if (c.worlds) {
            EXPECT_EQ(worlds.front(), 9u);
            EXPECT_EQ(g.difficulty(), 7);
        }
    }
}

// Uses the full overland, 512 cells wide, instead of the small plain world, so the rules for the
// start are also checked on generated land.
TEST(GameStartWorld, QuickStartFromASeedReachesPlayOnTheOverland)
{
    newgame::prepareTables();
    auto quickStart = [](Game& g) {
        newgame::choose(g, 1);
        return runStartToPlay(g);
    };
    Game g;
    quickStart(g);
    ASSERT_EQ(g.state(), SessionState::Playing);
    Thing* hero = g.player();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->position(), g.heroStartCell());
    EXPECT_EQ(g.worldMap()->get(hero->position().x, hero->position().y, 0), 4u);
    EXPECT_EQ(g.worldMap()->levelMap(0)->width(), 512u);
    for (const auto& t : g.things()->list()) {
        // The hero is asked how it stands to each live thing, and 3 is the answer for a hostile
        // one. As in the test with placed creatures, none may be left at a distance of 15 or less.
        if (!t->isRemoved() && hero->relation(t.get(), true) == 3) {
            EXPECT_GT(hero->position().distance(t->position()), 15.0f);
        }
    }

    // The world dump's build of the seed gives the same overland, and a
    // second start of the seed the same recipe book.
    MetaMap2 dumped;
    RegionGrid grid;
    Random gen;
    // Building may end on another seed than the one asked for, so the seed it reports is compared
    // with the session's, not the number 1.
    WorldBuildResult built = buildWorld(1, dumped, grid, gen);
    ASSERT_TRUE(built.accepted);
    EXPECT_EQ(built.seed, g.worldSeed());
    EXPECT_EQ(grid.startGlade, g.regionGrid()->startGlade);

    Game again;
    quickStart(again);
    ASSERT_EQ(again.state(), SessionState::Playing);
    // The sizes are asserted first because the loop below uses the first book's size to index
    // both.
    ASSERT_EQ(again.recipeBook()->recipes().size(), g.recipeBook()->recipes().size());
    for (std::size_t i = 0; i < g.recipeBook()->recipes().size(); ++i)
        EXPECT_EQ(again.recipeBook()->recipes()[i].ingredientTypes, g.recipeBook()->recipes()[i].ingredientTypes);
}

TEST_F(GameStart, PlayBeginsWithTheTypedSequencesRegistered)
{
    EXPECT_TRUE(game.sequenceMatcher()->rows().empty());
    runStartToPlay(game);
    ASSERT_EQ(game.state(), SessionState::Playing);
    // A separate matcher is filled by the same function, so the comparison stays right when
    // sequences are added or changed.
    SequenceMatcher registered;
    registerTypedSequences(registered);
    EXPECT_EQ(game.sequenceMatcher()->rows(), registered.rows());
    // A new game is a fresh session, which starts without them.
    game = Game();
    EXPECT_TRUE(game.sequenceMatcher()->rows().empty());
}
