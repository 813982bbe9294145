#pragma once
// The wolves' caves: three caves below the overland entrance, all of one
// generator drawn for the site. In worlds where the wolves and the cult are
// connected ("wolfcult_connection") a fourth cave below them leads on to
// the cultists' level 6, which builds the way back.
class Game;
class Random;

void createWolfCaves(Game& game, Random& rng);
