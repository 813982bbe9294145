#pragma once
// Ilon, the sultan's desert city: its palace (level 55) with the telescope
// in the middle of the hall, the city, the court and the sultan's army that
// waits for the story to let it march.
class Game;
class Random;

void createSultanPalace(Game& game, Random& rng);
