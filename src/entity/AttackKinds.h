#pragma once
// How an attack is made: the kind picks the skill that the attacker's and
// the defender's combat ratings add.

enum AttackKind : int { attackNone = 0, attackMelee = 1, attackRanged = 2, attackSpell = 3 };
