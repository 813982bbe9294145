#pragma once
// The world of the start sequence, which lives above the session: the
// overland generator, the seed walk of a failed world, and the population
// steps that build the sites, places, colonies and bands. The program gives
// the session one implementation (the sites'), which keeps the population's
// order in one table of its own, so the start sequence itself never changes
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

// The start steps that populate the world, one call of populate each.
inline constexpr int firstPopulationStep = 23;
inline constexpr int lastPopulationStep = 31;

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

    // The population's share of a start step from firstPopulationStep to
    // lastPopulationStep: the sites, places, colonies and bands that step
    // builds, drawn from gen. loading: a saved game is being rebuilt from
    // its seed.
    virtual void populate(Game& game, int startStep, Random& gen, bool loading) = 0;

protected:
    WorldBuilders() = default;
    WorldBuilders(const WorldBuilders&) = default;
    WorldBuilders& operator=(const WorldBuilders&) = default;
};
