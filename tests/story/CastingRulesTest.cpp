// The spell casters' rules as one table, and the monsters with rules of
// their own, on small fixtures with generators whose draws are known.
#include "BehaviourFixture.h"

#include "entity/EffectRecord.h"
#include "map/TileTypes.h"

#include <algorithm>
#include <vector>

namespace {

// Runs single rules directly on creatures made for the case. A rule answers 0 when it has decided
// the creature's turn and 1 to pass on to the next rule in its list; what it chose is read from
// the goal, the target and the equip mark.
class CastingRules : public BehaviourFixture {
protected:
    // Empties the level between cases but keeps the hero, whose position, health, charges and
    // effects therefore carry over. Creatures are marked first and purged after the loop, so the
    // list does not change while it is walked. Pointers to them must not be used afterwards.
    void clearCreatures()
    {
        for (const auto& t : game.things()->list())
            if (t.get() != hero) t->setRemoved(true);
        game.things()->purgeRemoved();
    }
    static void resetGoal(Thing* t) { t->setGoal(actionNone, Coord(0, 0, 0)); }
    // The fewest hit points that show the percentage, out of 1000.
    static void setHealthPercent(Thing* t, unsigned percent)
    {
        // With a maximum of 1000 each whole percentage can be met exactly. Walking up from 0
        // leaves the rounding to healthPercent itself, and the check at the end catches a
        // percentage that was stepped over.
        t->vitality()->setMaximum(1000);
        for (std::uint32_t v = 0; v <= t->vitality()->maximum(); ++v) {
            t->vitality()->setCurrent(v);
            if (t->healthPercent() >= percent) break;
        }
        EXPECT_EQ(t->healthPercent(), percent);
    }
    // A cast carries its spell number in all three coordinates of the goal: spell 8 is Coord(8, 8,
    // 8), not a place.
    static bool casts(const Thing* t, int spell)
    {
        return t->goalCode() == actionCastSpell && t->goal() == Coord(spell, spell, spell);
    }
};

// Whom the spell is meant for: the remembered attacker, an attacker that must stand beside the
// caster, or the target the caster already has, which needs no attacker at all.
enum class Aim { attacker, adjacent, target };

// The spell a caster picks once it tries: drawn from randInt(bound) when
// the bound is not 0.
struct Pick {
    // Compared with the second draw, after the one that decides whether to try. With a bound of 0
    // there is no second draw and this value is not used.
    unsigned draw;
    int spell;
};

// What one rule demands before it casts. The test derives from a row both the casts and the
// refusals, so a new rule of this shape needs a row and no new code.
struct CastRow {
    BehaviourCode code;
    unsigned level;
    // 1 in n (randInt(n) = 3), or, when unless, chancePercent(n) false.
    unsigned n;
    // Turns the chance round: 99 with unless casts 1 time in 100, and 5 with unless casts 95 times
    // in 100.
    bool unless;
    Aim aim;
    // The rule refuses a foe enslaved by the caster's own side.
    bool enslaverTest;
    bool sightTest;
    unsigned bound;
    std::vector<Pick> picks;
    // False for a rule that sets the cast as its goal yet answers 1, so that a later rule may
    // still replace it.
    bool decides;
};

TEST_F(CastingRules, TheCastingTable)
{
    using C = BehaviourCode;
    const std::vector<CastRow> table = {
        {C::castHoldOrBolt, 0, 65, false, Aim::attacker, true, true, 3, {{0, 8}, {1, 8}, {2, 1}}, true},
        {C::castDrain, 15, 15, false, Aim::attacker, true, true, 0, {{0, 15}}, true},
        {C::castMagicbolt, 0, 10, false, Aim::attacker, true, true, 0, {{0, 1}}, true},
        {C::castFlamegrip, 8, 10, false, Aim::attacker, true, true, 0, {{0, 2}}, true},
        {C::castLightning, 15, 15, false, Aim::attacker, true, true, 0, {{0, 4}}, true},
        {C::castAtTarget, 0, 15, false, Aim::target, false, false, 0, {{0, 20}}, true},
        {C::castElemental, 16, 30, false, Aim::attacker, false, false, 0, {{0, 6}}, true},
        {C::castStun, 10, 15, false, Aim::attacker, true, true, 0, {{0, 9}}, true},
        {C::castSlow, 10, 99, true, Aim::attacker, true, true, 0, {{0, 10}}, true},
        {C::castDarkcloud, 10, 15, false, Aim::attacker, true, true, 0, {{0, 11}}, true},
        {C::castBlast, 7, 15, false, Aim::adjacent, true, false, 0, {{0, 5}}, true},
        {C::castFlamegripOrDrain, 0, 7, false, Aim::attacker, false, false, 3, {{0, 2}, {1, 2}, {2, 15}}, false},
        {C::castWyrmSpells, 0, 5, true, Aim::attacker, false, false, 5, {{0, 3}, {1, 8}, {2, 1}, {3, 3}, {4, 3}}, true},
        {C::castFiredemonFlamegrip, 0, 5, false, Aim::attacker, false, false, 0, {{0, 2}}, true},
    };
    // The case behind rock rests on this: if kind 3 could be seen through, the sight test would
    // have nothing to stop.
    ASSERT_FALSE(isTileSeeThrough(3));
    for (const CastRow& row : table) {
        const int code = int(row.code);
        // Repeats the rule's first draw in the same form, so the generator found by drawing()
        // gives the rule the same answer. The number and order of draws here must match the
        // rule's.
        auto tries = [&row](Random& r) { return row.unless ? !r.chancePercent(row.n) : r.randInt(row.n) == 3; };
        auto picking = [&](unsigned draw) {
            // The second draw is made only where there is a bound. For castHoldOrBolt, draw 2
            // wants randInt(65) = 3 and then randInt(3) = 2, which picks spell 1.
            return drawing([&, draw](Random& r) { return tries(r) && (row.bound == 0 || r.randInt(row.bound) == draw); });
        };
        const Random tryNot = drawing([&](Random& r) { return !tries(r); });
        const unsigned level = row.level ? row.level : 1;
        // The foe stands beside the caster for the blast, three cells off
        // for every other spell.
        const Coord at(20, 20, 0);
        const Coord foeAt = row.aim == Aim::adjacent ? Coord(21, 20, 0) : Coord(23, 20, 0);
        auto setUp = [&](unsigned casterLevel, int side) {
            // The same kind of caster serves all rows, since the rule is called directly and not
            // through the creature's own list.
            Thing* caster = creature(124, at, side, casterLevel);
            EXPECT_EQ(caster->level(), casterLevel);
            Thing* foe = creature(61, foeAt, 7);
            attackedBy(caster, foe);
            // The target differs from the attacker here, so the check of targetId shows which of
            // the two the rule went by.
            if (row.aim == Aim::target) caster->setTarget(hero);
            return std::make_pair(caster, foe);
        };
        auto expectCast = [&](Thing* caster, Thing* foe, int result, int spell, const char* what) {
            EXPECT_EQ(result, row.decides ? 0 : 1) << code << " " << what;
            EXPECT_TRUE(casts(caster, spell)) << code << " " << what;
            EXPECT_EQ(caster->targetId(), row.aim == Aim::target ? hero->id() : foe->id()) << code << " " << what;
        };
        // A refusal must leave no trace: with a goal left behind, the later rules in the list
        // would start from a cast nobody decided.
        auto expectNone = [&](Thing* caster, int result, const char* what) {
            EXPECT_EQ(result, 1) << code << " " << what;
            EXPECT_EQ(caster->goalCode(), actionNone) << code << " " << what;
        };

        for (const Pick& pick : row.picks) {
            auto [caster, foe] = setUp(level, 3);
            expectCast(caster, foe, run(caster, row.code, picking(pick.draw)), pick.spell, "casts");
            clearCreatures();
        }
        // These draws are known to cast, so a refusal in the cases below comes from the case and
        // not from chance. run() takes the generator by value, so it can be used again and again.
        const Random casting = picking(row.picks.front().draw);
        const int spell = row.picks.front().spell;
        {
            auto [caster, foe] = setUp(level, 3);
            expectNone(caster, run(caster, row.code, tryNot), "not this time");
            clearCreatures();
        }
        // One below the minimum: castDrain, which casts at 15, is tried at 14. Rows with no
        // minimum have no lower level to try.
        if (row.level > 1) {
            auto [caster, foe] = setUp(row.level - 1, 3);
            expectNone(caster, run(caster, row.code, casting), "a level too low");
            clearCreatures();
        }
        {
            // Against the cult's own slave: the cult never takes a slave
            // for its strongest attacker, and the blast tests the one
            // beside it.
            auto [caster, foe] = setUp(level, 6);
            // The effect makes the foe a slave, and side 6 makes the caster one of the cult.
            foe->addEffect(EffectRecord(62, 50, 100));
            const int result = run(caster, row.code, casting);
            // Rows aimed at the attacker refuse even without a slave test of their own, since the
            // slave is never chosen as attacker. Only castAtTarget, which looks at the hero, still
            // casts.
            if (row.aim == Aim::attacker || row.enslaverTest) expectNone(caster, result, "the cult's slave");
            else expectCast(caster, foe, result, spell, "the cult's slave");
            clearCreatures();
        }
        {
            // The cell lies between the caster at 20 and a foe at 23. For the blast the foe stands
            // at 21, in front of the rock, so the spell goes off.
            tile(Coord(22, 20, 0), 3);
            auto [caster, foe] = setUp(level, 3);
            const int result = run(caster, row.code, casting);
            if (row.sightTest) expectNone(caster, result, "behind rock");
            else expectCast(caster, foe, result, spell, "behind rock");
            // The map is shared by all rows; rock left here would stop the next row's casts.
            tile(Coord(22, 20, 0), 4);
            clearCreatures();
        }
        {
            // Without an attacker (or, for the blast, none beside it).
            Thing* caster = creature(124, at, 3, level);
            // An attacker three cells off is remembered but not beside the caster, which for the
            // blast is as good as none.
            if (row.aim == Aim::adjacent) attackedBy(caster, creature(61, Coord(23, 20, 0), 7));
            if (row.aim == Aim::target) {
                caster->setTarget(hero);
                expectCast(caster, hero, run(caster, row.code, casting), spell, "no attacker");
            } else {
                expectNone(caster, run(caster, row.code, casting), "no attacker");
            }
            clearCreatures();
        }
    }
}

TEST_F(CastingRules, TheSlowSpellIsCastAboutOnceInAHundredTurns)
{
    Thing* mummy = creature(141, Coord(20, 20, 0), 4, 10);
    attackedBy(mummy, creature(61, Coord(22, 20, 0), 7));
    int cast = 0;
    // One roll per seed at 1 in 100 gives about 30 casts in 3000, well inside the wide bounds.
    // Only results are counted, so the goal need not be reset.
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        Random r;
        r.seed(seed);
        cast += run(mummy, BehaviourCode::castSlow, r) == 0;
    }
    EXPECT_GT(cast, 10);
    EXPECT_LT(cast, 60);
}

TEST_F(CastingRules, TheHydrasCastStandsUntilALaterRuleStrikes)
{
    // The first draw decides to try, the second picks spell 2.
    const Random casting = drawing([](Random& r) { return r.randInt(7) == 3 && r.randInt(3) == 0; });
    Thing* hydra = creature(214, Coord(20, 20, 0), 4);
    Thing* foe = creature(61, Coord(23, 20, 0), 7);
    attackedBy(hydra, foe);
    EXPECT_EQ(run(hydra, BehaviourCode::castFlamegripOrDrain, casting), 1);
    // A rule that finds nothing to do must leave the goal alone, or the cast set just before would
    // be lost.
    EXPECT_EQ(run(hydra, BehaviourCode::watchNearPost), 1);
    EXPECT_TRUE(casts(hydra, 2));
    foe->setPosition(21, 20, 0);
    // Cast anew with the foe beside it, so that the strike has a standing cast to replace.
    EXPECT_EQ(run(hydra, BehaviourCode::castFlamegripOrDrain, casting), 1);
    EXPECT_EQ(run(hydra, BehaviourCode::strikeAdjacent), 0);
    EXPECT_EQ(hydra->goalCode(), actionAttack);
}

TEST_F(CastingRules, TheEarthElementalCastsIntoNoCrowdOfElementals)
{
    // After the draw to try, 0 or 1 picks the stun, spell 9, and 2 the bolt, spell 1.
    const Random stuns = drawing([](Random& r) { return r.randInt(5) == 3 && r.randInt(3) != 2; });
    const Random bolts = drawing([](Random& r) { return r.randInt(5) == 3 && r.randInt(3) == 2; });
    struct Case {
        const char* what;
        std::vector<Coord> elementals;
        const Random& rng;
        int spell;
    };
    // Two elementals within one cell of the foe at (23, 20), its own cell and the diagonals
    // included, stop the cast. One at (25, 20) is two cells off and does not count, so that case
    // still casts. Spell 0 stands for no cast.
    const Case cases[] = {
        {"alone", {}, stuns, 9},
        {"a bolt", {}, bolts, 1},
        {"one elemental by the foe", {{24, 20, 0}}, stuns, 9},
        {"two beside the foe", {{24, 20, 0}, {23, 21, 0}}, stuns, 0},
        {"two on its cell and beside", {{23, 20, 0}, {22, 19, 0}}, stuns, 0},
        {"two, one of them two cells off", {{24, 20, 0}, {25, 20, 0}}, stuns, 9},
    };
    for (const Case& c : cases) {
        Thing* earth = creature(195, Coord(20, 20, 0), 10);
        Thing* foe = creature(61, Coord(23, 20, 0), 7);
        attackedBy(earth, foe);
        for (Coord e : c.elementals) creature(196, e, 10);
        EXPECT_EQ(run(earth, BehaviourCode::earthElementalCast, c.rng), c.spell ? 0 : 1) << c.what;
        EXPECT_TRUE(c.spell ? casts(earth, c.spell) : earth->goalCode() == actionNone) << c.what;
        clearCreatures();
    }
    // Out of sight it does not cast.
    tile(Coord(22, 20, 0), 3);
    Thing* earth = creature(195, Coord(20, 20, 0), 10);
    attackedBy(earth, creature(61, Coord(23, 20, 0), 7));
    // Alone with the foe and with draws that would stun, so the rock is what stops it.
    EXPECT_EQ(run(earth, BehaviourCode::earthElementalCast, stuns), 1);
}

TEST_F(CastingRules, CultistsEnslaveADyingHeroButNotOnTheirOwnLevels)
{
    // The spell is tried when chancePercent(97) fails, 3 times in 100.
    const Random enslaves = drawing([](Random& r) { return !r.chancePercent(97); });
    const Random spares = drawing([](Random& r) { return r.chancePercent(97); });
    struct Case {
        const char* what;
        int level;
        unsigned heroPercent;
        bool heroAttacks;
        const Random& rng;
        bool casts;
    };
    // The limit lies between 9 and 10 percent, and levels 5, 10 and 11 are barred whatever the
    // hero's health. Each refusal spoils one condition and keeps the others met.
    const Case cases[] = {
        {"at 9 %", 1, 9, true, enslaves, true},
        {"at 5 % on the overland", 0, 5, true, enslaves, true},
        {"at 10 %", 1, 10, true, enslaves, false},
        {"on level 5", 5, 5, true, enslaves, false},
        {"on level 10", 10, 5, true, enslaves, false},
        {"on level 11", 11, 5, true, enslaves, false},
        {"mostly not", 1, 5, true, spares, false},
        {"a wolf attacks it", 1, 5, false, enslaves, false},
    };
    for (const Case& c : cases) {
        hero->setPosition(22, 20, c.level);
        setHealthPercent(hero, c.heroPercent);
        Thing* cultist = creature(107, Coord(20, 20, c.level), 6);
        // In the last case the hero is just as near and as weak, but the wolf is the attacker, and
        // the rule looks no further.
        attackedBy(cultist, c.heroAttacks ? hero : creature(61, Coord(21, 20, c.level), 7));
        EXPECT_EQ(run(cultist, BehaviourCode::cultistEnslave, c.rng), c.casts ? 0 : 1) << c.what;
        EXPECT_EQ(casts(cultist, 13), c.casts) << c.what;
        EXPECT_EQ(cultist->targetId(), c.casts ? hero->id() : 0u) << c.what;
        clearCreatures();
    }
}

TEST_F(CastingRules, ADemonComesOutBesideItsAttacker)
{
    Thing* demon = creature(201, Coord(20, 20, 0), 4);
    EXPECT_EQ(run(demon, BehaviourCode::demonComeNear), 1);
    Thing* foe = creature(61, Coord(30, 25, 0), 7);
    attackedBy(demon, foe);
    EXPECT_EQ(run(demon, BehaviourCode::demonComeNear), 0);
    EXPECT_EQ(demon->goalCode(), actionEnterArea);
    // The goal is the attacker's own cell, not a free one next to it.
    EXPECT_EQ(demon->goal(), Coord(30, 25, 0));
    EXPECT_EQ(demon->targetId(), foe->id());
    resetGoal(demon);
    // A diagonal neighbour already counts as near. The goal was reset first, since the earlier one
    // would hide that the rule sets none.
    foe->setPosition(21, 19, 0);
    EXPECT_EQ(run(demon, BehaviourCode::demonComeNear), 1);
    EXPECT_EQ(demon->goalCode(), actionNone);
}

TEST_F(CastingRules, TheIceElementalJumpsWithinItsBoundsAndRestsTenActivations)
{
    const Random jumps = drawing([](Random& r) { return !r.chancePercent(30); });
    Thing* ice = creature(193, Coord(30, 30, 0), 4);
    // Not badly hurt, or three times in ten: no jump.
    EXPECT_EQ(run(ice, BehaviourCode::iceElementalJump, jumps), 1);
    setHealthPercent(ice, 15);
    EXPECT_EQ(run(ice, BehaviourCode::iceElementalJump, drawing([](Random& r) { return r.chancePercent(30); })), 1);
    EXPECT_EQ(run(ice, BehaviourCode::iceElementalJump, jumps), 0);
    EXPECT_EQ(ice->goalCode(), actionEnterArea);
    EXPECT_EQ(ice->equipMark(), 10u);
    // Read after the jump, as the point from which the rest heals. Ten activations give back 200
    // in all, cut off at the maximum: 150 would become 350.
    const unsigned hurt = ice->vitality()->current();
    for (int i = 0; i < 10; ++i) {
        // The jump's goal would otherwise stay, and the check could not tell that a resting
        // activation sets none.
        resetGoal(ice);
        EXPECT_EQ(run(ice, BehaviourCode::iceElementalJump, jumps), 0) << i;
        EXPECT_EQ(ice->goalCode(), actionNone) << i;
    }
    EXPECT_EQ(ice->equipMark(), 0u);
    EXPECT_EQ(ice->vitality()->current(), std::min(hurt + 200, ice->vitality()->maximum()));
    clearCreatures();

    // Where it lands: x from -9 to 8 and y from -7 to 6 of it, on walkable
    // ground only.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) tile(Coord(x, y, 0), (x + y) % 2 ? 4 : 3);
    int lowX = 0, highX = 0, lowY = 0, highY = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        Thing* t = creature(193, Coord(30, 30, 0), 4);
        // A single hit point counts as badly hurt, so only the chance and the ground decide.
        t->vitality()->setCurrent(1);
        Random r;
        r.seed(seed);
        // Three times in ten it does not try.
        const int result = run(t, BehaviourCode::iceElementalJump, r);
        if (result == 0 && t->goalCode() == actionEnterArea) {
            // The offset from its starting cell, so that the bounds can be read directly.
            const Coord d = t->goal().sub(30, 30, 0);
            EXPECT_TRUE(d.x >= -9 && d.x <= 8 && d.y >= -7 && d.y <= 6 && d.z == 0) << seed;
            EXPECT_TRUE(isTileWalkable(game.world()->tileAt(t->goal()), false)) << seed;
            EXPECT_EQ(t->equipMark(), 10u);
            lowX = std::min(lowX, d.x);
            highX = std::max(highX, d.x);
            lowY = std::min(lowY, d.y);
            highY = std::max(highY, d.y);
        } else {
            EXPECT_EQ(t->equipMark(), 0u);
        }
        clearCreatures();
    }
    // The extremes must be met exactly: a narrower range fails here, a wider one in the loop
    // above.
    EXPECT_EQ(lowX, -9);
    EXPECT_EQ(highX, 8);
    EXPECT_EQ(lowY, -7);
    EXPECT_EQ(highY, 6);
    // With nowhere to land it stays, and is not resting.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) tile(Coord(x, y, 0), 3);
    Thing* stuck = creature(193, Coord(30, 30, 0), 4);
    stuck->vitality()->setCurrent(1);
    // It answers 0 although it goes nowhere. The mark must stay 0, or it would rest ten
    // activations for a jump it never made.
    EXPECT_EQ(run(stuck, BehaviourCode::iceElementalJump, jumps), 0);
    EXPECT_EQ(stuck->goalCode(), actionNone);
    EXPECT_EQ(stuck->equipMark(), 0u);
}

TEST_F(CastingRules, TheNecromancersMarkGathersSummonsAndBlasts)
{
    // A coin comes first and then one in ten. The same draws start the blast when the foe is
    // beside her and the gathering when it is far off.
    const Random blastsSoon = drawing([](Random& r) { return r.coinFlip() && r.randInt(10) == 3; });
    const Random waits = drawing([](Random& r) { return !r.coinFlip(); });
    const Random gathers = drawing([](Random& r) { return r.coinFlip() && r.randInt(10) == 3; });
    const Random nearNotNow = drawing([](Random& r) { return r.coinFlip() && r.randInt(10) != 3; });
    struct Case {
        const char* what;
        std::uint32_t mark;
        Coord foeAt;
        bool ghost;
        const Random& rng;
        int result;
        std::uint32_t after;
        int spell;
    };
    // The mark is her memory between activations. From afar it runs 0, 1, 2 and back to 0 with
    // spell 16; beside her 0, 10 and back to 0 with spell 5. Marks 1, 2 and 10 go on even when the
    // coin fails. An attacker beside her at 2 costs her the summons, yet the mark is cleared. Mark
    // 3 behaves like 0.
    const Case cases[] = {
        {"gathering", 1, {25, 20, 0}, false, waits, 0, 2, 0},
        {"summoning", 2, {25, 20, 0}, false, waits, 0, 0, 16},
        {"summoning, attacked beside her", 2, {21, 20, 0}, false, waits, 0, 0, 0},
        {"blasting", 10, {25, 20, 0}, false, waits, 0, 0, 5},
        {"beside her, about to blast", 0, {21, 21, 0}, false, blastsSoon, 0, 10, 0},
        {"beside her, not yet", 0, {21, 21, 0}, false, nearNotNow, 1, 0, 0},
        {"far, waiting", 0, {25, 20, 0}, false, waits, 0, 0, 0},
        {"far, beginning to gather", 3, {25, 20, 0}, false, gathers, 0, 1, 0},
        {"far, a ghost about", 0, {25, 20, 0}, true, gathers, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Thing* necro = creature(102, Coord(20, 20, 0), 4);
        necro->setEquipMark(c.mark);
        Thing* foe = creature(61, c.foeAt, 7);
        attackedBy(necro, foe);
        if (c.ghost) creature(188, Coord(10, 10, 0), 4);
        EXPECT_EQ(run(necro, BehaviourCode::necromancerSummon, c.rng), c.result) << c.what;
        EXPECT_EQ(necro->equipMark(), c.after) << c.what;
        if (c.spell) {
            EXPECT_TRUE(casts(necro, c.spell)) << c.what;
            EXPECT_EQ(necro->targetId(), foe->id()) << c.what;
        } else {
            EXPECT_EQ(necro->goalCode(), actionNone) << c.what;
        }
        clearCreatures();
    }
    // Without an attacker nothing is hers to do, whatever the mark.
    Thing* necro = creature(102, Coord(20, 20, 0), 4);
    // A mark of 10 would blast at once if she had an attacker; without one it is kept for later.
    necro->setEquipMark(10);
    EXPECT_EQ(run(necro, BehaviourCode::necromancerSummon), 1);
    EXPECT_EQ(necro->equipMark(), 10u);
}

TEST_F(CastingRules, TheFireElementalDrainsThePoolItsSeedNames)
{
    // The first draw rests 1 time in 10; the second keeps the drained charge 7 times in 10 and
    // otherwise loses it.
    const Random drainsKeeps = drawing([](Random& r) { return !r.chancePercent(10) && r.chancePercent(70); });
    const Random drainsSpills = drawing([](Random& r) { return !r.chancePercent(10) && !r.chancePercent(70); });
    const Random rests = drawing([](Random& r) { return r.chancePercent(10); });
    struct Case {
        const char* what;
        std::int32_t seed;
        unsigned theirs;
        unsigned own;
        bool resist;
        const Random& rng;
        unsigned theirsAfter;
        unsigned ownAfter;
    };
    // The seed's remainder by 6 names the pool: 14 and 20 both give 2. Nine is the most it holds,
    // and at nine the hero loses nothing either. In C++ -4 % 6 is -4, which names no pool, so
    // nothing is drained.
    const Case cases[] = {
        {"drains and keeps it", 14, 3, 0, false, drainsKeeps, 2, 1},
        {"drains and loses it", 14, 3, 0, false, drainsSpills, 2, 0},
        {"full at nine", 14, 3, 9, false, drainsKeeps, 3, 9},
        {"eight: one more", 20, 3, 8, false, drainsKeeps, 2, 9},
        {"their pool empty", 14, 0, 0, false, drainsKeeps, 0, 0},
        {"resisting", 14, 3, 0, true, drainsKeeps, 3, 0},
        {"not this time", 14, 3, 0, false, rests, 3, 0},
        {"a negative remainder", -4, 3, 0, false, drainsKeeps, 3, 0},
    };
    for (const Case& c : cases) {
        const int pool = c.seed % 6;
        Thing* fire = creature(191, Coord(20, 20, 0), 4);
        fire->setSeed(std::uint32_t(c.seed));
        attackedBy(fire, hero);
        hero->inventory()->ensurePools();
        fire->inventory()->ensurePools();
        for (int p = 0; p < 6; ++p) {
            // Known charges in all pools show a drain from the wrong one. Taken as unsigned, -4
            // would leave remainder 0 and empty pool 0 instead.
            hero->inventory()->setCharges(p, 3);
            fire->inventory()->setCharges(p, 0);
        }
        // For the negative seed pool 2 is watched, the one a remainder wrapped into 0 to 5 would
        // name.
        const int named = pool < 0 ? 2 : pool;
        hero->inventory()->setCharges(named, c.theirs);
        fire->inventory()->setCharges(named, c.own);
        // The hero outlives clearCreatures, so the resistance of one case would protect him in the
        // next.
        hero->effects()->clear();
        if (c.resist) hero->addEffect(EffectRecord(56, 20, 100));
        // It answers 1 even when it drains: the drain happens at once, sets no goal and leaves the
        // turn to the rules after it.
        EXPECT_EQ(run(fire, BehaviourCode::fireElementalDrain, c.rng), 1) << c.what;
        for (int p = 0; p < 6; ++p) {
            EXPECT_EQ(hero->inventory()->charges(p), p == named ? c.theirsAfter : 3u) << c.what << " " << p;
            EXPECT_EQ(fire->inventory()->charges(p), p == named ? c.ownAfter : 0u) << c.what << " " << p;
        }
        EXPECT_EQ(fire->goalCode(), actionNone) << c.what;
        clearCreatures();
    }
}

} // namespace
