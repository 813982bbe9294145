#pragma once
// World builders for the tests and the fuzzers: a plain overland in place
// of the generator's, so that a start and a load take no time, and the
// population steps of another set of builders (the program's sites) except
// those a test gives itself. It needs nothing above the session, so the
// fuzzers, which link no sites, use it too.
#include "game/Game.h"
#include "game/RegionGrid.h"
#include "game/WorldBuilders.h"
#include "map/MetaMap2.h"
#include "map/SimpleMap.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testworld {

// Level 0 all plain ground with the start glade on it; the level below, when
// it has a size, plain too and reached by a portal.
struct PlainOverland {
    int size = 128;
    Coord glade{40, 30, 0};
    // The obelisk sites' anchors apart, as an overland has them: the map room
    // gives up on sites that share a cell of its field.
    bool obeliskAnchors = true;
    // Level 2's size (0: not made), the portal to it and the one back.
    int belowSize = 0;
    Coord portal{60, 50, 0};
    Coord portalBack{5, 5, 2};

    void build(RegionGrid& grid, MetaMap2& world) const
    {
        world.levelMap(0)->resize(size, size);
        world.levelMap(0)->fill(4);
        if (belowSize > 0) {
            world.levelMap(2)->resize(belowSize, belowSize);
            world.levelMap(2)->fill(4);
            world.set(portal.x, portal.y, 0, 100);
            world.setSecond(portal.x, portal.y, 0, 2);
            world.set(portalBack.x, portalBack.y, 2, 100);
            world.setSecond(portalBack.x, portalBack.y, 2, 0);
        }
        grid.startGlade = glade;
        if (obeliskAnchors) {
            grid.ruins = Coord(100, 20, 0);
            grid.hole = Coord(300, 150, 0);
            grid.snakeCave = Coord(450, 400, 0);
            grid.cavern = Coord(60, 460, 0);
            grid.relem = Coord(250, 300, 0);
        }
    }
};

class TestWorld final : public WorldBuilders {
public:
    using Step = std::function<void(Game& game, Random& gen, bool loading)>;

    // Whose overland (when plain is not set), seed walk and population steps
    // run; none: no overland, the next number as the next seed, and no
    // population but the steps below.
    WorldBuilders* base = nullptr;
    std::optional<PlainOverland> plain = PlainOverland{};
    // Start steps that run these in place of base's share; an empty one
    // builds nothing.
    std::map<int, Step> steps;
    // Worlds refused before one is accepted; -1: every one.
    int refused = 0;
    // When set: "world" at every world attempt, "population N" at every
    // population step (", loading" when a save is rebuilt).
    std::vector<std::string>* calls = nullptr;
    // When set: the seed of every world attempt.
    std::vector<unsigned>* seeds = nullptr;

    bool generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen) override
    {
        if (seeds) seeds->push_back(game.worldSeed());
        if (calls) calls->push_back("world");
        if (!plain) return base && base->generateWorld(game, grid, world, gen);
        plain->build(grid, world);
        // The draw of a real overland's start, so that what follows draws
        // from a moved generator.
        gen.randInt(100);
        if (refused == 0) return true;
        if (refused > 0) --refused;
        return false;
    }
    unsigned nextWorldSeed(unsigned seed) override { return base ? base->nextWorldSeed(seed) : seed + 1; }
    void populate(Game& game, int startStep, Random& gen, bool loading) override
    {
        if (calls) calls->push_back("population " + std::to_string(startStep) + (loading ? ", loading" : ""));
        if (auto own = steps.find(startStep); own != steps.end()) {
            if (own->second) own->second(game, gen, loading);
        } else if (base) {
            base->populate(game, startStep, gen, loading);
        }
    }
};

} // namespace testworld
