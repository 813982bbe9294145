#pragma once
// The groups that the story's sentences name by number. The world generator
// gives each of them its place and name when it makes a world (the names in
// the comments); the sentences read them from the session's group table and
// leave a group out when its slot is empty.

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
    lairGroup = 102,       // "Lair"
    snakeCaveGroup = 124,  // "Snake Cave"
    sarbethGroup = 283,    // "Sarbeth", the knights' expedition
};
