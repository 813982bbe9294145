#include "sites/FairiesAndTeacher.h"

#include "entity/TypeIds.h"
#include "levels/FairyLevels.h"
#include "levels/MageHouseLevel.h"
#include "levels/MirroredCaves.h"
#include "levels/ObeliskTemplates.h"
#include "sites/ObeliskQuest.h"
#include "sites/SiteBuild.h"

std::vector<LevelRow> fairiesAndTeacherLevels()
{
    // No remaps anywhere: every kind is stored as its builder writes it.
    // Besides the counts on 37 and 35, every level must hold its way in and
    // its way on, so that the quest cannot end in a cave without stairs.
    return {
        // level, size, remaps, builder call, way check
        {36, 52, sameRemaps, call(buildFairyIslandLevel, 1, 37, 0), linksTo(37, 0)},
        {37, 33, sameRemaps, call(buildFairyCastleLevel, 1, 36), somePortals.to(36), {}, Variants::zero},
        {30, 33, sameRemaps, call(buildMageHouseLevel, 0, 31), linksTo(0, 31)},
        {31, 33, sameRemaps, call(paintTemplateMap, 30, 32), linksTo(30, 32)},
        {32, 33, sameRemaps, call(buildMirroredCaveLevel, 31, 33), linksTo(31, 33)},
        {33, 33, sameRemaps, call(buildMirroredCaveLevel, 32, 34), linksTo(32, 34)},
        {34, 41, sameRemaps, call(paintTemplateMap2, 33, 35), linksTo(33, 35)},
        {35, 51, sameRemaps, call(buildRingMazeLevel, 34), portals(1).to(34)},
    };
}

void placeFairiesAndTeacher(Game& game, Random& rng)
{
    SiteBuild site(game, rng, "fairies and teacher");
    site.buildLevels(fairiesAndTeacherLevels());
    requireObeliskCell(game, 35, "fairies and teacher");

    site.addGroups({
        // id, name, faction, kind, level, position, flag, home, capacity, members, offers
        {fairies1Group, "Fairies1", councilFaction, groupPassive, 36, offMap, noFlag, noHome, 10,
         {member(fairy1Type, 1).times(2), member(fairy2Type, 1), member(fairy3Type, 1), member(bunny1Type, 1).times(3),
          member(fairy4Type, 1)}, {}},
        {fairies2Group, "Fairies2", councilFaction, groupPassive, 37, offMap, noFlag, noHome, 10,
         {member(xaschiType, 1, 2), member(fairy1Type, 1).times(2), member(fairy2Type, 1), member(fairy3Type, 1)}, {}},
        // The chests take 8 of the 10 tag-1 cells, the books their shelves.
        {teacherGroup, "Teacher", neutralFaction, groupPassive, 30, offMap, noFlag, noHome, 10,
         {member(chest1Type, 3, 1), member(chest2Type, 4, 1), member(chest1Type, 5, 1), member(chest1Type, 3, 1),
          member(chest1Type, 3, 1),
          member(chest1Type, 4, 1), member(chest2Type, 5, 1), member(chest1Type, 3, 1), member(book1Type, 1, 3),
          member(book2Type, 1, 10),
          member(book3Type, 1, 10), member(book4Type, 1, 10)},
         {}},
        {obeliskGroupA, "Obelisk", hostileFaction, groupPassive, 31, offMap, noFlag, noHome, 10,
         {member(magicMageCapType, 35, 1), member(quartzType, 35, 1), member(amberType, 35, 1).times(3),
          member(chocolateType, 35, 1).times(2),
          member(bottleOfWaterType, 35, 1), member(potionOfRechargeType, 35, 1).times(3)},
         {}},
        {obeliskGroupB, "Obelisk", hostileFaction, groupPassive, 32, offMap, noFlag, noHome, 10,
         {member(armor1Type, plusBonus(35)).times(3), member(armor2Type, plusBonus(35)).times(3)}, {}},
        {obeliskGroupC, "Obelisk", hostileFaction, groupPassive, 33, offMap, noFlag, noHome, 10,
         {member(armor1Type, plusBonus(35)).times(3), member(armor2Type, plusBonus(35)).times(5)}, {}},
        {obeliskGroupD, "Obelisk", hostileFaction, groupPassive, 34, offMap, noFlag, noHome, 10,
         {member(armor1Type, plusBonus(35), 3).times(4), member(armor3Type, plusBonus(45), 2).times(2)},
         {}},
        // The obelisk and the notes stand on the neutral side, whatever the group's.
        {obeliskGroupE, "Obelisk", neutralFaction, groupPassive, 35, offMap, noFlag, noHome, 10,
         {member(obelisk1Type, 3, 2, neutralFaction), member(atharusNotesType, 3, 3, neutralFaction)}, {}},
    });
}
