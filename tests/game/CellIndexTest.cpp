// The by-cell index of the things follows every move, creation, removal,
// transfer and purge.
#include "ActionLevel.h"

using CellIndex = ActionLevel;

TEST_F(CellIndex, FollowsMovesRemovalsAndPurges)
{
    ThingContainer& all = *game.things();
    Thing* a = spawn(61, 1, at(3, 3), 3);
    Thing* b = spawn(61, 1, at(3, 3), 3);
    EXPECT_EQ(all.findAt(at(3, 3), kindCreature), a) << "the first in list order";
    a->setPosition(4, 3, 0);
    EXPECT_EQ(all.findAt(at(3, 3), kindCreature), b);
    EXPECT_EQ(all.findAt(at(4, 3), kindCreature), a);
    a->placeAt(at(4, 4));
    EXPECT_EQ(all.findAt(at(4, 3), kindCreature), nullptr);
    EXPECT_EQ(all.findAt(at(4, 4), kindCreature), a);
    b->setRemoved(true);
    EXPECT_EQ(all.findAt(at(3, 3), kindCreature), nullptr);
    all.purgeRemoved();
    EXPECT_EQ(all.thingsAt(at(3, 3)), nullptr);
    // Into an inventory and back out: only the holding container knows it.
    Thing* item = spawn(290, 1, at(6, 6), 0);
    const std::uint32_t oldId = item->id();
    ASSERT_TRUE(all.moveTo(item, hero->inventory()));
    EXPECT_EQ(all.thingsAt(at(6, 6)), nullptr);
    item->setPosition(7, 7, 0);
    EXPECT_EQ(all.thingsAt(at(7, 7)), nullptr);
    ASSERT_TRUE(hero->inventory()->moveTo(item, &all));
    EXPECT_NE(item->id(), oldId);
    EXPECT_EQ(all.findAt(at(7, 7), kindItem), item);
    std::vector<Thing*> near;
    all.collectKindAt(at(6, 6), near, kindItem);
    EXPECT_EQ(near, std::vector<Thing*>{item});
    // Removed things are purged in the world step with the index.
    Thing* c = spawn(61, 1, at(9, 9), 3);
    c->setRemoved(true);
    game.perform(15, nullptr, Coord());
    EXPECT_EQ(all.thingsAt(at(9, 9)), nullptr);
    all.clear();
    EXPECT_EQ(all.thingsAt(at(20, 20)), nullptr);
}
