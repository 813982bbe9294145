/*
 * Adds one beast group per id, settling its animal, then its place, then its level and number, as
 * the level is worked out from the place. Accepted places gather in a list that outlives each
 * pass, so later packs keep clear of earlier ones.
 */
#include "sites/BeastBands.h"

#include "core/Random.h"
#include "entity/TypeIds.h"
#include "map/TileKindIds.h"
#include "sites/BandScatter.h"
#include "sites/SiteBuild.h"

#include <algorithm>
#include <vector>

// Step 12 or less gives 2, step 15 gives 5, and step 18 or more gives 8.
int beastBandLevel(int step) { return std::min(std::max(step, 12) - 10, 8); }

void createBeastBands(Game& game, Random& rng, bool loading)
{
    SiteBuild site(game, rng);
    std::vector<Coord> packs;  // the accepted places, kept apart
    for (int id = firstBeastBandGroup; id <= lastBeastBandGroup; ++id) {
        const int type = rng.coinFlip() ? sabertooth1Type : wolf1Type;
        site.addGroup({id, "beasts1", beastFaction, groupPassive, overland,
                       placeFound([&](SiteBuild& s) {
                           return scatterBand(s.game(), s.rng(), loading, {plainKind, 20.0f, 30, &packs});
                       }),
                       noFlag, noHome, 10,
                       {draw([type](SiteBuild& s, Group& g) {
                           const int level = beastBandLevel(bandDistanceStep(g.position, s.grid()));
                           // randInt(3) gives 0 to 2, so a pack has two to four animals.
                           const int count = 2 + int(s.rng().randInt(3));
                           for (int i = 0; i < count; ++i) g.addMember(type, level, 0, ownFaction);
                       })},
                       {}});
    }
}
