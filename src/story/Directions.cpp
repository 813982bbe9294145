/*
 * Puts into words where groups lie, reading the group table and changing nothing in the game. Two
 * points of view are used: describeLocation places a group relative to the nearest main city,
 * while the lists of main cities and ingredient spots measure from a given position. The show
 * functions wrap these pieces into the text of an answer, and groups the table does not have are
 * passed over.
 */
#include "story/Directions.h"

#include "core/Direction.h"
#include "entity/QuestFlagIndex.h"
#include "entity/QuestFlags.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "game/GroupIds.h"

namespace {

// The five main cities, in the order the nearest one is looked for.
constexpr int landmarkGroups[] = {relemGroup, kathiresGroup, monainGroup, arramesGroup, aureynGroup};

// The spots named after their ingredients; 243 and 244 are not told.
constexpr int ingredientSpotGroups[] = {fairystarGroupA,  fairystarGroupB,  heavensbudGroupA,  heavensbudGroupB,
                                        sunthornGroupA,   sunthornGroupB,   thornwheatGroupA,  thornwheatGroupB,
                                        shardberryGroupA, shardberryGroupB, stinglichenGroupA, stinglichenGroupB};

// Farther than any two places of the overland.
constexpr float noLandmarkYet = 5000.0f;
// A spot at exactly 120 is still told, but as "far", because distanceWord compares with less than
// while the reach check drops only greater distances.
constexpr float ingredientReach = 120.0f;
// The first four within reach in table order are told, not the four nearest.
constexpr int ingredientsTold = 4;

struct DistanceWordRow {
    float below;
    const char* word;
};
// The rows must rise, since the first bound above the distance decides: 29 is "close-by", 70 is
// already "at some distance", and 250 or more falls through to "very far".
constexpr DistanceWordRow distanceWordRows[] = {
    {30.0f, "close-by"}, {70.0f, "not far"}, {120.0f, "at some distance"}, {250.0f, "far"},
};

// Returns nullptr when no main city is in the table or none lies within noLandmarkYet.
const Group* nearestLandmark(const GroupTable& table, const Group& group)
{
    float best = noLandmarkYet;
    const Group* found = nullptr;
    for (int id : landmarkGroups) {
        const Group* city = table.byId(id);
        if (!city) continue;
        const float d = city->position.distance(group.position);
        // With equal distances the later city in the list wins.
        if (d <= best) {
            best = d;
            found = city;
        }
    }
    return found;
}

// The text starts with a line break and gets one line per group that can be described; the others
// leave no trace.
std::string placesOf(const Game& game, std::initializer_list<int> groups)
{
    std::string text = "\n";
    for (int id : groups) describeLocation(*game.groups(), id, text, true);
    return text;
}

} // namespace

std::string distanceWord(float distance)
{
    for (const DistanceWordRow& row : distanceWordRows)
        if (distance < row.below) return row.word;
    return "very far";
}

// Appends to out, or leaves it as it was when the group or a landmark is lacking.
// showDirectionsToGroup relies on this and takes an empty text as no answer.
void describeLocation(const GroupTable& table, int group, std::string& out, bool withName)
{
    const Group* g = table.byId(group);
    if (!g) return;
    const Group* city = nearestLandmark(table, *g);
    if (!city) return;
    if (withName) out += g->name + " is in the ";
    // The direction runs from the city to the group, so that it reads correctly with the "of" and
    // the city's name after it.
    out += directionWords(city->position, g->position) + " of " + city->name + ".\n";
}

std::optional<std::string> showDirectionsToGroup(const Game& game, const Thing&, int group)
{
    std::string where;
    describeLocation(*game.groups(), group, where, true);
    if (where.empty()) return std::nullopt;
    // The article goes in front of the group's name, which opens the sentence. Groups not named
    // here get none.
    const char* article = "";
    if (group == grottoGroup) article = "His ";
    if (group == wizardTowerGroup || group == castleGroup) article = "The ";
    return std::string("\n").append(article).append(where);
}

std::optional<std::string> showMinorCities(const Game& game, const Thing&)
{
    return placesOf(game, {nerautaGroup, ilonGroup, iserilGroup, asileaGroup, castleGroup});
}

std::optional<std::string> showEnemyPlaces(const Game& game, const Thing&)
{
    std::string text = placesOf(game, {cultVillageGroup, graveyardGroup, orcLairGroup});
    const QuestFlags& flags = *game.questFlags();
    // These two places count as hostile only once their flag is set, so the list can grow during a
    // game.
    if (flags.at(flagMageAggression)) describeLocation(*game.groups(), wizardTowerGroup, text, true);
    if (flags.at(flagSultanAggression)) describeLocation(*game.groups(), ilonGroup, text, true);
    return text;
}

std::optional<std::string> showMainCities(const Game& game, const Thing& speaker)
{
    const GroupTable& table = *game.groups();
    // May be nullptr when the speaker's group is not in the table; the opening lines are then left
    // out and no city is skipped.
    const Group* own = table.byId(int(speaker.groupIndex()));
    std::string text;
    if (own) {
        text += "\nWe are in " + own->name + ".\n";
        if (own->id == relemGroup) text += "The council of Amris resides here.\n";
    }
    text += "\nThe main cities are:\n";
    for (int id : landmarkGroups) {
        const Group* city = table.byId(id);
        // The city the speaker belongs to has already been named above, so it is not listed again.
        if (!city || city == own) continue;
        // Measured from where the speaker stands, not from the position of the speaker's group.
        const float d = speaker.position().distance(city->position);
        text += city->name + " which is " + distanceWord(d) + " in the " +
                directionWords(speaker.position(), city->position) + ".\n";
    }
    return text;
}

std::optional<std::string> showNearestIngredients(const Game& game, const Thing& speaker)
{
    std::string text;
    writeIngredientDirections(text, *game.groups(), speaker.position());
    return text;
}

// Appends to out, so a caller can put its own text in front. The heading is written even when no
// spot follows.
void writeIngredientDirections(std::string& out, const GroupTable& table, Coord place)
{
    out += "\nIf you are looking for potion ingredients: \n";
    int told = 0;
    for (int id : ingredientSpotGroups) {
        const Group* spot = table.byId(id);
        if (!spot || spot->name.empty()) continue;
        const float d = spot->position.distance(place);
        if (d > ingredientReach) continue;
        out += " You can find " + spot->name + " " + distanceWord(d) + " in the " +
               directionWords(place, spot->position) + ".\n";
        // Only spots really told count towards the limit; nameless or distant ones do not use it
        // up.
        if (++told == ingredientsTold) break;
    }
    if (told == 0) out += " There isn't much to be found around here.";
}
