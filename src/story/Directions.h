#pragma once
// What people tell the hero about where things are: distances in five words,
// a group's place against the nearest of the five main cities, the lists of
// cities and enemy places, and where potion ingredients grow. Each text is
// returned for the conversation screen to show; a show function answers
// nothing when the text box should keep what it holds.
//
// A group whose slot is empty (a world without it, a speaker of no group)
// has no sentence: it is left out of every text.
#include "core/Coord.h"

#include <optional>
#include <string>

class Game;
class GroupTable;
class Thing;

// "close-by" below 30, "not far" below 70, "at some distance" below 120,
// "far" below 250, "very far" from there on.
std::string distanceWord(float distance);

// Appends "<name> is in the <direction> of <city>.\n" (without the name it
// starts with the direction). The city is the nearest of Relem, Kathires,
// Monain, Arrames and Aureyn, in that order; of two at the same distance the
// later one.
void describeLocation(const GroupTable& table, int group, std::string& out, bool withName);

// "\n" and the group's place, with "His " before the Grotto and "The "
// before the Wizard Tower and the Castle. Nothing for a missing group.
std::optional<std::string> showDirectionsToGroup(const Game& game, const Thing& speaker, int group);
// The places of Nerauta, Ilon, Iseril, Asilea and the Castle.
std::optional<std::string> showMinorCities(const Game& game, const Thing& speaker);
// The Cult Village, the Graveyard and the Orc Lair; the Wizard Tower once
// Alxasar turned hostile and Ilon once the sultanate did.
std::optional<std::string> showEnemyPlaces(const Game& game, const Thing& speaker);
// The speaker's own city and how far and where the other main cities lie.
std::optional<std::string> showMainCities(const Game& game, const Thing& speaker);
// The ingredient spots near the speaker.
std::optional<std::string> showNearestIngredients(const Game& game, const Thing& speaker);

// Appends up to four ingredient spots within 120 of the place, in the spots'
// order, or that there is not much around.
void writeIngredientDirections(std::string& out, const GroupTable& table, Coord place);
