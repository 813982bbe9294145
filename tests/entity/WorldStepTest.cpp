// The world step over a small scripted world: creatures decide by their
// behaviour rules, act through the session, heal between actions, and the
// world can be replaced with all its things released.
#include "ThingWorld.h"


#include "core/SaveStream.h"
#include "entity/EffectKinds.h"

#include <algorithm>
#include <map>
#include <utility>

class WorldStep : public ThingWorld {
protected:
    void SetUp() override
    {
        ThingWorld::SetUp();
        behaviour = [](Thing& t, Random&, int) {
            t.setGoal(actionAttack, Coord(1, 0, 0));
            return 0;
        };
    }
    void TearDown() override
    {
        behaviour = nullptr;
        ThingWorld::TearDown();
    }
    void step()
    {
        std::uint32_t dt = 5000;
        world.things()->earliestCountdown(dt);
        world.things()->advanceTime(dt);
        world.things()->runTurns(dt);
    }
    // A second world like this one, with its own hero, that is stepped by
    // hand, every thing in every pass.
    void initReference(World& reference)
    {
        reference.worldMap()->levelMap(0)->resize(40, 40);
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) reference.worldMap()->set(x, y, 0, 4);
        Thing* refHero = reference.things()->create(2, 1);
        refHero->inventory()->clear();
        reference.setPlayer(refHero);
        refHero->setSide(1);
        refHero->setPosition(20, 20, 0);
    }
    static Thing* nth(World& w, std::size_t i) { return w.things()->list()[i].get(); }
    // The n-th of a pack of wolves on a 40 by 40 level, each waiting 100.
    static Thing* wolfAt(ThingContainer& things, std::size_t n)
    {
        Thing* t = things.create(61, 1);
        t->inventory()->clear();
        t->setPosition(int(n % 40), int(n / 40 % 40), 0);
        t->setSide(2);
        t->actionTimer()->setBase(100);
        return t;
    }
    // One pass of this world through its schedule and of the reference by a
    // walk of every thing; then every counter of every thing must agree (read
    // only now and then, a thing's counters fall behind by several passes).
    // A pass made longer than the earliest countdown fires timers late.
    void stepBoth(World& reference, int pass, bool compare = true, std::uint32_t longer = 0)
    {
        std::uint32_t dt = 5000;
        world.things()->earliestCountdown(dt);
        std::uint32_t refDt = 5000;
        for (const auto& t : reference.things()->list())
            if (t->isPresent()) refDt = std::min(refDt, std::as_const(*t).actionTimer()->countdown());
        ASSERT_EQ(dt, refDt) << "pass " << pass;
        dt += longer;
        world.things()->advanceTime(dt);
        world.things()->runTurns(1, false);
        world.things()->purgeRemoved();
        // By index: a rule may add to the list while it is walked, and the
        // walk reaches what was added.
        const auto& list = reference.things()->list();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->isPresent()) list[i]->advanceTime(dt);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->isPresent() && !list[i]->isDead()) list[i]->takeTurn(1);
        reference.things()->noteRemoval();
        reference.things()->purgeRemoved();
        ASSERT_EQ(world.things()->size(), reference.things()->size()) << "pass " << pass;
        // What the schedule keeps by order agrees with its buckets, its
        // cohorts and the things after every pass, whatever the pass did.
        ASSERT_TRUE(world.things()->scheduleConsistent()) << "pass " << pass;
        if (!compare) return;
        for (std::size_t i = 0; i < world.things()->size(); ++i) {
            const Thing& a = *nth(world, i);
            const Thing& b = *nth(reference, i);
            ASSERT_EQ(a.typeId(), b.typeId());
            EXPECT_EQ(a.actionTimer()->countdown(), b.actionTimer()->countdown()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.actionTimer()->slowTurns(), b.actionTimer()->slowTurns()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.actionTimer()->hasteTurns(), b.actionTimer()->hasteTurns()) << "pass " << pass;
            EXPECT_EQ(a.actionTimer()->fired(), b.actionTimer()->fired()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.idleTurns(), b.idleTurns()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.goalCode(), b.goalCode()) << "pass " << pass << " thing " << i;
            EXPECT_EQ(a.attackers(), b.attackers()) << "pass " << pass << " thing " << i;
            // Hit points differ (the skills are dealt at random), life does not.
            EXPECT_EQ(a.isLive(), b.isLive()) << "pass " << pass << " thing " << i;
        }
    }
};

TEST_F(WorldStep, CreaturesActOnTheirRulesAndTheHeroHeals)
{
    Thing* wolf = spawn(61, 2, Coord(21, 20, 0), 7);
    Thing* stone = spawn(290, 1, Coord(3, 3, 0));
    step(); // the hero's maximum follows his Endurance from his first action on
    hero->vitality()->setCurrent(1);
    for (int i = 1; i < 8; ++i) step();
    ASSERT_FALSE(acts.empty());
    for (const Act& a : acts) {
        EXPECT_EQ(a.actor, wolf);
        EXPECT_EQ(a.code, actionAttack);
    }
    EXPECT_GT(hero->vitality()->current(), 1u);
    // Items take no actions but count their idle turns.
    EXPECT_EQ(stone->idleTurns(), 8u);
    // A creature killed during play is gone after the next step.
    wolf->damage(100000, true);
    step();
    EXPECT_EQ(world.things()->findNthOfType(61, 0), nullptr);
}

TEST_F(WorldStep, ReplacingTheWorldReleasesAndRebindsItsThings)
{
    spawn(61, 2, Coord(5, 5, 0), 7);
    World moved(*this, *this, *this);
    moved = std::move(world);
    EXPECT_EQ(moved.player(), hero);
    EXPECT_EQ(hero->world(), &moved);
    EXPECT_EQ(hero->container(), moved.things());
    EXPECT_EQ(hero->inventory()->world(), &moved);
    EXPECT_EQ(world.things()->size(), 0u);
    EXPECT_EQ(world.player(), nullptr);
    World fresh(*this, *this, *this);
    moved = std::move(fresh);
    EXPECT_EQ(moved.things()->size(), 0u);
    EXPECT_EQ(moved.player(), nullptr);
    hero = nullptr;
}

// The schedule visits only the things that are due; the others catch up on
// what the passes would have done to them when they are read. A world stepped
// through the container and the same world stepped by hand, every thing in
// every pass, must agree on every counter after every pass, through sneaking,
// haste, a changed countdown, deaths, a dead hero, a removal and a newcomer.
TEST_F(WorldStep, TheScheduleAgreesWithAWalkOfEveryThingInEveryPass)
{
    World reference(*this, *this, *this);
    initReference(reference);
    static constexpr int types[] = {61, 63, 73, 96, 124, 125, 141, 290, 61, 63, 290, 73};
    auto populate = [](World& w, int type, int i) {
        Thing* t = w.things()->create(type, 1 + std::uint32_t(i % 5));
        t->inventory()->clear();
        t->setPosition(2 + i * 3, 5 + i % 4, 0);
        t->setSide(std::uint32_t(2 + i % 3));
        if (i % 3 == 0) t->setAwake(0);
        t->actionTimer()->setCountdown(1 + std::uint32_t(i * 7) % t->actionTimer()->baseDelay());
    };
    for (int i = 0; i < 12; ++i) {
        populate(world, types[i], i);
        populate(reference, types[i], i);
    }
    auto both = [&](auto change) {
        change(world);
        change(reference);
    };
    for (int pass = 1; pass <= 80 && !HasFatalFailure(); ++pass) {
        switch (pass) {
        case 10: both([&](World& w) { nth(w, 3)->actionTimer()->addHaste(5); }); break;
        case 15: both([&](World& w) { nth(w, 4)->setAwake(0); }); break;
        case 20: both([&](World& w) { nth(w, 5)->vitality()->setCurrent(0); }); break;
        case 25: both([&](World& w) { w.player()->vitality()->setCurrent(0); }); break;
        case 31: both([&](World& w) { w.player()->vitality()->refill(); }); break;
        case 35: both([&](World& w) { populate(w, 96, 13); }); break;
        case 40: both([&](World& w) { nth(w, 6)->actionTimer()->setCountdown(3); }); break;
        case 45: both([&](World& w) { nth(w, 8)->setRemoved(true); }); break;
        case 50: both([&](World& w) { nth(w, 2)->damage(100000, true); }); break;
        default: break;
        }
        stepBoth(reference, pass);
    }
}

// Rules that say they can do nothing are not asked, creature by creature,
// for each code: the world stepped so agrees with one whose every code was
// run and decided that nothing is done, and neither draws from the
// generator.
TEST_F(WorldStep, RulesThatCanDoNothingAreNotAskedAndChangeNothing)
{
    World reference(*this, *this, *this);
    initReference(reference);
    int asked = 0;
    behaviour = [&](Thing& t, Random&, int) {
        if (t.container() == world.things()) ++asked;
        return 0;
    };
    rulesCanAct = false;
    static constexpr int types[] = {61, 63, 73, 96, 124, 141};
    for (World* w : {&world, &reference})
        for (int i = 0; i < 6; ++i) {
            Thing* t = w->things()->create(types[i], 2);
            t->inventory()->clear();
            t->setPosition(3 + i * 5, 7, 0);
            t->setSide(3);
            if (i % 2 == 0) t->setAwake(0);
            t->actionTimer()->setCountdown(1 + std::uint32_t(i * 11) % t->actionTimer()->baseDelay());
            // What a firing does besides the codes: remembered attackers
            // fade, a goal is dropped.
            if (i == 1) t->rememberAttacker(w->player()->id(), 4);
            if (i == 2) t->setGoal(actionAttack, Coord(1, 0, 0));
        }
    globalRandom()->seed(5);
    for (int pass = 1; pass <= 30 && !HasFatalFailure(); ++pass) stepBoth(reference, pass);
    EXPECT_EQ(asked, 0);
    Random fresh(5);
    EXPECT_EQ(globalRandom()->word(), fresh.word());
    // Rules that can act are asked again.
    rulesCanAct = true;
    for (int pass = 31; pass <= 33 && !HasFatalFailure(); ++pass) stepBoth(reference, pass);
    EXPECT_GT(asked, 0);
}

// Delays far longer than a creature's usual ones (up to the longest pass)
// and countdowns set anew while the passes run, some of them to the time
// of another that is already scheduled: the things come due when a walk of
// every thing has them due.
TEST_F(WorldStep, LongDelaysComeDueAsInAWalkOfEveryThing)
{
    World reference(*this, *this, *this);
    initReference(reference);
    static constexpr unsigned bases[] = {300, 255, 256, 257, 511, 700, 2000, 4999, 100, 50, 1000, 5000};
    auto populate = [](World& w, int i) {
        Thing* t = w.things()->create(i % 2 == 0 ? 61 : 290, 1);
        t->inventory()->clear();
        t->setPosition(2 + i * 3, 5 + i % 4, 0);
        t->setSide(2);
        t->actionTimer()->setBase(bases[i]);
        t->actionTimer()->setCountdown(bases[i] - std::uint32_t(i));
    };
    for (int i = 0; i < 12; ++i) {
        populate(world, i);
        populate(reference, i);
    }
    for (int pass = 1; pass <= 120 && !HasFatalFailure(); ++pass) {
        if (pass % 9 == 0)
            for (World* w : {&world, &reference}) {
                Thing* t = nth(*w, 1 + std::size_t(pass) % 12);
                t->actionTimer()->setBase(bases[std::size_t(pass) % 12] + std::uint32_t(pass));
                t->actionTimer()->setCountdown(t->actionTimer()->baseDelay());
            }
        stepBoth(reference, pass, true, pass % 7 == 0 ? 300 : 0);
    }
}

// A world emptied after it ran a while and filled anew: its schedule starts
// again from the present, and the newcomers come due as in a world that
// starts with them.
TEST_F(WorldStep, AWorldFilledAnewAfterItRanComesDueAsAFreshOne)
{
    auto populate = [](World& w) {
        for (int i = 0; i < 12; ++i) {
            Thing* t = w.things()->create(i % 3 == 0 ? 290 : 61 + 2 * (i % 2), 1);
            t->inventory()->clear();
            t->setPosition(2 + i * 3, 5 + i % 4, 0);
            t->setSide(2);
            t->actionTimer()->setCountdown(1 + std::uint32_t(i * 11) % t->actionTimer()->baseDelay());
        }
    };
    populate(world);
    for (int pass = 0; pass < 40; ++pass) step();
    world.setPlayer(nullptr);
    world.things()->clear();
    World reference(*this, *this, *this);
    initReference(reference);
    initReference(world);
    hero = world.player();
    populate(world);
    populate(reference);
    // Scheduled from the present on, before the first pass runs.
    std::uint32_t dt = 5000;
    world.things()->earliestCountdown(dt);
    ASSERT_TRUE(world.things()->scheduleConsistent());
    for (int pass = 1; pass <= 60 && !HasFatalFailure(); ++pass) stepBoth(reference, pass);
}

namespace {

// What the creatures saw of other things' timers from inside the walks, by
// world.
std::map<const ThingContainer*, std::vector<unsigned>>& peeks()
{
    static std::map<const ThingContainer*, std::vector<unsigned>> seen;
    return seen;
}

// A creature that acts reads the timers of a few things ahead of it or
// behind it in the list, and gives some of them a goal.
int peekingRule(Thing& t, Random&, int)
{
    t.setGoal(actionAttack, Coord(1, 0, 0));
    const auto& list = t.container()->list();
    std::vector<unsigned>& seen = peeks()[t.container()];
    for (std::size_t k = 1; k <= 3; ++k) {
        Thing* other = list[(std::size_t(t.id()) * 13 + seen.size() * 7 + k) % list.size()].get();
        if (!other || other->isRemoved()) continue;
        const ActionTimer* timer = std::as_const(*other).actionTimer();
        seen.push_back(timer->countdown() * 2 + (timer->fired() ? 1 : 0));
        if (timer->countdown() % 7 == 0 && !other->isPerson()) other->setGoal(actionWait, Coord(1, 1, 0));
    }
    return 0;
}

// Items and fixtures that have no rules to run, over the whole range of
// types (and so of delays).
std::vector<int> stillTypes()
{
    std::vector<int> ids;
    for (int id = 287; id < typeTableSize; ++id) {
        if (Thing::isQuietType(std::uint32_t(id)) && typeIcon(id) != 0 && !typeName(id).empty()) ids.push_back(id);
    }
    return ids;
}

} // namespace

// Most things of a world lie still: they share their timers with others
// alike and the passes never visit them. Stirring them (hit, attacked,
// sneaking, slowed, hasted, a goal, a new countdown for all at once, removed,
// carried off and brought back, saved and loaded, late firings) must leave every counter as
// a walk of every thing has it, and so must their settling down again; and
// the creatures that read their timers from inside the walks must see what
// they would see in a walk of the list.
TEST_F(WorldStep, ThingsLyingStillAgreeWithAWalkOfEveryThingWhileStirred)
{
    behaviour = peekingRule;
    peeks().clear();
    World reference(*this, *this, *this);
    initReference(reference);
    const std::vector<int> still = stillTypes();
    ASSERT_GT(still.size(), 20u);
    static constexpr int creatures[] = {61, 63, 73, 96, 124, 125, 141};
    constexpr std::size_t firstStill = 13;
    constexpr std::size_t stillCount = 400;
    auto populate = [&](World& w) {
        for (int i = 0; i < 12; ++i) {
            Thing* t = w.things()->create(creatures[i % 7], 1 + std::uint32_t(i % 5));
            t->inventory()->clear();
            t->setPosition(2 + i * 3, 5 + i % 4, 0);
            t->setSide(std::uint32_t(2 + i % 3));
            t->actionTimer()->setCountdown(1 + std::uint32_t(i * 7) % t->actionTimer()->baseDelay());
        }
        for (std::size_t i = 0; i < stillCount; ++i) {
            Thing* t = w.things()->create(still[(i * 7) % still.size()], 1);
            t->inventory()->clear();
            t->setPosition(int(i % 40), int(i / 40), 0);
            // Half of them come due with a creature: it reads them in the
            // pass they fire in, before the walk has reached them.
            const std::uint32_t with = 1 + std::uint32_t((i / 2) % 12 * 7) % 100;
            t->actionTimer()->setCountdown(i % 2 == 0 ? with : 1 + std::uint32_t(i * 11) % t->actionTimer()->baseDelay());
        }
    };
    populate(world);
    populate(reference);
    auto each = [&](std::size_t from, std::size_t count, auto change) {
        for (World* w : {&world, &reference})
            for (std::size_t i = from; i < from + count && i < w->things()->size(); ++i) change(*w, *nth(*w, i));
    };
    // Carried off into a box, saved from there and loaded back into the world.
    auto saveAndLoad = [&](World& w, std::size_t from, std::size_t count) {
        ThingContainer box;
        std::vector<Thing*> leaving;
        for (std::size_t i = from; i < from + count; ++i) leaving.push_back(nth(w, i));
        for (Thing* t : leaving) ASSERT_TRUE(w.things()->moveTo(t, &box));
        SaveWriter out("unused");
        ASSERT_TRUE(box.save(out));
        SaveReader in;
        in.loadText(out.text());
        ASSERT_TRUE(w.things()->load(in));
    };
    for (int pass = 1; pass <= 160 && !HasFatalFailure(); ++pass) {
        switch (pass) {
        case 5:
            each(firstStill, 10, [](World&, Thing& t) { t.damage(1, false); });
            each(firstStill + 10, 10, [](World& w, Thing& t) { t.rememberAttacker(w.player()->id(), 3); });
            each(firstStill + 20, 5, [](World& w, Thing& t) { t.noteAttackedBy(nth(w, 1)); });
            break;
        case 8: each(firstStill + 40, 20, [](World&, Thing& t) { t.setAwake(0); }); break;
        case 10:
            each(firstStill + 60, 10, [](World&, Thing& t) { t.actionTimer()->addSlow(2); });
            each(firstStill + 70, 10, [](World&, Thing& t) { t.actionTimer()->addHaste(1); });
            break;
        case 12:
            each(firstStill + 80, 10, [](World&, Thing& t) { t.setGoal(actionStepNorthWest, Coord(2, 2, 0)); });
            break;
        case 15: each(firstStill + 90, 5, [](World&, Thing& t) { t.setRemoved(true); }); break;
        case 20:
            each(firstStill + 100, 10, [](World& w, Thing& t) { w.things()->moveTo(&t, w.player()->inventory()); });
            break;
        case 25:
            for (World* w : {&world, &reference}) {
                ThingContainer& carried = *w->player()->inventory();
                while (carried.size() > 0) carried.moveTo(carried.list().front().get(), w->things());
            }
            break;
        case 30: each(firstStill + 40, 20, [](World&, Thing& t) { t.setAwake(1); }); break;
        case 35:
            saveAndLoad(world, firstStill + 110, 10);
            saveAndLoad(reference, firstStill + 110, 10);
            break;
        case 60:
            // Nearly every thing touched at once: the walks go through the list.
            each(firstStill, stillCount, [](World&, Thing& t) {
                t.actionTimer()->setCountdown(1 + std::uint32_t(t.id() * 5) % t.actionTimer()->baseDelay());
            });
            break;
        default: break;
        }
        // Late firings bring things of one delay due at different times
        // together.
        const std::uint32_t longer = pass == 70 || pass == 90 ? 60 : 0;
        stepBoth(reference, pass, pass % 5 == 0 || pass > 150, longer);
    }
    EXPECT_GT(peeks()[world.things()].size(), 100u);
    EXPECT_EQ(peeks()[world.things()], peeks()[reference.things()]);
}

// Everything on one delay fires in every pass: a creature early in the list
// reads things whose cohort has fired in this pass and in the one before,
// before the walk reaches them.
TEST_F(WorldStep, ThingsFiringInEveryPassAreReadAsAWalkOfTheListHasThem)
{
    behaviour = peekingRule;
    peeks().clear();
    World reference(*this, *this, *this);
    initReference(reference);
    const std::vector<int> still = stillTypes();
    for (World* w : {&world, &reference}) {
        w->things()->create(61, 1)->setPosition(5, 5, 0);
        for (int i = 0; i < 30; ++i) w->things()->create(still[std::size_t(i) % still.size()], 1)->setPosition(i, 9, 0);
        for (const auto& t : w->things()->list()) {
            t->actionTimer()->setBase(100);
            t->actionTimer()->setCountdown(100);
        }
    }
    for (int pass = 1; pass <= 20 && !HasFatalFailure(); ++pass) stepBoth(reference, pass, pass % 4 == 0);
    EXPECT_GT(peeks()[world.things()].size(), 20u);
    EXPECT_EQ(peeks()[world.things()], peeks()[reference.things()]);
}

// Things taken out of the world while the walks are under way (by a rule of
// a thing ahead of them in the same advance) or between the advance and the
// turns, after their timers fired, are neither advanced nor given a turn:
// the walks must not visit what they named before it left. The things are
// kept alive here, so that a visit shows in their counters.
TEST_F(WorldStep, ThingsTakenOutDuringThePassAreNotVisitedAfterwards)
{
    std::vector<Thing*> wolves;
    for (int i = 0; i < 12; ++i) {
        Thing* t = spawn(61, 1, Coord(2 + i, 3, 0), 7);
        t->actionTimer()->setBase(100);
        t->actionTimer()->setCountdown(100);
        wolves.push_back(t);
    }
    std::vector<std::unique_ptr<Thing>> taken;
    struct Frozen {
        unsigned countdown;
        std::uint32_t idle;
        std::uint32_t actionTime;
    };
    std::vector<Frozen> frozen;
    auto takeOut = [&](Thing* t) {
        taken.push_back(world.things()->remove(t));
        ASSERT_TRUE(taken.back());
        frozen.push_back({t->actionTimer()->countdown(), t->idleTurns(), t->actionTime()});
    };
    int takeDuringWalk = 2;
    behaviour = [&](Thing& t, Random&, int) {
        // The first wolf, when it fires, takes out one further on that is due
        // with it.
        if (&t == wolves[0] && takeDuringWalk > 0 && world.things()->holds(wolves[11 - takeDuringWalk])) {
            takeOut(wolves[11 - takeDuringWalk]);
            --takeDuringWalk;
        }
        return 0;
    };
    for (int pass = 1; pass <= 6 && !HasFatalFailure(); ++pass) {
        std::uint32_t dt = 5000;
        world.things()->earliestCountdown(dt);
        world.things()->advanceTime(dt);
        // One that fired with the rest leaves before the turns.
        if (pass == 2) takeOut(wolves[5]);
        world.things()->runTurns(1, false);
        world.things()->purgeRemoved();
        EXPECT_TRUE(world.things()->scheduleConsistent()) << "pass " << pass;
    }
    ASSERT_EQ(taken.size(), 3u);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i]->actionTimer()->countdown(), frozen[i].countdown) << i;
        EXPECT_EQ(taken[i]->idleTurns(), frozen[i].idle) << i;
        EXPECT_EQ(taken[i]->actionTime(), frozen[i].actionTime) << i;
    }
    // The others went on firing and acting.
    EXPECT_GE(wolves[11]->idleTurns(), 6u);
    EXPECT_GT(wolves[1]->actionTime(), 0u);
}

// The schedule keeps where each thing stands by its order. Things come and
// go in numbers (so the orders are given anew, more than once), move to
// another container and back, are loaded from a save, change level, and the
// whole list is emptied and filled again: after each change and each pass
// the schedule must agree with the things, and the things must go on firing
// as a walk of every thing has them.
TEST_F(WorldStep, TheScheduleAgreesWithTheThingsThroughComingsAndGoings)
{
    World reference(*this, *this, *this);
    initReference(reference);
    const std::vector<int> still = stillTypes();
    auto fill = [&](World& w, int count, int seed) {
        for (int i = 0; i < count; ++i) {
            const bool creature = i % 3 == 0;
            Thing* t = w.things()->create(creature ? 61 + (i % 2) * 2 : still[std::size_t(i + seed) % still.size()], 1);
            t->inventory()->clear();
            t->setPosition(i % 40, (i / 40) % 40, 0);
            t->actionTimer()->setCountdown(1 + std::uint32_t(i * 13 + seed) % t->actionTimer()->baseDelay());
        }
    };
    fill(world, 300, 0);
    fill(reference, 300, 0);
    auto each = [&](auto change) {
        for (World* w : {&world, &reference}) change(*w);
    };
    // Every k-th thing but the hero.
    auto everyKth = [&](World& w, std::size_t k, std::size_t from) {
        std::vector<Thing*> picked;
        for (std::size_t i = from; i < w.things()->size(); i += k)
            if (nth(w, i) != w.player()) picked.push_back(nth(w, i));
        return picked;
    };
    for (int pass = 1; pass <= 120 && !HasFatalFailure(); ++pass) {
        switch (pass % 30) {
        case 3:
            // Most leave and as many come: the orders are numbered anew.
            each([&](World& w) {
                for (Thing* t : everyKth(w, 1, 1))
                    if (t->id() % 5 != 0) t->setRemoved(true);
                w.things()->purgeRemoved();
                fill(w, 1500, pass);
            });
            break;
        case 7:
            // Carried off and back, a few of them in between the walks.
            each([&](World& w) {
                ThingContainer box;
                for (Thing* t : everyKth(w, 7, 2)) ASSERT_TRUE(w.things()->moveTo(t, &box));
                while (box.size() > 0) ASSERT_TRUE(box.moveTo(box.list().front().get(), w.things()));
            });
            break;
        case 11:
            // Saved from a box and loaded into the world.
            each([&](World& w) {
                ThingContainer box;
                for (Thing* t : everyKth(w, 11, 3)) ASSERT_TRUE(w.things()->moveTo(t, &box));
                SaveWriter out("unused");
                ASSERT_TRUE(box.save(out));
                SaveReader in;
                in.loadText(out.text());
                ASSERT_TRUE(w.things()->load(in));
            });
            break;
        case 15:
            // To another level: the tile underfoot changes, the schedule not.
            each([&](World& w) {
                for (Thing* t : everyKth(w, 9, 4)) t->setPosition(t->position().x, t->position().y, 1);
            });
            break;
        case 19:
            // Removed and purged between the walks.
            each([&](World& w) {
                for (Thing* t : everyKth(w, 4, 5)) t->setRemoved(true);
                w.things()->purgeRemoved();
            });
            break;
        case 25:
            // The whole list emptied and made again, the hero first.
            each([&](World& w) {
                w.setPlayer(nullptr);
                w.things()->clear();
                Thing* h = w.things()->create(2, 1);
                h->inventory()->clear();
                h->setSide(1);
                h->setPosition(20, 20, 0);
                w.setPlayer(h);
                fill(w, 200, pass);
            });
            hero = world.player();
            break;
        default: break;
        }
        ASSERT_TRUE(world.things()->scheduleConsistent()) << "pass " << pass;
        stepBoth(reference, pass, pass % 3 == 0);
    }
}

// A turn skips the effects and the remembered attackers once it has found
// them empty, and reads whether the thing stood still off what it keeps for
// the tile underfoot: whatever is added or moved between the turns, by any
// way in, is read by the next turn that fires.
TEST_F(WorldStep, ATurnReadsWhatWasAddedOrMovedSinceItFoundNothing)
{
    Thing* wolf = spawn(61, 2, Coord(21, 20, 0), 7);
    // Fires one turn after another, as the passes the test counts.
    auto fire = [&] {
        const std::uint32_t before = wolf->actionTime();
        for (int i = 0; i < 10 && wolf->actionTime() == before; ++i) step();
        ASSERT_NE(wolf->actionTime(), before);
        ASSERT_TRUE(world.things()->scheduleConsistent());
    };
    fire();
    fire();
    ASSERT_TRUE(wolf->effects()->empty());
    ASSERT_TRUE(wolf->attackers().empty());
    fire();
    // Each way in to the effects: the list itself, and the thing's own.
    struct Way {
        const char* name;
        std::function<void()> add;
    };
    const Way ways[] = {
        {"through the list", [&] { wolf->effects()->records().push_back(EffectRecord(effectStrength, 30, 100)); }},
        {"through the thing", [&] { wolf->addEffect(EffectRecord(effectStrength, 30, 100)); }},
        {"by its parts", [&] { wolf->addEffect(effectStrength, 30, 100, 0, 0, 0, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        fire();
        wolf->effects()->clear();
        fire();
        way.add();
        fire();
        ASSERT_EQ(wolf->effects()->size(), 1u);
        EXPECT_LT(wolf->effects()->records().front().turnsLeft, 30u);
    }
    // An attacker remembered after a turn found none is forgotten by degrees.
    wolf->alertTo(hero);
    ASSERT_EQ(wolf->attackers().size(), 1u);
    fire();
    EXPECT_LT(wolf->attackers().front().weight, 10u);
    // Moved away, back onto its own cell, and to where it stands.
    for (const Coord to : {Coord(22, 20, 0), Coord(22, 20, 0), Coord(21, 21, 0)}) {
        wolf->setPosition(to);
        fire();
    }
    wolf->placeAt(Coord(21, 22, 0));
    fire();
}

// Many creatures due together are visited one after another while nothing
// joins or leaves the walk; here their rules keep breaking such runs: they
// bring in newcomers, hurt and kill the ones ahead of them, give others a
// new countdown (ahead of the walk and behind it) and mark one ahead as
// removed. Every counter must still be as a walk of every thing has it.
TEST_F(WorldStep, RunsOfVisitsBrokenByTheRulesAgreeWithAWalkOfEveryThing)
{
    World reference(*this, *this, *this);
    initReference(reference);
    int pass = 0;
    // Each creature acts once a firing, whatever the count of its codes.
    std::map<const Thing*, int> acted;
    auto wolf = [](ThingContainer& things, std::size_t n) {
        Thing* t = wolfAt(things, n);
        t->actionTimer()->setCountdown(1 + std::uint32_t(n * 37) % 100);
        return t;
    };
    behaviour = [&](Thing& t, Random&, int) {
        if (acted[&t] == pass) return 0;
        acted[&t] = pass;
        ThingContainer& things = *t.container();
        const auto& list = things.list();
        std::size_t i = 0;
        while (i < list.size() && list[i].get() != &t) ++i;
        auto at = [&](std::size_t k) -> Thing* {
            return k < list.size() && list[k]->isLive() && !list[k]->isHero() ? list[k].get() : nullptr;
        };
        switch ((i + std::size_t(pass)) % 9) {
        case 1:
            if (list.size() < 260) wolf(things, list.size());
            break;
        case 3:
            if (Thing* other = at(i + 2)) other->damage(pass % 4 == 0 ? 100000 : 3, pass % 4 == 0);
            break;
        case 5:
            if (Thing* other = at(i + 3)) other->actionTimer()->setCountdown(1 + std::uint32_t(pass) % 5);
            if (Thing* other = at(i - 1)) other->actionTimer()->setCountdown(2);
            break;
        case 7:
            if (Thing* other = at(i + 1); other && pass % 3 == 0) other->setRemoved(true);
            break;
        default: break;
        }
        return 0;
    };
    for (World* w : {&world, &reference})
        for (std::size_t n = 0; n < 150; ++n) {
            Thing* t = wolf(*w->things(), n);
            // Most of them fire together, in long runs.
            if (n % 10 != 0) t->actionTimer()->setCountdown(100);
        }
    for (pass = 1; pass <= 40 && !HasFatalFailure(); ++pass) stepBoth(reference, pass);
    EXPECT_GT(world.things()->size(), 150u);
}

// What a visit knows of a thing without asking it again (whether it is
// live, whether it sleeps, its timer and lazily kept counters) holds
// whatever another's rules did to it before in the walk: lulled to sleep or
// woken without being touched otherwise, sent to another level, carried off
// into a box and back (leaving and joining during the walk), killed; and a
// thing's own rules doing the same to itself. Most fire together, in long
// runs of visits.
TEST_F(WorldStep, WhatAVisitKnowsAgreesWithTheThingsWhateverTheRulesDid)
{
    World reference(*this, *this, *this);
    initReference(reference);
    int pass = 0;
    std::map<const Thing*, int> acted;
    auto wolf = [](ThingContainer& things, std::size_t n) {
        Thing* t = wolfAt(things, n);
        t->actionTimer()->setCountdown(n % 10 == 0 ? 1 + std::uint32_t(n * 37) % 100 : 100);
        if (n % 4 == 0) t->setAwake(0);
        return t;
    };
    behaviour = [&](Thing& t, Random&, int) {
        if (acted[&t] == pass) return 0;
        acted[&t] = pass;
        ThingContainer& things = *t.container();
        // By place among the things held: a list walked by the schedule
        // keeps the places of those that left until the walk is over.
        std::vector<Thing*> held;
        for (const auto& p : things.list())
            if (p) held.push_back(p.get());
        const std::size_t i = std::size_t(std::find(held.begin(), held.end(), &t) - held.begin());
        auto at = [&](std::size_t k) -> Thing* {
            return k < held.size() && held[k]->isLive() && !held[k]->isHero() ? held[k] : nullptr;
        };
        switch ((i + std::size_t(pass)) % 11) {
        case 1:
            if (Thing* other = at(i + 1)) other->setAwake(other->awake() == 0 ? 1 : 0);
            if (Thing* other = at(i - 1)) other->setAwake(0);
            break;
        case 3:
            t.setAwake(t.awake() == 0 ? 1 : 0);
            break;
        case 5:
            if (Thing* other = at(i + 2)) other->setPosition(other->position().x, other->position().y, pass % 2);
            break;
        case 7:
            if (Thing* other = at(i + 3); other && pass % 3 == 0) {
                ThingContainer box;
                EXPECT_TRUE(things.moveTo(other, &box));
                EXPECT_TRUE(box.moveTo(other, &things));
            }
            break;
        case 9:
            if (Thing* other = at(i + 4); other && pass % 4 == 0) other->damage(100000, true);
            break;
        default: break;
        }
        return 0;
    };
    for (World* w : {&world, &reference})
        for (std::size_t n = 0; n < 150; ++n) wolf(*w->things(), n);
    for (pass = 1; pass <= 40 && !HasFatalFailure(); ++pass) stepBoth(reference, pass);
}
