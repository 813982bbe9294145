/*
 * Checks the functions that sort type ids into groups or turn them into tiers, rewards, factors
 * and offsets. Expected values are written out as id tables, with neighbouring ids added to catch
 * a range that is one too wide. Ids outside the type table are asked as well and must get a plain
 * default.
 */
#include "BuiltTypeTable.h"

#include "entity/TypePredicates.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every id from -1 to 541 against the listed set.
void expectExactly(bool (*pred)(int), const std::set<int>& ids, const char* what)
{
    // -1 and 541 lie just outside the table's slots 0 to 540, so the predicates must cope with ids
    // that have no row.
    for (int id = -1; id <= 541; ++id) EXPECT_EQ(pred(id), ids.count(id) > 0) << what << " " << id;
}

TEST(TypePredicates, FixedSets)
{
    expectExactly(hasExtendedMovement,
                  {71, 72, 154, 155, 156, 157, 187, 189, 190, 191, 192, 193, 194, 199, 200, 201, 202, 266},
                  "extended movement");
    expectExactly(isProtectedType, {4, 60, 105, 149, 150, 151, 152, 203, 204, 205, 206, 207, 212, 213, 218},
                  "protected");
    expectExactly(isBowType, {323, 324, 325, 326, 472}, "bow");
    // Negated so that the short list of exceptions can be written out; ids outside the table
    // therefore count as showing armour. The lambda captures nothing, which lets it convert to the
    // function pointer.
    expectExactly([](int id) { return !typeShowsArmour(id); }, {132, 133, 134, 170, 171}, "hidden armour");
    expectExactly([](int id) { return !typeShowsHelmet(id); }, {132, 133, 134}, "hidden helmet");
}

TEST(TypePredicates, ScrollTiersAndGems)
{
    const int tiers[][2] = {{394, 1}, {401, 1}, {398, 2}, {404, 2}, {395, 3}, {400, 3},
                            {396, 4}, {403, 4}, {399, 5}, {405, 5}, {397, 6}, {402, 6}};
    for (auto [id, tier] : tiers) EXPECT_EQ(scrollSpellTier(id), tier) << id;
    // The scrolls fill 394 to 405, so 393 and 406 are the first ids on either side without a tier.
    for (int id : {393, 392, 406, 0, -1, 541}) EXPECT_EQ(scrollSpellTier(id), 0) << id;

    // Indexes start at 1 and do not follow id order: index 3 is gems[2], 441. The loop also checks
    // the way back from id to index.
    const int gems[] = {440, 437, 441, 442, 439, 438};
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(gemTypeForIndex(t), gems[t - 1]);
        EXPECT_EQ(gemIndexForType(gemTypeForIndex(t)), t);
    }
    for (int t : {0, 7, -1}) EXPECT_EQ(gemTypeForIndex(t), 0) << t;
    for (int id : {443, 444, 436, 0}) EXPECT_EQ(gemIndexForType(id), 0) << id;
}

TEST(TypePredicates, KillRewards)
{
    // The rows fit level times a factor of the type: 87 at level 3 gives 3 * 20 = 60, 176 gives 3
    // * 9 = 27. 141 is the exception, with 2 at level 40.
    const struct { int id; unsigned level; unsigned reward; } cases[] = {
        {141, 40, 2}, {87, 3, 60},  {89, 1, 20},  {124, 9, 0},  {130, 5, 10}, {134, 5, 10}, {135, 4, 12},
        {136, 4, 12}, {185, 2, 6},  {137, 5, 20}, {143, 2, 10}, {145, 2, 10}, {171, 3, 24}, {176, 3, 27},
        {182, 7, 7},  {184, 7, 7},  {181, 7, 0},  {90, 10, 0},  {0, 5, 0},    {-1, 5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(typeKillReward(c.id, c.level), c.reward) << c.id;
}

TEST(TypePredicates, SightFactorsAndOrcOffset)
{
    const struct { int id; float factor; } cases[] = {
        {189, 1.9f}, {190, 1.9f}, {188, 11.0f}, {87, 6.0f},  {90, 6.0f},  {91, 11.0f},
        {110, 5.0f}, {115, 5.0f}, {116, 11.0f}, {166, 15.0f}, {170, 15.0f}, {171, 11.0f},
    };
    // Compared with a small tolerance, since 1.9 has no exact float value.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(typeSightFactor(c.id), c.factor) << c.id;
    for (int id : {124, 125, 126}) EXPECT_EQ(orcBonus(id), Coord(-2, -1, 0)) << id;
    for (int id : {123, 127, 0}) EXPECT_EQ(orcBonus(id), Coord(0, 0, 0)) << id;
}

TEST(TypePredicates, EquipmentDrawOffsets)
{
    useBuiltTypeTable();
    // Offsets are x, y, z; the free slot 0 and ids outside the table get no shift.
    const struct { int id; Coord offset; } cases[] = {
        {472, Coord(2, 0, 0)},  {323, Coord(2, 0, 0)},  {295, Coord(10, 0, 0)}, {462, Coord(10, 0, 0)},
        {335, Coord(-10, 0, 0)}, {346, Coord(0, 10, 0)}, {360, Coord(0, 0, 0)},  {409, Coord(0, 0, 0)},
        {0, Coord(0, 0, 0)},     {-5, Coord(0, 0, 0)},   {541, Coord(0, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(equipDrawOffset(c.id), c.offset) << c.id;
}

} // namespace
