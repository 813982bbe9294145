// One turn of a creature's status effects: how records run down, and what
// each kind does to its owner.
#include "ActionLevel.h"

#include "core/Random.h"
#include "core/SoundIds.h"
#include "entity/QuestFlagIndex.h"

namespace {

// Every test starts with the same wolf, a thing of type 61 at (20, 22) with 100 of 100 health, so
// expected health can be written as plain numbers. The tests add an EffectRecord by kind, number
// of turns and a third value, then run the effects by hand through tick, without playing whole
// turns of the session.
class EffectTick : public ActionLevel {
protected:
    void SetUp() override
    {
        ActionLevel::SetUp();
        // A fixed seed makes the random draws repeat from run to run, which the tests that loop
        // until something happens depend on.
        globalRandom()->seed(3);
        wolf = spawn(61, 1, at(20, 22), 3);
        wolf->vitality()->setMaximum(100);
        wolf->vitality()->refill();
    }
    void tick(Thing* t) { t->effects()->tick(1, *t); }
    // Stands still: its previous position becomes its position.
    void wait(Thing* t) { t->setPosition(t->position()); }
    Thing* wolf = nullptr;
};

} // namespace

TEST_F(EffectTick, RootsDoFifteenOnEachOfTheNextFourTurns)
{
    // Five turns at 15 a turn take 100 down to 40 in four ticks, and the fifth tick only clears
    // the record away.
    wolf->addEffect(EffectRecord(68, 5, 100));
    std::vector<unsigned> health;
    for (int i = 0; i < 5; ++i) {
        tick(wolf);
        health.push_back(wolf->vitality()->current());
    }
    EXPECT_EQ(health, (std::vector<unsigned>{85, 70, 55, 40, 40}));
    EXPECT_TRUE(wolf->effects()->empty()) << "the fifth turn found nothing active";
    // They never kill.
    wolf->vitality()->setCurrent(20);
    // From 20 the first action leaves 5, and the next would pass zero, so health is held at 1 from
    // then on.
    wolf->addEffect(EffectRecord(68, 5, 100));
    for (int i = 0; i < 5; ++i) tick(wolf);
    EXPECT_EQ(wolf->vitality()->current(), 1u);
    EXPECT_FALSE(wolf->isDead());
}

// Kind 53 heals 9 an action, so 4 turns give 3 actions and 27. Kind 63 heals 1, so 6 turns give 5.
// A record of a single turn never acts.
TEST_F(EffectTick, NTurnsGiveNMinusOneActions)
{
    struct Case {
        int kind;
        unsigned turns;
        unsigned healed;
    };
    for (Case c : {Case{53, 2, 9}, Case{53, 4, 27}, Case{63, 6, 5}, Case{53, 1, 0}}) {
        SCOPED_TRACE(c.kind * 100 + int(c.turns));
        wolf->effects()->clear();
        wolf->vitality()->setCurrent(50);
        // The record goes straight into the list, so the turns counted are exactly those of the
        // case, whatever addEffect may do besides.
        wolf->effects()->records().push_back(EffectRecord(c.kind, c.turns, 100));
        // Writing i + 1 < turns avoids subtracting from an unsigned count. With one turn the loop
        // does not run, and the record must already count as inactive.
        for (unsigned i = 0; i + 1 < c.turns; ++i) tick(wolf);
        EXPECT_EQ(wolf->vitality()->current(), 50 + c.healed);
        EXPECT_FALSE(wolf->effects()->hasActive(c.kind)) << "ended after its last action";
        EXPECT_FALSE(wolf->effects()->empty()) << "an ended record waits for the next turn";
        tick(wolf);
        EXPECT_EQ(wolf->vitality()->current(), 50 + c.healed);
        EXPECT_TRUE(wolf->effects()->empty());
    }
}

TEST_F(EffectTick, FulguriteFeedsPoolsFourToOneByTheirParity)
{
    ThingContainer& pack = *hero->inventory();
    // Pools 1 to 4 hold both odd and even amounts, so both gains are seen. Pools 0 and 5 must keep
    // their 0 and 5 throughout.
    const unsigned start[6] = {0, 3, 2, 1, 0, 5};
    for (int p = 0; p < 6; ++p) pack.setCharges(p, start[p]);
    hero->addEffect(EffectRecord(64, 5, 100));
    std::vector<std::vector<unsigned>> seen;
    for (int i = 0; i < 5; ++i) {
        tick(hero);
        std::vector<unsigned> now;
        for (int p = 0; p < 6; ++p) now.push_back(pack.charges(p));
        seen.push_back(now);
    }
    // Pool 4: 0 even +1; pool 3: 1 odd +2; pool 2: 2 even +1; pool 1: 3 odd +2.
    EXPECT_EQ(seen[0], (std::vector<unsigned>{0, 3, 2, 1, 1, 5}));
    EXPECT_EQ(seen[1], (std::vector<unsigned>{0, 3, 2, 3, 1, 5}));
    EXPECT_EQ(seen[2], (std::vector<unsigned>{0, 3, 3, 3, 1, 5}));
    EXPECT_EQ(seen[3], (std::vector<unsigned>{0, 5, 3, 3, 1, 5}));
    // The fifth tick feeds nothing, as five turns give four actions, one for each of the pools 4
    // to 1.
    EXPECT_EQ(seen[4], seen[3]);
}

TEST_F(EffectTick, DarkcloudWearsOffOnlyWhileMoving)
{
    wait(wolf);
    wolf->addEffect(EffectRecord(50, 20, 100));
    for (int i = 0; i < 10; ++i) tick(wolf);
    EXPECT_EQ(wolf->effects()->findActive(50)->turnsLeft, 10u) << "a waiting creature: one turn a turn";
    unsigned southward = 0;
    for (int i = 0; i < 8; ++i) {
        EffectRecord* r = wolf->effects()->findActive(50);
        ASSERT_NE(r, nullptr);
        // Refilling to 20 before each step keeps the record from running out and makes the loss
        // measured below that of one step alone.
        r->turnsLeft = 20;
        wolf->setPosition(wolf->position().add(0, 1, 0));
        tick(wolf);
        southward += 20 - wolf->effects()->findActive(50)->turnsLeft;
    }
    // Eight ticks while standing still would cost 8 turns in all, so any sum above that comes from
    // the movement.
    EXPECT_GT(southward, 8u) << "moving south it wears off faster";
}

TEST_F(EffectTick, SootheEndsWhenTheAlarmRises)
{
    // With so many turns left, the record cannot run out by itself here; only the alarm can end
    // it. One tick lowers the alarm by 17, from 10 to -7.
    wolf->addEffect(EffectRecord(52, 999999, 100));
    wolf->alarm()->set(10);
    tick(wolf);
    EXPECT_EQ(wolf->alarm()->value(), -7);
    EXPECT_TRUE(wolf->effects()->hasActive(52));
    wolf->alarm()->set(41);
    tick(wolf);
    EXPECT_FALSE(wolf->effects()->hasActive(52));
}

TEST_F(EffectTick, SlowAndSpeedEndWithTheirTimerTurns)
{
    // The turn count is again too large to matter: kind 49 lasts while the action timer holds slow
    // turns, and kind 57 ends at once because no haste turns were added.
    wolf->addEffect(EffectRecord(49, 999999, 100));
    wolf->actionTimer()->addSlow(1);
    tick(wolf);
    EXPECT_TRUE(wolf->effects()->hasActive(49));
    wolf->actionTimer()->reset();
    tick(wolf);
    EXPECT_FALSE(wolf->effects()->hasActive(49));
    wolf->addEffect(EffectRecord(57, 999999, 100));
    tick(wolf);
    EXPECT_FALSE(wolf->effects()->hasActive(57)) << "no haste turns left";
}

TEST_F(EffectTick, DrainSpreadsOnlyNorthAndWestAndNeverToItsOwner)
{
    std::vector<Thing*> around;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0) around.push_back(spawn(61, 1, at(20 + dx, 22 + dy), 3));
    wait(wolf);
    std::set<std::pair<int, int>> reached;
    // Spreading is left to chance, so many rounds from the same start collect every neighbour that
    // can be reached. Clearing the neighbours each round means that a hit comes from the wolf and
    // not from an earlier one.
    for (int i = 0; i < 400; ++i) {
        wolf->effects()->clear();
        wolf->addEffect(EffectRecord(51, 20, 100));
        wolf->vitality()->setCurrent(50);
        for (Thing* t : around) t->effects()->clear();
        tick(wolf);
        EXPECT_EQ(wolf->vitality()->current(), 40u) << "10 damage a turn";
        for (Thing* t : around)
            if (t->effects()->hasActive(51)) reached.insert({t->position().x - 20, t->position().y - 22});
    }
    EXPECT_EQ(reached, (std::set<std::pair<int, int>>{{-1, -1}, {-1, 0}, {0, -1}}));
    // The record added in the last round is still active, so this tick deals its 10 damage to 5
    // health and stops at 1.
    wolf->vitality()->setCurrent(5);
    tick(wolf);
    EXPECT_EQ(wolf->vitality()->current(), 1u) << "the drain never kills";
}

TEST_F(EffectTick, TheEnslavementEndsTheGame)
{
    hero->vitality()->setMaximum(100);
    hero->vitality()->setCurrent(80);
    hero->addEffect(EffectRecord(62, 999999, 100));
    // The stages come by chance, so the loop runs until the flag is set, and its bound only keeps
    // a broken effect from hanging the test.
    for (int i = 0; i < 5000 && !game.world()->flag(flagEnslaveRecovered); ++i) tick(hero);
    ASSERT_TRUE(game.world()->flag(flagEnslaveRecovered)) << "healthy again once";
    hero->vitality()->setCurrent(8);
    // Earlier sounds are dropped so that the one checked below must belong to the final stage.
    sounds().clear();
    for (int i = 0; i < 5000 && !game.world()->flag(flagTerminallyEnslaved); ++i) tick(hero);
    ASSERT_TRUE(game.world()->flag(flagTerminallyEnslaved));
    EXPECT_TRUE(heard(soundEnslaved));
    EXPECT_TRUE(hero->effects()->hasActive(62)) << "it lasts";
    EXPECT_TRUE(game.perform(actionWait, nullptr, Coord()));
    EXPECT_EQ(game.state(), SessionState::Ended);
    EXPECT_NE(log().find("The end."), std::string::npos);
}

TEST_F(EffectTick, TheEnslavementAsksForKills)
{
    hero->vitality()->setMaximum(1000);
    hero->vitality()->setCurrent(500);
    hero->addEffect(EffectRecord(62, 999999, 100));
    game.setTurn(100);
    // One hundred turns without a kill make the effect ask for one, which also costs health.
    hero->setLastKillTurn(0);
    for (int i = 0; i < 200000 && log().find("You need to kill.") == std::string::npos; ++i) tick(hero);
    EXPECT_NE(log().find("You need to kill."), std::string::npos);
    EXPECT_LT(hero->vitality()->current(), 500u);
    // Standing where something died lately, and having killed just now.
    game.rememberPosition(hero->position());
    hero->setLastKillTurn(100);
    // The earlier request has to leave the text that log() returns, or the last expectation would
    // still find it.
    for (int i = 0; i < 4; ++i) messageLog().push("");
    for (int i = 0; i < 200000 && log().find("That feels good.") == std::string::npos; ++i) tick(hero);
    EXPECT_NE(log().find("That feels good."), std::string::npos);
    EXPECT_EQ(log().find("You need to kill."), std::string::npos) << "not while the last kill is recent";
}
