#pragma once
// The kit of a new creature: fixed kits for a few named characters, rule
// sets by the type's outfit group, and level-weighted random picks. Worlds
// are rebuilt from their seed, so every draw is made on the generator passed
// in, in a fixed order.
#include <vector>

class Random;
class Thing;

void outfitCreature(Thing* creature, Random* rng);
// Appends the type id 0, 1, 2 or 4 times, the more the closer its level is
// to the wanted one.
void addWeightedByLevel(int typeId, int wantedLevel, std::vector<int>& list);
bool typeFitsLevel(int typeId, unsigned wantedLevel);
