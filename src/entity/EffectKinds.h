#pragma once
// The kinds of timed status effects that the rules test by name.

enum EffectKind : int {
    effectHold = 47,
    effectStun = 48,
    effectDarkcloud = 50,
    effectProtection = 55,
    effectAlertness = 58,
    effectEnslave = 62,
    effectRoots = 68,
};
