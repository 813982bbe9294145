// Resolution of queued attacks: the oracles of the roll, surprise, the
// grades, the damage, the sprites and the skipped records.
#include "ActionLevel.h"

#include "core/Random.h"

using Combat = ActionLevel;

TEST_F(Combat, OraclesOfTheSpriteIndex)
{
    Thing* t = spawn(61, 1, at(5, 5), 3);
    struct Case {
        int grade, spell, health, sprite;
    };
    // Without a spell, each lower health band takes 3 off the index, and grade 2 takes off 1,
    // grades from 3 up 2: grade 2 at half health gives 11 - 3 - 1 = 7. A spell number picks its
    // own sprite, and 9 gives 0.
    for (Case c : {Case{0, 0, 100, 11}, Case{2, 0, 100, 10}, Case{3, 0, 100, 9}, Case{1, 0, 50, 8},
                   Case{2, 0, 50, 7}, Case{5, 0, 50, 6}, Case{0, 0, 30, 5}, Case{2, 0, 30, 4}, Case{4, 0, 30, 3},
                   Case{0, 4, 100, 14}, Case{2, 5, 100, 16}, Case{3, 2, 100, 18}, Case{1, 1, 100, 23},
                   Case{3, 3, 100, 24}, Case{0, 9, 100, 0}}) {
        // Multiplying comes first because health / 100 in whole numbers would be 0 for 50 and 30.
        t->vitality()->setCurrent(t->vitality()->maximum() * unsigned(c.health) / 100);
        EXPECT_EQ(combatSpriteIndex(c.grade, c.spell, t), c.sprite) << c.grade << " " << c.spell << " " << c.health;
    }
}

TEST_F(Combat, SkippedRecordsAndTheQueueOrder)
{
    AttackQueue q;
    CombatSprites fx;
    AttackRecord out;
    int result = -1;
    Random rng;
    rng.seed(1);
    EXPECT_FALSE(q.resolveNext(rng, fx, out, result));
    Thing* a = spawn(61, 1, at(5, 5), 3);
    Thing* b = spawn(61, 1, at(6, 5), 4);
    b->setRemoved(true);
    // A record names the target first, then the attacker. One removed party, on either side, is
    // enough to skip it.
    q.push(AttackRecord(b, a, attackMelee));
    q.push(AttackRecord(a, b, attackMelee));
    // A skipped record still returns true, with resultNone; false means the queue is empty, so a
    // draining loop must not stop at resultNone.
    ASSERT_TRUE(q.resolveNext(rng, fx, out, result));
    EXPECT_EQ(out.target, b);
    EXPECT_EQ(result, resultNone);
    ASSERT_TRUE(q.resolveNext(rng, fx, out, result));
    EXPECT_EQ(result, resultNone);
    EXPECT_FALSE(q.resolveNext(rng, fx, out, result));
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(fx.list().empty());
}

TEST_F(Combat, BlowsHitEvadeOrBlockAndMayKill)
{
    Thing* a = spawn(61, 30, at(5, 5), 3);
    Thing* b = spawn(61, 1, at(6, 5), 4);
    a->alarm()->setFull();
    AttackQueue q;
    CombatSprites fx;
    Random rng;
    // The exact counts below depend on this seed and on the number and order of draws in the
    // resolution; an added draw can change them.
    rng.seed(9);
    AttackRecord out;
    int result = 0;
    int blows = 0, hits = 0, kills = 0;
    for (; blows < 200 && !b->isDead(); ++blows) {
        q.push(AttackRecord(b, a, attackMelee));
        while (q.resolveNext(rng, fx, out, result)) {
            // The range test relies on the order of the result values, and a kill lies inside it,
            // so the one fatal blow counts as both a hit and a kill.
            if (result >= resultHitHard && result <= resultKilled) ++hits;
            if (result == resultKilled) ++kills;
        }
    }
    EXPECT_TRUE(b->isDead());
    EXPECT_EQ(kills, 1);
    // The seeded draws: the first blow of the level-30 wolf kills.
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(hits, 1);
    // The inner loop ended on a call that returned false, so this also requires that a call on an
    // empty queue leaves result alone.
    EXPECT_EQ(result, resultKilled);
    ASSERT_FALSE(fx.list().empty());
    EXPECT_EQ(fx.list().back().sprite, killSprite);
    EXPECT_FALSE(fx.list().back().projectile) << "a blow at a neighbour";
    // A record after the kill is skipped.
    q.push(AttackRecord(b, a, attackMelee));
    ASSERT_TRUE(q.resolveNext(rng, fx, out, result));
    EXPECT_EQ(result, resultNone);
}

TEST_F(Combat, ShotsAtDistanceFly)
{
    Thing* a = spawn(61, 10, at(5, 5), 3);
    // Four cells lie between attacker and target, so the ranged attack must leave a sprite that
    // flies, unlike the blow at a neighbour.
    Thing* b = spawn(61, 10, at(9, 5), 4);
    AttackQueue q;
    CombatSprites fx;
    Random rng;
    rng.seed(2);
    AttackRecord out;
    int result = 0;
    int shots = 0;
    // The loop stops at the first shot that leaves a sprite; the limit of 20 keeps it from running
    // forever if none does.
    for (; shots < 20 && fx.list().empty(); ++shots) {
        q.push(AttackRecord(b, a, attackRanged));
        while (q.resolveNext(rng, fx, out, result)) {}
    }
    // The seeded draws: the first shot hits lightly.
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(result, resultHitLight);
    ASSERT_FALSE(fx.list().empty());
    EXPECT_TRUE(fx.list().front().projectile);
}
