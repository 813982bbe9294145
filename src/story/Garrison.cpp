/*
 * Sets up the ant colonies in the world: each gets a hole on a plain overland cell, ants on its
 * groups' lists and three cave levels below. create runs these steps in a fixed order, and place,
 * ants and seed are all drawn from the game's generator. The caves are then drawn from a generator
 * of the colony's own seed, which is why a save needs little more than place and seed. Loading
 * moves or rebuilds a colony through the same placeSites and buildLevels that first made it.
 */
#include "story/Garrison.h"

#include "core/Random.h"
#include "core/SaveStream.h"
#include "core/StringUtil.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "levels/RandomCaves.h"
#include "map/LevelWays.h"
#include "map/MapScans.h"
#include "map/Painting.h"
#include "map/SimpleMap.h"
#include "map/TileKindIds.h"

namespace {

bool onOverland(const Game& game, Coord c) { return c.z == 0 && game.insideLevel(c); }

// Numbers run on from the first of each: a first level of 98 gives 98, 98, 99, 100, 101, 102, so
// entries 1 to 3, the ones buildLevels digs, are 98, 99 and 100.
Garrison makeRecord(int firstLevel, int firstGroup)
{
    Garrison g;
    g.place = Coord(0, 0, 0);
    g.levelIds = {firstLevel, firstLevel, firstLevel + 1, firstLevel + 2, firstLevel + 3, firstLevel + 4};
    g.groupIds = {firstGroup, firstGroup + 1, firstGroup + 2, firstGroup + 3, firstGroup + 4, firstGroup + 5};
    return g;
}

} // namespace

void Garrison::create(Game& game, Random& rng)
{
    // An x of -1 tells placeSites that there is no old hole to turn back into plain.
    place = Coord(-1, -1, 0);
    placeSites(game, rng, Coord(-1, -1, 0));
    equipGroups(game, rng);
    seed = rng.word();
    buildLevels(game, seed);
}

void Garrison::placeSites(Game& game, Random& rng, Coord wanted)
{
    MetaMap2& world = *game.worldMap();
    if (place.x != -1 && onOverland(game, place)) world.set(place.x, place.y, 0, plainKind);
    if (wanted.x == -1) {
        const SimpleMap* overland = world.levelMap(0);
        const std::vector<Coord>& used = game.regionGrid()->usedPositions;
        // The first cell to pass both tests ends the search; when none does, the thirtieth is kept
        // as it is.
        for (int i = 0; i < 30; ++i) {
            place = randomCellOfTile(*overland, rng, int(plainKind));
            if (farFromAll(place, used, 35.0f) && !game.nearTown(place)) break;
        }
    } else {
        place = wanted;
    }
    if (onOverland(game, place)) {
        world.set(place.x, place.y, 0, holeKind);
        // The cell's second value carries the number of the first cave level, 98 for the first
        // colony.
        world.setSecond(place.x, place.y, 0, unsigned(levelIds[1]));
    }
    if (Group* top = game.groups()->byId(groupIds[0])) {
        top->position = place;
        // With zero here settlementTurn skips its wait after a spawn.
        top->lastSpawnTurn = 0;
    }
}

void Garrison::equipGroups(Game& game, Random& rng)
{
    // The parity is the record's seed before create draws the new one.
    const bool even = seed % 2 == 0;
    // Groups 1 to 3 get base levels 5, 6 and 7 and seven ants each, with a draw after each ant for
    // an antpile. A missing group is skipped without drawing.
    for (int i = 0; i < 3; ++i) {
        Group* g = game.groups()->byId(groupIds[std::size_t(i) + 1]);
        if (!g) continue;
        g->members.clear();
        g->offers.clear();
        const int level = 5 + i;
        for (int n = 0; n < 7; ++n) {
            if (even) g->addMember(ant1Type, level, 0, ownFaction);
            else g->addMember(ant3Type, level + 1, 0, ownFaction);
            if (rng.randInt(3) == 2) g->addMember(antpile1Type, level, 0, ownFaction);
        }
    }
    // Must follow the loop, which empties this group's list.
    if (Group* deepest = game.groups()->byId(groupIds[3])) {
        if (even) deepest->addMember(ant5Type, 25, 0, ownFaction);
        else deepest->addMember(ant7Type, 26, 0, ownFaction);
    }
}

bool Garrison::buildLevels(Game& game, std::uint32_t levelSeed) const
{
    // One generator runs on through the three levels, so a seed repeats its caves only if they are
    // built in this order.
    Random gen(levelSeed);
    bool waysRight = true;
    for (int j = 1; j <= 3; ++j) {
        SimpleMap* map = game.worldMap()->levelMap(levelIds[std::size_t(j)]);
        if (!map) continue;
        map->resize(32, 32);
        map->setRemap(downStairKind, caveHoleKind);
        map->setRemap(upStairKind, rampUpKind);
        // Cosmetic variants from the world seed and the level: the same after
        // a load, without a draw from the game's generator.
        fillSecondRandom(*map, game.worldSeed(), levelIds[std::size_t(j)]);
        // In the first colony 98 leads up to 0 and down to 99, 99 up to 98 and down to 100, and
        // 100 up to 99 with -1 for no way down.
        const int up = j == 1 ? 0 : levelIds[std::size_t(j) - 1];
        const int down = j == 3 ? -1 : levelIds[std::size_t(j) + 1];
        buildDiamondCave(map, &gen, caveFloorKind, up, down);
        // A cave too cramped for its stairs would strand the hero, or hide
        // the deepest level and its leader.
        const int level = levelIds[std::size_t(j)];
        // The check stands left of the && so that it still runs after an earlier level has failed.
        waysRight = checkLevelWays(*game.worldMap(), level, LevelWays{{up, down}}, "ant colony") && waysRight;
    }
    return waysRight;
}

GarrisonSet::GarrisonSet(Game& game, Random& rng) : game_(&game), rng_(&rng)
{
    // One garrison per ant colony: its three levels and its run of groups.
    records_ = {makeRecord(98, firstAntColonyGroup), makeRecord(103, firstAntColonyGroup + antColonyGroupStride),
                makeRecord(108, firstAntColonyGroup + 2 * antColonyGroupStride)};
    for (Garrison& g : records_) g.create(game, rng);
}

void GarrisonSet::bind(Game& game)
{
    game_ = &game;
    rng_ = game.random();
}

bool GarrisonSet::save(SaveWriter& out) const
{
    out.writeInt(int(tag));
    out.writeInt(int(records_.size()));
    for (const Garrison& g : records_) {
        out.writeCoord(g.place);
        out.writeInt(int(g.seed));
    }
    return true;
}

bool GarrisonSet::load(SaveReader& in)
{
    std::uint32_t value = 0;
    in.readUnsigned(value);
    if (!in.good() || value != tag) return false;
    std::uint32_t count = 0;
    in.readUnsigned(count);
    // A smaller count leaves the remaining colonies as built; a larger one would index past
    // records_.
    if (!in.good() || count > records_.size()) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        Garrison& g = records_[i];
        Coord place;
        std::uint32_t seed = 0;
        in.readCoord(place);
        in.readUnsigned(seed);
        if (!in.good() || !onOverland(*game_, place)) return false;
        // Given a wanted place, placeSites draws nothing from the generator.
        if (place != g.place) g.placeSites(*game_, *rng_, place);
        if (seed != g.seed) {
            g.seed = seed;
            if (!g.buildLevels(*game_, seed)) return false;
        }
    }
    return true;
}
