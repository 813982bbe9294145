#pragma once
// A session ready for the obelisk sites alone: the type tables, an empty
// group table, anchors spread over the overland as a world has them (the
// map room marks them), and a small overland whose ways lead into the
// sites' first levels (the stamps' entrances), so that a link check of the
// world sees the sites as the start sequence leaves them.
#include "core/Random.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "levels/LevelBuilder.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"

#include "StartHarness.h"

#include <vector>

namespace obeliskfixture {

inline void prepareObeliskSession(Game& game, unsigned seed, int difficulty = 1)
{
    static const bool tablesReady = (startharness::prepareTables(), true);
    (void)tablesReady;
    game.setDifficulty(difficulty);
    game.groups()->reset(&game);
    SimpleMap& overland = *game.worldMap()->levelMap(0);
    overland.resize(64, 64);
    overland.fill(unsigned(plainKind));
    RegionGrid& grid = *game.regionGrid();
    grid.startGlade = Coord(200, 300, 0);
    grid.ruins = Coord(100, 60, 0);
    grid.hole = Coord(300, 200, 0);
    grid.snakeCave = Coord(420, 380, 0);
    grid.cavern = Coord(60, 450, 0);
    grid.relem = Coord(250, 100, 0);
    putWay(overland, Coord(5, 5, 0), gladeFairyRingKind, 36);
    putWay(overland, Coord(8, 5, 0), mageHouseEntranceKind, 30);
    putWay(overland, Coord(20, 10, 0), cryptEntranceKind, 58);
    putWay(overland, Coord(40, 30, 0), caveMouthKind, 64);
    putWay(overland, Coord(50, 40, 0), caveMouthKind, 71);
    putWay(overland, Coord(10, 50, 0), caveMouthKind, 87);
    game.random()->seed(seed);
}

inline std::vector<Coord> taggedCells(const SimpleMap& level, int tag)
{
    std::vector<Coord> out;
    level.findTagged(tag, out);
    return out;
}

// The members of a group of one type.
inline std::vector<GroupMember> membersOfType(const Group& group, int type)
{
    std::vector<GroupMember> out;
    for (const GroupMember& m : group.members)
        if (m.type == type) out.push_back(m);
    return out;
}

} // namespace obeliskfixture
