// The member lists the sites share: each family's types, levels, offers and
// draw order, the mercenaries' types by base, the town and refugee offers.
#include "core/Random.h"
#include "game/GroupTable.h"
#include "sites/MemberLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Two generators made from one seed give the same numbers. The tests rely on this to replay a
// function's draws on a twin and compare.
Random memberRandom(unsigned seed)
{
    Random r;
    r.seed(seed);
    return r;
}

// Only the id varies between tests, because the town offers depend on it.
Group emptyGroup(int id = 50) { return Group(id, 0, 0, 0, 5, 25.0f, 30.0f); }

// Holds just the fields under test, so whole lists can be compared with ==. The expected tables
// fill it by position, so the order of the fields must not change.
struct ListEntry {
    int type, level, spot, faction, value;
    bool operator==(const ListEntry&) const = default;
};

std::vector<ListEntry> entries(const std::list<GroupMember>& list)
{
    std::vector<ListEntry> out;
    for (const GroupMember& m : list) out.push_back({m.type, m.level, m.spot, m.faction, m.value});
    return out;
}
std::vector<ListEntry> entries(const std::vector<GroupMember>& list)
{
    return entries(std::list<GroupMember>(list.begin(), list.end()));
}

std::vector<int> typesOf(const std::vector<GroupMember>& offers)
{
    std::vector<int> out;
    for (const GroupMember& m : offers) out.push_back(m.type);
    return out;
}

using AddList = void (*)(Group&, Random&, int, int, ListOffers);

// A family as the sites rely on it: the types before the shuffle, the level
// span, which is drawn first, the offer price, the levels less at the first
// two list positions.
struct Family {
    const char* name;
    AddList add;
    // The order matters: the shuffle starts from it, so the same types listed differently would
    // predict other results.
    std::vector<int> types;
    // A level is base plus a draw below the span, so span 4 on base 23 gives 23 to 26, before any
    // reduction for the first two positions.
    unsigned span;
    // Says which of a member's two draws comes first. They have different bounds, so swapping them
    // would change both type and level for the same seed.
    bool levelFirst;
    int price;
    int firstTwoLess;
};

// The members and offers the documented draws give: the shuffle, then each
// member's two draws in the family's order, then one level per offer.
void expectDrawOrder(const Family& f, int base, int count, ListOffers offers, unsigned seed)
{
    SCOPED_TRACE(std::string(f.name) + " base " + std::to_string(base) + " seed " + std::to_string(seed));
    Group g = emptyGroup();
    Random rng = memberRandom(seed);
    // The real function runs first on its own generator; the lines below rebuild the expected
    // lists from an equal one without calling it.
    f.add(g, rng, base, count, offers);

    Random twin = memberRandom(seed);
    std::vector<int> list = f.types;
    // One draw for each position from the second on, swapping with an index from 0 up to and
    // including itself. Five types take four draws, and they happen even if no member or offer is
    // wanted.
    for (std::size_t i = 1; i < list.size(); ++i) std::swap(list[i], list[twin.randInt(unsigned(i + 1))]);
    const unsigned n = unsigned(list.size());
    // The reduction belongs to a position in the shuffled list. A mercenary drawn at position 1
    // with level 24 ends at 19, whichever type the shuffle put there.
    auto less = [&f](int p) { return p < 2 ? f.firstTwoLess : 0; };
    std::vector<ListEntry> members, offered;
    for (int i = 0; i < count; ++i) {
        int p = 0, level = 0;
        if (f.levelFirst) {
            level = base + int(twin.randInt(f.span));
            p = int(twin.randInt(n));
        } else {
            p = int(twin.randInt(n));
            level = base + int(twin.randInt(f.span));
        }
        // Members carry the value 100 for every family; the family's price appears only on its
        // offers.
        members.push_back({list[std::size_t(p)], level - less(p), 0, ownFaction, 100});
    }
    // Offers are drawn after all members, one level for each type in shuffled order, with no draw
    // for the type. Without offers nothing at all is drawn here.
    if (offers == ListOffers::withOffers)
        for (int p = 0; p < int(n); ++p)
            offered.push_back({list[std::size_t(p)], base + int(twin.randInt(f.span)) - less(p), 0, ownFaction, f.price});
    EXPECT_EQ(entries(g.members), members);
    EXPECT_EQ(entries(g.offers), offered);
    // Nothing else was drawn: both generators stand at the same place.
    EXPECT_EQ(rng.word(), twin.word());
}

const std::vector<Family>& families()
{
    // The mercenary line lists all five types, which holds only for a base above 20. The test
    // below therefore uses base 23 for every family.
    static const std::vector<Family> all = {
        {"cultists", addCultistMembers, {107, 108, 109}, 4, true, 400, 0},
        {"enslaved", addEnslavedMembers, {110, 111, 112, 113, 114, 115}, 3, true, 400, 0},
        {"apprentices", addApprenticeMembers, {135, 136}, 4, false, 500, 0},
        {"mercenaries", addMercenaryMembers, {130, 131, 132, 133, 134}, 4, false, 500, 5},
    };
    return all;
}

} // namespace

TEST(MemberLists, EachFamilyShufflesThenDrawsMembersThenOffersInItsOrder)
{
    for (const Family& f : families())
        for (unsigned seed : {1u, 2u, 77u}) {
            expectDrawOrder(f, 23, 6, ListOffers::withOffers, seed);
            expectDrawOrder(f, 23, 3, ListOffers::none, seed);
            // A count of 0 adds only the offers (the shuffle still draws).
            expectDrawOrder(f, 23, 0, ListOffers::withOffers, seed);
            // With neither members nor offers, both lists stay empty and only the draws of the
            // shuffle are left to compare.
            expectDrawOrder(f, 23, 0, ListOffers::none, seed);
        }
}

TEST(MemberLists, MercenaryTypesGrowWithTheBaseAndTheShuffleChoosesTheWeakerTwo)
{
    struct Case {
        int base;
        std::set<int> types;
    };
    // Bases 15 and 16 stand on either side of the first limit, and 21 is the first base that
    // brings in type 134.
    for (const Case& c : {Case{15, {130, 131}}, Case{16, {130, 131, 132, 133}}, Case{21, {130, 131, 132, 133, 134}}}) {
        SCOPED_TRACE("base " + std::to_string(c.base));
        std::set<std::set<int>> weakerPairs;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Group g = emptyGroup();
            Random rng = memberRandom(seed);
            addMercenaryMembers(g, rng, c.base, 8, ListOffers::withOffers);
            // One offer per type, in the shuffled order: the first two are
            // the weaker types.
            const std::vector<int> order = typesOf(g.offers);
            // Checked before order[0] and order[1] are read. The set comparison finds wrong types,
            // and the size check after it finds a type offered twice.
            ASSERT_EQ(std::set<int>(order.begin(), order.end()), c.types);
            ASSERT_EQ(order.size(), c.types.size());
            const std::set<int> weaker{order[0], order[1]};
            // A set ignores which of the two came first, so with only types 130 and 131 each seed
            // gives the same pair. With four or five types, 40 seeds must show at least two
            // different pairs.
            weakerPairs.insert(weaker);
            for (std::size_t p = 0; p < g.offers.size(); ++p) {
                const int low = p < 2 ? c.base - 5 : c.base;
                EXPECT_GE(g.offers[p].level, low);
                EXPECT_LE(g.offers[p].level, low + 3);
                EXPECT_EQ(g.offers[p].value, 500);
            }
            for (const GroupMember& m : g.members) {
                EXPECT_TRUE(c.types.count(m.type)) << m.type;
                // A member's type tells whether it is weaker, and the offers of the same group
                // supply that. At base 16 a weaker member has level 11 to 14 and another has 16 to
                // 19.
                const int low = weaker.count(m.type) ? c.base - 5 : c.base;
                EXPECT_GE(m.level, low) << m.type;
                EXPECT_LE(m.level, low + 3) << m.type;
            }
        }
        // With more than two types the weaker pair is not fixed.
        EXPECT_EQ(weakerPairs.size() > 1, c.types.size() > 2);
    }
}

TEST(MemberLists, BonesAreSkullsOrBonesOfLevelOneWithoutOffers)
{
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        Group g = emptyGroup();
        Random rng = memberRandom(seed), twin = memberRandom(seed);
        addBoneMembers(g, rng, 6);
        ASSERT_EQ(g.members.size(), 6u);
        EXPECT_TRUE(g.offers.empty());
        auto m = g.members.begin();
        for (int i = 0; i < 6; ++i, ++m) {
            // One draw of three values for each member: 2 gives type 445, while 0 and 1 give 446,
            // so 446 is twice as likely.
            EXPECT_EQ(m->type, twin.randInt(3) == 2 ? 445 : 446);
            EXPECT_EQ(m->level, 1);
            EXPECT_EQ(m->faction, ownFaction);
            seen.insert(m->type);
        }
        EXPECT_EQ(rng.word(), twin.word());
    }
    EXPECT_EQ(seen, (std::set<int>{445, 446}));
    // None asked for: nothing added and nothing drawn.
    Group g = emptyGroup();
    Random rng = memberRandom(3), twin = memberRandom(3);
    addBoneMembers(g, rng, 0);
    EXPECT_TRUE(g.members.empty());
    EXPECT_EQ(rng.word(), twin.word());
}

TEST(MemberLists, TownOffersChooseTheGuardsByTheGroupsId)
{
    // The part of the offers that does not depend on the id: types 5 to 17, one each at 500. They
    // come last in the list.
    const std::vector<ListEntry> folk = {
        {5, 3, 0, 15, 500},  {6, 2, 0, 15, 500},  {7, 3, 0, 15, 500},  {8, 3, 0, 15, 500},  {9, 2, 0, 15, 500},
        {10, 3, 0, 15, 500}, {11, 2, 0, 15, 500}, {12, 2, 0, 15, 500}, {13, 3, 0, 15, 500}, {14, 2, 0, 15, 500},
        {15, 3, 0, 15, 500}, {16, 2, 0, 15, 500}, {17, 2, 0, 15, 500},
    };
    struct Case {
        int id;
        ListEntry guard;
        std::vector<ListEntry> guardOffers;
        int merchantLevel;
    };
    // The id sets both the guard types and the levels: ids 1 and 2 use types 26 to 29, id 10 uses
    // 22 to 25. In each case the other three guard offers are 2 levels below the first and the
    // merchant is 5 below it, as 20, 18 and 15 for id 1.
    const std::vector<Case> cases = {
        {1, {26, 20, 0, 15, 100}, {{26, 20, 0, 15, 400}, {27, 18, 0, 15, 400}, {28, 18, 0, 15, 400}, {29, 18, 0, 15, 400}}, 15},
        {2, {26, 18, 0, 15, 100}, {{26, 18, 0, 15, 400}, {27, 16, 0, 15, 400}, {28, 16, 0, 15, 400}, {29, 16, 0, 15, 400}}, 13},
        {10, {22, 15, 0, 15, 100}, {{22, 15, 0, 15, 400}, {23, 13, 0, 15, 400}, {24, 13, 0, 15, 400}, {25, 13, 0, 15, 400}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        Group g = emptyGroup(c.id);
        addTownOffers(g);
        EXPECT_EQ(entries(g.members), std::vector<ListEntry>{c.guard});
        std::vector<ListEntry> offers = c.guardOffers;
        // Type 18 is offered four times with identical values, between the guards and the folk,
        // which makes 4 + 4 + 13 = 21 offers in all.
        for (int i = 0; i < 4; ++i) offers.push_back({18, c.merchantLevel, 0, 15, 400});
        offers.insert(offers.end(), folk.begin(), folk.end());
        EXPECT_EQ(entries(g.offers), offers);
    }
}

TEST(MemberLists, RefugeeOffersFollowTheTownsOwn)
{
    Group g = emptyGroup(4);
    addTownOffers(g);
    // Taken before the second call, so the refugees can be cut off the end without writing the
    // town's count into the test.
    const std::size_t townOffers = g.offers.size();
    addRefugeeOffers(g);
    // Must hold before the tail is copied, as the iterator arithmetic assumes the town's offers
    // are still in front and exactly four follow.
    ASSERT_EQ(g.offers.size(), townOffers + 4);
    const std::vector<ListEntry> all = entries(g.offers);
    const std::vector<ListEntry> refugees(all.begin() + long(townOffers), all.end());
    EXPECT_EQ(refugees, (std::vector<ListEntry>{{34, 2, 0, 15, 500}, {35, 3, 0, 15, 500}, {36, 2, 0, 15, 500},
                                            {37, 2, 0, 15, 500}}));
}
