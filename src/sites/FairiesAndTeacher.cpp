#include "sites/FairiesAndTeacher.h"

#include "levels/FairyLevels.h"
#include "levels/MageHouseLevel.h"
#include "levels/MirroredCaves.h"
#include "levels/ObeliskTemplates.h"
#include "sites/ObeliskQuest.h"
#include "sites/SiteBuild.h"

namespace {

// The animated armour of the dungeon ("Armor").
constexpr int teacherArmourA = 199, teacherArmourB = 200, teacherHeavyArmour = 268;

} // namespace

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
        {51, "Fairies1", councilFaction, groupPassive, 36, offMap, noFlag, noHome, 10,
         {member(149, 1).times(2), member(150, 1), member(151, 1), member(81, 1).times(3), member(152, 1)}, {}},
        {52, "Fairies2", councilFaction, groupPassive, 37, offMap, noFlag, noHome, 10,
         {member(153, 1, 2), member(149, 1).times(2), member(150, 1), member(151, 1)}, {}},
        // The chests take 8 of the 10 tag-1 cells, the books their shelves.
        {45, "Teacher", neutralFaction, groupPassive, 30, offMap, noFlag, noHome, 10,
         {member(490, 3, 1), member(491, 4, 1), member(490, 5, 1), member(490, 3, 1), member(490, 3, 1),
          member(490, 4, 1), member(491, 5, 1), member(490, 3, 1), member(223, 1, 3), member(224, 1, 10),
          member(225, 1, 10), member(226, 1, 10)},
         {}},
        {46, "Obelisk", hostileFaction, groupPassive, 31, offMap, noFlag, noHome, 10,
         {member(467, 35, 1), member(437, 35, 1), member(444, 35, 1).times(3), member(294, 35, 1).times(2),
          member(289, 35, 1), member(418, 35, 1).times(3)},
         {}},
        {47, "Obelisk", hostileFaction, groupPassive, 32, offMap, noFlag, noHome, 10,
         {member(teacherArmourA, plusBonus(35)).times(3), member(teacherArmourB, plusBonus(35)).times(3)}, {}},
        {48, "Obelisk", hostileFaction, groupPassive, 33, offMap, noFlag, noHome, 10,
         {member(teacherArmourA, plusBonus(35)).times(3), member(teacherArmourB, plusBonus(35)).times(5)}, {}},
        {49, "Obelisk", hostileFaction, groupPassive, 34, offMap, noFlag, noHome, 10,
         {member(teacherArmourA, plusBonus(35), 3).times(4), member(teacherHeavyArmour, plusBonus(45), 2).times(2)},
         {}},
        // The obelisk and the notes stand on the neutral side, whatever the group's.
        {50, "Obelisk", neutralFaction, groupPassive, 35, offMap, noFlag, noHome, 10,
         {member(203, 3, 2, neutralFaction), member(228, 3, 3, neutralFaction)}, {}},
    });
}
