#include "sites/IngredientSpots.h"

#include "core/Random.h"
#include "core/StringUtil.h"
#include "game/Game.h"
#include "map/MetaMap2.h"
#include "map/Painting.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

#include <array>
#include <vector>

namespace {

// The ingredients, two spots each. Key: the place in the shuffled key list,
// or -1 for the ice.
struct SpotIngredient {
    int firstId;
    int type;
    const char* name;
    int keyIndex;
};
constexpr SpotIngredient spotIngredients[] = {
    {fairystarGroupA, fairystarType, "Fairystar", 0},
    {heavensbudGroupA, heavensBudType, "Heavensbud", 1},
    {sunthornGroupA, sunthornType, "Sunthorn", 2},
    {thornwheatGroupA, thornwheatType, "Thornwheat", 3},
    {shardberryGroupA, shardberryType, "Shardberry", 4},
    {stinglichenGroupA, stingLichenType, "Stinglichen", -1},
};

constexpr int spotIceKey = 10;
constexpr std::array<int, 5> spotCountryKeys = {28, 6, 5, 5, 7};

// Where the spots of a key are sought: the spare blocks of that country,
// else anywhere on its ground.
struct SpotCountry {
    std::vector<Coord> RegionGrid::*blocks;
    int fallbackKind;
};

SpotCountry spotCountry(int key)
{
    switch (key) {
    case 28: return {&RegionGrid::spareBlocksFarm, fordKind};
    case 6: return {&RegionGrid::spareBlocksCultists, plainKind};
    case 5: return {&RegionGrid::spareBlocksGraveyard, forestKind};
    case 7: return {&RegionGrid::spareBlocksOrcs, desertKind};
    default: return {&RegionGrid::spareBlocksIce, iceKind};
    }
}

constexpr int spotTries = 100;
constexpr float spotSpacing = 7.0f;
constexpr float spotAureynDistance = 15.0f;
constexpr int spotPrice = 300;

// A spot's place from its own generator: a block of its country (or a cell
// of its ground) moved by up to 8 cells, away from the other spots and from
// Aureyn, on the map and not on water. False when every try is refused.
bool findSpotPlace(const Game& game, Random& local, const SpotCountry& country, std::vector<Coord>& placed,
                   Coord& place)
{
    const SimpleMap& overland = *game.worldMap()->levelMap(0);
    const RegionGrid& grid = *game.regionGrid();
    const std::vector<Coord>& blocks = grid.*country.blocks;
    for (int i = 0; i < spotTries; ++i) {
        Coord cell = blocks.empty() ? randomCellOfTile(overland, local, country.fallbackKind)
                                    : blocks[local.randInt(unsigned(blocks.size()))];
        const int dx = int(local.randInt(16)) - 8;
        const int dy = int(local.randInt(16)) - 8;
        cell = cell.add(dx, dy, 0);
        if (!farFromAll(cell, placed, spotSpacing)) continue;
        if (cell.distance(grid.aureyn) < spotAureynDistance) continue;
        // Off the map is refused too: a world whose country has no ground
        // of its kind would otherwise put the spot around (-1, -1).
        if (!overland.isInside(cell.x, cell.y, 0) || overland.get(cell.x, cell.y, 0) == unsigned(waterKind)) continue;
        placed.push_back(cell);
        place = cell;
        return true;
    }
    return false;
}

} // namespace

void createIngredientSpots(Game& game, Random& rng, bool loading)
{
    SiteBuild site(game, rng);
    std::array<int, 5> keys = spotCountryKeys;
    rng.shuffle(keys);
    // One herb from the Fairystar to the Skullmoss (the end is not drawn) grows scarce.
    const int scarceType = int(rng.range(fairystarType, stingLichenType));
    std::vector<Coord> placed;
    for (const SpotIngredient& ingredient : spotIngredients) {
        const bool scarce = ingredient.type == scarceType;
        const int key = ingredient.keyIndex < 0 ? spotIceKey : keys[std::size_t(ingredient.keyIndex)];
        const SpotCountry country = spotCountry(key);
        for (int id = ingredient.firstId; id < ingredient.firstId + 2; ++id) {
            const int capacity = scarce ? 2 + int(rng.randInt(2)) : 3 + int(rng.randInt(3));
            bool found = loading;
            const Group spot = site.makeGroup(
                {id, ingredient.name, neutralFaction, groupIngredientSpot, overland,
                 placeFound([&](SiteBuild& s) {
                     Random local(s.rng().word());
                     Coord place(0, 0, 0);
                     if (!loading) found = findSpotPlace(s.game(), local, country, placed, place);
                     return place;
                 }),
                 noFlag, noHome, capacity,
                 {draw([&](SiteBuild& s, Group& g) {
                     // Drawn whether or not the spot found a place, so that
                     // a load, which never searches, draws alike.
                     int count = 2 + int(s.rng().randInt(4));
                     if (scarce) count /= 2;
                     for (int i = 0; i < count + 1; ++i) g.addMember(ingredient.type, 1, 0, ownFaction);
                 })},
                 {offer(ingredient.type, spotPrice, 1)},
                 {.scatter = 10, .spawnRadius = 50.0f, .despawnRadius = 60.0f}});
            if (found) game.addGroup(spot);
        }
    }
}
