#include "sites/MageTower.h"

#include "core/Tuning.h"
#include "entity/TypeIds.h"
#include "game/GroupIds.h"
#include "levels/TowerFloors.h"
#include "map/TileKindIds.h"
#include "sites/SiteBuild.h"

namespace {

// The two books of the lower floors' groups stand on these cells: the first
// tower floor cell and its mirror.
constexpr int mageTowerBookSpot = 10;
// The side of a floor: its way up at the bottom end of the middle column
// and its way down at the top, or the other way round.
constexpr int mageTowerSideUpBottom = 1;
constexpr int mageTowerSideUpTop = 0;

} // namespace

void placeMageTowerAndMercenaries(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "mage tower");
    // The floors write their own stair kinds (117 up, 116 down); only
    // generic floor needs the tower's style.
    const Remaps towerFloor{{plainFloorKind, mercFloorKind}};
    const LevelCall bookSpots = tagFirstTileAndMirror(mercFloorKind, mageTowerBookSpot);
    // Consecutive floors swap the ends of their stairs, so each floor's way
    // up sits above the next floor's way down.
    site.buildLevels({
        // level, size, remaps, builder call, way check[, features]
        {17, 33, towerFloor, call(buildTowerLowerFloor, mageTowerSideUpBottom, 18, 0), portals(2).to(18, 0)},
        {18, 33, sameRemaps, call(buildTowerLowerFloor, mageTowerSideUpTop, 19, 17), portals(2).to(19, 17),
         bookSpots},
        {19, 33, sameRemaps, call(buildTowerMiddleFloor, mageTowerSideUpBottom, 20, 18, mercFloorKind),
         portals(2).to(20, 18), bookSpots},
        {20, 33, sameRemaps, call(buildTowerMiddleFloor, mageTowerSideUpTop, 21, 19, mercFloorKind),
         portals(2).to(21, 19)},
        {21, 33, sameRemaps, call(buildTowerMiddleFloor, mageTowerSideUpBottom, 22, 20, mercFloorKind),
         portals(2).to(22, 20)},
        {22, 33, Remaps::cleared(), call(buildTowerTopFloor, mercFloorKind, 21), portals(1).to(21)},
    });

    const Place tower = anchor(&RegionGrid::mageTower);
    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        // The envoy walks to the sultan's city, Ilon (group 7).
        {mageEnvoyGroup, "Mercenaries", mercenaryFaction, groupEnvoy, overland, tower, "mage_envoy_to_sultan",
         ilonGroup,
         tuneSiteLevels(),
         {member(mercenary1Type, 13), member(mercenary2Type, 13), member(mercenary3Type, 16),
          member(apprentice3Type, 25)}, {}},
        // The army and the Black Knight march from the Wizard Tower (29).
        {mercenaryArmyGroup, "Mercenaries", mercenaryFaction, groupArmy, overland, tower, "mage_aggression",
         wizardTowerGroup, tuneSiteLevels(),
         {member(mercenary1Type, 5), mercenaries(15, 3, withOffers)}, {}},
        {blackKnightGroup, "Black Knight", mercenaryFaction, groupArmy, overland, anchor(&RegionGrid::nerauta),
         "blackknight_appeared", wizardTowerGroup, tuneSiteLevels(),
         {member(mercenary3Type, 20), member(mercenary4Type, 20), member(mercenary3Type, 20),
          member(mercenary4Type, 20), member(blackKnightType, plusBonus(45)),
          member(mercenary3Type, 20), member(mercenary4Type, 20), member(mercenary3Type, 20),
          member(mercenary4Type, 20), mercenaries(20, 0, withOffers)},
         {}},
        {wizardTowerGroup, "Wizard Tower", mercenaryFaction, groupStronghold, overland, tower, "mage_aggression",
         noHome, 4,
         {member(mercenary1Type, 10), mercenaries(10, 3, withOffers)}, {}},
        {mageTowerGroupA, "Magetower", mercenaryFaction, groupStronghold, 17, atZero, noFlag, noHome, 10,
         {member(chest1Type, 10).times(2), member(mercenary1Type, 13), mercenaries(17, 5, withOffers)}, {}},
        // The books are nobody's: they stand on the neutral side.
        {mageTowerGroupB, "Magetower", mercenaryFaction, groupStronghold, 18, atZero, noFlag, noHome, 10,
         {member(chest5Type, 15), member(chest1Type, 15), member(book6Type, 15, mageTowerBookSpot, neutralFaction),
          member(book7Type, 15, mageTowerBookSpot, neutralFaction), member(mercenary1Type, 15),
          mercenaries(plusBonus(20), 7, withOffers)},
         {}},
        {mageTowerGroupC, "Magetower", mercenaryFaction, groupStronghold, 19, atZero, noFlag, noHome, 10,
         {member(chest5Type, 20).times(2), member(partOfAScroll2Type, 1),
          member(book7Type, 15, mageTowerBookSpot, neutralFaction),
          member(book8Type, 15, mageTowerBookSpot, neutralFaction), mercenaries(plusBonus(23), 4, withOffers)},
         {}},
        {mageTowerGroupD, "Magetower", mercenaryFaction, groupStronghold, 20, atZero, noFlag, noHome, 10,
         {member(chest5Type, 25), member(chest2Type, 25), member(mercenary1Type, 16),
          mercenaries(plusBonus(25), 4, withOffers),
          apprentices(plusBonus(27), 1, withOffers)},
         {}},
        {mageTowerGroupE, "Magetower", mercenaryFaction, groupStronghold, 21, atZero, noFlag, noHome, 10,
         {member(chest5Type, 25).times(2), member(mercenary1Type, plusBonus(16)),
          member(apprentice1Type, plusBonus(27)),
          mercenaries(plusBonus(26), 4, withOffers), apprentices(plusBonus(27), 2, withOffers)},
         {}},
        // The mage's floor: two armours on offer or a shadow bow, by one
        // coin before the mercenaries draw.
        {mageTowerGroupF, "Magetower", mercenaryFaction, groupStronghold, 22, atZero, noFlag, noHome, 10,
         {member(chest5Type, 25).times(2), member(chest2Type, 25), member(chest1Type, 25), member(chest2Type, 25),
          member(chest1Type, 25),
          member(mercenary1Type, 26), member(mageType, plusBonus(51)),
          onCoin({offer(armor1Type, 500, plusBonus(20)), offer(armor2Type, 500, plusBonus(20))},
                 {member(shadowBowType, 1)}),
          mercenaries(plusBonus(26), 4, withOffers), apprentices(plusBonus(27), 4, withOffers)},
         {}},
    });
}
