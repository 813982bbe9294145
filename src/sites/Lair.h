#pragma once
// The lair: three caves of the site's generator, tentacle monsters in the
// upper two and bats below, down to the fixed lake cave where the mermaids
// live.
class Game;
class Random;

void createLair(Game& game, Random& rng);
