/*
 * Runs group turns for settlements, dens, armies, an envoy and roaming bands, and checks
 * recruiting and faction income directly. The turn tests build a Group, add it to the game and
 * call takeGroupTurn on the pointer they get back, then look at wealth, members, position and
 * quest flags. A turn may draw a coin and do nothing, so tests loop until something changes or
 * take enough turns for many to act. Results that rest on chance are compared within a tolerance.
 * Roaming bands have a fixture of their own, where wealth serves as a counter and (-1, -1) is a
 * position not yet given.
 */
#include "GroupFixture.h"

#include "core/Random.h"

namespace {

class GroupTurnTest : public GroupFixture {
protected:
    // One member and one offer priced 100 make a purchase easy to see: a second member appears and
    // wealth drops by 100.
    Group* settlement(int kind, std::uint32_t wealth)
    {
        Group g = makeGroup(20, Coord(5, 5, 0), 2, kind);
        g.wealth = wealth;
        g.addMember(13, 1, 0, 15);
        g.addOffer(14, 100, 2, 0, 15);
        return add(g);
    }
    // Turns until the settlement acted (its wealth moved), at most n.
    void actOnce(Group& g)
    {
        const std::uint32_t before = g.wealth;
        const std::size_t members = g.members.size();
        // Member count is watched as well as wealth, since a price equal to the income would leave
        // wealth unchanged. The bound keeps a group that never acts from hanging the test; with a
        // fair coin, 200 idle passes in a row are practically impossible.
        for (int i = 0; i < 200 && g.wealth == before && g.members.size() == members; ++i)
            takeGroupTurn(g, *game.random(), *game.groups());
    }
    Random rng;
};

// The army must reach exactly 2 * 400 = 800, so a single skipped pass fails the test. The den
// depends on a coin: 400 passes give a mean of 200 with a standard deviation of 10, and the
// tolerance is four of those.
TEST_F(GroupTurnTest, OnlyArmiesOfKindSevenActOnEveryPass)
{
    // A den without offers earns 1 on each acting pass, an army without
    // members or home 2 (income + 1) while it cannot muster.
    Group d = makeGroup(22, Coord(5, 5, 0), 2, groupDen);
    d.wealth = 0;
    Group* den = add(d);
    Group a = makeGroup(270, Coord(5, 5, 0), 2, groupArmyEveryTurn);
    a.wealth = 0;
    Group* army = add(a);
    for (int i = 0; i < 400; ++i) {
        takeGroupTurn(*den, *game.random(), *game.groups());
        takeGroupTurn(*army, *game.random(), *game.groups());
    }
    EXPECT_EQ(army->wealth, 800u);
    EXPECT_NEAR(double(den->wealth), 200.0, 40.0);
}

// Generator a goes through a real turn and b through one bare coin flip, so equal states prove
// that the turn drew exactly once. With the required flag unset, wealth stays at 500 whichever way
// the coin falls. Testing the flag before the coin would leave a one draw behind b.
TEST_F(GroupTurnTest, TheCoinIsDrawnBeforeTheRequiredFlag)
{
    Group* g = settlement(groupStronghold, 500);
    g->requiredFlag = "relem_down";
    Random a, b;
    a.seed(9);
    b.seed(9);
    takeGroupTurn(*g, a, *game.groups());
    b.coinFlip();
    EXPECT_EQ(a, b);
    EXPECT_EQ(g->wealth, 500u);
}

// Income comes before the purchase within one acting pass: 99 + 1 reaches the price and is spent
// at once, while 98 + 1 stops at 99. In the reverse order the first settlement would end its pass
// with 100 and one member.
TEST_F(GroupTurnTest, ASettlementBuysWithTheLastOfItsMoneyButNotBelowAHundred)
{
    Group* g = settlement(groupStronghold, 99);
    actOnce(*g);  // earns 1: 100, buys the offer priced 100
    EXPECT_EQ(g->wealth, 0u);
    ASSERT_EQ(g->members.size(), 2u);
    EXPECT_EQ(g->members.back().type, 14);
    EXPECT_EQ(g->members.back().value, 100);

    Group* poor = settlement(groupStronghold, 98);
    actOnce(*poor);  // 99: does not try
    EXPECT_EQ(poor->wealth, 99u);
    EXPECT_EQ(poor->members.size(), 1u);
}

// At turn 1099 only 999 turns have passed since lastSpawnTurn; at 1100 it is exactly 1000, and
// that already allows a purchase. The first actOnce ends on income alone, so the member count
// stays at 1.
TEST_F(GroupTurnTest, NoRecruitingFor1000TurnsAfterTheHeroWasNear)
{
    Group* g = settlement(groupStronghold, 5000);
    g->lastSpawnTurn = 100;
    game.setTurn(1099);
    actOnce(*g);
    EXPECT_EQ(g->members.size(), 1u);
    game.setTurn(1100);
    actOnce(*g);
    EXPECT_EQ(g->members.size(), 2u);
}

TEST_F(GroupTurnTest, AnEmptiedStrongholdNeverRecruitsButADenDoes)
{
    Group* s = settlement(groupStronghold, 5000);
    s->members.clear();
    for (int i = 0; i < 400; ++i) takeGroupTurn(*s, *game.random(), *game.groups());
    // Wealth is checked too, because an empty stronghold also earns nothing, although it still has
    // money and an offer.
    EXPECT_TRUE(s->members.empty());
    EXPECT_EQ(s->wealth, 5000u);

    Group d = makeGroup(22, Coord(5, 5, 0), 7, groupDen);
    d.wealth = 5000;
    d.addOffer(61, 100, 3, 0, 15);
    Group* den = add(d);
    for (int i = 0; i < 400; ++i) takeGroupTurn(*den, *game.random(), *game.groups());
    // 200 acting turns, one in 15 recruits.
    EXPECT_GE(den->members.size(), 4u);
    EXPECT_LE(den->members.size(), 10u);
}

TEST_F(GroupTurnTest, RelemFallsOnceItHasNothingLeft)
{
    Group* relem = add(makeGroup(1, Coord(5, 5, 0), 2, groupStronghold));
    // The group has no members and no offers. The loop allows for passes lost to the coin and
    // stops at the first one that sets the flag.
    for (int i = 0; i < 400 && !game.questFlags()->get("relem_down"); ++i)
        takeGroupTurn(*relem, *game.random(), *game.groups());
    EXPECT_TRUE(game.questFlags()->get("relem_down"));
}

TEST_F(GroupTurnTest, WealthStopsGrowingAt99999)
{
    Group* g = settlement(groupStronghold, 99997);
    // Without offers nothing is spent, and the one member stays because an empty stronghold would
    // not earn. Two acting passes lead from 99997 to the limit; the others must leave it there.
    g->offers.clear();
    for (int i = 0; i < 100; ++i) takeGroupTurn(*g, *game.random(), *game.groups());
    EXPECT_EQ(g->wealth, 99999u);
}

TEST_F(GroupTurnTest, RecruitingStopsAtCapacityAndRepeatsAreRare)
{
    Group g = makeGroup(20, Coord(5, 5, 0), 2, groupStronghold);
    g.capacity = 3;
    g.addOffer(49, 100, 1, 0, 15);  // a peasant: repeats kept 1 in 20
    g.addOffer(13, 100, 1, 0, 15);
    rng.seed(3);
    // Ten attempts meet room for three. The other seven must neither add a member nor take money,
    // hence 10000 - 3 * 100.
    for (int i = 0; i < 10; ++i) g.recruit(rng);
    EXPECT_EQ(g.members.size(), 3u);
    EXPECT_EQ(g.wealth, 10000u - 300u);

    // With one offer only, even a refused repeat is bought after 50 draws.
    Group single = makeGroup(20, Coord(5, 5, 0), 2, groupStronghold);
    single.addOffer(49, 100, 1, 0, 15);
    single.addMember(49, 1, 0, 15);
    for (int i = 0; i < 5; ++i) single.recruit(rng);
    EXPECT_EQ(single.members.size(), 6u);
}

TEST_F(GroupTurnTest, RepeatedMerchantsAreKeptMoreOftenInRelemAndKathires)
{
    // Offers: a merchant (kept 1 in 5 or 1 in 15 once present) and a man of
    // the repeat table (1 in 20). Count the merchants bought.
    auto merchants = [&](int id) {
        int bought = 0;
        rng.seed(11);
        for (int trial = 0; trial < 3000; ++trial) {
            Group g = makeGroup(id, Coord(5, 5, 0), 2, groupStronghold);
            g.addOffer(18, 100, 1, 0, 15);
            g.addOffer(13, 100, 1, 0, 15);
            // Both types are members already, so each draw is a repeat and the two keep rates
            // alone decide. A fresh group per trial stops earlier purchases from using up money or
            // room.
            g.addMember(18, 1, 0, 15);
            g.addMember(13, 1, 0, 15);
            g.recruit(rng);
            if (g.members.back().type == 18) ++bought;
        }
        return bought;
    };
    // The draw that is kept: the merchant with 1/5 against the man's 1/20 in
    // Relem (4 in 5), 1/15 against 1/20 elsewhere (4 in 7).
    EXPECT_NEAR(merchants(1), 3000 * 4 / 5, 100);
    EXPECT_NEAR(merchants(2), 3000 * 4 / 5, 100);
    EXPECT_NEAR(merchants(20), 3000 * 4 / 7, 100);
}

TEST_F(GroupTurnTest, IncomeDependsOnTheFactionsObelisk)
{
    Random r;
    r.seed(1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(factionIncome(3, game, r), 1);
    // Equality with a freshly seeded generator shows that a standing obelisk gives a fixed income
    // without any draw.
    EXPECT_EQ(r, [] { Random x; x.seed(1); return x; }());
    game.questFlags()->set("obelisk4_destroyed", true);
    int sum = 0;
    for (int i = 0; i < 1000; ++i) sum += factionIncome(3, game, r);
    EXPECT_NEAR(sum, 500, 80);
    sum = 0;
    for (int i = 0; i < 1000; ++i) sum += factionIncome(7, game, r);
    EXPECT_NEAR(sum, 500, 80);
    EXPECT_EQ(factionIncome(2, game, r), 1);
}

TEST_F(GroupTurnTest, AnEnvoyWalksHomeAndThenStirsTheSultan)
{
    add(makeGroup(2, Coord(40, 32, 0), 13, 3));
    Group g = makeGroup(279, Coord(30, 32, 0), 13, groupEnvoy);
    g.homeTargetId = 2;
    g.addMember(180, 5, 0, 15);
    Group* envoy = add(g);
    // With the hero on level 55 it waits at home.
    hero->setPosition(5, 5, 55);
    for (int i = 0; i < 100; ++i) takeGroupTurn(*envoy, *game.random(), *game.groups());
    EXPECT_EQ(envoy->position, Coord(40, 32, 0));
    EXPECT_FALSE(game.questFlags()->get("sultan_aggression"));
    hero->setPosition(5, 5, 0);
    for (int i = 0; i < 100; ++i) takeGroupTurn(*envoy, *game.random(), *game.groups());
    EXPECT_TRUE(game.questFlags()->get("sultan_aggression"));
    EXPECT_EQ(envoy->members.size(), 1u);

    game.questFlags()->set("sultan_aggression", false);
    game.questFlags()->set("sultan_assist", true);
    for (int i = 0; i < 10; ++i) takeGroupTurn(*envoy, *game.random(), *game.groups());
    EXPECT_TRUE(envoy->members.empty());
    EXPECT_FALSE(game.questFlags()->get("sultan_aggression"));
}

// ---------------------------------------------------------------- bands

class RoamingBandTest : public GroupFixture {
protected:
    void SetUp() override
    {
        GroupFixture::SetUp();
        Group g = makeGroup(281, Coord(-1, -1, 0), 0, groupRoaming);
        g.scatter = 3;
        g.spawnRadius = 12.0f;
        g.wealth = 60;
        band = add(g);
    }
    // Acting passes (each band turn draws its coin first).
    void passes(int n)
    {
        // n counts calls, not passes that act: a call whose coin falls the wrong way still uses
        // one up.
        for (int i = 0; i < n; ++i) takeGroupTurn(*band, *game.random(), *game.groups());
    }
    Group* band = nullptr;
};

TEST_F(RoamingBandTest, ABandGrowsToFiveMembersAheadOfTheHero)
{
    // The hero walks east on plain ground; the band's counter fills, it
    // jumps 11 cells ahead and gains one member per placement.
    hero->setPosition(20, 32, 0);
    moveHero(Coord(21, 32, 0));
    // Refugees and the scout come alone and never grow.
    game.questFlags()->set("refugees_spawned", true);
    game.questFlags()->set("scout_met", true);
    for (int i = 0; i < 20000 && band->members.size() < 5; ++i) {
        passes(1);
        ASSERT_LE(band->members.size(), 5u);
    }
    ASSERT_EQ(band->members.size(), 5u);
    const Coord p = band->position;
    // The hero's last step was east, so 11 ahead is 21 + 11 = 32. The other three cells come from
    // a replaced direction, 11 north, west or both: 21 - 11 = 10 and 32 - 11 = 21.
    EXPECT_TRUE(p == Coord(32, 32, 0) || p == Coord(10, 21, 0) || p == Coord(10, 32, 0) || p == Coord(21, 21, 0)) << p.x
                                                                                                                 << "," << p.y;
    const int first = band->members.front().type;
    for (const GroupMember& m : band->members) {
        EXPECT_EQ(m.level, band->members.front().level);
        EXPECT_EQ(m.faction, band->members.front().faction);
    }
    // At five only a cow herd changes.
    const auto before = band->members.size();
    passes(3000);
    if (first != 96) {
        EXPECT_EQ(band->members.size(), before);
    }
}

TEST_F(RoamingBandTest, BelowGroundNothingHappensNotEvenTheCounter)
{
    hero->setPosition(20, 32, 1);
    passes(500);
    EXPECT_EQ(band->wealth, 60u);
    EXPECT_EQ(band->members.size(), 0u);
}

TEST_F(RoamingBandTest, NearATownTheCounterFallsBackTo80)
{
    game.regionGrid()->relem = Coord(30, 32, 0);
    band->wealth = 129;
    for (int i = 0; i < 200 && band->wealth != 80; ++i) {
        // The counter is set again before each pass, so the loop ends only when a single pass
        // takes it from 129 to 80.
        band->wealth = 129;
        passes(1);
    }
    EXPECT_EQ(band->wealth, 80u);
}

TEST_F(RoamingBandTest, TheRandomDirectionOnlyPointsNorthOrWest)
{
    // The hero stands still: only the replacement gives a direction.
    hero->setPosition(32, 32, 0);
    // Equal previous and current positions give no walking direction. Each coordinate is then
    // either 32 or 32 - 11 = 21, and never both 32, as that would be the hero's own cell.
    game.setHeroPreviousPosition(hero->position());
    game.questFlags()->set("refugees_spawned", true);
    int moved = 0;
    for (int i = 0; i < 3000; ++i) {
        band->wealth = 200;
        band->position = Coord(-1, -1, 0);
        band->members.clear();
        passes(1);
        if (band->position.x == -1) continue;
        ++moved;
        EXPECT_TRUE(band->position.x == 21 || band->position.x == 32) << band->position.x;
        EXPECT_TRUE(band->position.y == 21 || band->position.y == 32) << band->position.y;
        EXPECT_NE(band->position, Coord(32, 32, 0));
    }
    // Passes that place nothing are skipped above, so this count keeps the test from succeeding
    // without having checked a position.
    EXPECT_GT(moved, 100);
}

TEST_F(RoamingBandTest, OnIceNoAntsOrSnakesAndBunniesTurnWhite)
{
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) game.worldMap()->set(x, y, 0, 10);
    hero->setPosition(20, 32, 0);
    moveHero(Coord(21, 32, 0));
    game.questFlags()->set("refugees_spawned", true);
    for (int i = 0; i < 4000; ++i) {
        band->wealth = 200;
        // Emptying the band makes the next placement choose a type afresh, so 4000 passes sample
        // the choice many times.
        band->members.clear();
        passes(1);
        if (band->members.empty()) continue;
        const int t = band->members.front().type;
        EXPECT_NE(t, 73);
        EXPECT_NE(t, 84);
        EXPECT_NE(t, 81);
    }
}

TEST_F(RoamingBandTest, GroundThatIsNeitherPlainDesertIceNorWaterGivesNoMember)
{
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) game.worldMap()->set(x, y, 0, 23);
    // On ground that cannot be walked the band might never be placed, and an empty member list
    // would prove nothing. The position check at the end closes the same gap.
    ASSERT_TRUE(isTileWalkable(23, false));
    hero->setPosition(20, 32, 0);
    moveHero(Coord(21, 32, 0));
    game.questFlags()->set("refugees_spawned", true);
    for (int i = 0; i < 2000; ++i) {
        band->wealth = 200;
        passes(1);
    }
    EXPECT_TRUE(band->members.empty());
    EXPECT_NE(band->position, Coord(-1, -1, 0));
}

} // namespace
