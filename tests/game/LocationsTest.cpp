// The listed locations: which count as discovered, the rows of the list and
// the compass arrow's direction, as tables.
#include "LocationsTest.h"
#include "entity/QuestFlagIndex.h"
#include "game/Locations.h"

#include <set>

namespace {

TEST(ListedLocations, TheTableAndItsRows)
{
    std::set<int> ids(std::begin(listedLocations), std::end(listedLocations));
    EXPECT_EQ(ids.size(), listedLocationCount);  // no id twice
    EXPECT_EQ(listedLocations[0], 235);
    EXPECT_EQ(listedLocations[11], 248);
    EXPECT_EQ(listedLocations[12], 10);
    EXPECT_EQ(listedLocations[40], 140);
    EXPECT_EQ(listedLocations[41], centralObeliskGroup);
    EXPECT_EQ(listedLocations[42], firstObeliskRowId);
    EXPECT_EQ(listedLocations[93], 283);
    struct Row {
        int row, group;
    };
    for (Row r : {Row{0, 0}, Row{1, 10}, Row{2, 1}, Row{15, 8}, Row{29, 140}, Row{30, 0}, Row{31, 109}, Row{32, 116},
                  Row{33, 124}, Row{34, 140}, Row{35, centralObeliskGroup}, Row{36, 0}, Row{42, 0}, Row{95, 0}})
        EXPECT_EQ(locationRowGroup(r.row), r.group) << r.row;
}

class Locations : public LocationLevel {
protected:
    void TearDown() override
    {
        markedLocation = 0;
        LocationLevel::TearDown();
    }
};

TEST_F(Locations, DiscoveredByAnyOfFourProbeCells)
{
    struct Case {
        Coord seen;  // relative to the place; z absolute
        bool discovered;
    };
    const Case cases[] = {
        {Coord(0, 0, 0), true},   {Coord(10, 0, 0), true},  {Coord(10, 10, 0), true}, {Coord(0, 10, 0), true},
        {Coord(5, 5, 0), false},  {Coord(1, 0, 0), false},  {Coord(0, 0, 1), false},  {Coord(11, 10, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seen.x << ", " << c.seen.y << ", " << c.seen.z);
        forget();
        place(10, Coord(8, 6, 0), "Kathires");
        see(Coord(8 + c.seen.x, 6 + c.seen.y, c.seen.z));
        EXPECT_EQ(locationDiscovered(game, 10), c.discovered);
        EXPECT_EQ(countDiscoveredLocations(game), c.discovered ? 1 : 0);
    }
}

TEST_F(Locations, TheCountTakesIngredientSitesAndPlacesUpToTheCentralObelisk)
{
    // Every listed id has a place, and every cell is seen.
    for (int i = 0; i < int(listedLocationCount); ++i) place(listedLocations[i], Coord(i % 10 * 4, i / 10 * 4, 0), "p");
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) see(Coord(x, y, 0));
    EXPECT_EQ(countDiscoveredLocations(game), 12 + 29);

    // Nine groups 13 cells apart, so that no probe reaches another's cells:
    // three sites, three places, the central obelisk and two ids after it.
    game.groups()->reset(&game);
    forget();
    const int ids[9] = {235, 240, 248, 10, 8, 140, centralObeliskGroup, 217, 271};
    for (int i = 0; i < 9; ++i) {
        const Coord at(i % 3 * 13, i / 3 * 13, 0);
        place(ids[i], at, std::string("g").append(std::to_string(ids[i])));
        see(at.add(10, 10, 0));
    }
    EXPECT_EQ(countDiscoveredLocations(game), 6);
    // The cheat that names the places finds none; an empty slot is skipped.
    game.world()->setFlag(flagCheatedLocations);
    unplace(8);
    EXPECT_EQ(countDiscoveredLocations(game), 5);
    EXPECT_FALSE(locationDiscovered(game, 8));
    // A place inside a level is probed on its level.
    place(1, Coord(3, 3, 1), "below");
    EXPECT_FALSE(locationDiscovered(game, 1));
    see(Coord(13, 13, 1));
    EXPECT_TRUE(locationDiscovered(game, 1));
    EXPECT_EQ(countDiscoveredLocations(game), 6);
    // An empty group table has no places at all.
    game.groups()->reset(&game);
    EXPECT_EQ(countDiscoveredLocations(game), 0);
}

TEST_F(Locations, CompassDirectionToTheMarkedPlace)
{
    place(10, Coord(20, 20, 0), "Kathires");          // target (21, 21)
    place(124, Coord(5, 30, 1), "Obelisk3");          // not on the overland
    place(centralObeliskGroup, Coord(10, 10, 0), "Obelisk");  // target (17, 12)
    struct Case {
        const char* what;
        int marked;
        Coord hero;
        int direction;
    };
    const Case cases[] = {
        {"nothing marked", 0, Coord(5, 5, 0), 0},
        {"place to the south-east", 10, Coord(5, 5, 0), 9},
        {"place due north", 10, Coord(21, 35, 0), 2},
        {"place due west", 10, Coord(35, 21, 0), 4},
        {"place due east", 10, Coord(2, 21, 0), 6},
        {"place to the south-west", 10, Coord(36, 6, 0), 7},
        {"standing on the target", 10, Coord(21, 21, 0), 5},
        {"the hero inside a level", 10, Coord(5, 5, 1), 0},
        {"a place inside a level", 124, Coord(5, 5, 0), 0},
        {"an empty slot", 36, Coord(5, 5, 0), 0},
        {"the central obelisk before the four fall", centralObeliskGroup, Coord(17, 30, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        markedLocation = c.marked;
        EXPECT_EQ(locationCompassDirection(game, c.hero), c.direction);
    }
    markedLocation = centralObeliskGroup;
    const int flags[4] = {flagObelisk2Destroyed, flagObelisk3Destroyed, flagObelisk4Destroyed, flagObelisk5Destroyed};
    for (int f : flags) {
        EXPECT_EQ(locationCompassDirection(game, Coord(17, 30, 0)), 0);
        game.world()->setFlag(f);
    }
    EXPECT_EQ(locationCompassDirection(game, Coord(17, 30, 0)), 2);   // toward (17, 12)
    EXPECT_EQ(locationCompassDirection(game, Coord(11, 12, 0)), 6);
}

TEST_F(Locations, TheMarkOutlivesTheSession)
{
    place(10, Coord(20, 20, 0), "Kathires");
    markedLocation = 10;
    game = Game();
    EXPECT_EQ(markedLocation, 10);
}

} // namespace
