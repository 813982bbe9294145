#include "sites/RandomEncounter.h"

#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "sites/SiteBuild.h"

void createRandomEncounter(Game& game, Random& rng)
{
    // A goblin that roams near the hero; its wealth counts its encounters.
    SiteBuild site(game, rng);
    site.addGroup({randomEncounterGroup, "Random Encounter", neutralFaction, groupRoaming, overland, offMap, noFlag,
                   noHome, 10,
                   {member(goblin1Type, 1, 0, goblinFaction)}, {},
                   {.scatter = 3, .spawnRadius = 12.0f, .wealth = 130 - 70}});
}
