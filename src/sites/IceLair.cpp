#include "sites/IceLair.h"

#include "entity/TypeIds.h"
#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

void createIceLair(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "ice lair");
    // The caves' way down carried on (the level has none), steps up over ice;
    // no image variants.
    LevelRow lair{135, 25, Remaps::cleared({{downStairKind, rampDownKind}, {upStairKind, iceRampUpKind}}),
                  call(buildDiamondCave, iceKind, 0, noLevel), portals(1).to(0)};
    lair.variants = Variants::zero;
    site.buildLevel(lair);

    site.addGroup({iceLairGroup, "Cave", councilFaction, groupPassive, 135, atZero, noFlag, noHome, 10,
                   {member(yetiType, 10)},
                   {}});
}
