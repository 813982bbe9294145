// The story's single creatures on small fixtures: the refugees, the witch,
// the bunny, the lost cattle, the bloodtree, the kobold, and the lines of
// the cultists and the leaders, read from the message log as they come.
#include "BehaviourFixture.h"

#include "entity/EffectRecord.h"
#include "entity/QuestFlagIndex.h"
#include "game/MessageLog.h"
#include "story/behaviour/Rules.h"

#include <string>
#include <vector>

namespace {

// The echo hook takes a plain function, which cannot capture the fixture, so this pointer tells it
// which test's vector to fill. It is null between tests, and a line logged then is dropped.
std::vector<std::string>* heard = nullptr;
void hear(const std::string& text)
{
    if (heard) heard->push_back(text);
}

// A test places creatures, runs one rule a single time with a chosen Random, then reads what it
// left behind: the result, the goal code, the flags and the logged lines. In these tests a result
// of 0 goes with a rule that settled the activation and 1 with one that let it pass, though a
// creature may also leave the map on a 1.
class ScriptedRules : public BehaviourFixture {
protected:
    void SetUp() override
    {
        BehaviourFixture::SetUp();
        // The pointer is set before the echo is installed, and both come after the base setup, so
        // a test starts with none of the setup's own messages in its lines.
        heard = &lines;
        messageLog().setEcho(&hear);
    }
    void TearDown() override
    {
        // The echo goes first and the pointer next, before the base teardown, so nothing logged
        // while the game is taken down can reach a vector that is about to die.
        messageLog().setEcho(nullptr);
        heard = nullptr;
        BehaviourFixture::TearDown();
    }
    // Ends a case inside a test. Things are marked first and purged afterwards, so the list does
    // not change while it is walked; pointers to the case's creatures and items must not be used
    // after this. The hero, his effects and inventory, the flags, groups and tiles all stay, so a
    // case that depends on them has to reset them itself.
    void clearCreatures()
    {
        for (const auto& t : game.things()->list())
            if (t.get() != hero) t->setRemoved(true);
        game.things()->purgeRemoved();
        lines.clear();
    }
    bool flag(int index) const { return game.world()->flag(index); }
    void setFlag(int index, bool on = true) { game.world()->setFlag(index, on); }
    Thing* item(int type, Coord at)
    {
        Thing* t = game.things()->create(type, 1);
        // A fatal assertion needs a function that returns void, so a failed creation is only
        // reported here and the caller gets the null pointer.
        EXPECT_NE(t, nullptr) << type;
        if (t) t->setPosition(at);
        return t;
    }
    void heroWields(int type)
    {
        Thing* weapon = hero->createItem(type, 1);
        ASSERT_NE(weapon, nullptr);
        hero->setEquipped(weapon, true);
    }
    // The given number of activations with varied draws; the lines heard.
    void activate(Thing* t, BehaviourCode code, int times, unsigned firstSeed = 1)
    {
        // Each activation gets a fresh generator with the next seed: 200 times from seed 1 uses
        // seeds 1 to 200. Lines that depend on a chance thus get many different draws, yet the run
        // repeats exactly.
        for (int i = 0; i < times; ++i) {
            Random r;
            r.seed(firstSeed + unsigned(i));
            run(t, code, r);
        }
    }
    std::vector<std::string> lines;
};

// With the refugee at (30, 32) the groups lie 8 and 4 cells away. The farther one is added first,
// so a rule that took the first group in reach would answer 3 instead of 85.
TEST_F(ScriptedRules, ARefugeeJoinsTheNearestGreatGroupWithinTenAndThanksAnAcceptingHero)
{
    // Two great groups within 10 of the refugee: the nearer one takes it.
    add(makeGroup(3, Coord(30, 24, 0), 2, groupPassive));
    add(makeGroup(85, Coord(30, 28, 0), 2, groupPassive));
    // The predicate names the draw the rule is to meet first: a 2 out of 0 to 4 lets the refugee
    // join, the other four values do not. The generators are const, so each case starts from the
    // same state.
    const Random joins = drawing([](Random& r) { return r.randInt(5) == 2; });
    const Random waits = drawing([](Random& r) { return r.randInt(5) != 2; });
    struct Case {
        const char* what;
        int type;
        Coord at;
        bool accepted;
        // A reference to one of the generators above, which therefore have to outlive the table.
        const Random& rng;
        int result;
        int joined;
        const char* line;
    };
    // Acceptance decides only about the thanks: in the third case the refugee still joins group 85
    // and sets its flag, but says nothing. The last two cases keep group 281, one for the draw and
    // one for the distance.
    const Case cases[] = {
        {"accepted, the hero near", 31, {30, 32, 0}, true, joins, 0, 85,
         "Refugee: Oh, a save place at last. Thank you so much!"},
        {"the other refugee", 32, {30, 32, 0}, true, joins, 0, 85, "Refugee: We made it. I can't thank you enough."},
        {"never accepted", 31, {30, 32, 0}, false, joins, 0, 85, nullptr},
        {"not this time", 31, {30, 32, 0}, true, waits, 1, 281, nullptr},
        {"no great group within ten", 31, {60, 60, 0}, true, joins, 1, 281, nullptr},
    };
    for (const Case& c : cases) {
        // The flags outlive clearCreatures, so without this reset a rescue in an earlier case
        // would show up in the later ones that expect none.
        setFlag(flagRefugeesAccepted, c.accepted);
        setFlag(flagRefugeesRescued1, false);
        setFlag(flagRefugeesRescued2, false);
        Thing* refugee = creature(c.type, c.at, 1);
        refugee->setGroupIndex(281);
        EXPECT_EQ(run(refugee, BehaviourCode::refugeeJoinCity, c.rng), c.result) << c.what;
        EXPECT_EQ(int(refugee->groupIndex()), c.joined) << c.what;
        // Each refugee starts with index 281, so any other index afterwards means it has joined.
        // The type then decides which of the two flags is expected: 31 sets the first, 32 the
        // second.
        const bool rescued = c.joined != 281;
        EXPECT_EQ(flag(flagRefugeesRescued1), rescued && c.type == 31) << c.what;
        EXPECT_EQ(flag(flagRefugeesRescued2), rescued && c.type == 32) << c.what;
        EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
        clearCreatures();
    }
    // The hero on another level, or 10 away, hears nothing.
    setFlag(flagRefugeesAccepted);
    // The first place fails by level although it is the refugee's own x and y, the second by
    // distance, 42 - 32 = 10. The refugee joins all the same, and just the line is missing.
    for (Coord heroAt : {Coord(30, 32, 1), Coord(30, 42, 0)}) {
        hero->setPosition(heroAt);
        Thing* refugee = creature(31, Coord(30, 32, 0), 1);
        refugee->setGroupIndex(281);
        EXPECT_EQ(run(refugee, BehaviourCode::refugeeJoinCity, joins), 0);
        EXPECT_TRUE(flag(flagRefugeesRescued1));
        EXPECT_TRUE(lines.empty()) << heroAt.x << "," << heroAt.y << "," << heroAt.z;
        clearCreatures();
    }
}

TEST_F(ScriptedRules, RefugeesAndTheKoboldOutsideTheirRulesKeepNearTheirGroup)
{
    // The group lies 20 cells straight south of the creatures at (10, 10), so keeping near it can
    // be told by a step south.
    add(makeGroup(40, Coord(10, 30, 0), 2, groupPassive));
    // A refugee of a city: keeping near it one time in three, else idle.
    const Random handsOn = drawing([](Random& r) { return r.randInt(3) == 2 && r.randInt(3) == 0; });
    const Random idles = drawing([](Random& r) { return r.randInt(3) != 2; });
    Thing* homeward = creature(31, Coord(10, 10, 0), 1);
    homeward->setGroupIndex(40);
    EXPECT_EQ(run(homeward, BehaviourCode::refugeeJoinCity, handsOn), 0);
    EXPECT_EQ(homeward->goalCode(), actionStepSouth);
    Thing* idle = creature(31, Coord(10, 10, 0), 1);
    idle->setGroupIndex(40);
    EXPECT_EQ(run(idle, BehaviourCode::refugeeJoinCity, idles), 0);
    EXPECT_EQ(idle->goalCode(), actionNone);
    // A kobold that finds no gem.
    setFlag(flagKoboldSpawned);
    Thing* kobold = creature(4, Coord(10, 10, 0), 1);
    kobold->setGroupIndex(40);
    EXPECT_EQ(run(kobold, BehaviourCode::kobold, drawing([](Random& r) { return r.randInt(3) == 0; })), 0);
    EXPECT_EQ(kobold->goalCode(), actionStepSouth);
}

TEST_F(ScriptedRules, DeclinedRefugeesNoLongerFollowTheHero)
{
    const Random notices = drawing([](Random& r) { return r.randInt(3) != 2; });
    Thing* refugee = creature(32, Coord(28, 32, 0), 1);
    EXPECT_EQ(run(refugee, BehaviourCode::refugeeFollowHero, notices), 0);
    EXPECT_EQ(refugee->goalCode(), actionStepEast);
    setFlag(flagRefugeesDeclined);
    // The first run left a step east as the goal. Unless it is cleared, the last check would see
    // that old step and not what the rule did after the refusal.
    refugee->setGoal(actionNone, Coord(0, 0, 0));
    EXPECT_EQ(run(refugee, BehaviourCode::refugeeFollowHero, notices), 0);
    EXPECT_EQ(refugee->goalCode(), actionNone);
}

// Her walk needs three things here: a city 3, a draw outside the 5 percent, and a reason, which is
// either lost health or an attack. The steps below switch these on and off one at a time on the
// same witch, so their order matters.
TEST_F(ScriptedRules, TheWitchWalksIntoTheCityThroughTheWayFourCellsSouthOfIt)
{
    const Random goes = drawing([](Random& r) { return !r.chancePercent(5); });
    const Random lingers = drawing([](Random& r) { return r.chancePercent(5); });
    Thing* witch = creature(60, Coord(20, 30, 0), 2);
    // No city 3: she stays.
    witch->vitality()->setCurrent(witch->vitality()->maximum() / 2);
    EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, goes), 1);
    add(makeGroup(3, Coord(20, 20, 0), 2, groupPassive));
    // The city is at (20, 20), so the way at (20, 24) is the fourth cell south of it. It leads one
    // level down to (10, 10, 1).
    way(Coord(20, 24, 0), 1, Coord(10, 10, 0));
    EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, lingers), 1);
    EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, goes), 0);
    EXPECT_EQ(witch->goalCode(), actionStepNorth);
    // Well and unattacked she stays; attacked she goes anyway.
    witch->vitality()->refill();
    EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, goes), 1);
    attackedBy(witch, creature(61, Coord(22, 30, 0), 7));
    EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, goes), 0);
    // Beside the way she takes it at once.
    witch->setPosition(21, 25, 0);
    EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, goes), 0);
    EXPECT_EQ(witch->position().z, 1);
    // Below the overland the rule is not hers.
    EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, goes), 1);
    // Standing on the way itself she takes it too, and comes out beside the
    // way back: south of it, or the next free cell around it.
    for (Coord blocked : {Coord(-1, -1, 0), Coord(10, 11, 1)}) {
        if (blocked.x >= 0) tile(blocked, 1);
        // She has to be put back on the overland each round, because the rule passes below it. Her
        // health is full by now, so the attack from before is what still sends her.
        witch->setPosition(20, 24, 0);
        EXPECT_EQ(run(witch, BehaviourCode::witchGoIntoCity, goes), 0);
        const Coord at = witch->position();
        EXPECT_EQ(at.z, 1);
        EXPECT_TRUE(at.isWithinOne(Coord(10, 10, 1)) && !(at == Coord(10, 10, 1)) && !(at == blocked))
            << at.x << "," << at.y << "," << at.z;
        if (blocked.x < 0) {
            EXPECT_EQ(at, Coord(10, 11, 1));
        }
    }
}

TEST_F(ScriptedRules, TheBunnyEatsOnItsOwnCellAndTheHeroFeelsItNearBy)
{
    const Random eats = drawing([](Random& r) { return r.randInt(5) == 3; });
    struct Case {
        const char* what;
        int food;
        Coord foodAt;
        Coord bunnyAt;
        Coord heroAt;
        bool eaten;
        int hope;
        int despair;
        std::uint32_t goal;
    };
    // The rows sit on both sides of each limit. A berry gives effect 65 with the hero 4 cells away
    // but not 5, moss gives effect 66 at 2 cells but not 3. Below the overland the berry is still
    // eaten and the moss is left alone. Food on a neighbouring cell is not eaten at once but
    // becomes a step towards it.
    const Case cases[] = {
        {"a berry, the hero near", 434, {20, 20, 0}, {20, 20, 0}, {24, 20, 0}, true, 1, 0, 0},
        {"a berry, the hero five away", 434, {20, 20, 0}, {20, 20, 0}, {25, 20, 0}, true, 0, 0, 0},
        {"a berry below the overland", 434, {20, 20, 1}, {20, 20, 1}, {22, 20, 1}, true, 1, 0, 0},
        {"a berry beside it", 434, {21, 21, 0}, {20, 20, 0}, {24, 20, 0}, false, 0, 0, actionStepSouthEast},
        {"moss, the hero two away", 432, {20, 20, 0}, {20, 20, 0}, {22, 20, 0}, true, 0, 1, 0},
        {"moss, the hero three away", 432, {20, 20, 0}, {20, 20, 0}, {23, 20, 0}, true, 0, 0, 0},
        {"moss below the overland", 432, {20, 20, 1}, {20, 20, 1}, {21, 20, 1}, false, 0, 0, 0},
        {"moss beside it", 432, {19, 20, 0}, {20, 20, 0}, {24, 20, 0}, false, 0, 0, actionStepWest},
    };
    for (const Case& c : cases) {
        // The hero survives clearCreatures with his effects, so an effect from the case before
        // would otherwise be taken for this one's.
        hero->effects()->clear();
        hero->setPosition(c.heroAt);
        Thing* food = item(c.food, c.foodAt);
        Thing* bunny = creature(81, c.bunnyAt, 7);
        const int result = run(bunny, BehaviourCode::bunnyEat, eats);
        // The conditions joined by || are evaluated before the question mark, so 1 is expected
        // just where nothing is eaten, no step is set and the bunny is below the overland. In this
        // table that is the moss on level 1.
        EXPECT_EQ(result, c.eaten || c.goal || c.bunnyAt.z == 0 ? 0 : 1) << c.what;
        EXPECT_EQ(food->isRemoved(), c.eaten) << c.what;
        EXPECT_EQ(hero->effects()->hasActive(65), c.hope == 1) << c.what;
        EXPECT_EQ(hero->effects()->hasActive(66), c.despair == 1) << c.what;
        EXPECT_EQ(bunny->goalCode(), c.goal) << c.what;
        clearCreatures();
    }
    // Four times in five it does not look.
    Thing* berry = item(434, Coord(20, 20, 0));
    Thing* bunny = creature(81, Coord(20, 20, 0), 7);
    EXPECT_EQ(run(bunny, BehaviourCode::bunnyEat, drawing([](Random& r) { return r.randInt(5) != 3; })), 1);
    EXPECT_FALSE(berry->isRemoved());
}

TEST_F(ScriptedRules, WhoTakesInLostCattleAndWhatTheySay)
{
    const char* peasantBull =
        "Peasant: Ah you brought us back one of the bulls. Thank you a lot. We'll get it to the stable.";
    const char* peasantCow =
        "Peasant: Ah you brought us back one of the cows. Thank you a lot. We'll get it to the stable.";
    const char* guardCow = "Guard: That cow will certainly help the city. Thank you.";
    const char* snow = ": Did it get lost in the snow? We'll take care of it.";
    struct Case {
        int group;
        bool sultanAttacked;
        std::uint32_t type;
        bool bull;
        std::string line;
    };
    // An empty line means that this type does not speak for this group. Many rows are near misses:
    // type 49 answers for group 85 but not for 73, type 53 not for 85. With the sultan attacked,
    // group 7 changes its speakers, so 182 falls silent and 29 answers. For group 6 the bull makes
    // no difference to the words, and types 172, 173 and 174 alternate between woman and man.
    const Case cases[] = {
        {85, false, 49, true, peasantBull},
        {86, false, 52, false, peasantCow},
        {85, false, 53, false, ""},
        {85, false, 22, false, ""},
        {73, false, 45, true, "Amazon: That bull will certainly help the city. Thank you."},
        {73, false, 48, false, "Amazon: That cow will certainly help the city. Thank you."},
        {73, false, 49, false, ""},
        {7, false, 182, true, "Guard: That bull will certainly help the city. Thank you."},
        {7, false, 184, false, guardCow},
        {7, false, 22, false, ""},
        {7, true, 182, false, ""},
        {7, true, 29, false, guardCow},
        {6, false, 172, true, std::string("Woman") + snow},
        {6, false, 173, false, std::string("Man") + snow},
        {6, false, 174, false, std::string("Woman") + snow},
        {6, false, 22, false, ""},
        {3, false, 22, false, guardCow},
        {10, true, 29, true, "Guard: That bull will certainly help the city. Thank you."},
        {3, false, 30, false, ""},
        {3, false, 182, false, ""},
    };
    // The function gets all it needs as arguments, so no creatures, groups or flags are set up and
    // no case can influence the next.
    for (const Case& c : cases)
        EXPECT_EQ(cattleThanks(c.group, c.sultanAttacked, c.type, c.bull), c.line)
            << c.group << " " << c.sultanAttacked << " " << c.type << " " << c.bull;
}

TEST_F(ScriptedRules, LostCattleAreTakenInNearAGreatGroupAndFollowTheCrook)
{
    add(makeGroup(85, Coord(40, 40, 0), 2, groupPassive));
    const Random delivers = drawing([](Random& r) { return r.randInt(5) == 2; });
    const Random strays = drawing([](Random& r) { return r.randInt(5) != 2; });
    const char* bullLine =
        "Peasant: Ah you brought us back one of the bulls. Thank you a lot. We'll get it to the stable.";
    struct Case {
        const char* what;
        int type;
        bool stray;
        Coord peasantAt;
        bool crook;
        const Random& rng;
        int result;
        bool taken;
        bool thanked;
        bool follows;
    };
    // Being taken in and being thanked for are separate. Without the crook the cow still vanishes
    // into the group, but no line is said and no flag set. Three cells between peasant and beast
    // are near enough, also diagonally as at (43, 37), four are not. A beast that is not taken in
    // follows the crook if it is a stray, and then the result is 0 instead of 1.
    const Case cases[] = {
        {"the bull, the crook near", 100, true, {43, 37, 0}, true, delivers, 0, true, true, false},
        {"a cow without the crook", 96, true, {37, 43, 0}, false, delivers, 0, true, false, false},
        {"the peasant four away, the crook near", 96, true, {44, 40, 0}, true, delivers, 0, false, false, true},
        {"the peasant below the overland", 96, true, {41, 40, 1}, false, delivers, 1, false, false, false},
        {"not this time", 98, true, {41, 40, 0}, false, strays, 1, false, false, false},
        {"not this time, the crook near", 98, true, {41, 40, 0}, true, strays, 0, false, false, true},
        {"a herd's own cow", 96, false, {41, 40, 0}, true, delivers, 1, false, false, false},
    };
    for (const Case& c : cases) {
        setFlag(flagCowsSavedOne, false);
        // The inventory is the hero's and stays between cases, so a crook from the case before has
        // to go before a case without one.
        hero->inventory()->clear();
        if (c.crook) heroWields(334);
        // Ten cells straight north of the beast, so following him shows as a step north.
        hero->setPosition(40, 30, 0);
        Thing* beast = creature(c.type, Coord(40, 40, 0), 7);
        // Index 281 is what makes the beast a stray for the rule. The last case leaves it out and
        // passes, although group, peasant, crook and draw are all right.
        if (c.stray) beast->setGroupIndex(281);
        creature(50, c.peasantAt, 2);
        EXPECT_EQ(run(beast, BehaviourCode::lostCattle, c.rng), c.result) << c.what;
        EXPECT_EQ(beast->isRemoved(), c.taken) << c.what;
        EXPECT_EQ(flag(flagCowsSavedOne), c.thanked) << c.what;
        EXPECT_EQ(lines, c.thanked ? std::vector<std::string>{bullLine} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(beast->goalCode(), c.follows ? actionStepNorth : actionNone) << c.what;
        clearCreatures();
    }
    // The hero 23 away, or below the overland, is not followed.
    heroWields(334);
    // The beast stands at (40, 40): the first place is 40 - 17 = 23 cells off, the second just 2
    // but a level down. The draw rules out being taken in, so a 0 could come only from following.
    for (Coord heroAt : {Coord(40, 17, 0), Coord(40, 38, 1)}) {
        hero->setPosition(heroAt);
        Thing* cow = creature(96, Coord(40, 40, 0), 7);
        cow->setGroupIndex(281);
        EXPECT_EQ(run(cow, BehaviourCode::lostCattle, strays), 1);
        clearCreatures();
    }
}

TEST_F(ScriptedRules, TheBloodtreeDiesTwelveActivationsAfterItsLastBreathAndKeepsDying)
{
    Thing* tree = creature(105, Coord(20, 20, 0), 6);
    // Keeps the 10 percent chance of the roots from coming up, so that the runs show the dying
    // alone.
    const Random quiet = drawing([](Random& r) { return !r.chancePercent(10); });
    // Whole, it stays whole.
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, quiet), 0);
    EXPECT_EQ(tree->equipMark(), 0u);
    tree->vitality()->setCurrent(1);
    // Guards the premise of the test: the dying starts at one percent of health or less, and one
    // hit point is that little only if the type's maximum is large enough.
    ASSERT_LE(tree->healthPercent(), 1u);
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, quiet), 0);
    EXPECT_EQ(tree->equipMark(), 1u);
    // The equip mark serves as the counter. It went from 0 to 1 with the last breath, and twelve
    // silent activations take it to 13; the next one finds it there and announces the death.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(run(tree, BehaviourCode::bloodtree, quiet), 0);
        EXPECT_TRUE(lines.empty()) << i;
    }
    EXPECT_FALSE(flag(flagBloodtreeDead));
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, quiet), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"The bloodtree dies."});
    EXPECT_TRUE(flag(flagBloodtreeDead));
    // Every later activation says it again.
    setFlag(flagBloodtreeDead, false);
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, quiet), 0);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(flag(flagBloodtreeDead));
    EXPECT_EQ(tree->equipMark(), 13u);
}

TEST_F(ScriptedRules, TheBloodtreeRootsItsAttackerAndHealsOnlyWhileItIsHeld)
{
    const Random roots = drawing([](Random& r) { return r.chancePercent(10); });
    Thing* tree = creature(105, Coord(20, 20, 0), 6);
    hero->setPosition(21, 20, 0);
    attackedBy(tree, hero);
    // Half health leaves room for the healing to show and is far from the last breath, so the
    // counter does not start by itself.
    tree->vitality()->setCurrent(tree->vitality()->maximum() / 2);
    const unsigned half = tree->vitality()->current();
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, roots), 0);
    EXPECT_EQ(tree->goalCode(), actionCastSpell);
    // For the spell the goal's coordinates do not give the hero's cell, which is (21, 20, 0): all
    // three hold 36, and the target is named by its id.
    EXPECT_EQ(tree->goal(), Coord(36, 36, 36));
    EXPECT_EQ(tree->targetId(), hero->id());
    EXPECT_EQ(tree->vitality()->current(), half);
    // Effect 68 on the attacker is what the healing depends on. The same activation that healed
    // nothing before now gives the tree 20 hit points.
    hero->addEffect(EffectRecord(68, 5, 100));
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, roots), 0);
    EXPECT_EQ(tree->vitality()->current(), half + 20);
    // Its countdown does not stop the roots.
    tree->setEquipMark(5);
    tree->setGoal(actionNone, Coord(0, 0, 0));
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, roots), 0);
    EXPECT_EQ(tree->goalCode(), actionCastSpell);
    EXPECT_EQ(tree->equipMark(), 6u);
    // An attacker it does not notice: the rule passes, the countdown waits.
    tree->addEffect(EffectRecord(50, 20, 100));
    EXPECT_EQ(run(tree, BehaviourCode::bloodtree, roots), 1);
    EXPECT_EQ(tree->equipMark(), 6u);
}

TEST_F(ScriptedRules, EachLeaderSpeaksItsLinesOnceAndInOrder)
{
    struct Case {
        const char* what;
        int type;
        int level;
        // The flag without which the speaker keeps silent, or -1 if it needs none.
        int needs;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"the necromancer", 102, 0, -1,
         {"Kalanxa: I will reclaim our soil!", "Kalanxa: It's fallen soldiers will reerect the empire!",
          "Kalanxa: The eye is back and Amris will regain it's glory!"}},
        {"the sultan", 176, 0, flagSultanAggression,
         {"Raseth: I had to serve the interests of the order!", "Raseth: The order must be protected."}},
        {"the mage", 104, 0, -1, {"Alxasar: You fool!", "Alxasar: You should have known better!"}},
        {"a cultist on level 10", 107, 10, -1,
         {"Cultist: If you want to get any further you will have to step over the corpses of your friends."}},
        {"a cultist on level 11", 116, 11, -1, {"Cultist: You don't know what you are doing!"}},
        {"a cultist elsewhere", 108, 1, -1, {}},
    };
    // Runs parallel to the cases and is read by position, so a case added or moved above needs the
    // same change here.
    const BehaviourCode codeOf[] = {BehaviourCode::necromancerLines, BehaviourCode::sultanLines,
                                    BehaviourCode::mageLines, BehaviourCode::cultistLines,
                                    BehaviourCode::cultistLines, BehaviourCode::cultistLines};
    int k = 0;
    for (const Case& c : cases) {
        const BehaviourCode code = codeOf[k++];
        hero->setPosition(22, 20, c.level);
        Thing* speaker = creature(c.type, Coord(20, 20, c.level), 4);
        attackedBy(speaker, hero);
        // Shows first that 200 activations bring no line without the flag, then sets it for the
        // rounds below.
        if (c.needs >= 0) {
            activate(speaker, code, 200);
            EXPECT_TRUE(lines.empty()) << c.what;
            setFlag(c.needs);
        }
        // The lines come by chance, so 400 seeds give each of them ample room to turn up. The
        // result is 1 and the goal stays empty in each round: speaking does not use up the
        // activation.
        for (int round = 0; round < 400; ++round) {
            const std::size_t before = lines.size();
            Random r;
            r.seed(unsigned(1000 + round));
            EXPECT_EQ(run(speaker, code, r), 1) << c.what;
            // Never two lines out of turn: what was said is a beginning of the lines.
            ASSERT_LE(lines.size(), c.said.size()) << c.what;
            for (std::size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i], c.said[i]) << c.what;
            EXPECT_EQ(speaker->goalCode(), actionNone) << c.what;
        }
        EXPECT_EQ(lines, c.said) << c.what;
        clearCreatures();
    }
    // Another type with the code, an attacker asleep, a hero 7 away: silent.
    setFlag(flagMessageMage1, false);
    setFlag(flagMessageMage2, false);
    hero->setPosition(22, 20, 0);
    Thing* other = creature(103, Coord(20, 20, 0), 3);
    attackedBy(other, hero);
    activate(other, BehaviourCode::mageLines, 200);
    // At first this mage has no attacker, so its first 200 activations add one more silent case.
    Thing* mage = creature(104, Coord(20, 20, 0), 3);
    activate(mage, BehaviourCode::mageLines, 200);
    attackedBy(mage, hero);
    hero->setAwake(0);
    activate(mage, BehaviourCode::mageLines, 200);
    hero->setAwake(1);
    hero->setPosition(27, 20, 0);
    activate(mage, BehaviourCode::mageLines, 200);
    EXPECT_TRUE(lines.empty());
    // One cell closer, at 6 instead of 7, both lines come within the same 200 seeds. That also
    // shows that the silences before were due to the conditions and not to the draws.
    hero->setPosition(26, 20, 0);
    activate(mage, BehaviourCode::mageLines, 200);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ScriptedRules, TheKoboldArrivesLeavingTracks)
{
    // Two cells of the column x = 16 are made unfit for tracks, so the search has to go on down
    // that column to (16, 13) before it turns to x = 17.
    tile(Coord(16, 11, 0), 7);
    tile(Coord(16, 12, 0), 7);
    Thing* kobold = creature(4, Coord(20, 10, 0), 1);
    // A leftover mark, to show that the arrival sets it back to 0. Otherwise the kobold would
    // count as one that already carries a gem.
    kobold->setEquipMark(7);
    EXPECT_EQ(run(kobold, BehaviourCode::kobold), 0);
    EXPECT_TRUE(flag(flagKoboldSpawned));
    EXPECT_EQ(kobold->equipMark(), 0u);
    // The first plain cell, x outer and y inner from the north-west.
    EXPECT_EQ(game.world()->tileAt(Coord(16, 13, 0)), 81u);
    EXPECT_EQ(game.world()->tileAt(Coord(16, 11, 0)), 7u);
    EXPECT_EQ(game.world()->tileAt(Coord(17, 11, 0)), 4u);
    EXPECT_EQ(kobold->goalCode(), actionStepNorthWest);
    // Only once a game.
    EXPECT_EQ(run(kobold, BehaviourCode::kobold), 0);
    EXPECT_EQ(game.world()->tileAt(Coord(17, 11, 0)), 4u);
}

TEST_F(ScriptedRules, TheKoboldStealsAGemWhenTheHeroIsNotClose)
{
    setFlag(flagKoboldSpawned);
    // Stands for a goal that is not checked, as it differs from the goals the other rows expect.
    constexpr std::uint32_t anyStep = 99;
    struct Case {
        const char* what;
        Coord gemAt;
        Coord heroAt;
        int result;
        bool taken;
        std::uint32_t goal;
    };
    // The gem is taken with the hero 4 cells away but not 3, and it is noticed from 10 cells away
    // but not 11, on the kobold's own level. Taking it sets the mark to 1, which starts the count
    // towards leaving.
    const Case cases[] = {
        {"under it, the hero four away", {20, 20, 0}, {24, 20, 0}, 1, true, 0},
        // It heads for its own cell: whatever step the way gives.
        {"under it, the hero three away", {20, 20, 0}, {23, 20, 0}, 0, false, anyStep},
        {"under it, the hero beside", {20, 20, 0}, {21, 20, 0}, 0, false, 0},
        {"ten away", {30, 20, 0}, {24, 24, 0}, 0, false, actionStepEast},
        {"eleven away", {20, 31, 0}, {24, 24, 0}, 0, false, 0},
        {"on another level", {21, 20, 1}, {24, 24, 0}, 0, false, 0},
    };
    for (const Case& c : cases) {
        hero->setPosition(c.heroAt);
        Thing* gem = item(441, c.gemAt);
        ASSERT_EQ(gem->category(), categoryGem);
        Thing* kobold = creature(4, Coord(20, 20, 0), 1);
        // With a 4 out of 0 to 8 a kobold that has no gem in reach ends without a goal, so a step
        // found in the other rows comes from the gem.
        const Random still = drawing([](Random& r) { return r.randInt(9) == 4; });
        EXPECT_EQ(run(kobold, BehaviourCode::kobold, c.taken ? anyDraws() : still), c.result) << c.what;
        EXPECT_EQ(gem->isRemoved(), c.taken) << c.what;
        EXPECT_EQ(kobold->equipMark(), c.taken ? 1u : 0u) << c.what;
        if (c.goal != anyStep) {
            EXPECT_EQ(kobold->goalCode(), c.goal) << c.what;
        }
        clearCreatures();
    }
}

TEST_F(ScriptedRules, AKoboldWithAGemLeavesAfterTwentyActivationsOrOnceTalkedTo)
{
    setFlag(flagKoboldSpawned);
    hero->setPosition(23, 20, 0);
    Thing* kobold = creature(4, Coord(20, 20, 0), 1);
    // The mark grows by one with each activation. Starting from 1, nineteen of them bring it to
    // 20, and the twentieth finds 20 and removes the kobold. The hero, 3 cells away, is near
    // enough to hear it go.
    kobold->setEquipMark(1);
    for (int i = 1; i < 20; ++i) {
        EXPECT_EQ(run(kobold, BehaviourCode::kobold), 1);
        ASSERT_FALSE(kobold->isRemoved()) << i;
    }
    EXPECT_EQ(run(kobold, BehaviourCode::kobold), 1);
    EXPECT_TRUE(kobold->isRemoved());
    EXPECT_EQ(lines, std::vector<std::string>{"Kobold: Gotta go."});
    clearCreatures();

    // The talk sends it off at its next activation, silently for a hero
    // four away; a kobold without a gem stays.
    setFlag(flagKoboldTalked);
    hero->setPosition(24, 20, 0);
    Thing* carrying = creature(4, Coord(20, 20, 0), 1);
    // A mark of 3 is far from 20, so the talk alone explains the leaving. The other kobold has
    // mark 0, no gem, and is not affected by the flag.
    carrying->setEquipMark(3);
    Thing* seeking = creature(4, Coord(20, 25, 0), 1);
    EXPECT_EQ(run(carrying, BehaviourCode::kobold), 1);
    EXPECT_TRUE(carrying->isRemoved());
    EXPECT_EQ(run(seeking, BehaviourCode::kobold), 0);
    EXPECT_FALSE(seeking->isRemoved());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ScriptedRules, TheQuartzTrapNeedsThreeCrystalsNorthWestNorthEastAndSouth)
{
    setFlag(flagKoboldSpawned);
    const char* line = "Kobold: Those old tricks don't impress me.";
    struct Case {
        const char* what;
        std::vector<Coord> quartz;
        std::uint32_t mark;
        bool driven;
    };
    // The coordinates are offsets from the kobold, with y growing to the south. The mark of 4
    // means a gem is carried but is too low for leaving by count, so the crystals must be what
    // drives it off.
    const Case cases[] = {
        {"the trap", {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, 4, true},
        {"mirrored", {{-1, 1, 0}, {1, 1, 0}, {0, -1, 0}}, 4, false},
        {"two of three", {{-1, -1, 0}, {1, -1, 0}}, 4, false},
        {"without a gem", {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, 0, false},
    };
    for (const Case& c : cases) {
        Thing* kobold = creature(4, Coord(20, 20, 0), 1);
        kobold->setEquipMark(c.mark);
        for (Coord q : c.quartz) item(437, Coord(20 + q.x, 20 + q.y, 0));
        run(kobold, BehaviourCode::kobold);
        EXPECT_EQ(kobold->isRemoved(), c.driven) << c.what;
        EXPECT_EQ(lines, c.driven ? std::vector<std::string>{line} : std::vector<std::string>{}) << c.what;
        clearCreatures();
    }
    // Another item on a crystal's cell, found first, spoils the trap.
    Thing* kobold = creature(4, Coord(20, 20, 0), 1);
    kobold->setEquipMark(4);
    // This item has to be created before the crystals, since the trap looks at the first item it
    // finds on the cell.
    item(290, Coord(19, 19, 0));
    for (Coord q : {Coord(19, 19, 0), Coord(21, 19, 0), Coord(20, 21, 0)}) item(437, q);
    run(kobold, BehaviourCode::kobold);
    EXPECT_FALSE(kobold->isRemoved());
}

TEST_F(ScriptedRules, TheConversationPartnerIsGoneOnceItsRuleRemovesIt)
{
    setFlag(flagKoboldSpawned);
    Thing* kobold = creature(4, Coord(33, 32, 0), 1);
    // At 20 the next activation makes the kobold leave, so one run is enough to lose the partner.
    kobold->setEquipMark(20);
    // The kobold stands one cell east of the hero. Walking into it is no step, hence the false,
    // but makes it the conversation partner.
    EXPECT_FALSE(game.bump(Coord(1, 0, 0), false));
    ASSERT_EQ(game.conversationPartner(), kobold);
    EXPECT_EQ(run(kobold, BehaviourCode::kobold), 1);
    // Checked before the purge as well as after it: the mark of removal is enough to end the
    // partnership, so no pointer to a purged creature is handed out later.
    EXPECT_EQ(game.conversationPartner(), nullptr);
    game.things()->purgeRemoved();
    EXPECT_EQ(game.conversationPartner(), nullptr);
    // A partner that dies is no partner either.
    Thing* refugee = creature(31, Coord(31, 32, 0), 1);
    game.setConversationPartner(refugee);
    ASSERT_EQ(game.conversationPartner(), refugee);
    refugee->die();
    EXPECT_EQ(game.conversationPartner(), nullptr);
}

} // namespace
