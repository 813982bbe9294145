#pragma once
// The world's notable places that the player sees as locations: a fixed
// list of group slot ids. The overview map labels the places and marks the
// ingredient sites, the final score counts those discovered, the locations
// panel lists them for the compass or for a teleport, and the HUD's compass
// arrow points at the marked one.
#include "core/Coord.h"
#include "game/GroupIds.h"

#include <string>

class Game;

inline constexpr unsigned listedLocationCount = 94;
// Indexes 0 to 11 the ingredient sites, 12 to 40 the places (rows 1 to 29
// of the list), 41 the central obelisk (44), which ends the places and the
// count, 42 to 46 the ids of the obelisk rows (the first also ends the
// overview map's walk), the rest reached by nothing.
extern const int listedLocations[listedLocationCount];

// The obelisk rows' own ids in the list; each row stands for the group of
// its obelisk (locationRowGroup), whatever group the same slot holds.
enum ObeliskRowId : int {
    ruinsObeliskRowId = 217,
    holeObeliskRowId = 223,
    snakeCaveObeliskRowId = 229,
    cavernObeliskRowId = 269,
    centralObeliskRowId = 270,
};
inline constexpr int firstObeliskRowId = ruinsObeliskRowId;
inline constexpr int firstPlaceIndex = 12;
// The rows of the list: 29 places, a blank row, then five obelisk rows.
inline constexpr int placeRows = 29;
inline constexpr int firstObeliskRow = placeRows + 2;
inline constexpr int obeliskRows = 5;

// The group the compass points at, 0 for none. Lasts for the whole run of
// the program: neither saved nor cleared by a load or a new game.
extern int markedLocation;
// The locations panel is the compass list (else the teleport list); set by
// whoever opens the panel, before it is filled.
extern bool locationListIsCompass;
void setLocationCompassMode(bool compass);

// The place of a listed group id: its position and name; false when its
// slot is empty (or the session has no groups).
bool findListedPlace(const Game& game, int groupId, Coord& position, std::string& name);
// At least one of the four cells p, p + (10, 0), p + (10, 10), p + (0, 10)
// of the place's level is explored. False for an empty slot.
bool locationDiscovered(const Game& game, int groupId);
// The ingredient sites and places discovered (the cheat that names every
// place in the list is not counted).
int countDiscoveredLocations(const Game& game);
// The row's group: the place of row 1 to 29, or the group of an obelisk row
// (31 to 35); 0 for any other row.
int locationRowGroup(int row);
// Direction code 1 to 9 from the hero toward the marked location, 0 for no
// arrow (nothing marked, off the overland, the place not on it, or the
// central obelisk before the four others are destroyed).
int locationCompassDirection(const Game& game, Coord heroPosition);
