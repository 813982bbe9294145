#pragma once
// What every spell shares: the names of spells and effect kinds, who may be
// a spell's target, and how the situation scales a spell's power. The spells
// themselves are the session's (Game::castSpell, Game::hitByEnslavement).
#include <string>

class Thing;

// The name of a spell id or an effect kind; "namemissing" for those without.
std::string spellName(int id);

// A person or creature of some side, and no chest or special fixture.
bool isSpellTarget(const Thing* t);

// power x multiplier, rounded to the nearest float and then truncated, so
// 200 x 1.4 is 280.
int scalePower(int power, float multiplier);

// Each of the three conditions that holds changes the multiplier: a and b
// add 0.2, c takes 0.3. The hero hears whether the cast went well.
void applyCastConditions(Thing* caster, Thing* target, float& multiplier, int a, int b, int c);
