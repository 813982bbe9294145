#pragma once
// The population of a new world: every site, place, colony and band builder
// in the order the start runs them, each row keyed by the start step that
// runs it. The builders share the game's generator, so this order is part of
// what a seed's world is; a new builder is one row here, in its place.
#include <span>

class Game;
class Random;

struct PopulationStep {
    using Build = void (*)(Game& game, Random& rng);
    // The bands' builders draw as in a new game when a save is rebuilt, but
    // leave the groups' places to the save.
    using BuildBands = void (*)(Game& game, Random& rng, bool loading);

    constexpr PopulationStep(int step, Build b) : startStep(step), build(b) {}
    constexpr PopulationStep(int step, BuildBands b) : startStep(step), buildBands(b) {}

    void run(Game& game, Random& rng, bool loading) const;

    int startStep;
    Build build = nullptr;
    BuildBands buildBands = nullptr;
};

// The rows in start order, the start steps ascending.
std::span<const PopulationStep> populationSteps();

// Runs the rows of that start step in order; a step without rows (the
// garrisons' step is the story's) builds nothing.
void runPopulationStep(Game& game, int startStep, Random& rng, bool loading);
