#pragma once
// The kinds of timed status effects, by the number that the effect records
// and the save file carry. Spell ids (SpellIds.h) share the number space
// below them.

enum EffectKind : int {
    effectHold = 47,
    effectStun = 48,
    effectSlow = 49,
    effectDarkcloud = 50,
    effectDrain = 51,
    effectSoothe = 52,
    effectRegeneration = 53,
    effectStealth = 54,
    effectProtection = 55,
    effectResist = 56,
    effectSpeed = 57,
    effectAlertness = 58,
    effectStrength = 59,
    effectFocus = 60,
    effectPrecision = 61,
    effectEnslave = 62,
    effectSatiated = 63,
    effectFulgurite = 64,
    effectHope = 65,
    effectDespair = 66,
    effectSummoned = 67, // the lifetime of a summoned creature
    effectRoots = 68,
};

