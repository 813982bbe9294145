#pragma once
// The orcs: three cave levels under their cave mouth (12 and 13 blob caves,
// 14 the shaman's pool lair), the groups that hold them, the orc army that
// marches from the lair once "orcs_aggression" is set, and the totem, a lone
// object on a desert cell far from every used position. The named places
// read the totem's group (87) to choose the home town.
class Game;
class Random;

void placeOrcs(Game& game, Random& rng);
