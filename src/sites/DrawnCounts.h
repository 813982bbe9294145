#pragma once
// Group steps whose count or type is drawn as the step runs, as the obelisk
// sites fill their levels with loot, debris and guards. The draws fall in
// the order the steps run, so they are part of the world's draw sequence.
#include "sites/SiteBuild.h"

class Random;

// The step again and again while the number of times it ran is below a
// fresh base + Random::randInt(n), drawn before each time and once after
// the last: 0 times when the first draw gives 0 (base 0), never more than
// base + n - 1.
GroupStep whileBelowDraw(int base, unsigned n, GroupStep step);

// A type chooser of the loot lists (randomCommonLoot and the like).
using LootPicker = int (*)(Random&);
// A member or offer of a type the picker draws as the step runs.
GroupStep pickedMember(LootPicker pick, MemberLevel level, int spot = 0, int faction = ownFaction);
GroupStep pickedOffer(LootPicker pick, int price, MemberLevel level, int spot = 0, int faction = ownFaction);
// A member whose level is base + Random::randInt(n), drawn as the step runs.
GroupStep memberOfDrawnLevel(int type, int base, unsigned n, int spot = 0, int faction = ownFaction);
