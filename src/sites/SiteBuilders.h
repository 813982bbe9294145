#pragma once
// The world builders the program gives its sessions: the overland generator,
// the seed walk, and the population steps, each step a call of the site,
// place or band builders of this folder.
#include "game/WorldBuilders.h"

class SiteBuilders : public WorldBuilders {
public:
    bool generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen) override;
    unsigned nextWorldSeed(unsigned seed) override;

    void placeObeliskQuestSites(Game& game, Random& gen) override;
    void placeOrcs(Game& game, Random& gen) override;
    void placeMageTowerAndMercenaries(Game& game, Random& gen) override;
    void placeCultists(Game& game, Random& gen) override;
    void placeUndead(Game& game, Random& gen) override;
    void createCavesAndLairs(Game& game, Random& gen) override;
    void createNamedPlaces(Game& game, Random& gen) override;
    void createAntColonies(Game& game, Random& gen) override;
    void createRandomEncounter(Game& game, Random& gen) override;
    void createBeastBands(Game& game, Random& gen, bool loading) override;
    void createTentacleBands(Game& game, Random& gen, bool loading) override;
    void createIngredientSpots(Game& game, Random& gen, bool loading) override;
    void createGoblinBands(Game& game, Random& gen, bool loading) override;
};

// The program's one set of world builders.
SiteBuilders& siteBuilders();
