// The bands that belong to no site: their levels by the distance from the
// start, their places on the overland, their members, and the draws of the
// game's generator, which a load must make exactly as a new game does.
#include "levels/LevelTestSupport.h"
#include "SiteFixture.h"
#include "StartHarness.h"

#include "core/Random.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"
#include "sites/BandScatter.h"
#include "sites/BeastBands.h"
#include "sites/GoblinBands.h"
#include "sites/TentacleBands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 512 by 512 overland of water with a wide plain in its west half, a
// desert and a paved square in the east, and a few used positions.
struct BandWorld : ::testing::Test {
    Game game;
    static void SetUpTestSuite() { startharness::prepareTables(); }
    void SetUp() override { prepare(game); }
    // Static and given the game as an argument, so that a test can lay the same land under its
    // second game, the one built as a load.
    static void prepare(Game& g)
    {
        RegionGrid& grid = sitefixture::prepareOverland(
            g, 512, waterKind,
            {{&RegionGrid::startGlade, Coord(40, 40, 0)}, {&RegionGrid::relem, Coord(200, 100, 0)}});
        SimpleMap& ground = *g.worldMap()->levelMap(0);
        paint(ground, 10, 10, 250, 490, plainKind);
        paint(ground, 300, 10, 480, 200, desertKind);
        paint(ground, 300, 300, 340, 340, roadKind);
        // The first two lie on the plain, the third in the middle of the paved square. The corners
        // of that square are about 28 cells away (20 on each axis), so a nest on the road can
        // still keep its distance of 20.
        grid.usedPositions = {Coord(100, 100, 0), Coord(200, 300, 0), Coord(320, 320, 0)};
    }
    static constexpr auto paint = sitefixture::paintArea;
    // A 64 by 64 overland of water with a square of plain from `from` to
    // `to` on both axes, nothing to keep away from, the game's generator
    // seeded.
    const SimpleMap& waterWithAPlain(int from, int to, unsigned seed)
    {
        // This replaces the large overland that SetUp painted; the glade and relem keep the places
        // set there.
        SimpleMap& ground = *game.worldMap()->levelMap(0);
        ground.resize(64, 64);
        ground.fill(unsigned(waterKind));
        paint(ground, from, from, to, to, plainKind);
        game.regionGrid()->usedPositions.clear();
        *game.random() = seeded(seed);
        return ground;
    }
    unsigned groundAt(Coord p) const { return game.worldMap()->levelMap(0)->get(p.x, p.y, 0); }
    std::vector<const Group*> groupsIn(int first, int last) const
    {
        // Both ends of the range count. A missing group is reported and left out, so callers can
        // follow the pointers. EXPECT is used because ASSERT works only in functions that return
        // void.
        std::vector<const Group*> out;
        for (int id = first; id <= last; ++id) {
            const Group* g = game.groups()->byId(id);
            EXPECT_NE(g, nullptr) << "group " << id;
            if (g) out.push_back(g);
        }
        return out;
    }
    // The result is the distance step, not yet a level: it still has to go through beastBandLevel
    // or tentacleBandLevel.
    int levelAt(Coord p) const { return bandDistanceStep(p, *game.regionGrid()); }
};

void expectFarFromAll(Coord p, const std::vector<Coord>& others, float radius, const std::string& what)
{
    for (Coord o : others) EXPECT_GE(p.distance(o), radius) << what << " at " << p.x << "," << p.y;
}

} // namespace

TEST(BandLevels, GrowWithTheDistanceFromTheGladeAndRelemWithinTheirBounds)
{
    struct Case {
        float sum;
        int step, tentacles, beasts;
    };
    // The steps fit one more than the whole fifties in the sum: 499.9 holds nine, so step 10, and
    // 700 holds fourteen, so step 15. In these rows tentacles get the step less 6, held between 4
    // and 30, and beasts the step less 10, held between 2 and 8. Step 37 would give 31 and 27, so
    // both upper bounds show there.
    for (const Case& c : {
             Case{0.0f, 1, 4, 2},
             Case{50.0f, 2, 4, 2},
             Case{300.0f, 7, 4, 2},
             Case{499.9f, 10, 4, 2},
             Case{600.0f, 13, 7, 3},
             Case{700.0f, 15, 9, 5},
             Case{1000.0f, 21, 15, 8},
             Case{1800.0f, 37, 30, 8},
         }) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(bandDistanceStep(c.sum), c.step);
        EXPECT_EQ(tentacleBandLevel(c.step), c.tentacles);
        EXPECT_EQ(beastBandLevel(c.step), c.beasts);
    }
    RegionGrid grid;
    grid.startGlade = Coord(0, 0, 0);
    grid.relem = Coord(300, 400, 0);
    EXPECT_EQ(bandDistanceStep(Coord(0, 0, 0), grid), 11);     // 0 + 500
    EXPECT_EQ(bandDistanceStep(Coord(300, 0, 0), grid), 15);   // 300 + 400
    // The distances are about 1.4 and 501.4, together 502.8: ten whole fifties, so step 11 again.
    EXPECT_EQ(bandDistanceStep(Coord(-1, -1, 0), grid), 11);   // no place found
}

TEST_F(BandWorld, BeastBandsKeepApartOnThePlainAndDrawTheGamesGeneratorAsALoadDoes)
{
    int wolfBands = 0;
    for (unsigned seed : {3u, 17u, 2024u}) {
        SCOPED_TRACE(seed);
        Game loaded;
        prepare(loaded);
        sitefixture::buildAsNewGameAndAsLoad(game, loaded, seed, createBeastBands);
        // The game's draws per band: the kind, the search's seed, the count.
        Random twin = seeded(seed);
        std::vector<Coord> packs;
        // The twin must make its draws in the builder's order, band after band; one draw too many
        // or too few shifts the expected values of the bands after it.
        for (int id = 152; id <= 166; ++id) {
            const int type = twin.coinFlip() ? 63 : 61;
            // The value is thrown away: it seeds a generator of the search's own, so the number of
            // tries a band needs leaves no trace in the game's generator.
            twin.word();
            // randInt(3) gives 0 to 2, so a band has two to four beasts.
            const int count = 2 + int(twin.randInt(3));
            const Group& band = *game.groups()->byId(id);
            const Group& rebuilt = *loaded.groups()->byId(id);
            EXPECT_EQ(band.name, "beasts1");
            EXPECT_EQ(band.faction, 7);
            EXPECT_EQ(band.kind, groupPassive);
            EXPECT_EQ(groundAt(band.position), unsigned(plainKind));
            // The load makes the same draws but leaves the band at the zero position.
            EXPECT_EQ(rebuilt.position, Coord(0, 0, 0));
            ASSERT_EQ(int(band.members.size()), count);
            ASSERT_EQ(rebuilt.members.size(), band.members.size());
            for (const GroupMember& m : band.members) {
                EXPECT_EQ(m.type, type);
                EXPECT_EQ(m.level, beastBandLevel(levelAt(band.position)));
                EXPECT_EQ(m.faction, ownFaction);
            }
            // The load's level follows from the zero position: about 57 to the glade and 224 to
            // relem make 280, step 6, which gives the lowest beast level, 2.
            EXPECT_EQ(rebuilt.members.front().level, beastBandLevel(levelAt(Coord(0, 0, 0))));
            if (type == 61) ++wolfBands;
            // Wolves and sabertooths alike find a far place on a plain
            // this wide.
            expectFarFromAll(band.position, game.regionGrid()->usedPositions, 20.0f, "a band near a site");
            // The comparison comes before the band joins the list, or it would be measured against
            // itself at distance 0.
            expectFarFromAll(band.position, packs, 20.0f, "two bands");
            packs.push_back(band.position);
        }
        // Equal generators after the last band mean that the builder made just the draws replayed
        // above.
        EXPECT_TRUE(twin == *game.random());
        // The bands do not enter their own places among the used positions.
        EXPECT_TRUE(game.regionGrid()->usedPositions.size() == 3u);
    }
    // Without a single wolf band in 45 the test would have checked one kind of beast alone.
    EXPECT_GT(wolfBands, 0);
}

TEST_F(BandWorld, ABeastBandWithoutAFarCellTakesItsLastTryAnywhereOnThePlain)
{
    // Plain only in one 30-cell square: the bands crowd into it.
    waterWithAPlain(20, 50, 8);
    // With false the builder works as for a new game and looks for places.
    createBeastBands(game, *game.random(), false);
    int near = 0;
    std::vector<Coord> places;
    for (const Group* band : groupsIn(152, 166)) {
        EXPECT_EQ(groundAt(band->position), unsigned(plainKind));
        for (Coord p : places) near += p.distance(band->position) < 20.0f;
        places.push_back(band->position);
    }
    // This must hold by geometry: a square 30 wide splits into nine squares of 10, whose diagonal
    // is about 14, so at most nine bands can stand 20 apart, and there are fifteen. What counts is
    // that the crowded ones still stand on the plain.
    EXPECT_GT(near, 0);
}

TEST_F(BandWorld, TentacleNestsStandOnTheirDrawnGroundWithTheirOffersItemsAndBones)
{
    int withBones = 0;
    for (unsigned seed : {5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        Game loaded;
        prepare(loaded);
        sitefixture::buildAsNewGameAndAsLoad(game, loaded, seed, createTentacleBands);
        // The game's draws per nest: two for the ground, the search's seed,
        // the count, the seed of the items.
        Random twin = seeded(seed);
        std::vector<Coord> nests;
        for (int id = 182; id <= 190; ++id) {
            // Both draws are made whatever the first one gives, and the second wins: two hits in a
            // row mean road, not desert. Of 25 equal outcomes 16 give plain, 4 desert and 5 road.
            int ground = plainKind;
            if (twin.randInt(5) == 2) ground = desertKind;
            if (twin.randInt(5) == 2) ground = roadKind;
            twin.word();
            const int count = 2 + int(twin.randInt(3));
            // The items come from a generator of their own, seeded with this word, so their draws
            // do not show in the twin.
            twin.word();
            const Group& nest = *game.groups()->byId(id);
            const Group& rebuilt = *loaded.groups()->byId(id);
            EXPECT_EQ(nest.name, "tentacles1");
            EXPECT_EQ(nest.faction, 14);
            EXPECT_EQ(nest.kind, groupStronghold);
            EXPECT_EQ(nest.scatter, 4);
            EXPECT_EQ(nest.capacity, 5);
            EXPECT_EQ(groundAt(nest.position), unsigned(ground));
            expectFarFromAll(nest.position, game.regionGrid()->usedPositions, 20.0f, "a nest near a site");
            expectFarFromAll(nest.position, nests, 20.0f, "two nests");
            nests.push_back(nest.position);

            const int level = tentacleBandLevel(levelAt(nest.position));
            // The counts also check the order of the list: a monster may come only while the other
            // three are 0, and a skull or bone only once both items are counted.
            int monsters = 0, items = 0, skulls = 0, bones = 0;
            for (const GroupMember& m : nest.members) {
                EXPECT_EQ(m.faction, ownFaction);
                if (m.type == 90) {
                    ++monsters;
                    EXPECT_EQ(m.level, level);
                    EXPECT_EQ(items + skulls + bones, 0) << "the monsters come first";
                } else if (m.type == 445 || m.type == 446) {
                    EXPECT_EQ(items, 2) << "the bones come after the items";
                    (m.type == 445 ? skulls : bones) += 1;
                } else {
                    // Whatever is neither a monster nor a skull or bone counts as an item, so a
                    // stray entry breaks the count of two below.
                    ++items;
                    EXPECT_GT(m.type, 0);
                    EXPECT_EQ(m.level, 1);
                }
            }
            EXPECT_EQ(monsters, count);
            EXPECT_EQ(items, 2);
            // The remains come together or not at all: two skulls with one to three bones, or
            // nothing.
            EXPECT_TRUE(skulls + bones == 0 || (skulls == 2 && bones >= 1 && bones <= 3));
            withBones += skulls > 0;
            ASSERT_EQ(int(nest.offers.size()), count);
            for (const GroupMember& o : nest.offers) {
                EXPECT_EQ(o.type, 90);
                EXPECT_EQ(o.value, 500);
                EXPECT_EQ(o.level, level);
            }
            // A load holds the monsters only; the save brings the rest.
            EXPECT_EQ(rebuilt.position, Coord(0, 0, 0));
            // The seed of the items is drawn for a load as well, although no items are added;
            // without that draw the next nest would differ from the new game's.
            EXPECT_EQ(int(rebuilt.members.size()), count);
            EXPECT_EQ(rebuilt.offers.size(), nest.offers.size());
        }
        EXPECT_TRUE(twin == *game.random());
    }
    // At least one nest over the four seeds must have had remains, or their checks above would
    // have had nothing to look at.
    EXPECT_GT(withBones, 0);
}

TEST_F(BandWorld, GoblinBandsKeepAwayFromTheSitesOnlyAndDrawTheGamesGeneratorAsALoadDoes)
{
    for (unsigned seed : {1u, 99u}) {
        SCOPED_TRACE(seed);
        Game loaded;
        prepare(loaded);
        sitefixture::buildAsNewGameAndAsLoad(game, loaded, seed, createGoblinBands);
        Random twin = seeded(seed);
        for (int id = 192; id <= 211; ++id) {
            twin.word();
            // randInt(3) gives 0 to 2, so a band has four to six goblins.
            const int count = 4 + int(twin.randInt(3));
            const Group& band = *game.groups()->byId(id);
            EXPECT_EQ(band.name, "goblins1");
            EXPECT_EQ(band.faction, 8);
            EXPECT_EQ(groundAt(band.position), unsigned(plainKind));
            // Bands are compared with the sites alone; the distance between two bands is left
            // free.
            expectFarFromAll(band.position, game.regionGrid()->usedPositions, 25.0f, "a band near a site");
            EXPECT_EQ(loaded.groups()->byId(id)->position, Coord(0, 0, 0));
            // The loop below draws from the twin once per member, so a wrong count must end the
            // test here.
            ASSERT_EQ(int(band.members.size()), count);
            for (const GroupMember& m : band.members) {
                // Each goblin has its own draw for its type, 87 to 89, made after the count and in
                // the order of the members.
                EXPECT_EQ(m.type, int(87 + twin.randInt(3)));
                EXPECT_EQ(m.level, 2);
                EXPECT_EQ(m.faction, ownFaction);
            }
            EXPECT_EQ(loaded.groups()->byId(id)->members.size(), band.members.size());
        }
        EXPECT_TRUE(twin == *game.random());
    }
}

TEST_F(BandWorld, GoblinBandsMayCampSideBySide)
{
    // Twenty bands on a 40-cell plain with nothing to keep away from: the
    // first far cell is the first try, wherever the others stand.
    const SimpleMap& ground = waterWithAPlain(10, 50, 4);
    createGoblinBands(game, *game.random(), false);
    Random twin = seeded(4);
    for (const Group* band : groupsIn(192, 211)) {
        // The word seeds the search's own generator, and the first cell that generator gives on
        // the plain must be the band's place.
        Random local = seeded(twin.word());
        EXPECT_EQ(band->position, randomCellOfTile(ground, local, plainKind));
        // These draws are made only to pass over the count and the goblins' types, so that the
        // next word is the next band's seed. The count is drawn once, in the loop's first part.
        for (int i = 0, n = 4 + int(twin.randInt(3)); i < n; ++i) twin.randInt(3);
    }
}
