#pragma once
// The builders the program gives its session: the overland generator and
// the builders of the sites, places, colonies, groups and garrisons, one
// method each. A builder that does not exist yet does nothing and says so
// once on standard output (notBuiltYet in GameBuilders.cpp, the one place).
#include "game/StartBuilders.h"

class GameBuilders : public StartBuilders {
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
    void buildGarrisons(Game& game, Random& gen) override;
    void createRandomEncounter(Game& game, Random& gen) override;
    void createBeastBands(Game& game, Random& gen, bool loading) override;
    void createTentacleBands(Game& game, Random& gen, bool loading) override;
    void createIngredientSpots(Game& game, Random& gen, bool loading) override;
    void createGoblinBands(Game& game, Random& gen, bool loading) override;

    void resetGroups(Game& game) override;
    void spawnGroupsNear(Game& game, Coord heroPosition) override;
    unsigned allianceStrength(const Game& game) const override;
    unsigned discoveredLocations(const Game& game) const override;

    bool saveStoryBlock(StoryBlock block, const Game& game, SaveWriter& out) const override;
    bool loadStoryBlock(StoryBlock block, Game& game, SaveReader& in) override;
};

// The program's one set of builders.
GameBuilders& gameBuilders();
