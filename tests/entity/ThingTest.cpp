// A thing's life: set-up from its type, time and turns, regeneration and
// temperature, combat ratings and profiles, damage and death with drops and
// story flags, attacker memory, targets and perception.
#include "ThingWorld.h"

#include "core/Random.h"
#include "core/SaveStream.h"
#include "entity/QuestFlagIndex.h"
#include "entity/SmallBlocks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class ThingTest : public ThingWorld {};

TEST_F(ThingTest, NewAndInitialisedThings)
{
    Thing t;
    EXPECT_EQ(t.id(), 0u);
    EXPECT_TRUE(t.facingLeft());
    EXPECT_EQ(t.awake(), 1u);
    EXPECT_EQ(t.vitality()->maximum(), 100u);
    t.init(61, 0, false);
    EXPECT_EQ(t.level(), 0u);
    EXPECT_EQ(t.vitality()->maximum(), 7u);
    t.init(61, 3, false);
    EXPECT_EQ(t.level(), 3u);
    EXPECT_EQ(t.vitality()->maximum(), unsigned(7 * t.experience()->skill(5)));
    EXPECT_EQ(t.vitality()->current(), t.vitality()->maximum());
    // Kind 2 dies at 0 hit points or below level 0; an item never.
    t.setPosition(1, 1, -1);
    EXPECT_TRUE(t.isDead());
    Thing item;
    item.init(301, 1, false);
    item.vitality()->setCurrent(0);
    EXPECT_FALSE(item.isDead());
}

TEST_F(ThingTest, PersonRanges)
{
    struct Case {
        std::uint32_t type;
        bool person;
    };
    for (Case c : {Case{2, true}, Case{286, true}, Case{1, false}, Case{287, false}, Case{489, false},
                   Case{515, false}, Case{490, true}, Case{514, true}, Case{517, true}, Case{521, true},
                   Case{516, false}, Case{522, false}}) {
        Thing t;
        t.init(c.type, 1, false);
        EXPECT_EQ(t.isPerson(), c.person) << c.type;
    }
}

TEST_F(ThingTest, RegenerationPerEvenAction)
{
    struct Case {
        int z;
        bool moved;
        std::uint32_t actionTime;
        unsigned healed;
    };
    // Standing still on the overland heals 3; moving 2; an odd action 0;
    // levels 36 and 37 add 10.
    for (Case c : {Case{0, false, 2, 3}, Case{0, true, 2, 2}, Case{0, false, 3, 0}, Case{36, false, 4, 12},
                   Case{5, false, 4, 2}}) {
        if (c.z != 0) fillLevel(c.z, 4);
        hero->setPosition(10, 10, c.z);
        hero->setPosition(c.moved ? 11 : 10, 10, c.z);
        hero->vitality()->setMaximum(500);
        hero->vitality()->setCurrent(100);
        hero->setActionTime(c.actionTime);
        hero->regenerationTick();
        EXPECT_EQ(hero->vitality()->current(), 100 + c.healed) << c.z << " " << c.actionTime;
    }
}

TEST_F(ThingTest, TemperatureFromTerrainLevelAndEquipment)
{
    hero->setPosition(5, 5, 0);
    EXPECT_EQ(hero->temperatureClass(), 2);
    setTile(Coord(5, 5, 0), 7); // desert +50, no helmet +10
    EXPECT_EQ(hero->temperatureClass(), 3);
    hero->addEffect(EffectRecord(53, 20, 100));
    EXPECT_EQ(hero->temperatureClass(), 4);
    setTile(Coord(5, 5, 0), 10); // ice -50, +20 regeneration
    EXPECT_EQ(hero->temperatureClass(), 1);
    // Freezing costs a hit point and no healing.
    hero->effects()->clear();
    fillLevel(135, 10);
    hero->setPosition(5, 5, 135);
    hero->setPosition(5, 5, 135);
    EXPECT_EQ(hero->temperatureClass(), 2); // the ice only counts overland
}

// The warmth of what is worn is kept between turns: every way a worn thing
// comes or goes must show in the next reading.
TEST_F(ThingTest, TemperatureFollowsWhatIsWorn)
{
    hero->setPosition(5, 5, 0);
    setTile(Coord(5, 5, 0), 10); // ice: -50
    ThingContainer& all = *world.things();
    EXPECT_EQ(hero->temperatureClass(), 0);
    Thing* coat = hero->createItem(374, 1); // fur coat +30
    ASSERT_NE(coat, nullptr);
    hero->setEquipped(coat, true);
    EXPECT_EQ(hero->temperatureClass(), 2);
    EXPECT_TRUE(all.scheduleConsistent());
    hero->setEquipped(coat, false);
    EXPECT_EQ(hero->temperatureClass(), 0);
    hero->setEquipped(coat, true);
    EXPECT_EQ(hero->temperatureClass(), 2);
    coat->setRemoved(true);
    EXPECT_EQ(hero->temperatureClass(), 0);
    EXPECT_TRUE(all.scheduleConsistent());
    coat->setRemoved(false);
    EXPECT_EQ(hero->temperatureClass(), 2);
    hero->inventory()->moveTo(coat, &all);
    EXPECT_EQ(hero->temperatureClass(), 0);

    // In the desert a bare head adds 10: with the heat of effect 53 that is
    // the step from hot (3) to scorching (4).
    setTile(Coord(5, 5, 0), 7);
    hero->addEffect(EffectRecord(53, 20, 100));
    EXPECT_EQ(hero->temperatureClass(), 4);
    Thing* hat = hero->createItem(346, 1);
    ASSERT_NE(hat, nullptr);
    hero->setEquipped(hat, true);
    EXPECT_EQ(hero->temperatureClass(), 3);
    EXPECT_TRUE(all.scheduleConsistent());
    hero->inventory()->clear();
    EXPECT_EQ(hero->temperatureClass(), 4);
}

// A turn keeps the temperature class between turns: each thing it comes
// from, changed between two turns, shows in the second (freezing or
// scorching costs a hit point, anything else heals).
TEST_F(ThingTest, TheTurnsTemperatureFollowsTileWearEffectsAndPlace)
{
    setTile(Coord(6, 5, 0), 7); // desert: +50, +10 bareheaded
    Thing* wolf = spawn(61, 2, Coord(5, 5, 0), 7);
    wolf->setActionTime(0);
    ThingContainer& all = *world.things();
    Thing* coat = give(wolf, 374); // fur coat +30
    const auto hurtByATurn = [&] {
        wolf->vitality()->setCurrent(2);
        while (!wolf->actionTimer()->fired()) wolf->actionTimer()->tick(1000);
        wolf->takeTurn(2); // even action times: a regeneration every turn
        EXPECT_TRUE(all.scheduleConsistent());
        wolf->actionTimer()->tick(0);
        return wolf->vitality()->current() < 2;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool hurt;
    };
    const Step steps[] = {
        {"plain ground", [] {}, false},
        {"again", [] {}, false},
        {"ice laid under it", [&] { setTile(Coord(5, 5, 0), 10); }, true},
        {"a fur coat put on", [&] { wolf->setEquipped(coat, true); }, false},
        {"the coat taken off", [&] { wolf->setEquipped(coat, false); }, true},
        {"a step onto the desert", [&] { wolf->setPosition(6, 5, 0); }, false},
        {"heat added", [&] { wolf->addEffect(EffectRecord(53, 20, 100)); }, true},
        {"the heat gone", [&] { wolf->effects()->clear(); }, false},
        {"back onto the ice", [&] { wolf->placeAt(Coord(5, 5, 0)); }, true},
        {"the ice thawed", [&] { setTile(Coord(5, 5, 0), 4); }, false},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(hurtByATurn(), s.hurt) << s.what;
    }
    // The maximum follows the union with the demon at the next turn.
    world.questFlags()->setAt(flagUnitedWithDemon, true);
    hurtByATurn();
    EXPECT_EQ(wolf->vitality()->maximum(), 3000u);
}

// A turn that only rests takes a shortcut: it ends as the steps of the
// whole turn (the maximum refilled, the regeneration, the alarm's decay)
// taken one by one end.
TEST_F(ThingTest, ARestingTurnEndsAsTheWholeTurnsSteps)
{
    fillLevel(5, 4);
    fillLevel(36, 4);
    setTile(Coord(7, 7, 0), 10); // ice: freezing
    setTile(Coord(8, 7, 0), 10);
    struct Case {
        int z;
        bool moved;
        unsigned level;
        bool full;
        std::uint8_t attacked;
        int alarm;
        std::uint32_t actionTime;
        bool demon;
        bool frozen;
    };
    const Case cases[] = {
        {0, false, 2, false, 0, 0, 0, false, false},   {0, true, 2, false, 0, 30, 0, false, false},
        {5, false, 2, false, 0, -30, 0, false, false}, {36, false, 2, false, 0, 0, 0, false, false},
        {0, false, 50, false, 0, 0, 0, false, false},  {0, false, 80, false, 0, 0, 0, false, false},
        {0, false, 2, true, 0, 0, 0, false, false},    {0, false, 2, false, 1, 0, 0, false, false},
        {0, false, 2, false, 2, 0, 0, false, false},   {0, false, 2, false, 0, 0, 1, false, false},
        {0, false, 80, false, 0, 5, 1, false, false},  {0, false, 2, false, 0, 0, 0, true, false},
        {0, false, 2, false, 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        world.questFlags()->setAt(flagUnitedWithDemon, c.demon);
        Thing* twins[2] = {};
        for (Thing*& t : twins) {
            const int x = c.frozen ? 7 : 5;
            globalRandom()->seed(c.level); // twins: the same skills dealt
            t = spawn(61, c.level, Coord(x, 7, c.z), 7);
            t->setPosition(c.moved ? x + 1 : x, 7, c.z);
            t->setActionTime(c.actionTime);
            // A first turn reads what the next one keeps.
            while (!t->actionTimer()->fired()) t->actionTimer()->tick(1000);
            t->takeTurn(2);
            while (!t->actionTimer()->fired()) t->actionTimer()->tick(1000);
            t->setAttackedTurns(c.attacked);
            t->alarm()->set(c.alarm);
            if (!c.full) t->vitality()->setCurrent(t->vitality()->maximum() / 2);
        }
        Thing& a = *twins[0];
        Thing& b = *twins[1];
        a.takeTurn(2);
        b.setActionTime(b.actionTime() + 2);
        if (b.attackedTurns() > 0) b.setAttackedTurns(std::uint8_t(b.attackedTurns() - 1));
        b.refillHitPoints(false);
        b.regenerationTick();
        b.alarm()->decay(2);
        const auto at = [&] { return "z " + std::to_string(c.z) + " level " + std::to_string(c.level); };
        EXPECT_EQ(a.vitality()->current(), b.vitality()->current()) << at();
        EXPECT_EQ(a.vitality()->maximum(), b.vitality()->maximum()) << at();
        EXPECT_EQ(a.alarm()->value(), b.alarm()->value()) << at();
        EXPECT_EQ(a.attackedTurns(), b.attackedTurns()) << at();
        EXPECT_EQ(a.actionTime(), b.actionTime()) << at();
    }
    EXPECT_TRUE(world.things()->scheduleConsistent());
}

// The turn of a thing known to be live ends as the whole turn does, and
// says truly whether the thing still lives: resting, acting in the cold,
// killed or taken away by its own action, its timer not yet fired.
TEST_F(ThingTest, ALiveThingsTurnSaysWhetherItStillLives)
{
    setTile(Coord(7, 7, 0), 10); // ice: freezing
    enum class Fate { none, dies, removed };
    struct Case {
        int x;
        bool fired;
        bool goal;
        Fate fate;
        bool live;
    };
    for (Case c : {Case{5, true, false, Fate::none, true}, Case{5, true, true, Fate::none, true},
                   Case{7, true, false, Fate::none, true}, Case{5, true, true, Fate::dies, false},
                   Case{5, true, true, Fate::removed, false}, Case{5, false, true, Fate::dies, true}}) {
        Thing* twins[2] = {};
        for (Thing*& t : twins) {
            globalRandom()->seed(3);
            t = spawn(61, 2, Coord(c.x, 7, 0), 7);
            // A first turn reads what the next one keeps.
            while (!t->actionTimer()->fired()) t->actionTimer()->tick(1000);
            t->takeTurn(2);
            if (c.fired)
                while (!t->actionTimer()->fired()) t->actionTimer()->tick(1000);
            else
                t->actionTimer()->tick(1);
            if (c.goal) t->setGoal(actionWait, Coord(0, 0, 0));
            t->vitality()->setCurrent(t->vitality()->maximum() / 2);
        }
        onAct = [&](Thing& t) {
            if (c.fate == Fate::dies) t.damage(100000, true);
            if (c.fate == Fate::removed) t.setRemoved(true);
        };
        Thing& a = *twins[0];
        Thing& b = *twins[1];
        ASSERT_TRUE(a.isLive() && b.isLive());
        const auto at = [&] { return "x " + std::to_string(c.x) + " fate " + std::to_string(int(c.fate)); };
        a.takeTurn(2);
        EXPECT_EQ(b.takeTurnLive(2), c.live) << at();
        EXPECT_EQ(a.isLive(), c.live) << at();
        EXPECT_EQ(b.isLive(), c.live) << at();
        EXPECT_EQ(a.vitality()->current(), b.vitality()->current()) << at();
        EXPECT_EQ(a.idleTurns(), b.idleTurns()) << at();
        EXPECT_EQ(a.actionTime(), b.actionTime()) << at();
        EXPECT_EQ(a.goalCode(), b.goalCode()) << at();
    }
    onAct = nullptr;
}

TEST_F(ThingTest, SneakingSlowsEveryStep)
{
    Thing* wolf = spawn(61, 2, Coord(1, 1, 0), 7);
    wolf->setAwake(0);
    wolf->advanceTime(1);
    wolf->advanceTime(1);
    EXPECT_EQ(wolf->actionTimer()->slowTurns(), 2u);
}

TEST_F(ThingTest, AFiringClearsTheGoalWithItsPlace)
{
    // However the place was given (with a goal, alone, read from a save),
    // a firing leaves no goal and the place (0, 0, 0); a step short of it
    // leaves both as they were.
    struct Case {
        const char* what;
        ActionCode code;
        Coord place;
        bool saved;
    };
    for (Case c : {Case{"goal", actionStepEast, Coord(3, 4, 0), false}, Case{"place alone", actionNone, Coord(0, 0, 7), false},
                   Case{"none", actionNone, Coord(0, 0, 0), false}, Case{"saved", actionStepNorth, Coord(-2, 5, 1), true},
                   Case{"saved, none", actionNone, Coord(0, 0, 0), true}}) {
        Thing* wolf = spawn(61, 2, Coord(5, 5, 0), 7);
        wolf->setGoal(c.code, c.place);
        Thing back;
        Thing* t = wolf;
        if (c.saved) {
            SaveWriter w("unused");
            ASSERT_TRUE(wolf->save(w));
            SaveReader r;
            r.loadText(w.text());
            ASSERT_TRUE(back.load(r));
            t = &back;
        }
        for (int firing = 0; firing < 2; ++firing) {
            t->advanceTime(t->actionTimer()->countdown() - 1, false);
            ASSERT_FALSE(t->actionTimer()->fired()) << c.what;
            EXPECT_EQ(t->goalCode(), firing ? actionNone : c.code) << c.what;
            EXPECT_EQ(t->goal(), firing ? Coord(0, 0, 0) : c.place) << c.what;
            t->advanceTime(1, false);
            ASSERT_TRUE(t->actionTimer()->fired()) << c.what;
            EXPECT_EQ(t->goalCode(), actionNone) << c.what;
            EXPECT_EQ(t->goal(), Coord(0, 0, 0)) << c.what;
            EXPECT_TRUE(t->cachesHold()) << c.what;
        }
        // A place given after a firing is cleared by the next.
        t->setGoal(actionNone, Coord(8, 8, 8));
        t->advanceTime(t->actionTimer()->countdown(), false);
        EXPECT_EQ(t->goal(), Coord(0, 0, 0)) << c.what;
    }
}

TEST_F(ThingTest, FacingFollowsTheGoal)
{
    Thing* wolf = spawn(61, 2, Coord(5, 5, 0), 7);
    Thing* prey = spawn(61, 2, Coord(9, 5, 0), 3);
    struct Case {
        ActionCode code;
        bool before;
        bool after;
    };
    for (Case c : {Case{actionStepNorthWest, false, true}, Case{actionStepEast, true, false},
                   Case{actionStepSouthEast, true, false}, Case{actionStepNorth, false, false},
                   Case{actionStepNorth, true, true}, Case{actionAttack, true, false}}) {
        wolf->setFacingLeft(c.before);
        wolf->setTarget(prey);
        wolf->setGoal(c.code, Coord(0, 0, 0));
        while (!wolf->actionTimer()->fired()) wolf->actionTimer()->tick(1000);
        wolf->takeTurn(10);
        EXPECT_EQ(wolf->facingLeft(), c.after) << c.code;
        EXPECT_EQ(wolf->goalCode(), actionNone);
        wolf->actionTimer()->tick(1000);
    }
}

TEST_F(ThingTest, CombatRatingPenaltiesAndBonuses)
{
    Thing* wolf = spawn(61, 0, Coord(1, 1, 0), 7);
    EXPECT_EQ(wolf->combatRating(false, 1), 11u);
    wolf->setWeaponChangeTurns(2);
    wolf->addEffect(EffectRecord(48, 20, 100));
    EXPECT_EQ(wolf->combatRating(false, 1), 1u); // 11 - 10 = 1, then stun 10 > 1
    wolf->setWeaponChangeTurns(0);
    EXPECT_EQ(wolf->combatRating(false, 1), 1u); // 11 - 10
    wolf->effects()->clear();
    wolf->addEffect(EffectRecord(59, 20, 100));
    EXPECT_EQ(wolf->combatRating(false, 1), 61u);
    EXPECT_EQ(wolf->combatRating(false, 2), 31u);
    Thing* tentacle = spawn(90, 0, Coord(2, 2, 0), 11);
    for (int kind : {1, 2, 3}) EXPECT_GE(tentacle->combatRating(true, kind), 250u) << kind;
    tentacle->setEquipMark(1);
    EXPECT_LT(tentacle->combatRating(true, 1), 250u);
    world.questFlags()->setAt(flagUnitedWithDemon, true);
    EXPECT_EQ(wolf->combatRating(false, 3), 11u * 62u);
}

TEST_F(ThingTest, CombatProfileAddsEffectsAndEquipment)
{
    Thing* sword = give(hero, 301);
    hero->setEquipped(sword, true);
    DamageProfile item = *sword->combatProfile(false);
    hero->addEffect(EffectRecord(58, 20, 100));
    DamageProfile* p = hero->combatProfile(true);
    const DamageProfile* own = typeAttributes(2);
    int scaled0 = own ? own->attack(0) * int(hero->level()) : 0;
    EXPECT_EQ(p->attack(0), scaled0 + item.attack(0));
    EXPECT_EQ(p->attack(19), (own ? own->attack(19) * int(hero->level()) : 0) + 50 + item.attack(19));
}

TEST_F(ThingTest, DamageDeathAndProtection)
{
    Thing* kobold = spawn(4, 2, Coord(1, 1, 0), 8);
    kobold->damage(1000, true);
    EXPECT_EQ(kobold->vitality()->current(), 1u);
    EXPECT_FALSE(kobold->isRemoved());
    Thing* wolf = spawn(61, 2, Coord(2, 2, 0), 7);
    wolf->damage(1000, false);
    EXPECT_EQ(wolf->vitality()->current(), 1u);
    wolf->setAwake(0);
    wolf->damage(1000, true);
    EXPECT_TRUE(wolf->isRemoved());
    EXPECT_TRUE(wolf->hasDied());
    EXPECT_EQ(wolf->alarm()->value(), 100);
    EXPECT_TRUE(world.recentlyVisited(Coord(2, 2, 0)));
}

TEST_F(ThingTest, BossesDropTheirItemAndTakeTheirPartsAlong)
{
    Thing* hydra = spawn(214, 10, Coord(4, 4, 0), 11);
    Thing* part = spawn(218, 10, Coord(5, 4, 0), 11);
    hydra->damage(100000, true);
    EXPECT_TRUE(part->isRemoved());
    Thing* head = world.things()->findNthOfType(385, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->position(), Coord(4, 4, 0));
    EXPECT_EQ(head->container(), world.things());
}

TEST_F(ThingTest, TheHerosDeathNamesTheKiller)
{
    Thing* orc = spawn(124, 3, Coord(21, 20, 0), 3);
    hero->damage(100000, true);
    EXPECT_TRUE(hero->isDead());
    EXPECT_FALSE(hero->isRemoved());
    heroDied(orc, hero);
    ASSERT_EQ(rec.postgame.size(), 2u);
    EXPECT_EQ(rec.postgame[0], "...");
    EXPECT_EQ(rec.postgame[1], "You were killed by:\n  " + orc->name() + ".");
    EXPECT_EQ(rec.killers.back(), 124 + 10);
}

TEST_F(ThingTest, ConductMarksOfTheHerosKills)
{
    struct Case {
        int type;
        int side;
        std::vector<int> flags;
    };
    const Case cases[] = {
        {61, 7, {}},
        {96, 2, {flagKilledAnimals, flagKilled}},
        {20, 2, {flagKilledInnocents, flagKilledHumanoids, flagKilled}},
        {110, 6, {flagKilledEnslaved, flagKilledHumanoids, flagKilled}},
        {124, 3, {flagKilledHumanoids, flagKilled}},
        {187, 5, {flagKilledMagicals, flagKilled}},
        {105, 12, {flagBloodtreeDead, flagKilledHumanoids, flagKilled}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < QuestFlags::count; ++i) world.questFlags()->setAt(i, false);
        Thing* victim = spawn(c.type, 1, Coord(1, 1, 0), c.side);
        heroDied(hero, victim);
        std::vector<int> set;
        for (int i = 0; i < QuestFlags::count; ++i)
            if (world.questFlags()->at(i)) set.push_back(i);
        std::vector<int> expected = c.flags;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(set, expected) << c.type;
        EXPECT_EQ(hero->lastKillTurn(), unsigned(world.turn()));
    }
}

TEST_F(ThingTest, TargetsAndAttackerMemory)
{
    Thing* wolf = spawn(61, 2, Coord(5, 5, 0), 7);
    Thing* orc = spawn(124, 2, Coord(6, 5, 0), 3);
    wolf->setTarget(orc);
    EXPECT_EQ(wolf->target(), orc);
    ThingContainer away;
    std::uint32_t oldId = orc->id();
    world.things()->moveTo(orc, &away);
    EXPECT_EQ(wolf->target(), nullptr);
    EXPECT_EQ(wolf->targetId(), oldId); // kept while not found
    EXPECT_FALSE(world.things()->moveTo(orc, world.things())); // not here any more
    away.moveTo(orc, world.things());
    wolf->setTarget(orc);
    orc->vitality()->setCurrent(0);
    EXPECT_EQ(wolf->target(), nullptr);
    EXPECT_EQ(wolf->targetId(), 0u);
    orc->vitality()->setCurrent(5);

    wolf->noteAttackedBy(orc);
    wolf->rememberAttacker(orc->id(), 3);
    EXPECT_EQ(wolf->attackers().size(), 2u);
    EXPECT_EQ(wolf->strongestAttacker(), orc);
    EXPECT_EQ(wolf->adjacentAttacker(), orc);
    wolf->forgetAttacker(orc->id());
    EXPECT_EQ(wolf->strongestAttacker(), nullptr);
    EXPECT_TRUE(wolf->attackers().empty());
    hero->noteAttackedBy(orc);
    EXPECT_TRUE(hero->attackers().empty());
    EXPECT_EQ(hero->attackedTurns(), 3);
}

TEST_F(ThingTest, NoticeLevels)
{
    Thing* wolf = spawn(61, 2, Coord(20, 21, 0), 7);
    EXPECT_EQ(wolf->noticeLevel(hero), 5); // awake
    hero->setAwake(0);
    Thing* ghost = spawn(61, 2, Coord(20, 20, 0), 7);
    EXPECT_EQ(ghost->noticeLevel(hero), 5); // same cell: no stealth at all
    Thing* far = spawn(61, 2, Coord(20, 20, 1), 7);
    EXPECT_EQ(far->noticeLevel(hero), 0);
    wolf->addEffect(EffectRecord(50, 20, 100));
    EXPECT_EQ(wolf->noticeLevel(hero), 0);
}

TEST_F(ThingTest, RelationsThroughTheSides)
{
    Thing* guard = spawn(20, 2, Coord(1, 1, 0), 2);
    Thing* orc = spawn(124, 2, Coord(2, 1, 0), 3);
    EXPECT_EQ(hero->relation(guard, true), 1);
    EXPECT_EQ(hero->relation(orc, true), 3);
    EXPECT_EQ(hero->relation(nullptr, true), 2);
    world.questFlags()->setAt(flagUnitedWithDemon, true);
    EXPECT_EQ(guard->relation(hero, true), 3);
}

// Things come from the thing store, in blocks of their own size and
// alignment over many of its chunks; a freed block serves the next thing.
TEST(ThingStoreTest, BlocksAreAlignedApartAndReused)
{
    std::vector<std::unique_ptr<Thing>> made;
    for (int i = 0; i < 6000; ++i) made.push_back(std::make_unique<Thing>());
    std::vector<std::uintptr_t> at;
    for (const auto& t : made) at.push_back(reinterpret_cast<std::uintptr_t>(t.get()));
    std::sort(at.begin(), at.end());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(at[i] % alignof(Thing), 0u);
        if (i > 0) {
            ASSERT_GE(at[i] - at[i - 1], sizeof(Thing));
        }
    }
#ifndef VELTHORNE_PLAIN_THINGS
    Thing* freed = made[1234].get();
    made[1234].reset();
    auto again = std::make_unique<Thing>();
    EXPECT_EQ(again.get(), freed);
#endif
    // Blocks taken a run at a time: apart from every live thing, and those
    // the run does not make go back to the store.
    std::vector<void*> first(64);
    thingstore::take(first.data(), first.size());
    for (void* block : first) thingstore::give(block);
    std::vector<void*> run;
    {
        thingstore::Batch blocks(100);
        for (int i = 0; i < 10; ++i) run.push_back(blocks.next());
    }
    for (void* block : run) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(Thing), 0u);
        EXPECT_FALSE(std::binary_search(at.begin(), at.end(), reinterpret_cast<std::uintptr_t>(block)));
    }
#ifndef VELTHORNE_PLAIN_THINGS
    // The run took the 64 just freed and gave back the 54 it did not make.
    std::vector<void*> back(first.size() - run.size());
    thingstore::take(back.data(), back.size());
    std::vector<void*> taken = run;
    taken.insert(taken.end(), back.begin(), back.end());
    std::sort(taken.begin(), taken.end());
    std::sort(first.begin(), first.end());
    EXPECT_EQ(taken, first);
    for (void* block : back) thingstore::give(block);
#endif
    for (void* block : run) thingstore::give(block);
    thingstore::Batch none(0);
    EXPECT_EQ(none.next(), nullptr);
}

// Blocks of every size up to past the largest class, taken, filled and
// given back in a mixed order: none overlaps another, each keeps its
// alignment and its bytes, and a freed block serves its class again.
TEST(SmallBlocksTest, BlocksKeepApartAndAreReused)
{
    struct Block {
        unsigned char* at;
        std::size_t bytes;
    };
    std::vector<Block> held;
    Random sizes;
    sizes.seed(11);
    auto takeSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const std::size_t bytes = 1 + sizes.randInt(smallblocks::largestBlock + 64);
            auto* at = static_cast<unsigned char*>(smallblocks::take(bytes));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u) << bytes;
            std::fill(at, at + bytes, static_cast<unsigned char>(held.size()));
            held.push_back({at, bytes});
        }
    };
    auto intact = [&] {
        for (std::size_t i = 0; i < held.size(); ++i)
            for (std::size_t k = 0; k < held[i].bytes; ++k)
                if (held[i].at[k] != static_cast<unsigned char>(i)) return false;
        return true;
    };
    takeSome(3000);
    ASSERT_TRUE(intact());
    // Every other block back, then as many taken again: they fill the gaps
    // without touching the blocks still held.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (i % 2 == 0) smallblocks::give(held[i].at, held[i].bytes);
        else kept.push_back(held[i]);
    }
    held = kept;
    for (std::size_t i = 0; i < held.size(); ++i) std::fill(held[i].at, held[i].at + held[i].bytes, static_cast<unsigned char>(i));
    takeSome(1500);
    EXPECT_TRUE(intact());
#ifndef VELTHORNE_PLAIN_THINGS
    // A freed block is the next of its class (17 to 32 bytes), whatever
    // size within the class asks.
    void* freed = smallblocks::take(20);
    smallblocks::give(freed, 20);
    EXPECT_EQ(smallblocks::take(32), freed);
    smallblocks::give(freed, 32);
#endif
    for (const Block& b : held) smallblocks::give(b.at, b.bytes);
}
