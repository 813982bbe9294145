/*
 * Adds one passive goblin group for each id in the goblin band range, its place found by
 * scatterBand and its members drawn one by one.
 */
#include "sites/GoblinBands.h"

#include "core/Random.h"
#include "map/TileKindIds.h"
#include "sites/BandScatter.h"
#include "sites/SiteBuild.h"

namespace {

constexpr int goblinBandTypes[] = {goblin1Type, goblin2Type, goblin3Type};
constexpr int goblinBandLevel = 2;

} // namespace

void createGoblinBands(Game& game, Random& rng, bool loading)
{
    SiteBuild site(game, rng);
    for (int id = firstGoblinBandGroup; id <= lastGoblinBandGroup; ++id) {
        site.addGroup({id, "goblins1", goblinFaction, groupPassive, overland,
                       placeFound([loading](SiteBuild& s) {
                           return scatterBand(s.game(), s.rng(), loading, {plainKind, 25.0f, 30, nullptr});
                       }),
                       noFlag, noHome, 10,
                       {draw([](SiteBuild& s, Group& g) {
                           // Gives 4 to 6 goblins, within the capacity of 10.
                           const int count = 4 + int(s.rng().randInt(3));
                           // The type is drawn anew for each goblin, so a band can mix all three
                           // types, all at the same level.
                           for (int i = 0; i < count; ++i)
                               g.addMember(goblinBandTypes[s.rng().randInt(3)], goblinBandLevel, 0, ownFaction);
                       })},
                       {}});
    }
}
