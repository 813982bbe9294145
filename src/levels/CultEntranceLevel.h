#pragma once
// The cult temple's entrance below the overland: three chambers down a
// passage from the way up, a wide hall with a ring corridor, and the two
// ways down at the hall's ends. Mirrored about the middle column; only rows
// 2 to 20 are opened, the rest stays rock.
class Random;
class SimpleMap;

void buildCultEntranceLevel(SimpleMap* map, Random* rng, int upLevel, int downLeftLevel, int downRightLevel);
