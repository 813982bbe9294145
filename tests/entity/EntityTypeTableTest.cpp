// The built table checked against the game's own lists: ids, order, prices,
// attributes, and every per-type setting as a second, independent listing.
#include "BuiltTypeTable.h"

#include "core/TextCatalogue.h"
#include "entity/ConversationScripts.h"
#include "entity/EntityType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Turns ranges with both ends included into a set, so {5, 17} gives 13 ids and a single id is
// written {40, 40}. Overlapping ranges merge silently, which is why the lists below are also
// checked by their size or for repeats.
std::set<int> expand(const Ranges& ranges)
{
    std::set<int> out;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i) out.insert(i);
    return out;
}

// Probes past the last valid id, 540, up to 599, so a type registered too high appears as an extra
// id in the comparisons.
std::set<int> registeredIds()
{
    std::set<int> ids;
    for (int id = 0; id < 600; ++id)
        if (typeById(unsigned(id))) ids.insert(id);
    return ids;
}

// Makes sure the table exists before each test. All tests read the same global table, so a test
// that writes must leave every real record as it found it.
class BuiltTable : public ::testing::Test {
protected:
    void SetUp() override { useBuiltTypeTable(); }
    // A missing id is reported as a failure but answered with a blank record, so the loops over
    // many ids can go on and report the rest. The blank is static because a reference to it is
    // returned.
    static const EntityType& rec(int id)
    {
        const EntityType* t = typeById(unsigned(id));
        static const EntityType none;
        EXPECT_NE(t, nullptr) << id;
        return t ? *t : none;
    }
};

TEST_F(BuiltTable, RegistersExactlyTheGamesIds)
{
    // The ids with no type. Everything else from 0 to 540 must be registered: 541 ids less these
    // 79 leave 462.
    const std::set<int> free = expand({{0, 1}, {40, 40}, {44, 44}, {82, 82}, {93, 95}, {129, 129}, {164, 164},
                                       {221, 222}, {232, 233}, {235, 238}, {240, 241}, {252, 256}, {258, 259},
                                       {269, 288}, {327, 329}, {387, 387}, {391, 391}, {406, 406}, {408, 408},
                                       {436, 436}, {447, 449}, {473, 489}, {493, 493}, {515, 516}, {522, 522}});
    std::set<int> expected;
    for (int id = 0; id <= 540; ++id)
        if (!free.count(id)) expected.insert(id);
    // Tests the list above rather than the table, so a mistyped range is told apart from a wrong
    // registration.
    EXPECT_EQ(expected.size(), 462u);
    EXPECT_EQ(registeredIds(), expected);
    EXPECT_EQ(entityTypeTable().size(), 541u);
    for (int id = 0; id <= 540; ++id)
        if (free.count(id)) {
            // A free id still has a slot in the table; an id field of 0 marks it as unused.
            EXPECT_EQ(entityTypeTable()[unsigned(id)].id, 0) << id;
        }
}

TEST_F(BuiltTable, RegistrationOrderFollowsTheRows)
{
    const std::vector<int>& order = typeRegistrationOrder();
    ASSERT_EQ(order.size(), 462u);
    // A set drops repeats, so together with the size check above this shows 462 different ids.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 462u) << "an id was registered twice";
    // People first (rows 1..114), then creatures (115..232), items
    // (233..405) and fixtures (406..462).
    const std::vector<std::pair<unsigned, int>> marks = {
        {0, 2},     {1, 523},   {18, 540},  {19, 3},    {113, 171}, {114, 124}, {231, 210},
        {232, 462}, {233, 295}, {404, 445}, {405, 223}, {461, 521},
    };
    // The marks hold zero-based positions, while the message and the row numbers count from 1:
    // position 113 is row 114, the last of the people, and 114 begins the creatures. Both sides of
    // each border are pinned, so a row moved across one is noticed.
    for (auto [index, id] : marks) EXPECT_EQ(order[index], id) << "row " << index + 1;
    for (unsigned i = 0; i < order.size(); ++i) {
        // Positions 232 to 404 are rows 233 to 405, which makes 173 items. Fixtures after them
        // count as creatures in the kind field, just like people.
        bool itemRow = i >= 232 && i < 405;
        EXPECT_EQ(rec(order[i]).kind, itemRow ? kindItem : kindCreature) << order[i];
    }
}

TEST_F(BuiltTable, LookUpsOutsideTheTableAnswerNeutrally)
{
    EXPECT_EQ(typeById(0), nullptr);
    EXPECT_EQ(typeById(40), nullptr);
    EXPECT_EQ(typeById(541), nullptr);
    // -1 becomes the largest unsigned value, so negative ids are caught by the same upper limit as
    // 541.
    EXPECT_EQ(typeById(unsigned(-1)), nullptr);
    ASSERT_NE(typeById(2), nullptr);
    EXPECT_EQ(typeById(2)->name, "Hero");
    EXPECT_EQ(typeName(541), "");
    EXPECT_EQ(typeName(-1), "");
    EXPECT_EQ(typeCategory(600), 0);

    // Ids past the last slot never grow the table or land in it.
    EXPECT_EQ(registerType("x.png", 541, "Beyond", 5, 0), nullptr);
    EXPECT_EQ(registerType("x.png", -3, "Below", 5, 0), nullptr);
    // typeSlot hands out something writable even for an impossible id. The write must land outside
    // the table, which the unchanged size and the null lookup below confirm.
    typeSlot(100000).name = "scratch";
    assignType(9999, rec(2));
    EXPECT_EQ(entityTypeTable().size(), 541u);
    EXPECT_EQ(typeById(100000), nullptr);
}

TEST_F(BuiltTable, SecondBuildChangesNothing)
{
    std::vector<std::pair<std::string, unsigned>> before;
    // Price and picture are folded into one number per slot, enough to notice a change. Slots of
    // free ids are included, so a second build may not fill them either.
    for (const EntityType& t : entityTypeTable()) before.emplace_back(t.name, t.price.value() + unsigned(t.image));
    TypeBuilderState state = typeBuilderState();
    // Tables are built once per process. A build that ran its rows again could pick other pictures
    // for the coin-flip rows, move the builder's outfit group on and lengthen the registration
    // order.
    buildTypeTable();
    ASSERT_EQ(entityTypeTable().size(), before.size());
    for (unsigned i = 0; i < before.size(); ++i) {
        EXPECT_EQ(entityTypeTable()[i].name, before[i].first);
        EXPECT_EQ(entityTypeTable()[i].price.value() + unsigned(entityTypeTable()[i].image), before[i].second);
    }
    EXPECT_EQ(typeBuilderState().currentOutfitGroup, state.currentOutfitGroup);
    EXPECT_EQ(typeRegistrationOrder().size(), 462u);
}

TEST_F(BuiltTable, PricesOfNamedTypes)
{
    // Covers computed prices as well as set ones. Guard, Wolf and Trap are level 5 without a
    // category, which gives 5 + 20 + 4 * 25 / 5 = 45.
    const struct { int id; const char* name; unsigned price; } cases[] = {
        {295, "Crude sword", 84},
        {309, "Knife", 75},
        {346, "Pirate hat", 41},
        {409, "Potion of Healing", 110},
        {394, "Scroll of Magicbolt", 66},
        {450, "Recipe: Strength", 92},
        {289, "Bottle of water", 20},
        {437, "Quartz", 95},
        {471, "Chiran ore", 4595},
        {462, "Heart", 2525},
        {425, "Enslaved Tongue", 5},
        {293, "Fried Tentacles", 10},
        {445, "Skull", 5},
        {446, "Bone", 5},
        {22, "Guard", 45},
        {61, "Wolf", 45},
        {242, "Trap", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rec(c.id).name, c.name);
        EXPECT_EQ(rec(c.id).price.value(), c.price);
        // Stops before the next line would read through a null pointer.
        ASSERT_NE(typePrice(c.id), nullptr);
        EXPECT_EQ(typePrice(c.id)->value(), c.price);
    }
}

TEST(TypePriceRule, LevelAndCategory)
{
    // The price is level + base price of the category + 4 * level * level / 5, rounded down. Level
    // 6 in category 1 gives 6 + 50 + 28 = 84, and level 25 in category 4 gives 25 + 60 + 500 =
    // 585. 900 is no real type, so no price tied to an id gets in the way.
    EXPECT_EQ(typePriceFor(900, 1, 0), 21u);
    EXPECT_EQ(typePriceFor(900, 6, 1), 84u);
    EXPECT_EQ(typePriceFor(900, 25, 4), 585u);
    EXPECT_EQ(typePriceFor(900, 75, 0), 4595u);
    // Some ids have a set price that overrides the rule. Level 40 in category 9 would otherwise
    // come to 40 + 15 + 1280 = 1335.
    EXPECT_EQ(typePriceFor(293, 40, 9), 10u);
    // Every level in use agrees with the integer form of the rule.
    for (unsigned l = 1; l <= 75; ++l) EXPECT_EQ(typePriceFor(900, l, 2), l + 20 + 4 * l * l / 5) << l;
    // Several categories share the base of 20, among them -1, so types without a special base
    // still get a price.
    const std::map<int, unsigned> bases = {{0, 20}, {1, 50}, {2, 20}, {3, 40},  {4, 60},  {9, 15},  {10, 20},
                                           {11, 20}, {18, 10}, {20, 33}, {21, 70}, {22, 5}, {23, 20}, {-1, 20}};
    for (auto [category, base] : bases) EXPECT_EQ(categoryBasePrice(category), base) << category;
}

// Expected attack and defence vectors: every stored entry, zeros included.
struct AttributeCase {
    int id;
    // Maps a damage type to its value. Using a map lets each case list its values in any order and
    // leave out the gaps.
    std::map<unsigned, int> attack;
    std::map<unsigned, int> defence;
};

// Builds the vector a profile would hold after the same writes: as long as the highest index
// needs, with zeros in the gaps. {0: 50, 3: 10, 6: 35} becomes 50, 0, 0, 10, 0, 0, 35, and an
// empty map stays an empty vector.
std::vector<int> asVector(const std::map<unsigned, int>& m)
{
    std::vector<int> v;
    if (m.empty()) return v;
    // The last key of a map is its largest, so one more than that is the length.
    v.resize(m.rbegin()->first + 1);
    for (auto [i, x] : m) v[i] = x;
    return v;
}

TEST_F(BuiltTable, AttributesOfNamedTypes)
{
    const AttributeCase cases[] = {
        {61, {{0, 50}, {6, 35}, {3, 10}}, {}},                                       // Wolf
        {104, {{0, 25}, {12, 25}}, {{12, 35}, {0, 75}}},                             // Mage
        {103, {{0, 40}, {1, 40}}, {{12, 35}, {0, 75}}},                              // Shaman
        {102, {{0, 10}, {12, 45}, {13, 35}}, {{12, 35}, {0, 75}}},                   // Necromancer
        {90, {{0, 50}, {6, 35}, {3, 10}}, {{19, 75}}},                               // Tentaclemonster
        {187, {{0, 50}, {9, 35}, {12, 10}}, {{9, 25}, {12, 10}, {0, 10}}},           // Elemental
        {295, {{0, 60}, {2, 42}, {3, 12}}, {}},                                      // Crude sword
        {309, {{0, 40}, {3, 10}, {5, 35}}, {}},                                      // Knife
        {325, {{0, 72}, {3, 180}}, {}},                                              // Longbow
        {360, {}, {{0, 10}, {6, 10}, {1, 10}}},                                      // Jacket
        {363, {}, {{0, 72}, {1, 36}, {3, 36}}},                                      // Byrnie
        {369, {{12, -14}}, {{0, 56}, {2, 28}, {4, 28}, {5, 28}, {19, -42}}},         // Breastplate
        {463, {}, {{0, 6}, {19, -78}}},                                              // Crown
        {352, {{12, 6}}, {{0, 24}, {12, 18}}},                                       // Mage Cap
        {464, {}, {{0, 6}, {19, -38}, {13, 190}}},                                   // Diadem
        {349, {}, {{19, -2}, {0, 12}}},                                              // Cap
        {344, {}, {{0, 72}, {19, -12}, {4, 24}}},                                    // Scutum
        {376, {{12, 12}}, {{0, 16}, {13, 16}, {12, 16}, {19, -36}}},                 // Purple Robe
        {380, {}, {{0, 138}, {19, 125}}},                                            // Stealth Coat
        {242, {}, {{19, 75}}},                                                       // Trap
        {243, {}, {}},                                                               // Trap picture
        {62, {}, {}},                                                                // Wolf picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const DamageProfile& p = rec(c.id).attributes;
        // Whole vectors are compared, so a stray zero at the end fails as well as a wrong value.
        // The two picture types at the end of the list must have nothing stored at all.
        EXPECT_EQ(p.attackValues, asVector(c.attack));
        EXPECT_EQ(p.defenceValues, asVector(c.defence));
    }
}

TEST_F(BuiltTable, WolfAndItsPicture)
{
    const EntityType& wolf = rec(61);
    EXPECT_EQ(wolf.actionDelay, 50u);
    // Order and repeats belong to the list: code 30 appears twice on purpose and must not be
    // merged.
    EXPECT_EQ(wolf.behaviours, (std::vector<int>{8, 10, 15, 23, 30, 30, 2}));
    EXPECT_EQ(wolf.milestones.ids, (std::vector<int>{5, 20, 6, 21, 7, 22}));
    EXPECT_EQ(wolf.soundCue, 40);
    // The picture type shares the wolf's name but takes none of its tuning: the delay is back at
    // 100 and both lists are empty. Settings of one row must not leak into the next.
    const EntityType& picture = rec(62);
    EXPECT_EQ(picture.actionDelay, 100u);
    EXPECT_TRUE(picture.behaviours.empty());
    EXPECT_TRUE(picture.milestones.empty());
    EXPECT_EQ(picture.name, "Wolf");
}

// Behaviour lists as the game lists them per type; every other type has none.
TEST_F(BuiltTable, BehaviourListsOfEveryType)
{
    // The two longest groups of types share these lists, so they are named once and reused below.
    const std::vector<int> townsfolk = {10, 30, 30, 20, 15, 30, 30, 30, 23, 2};
    const std::vector<int> guard = {10, 11, 15, 23, 30, 30, 2};
    const std::vector<std::pair<Ranges, std::vector<int>>> lists = {
        {{{158, 163}, {165, 165}}, {10, 19, 21}},
        {{{5, 17}, {18, 21}, {33, 37}, {41, 43}, {48, 48}, {53, 54}, {57, 59}, {149, 152}, {172, 175}, {185, 186}},
         townsfolk},
        {{{22, 29}, {45, 47}, {49, 52}, {55, 56}, {63, 63}, {67, 67}, {73, 73}, {75, 75}, {77, 77}, {79, 79},
          {110, 115}, {118, 118}, {120, 120}, {143, 148}, {171, 171}, {182, 184}},
         guard},
        {{{87, 89}, {177, 181}}, {10, 11, 34, 15, 23, 30, 30, 2}},
        {{{38, 38}, {166, 170}}, {10, 11, 15, 23, 28}},
        {{{4, 4}}, {71}},
        {{{31, 32}}, {10, 21, 31, 32}},
        {{{60, 60}}, {33, 10, 30, 30, 2}},
        {{{154, 154}}, {3}},
        {{{155, 157}, {266, 266}}, {4}},
        {{{176, 176}}, {68}},
        {{{124, 128}}, {27, 10, 34, 37, 11, 15, 23, 30, 2}},
        {{{135, 137}, {122, 123}}, {10, 38, 41, 40, 15, 23, 30, 2}},
        {{{130, 134}}, {7, 27, 10, 34, 44, 11, 15, 23, 30, 2}},
        {{{138, 140}}, {65, 10, 11, 15, 23, 30, 30, 2}},
        {{{141, 141}}, {10, 35, 42, 11, 15, 23, 30, 2}},
        {{{107, 109}, {116, 117}}, {7, 66, 56, 10, 27, 11, 43, 36, 15, 23, 30, 30, 2}},
        {{{61, 61}, {65, 65}, {69, 69}}, {8, 10, 15, 23, 30, 30, 2}},
        {{{71, 72}, {267, 267}}, {9, 10, 15, 23, 30, 30, 2}},
        {{{84, 86}}, {27, 10, 16, 22, 22, 30, 1}},
        {{{81, 81}, {83, 83}}, {19, 58, 30, 2}},
        {{{96, 96}, {98, 98}, {100, 100}}, {10, 59, 30, 19, 30, 2}},
        {{{90, 90}}, {10, 55, 23}},
        {{{102, 102}}, {67, 50, 10, 35, 36, 21, 1}},
        {{{103, 103}}, {10, 34, 37, 40, 11, 15, 23, 30, 2}},
        {{{104, 104}}, {69, 10, 38, 41, 34, 43, 40, 23, 30, 2}},
        {{{105, 105}}, {60}},
        {{{187, 188}}, {63, 10, 15, 21, 30, 30, 1}},
        {{{189, 190}}, {10, 15, 23, 47}},
        {{{191, 192}}, {51, 10, 37, 37, 37, 23, 30, 30, 2}},
        {{{193, 194}}, {48, 10, 15, 42, 23, 2}},
        {{{195, 196}}, {10, 45, 15, 23, 30, 30, 2}},
        {{{197, 198}}, {10, 44, 44, 30, 15, 23, 2}},
        {{{199, 200}}, {7, 10, 44, 36, 15, 23, 2}},
        {{{268, 268}}, {7, 70, 10, 44, 34, 34, 30, 15, 23}},
        {{{201, 202}}, {43, 10, 49, 23, 2}},
        {{{211, 211}}, {10, 53, 23}},
        {{{212, 213}, {218, 218}}, {54}},
        {{{214, 214}}, {10, 52, 23}},
        {{{219, 219}}, {10, 57, 16, 23}},
        {{{239, 239}}, {64}},
        {{{257, 257}}, {61}},
    };
    std::map<int, std::vector<int>> expected;
    for (const auto& [ranges, codes] : lists)
        for (int id : expand(ranges)) {
            // Each type may appear in one row only; otherwise the later row would silently replace
            // the earlier one and hide a slip in the listing.
            EXPECT_FALSE(expected.count(id)) << "listed twice: " << id;
            expected[id] = codes;
        }
    // Walks all registered types, not just the listed ones, so a type that should have no
    // behaviours but got some fails too.
    for (int id : registeredIds()) {
        auto it = expected.find(id);
        EXPECT_EQ(rec(id).behaviours, it == expected.end() ? std::vector<int>() : it->second) << id;
    }
}

TEST_F(BuiltTable, MilestoneListsOfEveryType)
{
    // The groups follow the kind of creature, not the id: 103 shares its list with 124 to 127,
    // while 102, 104 and 105 share theirs with 135 to 137. Types that are not listed must have no
    // milestones.
    const std::vector<std::pair<Ranges, std::vector<int>>> lists = {
        {{{124, 127}, {103, 103}}, {11, 41, 12, 42, 13, 43}},
        {{{128, 128}}, {11, 44, 12, 45, 13, 46}},
        {{{87, 90}}, {11, 32, 12, 33, 13, 34}},
        {{{130, 134}}, {2, 35, 3, 36, 4, 37}},
        {{{135, 137}, {102, 102}, {104, 105}}, {2, 47, 3, 48, 4, 49}},
        {{{107, 109}, {116, 117}}, {2, 50, 3, 51, 4, 52}},
        {{{110, 115}, {122, 123}, {118, 118}, {120, 120}}, {2, 53, 3, 54, 4, 55}},
        {{{143, 148}}, {2, 56, 3, 57, 4, 58}},
        {{{138, 141}}, {8, 38, 9, 39, 10, 40}},
        {{{63, 63}, {67, 67}}, {5, 17, 6, 18, 7, 19}},
        {{{61, 61}, {65, 65}, {69, 69}}, {5, 20, 6, 21, 7, 22}},
        {{{71, 72}, {267, 267}}, {5, 23, 6, 24, 7, 25}},
        {{{73, 73}, {75, 75}, {77, 77}, {79, 79}}, {5, 26, 6, 27, 7, 28}},
        {{{84, 86}}, {5, 29, 6, 30, 7, 31}},
        {{{193, 194}}, {14, 59, 15, 60, 16, 61}},
        {{{191, 192}, {211, 211}, {214, 214}, {219, 219}}, {14, 62, 15, 63, 16, 64}},
        {{{195, 198}}, {14, 65, 15, 66, 16, 67}},
        {{{189, 190}, {199, 202}, {268, 268}}, {14, 68, 15, 69, 16, 70}},
    };
    std::map<int, std::vector<int>> expected;
    for (const auto& [ranges, ids] : lists)
        for (int id : expand(ranges)) expected[id] = ids;
    for (int id : registeredIds()) {
        auto it = expected.find(id);
        EXPECT_EQ(rec(id).milestones.ids, it == expected.end() ? std::vector<int>() : it->second) << id;
    }
}

TEST_F(BuiltTable, KindCategoryOutfitAndCarriableOfEveryType)
{
    // Written out by id, independent of the row positions used in the order test; both come to 173
    // items.
    const std::set<int> items =
        expand({{289, 326}, {330, 386}, {388, 390}, {392, 405}, {407, 407}, {409, 435}, {437, 446}, {450, 472}});
    const std::set<int> keptOutOfPicks =
        expand({{293, 294}, {301, 301}, {308, 308}, {334, 334}, {344, 344}, {348, 348}, {368, 368}, {379, 379},
                {381, 386}, {388, 390}, {392, 393}, {407, 407}, {419, 420}, {423, 426}, {435, 435}, {443, 443},
                {458, 459}, {461, 464}, {467, 472}});
    // The sizes catch a mistyped range in the two lists before the table is blamed for it.
    EXPECT_EQ(items.size(), 173u);
    EXPECT_EQ(keptOutOfPicks.size(), 41u);
    const std::vector<std::pair<int, Ranges>> outfit = {
        {0, {{19, 21}, {170, 171}}}, {7, {{18, 18}}},    {8, {{110, 115}, {122, 123}}},
        {9, {{58, 60}}},             {10, {{53, 53}}},   {11, {{48, 48}}},
        {12, {{185, 185}}},          {13, {{175, 175}}}, {14, {{45, 47}}},
        {15, {{87, 89}}},            {16, {{143, 148}}}, {17, {{22, 29}}},
        {18, {{41, 42}}},            {19, {{43, 43}}},   {20, {{90, 92}}},
        {21, {{124, 128}}},          {22, {{130, 134}}}, {23, {{138, 140}}},
        {24, {{107, 109}, {116, 117}}}, {25, {{177, 184}}}, {26, {{166, 169}}},
    };
    // Types missing from the outfit list belong to group 2, which the check in the loop supplies
    // as the default.
    std::map<int, int> groups;
    for (const auto& [g, ranges] : outfit)
        for (int id : expand(ranges)) groups[id] = g;
    for (int id : registeredIds()) {
        SCOPED_TRACE(id);
        const EntityType& t = rec(id);
        bool item = items.count(id) > 0;
        EXPECT_EQ(t.kind, item ? kindItem : kindCreature);
        // The flag is 1 only for an item that is not on the kept-out list: 295 gives 1, 301 gives
        // 0, and every creature gives 0.
        EXPECT_EQ(t.carriable, item && !keptOutOfPicks.count(id) ? 1 : 0);
        EXPECT_EQ(t.outfitGroup, groups.count(id) ? groups[id] : 2);
        if (!item) {
            EXPECT_EQ(t.category, categoryNone);
            // Creatures all carry level 5 in the table, which is why the named ones in the price
            // test all cost 45.
            EXPECT_EQ(t.level, 5u);
        }
        EXPECT_TRUE(t.description.empty());
    }
    // Category counts of the items.
    std::map<int, int> perCategory;
    // The twelve counts below add up to 173, so every item is covered, including the six of
    // category 0.
    for (int id : items) ++perCategory[rec(id).category];
    const std::map<int, int> counts = {{1, 41}, {2, 11}, {3, 20}, {4, 26}, {9, 7}, {10, 15},
                                       {11, 12}, {18, 11}, {20, 11}, {21, 6}, {22, 7}, {0, 6}};
    EXPECT_EQ(perCategory, counts);
}

TEST_F(BuiltTable, TuningFieldsOfEveryType)
{
    // Types that act at a delay of 50; all others have 100. The maps after it work the same way:
    // an id that is not listed must hold the default, here 0.
    const std::set<int> quick = {61, 63, 65, 67, 69, 71, 72, 267};
    const std::map<int, int> warmth = {{360, 15}, {361, 15}, {373, 15}, {376, 15}, {377, 15}, {378, 15},
                                       {374, 30}, {375, 30}, {362, 10}, {363, 10}, {364, 10}, {365, 10},
                                       {367, 10}, {368, 10}, {369, 10}, {370, 10}, {380, 10}, {366, 13},
                                       {371, 17}, {372, 17}, {379, 35}};
    const std::map<int, int> cues = {{63, 39}, {61, 40}, {69, 40}, {71, 41}, {72, 41}, {90, 42},
                                     {73, 43}, {75, 43}, {84, 44}, {85, 44}, {86, 44}, {219, 60},
                                     {65, 61}, {67, 61}, {77, 61}, {79, 61}, {267, 61}};
    const std::map<int, int> effects = {
        {407, 14}, {394, 1},  {395, 2},  {397, 3},  {398, 4},  {399, 5},  {400, 6},  {401, 7},
        {402, 8},  {403, 9},  {404, 10}, {405, 11}, {396, 15}, {411, 17}, {414, 18}, {413, 19},
        {409, 20}, {410, 21}, {416, 22}, {412, 23}, {415, 24}, {417, 25}, {418, 26}, {421, 27},
        {419, 28}, {420, 29}, {422, 30}, {423, 32}};
    for (int id : registeredIds()) {
        SCOPED_TRACE(id);
        const EntityType& t = rec(id);
        EXPECT_EQ(t.actionDelay, quick.count(id) ? 50u : 100u);
        EXPECT_EQ(t.warmth, warmth.count(id) ? warmth.at(id) : 0);
        EXPECT_EQ(t.soundCue, cues.count(id) ? cues.at(id) : 0);
        auto e = effects.find(id);
        // The whole record is compared. Even a type without a use effect carries 20 turns,
        // strength 100 and the source (-1, -1, 0); just its kind is 0.
        EXPECT_EQ(t.useEffect, EffectRecord(e == effects.end() ? 0 : e->second, 20, 100, Coord(-1, -1, 0)));
        EXPECT_EQ(t.extra1, id == 242 || id == 247 ? 4 : 0);
    }
}

TEST_F(BuiltTable, ConversationScripts)
{
    // Every type that can be talked to. The check runs in both directions, so a script on an
    // unlisted type fails like a missing one.
    const std::set<int> talking =
        expand({{4, 17}, {22, 39}, {41, 43}, {45, 47}, {49, 52}, {54, 60}, {149, 154}, {158, 163}, {165, 170},
                {172, 174}, {176, 176}, {182, 184}, {186, 186}, {203, 207}, {220, 220}, {223, 231}, {234, 234},
                {264, 264}});
    EXPECT_EQ(talking.size(), 92u);
    std::set<ConversationScript> distinct;
    for (int id : registeredIds()) {
        ConversationScript s = typeTalkFunction(id);
        EXPECT_EQ(s != nullptr, talking.count(id) > 0) << id;
        if (s) distinct.insert(s);
    }
    // 92 talking types use 76 different scripts, so some are shared. Scripts are compared by
    // identity, which also shows that sharing is real and not a set of equal copies.
    EXPECT_EQ(distinct.size(), 76u);
    // Shared scripts: the guards of the towns and of the sultan, the
    // advisors, the two witches.
    for (int id : {23, 29, 182, 184}) EXPECT_EQ(typeTalkFunction(id), typeTalkFunction(22)) << id;
    for (int id : {159, 163}) EXPECT_EQ(typeTalkFunction(id), typeTalkFunction(158)) << id;
    EXPECT_EQ(typeTalkFunction(59), typeTalkFunction(58));
    EXPECT_NE(typeTalkFunction(60), typeTalkFunction(58));
    // A script can be turned back into its key. A shared script answers with a key of its own, one
    // used by a single type with that type's id, such as 165.
    EXPECT_EQ(conversationScriptKey(typeTalkFunction(22)), guardsScriptKey);
    EXPECT_EQ(conversationScriptKey(typeTalkFunction(165)), 165);
    for (int id : {18, 19, 20, 21, 3, 2}) EXPECT_EQ(typeTalkFunction(id), nullptr) << id;
}

TEST(ConversationScriptHook, ScriptsForwardTheirKeyToTheTextSource)
{
    ConversationScript s = conversationScriptFor(207);
    ASSERT_NE(s, nullptr);
    // A script carries its key and passes it on together with the two arguments. The script was
    // fetched before the source is replaced below and still gives the new text, so the source is
    // looked up at each call.
    EXPECT_EQ(s(1, 2), conversationText(207, 1, 2)) << "the catalogue's text until a source replaces it";
    setConversationTextSource([](int key, int node, int part) {
        return std::to_string(key) + "/" + std::to_string(node) + "/" + std::to_string(part);
    });
    EXPECT_EQ(s(1, 2), "207/1/2");
    // Keys of shared scripts lie beyond the type ids: this one is 543, while the last type is 540.
    EXPECT_EQ(conversationScriptFor(witchesScriptKey)(0, 0), "543/0/0");
    // The text source is shared by the whole process. Passing null ends the replacement, so later
    // tests do not read made-up text.
    setConversationTextSource(nullptr);
    // Keys are valid from 0 up to one below the count, and both neighbours of that range give
    // null. The reverse lookup answers null with -1.
    EXPECT_EQ(conversationScriptFor(-1), nullptr);
    EXPECT_EQ(conversationScriptFor(conversationScriptKeyCount), nullptr);
    EXPECT_EQ(conversationScriptKey(nullptr), -1);
}

TEST_F(BuiltTable, ImagesNamedByTheTable)
{
    const std::vector<std::string>& files = typeImageFiles();
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size()) << "listed twice";
    EXPECT_EQ(files.size(), 441u);
    // Samples from different folders, including pictures that no type needs to be showing, such as
    // the second choice of a coin-flip row.
    for (const char* f : {"dinge/items01.png", "personen/soeldner01.png", "personen/soeldner05.png",
                          "personen/soeldner02.png", "personen/soeldner06.png", "personen/blutbaumteil05.png",
                          "personen/alphaarmor01_spell02.png", "div/health02.png", "ingr/schaedel02.png",
                          "potions/rezept07a.png", "chests/orkzelt05.png", "dinge/schutt05.png"})
        EXPECT_NE(std::find(files.begin(), files.end(), f), files.end()) << f;
    // Every registered type shows a picture that the list names.
    std::set<ImageHandle> listed;
    // The loader gives 0 for a file it was not asked for, so a listed but unloaded file would put
    // 0 into this set. That is why the loop also checks that no type's own handle is 0.
    for (const auto& f : files) listed.insert(testImageHandle(f));
    for (int id : registeredIds()) {
        EXPECT_NE(rec(id).image, 0) << id;
        EXPECT_TRUE(listed.count(rec(id).image)) << id;
    }
}

TEST_F(BuiltTable, IconsAndVariants)
{
    const ImageHandle shared = testImageHandle("dinge/items01.png");
    ASSERT_NE(shared, 0);
    // Items that have no alternative picture. All other items share one icon sheet, and creatures
    // have none.
    const std::set<int> ownIconOnly = expand({{424, 435}, {437, 446}, {468, 469}, {471, 471}});
    for (int id : registeredIds()) {
        bool item = rec(id).kind == kindItem;
        EXPECT_EQ(rec(id).altImage, item && !ownIconOnly.count(id) ? shared : 0) << id;
    }
    EXPECT_EQ(typeIcon(295), shared);
    // Type 437 is on the list above, so its icon is a picture of its own instead of the shared
    // sheet.
    EXPECT_EQ(typeIcon(437), testImageHandle("ingr/kristall02.png"));
    EXPECT_EQ(typeImage(409), testImageHandle("potions/potion09.png"));

    std::vector<ImageHandle> tree = {testImageHandle("personen/blutbaum02.png")};
    // The whole tree comes first and its five parts follow, so variant 5 is part 05 and variant 0
    // the full picture.
    for (int i = 1; i <= 5; ++i) tree.push_back(testImageHandle("personen/blutbaumteil0" + std::to_string(i) + ".png"));
    EXPECT_EQ(rec(105).imageVariants, tree);
    EXPECT_EQ(typeImageVariant(105, 5), testImageHandle("personen/blutbaumteil05.png"));
    EXPECT_EQ(rec(268).imageVariants.size(), 2u);
    int withVariants = 0;
    // Adds 1 for each type that has variants. The total of 2 shows that no type besides 105 and
    // 268 has any.
    for (int id : registeredIds()) withVariants += !rec(id).imageVariants.empty();
    EXPECT_EQ(withVariants, 2);

    // The coin-flip rows show one of their two pictures.
    for (auto [id, a, b] : {std::tuple{130, "personen/soeldner01.png", "personen/soeldner05.png"},
                            std::tuple{132, "personen/soeldner02.png", "personen/soeldner06.png"}}) {
        // Which of the two was picked can differ between runs, so either is accepted. Type 131
        // sits between the two rows and has a fixed picture.
        ImageHandle h = rec(id).image;
        EXPECT_TRUE(h == testImageHandle(a) || h == testImageHandle(b)) << id;
    }
    EXPECT_EQ(rec(131).image, testImageHandle("personen/soeldner04.png"));
}

TEST_F(BuiltTable, MerchantTypes)
{
    const std::set<int> merchants = {18, 19, 20, 21, 48, 53, 58, 59, 175, 185};
    // Runs from one below the first id to one past the last, so ids outside the table must answer
    // false as well.
    for (int id = -1; id <= 541; ++id) EXPECT_EQ(isMerchantType(id), merchants.count(id) > 0) << id;
    EXPECT_EQ(rec(22).name, "Guard");
    EXPECT_EQ(rec(58).name, "Witch");
}

} // namespace
