/*
 * Checks the table that holds the groups by id: lookups, offers, strengths, the search for the
 * nearest group and the save block. The searches run mostly from one army set among decoys that
 * are nearer than the groups it may find. A save block fills records that already exist, so the
 * tests load it over a second game whose groups were first built the same way, then compare the
 * two by hash and by a second save. Damaged texts come mostly from changing one spot of a good
 * block.
 */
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
    // Slots 8 and 285 lie in the table but hold no group, 0 and -1 come before the first usable
    // id, and 286 equals the size and is one past the last slot.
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
    // Levels 1 to 99 and prices 99 to 9999 are kept, both ends included. Most cases sit on an edge
    // or just outside it, as with a price of 98 against 99.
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
    // 1 to 3 creatures give level 1, 4 to 6 level 2, 7 to 10 level 3 and 11 or more level 4. The
    // third step is one wider than the two before it, so the pairs hold both ends of each.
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
    // A group whose required flag is not set counts as inactive with strength 0, but its creatures
    // stay: setting the flag brings back the 2, from three things and one member.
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
    // Wealth counts one per full 500: 1999 gives 3, the remaining 499 being dropped. With the 3
    // members, the 2 things and the 1 from group 73's wealth the sum is 9.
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
    // A group that was never made is not busy, even on turn 5, which is within 200 turns of the
    // game's start.
    EXPECT_FALSE(g.isBusy(5));
    g.lastSpawnTurn = 1000;
    // The 200 turns include the turn of making: from 1000 the last busy turn is 1199.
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
        // The decoys lie within two cells of the army in x and y, while far is about 269 away and
        // friendOrc about 42. A rule that let a decoy through would therefore show as a wrong
        // result.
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
    // The turns fall into windows 0, 1, 2 and 30 of 3000 turns each. With a single candidate left
    // the draw has nothing to choose, so the result stays the same.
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
        // The first and last turn of the same window, for example 3000 and 5999, must agree; 6000
        // may bring another pick.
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
    // Group 1 is the answer although it has no members and inactive groups are not allowed. Once
    // group 5 has a member it is taken instead, although it is 75 cells away and group 1 only 54,
    // so distance does not decide between them.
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
        // Group 3 has members and an offer, 270 an offer but no members, and 285 sits in the
        // table's last slot. Both games of a test are built with this, because a load refuses the
        // id of a slot that holds no group.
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
    // What the army's own turns changed: its target, the capacity it
    // mustered up to, its wait.
    b->targetId = 3;
    b->capacity = 16;
    b->waitTurns = 7;
    // The rebuilt army has no members, so the load must create these five, of levels 5 to 9, and
    // not just update existing ones.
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

// A file of the first format has no army state in its group entries: it
// still loads, and the armies keep what the rebuilt world gave them.
TEST_F(GroupSaveTest, AFirstVersionBlockLoadsWithoutTheArmyState)
{
    game.addGroup(makeGroup(270, Coord(40, 41, 0), 3, 1));
    Group* b = game.groups()->byId(270);
    b->destination = Coord(401, 402, 0);
    b->targetId = 3;
    b->capacity = 16;
    b->waitTurns = 7;
    std::string text = saved(*game.groups());
    // Destination, target, capacity and wait, one number per line. The unusual destination makes
    // the run easy to find; the replacement keeps it and drops the last three lines, which leaves
    // an entry of the first format.
    const std::string army = "401\n402\n0\n3\n16\n7\n";
    const auto at = text.find(army);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, army.size(), "401\n402\n0\n");

    Game other;
    setUpSession(other);
    other.addGroup(makeGroup(270, Coord(40, 41, 0), 3, 1));
    const Group rebuilt = *other.groups()->byId(270);
    SaveReader in;
    in.loadText(text);
    // The reader has to know the format before the load starts, otherwise the next lines of the
    // entry would be taken for the target, capacity and wait that are not there.
    in.setFormatVersion(1);
    ASSERT_TRUE(other.groups()->load(in));
    const Group& loaded = *other.groups()->byId(270);
    EXPECT_EQ(loaded.destination, Coord(401, 402, 0));
    EXPECT_EQ(loaded.targetId, rebuilt.targetId);
    EXPECT_EQ(loaded.capacity, rebuilt.capacity);
    EXPECT_EQ(loaded.waitTurns, rebuilt.waitTurns);
}

TEST_F(GroupSaveTest, AnEmptyTableSavesItsTagsAndLoadsToNoChange)
{
    EXPECT_EQ(saved(*game.groups()), "19841618\n0\n19841648\n");
    build(game);
    const auto before = game.groups()->hash(1);
    EXPECT_TRUE(loadText(*game.groups(), "19841618\n0\n19841648\n"));
    EXPECT_EQ(game.groups()->hash(1), before);
}

TEST_F(GroupSaveTest, TheIngredientSpotsAFileDoesNotNameAreDropped)
{
    // The rebuild makes every spot; the saved game had only 235 and 247 (the
    // others found no place), and a file from before the spots has none.
    auto rebuild = [this](Game& g) {
        setUpSession(g);
        build(g);
        for (int id : {235, 236, 240, 247, 248}) {
            Group spot = makeGroup(id, Coord(0, 0, 0), 0, groupIngredientSpot);
            spot.addMember(427, 1, 0, 15);
            g.addGroup(spot);
        }
    };
    rebuild(game);
    for (int id : {236, 240, 248}) game.groups()->remove(id);
    game.groups()->byId(235)->position = Coord(60, 61, 0);
    game.groups()->byId(247)->position = Coord(70, 71, 0);
    const std::string withTwo = saved(*game.groups());

    Game twoSpots;
    rebuild(twoSpots);
    ASSERT_TRUE(loadText(*twoSpots.groups(), withTwo));
    for (int id : {236, 240, 248}) EXPECT_EQ(twoSpots.groups()->byId(id), nullptr) << id;
    ASSERT_NE(twoSpots.groups()->byId(235), nullptr);
    EXPECT_EQ(twoSpots.groups()->byId(235)->position, Coord(60, 61, 0));
    ASSERT_NE(twoSpots.groups()->byId(247), nullptr);
    EXPECT_EQ(twoSpots.groups()->byId(247)->position, Coord(70, 71, 0));
    EXPECT_EQ(twoSpots.groups()->hash(1), game.groups()->hash(1));
    EXPECT_EQ(saved(*twoSpots.groups()), withTwo);

    // Groups outside the spots' slots stay whether the file names them or not.
    Game older;
    rebuild(older);
    ASSERT_TRUE(loadText(*older.groups(), "19841618\n0\n19841648\n"));
    // Both ends belong to the range. The block names no group at all, so every spot goes while 3,
    // 270 and 285 stay.
    for (int id = firstIngredientSpotId; id <= lastIngredientSpotId; ++id)
        EXPECT_EQ(older.groups()->byId(id), nullptr) << id;
    for (int id : {3, 270, 285}) EXPECT_NE(older.groups()->byId(id), nullptr) << id;

    // A block that fails keeps the records it read so far, spots included.
    Game damaged;
    rebuild(damaged);
    // The last 9 characters are the end tag with its line end. The entries before it are whole,
    // yet 236 stays, so a load that misses its end tag drops no spots.
    EXPECT_FALSE(loadText(*damaged.groups(), withTwo.substr(0, withTwo.size() - 9)));
    EXPECT_NE(damaged.groups()->byId(236), nullptr);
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
    // Twelve lines from the id to the destination. Target 0, capacity 10 and wait 0 follow in the
    // good text, and the cases append them so that exactly one of the three is changed.
    const std::string group3 = "3\n20\n21\n0\n0\n10000\n0\n0\n0\n0\n0\n0\n";
    // Group 3's first member: the entry tag, its type, level and spot.
    const std::string member = "17171648\n13\n2\n4\n";
    // 4294967295 is -1 written as an unsigned 32-bit number and stands for the negative values
    // here. Some cases go just past a limit, such as target 286 or a count of 287 in a table of
    // 286 slots.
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
        // Group 3's entry: id, position, spawn turn, wealth, saved and
        // destination positions, then its target, capacity and wait.
        {"a target beyond the table", replaceFirst(group3 + "0\n10\n0\n", group3 + "286\n10\n0\n")},
        {"a negative capacity", replaceFirst(group3 + "0\n10\n0\n", group3 + "0\n4294967295\n0\n")},
        {"a negative wait", replaceFirst(group3 + "0\n10\n0\n", group3 + "0\n10\n4294967295\n")},
        // A member becomes a thing of its type and level near the hero: a
        // level no thing may have would be dealt its points for minutes.
        {"a member of a huge level", replaceFirst(member, "17171648\n13\n2147483647\n4\n")},
        {"a member above the highest level", replaceFirst(member, "17171648\n13\n10001\n4\n")},
        {"a member of a negative level", replaceFirst(member, "17171648\n13\n4294967295\n4\n")},
        {"a member of no type", replaceFirst(member, "17171648\n0\n2\n4\n")},
        {"a member beyond the types", replaceFirst(member, "17171648\n541\n2\n4\n")},
        {"an offer of a huge level", replaceFirst("17171648\n13\n2\n0\n15\n300\n", "17171648\n13\n2147483647\n0\n15\n300\n")},
        {"a member's place far out", replaceFirst(member + "15\n100\n-1\n", member + "15\n100\n-2147483648\n")},
        {"a group far out", replaceFirst("3\n20\n21\n", "3\n2147483647\n21\n")},
        {"a group beyond the overland", replaceFirst("3\n20\n21\n", "3\n512\n21\n")},
        {"a destination far out", replaceFirst(group3, "3\n20\n21\n0\n0\n10000\n0\n0\n0\n0\n-7\n0\n")},
    };
    for (const Case& c : cases) {
        // A fresh game for each case, because a failed load keeps the records it had read and
        // would leave changed groups for the next one.
        Game other;
        setUpSession(other);
        build(other);
        EXPECT_FALSE(loadText(*other.groups(), c.text)) << c.what;
    }
}

} // namespace
