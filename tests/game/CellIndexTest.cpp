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
    // The two creatures shared the cell, so the index has to keep all things of a cell: once a
    // leaves, b must come up.
    EXPECT_EQ(all.findAt(at(3, 3), kindCreature), b);
    EXPECT_EQ(all.findAt(at(4, 3), kindCreature), a);
    a->placeAt(at(4, 4));
    EXPECT_EQ(all.findAt(at(4, 3), kindCreature), nullptr);
    EXPECT_EQ(all.findAt(at(4, 4), kindCreature), a);
    b->setRemoved(true);
    EXPECT_EQ(all.findAt(at(3, 3), kindCreature), nullptr);
    all.purgeRemoved();
    EXPECT_TRUE(all.thingsAt(at(3, 3)).empty());
    // Into an inventory and back out: only the holding container knows it.
    Thing* item = spawn(290, 1, at(6, 6), 0);
    // Coming back through moveTo gives the item a new id while the pointer stays the same, so an
    // id noted before a transfer no longer matches it.
    const std::uint32_t oldId = item->id();
    ASSERT_TRUE(all.moveTo(item, hero->inventory()));
    EXPECT_TRUE(all.thingsAt(at(6, 6)).empty());
    // The move happens inside the inventory, so the world must not see it yet; on its return the
    // item is indexed at (7, 7), not at (6, 6) where it left.
    item->setPosition(7, 7, 0);
    EXPECT_TRUE(all.thingsAt(at(7, 7)).empty());
    ASSERT_TRUE(hero->inventory()->moveTo(item, &all));
    EXPECT_NE(item->id(), oldId);
    EXPECT_EQ(all.findAt(at(7, 7), kindItem), item);
    std::vector<Thing*> near;
    // The item lies on (7, 7), one diagonal step from the cell asked for, so this query reaches
    // the neighbouring cells, while findAt reads the exact cell.
    all.collectKindAt(at(6, 6), near, kindItem);
    EXPECT_EQ(near, std::vector<Thing*>{item});
    // Removed things are purged in the world step with the index.
    Thing* c = spawn(61, 1, at(9, 9), 3);
    c->setRemoved(true);
    game.perform(actionWait, nullptr, Coord());
    EXPECT_TRUE(all.thingsAt(at(9, 9)).empty());
    all.clear();
    EXPECT_TRUE(all.thingsAt(at(20, 20)).empty());
}

// The neighbour queries read the cells within the radius; they must find
// what a walk of the whole list finds, in its order, on a crowded random
// world with things on the levels above and below, removed ones and items.
TEST_F(CellIndex, NeighbourQueriesAgreeWithAWalkOfTheList)
{
    ThingContainer& all = *game.things();
    Random rng;
    rng.seed(21);
    static constexpr int types[] = {61, 63, 73, 124, 290, 8};
    for (int i = 0; i < 400; ++i) {
        // The language leaves the order of the draws in an argument list open, so the same seed
        // may build another crowd elsewhere; the comparisons below hold for whichever crowd
        // results.
        Thing* t = spawn(types[rng.randInt(6)], 1 + rng.randInt(5), at(int(rng.randInt(30)), int(rng.randInt(30)),
                                                                     int(rng.randInt(3))), 1 + int(rng.randInt(6)));
        if (t && rng.randInt(10) == 0) t->setRemoved(true);
        if (t && rng.randInt(3) == 0) t->setAwake(0);
    }
    std::vector<Thing*> attackers;
    // One attacker for each of the 40 queries: warned creatures keep their attacker entries, and a
    // fresh id tells this query's entries from earlier ones.
    for (int i = 0; i < 40; ++i) attackers.push_back(spawn(61, 1, at(38, 38, 3), 7));
    auto creatures = [&] {
        std::vector<Thing*> out;
        for (const auto& p : all.list())
            if (p->isPresent() && p->kind() == kindCreature && !p->isHero()) out.push_back(p.get());
        return out;
    };
    const std::vector<Thing*> pool = creatures();
    static constexpr float radii[] = {0.0f, 1.0f, 2.5f, 6.0f, 9.9f, 60.0f};
    std::size_t seen = 0, warned = 0;
    for (int q = 0; q < 40; ++q) {
        Thing* centre = pool[rng.randInt(unsigned(pool.size()))];
        const float radius = radii[q % 6];
        std::vector<Thing*> expected;
        for (const auto& p : all.list()) {
            Thing* t = p.get();
            // These filters restate the rules of collectNoticedHostiles, so a rule changed there
            // must change here too.
            if (!t->isPresent() || t->kind() != kindCreature || t->isChestType() || t->isSpecialFixtureType()) continue;
            if (t->position().z != centre->position().z || centre->relation(t, true) != relationHostile) continue;
            if (centre->position().distance(t->position()) > radius) continue;
            if (centre->noticeLevel(t) != 0) expected.push_back(t);
        }
        // The list starts with the hero to show that the query appends and keeps what is already
        // there; the count in seen takes him off again.
        std::vector<Thing*> found{hero};
        all.collectNoticedHostiles(centre, found, radius);
        expected.insert(expected.begin(), hero);
        EXPECT_EQ(found, expected) << "query " << q;
        seen += expected.size() - 1;

        std::vector<Thing*> friends;
        // Unlike the walk for hostiles, this one does not compare levels: only relation and
        // distance decide.
        for (Thing* t : creatures())
            if (centre->relation(t, true) == relationFriendly && centre->position().distance(t->position()) <= radius)
                friends.push_back(t);
        Thing* attacker = attackers[std::size_t(q)];
        all.alertFriendsNear(centre, attacker, radius);
        std::vector<Thing*> alerted;
        // A creature is added once per matching entry, so a friend warned twice by one call would
        // appear twice and fail the comparison.
        for (Thing* t : creatures())
            for (const AttackerEntry& e : t->attackers())
                if (e.attackerId == attacker->id()) alerted.push_back(t);
        EXPECT_EQ(alerted, friends) << "query " << q;
        if (radius < 3.0f) warned += friends.size();
    }
    // Two empty lists also agree, so these counts prove that the queries found something, for the
    // friends even at radii below 3.
    EXPECT_GT(seen, 0u);
    EXPECT_GT(warned, 0u);
}
