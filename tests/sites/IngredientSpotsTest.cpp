// The ingredient spots: where each ingredient grows, how far the spots keep
// from each other, Aureyn and the water, the scarce ingredient, and the
// draws of the game's generator, which a load makes as a new game does
// whether or not the spots found their places.
#include "levels/LevelTestSupport.h"
#include "SiteFixture.h"
#include "StartHarness.h"

#include "../core/TempVfs.h"

#include "core/Random.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "sites/IngredientSpots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct SpotRow {
    int id;
    int type;
    const char* name;
    int keyIndex;  // in the shuffled keys; -1 the ice
};
const SpotRow spotRows[] = {
    {235, 427, "Fairystar", 0},   {236, 427, "Fairystar", 0},   {237, 428, "Heavensbud", 1},
    {238, 428, "Heavensbud", 1},  {239, 429, "Sunthorn", 2},    {240, 429, "Sunthorn", 2},
    {241, 431, "Thornwheat", 3},  {242, 431, "Thornwheat", 3},  {245, 434, "Shardberry", 4},
    {246, 434, "Shardberry", 4},  {247, 433, "Stinglichen", -1}, {248, 433, "Stinglichen", -1},
};

// A 256 by 256 plain with a lake, a band of ice in the south and a spare
// block or two for every country; Aureyn stands by a farm block.
struct SpotWorld : ::testing::Test {
    Game game;
    void SetUp() override { prepare(game); }
    static void prepare(Game& g)
    {
        RegionGrid& grid = sitefixture::prepareOverland(g, 256, plainKind, {{&RegionGrid::aureyn, Coord(30, 30, 0)}});
        SimpleMap& ground = *g.worldMap()->levelMap(0);
        paint(ground, 100, 20, 140, 60, waterKind);
        paint(ground, 0, 220, 256, 256, iceKind);
        grid.spareBlocksFarm = {Coord(32, 32, 0), Coord(60, 100, 0)};
        grid.spareBlocksCultists = {Coord(104, 40, 0)};  // by the lake: most cells are refused
        grid.spareBlocksGraveyard = {Coord(180, 100, 0), Coord(200, 160, 0)};
        grid.spareBlocksOrcs = {Coord(60, 180, 0)};
        grid.spareBlocksIce = {Coord(100, 236, 0), Coord(200, 236, 0)};
    }
    static constexpr auto paint = sitefixture::paintArea;
};

const std::vector<Coord>& blocksOfKey(const RegionGrid& grid, int key)
{
    switch (key) {
    case 28: return grid.spareBlocksFarm;
    case 6: return grid.spareBlocksCultists;
    case 5: return grid.spareBlocksGraveyard;
    case 7: return grid.spareBlocksOrcs;
    default: return grid.spareBlocksIce;
    }
}

// The shuffled keys and the scarce type: the builder's first five draws.
struct SpotDeal {
    std::array<int, 5> keys{28, 6, 5, 5, 7};
    int scarce = 0;
    explicit SpotDeal(unsigned seed)
    {
        Random twin = seeded(seed);
        twin.shuffle(keys);
        scarce = int(427 + twin.randInt(6));
    }
    int key(const SpotRow& row) const { return row.keyIndex < 0 ? 10 : keys[std::size_t(row.keyIndex)]; }
};

bool withinOffset(Coord p, Coord base)
{
    const int dx = p.x - base.x, dy = p.y - base.y;
    return dx >= -8 && dx <= 7 && dy >= -8 && dy <= 7;
}

} // namespace

TEST_F(SpotWorld, SpotsGrowInTheirCountryApartFromEachOtherAureynAndTheWater)
{
    std::vector<int> scarceSeen;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        game.groups()->reset(&game);
        *game.random() = seeded(seed);
        createIngredientSpots(game, *game.random(), false);
        const SpotDeal deal(seed);
        scarceSeen.push_back(deal.scarce);
        const SimpleMap& ground = *game.worldMap()->levelMap(0);
        std::vector<Coord> spots;
        for (const SpotRow& row : spotRows) {
            const Group* spot = game.groups()->byId(row.id);
            ASSERT_NE(spot, nullptr) << row.id;
            const Coord p = spot->position;
            EXPECT_EQ(spot->name, row.name);
            EXPECT_EQ(spot->faction, 0);
            EXPECT_EQ(spot->kind, groupIngredientSpot);
            EXPECT_EQ(spot->scatter, 10);
            EXPECT_EQ(spot->spawnRadius, 50.0f);
            EXPECT_EQ(spot->despawnRadius, 60.0f);
            EXPECT_TRUE(ground.isInside(p.x, p.y, 0));
            EXPECT_NE(ground.get(p.x, p.y, 0), unsigned(waterKind)) << row.id;
            EXPECT_GE(p.distance(game.regionGrid()->aureyn), 15.0f) << row.id;
            for (Coord o : spots) EXPECT_GE(p.distance(o), 7.0f) << row.id;
            spots.push_back(p);
            bool inCountry = false;
            for (Coord b : blocksOfKey(*game.regionGrid(), deal.key(row))) inCountry = inCountry || withinOffset(p, b);
            EXPECT_TRUE(inCountry) << row.id << " at " << p.x << "," << p.y;

            const bool scarce = row.type == deal.scarce;
            EXPECT_GE(spot->capacity, scarce ? 2 : 3) << row.id;
            EXPECT_LE(spot->capacity, scarce ? 3 : 5) << row.id;
            EXPECT_GE(spot->members.size(), scarce ? 2u : 3u) << row.id;
            EXPECT_LE(spot->members.size(), scarce ? 3u : 6u) << row.id;
            for (const GroupMember& m : spot->members) {
                EXPECT_EQ(m.type, row.type);
                EXPECT_EQ(m.level, 1);
                EXPECT_EQ(m.faction, ownFaction);
            }
            ASSERT_EQ(spot->offers.size(), 1u);
            EXPECT_EQ(spot->offers[0].type, row.type);
            EXPECT_EQ(spot->offers[0].value, 300);
            EXPECT_EQ(spot->offers[0].level, 1);
        }
        EXPECT_EQ(game.groups()->byId(243), nullptr);
        EXPECT_EQ(game.groups()->byId(244), nullptr);
    }
    // The seeds cover a scarce ingredient with spots and one without.
    EXPECT_NE(std::find(scarceSeen.begin(), scarceSeen.end(), 427), scarceSeen.end());
    EXPECT_NE(std::find(scarceSeen.begin(), scarceSeen.end(), 430), scarceSeen.end());
}

TEST_F(SpotWorld, WithoutSpareBlocksASpotFallsBackToItsGroundAndNeverLeavesTheMap)
{
    // No spare blocks and no ford: the farm's spots have no ground at all.
    RegionGrid& grid = *game.regionGrid();
    grid.spareBlocksFarm.clear();
    grid.spareBlocksCultists.clear();
    grid.spareBlocksGraveyard.clear();
    grid.spareBlocksOrcs.clear();
    grid.spareBlocksIce.clear();
    paint(*game.worldMap()->levelMap(0), 150, 150, 170, 170, forestKind);
    paint(*game.worldMap()->levelMap(0), 10, 150, 20, 170, desertKind);
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        game.groups()->reset(&game);
        *game.random() = seeded(seed);
        createIngredientSpots(game, *game.random(), false);
        const SpotDeal deal(seed);
        const SimpleMap& ground = *game.worldMap()->levelMap(0);
        for (const SpotRow& row : spotRows) {
            const Group* spot = game.groups()->byId(row.id);
            if (!spot) continue;  // no place found
            const Coord p = spot->position;
            EXPECT_TRUE(ground.isInside(p.x, p.y, 0)) << row.id << " at " << p.x << "," << p.y;
            // The ground its country falls back to lies within the offset.
            const int key = deal.key(row);
            const int kind = key == 28 ? fordKind : key == 6 ? plainKind : key == 5 ? forestKind : key == 7 ? desertKind
                                                                                                       : iceKind;
            bool nearGround = key == 28;  // no ford: anywhere near the corner
            for (int dx = -7; dx <= 8 && !nearGround; ++dx)
                for (int dy = -7; dy <= 8 && !nearGround; ++dy)
                    nearGround = ground.get(p.x + dx, p.y + dy, 0) == unsigned(kind);
            EXPECT_TRUE(nearGround) << row.id;
        }
    }
}

TEST_F(SpotWorld, ALoadDrawsAsTheNewGameWhereverTheSpotsFoundTheirPlaces)
{
    enum class Country { blocks, fallback, nowhere };
    for (Country country : {Country::blocks, Country::fallback, Country::nowhere}) {
        SCOPED_TRACE(int(country));
        Game newGame, loaded;
        for (Game* g : {&newGame, &loaded}) {
            prepare(*g);
            RegionGrid& grid = *g->regionGrid();
            if (country != Country::blocks) {
                grid.spareBlocksFarm.clear();
                grid.spareBlocksIce.clear();
                grid.spareBlocksOrcs.clear();
            }
            // Nowhere: all water, so no spot finds a place.
            if (country == Country::nowhere) g->worldMap()->levelMap(0)->fill(unsigned(waterKind));
        }
        sitefixture::buildAsNewGameAndAsLoad(newGame, loaded, 31, createIngredientSpots);

        // The game's draws: the deal, then per spot the capacity, the seed
        // of its search and the count, whether or not it was made.
        Random twin = seeded(31);
        std::array<int, 5> keys{28, 6, 5, 5, 7};
        twin.shuffle(keys);
        const int scarce = int(twin.range(427, 433));
        int made = 0;
        for (const SpotRow& row : spotRows) {
            const int capacity = row.type == scarce ? 2 + int(twin.randInt(2)) : 3 + int(twin.randInt(3));
            twin.word();
            int count = 2 + int(twin.randInt(4));
            if (row.type == scarce) count /= 2;
            // A load makes every spot, at (0, 0, 0), for the save to fill.
            const Group* rebuilt = loaded.groups()->byId(row.id);
            ASSERT_NE(rebuilt, nullptr);
            EXPECT_EQ(rebuilt->position, Coord(0, 0, 0));
            EXPECT_EQ(rebuilt->capacity, capacity);
            EXPECT_EQ(int(rebuilt->members.size()), count + 1);
            if (const Group* spot = newGame.groups()->byId(row.id)) {
                ++made;
                EXPECT_EQ(spot->capacity, capacity);
                EXPECT_EQ(int(spot->members.size()), count + 1);
            }
        }
        EXPECT_TRUE(twin == *newGame.random());
        // Without a desert or a ford the fallbacks crowd four spots into
        // the cells by the corner, where only some fit.
        const bool madeRight = country == Country::blocks     ? made == 12
                               : country == Country::fallback ? made > 0 && made < 12
                                                              : made == 0;
        EXPECT_TRUE(madeRight) << made << " made";
    }
}

// A saved game in which two spots found no place: the load makes all twelve
// and must drop those two, the others taking their places from the file.
TEST(IngredientSpotsAfterALoad, ASpotTheSaveDoesNotListIsNotThere)
{
    startharness::prepareTables();
    TempVfs vfs;
    Game game;
    startharness::runNewGame(game, 5, 4);
    ASSERT_EQ(game.state(), SessionState::Playing);
    for (int id : {236, 240}) game.groups()->remove(id);
    ASSERT_TRUE(game.save(true));

    Game loaded;
    startharness::runRecorded(loaded, saveSlotName(autoSaveSlot));
    ASSERT_EQ(loaded.state(), SessionState::Playing);
    for (const SpotRow& row : spotRows) {
        const Group* was = game.groups()->byId(row.id);
        const Group* is = loaded.groups()->byId(row.id);
        ASSERT_EQ(is != nullptr, was != nullptr) << row.id;
        if (is) {
            EXPECT_EQ(is->position, was->position) << row.id;
        }
    }
    EXPECT_EQ(loaded.groups()->byId(236), nullptr);
    EXPECT_EQ(loaded.groups()->byId(240), nullptr);
    EXPECT_EQ(loaded.worldHash(), game.worldHash());
}

// A whole new game: every scattered group stands on its ground.
TEST(ScatteredGroups, InARealWorldTheBandsAndSpotsStandOnTheirGround)
{
    startharness::prepareTables();
    Game game;
    startharness::runNewGame(game, 1, 4);
    ASSERT_EQ(game.state(), SessionState::Playing);
    const SimpleMap& ground = *game.worldMap()->levelMap(0);
    auto kindAt = [&](Coord p) { return int(ground.get(p.x, p.y, 0)); };
    for (int id = 152; id <= 211; ++id) {
        if ((id > 166 && id < 182) || id == 191) continue;  // no band's slots
        const Group* band = game.groups()->byId(id);
        ASSERT_NE(band, nullptr) << id;
        const int kind = kindAt(band->position);
        if (id >= 182 && id <= 190)
            EXPECT_TRUE(kind == plainKind || kind == desertKind || kind == roadKind) << id << ": " << kind;
        else
            EXPECT_EQ(kind, plainKind) << id;
    }
    std::vector<Coord> spots;
    for (const SpotRow& row : spotRows) {
        const Group* spot = game.groups()->byId(row.id);
        if (!spot) continue;
        const Coord p = spot->position;
        EXPECT_TRUE(ground.isInside(p.x, p.y, 0)) << row.id;
        EXPECT_NE(kindAt(p), waterKind) << row.id;
        EXPECT_GE(p.distance(game.regionGrid()->aureyn), 15.0f) << row.id;
        for (Coord o : spots) EXPECT_GE(p.distance(o), 7.0f) << row.id;
        spots.push_back(p);
    }
    EXPECT_FALSE(spots.empty());
    EXPECT_EQ(game.groups()->byId(243), nullptr);
    EXPECT_EQ(game.groups()->byId(244), nullptr);
}
