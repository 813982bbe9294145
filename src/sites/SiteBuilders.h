#pragma once
// The world builders the program gives its sessions: the overland generator,
// the seed walk, and the population steps, each step the rows of the
// population table (sites/PopulationSteps.h) that it runs.
#include "game/WorldBuilders.h"

class SiteBuilders : public WorldBuilders {
public:
    bool generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen) override;
    unsigned nextWorldSeed(unsigned seed) override;
    void populate(Game& game, int startStep, Random& gen, bool loading) override;
};

// The program's one set of world builders.
SiteBuilders& siteBuilders();
