/*
 * Adds the tentacle nests one group id at a time. For each nest the loop draws the ground, a
 * scatter search finds the place, and a draw step then sets the level from that place and fills
 * the group. The list of accepted places is shared by all the searches, so a later nest depends on
 * the earlier ones.
 */
#include "sites/TentacleBands.h"

#include "core/Random.h"
#include "entity/LootPickers.h"
#include "entity/TypeIds.h"
#include "map/TileKindIds.h"
#include "sites/BandScatter.h"
#include "sites/SiteBuild.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int nestMonsterPrice = 500;

// What lies in a nest besides its monsters, from the nest's own generator:
// two items about its level, and with one chance in three the bones of
// those who came too near.
void addNestLeftovers(Group& nest, Random& local, int level)
{
    for (int i = 0; i < 2; ++i) {
        const unsigned itemLevel = unsigned(level) + local.randInt(5);
        nest.addMember(randomTypeOfCategory(local, itemLevel, 0), 1, 0, ownFaction);
    }
    // Two times in three the nest has no bones; otherwise it gets two skulls and one to three
    // bones.
    if (local.randInt(3) != 0) return;
    nest.addMember(skullType, 1, 0, ownFaction);
    nest.addMember(skullType, 1, 0, ownFaction);
    nest.addMember(boneType, 1, 0, ownFaction);
    if (local.randInt(3) != 0) nest.addMember(boneType, 1, 0, ownFaction);
    if (local.randInt(3) != 0) nest.addMember(boneType, 1, 0, ownFaction);
}

} // namespace

// Steps below 10 count as 10: step 5 gives 4, step 20 gives 14, and from step 36 on the level
// stays at 30.
int tentacleBandLevel(int step) { return std::min(std::max(step, 10) - 6, 30); }

void createTentacleBands(Game& game, Random& rng, bool loading)
{
    SiteBuild site(game, rng);
    std::vector<Coord> nests;  // the accepted places, kept apart
    for (int id = firstTentacleNestGroup; id <= lastTentacleNestGroup; ++id) {
        // Both draws are made whatever the first one gives, and when both hit, the road replaces
        // the desert.
        int ground = plainKind;
        if (rng.randInt(5) == 2) ground = desertKind;
        if (rng.randInt(5) == 2) ground = roadKind;
        site.addGroup({id, "tentacles1", tentacleFaction, groupStronghold, overland,
                       placeFound([&, ground](SiteBuild& s) {
                           return scatterBand(s.game(), s.rng(), loading, {ground, 20.0f, 30, &nests});
                       }),
                       noFlag, noHome, 5,
                       {draw([loading](SiteBuild& s, Group& g) {
                           // The position must be set before this step runs, as the level is
                           // worked out from it.
                           const int level = tentacleBandLevel(bandDistanceStep(g.position, s.grid()));
                           const int count = 2 + int(s.rng().randInt(3));
                           for (int i = 0; i < count; ++i) {
                               g.addMember(tentaclemonster1Type, level, 0, ownFaction);
                               g.addOffer(tentaclemonster1Type, nestMonsterPrice, level, 0, ownFaction);
                           }
                           // This word is drawn even when loading, so the game's generator moves
                           // on equally in both cases; the leftovers take a varying number of
                           // draws, but from the local generator.
                           Random local(s.rng().word());
                           if (!loading) addNestLeftovers(g, local, level);
                       })},
                       {}, {.scatter = 4}});
    }
}
