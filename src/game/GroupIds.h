#pragma once
// The groups that rules, sentences and sites name, by their id in the group
// table. The sites give each of them its place and name when they make a
// world (the names in the comments); a rule that reads one finds its slot
// empty when the world has no such group.

// Groups that share a name are told apart by a letter, in the order of
// their ids; a site's groups inside its levels follow the group at its
// entrance.
enum PlaceGroup : int {
    relemGroup = 1,        // "Relem", the council's city
    kathiresGroup = 2,     // "Kathires"
    arramesGroup = 3,      // "Arrames"
    monainGroup = 4,       // "Monain"
    nerautaGroup = 5,      // "Nerauta"
    iserilGroup = 6,       // "Iseril"
    ilonGroup = 7,         // "Ilon", the sultan's city
    torcuanGroup = 8,      // "Torcuan", the pirates
    torcuanUndeadGroup = 9, // "Torcuan", the pirates once they are undead
    aureynGroup = 10,      // "Aureyn"
    cultVillageGroup = 11, // "Cult Village"
    orcLairGroup = 23,     // "Orc Lair"
    orcDungeon1Group = 24, // "Orc Dungeon 1"
    orcDungeon2Group = 25, // "Orc Dungeon 2"
    orcDungeon3Group = 26, // "Orc Dungeon 3"
    wizardTowerGroup = 29, // "Wizard Tower"
    mageTowerGroupA = 30,  // "Magetower", the tower's floors
    mageTowerGroupB = 31,
    mageTowerGroupC = 32,
    mageTowerGroupD = 33,
    mageTowerGroupE = 34,
    mageTowerGroupF = 35,
    graveyardGroup = 36,   // "Graveyard", the necromancer's
    undeadDungeonGroupA = 37, // "Undead Dungeon", below the graveyard
    undeadDungeonGroupB = 38,
    undeadDungeonGroupC = 39,
    undeadDungeonGroupD = 42,
    undeadDungeonGroupE = 43,
    centralObeliskGroup = 44, // "Obelisk1", the central obelisk
    teacherGroup = 45,     // "Teacher"
    obeliskGroupA = 46,    // "Obelisk", the central obelisk's levels
    obeliskGroupB = 47,
    obeliskGroupC = 48,
    obeliskGroupD = 49,
    obeliskGroupE = 50,
    fairies1Group = 51,    // "Fairies1"
    fairies2Group = 52,    // "Fairies2"
    monainMineGroup = 53,  // "Mine"
    arramesMineGroupA = 63, // "mine11", the mine of Arrames
    arramesMineGroupB = 64,
    arramesMineGroupC = 65,
    hiddenValleyGroup = 68, // "Hidden valley"
    iserilGuardGroup = 69,
    relemGuardGroupA = 70,
    relemGuardGroupB = 71,
    ilonGuardGroup = 72,
    asileaGroup = 73,      // "Asilea"
    cryptGroup = 74,       // "Crypt"
    cryptGroupA = 75,      // "Crypt", its levels
    cryptGroupB = 76,
    cryptGroupC = 77,
    cryptGroupD = 78,
    cryptGroupE = 79,
    hermitGroup = 80,      // "Eremit"
    grottoGroup = 81,      // "Grotto", the hermit's
    castleGroup = 83,      // "Castle", the knights'
    knightsGroup = 84,     // "Knights"
    venFarmGroup = 85,     // "Ven Farm"
    rietFarmGroup = 86,    // "Riet Farm"
    orcTotemGroup = 87,    // "Totem", where the refugee came from
    sabertoothsGroup = 88, // "Sabertooths"
    sabertoothLairGroup = 89, // "Sabertooths", inside the lair
    wolfsGroup = 92,       // "Wolfs"
    wolfCaveGroupA = 93,   // "Wolfs", the caves
    wolfCaveGroupB = 94,
    wolfCaveGroupC = 95,
    caveGroup = 97,        // "Cave"
    caveDenGroupA = 98,    // "Cave", its levels
    caveDenGroupB = 99,
    caveDenGroupC = 100,
    lairGroup = 102,       // "Lair"
    lairCaveGroupA = 103,  // "Cave", the lair's levels
    lairCaveGroupB = 104,
    lairCaveGroupC = 105,
    lairCaveGroupD = 106,
    iceLairGroup = 107,    // "Cave", the yetis' lair in the ice
    ruinsGroup = 109,      // "Ruins"
    obelisk2GroupA = 111,  // "Obelisk2", below the ruins
    obelisk2GroupB = 112,
    obelisk2GroupC = 113,
    obelisk2GroupD = 114,
    obelisk2GroupE = 115,
    holeGroup = 116,       // "Hole"
    obelisk3GroupA = 117,  // "Obelisk3", below the hole
    obelisk3GroupB = 118,
    obelisk3GroupC = 120,
    obelisk3GroupD = 121,
    obelisk3GroupE = 122,
    obelisk3GroupF = 123,
    snakeCaveGroup = 124,  // "Snake Cave"
    underworldGroupA = 125, // "Underworld", below the snake cave
    underworldGroupB = 126,
    underworldGroupC = 127,
    underworldGroupD = 128,
    underworldGroupE = 130,
    underworldGroupF = 131,
    underworldGroupG = 132,
    underworldGroupH = 133,
    underworldGroupI = 135,
    underworldGroupJ = 137,
    underworldGroupK = 139,
    cavernGroup = 140,     // "Cavern"
    obelisk5GroupA = 141,  // "Obelisk5", below the cavern
    obelisk5GroupB = 142,
    obelisk5GroupC = 143,
    obelisk5GroupD = 144,
    obelisk5GroupE = 145,
    obelisk5GroupF = 146,
    obelisk5GroupG = 150,
    obelisk5GroupH = 151,
    fairystarGroupA = 235, // the ingredient spots, two of each ingredient
    fairystarGroupB = 236,
    heavensbudGroupA = 237,
    heavensbudGroupB = 238,
    sunthornGroupA = 239,
    sunthornGroupB = 240,
    thornwheatGroupA = 241,
    thornwheatGroupB = 242,
    shardberryGroupA = 245,
    shardberryGroupB = 246,
    stinglichenGroupA = 247,
    stinglichenGroupB = 248,
    orcArmyGroup = 269,    // "Orcs"
    cultistArmyGroupA = 272, // the cultists' armies
    cultistArmyGroupB = 273,
    cultistArmyGroupC = 274,
    mercenaryArmyGroup = 275, // "Mercenaries", the mage's army
    blackKnightGroup = 277, // "Black Knight", who marches on Nerauta or Relem
    undeadArmyGroup = 278, // "Undead"
    randomEncounterGroup = 281, // "Random Encounter": the strays and lost cattle belong to it
    amazonsGroup = 282,    // "Amazons", the first of the three expeditions
    sarbethGroup = 283,    // "Sarbeth", the knights' expedition
    sultanArmyGroup = 284, // "Sultan", the last expedition
    mageEnvoyGroup = 285,  // "Mercenaries", the mage's envoy to the sultan
};

// The armies and the other groups from here up keep no place of their own
// for what folds into them.
inline constexpr int firstArmyGroup = orcArmyGroup;
// Runs of groups that one builder makes in a loop, first to last.
inline constexpr int firstBeastBandGroup = 152, lastBeastBandGroup = 166;
inline constexpr int firstTentacleNestGroup = 182, lastTentacleNestGroup = 190;
inline constexpr int firstGoblinBandGroup = 192, lastGoblinBandGroup = 211;
// Each ant colony: the group at its hole, then the three of its levels; the
// colonies' runs start so many ids apart.
inline constexpr int firstAntColonyGroup = 217;
inline constexpr int antColonyGroupStride = 6;
// The ingredient spots' slots (243 and 244 among them are never used).
inline constexpr int firstIngredientSpotId = fairystarGroupA, lastIngredientSpotId = stinglichenGroupB;
