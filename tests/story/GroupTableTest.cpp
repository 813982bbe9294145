#include "GroupFixture.h"

#include "core/Random.h"

#include <string>
#include <vector>

namespace {

class GroupTableTest : public GroupFixture {};

TEST_F(GroupTableTest, LookupsAnswerNullForEverySlotTheyCannotServe)
{
    add(makeGroup(7, Coord(1, 1, 0), 2, 3));
    GroupTable& t = *game.groups();
    EXPECT_EQ(t.size(), 286u);
    for (int id : {0, -1, 286, 8, 285}) EXPECT_EQ(t.byId(id), nullptr) << id;
    ASSERT_NE(t.byId(7), nullptr);
    EXPECT_EQ(t.byId(7)->position, Coord(1, 1, 0));
    // An id outside the table is not stored anywhere.
    Group outside = makeGroup(300, Coord(), 2, 3);
    game.addGroup(outside);
    EXPECT_EQ(t.byId(300), nullptr);
}

TEST_F(GroupTableTest, OffersOutsideTheirBoundsAreDropped)
{
    struct Case {
        int level, price;
        bool kept;
    };
    const Case cases[] = {{0, 500, false}, {100, 500, false}, {5, 98, false}, {5, 10000, false}, {-1, 500, false},
                          {5, -5, false},  {1, 99, true},     {99, 9999, true}, {1, 9999, true},  {99, 99, true}};
    for (const Case& c : cases) {
        Group g;
        g.addOffer(61, c.price, c.level, 0, 15);
        EXPECT_EQ(g.offers.size(), c.kept ? 1u : 0u) << c.level << " " << c.price;
        if (c.kept) {
            EXPECT_EQ(g.offers.front().value, c.price);
        }
    }
}

TEST_F(GroupTableTest, StrengthLevelCountsMembersAndThingsAndSleepsWithoutItsFlag)
{
    Group* g = add(makeGroup(12, Coord(5, 5, 0), 2, 3));
    const std::pair<int, int> levels[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {10, 3}, {11, 4}, {40, 4}};
    for (auto [n, level] : levels) {
        g->members.clear();
        for (int i = 0; i < n; ++i) g->addMember(13, 1, 0, 15);
        EXPECT_EQ(game.groups()->strengthLevel(12), level) << n;
    }
    // Things of the group in the world count with the members.
    g->members.clear();
    for (int i = 0; i < 3; ++i) game.things()->create(13, 1)->setGroupIndex(12);
    g->addMember(13, 1, 0, 15);
    EXPECT_EQ(game.groups()->strengthLevel(12), 2);
    g->requiredFlag = "relem_down";
    EXPECT_EQ(game.groups()->strengthLevel(12), 0);
    EXPECT_FALSE(game.groups()->isActive(12));
    game.questFlags()->set("relem_down", true);
    EXPECT_EQ(game.groups()->strengthLevel(12), 2);
}

TEST_F(GroupTableTest, AllianceStrengthSumsMembersWealthAndLiveCreaturesOfTheAlliance)
{
    // 1: 3 members, wealth 1999 (3), 2 things; 73: 0 members, wealth 500 (1);
    // 8 is no alliance group and counts nothing.
    Group* relem = add(makeGroup(1, Coord(5, 5, 0), 2, 3));
    relem->wealth = 1999;
    for (int i = 0; i < 3; ++i) relem->addMember(13, 1, 0, 15);
    for (int i = 0; i < 2; ++i) game.things()->create(13, 1)->setGroupIndex(1);
    add(makeGroup(73, Coord(9, 9, 0), 2, 3))->wealth = 500;
    add(makeGroup(8, Coord(9, 9, 0), 12, 3))->addMember(13, 1, 0, 15);
    EXPECT_EQ(game.groups()->allianceStrength(), 3 + 3 + 2 + 1);
}

TEST_F(GroupTableTest, BusyFromTheTurnItWasMadeFor200Turns)
{
    Group g;
    EXPECT_FALSE(g.isBusy(5));
    g.lastSpawnTurn = 1000;
    EXPECT_TRUE(g.isBusy(1000));
    EXPECT_TRUE(g.isBusy(1199));
    EXPECT_FALSE(g.isBusy(1200));
}

// The fixture: an orc army at (10, 10) among candidates that the search
// must skip, and two it may find.
class NearestGroupTest : public GroupTableTest {
protected:
    void SetUp() override
    {
        GroupTableTest::SetUp();
        army = add(makeGroup(270, Coord(10, 10, 0), 3, 1));
        army->addMember(124, 5, 0, 15);
        auto member = [&](Group* g) { g->addMember(13, 1, 0, 15); return g; };
        member(add(makeGroup(8, Coord(11, 10, 0), 2, 3)));           // never a target
        member(add(makeGroup(271, Coord(10, 11, 0), 2, 1)));         // an army
        Group* bound = member(add(makeGroup(30, Coord(10, 10, 0), 2, 5)));
        bound->levelId = 3;                                          // bound to a level
        member(add(makeGroup(31, Coord(10, 10, 2), 2, 5)));          // off the overland
        member(add(makeGroup(32, Coord(10, 12, 0), 0, 3)));          // no faction
        member(add(makeGroup(33, Coord(12, 10, 0), 7, 3)));          // beasts are no targets
        add(makeGroup(34, Coord(10, 9, 0), 2, 3));                   // inactive: no members
        far = member(add(makeGroup(40, Coord(200, 200, 0), 2, 3)));  // hostile, far
        friendOrc = member(add(makeGroup(41, Coord(40, 40, 0), 3, 3)));
    }
    Group* army = nullptr;
    Group* far = nullptr;
    Group* friendOrc = nullptr;
};

TEST_F(NearestGroupTest, SearchSkipsEveryExcludedSlotAndFollowsTheRelation)
{
    GroupTable& t = *game.groups();
    for (unsigned turn : {1u, 3000u, 6001u, 90000u}) {
        game.setTurn(turn);
        EXPECT_EQ(t.nearestHostile(270, false), far) << turn;
        EXPECT_EQ(t.nearestFriendly(270, false), friendOrc) << turn;
        EXPECT_EQ(t.nearestGroup(270, 0, false), friendOrc) << turn;
    }
    // With inactive groups allowed, the empty one beside the army is nearest.
    EXPECT_EQ(t.nearestHostile(270, true), t.byId(34));
    far->members.clear();
    EXPECT_EQ(t.nearestHostile(270, false), nullptr);
}

TEST_F(NearestGroupTest, TheDrawIsStableWithinAWindowOf3000Turns)
{
    // Two hostile candidates at equal distance: the draw decides, and it
    // repeats within a window.
    add(makeGroup(42, Coord(70 - 10, 10, 0), 2, 3))->addMember(13, 1, 0, 15);
    far->position = Coord(10, 60, 0);
    GroupTable& t = *game.groups();
    std::vector<int> picks;
    for (unsigned window = 0; window < 20; ++window) {
        game.setTurn(window * 3000);
        const Group* first = t.nearestHostile(270, false);
        game.setTurn(window * 3000 + 2999);
        EXPECT_EQ(t.nearestHostile(270, false), first);
        picks.push_back(first->id);
    }
    EXPECT_NE(std::count(picks.begin(), picks.end(), 40), 0);
    EXPECT_NE(std::count(picks.begin(), picks.end(), 42), 0);
}

TEST_F(NearestGroupTest, TheBlackKnightNeverSearches)
{
    GroupTable& t = *game.groups();
    Group* knight = add(makeGroup(277, Coord(10, 10, 0), 5, 1));
    Group* nerauta = add(makeGroup(5, Coord(63, 63, 0), 2, 3));
    Group* relem = add(makeGroup(1, Coord(0, 63, 0), 2, 3));
    EXPECT_EQ(t.nearestHostile(knight->id, false), relem);
    nerauta->addMember(13, 1, 0, 15);
    EXPECT_EQ(t.nearestHostile(knight->id, false), nerauta);
}

// ---------------------------------------------------------------- save block

std::string saved(const GroupTable& t)
{
    SaveWriter out("unused");
    t.save(out);
    return out.text();
}

bool loadText(GroupTable& t, const std::string& text)
{
    SaveReader in;
    in.loadText(text);
    return t.load(in);
}

class GroupSaveTest : public GroupTableTest {
protected:
    // A world's groups as a build makes them.
    void build(Game& g)
    {
        Group a = makeGroup(3, Coord(20, 21, 0), 2, 3);
        a.addMember(13, 2, 4, 15);
        a.addMember(14, 3, 0, 2);
        a.addOffer(13, 300, 2, 0, 15);
        g.addGroup(a);
        Group b = makeGroup(270, Coord(40, 41, 0), 3, 1);
        b.addOffer(124, 500, 5, 0, 15);
        g.addGroup(b);
        g.addGroup(makeGroup(285, Coord(-1, -1, 0), 0, 0));
    }
};

TEST_F(GroupSaveTest, ABlockRoundTripsOverTheRebuiltRecords)
{
    build(game);
    Group* a = game.groups()->byId(3);
    a->position = Coord(22, 23, 0);
    a->wealth = 4294967295u;
    a->lastSpawnTurn = 777;
    a->saved = Coord(-1, -2, 0);
    a->members.back().lastPosition = Coord(30, 31, 0);
    Group* b = game.groups()->byId(270);
    b->destination = Coord(40, 41, 0);
    b->members.clear();
    for (int i = 0; i < 5; ++i) b->addMember(124, 5 + i, 0, 15);
    const std::string text = saved(*game.groups());
    EXPECT_EQ(text.substr(0, 9), "19841618\n");
    EXPECT_NE(text.find("4294967295\n"), std::string::npos);

    Game other;
    setUpSession(other);
    build(other);
    ASSERT_TRUE(loadText(*other.groups(), text));
    EXPECT_EQ(other.groups()->hash(1), game.groups()->hash(1));
    EXPECT_EQ(saved(*other.groups()), text);
}

TEST_F(GroupSaveTest, AnArmysCapacityTargetAndWaitAreNeitherSavedNorHashed)
{
    build(game);
    Game other;
    setUpSession(other);
    build(other);
    // An army grown, marching and waiting, as play leaves it.
    Group* army = game.groups()->byId(270);
    army->capacity += 2;
    army->targetId = 3;
    army->waitTurns = 4;
    ASSERT_TRUE(loadText(*other.groups(), saved(*game.groups())));
    EXPECT_EQ(other.groups()->byId(270)->capacity, army->capacity - 2);
    EXPECT_EQ(other.groups()->hash(1), game.groups()->hash(1));
    // What the save keeps still counts.
    army->wealth += 1;
    EXPECT_NE(other.groups()->hash(1), game.groups()->hash(1));
}

TEST_F(GroupSaveTest, AnEmptyTableSavesItsTagsAndLoadsToNoChange)
{
    EXPECT_EQ(saved(*game.groups()), "19841618\n0\n19841648\n");
    build(game);
    const auto before = game.groups()->hash(1);
    EXPECT_TRUE(loadText(*game.groups(), "19841618\n0\n19841648\n"));
    EXPECT_EQ(game.groups()->hash(1), before);
}

TEST_F(GroupSaveTest, DamagedBlocksFailTheLoad)
{
    build(game);
    const std::string good = saved(*game.groups());
    auto replaceFirst = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"wrong start tag", replaceFirst("19841618\n", "19841619\n")},
        {"wrong end tag", replaceFirst("19841648\n", "1\n")},
        {"no end tag", good.substr(0, good.size() - 9)},
        {"cut in an entry", good.substr(0, good.size() / 2)},
        {"the id of an empty slot", replaceFirst("3\n20\n21\n", "4\n20\n21\n")},
        {"an id beyond the table", replaceFirst("3\n20\n21\n", "300\n20\n21\n")},
        {"a wrong entry tag", replaceFirst("17171648\n", "17171649\n")},
        {"a group count beyond the table", replaceFirst("19841618\n3\n", "19841618\n287\n")},
        {"a member count beyond the file", replaceFirst("\n2\n17171648\n", "\n4000000000\n17171648\n")},
        {"a member count beyond the lines left", replaceFirst("\n2\n17171648\n", "\n5000\n17171648\n")},
        {"garbage", replaceFirst("20\n21\n", "x\n21\n")},
    };
    for (const Case& c : cases) {
        Game other;
        setUpSession(other);
        build(other);
        EXPECT_FALSE(loadText(*other.groups(), c.text)) << c.what;
    }
}

} // namespace
