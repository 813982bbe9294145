// The scripted moments: the teacher's death and grave, the loot objects,
// the skull before the totem, the gem ring, the crystal gift, the smoke of a
// burning place and the start of the orcs' war.
#include "ActionLevel.h"

#include "entity/QuestFlagIndex.h"
#include "game/EventLog.h"

#include <map>
#include <set>

namespace {

// Each test sets up a small scene, triggers one event of the session by a direct call or by a
// bump, and reads the outcome from the things list, the map cells, the world flags and the log.
// The two helpers find what an event created by comparing the size of the things list before and
// after it. The hero starts at (20, 20) on level 0, and the distances in the tests count from
// there.
class StoryEvents : public ActionLevel {
protected:
    // The thing the last call created, or null.
    Thing* newest(std::size_t before)
    {
        // Relies on new things being appended at the end of the list, and on a removed thing
        // keeping its entry until the purge; otherwise one removal and one creation would cancel
        // out in the size.
        return game.things()->size() > before ? game.things()->list().back().get() : nullptr;
    }
    // The type of the find an object leaves, 0 for none.
    int openedFind(int objectType, Coord where)
    {
        Thing* object = spawn(objectType, 3, where, 0);
        // Counted after the spawn, so that the object itself is never taken for its find.
        const std::size_t before = game.things()->size();
        game.openLootObject(object);
        EXPECT_TRUE(object->isRemoved());
        Thing* find = newest(before);
        if (find) {
            EXPECT_EQ(find->position(), where);
        }
        return find ? int(find->typeId()) : 0;
    }
};

} // namespace

TEST_F(StoryEvents, TheTeacherDiesSilentlyAfterTheFirstTalk)
{
    game.regionGrid()->startGlade = at(10, 9);
    Thing* teacher = spawn(3, 1, at(21, 20), 1);
    ASSERT_EQ(hero->relation(teacher, true), 1);
    // The teacher stands directly east, so the step becomes a talk and the hero stays at (20, 20),
    // ready for the same bump later.
    EXPECT_FALSE(game.bump(Coord(1, 0, 0), false)) << "talking uses no turn";
    EXPECT_TRUE(teacher->isRemoved());
    EXPECT_TRUE(game.world()->flag(flagTeacherDead));
    EXPECT_EQ(game.worldMap()->get(21, 20, 0), 25u) << "his cell is his grave";
    EXPECT_EQ(log().find("My students"), std::string::npos) << "no last words";
    EXPECT_EQ(game.teacher(), nullptr);
    // The grave of the start glade speaks of him.
    game.things()->purgeRemoved();
    // With the removed teacher purged, the same step east meets the grave cell at (21, 20) instead
    // of a person.
    game.bump(Coord(1, 0, 0), false);
    EXPECT_NE(log().find("This is the grave of Atharus, your teacher."), std::string::npos) << log();
}

TEST_F(StoryEvents, TheTeacherDiesOnceTheHeroIsAway)
{
    Thing* teacher = spawn(3, 1, at(20, 26), 1);
    game.checkTeacherDeath(true);
    EXPECT_FALSE(teacher->isRemoved()) << "6.0 away: he waits";
    // This step starts at y 20, so the check still sees 26 - 20 = 6; the next starts at y 19 and
    // sees 7.
    EXPECT_TRUE(game.bump(Coord(0, -1, 0), false));
    EXPECT_FALSE(teacher->isRemoved()) << "the check reads the position before the step";
    EXPECT_TRUE(game.bump(Coord(0, -1, 0), false));
    EXPECT_TRUE(teacher->isRemoved()) << "7.0 away";
    EXPECT_NE(log().find("\"My students, the Cult, ...\" with those last words"), std::string::npos) << log();
    EXPECT_NE(log().find("teacher dies."), std::string::npos) << log();
    EXPECT_EQ(game.worldMap()->get(20, 26, 0), 25u);
    // On another level he dies at once; without any teacher only the flag.
    game.world()->setFlag(flagTeacherDead, false);
    // After two steps north the hero is at (20, 18), so this teacher has the same x and y and
    // differs by level alone.
    Thing* second = spawn(3, 1, at(20, 18, 1), 1);
    game.checkTeacherDeath(true);
    EXPECT_TRUE(second->isRemoved());
    game.world()->setFlag(flagTeacherDead, false);
    game.checkTeacherDeath(true);
    EXPECT_TRUE(game.world()->flag(flagTeacherDead));
}

TEST_F(StoryEvents, LootObjects)
{
    std::map<int, std::set<int>> finds;
    // The finds are drawn at random, so every type is opened 60 times and its results gathered in
    // a set. With debris in half the cases, 60 gems without a single 517 are practically
    // impossible.
    for (int i = 0; i < 60; ++i)
        for (int type : {511, 496, 505, 506, 507, 497})
            finds[type].insert(openedFind(type, at(5 + i % 30, 5 + type % 7)));
    for (int gem : finds[511]) EXPECT_TRUE(gem == 517 || (gem >= 437 && gem <= 444)) << gem;
    EXPECT_TRUE(finds[511].count(517)) << "half of all finds are debris";
    EXPECT_GT(finds[511].size(), 1u);
    EXPECT_EQ(finds[496], std::set<int>{517}) << "an empty weapon rack";
    EXPECT_EQ(finds[505], (std::set<int>{506, 507})) << "an ant pile turns into another, never debris";
    EXPECT_EQ(finds[506], std::set<int>{424});
    EXPECT_EQ(finds[507], std::set<int>{0}) << "the last ant pile just goes";
    for (int weapon : finds[497]) EXPECT_TRUE(weapon == 517 || typeCategory(weapon) == categoryWeapon) << weapon;
    // The first chest opened on level 70 holds the lightning, with a warning.
    game.worldMap()->levelMap(70)->resize(20, 20);
    EXPECT_EQ(openedFind(510, at(5, 5, 70)), 398);
    EXPECT_NE(log().find("Perhaps some things are better left alone."), std::string::npos);
    EXPECT_TRUE(game.world()->flag(flagObelisk3TreasureTouched));
    // The flag checked above is set by now, so these ten chests must each leave something other
    // than 398.
    for (int i = 0; i < 10; ++i) EXPECT_NE(openedFind(510, at(6 + i, 5, 70)), 398) << "only the first";
    // A fountain becomes debris.
    Thing* fountain = spawn(257, 1, at(30, 30), 0);
    const std::size_t before = game.things()->size();
    game.turnToDebris(fountain);
    EXPECT_TRUE(fountain->isRemoved());
    ASSERT_NE(newest(before), nullptr);
    EXPECT_EQ(newest(before)->typeId(), 517u);
    EXPECT_EQ(newest(before)->position(), at(30, 30));
}

TEST_F(StoryEvents, TheSkullBeforeTheTotem)
{
    Thing* totem = spawn(264, 1, at(25, 20), 3);
    ASSERT_NE(totem, nullptr);
    hero->vitality()->setMaximum(100);
    // Half of the maximum leaves room for the whole gain of 30, which would otherwise be cut off
    // at 100.
    hero->vitality()->setCurrent(50);
    Thing* skull = hero->inventory()->create(445, 1);
    game.skullEvent(*hero, *skull, 1);
    // The skull was created in the inventory; the event hands it over to the things of the level.
    EXPECT_TRUE(game.things()->holds(skull)) << "put on the ground";
    EXPECT_EQ(skull->position(), hero->position());
    EXPECT_FALSE(skull->isRemoved()) << "too far from the totem";
    EXPECT_EQ(hero->vitality()->current(), 50u);
    // One cell diagonally from the totem at (25, 20); the first skull was put down five cells
    // away.
    hero->setPosition(24, 21, 0);
    Thing* second = hero->inventory()->create(445, 1);
    game.skullEvent(*hero, *second, 0);
    EXPECT_TRUE(second->isRemoved());
    EXPECT_EQ(hero->vitality()->current(), 80u);
    EXPECT_NE(log().find("The skull disappears."), std::string::npos);
    // The cult's armour cannot be put down at all.
    Thing* armour = hero->inventory()->create(379, 1);
    game.skullEvent(*hero, *armour, 0);
    EXPECT_TRUE(hero->inventory()->holds(armour));
}

TEST_F(StoryEvents, TheGemRingOpensThePassage)
{
    SimpleMap& level = *game.worldMap()->levelMap(67);
    level.resize(40, 40);
    fill(67, 4);
    level.placeObject(PlacedObject(26, 19, 0, 5000, 1, 4));
    // The floor is filled with 4, the same kind the opened passage shows. Without this check the
    // final test for 4 could pass although the passage had never been hidden.
    ASSERT_EQ(game.worldMap()->get(26, 19, 67), 1u);
    // Three pairs of cells mirrored about row 19, the row of the hidden passage.
    const Coord ring[6] = {at(23, 17, 67), at(23, 21, 67), at(22, 17, 67),
                           at(22, 21, 67), at(21, 18, 67), at(21, 20, 67)};
    // 437 occurs twice, so the six gems need not all differ.
    const int gems[6] = {437, 440, 444, 441, 438, 437};
    const unsigned level0 = hero->level();
    for (int i = 0; i < 6; ++i) {
        hero->setPosition(ring[i]);
        Thing* gem = hero->inventory()->create(gems[i], 1);
        game.skullEvent(*hero, *gem, 0);
        EXPECT_EQ(game.things()->findAt(ring[i], kindItem), gem);
        // After each of the first five gems nothing may have happened yet; the sixth brings both
        // the levels and the passage.
        if (i < 5) {
            EXPECT_EQ(hero->level(), level0) << "five are not enough";
            EXPECT_EQ(game.worldMap()->get(26, 19, 67), 1u);
        }
    }
    EXPECT_EQ(hero->level(), level0 + 2) << "milestones 100 and 101";
    EXPECT_EQ(game.worldMap()->get(26, 19, 67), 4u) << "the hidden passage opens";
    EXPECT_NE(log().find("That seemed to do it!"), std::string::npos);
}

TEST_F(StoryEvents, TheCrystalGiftWaits3000Turns)
{
    auto crystals = [&] {
        // The count doubles as the zero-based index asked for, so the first index without a
        // crystal is the number carried.
        unsigned n = 0;
        while (hero->inventory()->findNthOfType(407, n)) ++n;
        return n;
    };
    game.setTurn(10);
    EXPECT_TRUE(game.eventCrystalGift());
    EXPECT_EQ(crystals(), 1u);
    EXPECT_NE(log().find("Xaschi gives you a crystal."), std::string::npos);
    EXPECT_EQ(game.lastCrystalGiftTurn(), 10);
    // 3010 - 10 is exactly 3000 turns and still too early; turn 3011 makes it 3001, and the gift
    // comes again.
    game.setTurn(3010);
    EXPECT_FALSE(game.eventCrystalGift());
    EXPECT_EQ(crystals(), 1u);
    game.setTurn(3011);
    EXPECT_TRUE(game.eventCrystalGift());
    EXPECT_EQ(crystals(), 2u);
}

TEST_F(StoryEvents, SmokeRuinsTheHousesAroundABurningPlace)
{
    auto ruins = [&] {
        unsigned n = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) n += game.worldMap()->get(x, y, 0) == 14 ? 1 : 0;
        return n;
    };
    fill(0, 13);
    EXPECT_TRUE(game.smokeMessage(at(20, 20), 19));
    EXPECT_EQ(ruins(), 1u) << "strength 19 ruins exactly one cell";
    // The number of ruined cells varies, so the range is tried 20 times, each on fresh houses;
    // ruins left from an earlier round would be counted again.
    for (int i = 0; i < 20; ++i) {
        fill(0, 13);
        ASSERT_TRUE(game.smokeMessage(at(20, 20), 100));
        EXPECT_GE(ruins(), 1u);
        EXPECT_LE(ruins(), 5u);
    }
    // The window is compared unsigned: within 12 cells of the left or top
    // edge nothing burns.
    fill(0, 13);
    EXPECT_FALSE(game.smokeMessage(at(11, 20), 100));
    EXPECT_FALSE(game.smokeMessage(at(20, 11), 100));
    EXPECT_EQ(ruins(), 0u);
    // The first column that burns: 12 - 12 is 0, while 11 - 12 wraps round to a huge unsigned
    // number.
    EXPECT_TRUE(game.smokeMessage(at(12, 20), 100));
    // Nothing with a ruined form: nothing burns.
    fill(0, 4);
    EXPECT_FALSE(game.smokeMessage(at(20, 20), 100));
}

TEST_F(StoryEvents, TheSmokeIsSeenFromAfar)
{
    game.worldMap()->levelMap(0)->resize(200, 200);
    fill(0, 4);
    for (int x = 150; x < 160; ++x) tile(at(x, 20), 13);
    hero->setPosition(100, 20, 0);
    bool told = false;
    // One call need not bring the message, so up to 100 are made, stopping at the first that does.
    for (int i = 0; i < 100 && !told; ++i) {
        // The smoke turns houses into ruins, so the row is rebuilt before each call; otherwise it
        // could run out of houses to burn.
        for (int x = 150; x < 160; ++x) tile(at(x, 20), 13);
        game.smokeMessage(at(155, 20), 20);
        told = log().find("You see smoke rising in the east.") != std::string::npos;
    }
    EXPECT_TRUE(told) << log();
}

TEST_F(StoryEvents, TheOrcsGoToWarOnce)
{
    // Emptied first, so that the single record found below comes from the two calls here.
    game.eventLog()->clear();
    game.recordStartEvent();
    game.recordStartEvent();
    EXPECT_TRUE(game.world()->flag(flagOrcsAggression));
    ASSERT_EQ(game.eventLog()->size(), 1u);
    EXPECT_EQ(game.eventLog()->records()[0].kind, eventOrcWar);
    EXPECT_EQ(game.eventLog()->records()[0].place, at(0, 0, 0));
}
