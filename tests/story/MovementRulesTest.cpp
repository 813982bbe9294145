// The movement, idling and lifetime rules on small fixtures, and what no
// rule may read: removed things, missing groups, levels that do not exist.
#include "BehaviourFixture.h"

#include "entity/EffectRecord.h"
#include "entity/QuestFlagIndex.h"

#include <algorithm>

namespace {

// Shared helpers for tests that run one behaviour rule on one creature, often over a table of
// cases.
class MovementRules : public BehaviourFixture {
protected:
    void clearCreatures()
    {
        // Creatures of one case must not be seen by the next, as many rules look at their
        // surroundings. The hero is spared because the tests go on using the same pointer.
        // Pointers to other creatures must not be used after this call.
        for (const auto& t : game.things()->list())
            if (t.get() != hero) t->setRemoved(true);
        game.things()->purgeRemoved();
    }
    static Random nthStep(unsigned index)
    {
        // Gives a generator whose first draw out of nine is the index asked for, which fixes the
        // step a wandering creature takes.
        return drawing([index](Random& r) { return r.randInt(9) == index; });
    }
};

TEST_F(MovementRules, AWandererStaysPutOneTimeInNine)
{
    // Draw 4 is the middle of the nine and means no step, so the codes skip over it: 0 to 3 give 5
    // to 8, and 5 to 8 give 9 to 12. Of the straight steps, 6 is north, 8 west, 9 east and 11
    // south, with y growing southward.
    const std::uint32_t codes[] = {5, 6, 7, 8, 0, 9, 10, 11, 12};
    for (unsigned i = 0; i < 9; ++i) {
        Thing* t = creature(61, Coord(20, 20, 0), 7);
        EXPECT_EQ(run(t, BehaviourCode::wander, nthStep(i)), 0);
        EXPECT_EQ(t->goalCode(), codes[i]) << i;
        clearCreatures();
    }
}

TEST_F(MovementRules, KeepingNearTheGroupStepsHomeOnlyFromBeyondTen)
{
    add(makeGroup(40, Coord(20, 30, 0), 3, groupPassive));
    add(makeGroup(41, Coord(20, 31, 0), 3, groupPassive));
    const Random homeward = drawing([](Random& r) { return r.randInt(3) == 0; });
    // The order of the draws is part of the rule: first one in three for going home, then one in
    // nine for the step. Swapping them in the rule would break this row even with the same odds.
    const Random aboutThenStill = drawing([](Random& r) { return r.randInt(3) != 0 && r.randInt(9) == 4; });
    struct Case {
        const char* what;
        int group;
        // Some rows bind this reference to a temporary from nthStep. Brace initialisation of an
        // aggregate keeps such a temporary alive as long as the array; giving Case a constructor
        // would end that and leave the reference dangling.
        const Random& rng;
        std::uint32_t goal;
    };
    // Group 40 is 30 - 20 = 10 cells off and still counts as near, so the creature wanders at
    // once. Group 41 is 11 off and brings in the homeward draw, with 11 as the step south. With no
    // group, or an empty slot, the rule falls back to plain wandering, where draw 1 is north.
    const Case cases[] = {
        {"exactly ten away", 40, nthStep(4), 0},
        {"beyond ten, homeward", 41, homeward, 11},
        {"beyond ten, about", 41, aboutThenStill, 0},
        {"no group", 0, nthStep(1), 6},
        {"an empty slot", 150, nthStep(1), 6},
    };
    for (const Case& c : cases) {
        Thing* t = creature(124, Coord(20, 20, 0), 3);
        t->setGroupIndex(std::uint32_t(c.group));
        EXPECT_EQ(run(t, BehaviourCode::keepNearGroup, c.rng), 0) << c.what;
        EXPECT_EQ(t->goalCode(), c.goal) << c.what;
        clearCreatures();
    }
}

TEST_F(MovementRules, StandingStillForGoodOrHalfTheTime)
{
    Thing* t = creature(154, Coord(20, 20, 0), 7);
    EXPECT_EQ(run(t, BehaviourCode::standStill), 0);
    EXPECT_EQ(t->goalCode(), actionNone);
    // The coin decides: heads hands back 1, tails hands back 0 and leaves the creature without a
    // goal.
    EXPECT_EQ(run(t, BehaviourCode::standStillHalf, drawing([](Random& r) { return r.coinFlip(); })), 1);
    EXPECT_EQ(run(t, BehaviourCode::standStillHalf, drawing([](Random& r) { return !r.coinFlip(); })), 0);
    EXPECT_EQ(t->goalCode(), actionNone);
}

TEST_F(MovementRules, SwimmersDriftNorthAndWestOnOpenWaterAndAreGoneOffIt)
{
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) tile(Coord(x, y, 0), 1);
    // Beside the water, on the shore: gone.
    Thing* ashore = creature(155, Coord(20, 10, 0), 7);
    // The generator is chosen so that the idling draw fails, which leaves the ground under the
    // creature as the reason for its removal. Water covers 0 to 19, so x = 20 is the first dry
    // column.
    EXPECT_EQ(run(ashore, BehaviourCode::swim, drawing([](Random& r) { return !r.chancePercent(20); })), 0);
    EXPECT_TRUE(ashore->isRemoved());
    // Idling one time in five.
    Thing* idle = creature(155, Coord(10, 10, 0), 7);
    EXPECT_EQ(run(idle, BehaviourCode::swim, drawing([](Random& r) { return r.chancePercent(20); })), 0);
    EXPECT_EQ(idle->position(), Coord(10, 10, 0));
    clearCreatures();
    int moved = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Thing* t = creature(155, Coord(10, 10, 0), 7);
        Random r;
        r.seed(seed);
        EXPECT_EQ(run(t, BehaviourCode::swim, r), 0);
        EXPECT_FALSE(t->isRemoved());
        // The swimmer's position changes while its goal stays empty: this rule moves the creature
        // itself and does not leave a step for later.
        EXPECT_EQ(t->goalCode(), actionNone);
        const Coord d = t->position().sub(10, 10, 0);
        EXPECT_TRUE(d.x <= 0 && d.x >= -1 && d.y <= 0 && d.y >= -1 && d.z == 0) << seed;
        moved += d.x != 0 || d.y != 0;
        clearCreatures();
    }
    // If four in five seeds swim and three of four offsets from {-1, 0} on each axis really move,
    // about 24 of 40 are expected. The low bound only rules out a swimmer that hardly ever moves.
    EXPECT_GT(moved, 10);
    // At the water's edge no cell has open water all round: it stays.
    Thing* edge = creature(155, Coord(1, 1, 0), 7);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Random r;
        r.seed(seed);
        run(edge, BehaviourCode::swim, r);
        EXPECT_EQ(edge->position(), Coord(1, 1, 0)) << seed;
    }
}

TEST_F(MovementRules, FollowingTheHeroOnTheOverlandWithinTwentyTwo)
{
    const Random notices = drawing([](Random& r) { return r.randInt(3) != 2; });
    const Random gives = drawing([](Random& r) { return r.randInt(3) == 2; });
    struct Case {
        const char* what;
        Coord at;
        int heroLevel;
        bool dark;
        const Random& rng;
        std::uint32_t goal;
    };
    // The first row uses the draw that would give up, which shows that a hero in sight is followed
    // without regard to it. The second is 32 - 9 = 23 cells away, one too many. Only an unseen
    // hero brings in the draw: two in three follow, one in three gives up.
    const Case cases[] = {
        {"near", {28, 32, 0}, 0, false, gives, 9},
        {"beyond twenty-two", {9, 32, 0}, 0, false, gives, 0},
        {"the hero below", {28, 32, 0}, 1, false, gives, 0},
        {"unseen, follows anyway", {28, 32, 0}, 0, true, notices, 9},
        {"unseen, gives up", {28, 32, 0}, 0, true, gives, 0},
    };
    for (const Case& c : cases) {
        hero->setPosition(32, 32, c.heroLevel);
        Thing* t = creature(31, c.at, 2);
        // The effect is put on the follower, not on the hero; it is what makes the hero unseen in
        // the last two rows.
        if (c.dark) t->addEffect(EffectRecord(50, 20, 100));
        EXPECT_EQ(run(t, BehaviourCode::followHero, c.rng), 0) << c.what;
        EXPECT_EQ(t->goalCode(), c.goal) << c.what;
        clearCreatures();
    }
}

TEST_F(MovementRules, KnightsAndThePaladinaFollowTheirGroupWhichWaitsForThem)
{
    // The following rule finds its way through the path service, so it is bound before any case
    // runs.
    game.bindPathService();
    const Random walks = drawing([](Random& r) { return !r.chancePercent(8); });
    const Random rests = drawing([](Random& r) { return r.chancePercent(8); });
    struct Case {
        const char* what;
        int type;
        Coord at;
        Coord heroAt;
        bool grouped;
        const Random& rng;
        int result;
        int waited;
        bool walks;
        bool leaves;
    };
    // A knight makes its group wait 1 turn once it is more than four cells off, even while
    // resting, and drops out at 51 - 20 = 31, beyond thirty. The paladina asks for 2 turns at six
    // cells and 4 at twelve, walks only with the hero near, and stays in the group at 31.
    const Case cases[] = {
        {"no group", 182, {20, 20, 0}, {32, 32, 0}, false, walks, 1, 0, false, false},
        {"below the overland", 182, {20, 20, 1}, {32, 32, 0}, true, walks, 1, 0, false, false},
        {"within four", 182, {20, 24, 0}, {32, 32, 0}, true, walks, 0, 0, false, false},
        {"a knight six away", 182, {20, 26, 0}, {32, 32, 0}, true, walks, 0, 1, true, false},
        {"a knight resting", 182, {20, 26, 0}, {32, 32, 0}, true, rests, 0, 1, false, false},
        {"a knight beyond thirty", 182, {20, 51, 0}, {32, 32, 0}, true, walks, 0, 1, false, true},
        {"the paladina, the hero far", 170, {20, 26, 0}, {32, 32, 0}, true, walks, 0, 2, false, false},
        {"the paladina beyond ten", 170, {20, 32, 0}, {32, 50, 0}, true, walks, 0, 4, false, false},
        {"the paladina, the hero near", 170, {20, 51, 0}, {22, 51, 0}, true, walks, 0, 4, true, false},
    };
    for (const Case& c : cases) {
        // The group is added anew for each case, so waitTurns shows what this one run asked for
        // and not a sum over the table.
        Group* g = add(makeGroup(40, Coord(20, 20, 0), 2, groupPassive));
        hero->setPosition(c.heroAt);
        Thing* t = creature(c.type, c.at, 2);
        if (c.grouped) t->setGroupIndex(40);
        EXPECT_EQ(run(t, BehaviourCode::followGroup, c.rng), c.result) << c.what;
        EXPECT_EQ(g->waitTurns, c.waited) << c.what;
        // The goal code is turned into the cell it leads to. Walking is then judged by whether
        // that cell is nearer to the group, so the test does not depend on which of several good
        // steps the path takes.
        const Coord next = t->position().add(stepOf(t->goalCode()).x, stepOf(t->goalCode()).y, 0);
        EXPECT_EQ(next.distance(g->position) < t->position().distance(g->position), c.walks) << c.what;
        EXPECT_EQ(t->groupIndex() == 0, c.leaves || !c.grouped) << c.what;
        clearCreatures();
    }
}

TEST_F(MovementRules, AGhostWalksItsSquareWithoutEnd)
{
    struct Case {
        std::uint32_t mark;
        std::uint32_t next;
        std::uint32_t goal;
    };
    // The mark is advanced first and the new value picks the side: 1 to 4 west, 5 to 8 south, 9 to
    // 12 east, 13 to 16 north. So 4 becomes 5 and turns south, and 16 wraps to 1. A mark far out
    // of range also starts again at 1.
    const Case cases[] = {{16, 1, 8}, {4, 5, 11}, {8, 9, 9}, {12, 13, 6}, {1, 2, 8}, {0xffffffffu, 1, 8}};
    for (const Case& c : cases) {
        Thing* ghost = creature(189, Coord(20, 20, 0), 4);
        ghost->setEquipMark(c.mark);
        EXPECT_EQ(run(ghost, BehaviourCode::ghostWalk), 0);
        EXPECT_EQ(ghost->equipMark(), c.next) << c.mark;
        EXPECT_EQ(ghost->goalCode(), c.goal) << c.mark;
        clearCreatures();
    }
    // A new ghost starts somewhere on the square; 16 steps bring it back.
    Thing* ghost = creature(189, Coord(20, 20, 0), 4);
    Random r;
    r.seed(3);
    for (int i = 0; i < 16; ++i) {
        // The rule only sets a goal, so the test takes the step itself through moveCreature below.
        // Sixteen steps cover each side once, four cells each way, and cancel out wherever the
        // ghost began.
        ASSERT_EQ(runBehaviourRule(game, *ghost, r, BehaviourCode::ghostWalk), 0);
        EXPECT_GE(ghost->equipMark(), 1u);
        EXPECT_LE(ghost->equipMark(), 16u);
        game.moveCreature(ghost, stepOf(ghost->goalCode()));
    }
    EXPECT_EQ(ghost->position(), Coord(20, 20, 0));
}

TEST_F(MovementRules, ASweeperIsPutBackOnItsLevelAndTurnsByItsMark)
{
    struct Case {
        Coord at;
        std::uint32_t mark;
        Coord after;
        std::uint32_t goal;
        std::uint32_t markAfter;
    };
    // Inside the level the column decides: even goes north, odd goes south. Past the top or bottom
    // the creature is put back on row 0 or 63 and steps sideways, west with mark 0 and east with
    // mark 1. Past a side it is put back, flips its mark and stands for one activation; in the
    // corner row the side wins. The last row needs -1 to count as odd, although -1 % 2 is -1 in
    // C++.
    const Case cases[] = {
        {{10, 10, 0}, 0, {10, 10, 0}, 6, 0},
        {{11, 10, 0}, 0, {11, 10, 0}, 11, 0},
        {{10, -1, 0}, 0, {10, 0, 0}, 8, 0},
        {{11, -1, 0}, 1, {11, 0, 0}, 9, 1},
        {{10, 64, 0}, 1, {10, 63, 0}, 9, 1},
        {{-1, 10, 0}, 0, {0, 10, 0}, 0, 1},
        {{64, 10, 0}, 1, {63, 10, 0}, 0, 0},
        {{64, -1, 0}, 1, {63, 0, 0}, 0, 0},
        // A level that does not exist: nothing to be put back on.
        {{10, 10, -1}, 0, {10, 10, -1}, 6, 0},
        {{-1, 10, 157}, 0, {-1, 10, 157}, 11, 0},
    };
    for (const Case& c : cases) {
        Thing* t = creature(61, c.at, 7);
        t->setEquipMark(c.mark);
        EXPECT_EQ(run(t, BehaviourCode::sweepLevel), 0);
        EXPECT_EQ(t->position(), c.after) << c.at;
        EXPECT_EQ(t->goalCode(), c.goal) << c.at;
        EXPECT_EQ(t->equipMark(), c.markAfter) << c.at;
        clearCreatures();
    }
}

TEST_F(MovementRules, TheTentacleMonsterDivesThroughTheGround)
{
    add(makeGroup(40, Coord(20, 30, 0), 3, groupPassive));  // 10 from it
    const Random straight = drawing([](Random& r) { return !r.chancePercent(30); });
    const Random doubled = drawing([](Random& r) { return r.chancePercent(30); });
    auto beside = [](int dx, int dy) {
        return drawing([dx, dy](Random& r) {
            // x is drawn in a statement of its own before y, matching the order in which the rule
            // draws. Each draw gives -1 or 0, so the monster can come up only north or west of its
            // prey, or on its very cell.
            const int x = int(r.randInt(2)) - 1;
            return x == dx && int(r.randInt(2)) - 1 == dy;
        });
    };
    struct Case {
        const char* what;
        Coord foeAt;
        bool grouped;
        unsigned ground;  // under the monster
        const Random& rng;
        int result;
        Coord goal;  // x -1: none
    };
    const Random any = anyDraws();
    // Far prey is approached by one cell, 20 to 21, or by two with the 30 percent draw. For prey
    // two cells off, the drawn offset is added to the prey's cell: (22, 20) with (-1, -1) gives
    // (21, 19). An offset of (0, 0) would land on the prey, so the rule returns 1 without a goal.
    // In the last row a distance of exactly ten from the group is already too far.
    const Case cases[] = {
        {"toward a far prey", {25, 20, 0}, false, 4, straight, 0, {21, 20, 0}},
        {"a long dive", {25, 20, 0}, false, 21, doubled, 0, {22, 20, 0}},
        {"up beside a near prey", {22, 20, 0}, false, 7, beside(-1, -1), 0, {21, 19, 0}},
        {"up north of it", {22, 20, 0}, false, 10, beside(0, -1), 0, {22, 19, 0}},
        {"its own draw of the prey's cell", {22, 20, 0}, false, 4, beside(0, 0), 1, {-1, 0, 0}},
        {"the prey below", {25, 20, 1}, false, 4, any, 1, {-1, 0, 0}},
        {"too far from its group", {25, 20, 0}, true, 4, straight, 1, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        tile(Coord(20, 20, 0), c.ground);
        Thing* monster = creature(90, Coord(20, 20, 0), 7);
        if (c.grouped) monster->setGroupIndex(40);
        Thing* foe = creature(124, c.foeAt, 3);
        attackedBy(monster, foe);
        EXPECT_EQ(run(monster, BehaviourCode::tentacleLunge, c.rng), c.result) << c.what;
        // Code 13 goes with a target cell kept in goal(), unlike the codes for single steps, so
        // both have to be checked.
        EXPECT_EQ(monster->goalCode(), c.goal.x < 0 ? 0u : 13u) << c.what;
        if (c.goal.x >= 0) {
            EXPECT_EQ(monster->goal(), c.goal) << c.what;
        }
        clearCreatures();
    }
    // Ground it cannot dive through: water where the dive ends, rock under
    // itself.
    tile(Coord(20, 20, 0), 4);
    tile(Coord(22, 20, 0), 1);
    Thing* monster = creature(90, Coord(20, 20, 0), 7);
    Thing* foe = creature(124, Coord(25, 20, 0), 3);
    attackedBy(monster, foe);
    // The doubled dive would end on the water at (22, 20). The rule still returns 0 but leaves no
    // goal, and the monster does not shorten the dive to (21, 20).
    EXPECT_EQ(run(monster, BehaviourCode::tentacleLunge, doubled), 0);
    EXPECT_EQ(monster->goalCode(), actionNone);
    tile(Coord(20, 20, 0), 3);
    EXPECT_EQ(run(monster, BehaviourCode::tentacleLunge), 0);
    EXPECT_TRUE(monster->isRemoved());
    EXPECT_EQ(monster->position().z, -1);
}

TEST_F(MovementRules, BodyPartsAndSummonedCreaturesVanishForGood)
{
    Thing* head = creature(211, Coord(21, 20, 0), 4);
    Thing* part = creature(212, Coord(20, 20, 0), 4);
    EXPECT_EQ(run(part, BehaviourCode::bodyPartVanish), 0);
    EXPECT_FALSE(part->isRemoved());
    // The head is only marked as removed and not purged, so the rule has to treat a marked head as
    // absent.
    head->setRemoved(true);
    EXPECT_EQ(run(part, BehaviourCode::bodyPartVanish), 0);
    EXPECT_TRUE(part->isRemoved());
    EXPECT_EQ(part->position().z, -1);

    Thing* summoned = creature(187, Coord(25, 25, 0), 3);
    // Effect 67 is the creature's lifetime: while it is active the rule returns 1 and leaves the
    // creature alone, and once it has run down the creature goes.
    summoned->addEffect(EffectRecord(67, 3, 100));
    EXPECT_EQ(run(summoned, BehaviourCode::summonedVanish), 1);
    EXPECT_FALSE(summoned->isRemoved());
    while (summoned->effects()->hasActive(67)) summoned->effects()->runDown();
    EXPECT_EQ(run(summoned, BehaviourCode::summonedVanish), 0);
    EXPECT_TRUE(summoned->isRemoved());
    // Vanished, it is not saved.
    const std::uint32_t id = summoned->id();
    SaveWriter out("unused");
    ASSERT_TRUE(game.things()->save(out));
    SaveReader in;
    in.loadText(out.text());
    ThingContainer back;
    ASSERT_TRUE(back.load(in));
    // The hero is looked up as a control, since a save that lost everything would also lack the
    // vanished creature.
    EXPECT_NE(back.findById(hero->id()), nullptr);
    EXPECT_EQ(back.findById(id), nullptr);
}

// Vanished Elementals no longer count against their caster's limit: a
// fourth can be summoned once three have gone.
TEST_F(MovementRules, AFourthElementalAfterThreeVanished)
{
    Thing* caster = creature(124, Coord(20, 20, 0), 3, 20);
    std::vector<Thing*> elementals;
    for (int i = 0; i < 3; ++i) {
        // These are placed directly and not cast, so the refusal below must come from counting
        // creatures that are there, not from a tally of earlier casts.
        Thing* e = creature(187, Coord(30 + i, 10, 0), 3);
        e->addEffect(EffectRecord(67, 3, 100));
        elementals.push_back(e);
    }
    EXPECT_FALSE(game.castSpell(caster, 6, 100, nullptr));
    for (Thing* e : elementals) {
        while (e->effects()->hasActive(67)) e->effects()->runDown();
        EXPECT_EQ(run(e, BehaviourCode::summonedVanish), 0);
        EXPECT_TRUE(e->isRemoved());
    }
    // After the purge no old Elemental is left in the list, so the one found at the end can only
    // come from the second cast.
    game.things()->purgeRemoved();
    EXPECT_TRUE(game.castSpell(caster, 6, 100, nullptr));
    EXPECT_NE(game.things()->findNthOfType(187, 0), nullptr);
}

TEST_F(MovementRules, AcidDriesUpBetweenItsSeventeenthAndTwentySixthActivation)
{
    int earliest = 1000, latest = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Thing* acid = creature(239, Coord(20, 20, 0), 0);
        Random r;
        r.seed(seed);
        int activation = 0;
        // The bound of 100 ends the loop for acid that never dries; the check on latest then
        // fails. The generator is seeded once per creature and carries on through its activations.
        while (!acid->isRemoved() && activation < 100) {
            ++activation;
            EXPECT_EQ(runBehaviourRule(game, *acid, r, BehaviourCode::acidDryUp), 0);
            EXPECT_EQ(acid->goalCode(), actionNone);
        }
        earliest = std::min(earliest, activation);
        latest = std::max(latest, activation);
        clearCreatures();
    }
    // The seeds are fixed, so the exact minimum is repeatable: among 300 runs at least one must
    // dry up at the first possible activation.
    EXPECT_EQ(earliest, 17);
    EXPECT_LE(latest, 26);
    EXPECT_GT(latest, 17);
}

TEST_F(MovementRules, SkeletonsCrumbleButNeverDieOfIt)
{
    Thing* skeleton = creature(138, Coord(20, 20, 0), 4);
    skeleton->vitality()->setMaximum(200);
    skeleton->vitality()->setCurrent(120);
    EXPECT_EQ(run(skeleton, BehaviourCode::skeletonCrumble), 1);
    EXPECT_EQ(skeleton->vitality()->current(), 120u);
    game.world()->setFlag(flagNecromancerDead);
    EXPECT_EQ(run(skeleton, BehaviourCode::skeletonCrumble), 1);
    EXPECT_EQ(skeleton->vitality()->current(), 70u);
    // The first loss was 120 - 50 = 70. Three more runs give 20, then 1 where 50 would be too
    // much, then 1 again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run(skeleton, BehaviourCode::skeletonCrumble), 1);
    EXPECT_EQ(skeleton->vitality()->current(), 1u);
    EXPECT_TRUE(skeleton->isLive());
}

TEST_F(MovementRules, TheHealerHurtsTheWholeAndHealsEveryoneWithinTwo)
{
    Thing* healer = creature(257, Coord(20, 20, 0), 4);
    hero->setPosition(22, 21, 0);
    Thing* hurt = creature(124, Coord(18, 18, 0), 3);
    Thing* beyond = creature(124, Coord(23, 20, 0), 3);
    Thing* below = creature(124, Coord(21, 20, 1), 3);
    for (Thing* t : {healer, hero, hurt, beyond, below}) {
        t->vitality()->setMaximum(300);
        t->vitality()->setCurrent(300);
    }
    hurt->vitality()->setCurrent(150);
    // Those at full health drop from 300 to 210, the healer and the hero included, while the
    // wounded one gains 10. Reach is counted per axis: (18, 18) is two off on both and is still
    // touched, x = 23 is three off and is not. The creature on level 1 is near in x and y but on
    // another level.
    EXPECT_EQ(run(healer, BehaviourCode::healHurt), 0);
    EXPECT_EQ(healer->vitality()->current(), 210u);
    EXPECT_EQ(hero->vitality()->current(), 210u);
    EXPECT_EQ(hurt->vitality()->current(), 160u);
    EXPECT_EQ(beyond->vitality()->current(), 300u);
    EXPECT_EQ(below->vitality()->current(), 300u);
}

TEST_F(MovementRules, AnArmourHealsBesideAnotherArmour)
{
    Thing* a = creature(268, Coord(20, 20, 0), 4);
    a->vitality()->setMaximum(100);
    a->vitality()->setCurrent(50);
    // The mark starts at 1 so that the run alone can be seen to clear it. With a second armour
    // diagonally beside it the mark goes back to 1 and health rises by 10, from 50 to 60. Both
    // runs return 1.
    a->setEquipMark(1);
    EXPECT_EQ(run(a, BehaviourCode::armourHeal), 1);
    EXPECT_EQ(a->equipMark(), 0u);
    EXPECT_EQ(a->vitality()->current(), 50u);
    creature(268, Coord(21, 21, 0), 4);
    EXPECT_EQ(run(a, BehaviourCode::armourHeal), 1);
    EXPECT_EQ(a->equipMark(), 1u);
    EXPECT_EQ(a->vitality()->current(), 60u);
    EXPECT_EQ(a->goalCode(), actionNone);
}

// No rule reads a removed creature, and a missing group reads as none.
TEST_F(MovementRules, RemovedCreaturesAndMissingGroups)
{
    Thing* gone = creature(124, Coord(20, 20, 0), 3);
    Thing* foe = creature(61, Coord(21, 20, 0), 7);
    // An attacker next to the removed creature gives fighting rules something to react to, so
    // doing nothing is not just for want of a target.
    attackedBy(gone, foe);
    gone->setRemoved(true);
    for (int n = 1; n <= highestBehaviourCode; ++n) {
        EXPECT_EQ(run(gone, BehaviourCode(n)), 0) << n;
        EXPECT_EQ(gone->goalCode(), actionNone) << n;
        EXPECT_EQ(gone->position(), Coord(20, 20, 0)) << n;
    }
    clearCreatures();

    game.bindPathService();
    for (BehaviourCode code : {BehaviourCode::keepNearGroup, BehaviourCode::chaseNearGroup,
                               BehaviourCode::watchNearPost, BehaviourCode::followGroup,
                               BehaviourCode::tentacleLunge}) {
        std::vector<std::pair<int, std::uint32_t>> answers;
        for (std::uint32_t group : {0u, 150u, 285u, 100000u}) {
            Thing* t = creature(90, Coord(20, 20, 0), 3);
            Thing* enemy = creature(61, Coord(25, 21, 0), 7);
            attackedBy(t, enemy);
            t->setGroupIndex(group);
            // The same seed for each group number gives each run the same draws, so a differing
            // answer can only come from how the number was read.
            game.random()->seed(9);
            answers.emplace_back(run(t, code), t->goalCode());
            clearCreatures();
        }
        for (const auto& a : answers) EXPECT_EQ(a, answers.front()) << int(code);
    }
}

// Every code on a creature that stands on no level, beside an attacker that
// does not either, with the hero gone too: nothing is read of a map that
// does not exist, and nobody is put on one.
TEST_F(MovementRules, LevelsThatDoNotExist)
{
    for (int z : {-1, 157}) {
        // Runs from 0 to one past the highest code, so numbers outside the range of rules are
        // tried as well.
        for (int n = 0; n <= highestBehaviourCode + 1; ++n) {
            hero->setPosition(32, 32, z);
            Thing* t = creature(124, Coord(20, 20, z), 3);
            Thing* foe = creature(61, Coord(21, 20, z), 7);
            attackedBy(t, foe);
            t->setGroupIndex(0);
            const int result = run(t, BehaviourCode(n));
            EXPECT_TRUE(result == 0 || result == 1) << n;
            // The level may stay as it was or become -1, which is where vanishing rules leave a
            // creature; any other level would mean that it was put on a map.
            EXPECT_TRUE(t->position().z == z || t->position().z == -1) << n;
            clearCreatures();
        }
    }
}

} // namespace
