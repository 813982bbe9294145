/*
 * Maps numbered start steps to the builders that populate the world, and runs those of a requested
 * step. Entries sharing a number run in table order on the same generator, so an entry's place
 * decides its draws.
 */
#include "sites/PopulationSteps.h"

#include "sites/AntColonies.h"
#include "sites/BeastBands.h"
#include "sites/CavesAndLairs.h"
#include "sites/Cultists.h"
#include "sites/GoblinBands.h"
#include "sites/IngredientSpots.h"
#include "sites/MageTower.h"
#include "sites/NamedPlaces.h"
#include "sites/ObeliskQuest.h"
#include "sites/OrcSites.h"
#include "sites/RandomEncounter.h"
#include "sites/TentacleBands.h"
#include "sites/UndeadSites.h"

namespace {

// The orcs at 24 come before the named places at 25, which look up the totem's group.
constexpr PopulationStep steps[] = {
    {23, placeObeliskQuestSites},
    {24, placeOrcs},
    {24, placeMageTowerAndMercenaries},
    {24, placeCultists},
    {24, placeUndead},
    {24, createCavesAndLairs},
    {25, createNamedPlaces},
    {26, createAntColonies},
    {28, createRandomEncounter},
    {29, createBeastBands},
    {29, createTentacleBands},
    {30, createIngredientSpots},
    {31, createGoblinBands},
};

} // namespace

void PopulationStep::run(Game& game, Random& rng, bool loading) const
{
    // An entry without a plain builder holds one that also takes the loading flag.
    if (build) build(game, rng);
    else buildBands(game, rng, loading);
}

std::span<const PopulationStep> populationSteps() { return steps; }

// A number without entries, such as 27, does nothing; 24 runs five builders.
void runPopulationStep(Game& game, int startStep, Random& rng, bool loading)
{
    for (const PopulationStep& step : steps)
        if (step.startStep == startStep) step.run(game, rng, loading);
}
