#pragma once
// What the beasts' caves and lairs share: the cave style, the generator a
// site chooses once for all its generated levels, and the loot loops of the
// caves' groups.
#include "sites/SiteBuild.h"

// Cave floor with steps up and a stairway down over it.
Remaps caveStyle();

// The cave generators a site chooses among: 0 diamond chambers, 1 tunnels,
// 2 blobs; a site draws its choice once (randInt(caveGeneratorCount))
// before its first level and builds every generated level with it.
inline constexpr unsigned caveGeneratorCount = 3;
LevelCall chosenCave(unsigned choice, int upLevel, int downLevel);

// Loot that a group gathered: while the number added so far is below a
// fresh randInt(6), one more member of randomCommonLoot's type, level 1.
// The draw that stops the loop is made too, so at most five are added.
GroupStep commonLootLoop();
// The same loop adding offers of randomMiscLoot's type at 500, level 1.
GroupStep miscOfferLoop();
