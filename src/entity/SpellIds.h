#pragma once
// The spell ids by name. Ids without a spell name are named after the item
// that casts them; 12 and 16 are cast by nothing.

enum SpellId : int {
    spellMagicbolt = 1,
    spellFlamegrip = 2,
    spellAcidRain = 3,
    spellLightning = 4,
    spellBlast = 5,
    spellElemental = 6,
    spellSoothe = 7,
    spellHold = 8,
    spellStun = 9,
    spellSlow = 10,
    spellDarkcloud = 11,
    spellEnslave = 13,
    spellReturn = 14, // the crystal of return
    spellDrain = 15,
    spellSummonGhost = 16,
    spellStrength = 17,
    spellFocus = 18,
    spellPrecision = 19,
    spellHealing = 20,
    spellRegeneration = 21,
    spellAlertness = 22,
    spellSeeing = 23,
    spellStealth = 24,
    spellSpeed = 25,
    spellRecharge = 26,
    spellEscape = 27,
    spellProtection = 28,
    spellResist = 29,
    spellEnlightenment = 30,
    spellSatiated = 31, // eating
    spellRemoveEnslavement = 32,
    spellHope = 33,
    spellDespair = 34,
    spellFulgurite = 35,
    spellRoots = 36,
};
