#pragma once
// The ways a stored level must hold. A level builder is given the levels its
// ways lead to; a level that came out without one of them (a stair that
// found no room, a cave too cramped for its way down) strands the hero or
// blocks the story, and nothing in play would say so. So every stored level
// is checked as it is stored, and a level at fault refuses the world
// attempt (the world's failed flag, with the site, the level and the way
// kept as a WorldFault), and the start goes on with a new seed.
#include <string>
#include <vector>

class Mapbase;
class MetaMap2;
class SimpleMap;
struct WorldFault;

struct LevelWays {
    static constexpr int anyCount = -1;

    // Each level here must be the target of at least one way of the level:
    // as a rule its way in (back up) and its way on. Entries of -1 (no such
    // link, as the builders take it) are passed over.
    std::vector<int> links;
    // Where the site fixes it, the number of way cells the level holds.
    int exactCount = anyCount;
    // At least one way cell, where the site only asks for that.
    bool needsSome = false;
};

// The ways of a level: the way cells (every kind above the plain kinds),
// and their targets in the order x outer, y inner.
int countWayCells(const Mapbase& level);
std::vector<int> wayTargetsOf(const Mapbase& level);

// The first thing wrong with the ways of level z against the check, as a
// fault without its site: a link with no way ("no way", way = the link), a
// fixed count missed ("3 ways, 4 wanted"), or no way where some are needed
// ("no way at all"). False when the level is right.
bool findWayFault(const Mapbase& level, int z, const LevelWays& check, WorldFault& fault);

// The store of a site's level: a copy of the working map becomes level z
// (a failed map is not stored and fails the world), then the map's ways are
// checked; a level at fault is stored all the same and fails the world.
// True when the level was stored and its ways are right.
bool storeCheckedLevel(MetaMap2& world, const SimpleMap& map, int z, const LevelWays& check,
                       const std::string& site);
// The check alone, for a level built in place in the world.
bool checkLevelWays(MetaMap2& world, int z, const LevelWays& check, const std::string& site);
