// The mage tower: six floors whose stairs alternate ends, the book spots of
// the two lower floors, the remaps the floors keep, and the ten groups with
// their mercenary and apprentice lists.
#include "SiteFixture.h"

#include "map/Painting.h"
#include "sites/MageTower.h"

#include <gtest/gtest.h>

#include <set>

// A named namespace: its using-directive stays out of the other test files
// a unity build puts beside this one.
namespace magetowertest {

using namespace sitefixture;

TEST(MageTower, TheFloorsStackWithStairsAlternatingEnds)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        prepareWorld(game, seed);
        placeMageTowerAndMercenaries(game, *game.random());
        const MetaMap2& world = *game.worldMap();
        // Stops here if the world failed, as the floor checks below would only add noise.
        ASSERT_FALSE(world.failed());
        const unsigned up = towerStairsUpKind, down = towerStairsDownKind;
        // The chain is closed at both ends: level 17 leads down to level 0, and level 22 has no
        // way up.
        EXPECT_EQ(waysOf(game, 17), (std::vector<Way>{{down, 0}, {up, 18}}));
        EXPECT_EQ(waysOf(game, 18), (std::vector<Way>{{down, 17}, {up, 19}}));
        EXPECT_EQ(waysOf(game, 19), (std::vector<Way>{{down, 18}, {up, 20}}));
        EXPECT_EQ(waysOf(game, 20), (std::vector<Way>{{down, 19}, {up, 21}}));
        EXPECT_EQ(waysOf(game, 21), (std::vector<Way>{{down, 20}, {up, 22}}));
        EXPECT_EQ(waysOf(game, 22), (std::vector<Way>{{down, 21}}));
        for (int z = 17; z <= 22; ++z) {
            SCOPED_TRACE("level " + std::to_string(z));
            const SimpleMap& floor = *world.levelMap(z);
            EXPECT_EQ(floor.width(), 33u);
            EXPECT_EQ(floor.height(), 33u);
            // Both stairs on the middle column; on 17, 19 and 21 the way up
            // is at the bottom end, on 18 and 20 at the top.
            if (z == 22) continue;
            // The top floor was skipped because it has no up stairs to find. On the others y grows
            // towards the bottom, so on level 17, where z % 2 is 1, the way up must have the
            // larger y.
            const Coord u = findFirstTile(floor, int(up)), d = findFirstTile(floor, int(down));
            EXPECT_EQ(u.x, 16);
            EXPECT_EQ(d.x, 16);
            EXPECT_EQ(u.y > d.y, z % 2 == 1);
        }
    }
}

TEST(MageTower, TheBooksStandOnTheFirstTowerFloorCellAndItsMirror)
{
    for (unsigned seed = 1; seed <= 100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game;
        prepareWorld(game, seed);
        placeMageTowerAndMercenaries(game, *game.random());
        for (int z = 17; z <= 22; ++z) {
            const SimpleMap& floor = *game.worldMap()->levelMap(z);
            const std::vector<Coord> books = tagged(floor, 10);
            // Tag 10 belongs to levels 18 and 19 alone; the other four floors must not carry it.
            if (z != 18 && z != 19) {
                EXPECT_TRUE(books.empty()) << z;
                continue;
            }
            const Coord first = findFirstTile(floor, mercFloorKind);
            // Must stop the test on a wrong count, since both entries are indexed right after.
            ASSERT_EQ(books.size(), 2u) << z;
            EXPECT_EQ(books[0], first) << z;
            // The floor is 33 wide with columns 0 to 32, so mirroring across column 16 turns x
            // into 32 - x in the same row: a first cell at x 5 puts the second book at x 27.
            EXPECT_EQ(books[1], Coord(32 - first.x, first.y, 0)) << z;
            // The book spot is a tag on the cell, so the tile under it has to remain tower floor.
            for (Coord c : books) EXPECT_EQ(floor.get(c.x, c.y, 0), unsigned(mercFloorKind)) << z;
        }
    }
}

TEST(MageTower, TheFloorsBelowTheTopKeepTheTowerFloorRemap)
{
    Game game;
    prepareWorld(game, 4);
    placeMageTowerAndMercenaries(game, *game.random());
    for (int z = 17; z <= 21; ++z)
        EXPECT_EQ(game.worldMap()->levelMap(z)->remapTile(plainFloorKind), unsigned(mercFloorKind)) << z;
    // The top floor keeps no remap: each entry of its table must be 0, not just the one for plain
    // floor.
    for (int v : game.worldMap()->levelMap(22)->remapTable()) EXPECT_EQ(v, 0);
}

// The mercenary list of a group: one offer of each type of the family (130,
// 131; 132, 133 above base 15; 134 above 20) at 500, the first two offered
// types 5 levels weaker, and count members of those types, each as strong
// as its type's offer range.
void expectMercenaries(const Entries& members, std::size_t from, int count,
                       const Entries& offers, std::size_t offerFrom, int base)
{
    SCOPED_TRACE("mercenaries of base " + std::to_string(base));
    // The type list grows with the base: 15 gives two types, 17 gives four and 23 gives five. Both
    // limits are strict, so 15 and 20 still belong to the smaller lists.
    std::vector<int> family = {130, 131};
    if (base > 15) family.insert(family.end(), {132, 133});
    if (base > 20) family.push_back(134);
    // These two guards protect the indexing below. A failed ASSERT leaves only this helper, so the
    // caller carries on with the next family.
    ASSERT_LE(offerFrom + family.size(), offers.size());
    ASSERT_LE(from + std::size_t(count), members.size());
    std::multiset<int> offered;
    std::set<int> weak;
    for (std::size_t i = 0; i < family.size(); ++i) {
        const Entry& offer = offers[offerFrom + i];
        offered.insert(offer.type);
        // Weakness follows the position in the offer list, not the type. With base 17 the first
        // two offers have levels 12 to 15 and the rest 17 to 20, and the types found in those two
        // places are remembered for the members.
        const int low = i < 2 ? base - 5 : base;
        if (i < 2) weak.insert(offer.type);
        EXPECT_EQ(offer.value, 500);
        EXPECT_GE(offer.level, low);
        EXPECT_LE(offer.level, low + 3);
        EXPECT_EQ(offer.spot, 0);
        EXPECT_EQ(offer.faction, ownFaction);
    }
    // The draw shuffles the offers, so they are compared without order. A multiset still notices a
    // type offered twice in place of another.
    EXPECT_EQ(offered, std::multiset<int>(family.begin(), family.end()));
    for (int i = 0; i < count; ++i) {
        const Entry& member = members[from + std::size_t(i)];
        EXPECT_TRUE(offered.count(member.type)) << member.type;
        // A member has no position to go by, so its range comes from what the offers showed about
        // its type. That is why the offers are read first.
        const int low = weak.count(member.type) ? base - 5 : base;
        EXPECT_GE(member.level, low) << member.type;
        EXPECT_LE(member.level, low + 3) << member.type;
        EXPECT_EQ(member.spot, 0);
        EXPECT_EQ(member.faction, ownFaction);
    }
}

// The apprentices: 135 and 136 of levels base to base + 3, one offer each
// at 500.
void expectApprentices(const Entries& members, std::size_t from, int count,
                       const Entries& offers, std::size_t offerFrom, int base)
{
    SCOPED_TRACE("apprentices of base " + std::to_string(base));
    ASSERT_LE(offerFrom + 2, offers.size());
    ASSERT_LE(from + std::size_t(count), members.size());
    std::multiset<int> offered;
    for (std::size_t i = 0; i < 2; ++i) {
        const Entry& offer = offers[offerFrom + i];
        offered.insert(offer.type);
        EXPECT_EQ(offer.value, 500);
        EXPECT_GE(offer.level, base);
        EXPECT_LE(offer.level, base + 3);
    }
    // Either order is right for the two offers, but each type must appear exactly once.
    EXPECT_EQ(offered, (std::multiset<int>{135, 136}));
    for (int i = 0; i < count; ++i) {
        const Entry& member = members[from + std::size_t(i)];
        EXPECT_TRUE(member.type == 135 || member.type == 136) << member.type;
        EXPECT_GE(member.level, base);
        EXPECT_LE(member.level, base + 3);
    }
}

// A group's lists: the fixed members and offers first, then the families in
// the order drawn, and nothing after them.
struct Family {
    // Selects the checker in expectLists(): true for the mercenary types, false for the
    // apprentices.
    bool mercenary;
    // The count is that of the members only. A count of 0 still leaves a full set of offers, as
    // group 277 shows.
    int base, count;
};
// Walks both lists with one cursor each. The fixed entries must match exactly and in order; after
// them each family takes its stretch, checked by range because its types and levels are random.
void expectLists(const Group& g, const Entries& fixedMembers, const Entries& fixedOffers,
                 const std::vector<Family>& families)
{
    SCOPED_TRACE("lists of group " + std::to_string(g.id));
    const Entries members = membersOf(g);
    const Entries offers = offersOf(g);
    // The prefix copies below would run past the end of a shorter list, so the sizes are checked
    // first.
    ASSERT_GE(members.size(), fixedMembers.size());
    ASSERT_GE(offers.size(), fixedOffers.size());
    EXPECT_EQ(Entries(members.begin(), members.begin() + long(fixedMembers.size())), fixedMembers);
    EXPECT_EQ(Entries(offers.begin(), offers.begin() + long(fixedOffers.size())), fixedOffers);
    std::size_t mAt = fixedMembers.size(), oAt = fixedOffers.size();
    for (const Family& f : families) {
        if (f.mercenary) {
            expectMercenaries(members, mAt, f.count, offers, oAt, f.base);
            // The step has to equal the number of types expectMercenaries() expects for that base,
            // with the same limits at 15 and 20. If one changes without the other, the next family
            // is read from the wrong place.
            oAt += f.base > 20 ? 5 : f.base > 15 ? 4 : 2;
        } else {
            expectApprentices(members, mAt, f.count, offers, oAt, f.base);
            oAt += 2;
        }
        mAt += std::size_t(f.count);
    }
    // Both cursors must end exactly at the list ends, so a surplus entry fails even when
    // everything before it matched.
    EXPECT_EQ(members.size(), mAt);
    EXPECT_EQ(offers.size(), oAt);
}

TEST(MageTower, TheGroupsAreTheTowersTableAtEveryDifficulty)
{
    // Set over all 24 runs (three difficulties by eight seeds) to prove that both variants of the
    // top floor's list really occur.
    bool armour = false, bow = false;
    for (int difficulty : {1, 4, 7}) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE("difficulty " + std::to_string(difficulty) + ", seed " + std::to_string(seed));
            Game game;
            prepareWorld(game, seed, difficulty);
            placeMageTowerAndMercenaries(game, *game.random());
            // Levels written with + b below rise with the difficulty by 0, 2 or 5; the plain ones
            // are the same at each setting.
            const int b = game.difficultyBonus();
            EXPECT_EQ(b, difficulty == 7 ? 5 : difficulty == 4 ? 2 : 0);
            const Coord tower = game.regionGrid()->mageTower, nerauta = game.regionGrid()->nerauta, zero(0, 0, 0);
            const std::vector<ExpectedGroup> table = {
                {285, "Mercenaries", 5, groupEnvoy, -1, tower, "mage_envoy_to_sultan", 7, 3,
                 {m(130, 13), m(131, 13), m(132, 16), m(137, 25)}, {}},
                {275, "Mercenaries", 5, groupArmy, -1, tower, "mage_aggression", 29, 3, {}, {}, false},
                {277, "Black Knight", 5, groupArmy, -1, nerauta, "blackknight_appeared", 29, 3, {}, {}, false},
                {29, "Wizard Tower", 5, groupStronghold, -1, tower, "mage_aggression", 0, 4, {}, {}, false},
            };
            for (const ExpectedGroup& e : table) expectGroup(game, e);
            // Groups 30 to 35 sit on levels 17 to 22 one by one: id 33 gives 17 + 33 - 30 = 20.
            for (int id = 30; id <= 35; ++id)
                expectGroup(game, {id, "Magetower", 5, groupStronghold, 17 + id - 30, zero, "", 0, 10, {}, {}, false});

            const GroupTable& groups = *game.groups();
            // Base 15 is not above 15, so this group draws from types 130 and 131 alone and has
            // two offers.
            expectLists(*groups.byId(275), {m(130, 5)}, {}, {{true, 15, 3}});
            const Entry guard = m(132, 20), squire = m(133, 20);
            // Eight companions in pairs surround the one member of type 171. The family at base 20
            // has count 0, so it adds four offers and no members.
            expectLists(*groups.byId(277), {guard, squire, guard, squire, m(171, 45 + b), guard, squire, guard, squire},
                        {}, {{true, 20, 0}});
            expectLists(*groups.byId(29), {m(130, 10)}, {}, {{true, 10, 3}});
            expectLists(*groups.byId(30), {m(490, 10), m(490, 10), m(130, 13)}, {}, {{true, 17, 5}});
            // The difficulty changes the number of types here. With b at 0 the base is 20 and
            // gives four offers; with b at 2 it is 22 and type 134 joins as a fifth.
            expectLists(*groups.byId(31), {m(509, 15), m(490, 15), m(229, 15, 10, 0), m(230, 15, 10, 0), m(130, 15)},
                        {}, {{true, 20 + b, 7}});
            expectLists(*groups.byId(32), {m(509, 20), m(509, 20), m(393, 1), m(230, 15, 10, 0), m(231, 15, 10, 0)},
                        {}, {{true, 23 + b, 4}});
            // The mercenaries are drawn before the apprentices, and the order of the families in
            // this list has to follow that.
            expectLists(*groups.byId(33), {m(509, 25), m(491, 25), m(130, 16)}, {},
                        {{true, 25 + b, 4}, {false, 27 + b, 1}});
            expectLists(*groups.byId(34), {m(509, 25), m(509, 25), m(130, 16 + b), m(135, 27 + b)}, {},
                        {{true, 26 + b, 4}, {false, 27 + b, 2}});
            // The mage's floor: armour on offer or a shadow bow, never both.
            Entries mage = {m(509, 25), m(509, 25), m(491, 25), m(490, 25),
                                           m(491, 25), m(490, 25), m(130, 26), m(104, 51 + b)};
            Entries armours;
            const Group& top = *groups.byId(35);
            // The fixed offers come first, so type 199 in front means the armour was put on sale.
            // Otherwise the front is a mercenary offer of type 130 to 134, which cannot be
            // mistaken for it.
            if (top.offers.front().type == 199) {
                armour = true;
                armours = {o(199, 500, 20 + b), o(200, 500, 20 + b)};
            } else {
                bow = true;
                // The bow is the last fixed member, ahead of the drawn families, so it has to be
                // appended before expectLists() counts the fixed part.
                mage.push_back(m(472, 1));
            }
            expectLists(top, mage, armours, {{true, 26 + b, 4}, {false, 27 + b, 4}});
        }
    }
    EXPECT_TRUE(armour && bow);
}

} // namespace magetowertest
