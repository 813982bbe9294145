/*
 * Checks how a group's creatures pass between two states: members listed in the group, and things
 * standing in the world. spawnGroupsNear makes things of the members when the hero is near enough
 * or on the group's level, and returnToGroup folds them back once he is far or long gone. Hero
 * position and turn number drive the change, so a test sets them before it calls spawn or
 * foldBack. The last test saves a game in either state and loads it over a rebuilt one.
 */
#include "GroupFixture.h"

#include "core/Random.h"
#include "core/SaveStream.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

class GroupSpawnTest : public GroupFixture {
protected:
    Group* wolves(int id, Coord at, int n)
    {
        Group g = makeGroup(id, at, 7, groupDen);
        for (int i = 0; i < n; ++i) g.addMember(61, 3, 0, 15);
        return add(g);
    }
    void spawn() { spawnGroupsNear(*game.groups(), hero->position()); }
    // Members and things of the group together: never more, never fewer.
    int total(const Group& g) const { return int(g.members.size()) + inWorld(g.id); }
};

TEST_F(GroupSpawnTest, AnOverlandGroupIsMadeWithinItsRadiusAndFoldsBackAtItsDespawnRadius)
{
    Group* near = wolves(20, Coord(57, 32, 0), 3);  // 25.0 away
    Group* far = wolves(21, Coord(32, 57, 0), 3);
    // Also 25 away, on another side of the hero, but with a radius just below that, so only near
    // may be made. The near group shows that a distance equal to the radius still counts as
    // inside.
    far->position = Coord(32, 7, 0);
    far->spawnRadius = 24.9f;                       // 25.0 > 24.9
    game.setTurn(500);
    spawn();
    EXPECT_TRUE(near->members.empty());
    EXPECT_EQ(inWorld(20), 3);
    EXPECT_EQ(near->lastSpawnTurn, 500u);
    EXPECT_EQ(far->members.size(), 3u);
    EXPECT_EQ(far->lastSpawnTurn, 0u);
    for (const auto& t : game.things()->list()) {
        if (t->groupIndex() != 20) continue;
        EXPECT_EQ(t->side(), 7u);  // the group's own faction
        EXPECT_EQ(t->level(), 3u);
        EXPECT_EQ(t->typeId(), 61u);
    }

    // Still within 30 of the hero: they stay things.
    foldBack();
    EXPECT_EQ(inWorld(20), 3);
    EXPECT_EQ(total(*near), 3);
    moveHero(Coord(2, 32, 0));
    foldBack();
    EXPECT_EQ(inWorld(20), 0);
    ASSERT_EQ(near->members.size(), 3u);
    for (const GroupMember& m : near->members) {
        EXPECT_EQ(m.type, 61);
        EXPECT_EQ(m.level, 3);
        EXPECT_EQ(m.faction, 7);
        EXPECT_NE(m.lastPosition.x, -1);
    }
}

TEST_F(GroupSpawnTest, ADungeonGroupStaysWhileTheHeroIsOnItsLevelAndComesBackInPlace)
{
    Group g = makeGroup(40, Coord(-1, -1, 0), 11, groupPassive);
    // A group bound to a level is made when the hero is on that level. Its position of (-1, -1) is
    // off the map and does not stop it, as it would an overland group.
    g.levelId = 1;
    for (int i = 0; i < 6; ++i) g.addMember(73, 5, 0, 15);
    Group* ants = add(g);
    hero->setPosition(3, 3, 1);
    game.setTurn(1000);
    spawn();
    EXPECT_EQ(inWorld(40), 6);
    EXPECT_TRUE(ants->members.empty());
    std::vector<Coord> places;
    for (const auto& t : game.things()->list())
        if (t->groupIndex() == 40) places.push_back(t->position());
    // However far on the level, the hero keeps them there.
    hero->setPosition(60, 60, 1);
    foldBack();
    EXPECT_EQ(inWorld(40), 6);
    // Off the level: 199 turns later they stay, 200 turns later they fold.
    hero->setPosition(32, 32, 0);
    game.setTurn(1199);
    foldBack();
    EXPECT_EQ(inWorld(40), 6);
    game.setTurn(1200);
    foldBack();
    EXPECT_EQ(inWorld(40), 0);
    ASSERT_EQ(ants->members.size(), 6u);
    // Back on the level: each reappears where it stood.
    hero->setPosition(3, 3, 1);
    spawn();
    std::vector<Coord> again;
    for (const auto& t : game.things()->list())
        if (t->groupIndex() == 40 && !t->isRemoved()) again.push_back(t->position());
    std::sort(places.begin(), places.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, places);
}

TEST_F(GroupSpawnTest, AMemberThatCannotBePlacedStaysAMember)
{
    // Level 2 is all rock: nothing can be made there, and the making ends.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) game.worldMap()->set(x, y, 2, 3);
    Group g = makeGroup(41, Coord(-1, -1, 0), 11, groupPassive);
    g.levelId = 2;
    for (int i = 0; i < 4; ++i) g.addMember(73, 5, 0, 15);
    Group* ants = add(g);
    hero->setPosition(3, 3, 2);
    spawn();
    EXPECT_EQ(ants->members.size(), 4u);
    EXPECT_EQ(inWorld(41), 0);

    // An overland group off the map keeps its members too.
    Group* lost = wolves(42, Coord(-1, -1, 0), 2);
    // With so wide a radius the distance cannot be what keeps the members back, only the place off
    // the map.
    lost->spawnRadius = 1000.0f;
    hero->setPosition(3, 3, 0);
    spawn();
    EXPECT_EQ(lost->members.size(), 2u);
}

TEST_F(GroupSpawnTest, AMemberWhosePlaceIsTakenFallsBackToTheGroupsSurroundings)
{
    Group* g = wolves(20, Coord(50, 32, 0), 1);
    g->members.front().lastPosition = Coord(51, 32, 0);
    // The remembered place is blocked, so the wolf must go elsewhere; the check allows 8 cells
    // around the group's own position.
    game.worldMap()->set(51, 32, 0, 3);  // rock now
    spawn();
    EXPECT_EQ(inWorld(20), 1);
    for (const auto& t : game.things()->list())
        if (t->groupIndex() == 20) {
            EXPECT_LE(t->position().distance(Coord(50, 32, 0)), 8.0f);
        }
}

TEST_F(GroupSpawnTest, ACampIsMadeOutOfSightAndNeverNearATown)
{
    Group g = makeGroup(30, Coord(55, 32, 0), 6, groupDen);
    g.addMember(502, 1, 0, 15);
    g.addMember(107, 4, 0, 15);
    Group* camp = add(g);
    // The town lies 5 cells from the camp. The hero is 23 away, inside the spawn radius of 25, so
    // only the tent is held back.
    game.regionGrid()->relem = Coord(60, 32, 0);
    spawn();
    // Near a town the tent stays a member; the cultist behind it is made.
    ASSERT_EQ(camp->members.size(), 1u);
    EXPECT_EQ(camp->members.front().type, 502);
    EXPECT_EQ(inWorld(30), 1);
    // In the hero's sight the same: the tent waits.
    game.regionGrid()->relem = Coord(300, 300, 0);
    hero->setPosition(50, 32, 0);
    spawn();
    ASSERT_EQ(camp->members.size(), 1u);
    EXPECT_EQ(camp->members.front().type, 502);
    EXPECT_EQ(game.things()->list().size(), 2u);  // the hero and the cultist
    // From here the camp is 23 cells off, close enough to be made and out of sight. The repeated
    // passes must not make the cultist twice.
    hero->setPosition(32, 32, 0);
    for (int i = 0; i < 10; ++i) spawn();
    EXPECT_TRUE(camp->members.empty());
    EXPECT_EQ(inWorld(30), 1);  // the cultist; the camp's things have no group
    int campThings = 0;
    for (const auto& t : game.things()->list())
        if (t->groupIndex() == 0 && t->typeId() != 2) {
            ++campThings;
            // Within 1.5 lie the cell itself and its eight neighbours (a diagonal is 1.41), hence
            // the limit of nine camp things below.
            EXPECT_LE(t->position().distance(Coord(55, 32, 0)), 1.5f);
            EXPECT_EQ(t->side(), 0u);
        }
    EXPECT_LE(campThings, 9);
}

TEST_F(GroupSpawnTest, RefugeesVanishAndPayTheirGroupButNotTheRandomEncounter)
{
    Group* g = wolves(20, Coord(50, 32, 0), 0);
    g->wealth = 0;
    Group* encounter = wolves(281, Coord(50, 32, 0), 0);
    encounter->wealth = 0;
    // Both groups get the same refugee (31) and wolf (61), so a difference in wealth or members
    // comes from the group's slot alone.
    for (int group : {20, 281}) {
        Thing* t = game.things()->create(31, 20);
        t->setPosition(60, 60, 0);
        t->setGroupIndex(std::uint32_t(group));
        Thing* w = game.things()->create(61, 3);
        w->setPosition(61, 61, 0);
        w->setGroupIndex(std::uint32_t(group));
    }
    moveHero(Coord(2, 2, 0));
    foldBack();
    EXPECT_EQ(g->wealth, 200u);
    EXPECT_EQ(encounter->wealth, 0u);
    ASSERT_EQ(g->members.size(), 1u);  // the wolf; the refugee is gone
    EXPECT_TRUE(encounter->members.empty());
    EXPECT_EQ(inWorld(20) + inWorld(281), 0);
}

TEST_F(GroupSpawnTest, AnArmysCreaturesComeBackAroundTheArmy)
{
    Group a = makeGroup(270, Coord(40, 32, 0), 3, groupArmyEveryTurn);
    a.addMember(124, 5, 0, 15);
    Group* army = add(a);
    spawn();
    ASSERT_EQ(inWorld(270), 1);
    moveHero(Coord(2, 2, 0));
    foldBack();
    ASSERT_EQ(army->members.size(), 1u);
    // A den's creature takes the place where it stood back into the group, but an army's keeps
    // none: the army moves, and a remembered spot would bring the creature back where the army no
    // longer is.
    EXPECT_EQ(army->members.front().lastPosition, Coord(-1, -1, 0));
}

TEST_F(GroupSpawnTest, ThingsWithoutAGroupOrWithABadIndexVanishOnlyWhenIdleAndFar)
{
    // No group, an empty slot, an index past the table's 286 slots, and one that turns negative
    // when cut to a signed 32-bit number.
    for (std::uint32_t index : {0u, 99u, 500u, 4000000000u}) {
        Thing* t = game.things()->create(61, 3);
        t->setPosition(60, 60, 0);
        t->setGroupIndex(index);
        foldBack();
        EXPECT_FALSE(t->isRemoved()) << index;  // not idle yet
        t->setIdleTurns(200);
        // The move takes the distance from 39.6 to 42.4; together with the 200 idle turns this
        // lets the thing vanish. The fold then purges it, so t must not be used afterwards.
        hero->setPosition(30, 30, 0);  // 42.4 away
        foldBack();
        EXPECT_EQ(game.things()->size(), 1u) << index;  // the hero alone
        hero->setPosition(32, 32, 0);
    }
    EXPECT_EQ(game.groups()->byId(99), nullptr);
}

TEST_F(GroupSpawnTest, TheRandomEncounterAloneIsRarelyMadeLateInTheGame)
{
    Group* g = wolves(281, Coord(40, 32, 0), 0);
    g->spawnRadius = 12.0f;
    int made = 0;
    game.setTurn(5000);
    for (int i = 0; i < 1500; ++i) {
        // Every pass starts with one fresh member and nothing of the group in the world, so each
        // is a try of its own. 1500 tries at 1 in 15 give 100 on average with a spread of about
        // 10, which leaves the limit of 40 wide.
        g->members.clear();
        g->addMember(87, 1, 0, 8);
        spawn();
        if (g->members.empty()) ++made;
        for (const auto& t : game.things()->list())
            if (t->groupIndex() == 281) t->setRemoved(true);
        game.things()->purgeRemoved();
    }
    EXPECT_NEAR(made, 100, 40);  // 1 in 15
}

// ---------------------------------------------------------------- save

// The groups and the things as the save file keeps them.
std::string saveState(Game& g)
{
    // Things come first and groups second; the load below reads the same text in that order.
    SaveWriter out("unused");
    EXPECT_TRUE(g.things()->save(out));
    g.groups()->save(out);
    return out.text();
}

std::vector<std::tuple<std::uint32_t, Coord, std::uint32_t, std::uint32_t>> thingList(const Game& g)
{
    std::vector<std::tuple<std::uint32_t, Coord, std::uint32_t, std::uint32_t>> out;
    for (const auto& t : g.things()->list())
        if (t && !t->isRemoved() && t->typeId() != 2)
            out.emplace_back(t->typeId(), t->position(), t->groupIndex(), t->level());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(GroupSpawnTest, ASaveInEitherStateLoadsToTheSameWorld)
{
    for (bool made : {true, false}) {
        Game original;
        setUpSession(original);
        Group g = makeGroup(20, Coord(50, 32, 0), 7, groupDen);
        for (int i = 0; i < 4; ++i) g.addMember(61, 3, 0, 15);
        original.addGroup(g);
        spawnGroupsNear(*original.groups(), original.player()->position());
        if (!made) {
            original.player()->setPosition(2, 2, 0);
            // foldBack works on the fixture's own game, so the same fold is spelled out here for
            // original.
            for (const auto& t : original.things()->list())
                if (!t->isRemoved()) returnToGroup(*original.groups(), *t, original.player()->position());
            original.things()->purgeRemoved();
        }
        const std::string text = saveState(original);

        // A load: the world rebuilt (the group as generation made it), then
        // the things and the groups' block over it.
        Game loaded;
        setUpSession(loaded);
        loaded.addGroup(g);
        SaveReader in;
        in.loadText(text);
        // Only things read from the text may be left, not the hero the fresh session placed.
        loaded.things()->clear();
        ASSERT_TRUE(loaded.things()->load(in));
        ASSERT_TRUE(loaded.groups()->load(in));
        EXPECT_EQ(loaded.groups()->hash(1), original.groups()->hash(1)) << made;
        EXPECT_EQ(thingList(loaded), thingList(original)) << made;
        // The rebuilt group has its four members again. In the made case the load must empty it,
        // or the four wolves in the world would bring the total to 8.
        const Group& lg = *loaded.groups()->byId(20);
        EXPECT_EQ(int(lg.members.size()) + loaded.groups()->countLiveCreatures(20), 4) << made;
    }
}

} // namespace
