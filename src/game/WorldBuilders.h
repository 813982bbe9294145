#pragma once
// The world of the start sequence, which lives above the session: the
// overland generator, the seed walk of a failed world, and the population
// steps that build the sites, places, colonies and bands. The program gives
// the session one implementation (the sites'); each builder of a later site
// fills its own method there, so the start sequence itself never changes
// when a builder arrives. The story's share of the start stands apart
// (game/StoryStart.h).
//
// Every method that builds draws from the generator it is given, in the
// order the start sequence calls them: a load rebuilds the same world from
// the same seed only because of that order.
class Game;
class MetaMap2;
class Random;
struct RegionGrid;

class WorldBuilders {
public:
    virtual ~WorldBuilders() = default;

    // Level 0 of world becomes the overland of seed; grid gets the plan.
    // False when the world was not accepted (the generator's own test): the
    // start sequence then tries another.
    virtual bool generateWorld(Game& game, RegionGrid& grid, MetaMap2& world, Random& gen) = 0;
    // The seed a new game tries after a world of seed failed, when the seed
    // was asked for (tools, tests): the same walk as the world dump's.
    virtual unsigned nextWorldSeed(unsigned seed) = 0;

    // The population, step by step.
    virtual void placeObeliskQuestSites(Game& game, Random& gen) = 0;
    virtual void placeOrcs(Game& game, Random& gen) = 0;
    virtual void placeMageTowerAndMercenaries(Game& game, Random& gen) = 0;
    virtual void placeCultists(Game& game, Random& gen) = 0;
    virtual void placeUndead(Game& game, Random& gen) = 0;
    virtual void createCavesAndLairs(Game& game, Random& gen) = 0;
    virtual void createNamedPlaces(Game& game, Random& gen) = 0;
    virtual void createAntColonies(Game& game, Random& gen) = 0;
    virtual void createRandomEncounter(Game& game, Random& gen) = 0;
    virtual void createBeastBands(Game& game, Random& gen, bool loading) = 0;
    virtual void createTentacleBands(Game& game, Random& gen, bool loading) = 0;
    virtual void createIngredientSpots(Game& game, Random& gen, bool loading) = 0;
    virtual void createGoblinBands(Game& game, Random& gen, bool loading) = 0;

protected:
    WorldBuilders() = default;
    WorldBuilders(const WorldBuilders&) = default;
    WorldBuilders& operator=(const WorldBuilders&) = default;
};
