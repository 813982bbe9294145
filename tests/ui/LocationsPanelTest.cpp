// The locations panel in its two modes, its clicks, and the labels and
// symbols that the overview map writes.
#include "PanelPictures.h"
#include "UiTestSupport.h"
#include "core/ImageStore.h"
#include "entity/QuestFlagIndex.h"
#include "game/Locations.h"
#include "game/LocationsTest.h"
#include "ui/LocationsPanel.h"

#include <vector>

namespace {

using namespace uitest;

class LocationsPanel : public LocationLevel {
protected:
    void SetUp() override
    {
        LocationLevel::SetUp();
        useBuiltScreens();
        markedLocation = 0;
        d = getDialog("location");
        // Kathires (row 1) and Relem (row 3) found, Ilon (row 2) not; the
        // fairy star site (235) found, the lichen site (248) not; Obelisk2
        // (109, row 26) found.
        place(10, Coord(4, 4, 0), "Kathires");
        place(1, Coord(20, 4, 0), "Ilon");
        place(2, Coord(4, 20, 0), "Relem");
        place(235, Coord(20, 20, 0), "fairystar");
        place(248, Coord(30, 30, 0), "lichen");
        place(109, Coord(30, 10, 0), "Obelisk2");
        place(centralObeliskGroup, Coord(10, 30, 0), "Obelisk");
        for (Coord c : {Coord(4, 4, 0), Coord(20, 20, 0), Coord(30, 10, 0), Coord(10, 30, 0)}) see(c);
        see(Coord(4, 30, 0));  // Relem's (0, 10) probe
    }
    void TearDown() override
    {
        markedLocation = 0;
        setLocationCompassMode(true);
        LocationLevel::TearDown();
    }
    void open(bool compass)
    {
        setLocationCompassMode(compass);
        closeAllDialogs();
        openDialog("location");
        fillLocationDialog(*d, game);
    }
    DialogCell* row(int r) { return d->findCell("location", r); }
    bool click(int r)
    {
        if (!clickCell("location", "location", r) || !lastClickedCell()) return false;
        onLocationClick(*lastClickedCell(), game);
        return true;
    }
    Dialog* d = nullptr;
};

TEST_F(LocationsPanel, TheCompassListNamesTheFoundPlaces)
{
    open(true);
    EXPECT_EQ(d->findCell("label", 0)->text, "Compass");
    EXPECT_EQ(row(1)->text, "Kathires");
    EXPECT_EQ(row(2)->text, "");
    EXPECT_EQ(row(3)->text, "Relem");
    for (int r : {1, 2, 3}) EXPECT_EQ(row(r)->type, cellButton) << r;  // a blank place row still takes clicks
    EXPECT_EQ(row(26)->text, "Obelisk2");
    // Rows whose group slot is empty, and the rest, are plain labels.
    for (int r : {4, 25, 30, 31, 35, 42}) {
        EXPECT_EQ(row(r)->type, cellLabel) << r;
        EXPECT_EQ(row(r)->text, "") << r;
    }
    EXPECT_EQ(row(1)->background, cellBackgroundImage(Coord(5, 1, 1), false));
    EXPECT_EQ(row(4)->background, cellBackgroundImage(Coord(5, 1, 1), true));
    // Once the hero knows how to find them, the obelisk rows follow a blank.
    game.world()->setFlag(flagKnowsHowToFindObelisks);
    game.world()->setFlag(flagObelisk3Destroyed);
    open(true);
    EXPECT_EQ(row(30)->type, cellLabel);
    const char* obelisks[5] = {"Obelisk 1", "(Obelisk 2)", "Obelisk 3", "Obelisk 4", "Central Obelisk"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row(31 + i)->text, obelisks[i]);
        EXPECT_EQ(row(31 + i)->type, cellButton);
    }
    EXPECT_EQ(row(36)->type, cellLabel);
    // The cheat names every place of the compass list.
    game.world()->setFlag(flagCheatedLocations);
    open(true);
    EXPECT_EQ(row(2)->text, "Ilon");
}

TEST_F(LocationsPanel, TheTeleportListNamesFoundPlacesAndNoObelisks)
{
    game.world()->setFlag(flagKnowsHowToFindObelisks);
    open(false);
    EXPECT_EQ(d->findCell("label", 0)->text, "Teleport");
    EXPECT_EQ(row(1)->text, "Kathires");
    EXPECT_EQ(row(2)->text, "");  // not found
    EXPECT_EQ(row(3)->text, "Relem");
    for (int r = 30; r <= 35; ++r) EXPECT_EQ(row(r)->text, "") << r;
    // The cheat names every place here too, and its row takes the hero there.
    game.world()->setFlag(flagCheatedLocations);
    open(false);
    EXPECT_EQ(row(2)->text, "Ilon");
    for (int r = 30; r <= 35; ++r) EXPECT_EQ(row(r)->text, "") << r;
    ASSERT_TRUE(click(2));
    EXPECT_TRUE(hero->position().isWithinOne(Coord(20, 4, 0)));  // on the place or beside it
    EXPECT_FALSE(isDialogOpen(""));
}

TEST_F(LocationsPanel, CompassClicksMarkOrClear)
{
    open(true);
    ASSERT_TRUE(click(1));
    EXPECT_EQ(markedLocation, 10);
    EXPECT_FALSE(isDialogOpen("location"));  // a named row closes the panels
    open(true);
    ASSERT_TRUE(click(2));                  // the blank row of a place not found
    EXPECT_EQ(markedLocation, 0);
    EXPECT_TRUE(isDialogOpen("location"));  // stays open
    EXPECT_FALSE(click(30));                // a label takes no click
    game.world()->setFlag(flagKnowsHowToFindObelisks);
    open(true);
    ASSERT_TRUE(click(35));
    EXPECT_EQ(markedLocation, centralObeliskGroup);
    open(true);
    ASSERT_TRUE(click(31));
    EXPECT_EQ(markedLocation, 109);
}

TEST_F(LocationsPanel, TeleportTakesTheHeroBesideAFoundPlaceNeverIntoAWall)
{
    open(false);
    // Relem's cell and all but one of its neighbours are walls.
    for (int x = 3; x <= 5; ++x)
        for (int y = 19; y <= 21; ++y) tile(Coord(x, y, 0), 3);
    tile(Coord(5, 21, 0), 4);
    ASSERT_TRUE(click(3));
    EXPECT_EQ(hero->position(), Coord(5, 21, 0));
    EXPECT_TRUE(game.world()->flag(flagUsedTeleport));
    EXPECT_FALSE(isDialogOpen(""));
    EXPECT_EQ(markedLocation, 0);  // the teleport list marks nothing

    // All walls: the hero stays where he is.
    tile(Coord(5, 21, 0), 3);
    hero->setPosition(20, 30, 0);
    open(false);
    ASSERT_TRUE(click(3));
    EXPECT_EQ(hero->position(), Coord(20, 30, 0));

    // A row that a place not found leaves blank takes the hero nowhere.
    open(false);
    ASSERT_TRUE(click(2));
    EXPECT_EQ(hero->position(), Coord(20, 30, 0));
    EXPECT_TRUE(isDialogOpen("location"));
}

TEST_F(LocationsPanel, TheOverviewMapGetsFoundPlacesAndSitesUpToTheCentralObelisk)
{
    struct Entry {
        unsigned index;
        std::string text;
        ImageHandle image;
        Coord position;
    };
    std::vector<Entry> drawn;
    unsigned walked = 0;
    std::string text;
    ImageHandle image = 7;
    Coord at;
    while (mapSymbolImage(game, walked, text, image, at)) {
        ASSERT_LT(walked, listedLocationCount);
        if (!text.empty() || image != 0) drawn.push_back({walked, text, image, at});
        ++walked;
    }
    EXPECT_EQ(walked, 42u);  // the walk ends at the first obelisk row's id
    EXPECT_EQ(text, "");
    EXPECT_EQ(image, 0);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].index, 0u);  // the fairy star site: its symbol, no name
    EXPECT_EQ(drawn[0].text, "");
    EXPECT_EQ(drawn[0].image, loadImage("div/fairystarsymbol01.png"));
    EXPECT_NE(drawn[0].image, 0);
    EXPECT_EQ(drawn[0].position, Coord(20, 20, 0));
    EXPECT_EQ(drawn[1].text, "Kathires");
    EXPECT_EQ(drawn[1].position, Coord(4, 4, 0));
    EXPECT_EQ(drawn[2].text, "Relem");
    EXPECT_EQ(drawn[3].text, "Obelisk2");
    // Once explored, the lichen site shows its symbol too.
    see(Coord(30, 30, 0));
    ASSERT_TRUE(mapSymbolImage(game, 11, text, image, at));
    EXPECT_EQ(image, loadImage("div/lichensymbol02.png"));
    EXPECT_NE(image, 0);
    EXPECT_FALSE(mapSymbolImage(game, listedLocationCount, text, image, at));
}

} // namespace
