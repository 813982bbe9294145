// Distances in words, a group's place against the nearest main city, and
// the direction texts people give.
#include "StoryTextFixture.h"

#include "entity/QuestFlagIndex.h"
#include "story/Directions.h"

namespace {

// These tests put groups on the map by number and place and compare whole texts, since order, line
// breaks and articles are part of what is checked. A place is told from the nearest main city,
// while the list of cities and the ingredients are told from where the speaker stands. Larger y
// lies south. Missing groups are left out of a text, so a test may place just the groups it needs.
class Directions : public StoryTextFixture {
protected:
    // Starts from an empty text, so an empty result means that describeLocation wrote nothing at
    // all.
    std::string located(int id, bool withName)
    {
        std::string out;
        describeLocation(*game.groups(), id, out, withName);
        return out;
    }
};

TEST(DistanceWord, FiveWordsWithStrictBounds)
{
    const struct {
        float distance;
        const char* word;
    } cases[] = {
        {0.0f, "close-by"},          {29.99f, "close-by"}, {30.0f, "not far"}, {69.99f, "not far"},
        {70.0f, "at some distance"}, {119.99f, "at some distance"},             {120.0f, "far"},
        {249.99f, "far"},            {250.0f, "very far"}, {4000.0f, "very far"},
    };
    for (const auto& c : cases) EXPECT_EQ(distanceWord(c.distance), c.word) << c.distance;
}

TEST_F(Directions, APlaceIsToldAgainstTheNearestMainCity)
{
    mainCities();
    // Larger x and smaller y than Relem, hence northeast.
    place(50, Coord(230, 170, 0), "Mill");
    EXPECT_EQ(located(50, true), "Mill is in the northeast of Relem.\n");
    // The quest log's form starts with the direction.
    EXPECT_EQ(located(50, false), "northeast of Relem.\n");
}

TEST_F(Directions, OfTwoCitiesAtTheSameDistanceTheLaterInTheListWins)
{
    mainCities();
    // Halfway between Relem and Kathires (the list's first two).
    place(50, Coord(250, 200, 0), "Mill");
    EXPECT_EQ(located(50, true), "Mill is in the west of Kathires.\n");
    // Halfway between Monain and Arrames: Arrames comes after Monain.
    place(51, Coord(100, 320, 0), "Ford");
    // The two cities are moved so that both lie 120 from the Ford. Arrames has the lower number, 3
    // against 4, and still wins, so the order that counts is that of the city list and not that of
    // the group numbers.
    place(3, Coord(100, 440, 0), "Arrames");
    place(4, Coord(100, 200, 0), "Monain");
    EXPECT_EQ(located(51, true), "Ford is in the north of Arrames.\n");
}

TEST_F(Directions, AMissingGroupOrNoCityLeavesTheSentenceOut)
{
    place(50, Coord(250, 150, 0), "Mill");
    EXPECT_EQ(located(50, true), "");  // no main city in this world
    mainCities();
    EXPECT_EQ(located(77, true), "");  // an empty slot
    EXPECT_EQ(located(-1, false), "");
    Thing& speaker = speakerAt(Coord(10, 10, 0));
    // Here the missing place gives no value rather than an empty text, so a caller can tell it
    // apart and keep its own words.
    EXPECT_FALSE(showDirectionsToGroup(game, speaker, 77).has_value());
}

TEST_F(Directions, SomePlacesGetAnArticle)
{
    mainCities();
    place(81, Coord(200, 160, 0), "Grotto");
    place(29, Coord(250, 200, 0), "Wizard Tower");
    place(83, Coord(300, 250, 0), "Castle");
    place(36, Coord(100, 250, 0), "Graveyard");
    // The speaker stands far from all of this, and it does not show: the places are told from the
    // cities, not from him.
    Thing& speaker = speakerAt(Coord(10, 10, 0));
    // The article goes by the group's number: 81 gets "His", 29 and 83 get "The", and 36 gets
    // none.
    EXPECT_EQ(textOf(showDirectionsToGroup(game, speaker, 81)), "\nHis Grotto is in the north of Relem.\n");
    EXPECT_EQ(textOf(showDirectionsToGroup(game, speaker, 29)), "\nThe Wizard Tower is in the west of Kathires.\n");
    EXPECT_EQ(textOf(showDirectionsToGroup(game, speaker, 83)), "\nThe Castle is in the south of Kathires.\n");
    EXPECT_EQ(textOf(showDirectionsToGroup(game, speaker, 36)), "\nGraveyard is in the south of Monain.\n");
}

TEST_F(Directions, TheMinorCitiesAndTheEnemiesLeaveOutWhatIsMissing)
{
    mainCities();
    place(5, Coord(300, 150, 0), "Nerauta");
    place(6, Coord(200, 80, 0), "Iseril");
    place(7, Coord(200, 350, 0), "Ilon");
    place(83, Coord(300, 250, 0), "Castle");  // Asilea is missing
    Thing& speaker = speakerAt(Coord(10, 10, 0));
    // The lines follow a fixed order, with group 7 before group 6, and the missing city leaves no
    // gap between them.
    EXPECT_EQ(textOf(showMinorCities(game, speaker)),
              "\nNerauta is in the north of Kathires.\n"
              "Ilon is in the south of Arrames.\n"
              "Iseril is in the north of Aureyn.\n"
              "Castle is in the south of Kathires.\n");

    place(11, Coord(310, 200, 0), "Cult Village");
    place(36, Coord(100, 250, 0), "Graveyard");
    place(23, Coord(100, 150, 0), "Orc Lair");
    place(29, Coord(250, 200, 0), "Wizard Tower");
    const std::string early = "\nCult Village is in the east of Kathires.\n"
                              "Graveyard is in the south of Monain.\n"
                              "Orc Lair is in the north of Monain.\n";
    // The tower and Ilon are already on the map here, so it is the clear flags that keep them out
    // of the list.
    EXPECT_EQ(textOf(showEnemyPlaces(game, speaker)), early);
    set(flagMageAggression);
    set(flagSultanAggression);
    EXPECT_EQ(textOf(showEnemyPlaces(game, speaker)), early +
                                                         "Wizard Tower is in the west of Kathires.\n"
                                                         "Ilon is in the south of Arrames.\n");
}

TEST_F(Directions, TheMainCitiesAsSeenFromTheSpeakersCity)
{
    mainCities();
    Thing& councillor = speakerAt(Coord(200, 200, 0), 1);
    EXPECT_EQ(textOf(showMainCities(game, councillor)),
              "\nWe are in Relem.\n"
              "The council of Amris resides here.\n"
              "\nThe main cities are:\n"
              "Kathires which is at some distance in the east.\n"
              "Monain which is at some distance in the west.\n"
              "Arrames which is far in the south.\n"
              "Aureyn which is at some distance in the north.\n");
    // The heading goes by the speaker's group, but distance and direction go by his position. From
    // (250, 150) Relem lies 50 west and 50 south, about 71 away: "at some distance in the
    // southwest". The speaker's own city is left out of the list.
    Thing& traveller = speakerAt(Coord(250, 150, 0), 2);
    EXPECT_EQ(textOf(showMainCities(game, traveller)),
              "\nWe are in Kathires.\n"
              "\nThe main cities are:\n"
              "Relem which is at some distance in the southwest.\n"
              "Monain which is far in the west-southwest.\n"
              "Arrames which is far in the south-southwest.\n"
              "Aureyn which is at some distance in the northwest.\n");
    // A speaker of no group (or of a group that is gone) is in no city.
    Thing& stranger = speakerAt(Coord(200, 190, 0), 0);
    const std::string cities = textOf(showMainCities(game, stranger));
    // rfind from position 0 finds the text just at the very beginning, so this checks that the
    // list opens without a "We are in" line.
    EXPECT_EQ(cities.rfind("\nThe main cities are:\nRelem which is close-by in the south.\n", 0), 0u) << cities;
    Thing& lost = speakerAt(Coord(200, 190, 0), 99);
    EXPECT_EQ(textOf(showMainCities(game, lost)), cities);
}

TEST_F(Directions, AtMostFourIngredientSpotsWithinReachAreTold)
{
    const Coord here(100, 100, 0);
    std::string none;
    writeIngredientDirections(none, *game.groups(), here);
    // The heading is written even when there is nothing to tell.
    EXPECT_EQ(none, "\nIf you are looking for potion ingredients: \n There isn't much to be found around here.");

    place(243, Coord(101, 100, 0), "Left out");  // not one of the told spots
    place(235, Coord(100, 221, 0), "Far off");   // 121 away
    // The reach includes its bound: 120 is told, and as "far", while 121 is left out.
    place(236, Coord(100, 220, 0), "Sting Lichen");  // exactly 120
    // Passed over without using up one of the four places, so Thornwheat is still told below.
    place(237, Coord(110, 100, 0), "");          // a spot without a name
    place(238, Coord(100, 90, 0), "Fairystar");
    place(240, Coord(60, 100, 0), "Sunthorn");
    place(245, Coord(100, 150, 0), "Thornwheat");
    // About 42 away and so nearer than Sting Lichen, but left out: the first four in number order
    // are told, not the four nearest.
    place(248, Coord(130, 130, 0), "Shardberry");  // the fifth within reach
    std::string text;
    writeIngredientDirections(text, *game.groups(), here);
    EXPECT_EQ(text, "\nIf you are looking for potion ingredients: \n"
                    " You can find Sting Lichen far in the south.\n"
                    " You can find Fairystar close-by in the north.\n"
                    " You can find Sunthorn not far in the west.\n"
                    " You can find Thornwheat not far in the south.\n");
    Thing& speaker = speakerAt(here);
    // The same text again, this time measured from the speaker's position.
    EXPECT_EQ(textOf(showNearestIngredients(game, speaker)), text);
}

} // namespace
