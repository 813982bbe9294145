#pragma once
// Two small places of the mountains: the hermit's grotto (level 118) below
// its entrance, the hermit in his room with his fireplace and chests; and
// the hidden valley, a clearing shut in by the mountains that only the
// caves below reach (54 from the foot of the mountains, 52 from the
// clearing, meeting in 53), with a merchant in it.
class Game;
class Random;

void createGrottoAndHiddenValley(Game& game, Random& rng);
