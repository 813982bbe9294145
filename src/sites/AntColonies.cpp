#include "sites/AntColonies.h"

#include "sites/SiteBuild.h"

void createAntColonies(Game& game, Random& rng)
{
    // The group at each hole and the three groups of its levels; the
    // garrisons place and fill them.
    SiteBuild site(game, rng);
    for (int colony = 0; colony < 3; ++colony) {
        const int hole = firstAntColonyGroup + antColonyGroupStride * colony, firstLevel = 98 + 5 * colony;
        site.addGroups({
            {hole, "Ant colony", antFaction, groupPassive, overland, offMap, noFlag, noHome, 10, {}, {}},
            {hole + 1, "Ants Dungeon 1", antFaction, groupPassive, firstLevel, offMap, noFlag, noHome, 10, {}, {}},
            {hole + 2, "Ants Dungeon 1", antFaction, groupPassive, firstLevel + 1, offMap, noFlag, noHome, 10, {}, {}},
            {hole + 3, "Ants Dungeon 1", antFaction, groupPassive, firstLevel + 2, offMap, noFlag, noHome, 10, {}, {}},
        });
    }
}
