#pragma once
// The last level of a cave chain: a lake with two blob islands, a channel
// cut through the middle and a one-row bridge across it. The way up is on
// the east island; tag 1 marks three spots on the west one, tags 2 and up
// cells of the bridge.
class Random;
class SimpleMap;

// Bridge tags 2, 3, 4 at cx, cx - 1, cx - 2.
void buildSplitLakeCave(SimpleMap* map, Random* rng, int floorKind, int upLevel);
// Bridge tags 2, 3 at cx - 1, cx - 2 (the cavern turns its lake to lava).
void buildSplitLakeCave2(SimpleMap* map, Random* rng, int floorKind, int upLevel);
