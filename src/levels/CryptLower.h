#pragma once
// The crypt's levels below the entry: mazes of I-shaped corridors and three
// ring corridors carved into rock. The deep level draws its figures in one
// quarter and mirrors them, and can end in a lava block round a floor island
// reached over bridges.
class Random;
class SimpleMap;

// Below this side the figures' ranges run empty or wrap; such a map fails.
constexpr unsigned cryptLowerMinSide = 13;

void buildCryptRoomsLevel(SimpleMap* map, Random* rng, int upLevel, int downLevel, int floorKind);
// With the lava centre the level has only its way up, on the west platform.
void buildCryptDeepLevel(SimpleMap* map, Random* rng, int upLevel, int downLevel, int floorKind, int solidKind,
                         bool lavaCentre);
