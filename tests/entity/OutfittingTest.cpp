// Creature outfitting: the level weighting, who gets nothing, and that a kit
// is a pure function of the generator.
#include "ThingWorld.h"

#include "core/Random.h"
#include "entity/Outfitting.h"

class OutfitTest : public ThingWorld {
protected:
    std::vector<std::uint32_t> kitOf(int type, unsigned level, unsigned seed)
    {
        Thing* t = spawn(type, level, Coord(1, 1, 0));
        Random rng;
        rng.seed(seed);
        outfitCreature(t, &rng);
        std::vector<std::uint32_t> kit;
        for (const auto& item : t->inventory()->list()) kit.push_back(item->typeId());
        return kit;
    }
};

TEST_F(OutfitTest, WeightByLevelDistance)
{
    const int base = int(typeLevel(301));
    struct Case {
        int d;
        std::size_t copies;
    };
    for (Case c : {Case{0, 4}, Case{1, 4}, Case{-3, 2}, Case{9, 1}, Case{10, 1}, Case{11, 0}, Case{-12, 1},
                   Case{-13, 0}}) {
        std::vector<int> list;
        addWeightedByLevel(301, base - c.d, list);
        EXPECT_EQ(list.size(), c.copies) << c.d;
    }
}

TEST_F(OutfitTest, ChestsFixturesAndGroupTwoGetNothing)
{
    for (int type : {490, 517, 30}) EXPECT_TRUE(kitOf(type, 10, 7).empty()) << type;
}

TEST_F(OutfitTest, FixedKitsAndRepeatability)
{
    // The Black Knight's kit, worn.
    Thing* knight = spawn(171, 5, Coord(1, 1, 0));
    Random rng;
    rng.seed(3);
    outfitCreature(knight, &rng);
    ASSERT_NE(knight->inventory()->slot(4), nullptr);
    EXPECT_EQ(knight->inventory()->slot(4)->typeId(), 368u);
    EXPECT_EQ(knight->inventory()->slot(1)->typeId(), 301u);
    // A merchant's wares depend only on the seed.
    EXPECT_EQ(kitOf(19, 5, 11), kitOf(19, 5, 11));
    EXPECT_GE(kitOf(19, 5, 11).size(), 5u);
}
