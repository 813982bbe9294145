/*
 * Builds levels 58 to 63, then fills one overland group and one group on each level from 59 to 63.
 * ruinsLevels supplies the level table, and placeRuins hands it to a SiteBuild before anything
 * else, because the gem members are read back from the stored hall. The step lists put together in
 * placeRuins draw nothing themselves: their draws happen when addGroups makes each row's group, so
 * the order of rows and steps is part of what a seed yields.
 */
#include "sites/Ruins.h"

#include "entity/LootPickers.h"
#include "entity/TypeIds.h"
#include "entity/TypePredicates.h"
#include "game/Game.h"
#include "levels/CentredCaves.h"
#include "levels/LevelBuilder.h"
#include "levels/RandomCaves.h"
#include "levels/RoomsLevels.h"
#include "levels/RuinsHall.h"
#include "map/MetaMap2.h"
#include "map/TileKindIds.h"
#include "sites/DrawnCounts.h"
#include "sites/ObeliskQuest.h"

namespace {

constexpr int ruinsHallLevel = 61;

// The hall's fixtures: 59 of either kind, one coin flip each.
GroupStep ruinsHallDebris()
{
    // The type itself is drawn for each piece, so this has to be a draw step: a member step fixes
    // its type when the table is built, and repeating it would give 59 of one kind.
    return draw([](SiteBuild& site, Group& group) {
        for (int i = 0; i < 59; ++i)
            group.addMember(site.rng().coinFlip() ? debris3Type : debris5Type, 1, 11, ownFaction);
    });
}

// The debris of the lower levels: 3 to 6 of each kind.
GroupList ruinsLowerDebris()
{
    return {whileBelowDraw(3, 4, member(debris5Type, 1)), whileBelowDraw(3, 4, member(debris3Type, 1))};
}

// Overrides the row's faction from inside the member list; makeGroup sets the row's value before
// the lists run, so this one stays. It leads each list of the coin choice, so the entries after it
// join a group that already has its final side.
GroupStep ruinsCaveSide(int faction)
{
    return draw([faction](SiteBuild&, Group& group) { group.faction = faction; });
}

} // namespace

std::vector<LevelRow> ruinsLevels()
{
    // Both sets remap the same two kinds. Rows 59 and 60 add no remaps and so keep the ramps set
    // by row 58; the hall's row switches to the obelisk stairs, which 62 and 63 keep in turn.
    // Moving a row would change its stairs.
    const Remaps ramps{{upStairKind, rampUpKind}, {downStairKind, rampDownKind}};
    const Remaps stairs{{upStairKind, obelisk5StairsUpKind}, {downStairKind, obelisk5StairsDownKind}};
    return {
        // level, size, remaps, builder call, way check
        {58, 23, ramps, call(buildRoundCave, caveFloorKind, 0, 59), portals(2).to(0, 59)},
        {59, 39, sameRemaps, call(buildTunnelCave, caveFloorKind, 58, 60), portals(2).to(58, 60)},
        {60, 39, sameRemaps, call(buildTunnelCave, caveFloorKind, 59, 61), portals(2).to(59, 61)},
        {ruinsHallLevel, 39, stairs, call(buildRuinsHallLevel, obelisk5FloorKind, 60, 62), portals(2).to(60, 62)},
        {62, 39, sameRemaps, call(buildRoomsLevel, obelisk5FloorKind, 33, 61, 63), portals(2).to(61, 63)},
        {63, 39, sameRemaps, call(buildMirroredRoomsLevel, obelisk5FloorKind, 8, 62, noLevel, true, true),
         portals(1).to(62)},
    };
}

RuinsGems readRuinsGems(const SimpleMap& hall)
{
    // The remainder folds each stored value into 0 to 5: a stored 14 gives 2, which placeRuins
    // turns into gemTypeForIndex(3), as it asks for indexes 1 to 6.
    return {int(hall.getSecond(1, 0, 0) % 6), int(hall.getSecond(2, 0, 0) % 6)};
}

void placeRuins(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "ruins");
    site.buildLevels(ruinsLevels());
    requireObeliskCell(game, 63, "ruins");
    // The hall's copy in the world keeps the puzzle as its builder drew it.
    const RuinsGems gems = readRuinsGems(*game.worldMap()->levelMap(ruinsHallLevel));

    GroupList hall = {
        member(gemTypeForIndex(gems.first + 1), 1, 12),
        member(gemTypeForIndex(gems.second + 1), 1, 13),
        ruinsHallDebris(),
        member(trap1Type, 20, 9).times(2),
        member(scrollOfLightningType, 1, 1),
        member(goldenRobeType, 1, 1),
    };
    GroupList golems = {
        member(healhurtType, 1).times(2),
        whileBelowDraw(5, 6, member(golem1Type, plusBonus(35))),
        whileBelowDraw(5, 6, member(golem2Type, plusBonus(35))),
    };
    // Each call returns new steps whose counts are drawn when their group is made, so the golems'
    // level and the obelisk's level get separate amounts of debris.
    for (GroupStep& step : ruinsLowerDebris()) golems.push_back(step);
    GroupList obelisk = {member(obelisk2Type, 1, 2)};
    for (GroupStep& step : ruinsLowerDebris()) obelisk.push_back(step);

    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {ruinsGroup, "Ruins", neutralFaction, groupPassive, overland, anchor(&RegionGrid::ruins), noFlag, noHome, 10,
         {}, {}},
        // Beasts with two bunnies and bats, or goblins, on one coin flip.
        {obelisk2GroupA, "Obelisk2", beastFaction, groupStronghold, 59, atZero, noFlag, noHome, 10,
         {onCoin({ruinsCaveSide(beastFaction), member(bunny1Type, 1, 0, peacefulFaction).times(2), offer(bat1Type, 300, 5).times(2),
                  offer(bat2Type, 300, 5)},
                 {ruinsCaveSide(goblinFaction), offer(goblin1Type, 300, 6), offer(goblin2Type, 300, 6),
                  offer(goblin3Type, 300, 7)}),
          whileBelowDraw(0, 6, pickedMember(randomCommonLoot, 1)),
          whileBelowDraw(0, 6, pickedOffer(randomMiscLoot, 500, 1))},
         {}},
        {obelisk2GroupB, "Obelisk2", neutralFaction, groupStronghold, 60, atZero, noFlag, noHome, 10,
         {whileBelowDraw(0, 6, pickedOffer(randomMiscLoot, 500, 1)), whileBelowDraw(0, 4, member(trap1Type, 1))}, {}},
        {obelisk2GroupC, "Obelisk2", hostileFaction, groupStronghold, ruinsHallLevel, atZero, noFlag, noHome, 12, hall,
         {offer(earthElemental1Type, 200, plusBonus(22), 0, hostileFaction).times(2),
          offer(earthElemental2Type, 200, plusBonus(22), 0, hostileFaction), offer(debris5Type, 200, 1),
          offer(debris3Type, 200, 1)}},
        // The golems wait until the obelisk has fallen.
        {obelisk2GroupD, "Obelisk2", hostileFaction, groupStronghold, 62, atZero, "obelisk2_destroyed", noHome, 10,
         golems, {}},
        {obelisk2GroupE, "Obelisk2", councilFaction, groupStronghold, 63, atZero, noFlag, noHome, 10, obelisk, {}},
    });
}
