// The hero's actions on hand-made levels: walking, the bump table, attacks,
// search and assessment, portals, the turn step and its endings.
#include "ActionLevel.h"

#include "core/SoundIds.h"
#include "entity/EffectKinds.h"
#include "entity/QuestFlagIndex.h"

using Actions = ActionLevel;

TEST_F(Actions, MoveCodesStepTheirWayAndWallsGiveSideSteps)
{
    const Coord steps[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int i = 0; i < stepActionCount; ++i) {
        hero->setPosition(20, 20, 0);
        EXPECT_TRUE(game.perform(stepAction(i), nullptr, Coord()));
        EXPECT_EQ(hero->position(), at(20 + steps[i].x, 20 + steps[i].y)) << stepAction(i);
        EXPECT_EQ(actionCodeOffset(stepAction(i)), Coord(steps[i].x, steps[i].y, 0)) << stepAction(i);
    }
    // A wall east: a side step goes north-east or south-east.
    hero->setPosition(20, 20, 0);
    tile(at(21, 20), 1);
    EXPECT_TRUE(game.perform(actionStepEast, nullptr, Coord()));
    EXPECT_EQ(hero->position().x, 21);
    EXPECT_NE(hero->position().y, 20);
    // Walls on all three: nothing moves, the windrose flashes red.
    hero->setPosition(20, 20, 0);
    tile(at(21, 19), 1);
    tile(at(21, 21), 1);
    const unsigned turn = game.turn();
    EXPECT_TRUE(game.perform(actionStepEast, nullptr, Coord()));
    EXPECT_EQ(hero->position(), at(20, 20));
    EXPECT_EQ(game.lastFlashCell(), "windrose");
    EXPECT_FALSE(game.lastFlashSucceeded());
    EXPECT_EQ(game.turn(), turn) << "a refused move passes no turn";
}

TEST_F(Actions, TheMapEdgeIsNeverCrossed)
{
    hero->setPosition(0, 0, 0);
    for (ActionCode code : {actionStepNorthWest, actionStepNorth, actionStepWest})
        EXPECT_TRUE(game.perform(code, nullptr, Coord()));
    EXPECT_EQ(hero->position(), at(0, 0));
    EXPECT_FALSE(game.canMoveTo(hero, at(-1, 5), false));
    EXPECT_FALSE(game.canMoveTo(hero, at(40, 5), false));
    EXPECT_FALSE(game.canMoveTo(hero, at(5, 5, 300), false));
    EXPECT_EQ(game.spawnThing(61, 1, at(-3, 2)), nullptr);
}

TEST_F(Actions, BumpTable)
{
    const Coord east = at(21, 20);
    struct Case {
        const char* what;
        unsigned kind;
        unsigned second;
        const char* text;
        bool moves;
    };
    game.regionGrid()->graveyard = at(200, 200);
    game.regionGrid()->startGlade = at(0, 0);
    for (Case c : {Case{"grave", 25, 3, "The tombstone reads: Onbethil.", false},
                   Case{"grave 60", 25, 60, "The tombstone reads: The inscription is not legible", false},
                   Case{"gate", 98, 0, "The gate of the castle is closed.", false},
                   Case{"bush", 59, 0, "", false}}) {
        hero->setPosition(20, 20, 0);
        fill(0, 4);
        tile(east, c.kind, c.second);
        tile(at(21, 19), 1);
        tile(at(21, 21), 1);
        sounds().clear();
        game.bump(Coord(1, 0, 0), true);
        EXPECT_NE(log().find(c.text), std::string::npos) << c.what << ": " << log();
        EXPECT_EQ(hero->position() == east, c.moves) << c.what;
    }
    EXPECT_TRUE(heard(soundDrink)) << "the berry bush feeds";
    // The teacher's grave.
    fill(0, 4);
    game.regionGrid()->startGlade = at(10, 9);
    tile(east, 25, 7);
    hero->setPosition(20, 20, 0);
    game.bump(Coord(1, 0, 0), false);
    EXPECT_NE(log().find("This is the grave of Atharus, your teacher."), std::string::npos);

    // A chest opens into a find and is gone; the hero stays.
    fill(0, 4);
    hero->setPosition(20, 20, 0);
    Thing* chest = spawn(510, 1, east, 0);
    sounds().clear();
    EXPECT_TRUE(game.bump(Coord(1, 0, 0), true));
    EXPECT_TRUE(chest->isRemoved());
    EXPECT_TRUE(heard(soundChestOpen));
    EXPECT_EQ(hero->position(), at(20, 20));
    // A council chest stays shut.
    Thing* council = spawn(510, 1, at(19, 20), 2);
    EXPECT_FALSE(game.bump(Coord(-1, 0, 0), true));
    EXPECT_FALSE(council->isRemoved());

    // Acid burns 20 and the hero steps in.
    game.things()->purgeRemoved();
    hero->vitality()->setMaximum(500);
    hero->vitality()->setCurrent(500);
    const unsigned before = hero->vitality()->current();
    Thing* acid = spawn(239, 1, at(20, 21), 0);
    EXPECT_TRUE(game.bump(Coord(0, 1, 0), true));
    EXPECT_TRUE(acid->isRemoved());
    EXPECT_EQ(hero->position(), at(20, 21));
    EXPECT_EQ(hero->vitality()->current(), before - 20);

    // A trap: its message, the pain cue, and the hero on its cell.
    Thing* trap = spawn(242, 1, at(20, 22), 0);
    sounds().clear();
    EXPECT_TRUE(game.bump(Coord(0, 1, 0), true));
    EXPECT_NE(log().find("You step into a trap."), std::string::npos);
    EXPECT_TRUE(heard(soundPainMale) || heard(soundPainFemale));
    EXPECT_TRUE(trap->isRemoved());
    EXPECT_EQ(hero->position(), at(20, 22));

    // Debris goes on a coin flip; the hero never moves.
    Thing* debris = spawn(517, 1, at(20, 23), 0);
    int bumps = 0;
    for (; bumps < 40 && !debris->isRemoved(); ++bumps) EXPECT_TRUE(game.bump(Coord(0, 1, 0), true));
    EXPECT_EQ(bumps, 1) << "the seeded coin comes up at once";
    EXPECT_TRUE(debris->isRemoved());
    EXPECT_EQ(hero->position(), at(20, 22));
}

TEST_F(Actions, TrapDamageIsSoftenedByTheTrapsOwnEffects)
{
    // The same trap and the same draws each time: the trap's own Alertness
    // and Protection halve its blow.
    hero->vitality()->setMaximum(500);
    const auto blow = [&](int trapEffect) {
        hero->setPosition(20, 20, 0);
        hero->effects()->clear();
        hero->vitality()->refill();
        globalRandom()->seed(5);
        Thing* trap = spawn(242, 1, at(20, 21), 0);
        if (trapEffect != 0) trap->addEffect(EffectRecord(trapEffect, 25, 100));
        game.random()->seed(99);
        const unsigned before = hero->vitality()->current();
        EXPECT_TRUE(game.bump(Coord(0, 1, 0), true));
        return before - hero->vitality()->current();
    };
    const unsigned plain = blow(0);
    ASSERT_GE(plain, 3u);
    EXPECT_EQ(blow(effectAlertness), plain / 2);
    EXPECT_EQ(blow(effectProtection), plain / 2);
}

TEST_F(Actions, SwitchFloorOpensTheRowOfTheStep)
{
    SimpleMap* five = game.worldMap()->levelMap(5);
    five->resize(20, 20);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) five->set(x, y, 5, 4);
    tile(at(10, 10, 5), 21, 0x0003);
    hero->setPosition(10, 11, 5);
    // Nothing placed: the rule runs without touching cells outside the map.
    EXPECT_TRUE(game.bump(Coord(0, -1, 0), false));
    EXPECT_EQ(hero->position(), at(10, 10, 5));

    // Walls that the switch opens (back to plain) and closes: the nibble of
    // the step's row (north 0, east 1, south 2, west 3) says which arms of
    // two cells open; every object farther than two cells is put back.
    struct Case {
        Coord from;
        unsigned second;
        std::vector<Coord> opened;
    };
    const std::vector<Coord> arms = {at(10, 9, 5),  at(10, 8, 5),  at(11, 10, 5), at(12, 10, 5),
                                     at(10, 11, 5), at(10, 12, 5), at(9, 10, 5),  at(8, 10, 5)};
    const Coord far = at(15, 10, 5);
    for (const Coord& c : arms) five->placeObject(PlacedObject(c.x, c.y, 0, 0, 1, 4));
    five->placeObject(PlacedObject(far.x, far.y, 0, 0, 1, 4));
    for (const Case& c : {Case{at(10, 11, 5), 0x0003, {arms[0], arms[1], arms[2], arms[3]}},
                          Case{at(9, 10, 5), 0x0040, {arms[4], arms[5]}},
                          Case{at(10, 9, 5), 0x0800, {arms[6], arms[7]}}}) {
        for (const Coord& a : arms) tile(a, 1);
        tile(far, 4);
        tile(c.from, 4);
        hero->setPosition(c.from);
        tile(at(10, 10, 5), 21, c.second);
        Coord step = at(10, 10, 5);
        step -= c.from;
        EXPECT_TRUE(game.bump(step, false));
        ASSERT_EQ(hero->position(), at(10, 10, 5));
        for (const Coord& a : arms) {
            const bool open = std::find(c.opened.begin(), c.opened.end(), a) != c.opened.end();
            if (a == c.from) continue;
            EXPECT_EQ(game.worldMap()->get(a.x, a.y, 5), open ? 4u : 1u) << c.second << " " << a.x << "," << a.y;
        }
        EXPECT_EQ(game.worldMap()->get(far.x, far.y, 5), 1u) << c.second;
    }
}

TEST_F(Actions, AttacksAdjacentAndWithABowInSight)
{
    Thing* wolf = spawn(61, 1, at(21, 20), 3);
    ASSERT_EQ(hero->relation(wolf, true), 3);
    EXPECT_TRUE(game.attack(hero, wolf));
    EXPECT_EQ(game.attackQueue()->size(), 1u);
    Thing* far = spawn(61, 1, at(25, 20), 3);
    EXPECT_FALSE(game.attack(hero, far)) << "no bow, not adjacent";
    Thing* bow = hero->inventory()->create(323, 1);
    ASSERT_NE(bow, nullptr);
    hero->setEquipped(bow, true);
    ASSERT_TRUE(hero->wieldsBow());
    EXPECT_TRUE(game.attack(hero, far));
    tile(at(23, 20), 3);
    if (!isTileSeeThrough(3)) {
        EXPECT_FALSE(game.attack(hero, far)) << "a wall between";
    }
    // A trap is disarmed only from next to it.
    Thing* trap = spawn(242, 1, at(18, 20), 0);
    EXPECT_FALSE(game.attack(hero, trap));
    hero->setPosition(19, 20, 0);
    EXPECT_TRUE(game.attack(hero, trap));
    EXPECT_TRUE(trap->isRemoved());
}

TEST_F(Actions, AssessmentTextAndSearchUseOfTurns)
{
    Thing* person = spawn(124, 1, at(22, 20), 3);
    hero->setTarget(person);
    const unsigned turn = game.turn();
    EXPECT_TRUE(game.perform(actionSearch, nullptr, Coord()));
    const std::string text = log();
    EXPECT_NE(text.find("Assessment: "), std::string::npos) << text;
    EXPECT_NE(text.find(" in good shape. "), std::string::npos) << text;
    EXPECT_EQ(game.turn(), turn) << "an assessment uses no turn";
    hero->setTarget(nullptr);
    EXPECT_TRUE(game.perform(actionSearch, nullptr, Coord()));
    EXPECT_GT(game.turn(), turn) << "a search proper uses a turn";
    EXPECT_EQ(game.lastFlashCell(), "search");
}

TEST_F(Actions, PortalsArriveBesideTheWayBackAndRefuseWaysWithoutOne)
{
    tile(at(21, 20), 120, 2);
    tile(at(5, 5, 2), 130, 0);
    const unsigned turn = game.turn();
    EXPECT_TRUE(game.perform(actionStepEast, nullptr, Coord()));
    EXPECT_EQ(hero->position(), at(6, 5, 2));
    EXPECT_GT(game.turn(), turn);
    // Every cell around the arrival blocked: the hero lands on the portal.
    hero->setPosition(20, 20, 0);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) tile(at(5 + dx, 5 + dy, 2), 1);
    EXPECT_TRUE(game.takePortal(hero, at(21, 20)));
    EXPECT_EQ(hero->position(), at(5, 5, 2));
    // Level 2 has no way back to level 0 from this portal: refused.
    hero->setPosition(20, 20, 0);
    tile(at(5, 5, 2), 4);
    sounds().clear();
    EXPECT_FALSE(game.takePortal(hero, at(21, 20)));
    EXPECT_EQ(hero->position(), at(20, 20));
    EXPECT_TRUE(heard(soundRefuse));
    // A portal to a level that does not exist.
    tile(at(21, 20), 120, 9999);
    EXPECT_FALSE(game.takePortal(hero, at(21, 20)));
}

TEST_F(Actions, CultPortalNeedsAKey)
{
    tile(at(21, 20), 120, 4);
    EXPECT_FALSE(game.mayEnterLevel(hero, 4));
    EXPECT_TRUE(game.world()->flag(flagCultPortalFailure));
    EXPECT_TRUE(heard(soundRefuse));
    hero->inventory()->create(468, 1);
    EXPECT_TRUE(game.mayEnterLevel(hero, 4));
    EXPECT_TRUE(game.world()->flag(flagCultPortalSuccess));
}

TEST_F(Actions, TurnStepRunsAtMostFivePassesAndStopsWhenTheHeroIsDue)
{
    hero->actionTimer()->setBase(100);
    hero->actionTimer()->setCountdown(100);
    EXPECT_TRUE(game.perform(actionWait, nullptr, Coord()));
    EXPECT_EQ(game.lastPassCount(), 1);
    // A slow hero: creatures with delays 50 and 100 act on the way.
    Thing* quick = spawn(61, 1, at(5, 5), 3);
    Thing* slow = spawn(61, 1, at(30, 30), 3);
    quick->actionTimer()->setBase(50);
    quick->actionTimer()->setCountdown(50);
    slow->actionTimer()->setBase(100);
    slow->actionTimer()->setCountdown(100);
    hero->actionTimer()->setBase(200);
    hero->actionTimer()->setCountdown(200);
    const int clock = game.worldTime();
    EXPECT_TRUE(game.perform(actionWait, nullptr, Coord()));
    EXPECT_EQ(game.lastPassCount(), 4) << "50, 50, 50, 50 up to the hero's 200";
    EXPECT_EQ(game.worldTime() - clock, 20);
    // Every countdown beyond five passes of 5000: five passes of 5000.
    game.things()->purgeRemoved();
    for (const auto& t : game.things()->list()) {
        t->actionTimer()->setBase(30000);
        t->actionTimer()->setCountdown(30000);
    }
    const int before = game.worldTime();
    const unsigned turn = game.turn();
    EXPECT_TRUE(game.perform(actionWait, nullptr, Coord()));
    EXPECT_EQ(game.lastPassCount(), 5);
    EXPECT_EQ(game.turn() - turn, 5u);
    EXPECT_EQ(game.worldTime() - before, 2500);
    EXPECT_EQ(hero->actionTimer()->countdown(), 5000u);
}

TEST_F(Actions, DeathAndEndingsEndThePlay)
{
    Thing* troll = spawn(61, 40, at(21, 20), 3);
    troll->alarm()->setFull();
    hero->vitality()->setCurrent(1);
    int waits = 0;
    for (; waits < 200 && game.state() == SessionState::Playing; ++waits) {
        game.attackQueue()->push(AttackRecord(hero, troll, attackMelee));
        game.perform(actionWait, nullptr, Coord());
    }
    EXPECT_EQ(waits, 1) << "the seeded blow of the level-40 wolf kills at once";
    EXPECT_EQ(game.state(), SessionState::Ended);
    EXPECT_NE(log().find("You died."), std::string::npos);
    EXPECT_TRUE(heard(soundDeath));
    EXPECT_FALSE(game.perform(actionWait, nullptr, Coord())) << "no action after the end";

    Game other;
    other.setState(SessionState::Playing);
    other.world()->setFlag(flagOrvyFreed);
    other.checkStoryEnd();
    EXPECT_EQ(other.state(), SessionState::Ended);
    EXPECT_NE(log().find("The end."), std::string::npos);
}

TEST_F(Actions, RemovedThingsLiveUntilTheQueueIsDrained)
{
    // A creature removed during its turn is still read by the records of
    // the same pass: the sanitizer build sees any freed read.
    Thing* wolf = spawn(61, 1, at(21, 20), 3);
    game.attackQueue()->push(AttackRecord(wolf, hero, attackMelee));
    wolf->setRemoved(true);
    EXPECT_TRUE(game.perform(actionWait, nullptr, Coord()));
    EXPECT_TRUE(game.attackQueue()->empty());
    for (const auto& t : game.things()->list()) EXPECT_NE(t.get(), wolf);
}

TEST_F(Actions, SpawnPatterns)
{
    // Mode 1 around a fully blocked square fails after nine tries.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) tile(at(10 + dx, 10 + dy), 1);
    EXPECT_EQ(game.spawnNear(61, 1, at(10, 10), 1, true), nullptr);
    // Mode 2 tries (-2, -2) first.
    Thing* t = game.spawnNear(61, 1, at(30, 30), 2, true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position(), at(28, 28));
    // Out of the hero's sight only, unless the level just changed.
    fill(0, 1);
    tile(at(21, 21), 4);
    EXPECT_EQ(game.spawnNear(61, 1, at(21, 21), 1, false), nullptr);
    game.setLevelChanged(true);
    EXPECT_NE(game.spawnNear(61, 1, at(21, 21), 1, false), nullptr);
    EXPECT_EQ(game.spawnAtTaggedSpot(61, 1, 0, 77), nullptr);
    EXPECT_EQ(game.spawnThing(61, 1, at(2, 2)), nullptr) << "water";
}

TEST_F(Actions, SpawnInASquareDrawsXBeforeY)
{
    // Mode 3 draws the x offset, then the y offset, from the session
    // generator: the same cell whichever compiler built the game.
    for (unsigned s : {3u, 17u, 2024u}) {
        game.random()->seed(s);
        Random copy;
        copy.seed(s);
        const int dx = int(copy.randInt(6)) - 3;
        const int dy = int(copy.randInt(6)) - 3;
        Thing* t = game.spawnNear(61, 1, at(30, 30), 3, true);
        ASSERT_NE(t, nullptr) << s;
        EXPECT_EQ(t->position(), at(30 + dx, 30 + dy)) << s;
        t->setRemoved(true);
    }
}

TEST_F(Actions, NearestListedGroup)
{
    game.groups()->reset(&game);
    game.addGroup(Group(1, 18, 10, 0, 5, 25.0f, 30.0f));    // 8 away
    game.addGroup(Group(2, 10, 15, 0, 5, 25.0f, 30.0f));    // 5 away
    game.addGroup(Group(7, 11, 10, 0, 5, 25.0f, 30.0f));    // not a great group
    const Coord p = at(10, 10);
    EXPECT_EQ(game.nearestListedGroup(p, 10.0f), 2);
    EXPECT_EQ(game.nearestListedGroup(p, 4.0f), 0);
    EXPECT_EQ(game.nearestListedGroup(p, 8.0f), 2);
    // Group 4 comes after 2 in the list: at the same distance it wins; 10
    // comes first, so it loses a tie to every other.
    game.addGroup(Group(4, 10, 5, 0, 5, 25.0f, 30.0f));
    game.addGroup(Group(10, 5, 10, 0, 5, 25.0f, 30.0f));
    EXPECT_EQ(game.nearestListedGroup(p, 10.0f), 4);
    game.addGroup(Group(86, 13, 14, 0, 5, 25.0f, 30.0f));
    EXPECT_EQ(game.nearestListedGroup(p, 10.0f), 86);
}

TEST_F(Actions, PathStepCodes)
{
    // Without a path service there is no step.
    EXPECT_EQ(game.pathStepCode(at(10, 10), at(14, 10)), actionNone);
    game.bindPathService();
    EXPECT_EQ(game.pathStepCode(at(10, 10), at(14, 10)), actionStepEast);
    EXPECT_EQ(game.pathStepCode(at(10, 10), at(10, 6)), actionStepNorth);
    EXPECT_EQ(game.pathStepCode(at(10, 10), at(6, 14)), actionStepSouthWest);
    // Around a wall in the way, the first step is still a legal one.
    for (int y = 5; y <= 15; ++y) tile(at(12, y), 1);
    const ActionCode code = game.pathStepCode(at(10, 10), at(14, 10));
    EXPECT_TRUE(code == actionStepNorthEast || code == actionStepEast || code == actionStepSouthEast) << code;
    EXPECT_EQ(game.pathStepCode(at(10, 10), at(10, 10)), actionNone);
}

TEST_F(Actions, RuleHelpers)
{
    EXPECT_EQ(game.actionCodeToward(Coord(5, 0, 0)), actionStepEast);
    EXPECT_EQ(game.actionCodeToward(Coord(2, 2, 0)), actionStepSouthEast);
    // The step is the direction toward the offset: the straight ones own
    // only 22.5 degrees, so (5, 1), 11.3 degrees off the axis, is taken
    // diagonally and (10, 1) straight.
    EXPECT_EQ(game.actionCodeToward(Coord(5, 1, 0)), actionStepSouthEast);
    EXPECT_EQ(game.actionCodeToward(Coord(10, 1, 0)), actionStepEast);
    EXPECT_EQ(game.actionCodeToward(Coord(-1, 5, 0)), actionStepSouthWest);
    EXPECT_EQ(game.actionCodeToward(Coord(-1, 10, 0)), actionStepSouth);
    EXPECT_EQ(game.actionCodeToward(Coord(0, -4, 0)), actionStepNorth);
    EXPECT_EQ(game.actionCodeToward(Coord(0, 0, 0)), actionNone);
    EXPECT_EQ(game.actionCodeToward(Coord(-3, -3, 0)), actionStepNorthWest);
    tile(at(27, 27), 120, 9);
    EXPECT_EQ(game.findCellNear(at(20, 20), 9), at(27, 27));
    EXPECT_EQ(game.findCellNear(at(19, 19), 9), at(-1, -1));
    for (int i = 0; i < 10; ++i) tile(at(i, 0), 14);
    EXPECT_EQ(game.ruinDensityAround(at(0, 0)), 2);
    tile(at(11, 11), 1);
    EXPECT_EQ(game.freeStepToward(at(10, 10), at(15, 15), hero, 0), Coord(0, 0, 0));
    const Coord side = game.freeStepToward(at(10, 10), at(15, 15), hero, 1);
    EXPECT_TRUE(side == Coord(1, 0, 0) || side == Coord(0, 1, 0));
}
