// The fighting rules decide on small fixtures: a creature, an attacker, a
// cell, and a generator whose draws are known.
#include "BehaviourFixture.h"

#include "entity/EffectRecord.h"
#include "map/TileTypes.h"

#include <set>

namespace {

// Lets table-driven tests reuse one world: without the clearing, a creature left over from one row
// could be noticed, struck or called in the next.
class FightingRules : public BehaviourFixture {
protected:
    // Clears the fixture's creatures between the cases of a table.
    void clearCreatures()
    {
        // The hero must survive because the fixture's hero pointer is used again by later rows.
        // The others are only marked here, so the list does not change while it is being walked.
        for (const auto& t : game.things()->list())
            if (t.get() != hero) t->setRemoved(true);
        // Pointers to creatures made in a row must not be used after this. Tiles and groups are
        // untouched, so a test that changes tiles has to put them back itself.
        game.things()->purgeRemoved();
    }
};

TEST_F(FightingRules, EveryCodeOfTheIndexNamesARuleAndNoOtherDoes)
{
    std::set<int> index = {1, 2, 3, 4, 7, 8, 9, 10, 11, 14, 15, 16, 17, 19, 20, 21, 22, 23, 27, 28, 30, 31, 32, 33};
    for (int n = 34; n <= 61; ++n) index.insert(n);
    for (int n = 63; n <= 71; ++n) index.insert(n);
    // 24 codes listed singly, 28 from 34 to 61 and 9 from 63 to 71 make 61. A code entered twice
    // would vanish in the set and show up here as a smaller size.
    ASSERT_EQ(index.size(), 61u);
    // The range runs past both ends of the index, so negative codes and codes above 71 are checked
    // as well as the gaps such as 5 and 62.
    for (int n = -2; n <= 100; ++n) EXPECT_EQ(namesBehaviourRule(BehaviourCode(n)), index.count(n) == 1) << n;

    // A code that names no rule ends the list with the creature idle, even
    // beside its attacker (a list 99, 10 never strikes).
    Thing* wolf = creature(61, Coord(10, 10, 0));
    attackedBy(wolf, hero);
    hero->setPosition(11, 10, 0);
    for (int n : {0, 5, 6, 12, 13, 18, 24, 25, 26, 29, 62, 72, 99, -3}) {
        // A result of 0 ends the creature's list and 1 lets the next code try. As a strike also
        // gives 0, the goal and position are needed to show that the wolf really stayed idle.
        EXPECT_EQ(run(wolf, BehaviourCode(n)), 0) << n;
        EXPECT_EQ(wolf->goalCode(), actionNone) << n;
        EXPECT_EQ(wolf->position(), Coord(10, 10, 0)) << n;
    }
    // The same wolf and attacker do fight once the code names a rule, so the idle results above
    // come from the codes and not from the setup.
    EXPECT_EQ(run(wolf, BehaviourCode::strikeAdjacent), 0);
    EXPECT_EQ(wolf->goalCode(), actionAttack);
}

TEST_F(FightingRules, MeleeStrikesOnlyALiveAttackerBesideIt)
{
    struct Case {
        const char* what;
        Coord offset;
        bool remembered;
        bool cult;
        bool removed;
        bool strikes;
    };
    // The first row is the one that strikes, and its diagonal offset shows that corners count as
    // beside. Each other row breaks one condition: distance, level, memory of an attack, the slave
    // exemption or presence.
    const Case cases[] = {
        {"beside", {1, 1, 0}, true, false, false, true},
        {"two cells off", {2, 0, 0}, true, false, false, false},
        {"beside on another level", {1, 0, 1}, true, false, false, false},
        {"never attacked it", {1, 0, 0}, false, false, false, false},
        {"the cult's slave", {0, 1, 0}, true, true, false, false},
        {"removed", {-1, 0, 0}, true, false, true, false},
    };
    for (const Case& c : cases) {
        const Coord at(10, 10, 0);
        Thing* self = creature(124, at, c.cult ? 6 : 3);
        Thing* foe = creature(61, at.add(c.offset.x, c.offset.y, c.offset.z), 7);
        // The exemption needs both halves: this effect on the foe, and side 6 for the creature
        // that would strike it.
        if (c.cult) foe->addEffect(EffectRecord(62, 50, 100));
        if (c.remembered) attackedBy(self, foe);
        // Removal comes after the attack is remembered, so the row tests a remembered foe that is
        // gone and not one that was never known.
        if (c.removed) foe->setRemoved(true);
        // Starting from zero means that the 100 expected after a strike can only have been set by
        // the run.
        self->alarm()->set(0);
        EXPECT_EQ(run(self, BehaviourCode::strikeAdjacent), c.strikes ? 0 : 1) << c.what;
        EXPECT_EQ(self->goalCode(), c.strikes ? 17u : 0u) << c.what;
        EXPECT_EQ(self->targetId(), c.strikes ? foe->id() : 0u) << c.what;
        EXPECT_EQ(self->alarm()->value(), c.strikes ? 100 : 0) << c.what;
        clearCreatures();
    }
}

TEST_F(FightingRules, AnArcherShootsWhatItSeesButOneTimeInTwenty)
{
    // The row behind rock depends on tile type 3 blocking sight; if that changed, the row would no
    // longer test a wall.
    ASSERT_FALSE(isTileSeeThrough(3));
    // The rule's draw is a 5 percent chance to hold fire, so a true result means no shot. The two
    // generators pin that draw each way, and the rows that fail for another reason use the
    // shooting one, so chance cannot explain their result.
    const Random shoots = drawing([](Random& r) { return !r.chancePercent(5); });
    const Random skips = drawing([](Random& r) { return r.chancePercent(5); });
    struct Case {
        const char* what;
        Coord foeAt;
        bool bow;
        bool dark;
        bool wall;
        const Random& rng;
        bool shoots;
    };
    // The wall stands at (12, 10), on the straight line from the archer at (10, 10) to the foe at
    // (14, 10). In the last row the foe is 19 - 10 = 9 cells off, one past the limit of eight.
    const Case cases[] = {
        {"in sight", {14, 12, 0}, true, false, false, shoots, true},
        {"the twentieth time", {14, 12, 0}, true, false, false, skips, false},
        {"no bow", {14, 12, 0}, false, false, false, shoots, false},
        {"under a dark cloud", {14, 12, 0}, true, true, false, shoots, false},
        {"behind rock", {14, 10, 0}, true, false, true, shoots, false},
        {"beyond eight cells", {19, 10, 0}, true, false, false, shoots, false},
    };
    for (const Case& c : cases) {
        Thing* archer = creature(182, Coord(10, 10, 0), 2);
        if (c.bow) archer->setEquipped(archer->inventory()->create(323, 1), true);
        if (c.dark) archer->addEffect(EffectRecord(50, 20, 100));
        // Written in every row, since clearing creatures leaves tiles alone: the row after the
        // wall needs its floor back, or the foe there would be hidden by rock instead of out of
        // range.
        tile(Coord(12, 10, 0), c.wall ? 3 : 4);
        Thing* foe = creature(61, c.foeAt, 7);
        attackedBy(archer, foe);
        EXPECT_EQ(run(archer, BehaviourCode::shootWithBow, c.rng), c.shoots ? 0 : 1) << c.what;
        EXPECT_EQ(archer->goalCode(), c.shoots ? 17u : 0u) << c.what;
        clearCreatures();
    }
}

TEST_F(FightingRules, AChaseGoesThroughAWayWithinSevenAndNotFarFromTheGroup)
{
    using B = BehaviourCode;
    // The three groups bracket the leash: 32 cells is too far and 25 is not, while the third is 40
    // cells off but does not hold the chaser back, being on another level.
    add(makeGroup(40, Coord(20, 52, 0), 3, groupPassive));  // 32 from the chaser
    add(makeGroup(41, Coord(20, 45, 0), 3, groupPassive));  // 25 from it
    add(makeGroup(42, Coord(20, 60, 1), 3, groupPassive));  // far, but on another level
    struct Case {
        const char* what;
        B code;
        Coord foeAt;
        Coord wayAt;  // x -1: none
        int group;
        std::uint32_t goal;  // the move, or 0
        int result;
        int levelAfter;
    };
    // The goals are directions as seen from (20, 20): 6 north, 8 west, 9 east, 12 south-east. With
    // the foe two levels down, the chaser heads for the way instead, so a way at (24, 20) gives 9.
    // A way already beside it is taken at once, leaving no goal but level 2. The way at (28, 20)
    // is eight cells off and so is not used.
    const Case cases[] = {
        {"same level", B::chaseThroughWays, {25, 20, 0}, {-1, 0, 0}, 0, 9, 0, 0},
        {"on the level only", B::chaseOnLevel, {25, 25, 0}, {-1, 0, 0}, 0, 12, 0, 0},
        {"beside: left to the strike", B::chaseThroughWays, {21, 21, 0}, {-1, 0, 0}, 0, 0, 1, 0},
        {"down a way within seven", B::chaseThroughWays, {20, 20, 2}, {24, 20, 0}, 0, 9, 0, 0},
        {"down a way, near the group", B::chaseNearGroup, {20, 20, 2}, {20, 13, 0}, 0, 6, 0, 0},
        {"through the way beside it", B::chaseThroughWays, {20, 20, 2}, {21, 19, 0}, 0, 0, 0, 2},
        {"no way near", B::chaseThroughWays, {20, 20, 2}, {28, 20, 0}, 0, 0, 1, 0},
        {"not through ways", B::chaseOnLevel, {20, 20, 2}, {24, 20, 0}, 0, 0, 1, 0},
        {"too far from its group", B::chaseNearGroup, {10, 20, 0}, {-1, 0, 0}, 40, 0, 1, 0},
        {"near its group", B::chaseNearGroup, {10, 20, 0}, {-1, 0, 0}, 41, 8, 0, 0},
        {"the group elsewhere", B::chaseNearGroup, {10, 20, 0}, {-1, 0, 0}, 42, 8, 0, 0},
        {"any group, for 15", B::chaseThroughWays, {10, 20, 0}, {-1, 0, 0}, 40, 8, 0, 0},
    };
    for (const Case& c : cases) {
        // An x of 0 or more means the row has a way; it leads to level 2, where the foe of those
        // rows stands.
        if (c.wayAt.x >= 0) way(c.wayAt, 2, Coord(40, 40, 0));
        Thing* chaser = creature(124, Coord(20, 20, 0), 3);
        chaser->setGroupIndex(std::uint32_t(c.group));
        Thing* foe = creature(61, c.foeAt, 7);
        attackedBy(chaser, foe);
        EXPECT_EQ(run(chaser, c.code), c.result) << c.what;
        EXPECT_EQ(chaser->goalCode(), c.goal) << c.what;
        EXPECT_EQ(chaser->position().z, c.levelAfter) << c.what;
        // Given up for the group: the attacker is forgotten.
        const bool forgot = c.result == 1 && c.group == 40;
        // Only the leash makes the chaser forget. A chase that fails for lack of a way also
        // returns 1 but keeps its attacker, and the last row, also in group 40, returns 0 because
        // its code ignores the group.
        EXPECT_EQ(chaser->strongestAttacker() == nullptr, forgot) << c.what;
        // Both ends of the way become plain tiles again. Otherwise the way at (24, 20) would still
        // be in reach in the row that expects none near.
        if (c.wayAt.x >= 0) {
            tile(c.wayAt, 4);
            tile(Coord(40, 40, 2), 4);
        }
        clearCreatures();
    }
    // Under a dark cloud nothing is chased.
    Thing* chaser = creature(124, Coord(20, 20, 0), 3);
    Thing* foe = creature(61, Coord(25, 20, 0), 7);
    attackedBy(chaser, foe);
    // The foe stands just where the first row's chase succeeded, so the effect alone accounts for
    // the refusal.
    chaser->addEffect(EffectRecord(50, 20, 100));
    EXPECT_EQ(run(chaser, B::chaseThroughWays), 1);
}

TEST_F(FightingRules, TheFleeingThresholds)
{
    using B = BehaviourCode;
    // One draw in three, the value 1, keeps the creature in place. Rows that must not flee for
    // some other reason use the fleeing generator, so the draw cannot hide a broken condition.
    const Random flees = drawing([](Random& r) { return r.randInt(3) != 1; });
    const Random stays = drawing([](Random& r) { return r.randInt(3) == 1; });
    struct Case {
        const char* what;
        B code;
        unsigned health;
        Coord foeAt;
        std::uint32_t seed;
        bool dark;
        const Random& rng;
        bool flees;
    };
    // The range is a straight-line distance: (14, 20) is exactly 6 away and flees, while (14, 21)
    // is the root of 37, about 6.08, and does not, though neither offset exceeds six on one axis.
    const Case cases[] = {
        {"hurt, beside", B::stepAwayHurt, 30, {19, 20, 0}, 1, false, flees, true},
        {"hurt, the third time", B::stepAwayHurt, 30, {19, 20, 0}, 1, false, stays, false},
        {"not hurt enough", B::stepAwayHurt, 31, {19, 20, 0}, 1, false, flees, false},
        {"hurt, attacker two off", B::stepAwayHurt, 10, {18, 20, 0}, 1, false, flees, false},
        {"within six", B::flee, 100, {14, 20, 0}, 1, false, flees, true},
        {"beyond six", B::flee, 100, {14, 21, 0}, 1, false, flees, false},
        {"on another level", B::flee, 100, {19, 20, 1}, 1, false, flees, false},
        {"under a dark cloud", B::flee, 100, {17, 20, 0}, 1, true, flees, false},
        {"a seed of five flees by 19", B::flee, 100, {17, 20, 0}, 10, false, flees, true},
        {"a seed of five never by 20", B::fleeUnlessBrave, 100, {17, 20, 0}, 10, false, flees, false},
        {"-5 is a seed of five", B::fleeUnlessBrave, 100, {17, 20, 0}, 0xfffffffbu, false, flees, false},
        {"-1 is none, whatever unsigned", B::fleeUnlessBrave, 100, {17, 20, 0}, 0xffffffffu, false, flees, true},
        {"others flee by 20", B::fleeUnlessBrave, 100, {17, 20, 0}, 7, false, flees, true},
    };
    for (const Case& c : cases) {
        Thing* self = creature(81, Coord(20, 20, 0), 7);
        // With the maximum at 100, the table's health reads as a percentage: 30 is hurt enough to
        // step away and 31 is not.
        self->vitality()->setMaximum(100);
        self->vitality()->setCurrent(c.health);
        // The seed is tested as a signed number. 0xfffffffb is -5, a multiple of five, though
        // unsigned it leaves a remainder of 1. 0xffffffff is -1, not a multiple, though unsigned
        // it divides by five. Changing the signedness would swap the results of these two rows.
        self->setSeed(c.seed);
        if (c.dark) self->addEffect(EffectRecord(50, 20, 100));
        Thing* foe = creature(124, c.foeAt, 3);
        attackedBy(self, foe);
        EXPECT_EQ(run(self, c.code, c.rng), c.flees ? 0 : 1) << c.what;
        // Away from the attacker, who stands west of it.
        EXPECT_EQ(stepOf(self->goalCode()).x, c.flees ? 1 : 0) << c.what;
        clearCreatures();
    }
}

TEST_F(FightingRules, WatchersTakeUpWhatTheyNoticeAndArm)
{
    using B = BehaviourCode;
    add(makeGroup(40, Coord(20, 60, 0), 3, groupPassive));  // 40 from the watcher
    // With the hero on another level, a 70 percent draw makes the watcher ignore what it sees; on
    // the hero's level that draw plays no part.
    const Random looks = drawing([](Random& r) { return !r.chancePercent(70); });
    const Random ignores = drawing([](Random& r) { return r.chancePercent(70); });
    // Far from its post, a watcher still looks when a draw out of twenty gives 0. The code without
    // the post rule takes up the foe even on the other draws.
    const Random atPost = drawing([](Random& r) { return r.randInt(20) == 0; });
    const Random any = anyDraws();
    const Random awayFromPost = drawing([](Random& r) { return r.randInt(20) != 0; });
    struct Case {
        const char* what;
        B code;
        int type;
        int heroLevel;
        bool dark;
        int group;
        bool slave;
        const Random& rng;
        bool takesUp;
        bool arms;
    };
    const Case cases[] = {
        {"a hostile in sight", B::watch, 124, 0, false, 0, false, any, true, true},
        {"the merchant does not arm", B::watch, 18, 0, false, 0, false, any, true, false},
        {"hero elsewhere, looks", B::watch, 124, 1, false, 0, false, looks, true, true},
        {"hero elsewhere, mostly not", B::watch, 124, 1, false, 0, false, ignores, false, false},
        {"under a dark cloud", B::watch, 124, 0, true, 0, false, any, false, false},
        {"far from its post", B::watchNearPost, 124, 0, false, 40, false, awayFromPost, false, false},
        {"far from its post, once in twenty", B::watchNearPost, 124, 0, false, 40, false, atPost, true, true},
        {"any post, for 21", B::watch, 124, 0, false, 40, false, awayFromPost, true, true},
        {"the cult and its slave", B::watch, 124, 0, false, 0, true, any, false, false},
    };
    for (const Case& c : cases) {
        hero->setPosition(32, 32, c.heroLevel);
        Thing* watcher = creature(c.type, Coord(20, 20, 0), c.slave ? 6 : 3);
        watcher->setGroupIndex(std::uint32_t(c.group));
        // The sword is only carried at first, so finding it in the weapon slot afterwards proves
        // that the watcher armed itself.
        Thing* sword = watcher->inventory()->create(301, 1);
        if (c.dark) watcher->addEffect(EffectRecord(50, 20, 100));
        Thing* foe = creature(61, Coord(24, 22, 0), 7);
        if (c.slave) foe->addEffect(EffectRecord(62, 50, 100));
        // Watching gives 1 and sets no goal even when a foe is taken up: it only records the
        // attacker, leaving the turn to a later code in the list.
        EXPECT_EQ(run(watcher, c.code, c.rng), 1) << c.what;
        EXPECT_EQ(watcher->goalCode(), actionNone) << c.what;
        EXPECT_EQ(watcher->strongestAttacker() == foe, c.takesUp) << c.what;
        EXPECT_EQ(watcher->inventory()->slot(ThingContainer::weaponSlot) == sword, c.arms) << c.what;
        clearCreatures();
    }
    // Nobody in reach: nothing.
    Thing* watcher = creature(124, Coord(20, 20, 0), 3);
    // Twelve cells south is out of reach, unlike the foe at (24, 22) in the table, so nothing is
    // taken up.
    creature(61, Coord(20, 32, 0), 7);
    EXPECT_EQ(run(watcher, B::watch), 1);
    EXPECT_EQ(watcher->strongestAttacker(), nullptr);
}

TEST_F(FightingRules, ASnakeNoticesOnlyNorthAndWest)
{
    auto offsetDraws = [](int dx, int dy) {
        // The order of draws matters: x comes first, then y, each 0 or 1 less one. That gives
        // offsets of -1 or 0, so the snake can look only north-west, west, north or at its own
        // cell.
        return drawing([dx, dy](Random& r) {
            const int x = int(r.randInt(2)) - 1;
            return x == dx && int(r.randInt(2)) - 1 == dy;
        });
    };
    struct Case {
        const char* what;
        Coord neighbourAt;
        int side;
        int heroLevel;
        Coord draw;
        int result;
    };
    // In the fourth row a stranger stands to the north-west but the draw is the snake's own cell,
    // so it goes unnoticed: one cell is tried per run, without a search of the others.
    const Case cases[] = {
        {"north-west", {19, 19, 0}, 3, 0, {-1, -1, 0}, 0},
        {"west", {19, 20, 0}, 3, 0, {-1, 0, 0}, 0},
        {"north", {20, 19, 0}, 3, 0, {0, -1, 0}, 0},
        {"its own cell drawn", {19, 19, 0}, 3, 0, {0, 0, 0}, 1},
        {"a friend", {19, 19, 0}, 7, 0, {-1, -1, 0}, 1},
        {"hero on another level", {19, 19, 0}, 3, 1, {-1, -1, 0}, 1},
        {"nobody there", {25, 25, 0}, 3, 0, {-1, -1, 0}, 1},
    };
    for (const Case& c : cases) {
        hero->setPosition(32, 32, c.heroLevel);
        Thing* snake = creature(84, Coord(20, 20, 0), 7);
        Thing* other = creature(124, c.neighbourAt, c.side);
        EXPECT_EQ(run(snake, BehaviourCode::snakeNotice, offsetDraws(c.draw.x, c.draw.y)), c.result) << c.what;
        EXPECT_EQ(snake->goalCode(), actionNone) << c.what;
        // Noticing and the result go together: 0 exactly when the neighbour was taken up as
        // attacker.
        EXPECT_EQ(snake->strongestAttacker() == other, c.result == 0) << c.what;
        clearCreatures();
    }
    // East and south are never looked at.
    Thing* snake = creature(84, Coord(20, 20, 0), 7);
    // These are the five neighbouring cells with +1 in x or y. The three that the snake can draw
    // are left empty, so no draw may find anyone.
    for (Coord at : {Coord(21, 20, 0), Coord(21, 21, 0), Coord(20, 21, 0), Coord(19, 21, 0), Coord(21, 19, 0)})
        creature(124, at, 3);
    // Plain seeds replace the chosen draws here, to try many different pairs against the same five
    // neighbours.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Random r;
        r.seed(seed);
        EXPECT_EQ(run(snake, BehaviourCode::snakeNotice, r), 1) << seed;
    }
}

TEST_F(FightingRules, ACallForHelpReachesFriendsWithinSix)
{
    // A call goes out on one draw in ten, and the two generators fix it each way.
    const Random calls = drawing([](Random& r) { return r.randInt(10) == 0; });
    const Random silent = drawing([](Random& r) { return r.randInt(10) != 0; });
    for (bool called : {true, false}) {
        Thing* caller = creature(124, Coord(20, 20, 0), 3);
        Thing* foe = creature(61, Coord(21, 20, 0), 7);
        attackedBy(caller, foe);
        // This friend is exactly six cells away and hears the call; the next is seven away and
        // does not. The stranger is nearer than both but on side 4, so side matters as well as
        // distance.
        Thing* near = creature(124, Coord(26, 20, 0), 3);
        Thing* far = creature(124, Coord(20, 27, 0), 3);
        Thing* stranger = creature(124, Coord(22, 22, 0), 4);
        // The result is 1 whether or not the call went out, so calling does not cost the caller
        // its turn.
        EXPECT_EQ(run(caller, BehaviourCode::callForHelp, called ? calls : silent), 1);
        EXPECT_EQ(caller->goalCode(), actionNone);
        EXPECT_EQ(near->strongestAttacker() == foe, called);
        EXPECT_EQ(far->strongestAttacker(), nullptr);
        EXPECT_EQ(stranger->strongestAttacker(), nullptr);
        clearCreatures();
    }
    // An attacker on another level is not called about.
    Thing* caller = creature(124, Coord(20, 20, 0), 3);
    // The generator is the one that calls and the friend below is only two cells away, so the
    // attacker's level is all that keeps it silent.
    Thing* foe = creature(61, Coord(21, 20, 1), 7);
    attackedBy(caller, foe);
    Thing* near = creature(124, Coord(22, 20, 0), 3);
    EXPECT_EQ(run(caller, BehaviourCode::callForHelp, calls), 1);
    EXPECT_EQ(near->strongestAttacker(), nullptr);
}

TEST_F(FightingRules, WolvesAndBatsStepTowardTheirAttackerOnAnyLevel)
{
    // Only the value 1 out of seven lets the creature step.
    const Random steps = drawing([](Random& r) { return r.randInt(7) == 1; });
    const Random waits = drawing([](Random& r) { return r.randInt(7) != 1; });
    for (BehaviourCode code : {BehaviourCode::stepTowardAttacker, BehaviourCode::flyTowardAttacker}) {
        for (int level : {0, 1}) {
            Thing* wolf = creature(61, Coord(20, 20, 0), 7);
            // The attacker is due south on either level, so the expected step is the same and a
            // level difference must not stop it.
            Thing* foe = creature(124, Coord(20, 25, level), 3);
            attackedBy(wolf, foe);
            // The waiting run comes first on the same wolf: it must pass with 1 and leave the
            // attacker remembered for the stepping run that follows.
            EXPECT_EQ(run(wolf, code, waits), 1);
            EXPECT_EQ(run(wolf, code, steps), 0);
            EXPECT_EQ(wolf->goalCode(), actionStepSouth) << int(code) << " " << level;
            clearCreatures();
        }
    }
}

} // namespace
