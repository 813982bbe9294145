#pragma once
// The situation of a caster and its target that makes a spell stronger or
// weaker: water or forest around, others close by, the last move, the time
// since the last kill. Codes 1 to 14 test the first creature, 16 to 29 the
// same for the second; every other code is false.
class Thing;

bool testCombatCondition(int code, Thing* first, Thing* second);
