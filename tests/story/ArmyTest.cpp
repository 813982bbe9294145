/*
 * Puts an orc army and a town on one cell and plays the army's group turns by hand, then reads the
 * outcome from members, wealth, positions and the event log. SetUp builds both groups; a test
 * bends their fields to its case, calls turn() and checks what changed. The army finds its target
 * by id, so the town may be added after it. Odds are measured on copies or fresh groups with a
 * seeded generator.
 */
#include "GroupFixture.h"

#include "core/Random.h"
#include "game/EventLog.h"
#include "map/PathService.h"

namespace {

class ArmyTest : public GroupFixture {
protected:
    // An orc army standing on a council town, both with members.
    void SetUp() override
    {
        GroupFixture::SetUp();
        Group a = makeGroup(270, Coord(20, 20, 0), 3, groupArmyEveryTurn);
        for (int i = 0; i < 4; ++i) a.addMember(124, 5, 0, 15);
        a.targetId = 20;
        army = add(a);
        Group t = makeGroup(20, Coord(20, 20, 0), 2, groupStronghold);
        for (int i = 0; i < 4; ++i) t.addMember(13, 5, 0, 15);
        town = add(t);
    }
    // Acts for the army alone: the town takes no turn of its own, and the game's turn number stays
    // where setTurn left it.
    void turn() { takeGroupTurn(*army, *game.random(), *game.groups()); }
    Group* army = nullptr;
    Group* town = nullptr;
};

TEST_F(ArmyTest, TwoGroupsMeetAndEachExchangeBecomesAnEvent)
{
    turn();
    ASSERT_EQ(game.eventLog()->size(), 1u);
    // An exchange costs one member on one side, so 4 + 4 leaves 7.
    EXPECT_EQ(army->members.size() + town->members.size(), 7u);
    const EventRecord& r = game.eventLog()->records().front();
    EXPECT_EQ(r.kind, eventBattle);
    EXPECT_EQ(r.place, Coord(20, 20, 0));
    EXPECT_EQ(r.first, army);
    EXPECT_EQ(r.second, town);
    EXPECT_EQ(r.turn, 0);

    // Fought out: the last exchange says who was left standing.
    for (int i = 0; i < 100 && army->isPresent() && town->isPresent(); ++i) turn();
    const EventRecord& last = game.eventLog()->records().back();
    if (!town->isPresent()) EXPECT_EQ(last.kind, eventDefeated);
    else EXPECT_EQ(last.kind, eventWasDefeated);
    // One event per exchange and one member lost in each: if two of the army survive an emptied
    // town, 8 - 2 - 0 = 6 events.
    EXPECT_EQ(game.eventLog()->size(), 8u - army->members.size() - town->members.size() + 0u);
    // Not an orc target: the war has not started.
    EXPECT_FALSE(game.questFlags()->get("orcs_aggression"));
}

TEST_F(ArmyTest, AttackingTheOrcsStartsTheirWarOnce)
{
    // The sides are turned round: the town takes the 3 that the army had in SetUp, so the orcs are
    // now the target. The second turn attacks again to show that no second war event follows.
    army->faction = 6;
    town->faction = 3;
    turn();
    turn();
    EXPECT_TRUE(game.questFlags()->get("orcs_aggression"));
    int wars = 0;
    for (const EventRecord& r : game.eventLog()->records())
        if (r.kind == eventOrcWar) {
            ++wars;
            EXPECT_EQ(r.place, Coord(0, 0, 0));
            EXPECT_EQ(r.first, nullptr);
        }
    EXPECT_EQ(wars, 1);
}

TEST_F(ArmyTest, AFriendlyTargetIsOnlyVisitedAndABusyOneLeftAlone)
{
    town->faction = 3;
    for (int i = 0; i < 20; ++i) turn();
    EXPECT_EQ(game.eventLog()->size(), 0u);
    EXPECT_EQ(town->members.size(), 4u);
    town->faction = 2;
    // Back on faction 2, the town is held off only by this turn: at 200 it lies 199 turns back and
    // the army waits, at 201 it lies 200 back and the army attacks.
    town->lastSpawnTurn = 1;
    game.setTurn(200);
    for (int i = 0; i < 20; ++i) turn();
    EXPECT_EQ(game.eventLog()->size(), 0u);
    game.setTurn(201);
    for (int i = 0; i < 5 && game.eventLog()->size() == 0; ++i) turn();
    EXPECT_EQ(game.eventLog()->size(), 1u);
}

TEST_F(ArmyTest, TheAttackerWinsTiesSoSlightlyMoreThanHalfTheExchanges)
{
    Random rng;
    rng.seed(4);
    int won = 0;
    const int trials = 20000;
    for (int i = 0; i < trials; ++i) {
        // Fresh copies keep every trial at full strength. Were ties lost, the share would be 190 /
        // 400 = 0.475, well outside the tolerance.
        Group a = *army, b = *town;  // strength 20 each
        if (a.fight(rng, b)) ++won;
        EXPECT_EQ(a.members.size() + b.members.size(), 7u);
    }
    // P(a >= b) for a, b uniform in 1..20: 210 / 400.
    EXPECT_NEAR(double(won) / trials, 210.0 / 400.0, 0.015);
}

TEST_F(ArmyTest, ProtectedMembersAreNeverLostAndApprenticesRarely)
{
    Random rng;
    rng.seed(6);
    Group heroes;
    heroes.id = 5;
    heroes.addMember(170, 30, 0, 15);
    heroes.addMember(171, 30, 0, 15);
    heroes.addMember(60, 30, 0, 15);
    for (int i = 0; i < 1000; ++i) heroes.loseMember(rng);
    EXPECT_EQ(heroes.members.size(), 3u);
    int lost = 0;
    for (int i = 0; i < 9000; ++i) {
        // A new group of one for each trial, so a loss shows as an empty group; 1000 in 9000 is
        // one in nine.
        Group g;
        g.id = 5;
        g.addMember(137, 3, 0, 15);
        g.loseMember(rng);
        if (g.members.empty()) ++lost;
    }
    EXPECT_NEAR(lost, 1000, 150);
}

TEST_F(ArmyTest, MusteringRecruitsAtHomeFromTenThousand)
{
    Group home = makeGroup(3, Coord(40, 40, 0), 3, groupStronghold);
    add(home);
    army->members.clear();
    army->homeTargetId = 3;
    army->offers.clear();
    army->addOffer(124, 500, 3, 0, 15);
    army->wealth = 9997;  // income 1 + 1: 9999
    turn();
    EXPECT_EQ(army->position, Coord(40, 40, 0));
    EXPECT_TRUE(army->members.empty());
    EXPECT_EQ(army->capacity, 10);
    // Reaching 10000 raises the capacity from 10 to 12 and fills it: 12 recruits at 500 leave
    // 4000.
    army->wealth = 9998;  // 10000
    game.setTurn(45000);
    turn();
    EXPECT_EQ(army->capacity, 12);
    ASSERT_EQ(army->members.size(), 12u);
    EXPECT_EQ(army->members.front().level, 20);
    EXPECT_EQ(army->wealth, 10000u - 12u * 500u);
    army->members.clear();
    army->wealth = 90000;
    game.setTurn(60000);
    turn();
    EXPECT_EQ(army->offers.front().level, 20);
    EXPECT_EQ(army->capacity, 14);
    // An earlier turn gives a lower level again, so the level is worked out from the turn at each
    // muster, while the capacity goes on growing by 2.
    game.setTurn(3000);
    army->members.clear();
    turn();
    EXPECT_EQ(army->offers.front().level, 6);
    EXPECT_EQ(army->capacity, 16);
}

TEST_F(ArmyTest, AnArmyWhoseLeaderIsDeadIsNotRebuilt)
{
    army->members.clear();
    army->addOffer(124, 500, 3, 0, 15);
    // Far above the 10000 a muster needs, so the army does not stay empty for want of money.
    army->wealth = 50000;
    game.questFlags()->set("shaman_dead", true);
    for (int i = 0; i < 10; ++i) turn();
    EXPECT_TRUE(army->members.empty());
}

TEST_F(ArmyTest, AnArmyMarchesOneCellPerActingTurnAndFightsOnArrival)
{
    army->position = Coord(5, 20, 0);
    for (int i = 0; i < 20; ++i) {
        const Coord before = army->position;
        turn();
        // A diagonal step is about 1.41 long, so 1.5 admits it but not two cells.
        if (before != town->position) {
            EXPECT_LE(before.distance(army->position), 1.5f);
        }
    }
    EXPECT_EQ(army->position, town->position);
    EXPECT_GT(game.eventLog()->size(), 0u);
}

TEST_F(ArmyTest, InPathModeTheArmyFollowsAFoundPath)
{
    *game.pathService() = PathService(game.worldMap());
    army->position = Coord(5, 20, 0);
    army->destination = army->position;
    turn();
    EXPECT_EQ(army->position, Coord(5, 20, 0));  // no path found yet: it waits
    game.pathService()->requestPath(army->position, town->position);
    // The search is done in slices, so it is driven until the route is cached; the cap ends the
    // loop if none comes.
    for (int i = 0; i < 5000 && game.pathService()->cachedRoutes() == 0; ++i) game.pathService()->processRequests();
    ASSERT_EQ(game.pathService()->cachedRoutes(), 1u);
    turn();
    EXPECT_NE(army->position, Coord(5, 20, 0));
    EXPECT_LE(army->position.distance(Coord(5, 20, 0)), 1.5f);
}

TEST_F(ArmyTest, ATargetThatFellIsDroppedAndAMissingOneSearchedAgain)
{
    town->members.clear();
    turn();
    EXPECT_EQ(army->targetId, 0);
    army->targetId = 99;  // an empty slot
    Group other = makeGroup(21, Coord(30, 30, 0), 2, groupStronghold);
    // It needs a member, since a group without any counts as fallen, like the town above.
    other.addMember(13, 1, 0, 15);
    add(other);
    for (int i = 0; i < 30 && army->targetId != 21; ++i) turn();
    EXPECT_EQ(army->targetId, 21);
}

} // namespace
