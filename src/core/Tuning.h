/*
 * Supplies fixed ints, floats and Coords through constexpr functions, which are implicitly inline,
 * so many sources can include them. Nothing here holds state, and no function reads another, so
 * values that belong together have to be changed together by hand. Users must be compiled again to
 * see a new value.
 */
#pragma once
// Game balance, layout values and build switches, each defined once and read
// by name. A switch is an int that is 0 or 1; its users take one path or the
// other, and the compiler drops the path not taken.
#include "core/Coord.h"

// Foundation
constexpr int tuneSoundCueGap() { return 200; }
constexpr Coord tuneStartScreenPos() { return Coord(0, 0, 0); }
// A function can't be tested with #if, so the code behind a switch that is 0 must still compile.
constexpr int switchDataDirAsIs() { return 0; }

// Maps
constexpr Coord tuneSightCentreA() { return Coord(8, 8, 0); }
constexpr Coord tuneSightCentreB() { return Coord(8, 8, 0); }

// Entities and items
constexpr int tuneThingLimit() { return 50; }
constexpr Coord tuneThingTriple() { return Coord(-40, 20, 75); }
constexpr int tuneRegenFactor() { return 7; }
// Armour and weapon have their own turns and penalty; the pairs are equal now but not linked.
constexpr int tuneArmourSwapTurns() { return 3; }
constexpr int tuneWeaponSwapTurns() { return 3; }
constexpr int tuneArmourSwapPenalty() { return 10; }
constexpr int tuneWeaponSwapPenalty() { return 10; }
constexpr int tuneStunPenalty() { return 10; }
// At 0 this adds or subtracts nothing, unlike the stun penalty of 10.
constexpr int tuneDarkcloudPenalty() { return 0; }
constexpr int tuneAttackerMemory() { return 3; }
// The f suffix keeps these floats; A and D share 0.2 and the others share 1.0, each set on its
// own.
constexpr float tuneThingScaleA() { return 0.2f; }
constexpr float tuneThingScaleB() { return 1.0f; }
constexpr float tuneThingScaleC() { return 1.0f; }
constexpr float tuneThingScaleD() { return 0.2f; }
constexpr float tuneThingScaleE() { return 1.0f; }
constexpr int switchThingA() { return 0; }
constexpr int tuneInventoryCapacity() { return 81; }
// The two sides of the range differ: 12 below, 10 above.
constexpr int tuneLevelRangeBelow() { return 12; }
constexpr int tuneLevelRangeAbove() { return 10; }
constexpr int tuneOutfitA() { return 2; }
constexpr int tuneOutfitB() { return 18; }
// The first two components are negative, so adding this Coord lowers them by 2 and 1.
constexpr Coord tuneOrcBonus() { return Coord(-2, -1, 0); }

// Game session and rules
constexpr int switchSessionA() { return 0; }
constexpr int switchMoveA() { return 1; }
constexpr int switchActionsA() { return 0; }
constexpr int switchViewCheck() { return 1; }
constexpr int switchTurnA() { return 1; }
constexpr int switchTurnB() { return 1; }
constexpr int switchTurnC() { return 1; }
constexpr int switchTurnD() { return 1; }
constexpr int switchTurnE() { return 1; }
constexpr int tuneTurnEventBase() { return 20; }
constexpr int tuneTurnEventSpread() { return 50; }
// The letters don't follow the size of the values: B is the smallest and D the largest.
constexpr int tuneWorldEventTimeA() { return 30000; }
constexpr int tuneWorldEventTimeB() { return 10000; }
constexpr int tuneWorldEventTimeC() { return 35000; }
constexpr int tuneWorldEventTimeD() { return 50000; }
constexpr int tuneCombatCapA() { return 5; }
constexpr int tuneCombatCapB() { return 1; }
constexpr float tuneCombatA() { return 0.5f; }
constexpr float tuneCombatB() { return 0.3f; }
constexpr float tuneCombatC() { return 0.3f; }
constexpr float tuneCombatD() { return 1.0f; }
// An int among floats: dividing it by another int drops the remainder, so 30 / 100 gives 0 while
// 30 / 100.0f gives 0.3.
constexpr int tuneCombatE() { return 30; }
constexpr float tuneCombatF() { return 1.0f; }
constexpr float tuneCombatG() { return 0.5f; }
constexpr int tuneEffectA() { return 50; }
constexpr int tuneEffectB() { return 10; }
constexpr int tuneEffectC() { return 90; }
constexpr int tuneEffectD() { return 10; }
constexpr int tuneEffectE() { return 30; }
constexpr int tuneEffectF() { return 100; }
constexpr int tuneEffectLimit() { return 9; }
// The bases run from 50 for energy to 300 for lightning, all as whole numbers.
constexpr int tuneSpellMagicboltBase() { return 200; }
constexpr int tuneSpellFlamegripBase() { return 150; }
constexpr int tuneSpellAcidRainBase() { return 250; }
constexpr int tuneSpellLightningBase() { return 300; }
constexpr int tuneSpellBlastBase() { return 200; }
constexpr int tuneSpellSootheBase() { return 200; }
constexpr int tuneSpellHoldBase() { return 150; }
constexpr int tuneSpellStunBase() { return 200; }
constexpr int tuneSpellSlowBase() { return 200; }
constexpr int tuneSpellDarkcloudBase() { return 200; }
constexpr int tuneSpellEnergyBase() { return 50; }
// Position and size go together: from (3, 549), 608 by 48 reaches x 611 and y 597, so moving or
// enlarging one may need the other changed.
constexpr Coord tuneMessageLogPos() { return Coord(3, 549, 0); }
constexpr Coord tuneMessageLogSize() { return Coord(608, 48, 0); }

// User interface
constexpr Coord tuneTileSize() { return Coord(32, 32, 1); }
constexpr Coord tuneInset() { return Coord(3, 3, 0); }
constexpr Coord tuneHudPosA() { return Coord(80, 70, 0); }
constexpr Coord tuneHudPosB() { return Coord(628, 10, 0); }
// An offset rather than a place: the negative x shifts left by 160, the y shifts down by 164.
constexpr Coord tuneHudPanelOffset() { return Coord(-160, 164, 0); }
constexpr int switchHudA() { return 0; }
constexpr int switchLocationsA() { return 0; }
constexpr int switchMapDrawA() { return 1; }
constexpr int switchMapDrawB() { return 1; }
constexpr int switchMapDrawC() { return 1; }
constexpr int switchMapDrawD() { return 1; }
constexpr Coord tuneMapDrawOffset() { return Coord(0, 0, 0); }
constexpr int switchInputA() { return 1; }
constexpr int switchInputB() { return 1; }
constexpr int switchInputC() { return 1; }
constexpr int switchInputD() { return 1; }
constexpr float tuneScrollTextSpeed() { return 0.01f; }
constexpr int tuneDoubleClickMs() { return 350; }
constexpr float tuneDragThreshold() { return 30.0f; }
constexpr int tuneTooltipDelay() { return 100; }
// Value and divisor are ints: 128 / 5 gives 25 and 128 / 3 gives 42, with the remainder dropped.
constexpr int tuneSliderValueA() { return 128; }
constexpr int tuneSliderDivA() { return 5; }
constexpr int tuneSliderValueB() { return 128; }
constexpr int tuneSliderDivB() { return 3; }
constexpr int tuneSliderValueC() { return 128; }
// Equal to the value of C, which therefore sits at its maximum; lowering this alone would put that
// value above it.
constexpr int tuneSliderMaxC() { return 128; }

// World generator, sites and story
constexpr float tuneWorldMapA() { return 10.5f; }
constexpr int tuneSiteLevels() { return 3; }
constexpr int tuneGroupA() { return 130; }
constexpr int tuneGroupWait() { return 200; }
constexpr int tuneNpcCooldown() { return 200; }
constexpr int tuneNpcWaitB() { return 1000; }
// With a strict closer-than test such as the one in farFromAll, a minimum of 0 turns nothing away,
// as no distance is below 0.
constexpr float tuneNpcMinDistance() { return 0.0f; }
constexpr int tuneNpcC() { return 1; }
constexpr int tuneNpcD() { return 3000; }
constexpr float tuneEventNewsRadius() { return 250.0f; }
constexpr int tuneBehaviourA() { return 3; }
