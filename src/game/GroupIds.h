#pragma once
// The groups that rules, sentences and sites name, by their id in the group
// table. The sites give each of them its place and name when they make a
// world (the names in the comments); a rule that reads one finds its slot
// empty when the world has no such group.

enum PlaceGroup : int {
    relemGroup = 1,        // "Relem", the council's city
    kathiresGroup = 2,     // "Kathires"
    arramesGroup = 3,      // "Arrames"
    monainGroup = 4,       // "Monain"
    nerautaGroup = 5,      // "Nerauta"
    iserilGroup = 6,       // "Iseril"
    ilonGroup = 7,         // "Ilon", the sultan's city
    aureynGroup = 10,      // "Aureyn"
    cultVillageGroup = 11, // "Cult Village"
    orcLairGroup = 23,     // "Orc Lair"
    wizardTowerGroup = 29, // "Wizard Tower"
    graveyardGroup = 36,   // "Graveyard", the necromancer's
    iserilGuardGroup = 69,
    relemGuardGroupA = 70,
    relemGuardGroupB = 71,
    ilonGuardGroup = 72,
    asileaGroup = 73,      // "Asilea"
    grottoGroup = 81,      // "Grotto", the hermit's
    castleGroup = 83,      // "Castle", the knights'
    orcTotemGroup = 87,    // "Totem", where the refugee came from
    lairGroup = 102,       // "Lair"
    snakeCaveGroup = 124,  // "Snake Cave"
    blackKnightGroup = 277, // "Black Knight", who marches on Nerauta or Relem
    randomEncounterGroup = 281, // "Random Encounter": the strays and lost cattle belong to it
    amazonsGroup = 282,    // "Amazons", the first of the three expeditions
    sarbethGroup = 283,    // "Sarbeth", the knights' expedition
    sultanArmyGroup = 284, // "Sultan", the last expedition
};
