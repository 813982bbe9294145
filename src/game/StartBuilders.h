#pragma once
// The work of the start sequence that lives above the session: the overland
// generator, the sites, the named places, the colonies, the groups and the
// garrisons. The program gives the session one implementation; each builder
// of a later floor fills its own method there, so the start sequence itself
// never changes when a builder arrives.
//
// Every method that builds draws from the generator it is given, in the
// order the start sequence calls them: a load rebuilds the same world from
// the same seed only because of that order.
#include "core/Coord.h"

class Game;
class MetaMap2;
class Random;
class SaveReader;
class SaveWriter;
struct RegionGrid;

// The blocks of the save file that the floors above the session keep (the
// groups and the garrisons are the session's own).
enum class StoryBlock { questLog };

class StartBuilders {
public:
    virtual ~StartBuilders() = default;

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
    virtual void buildGarrisons(Game& game, Random& gen) = 0;
    virtual void createRandomEncounter(Game& game, Random& gen) = 0;
    virtual void createBeastBands(Game& game, Random& gen, bool loading) = 0;
    virtual void createTentacleBands(Game& game, Random& gen, bool loading) = 0;
    virtual void createIngredientSpots(Game& game, Random& gen, bool loading) = 0;
    virtual void createGoblinBands(Game& game, Random& gen, bool loading) = 0;

    // The groups of the world: a fresh table of empty slots, and the members
    // of the groups near the hero put into the world as play begins.
    virtual void resetGroups(Game& game) = 0;
    virtual void spawnGroupsNear(Game& game, Coord heroPosition) = 0;
    // What the final score counts of the groups and the locations panel.
    virtual unsigned allianceStrength(const Game& game) const = 0;
    virtual unsigned discoveredLocations(const Game& game) const = 0;

    // Their blocks of the save file, where the file's order puts them. A
    // load that answers false refuses the whole file; it runs on the world
    // that the start sequence has just rebuilt from the saved seed.
    virtual bool saveStoryBlock(StoryBlock block, const Game& game, SaveWriter& out) const = 0;
    virtual bool loadStoryBlock(StoryBlock block, Game& game, SaveReader& in) = 0;

protected:
    StartBuilders() = default;
    StartBuilders(const StartBuilders&) = default;
    StartBuilders& operator=(const StartBuilders&) = default;
};
