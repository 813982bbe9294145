#pragma once
// The situation of a caster and its target that makes a spell stronger or
// weaker: water or forest around, others close by, the last move, the time
// since the last kill. Codes 1 to 14 test the first creature, 16 to 29 the
// same for the second; every other code is false.
class Thing;

enum CombatCondition : int {
    noCondition = 0, // never holds, like 8, 11 and 15
    nearWater = 1,
    inForest = 2,
    besideOther = 3,
    alone = 4,         // no other creature within one cell
    inOpen = 5,        // every cell around walkable
    moved = 6,
    movedToo = 7,      // the same test as moved
    neverHolds = 8,
    onRecentDeath = 9, // a recently visited place
    longSinceKill = 10,
    movedDown = 12,
    movedUp = 13,
    otherBacked = 14,  // a creature stands one step beyond the other
    // The same tests of the second creature.
    secondOffset = 15,
    targetNearWater = 16,
    targetInForest = 17,
    targetBesideCaster = 18,
    targetAlone = 19,
    targetInOpen = 20,
    targetMoved = 21,
    targetMovedToo = 22,
    targetOnRecentDeath = 24,
    targetLongSinceKill = 25,
    targetMovedDown = 27,
    targetMovedUp = 28,
    targetBacked = 29,
};

bool testCombatCondition(int code, Thing* first, Thing* second);
