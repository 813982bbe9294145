#pragma once
// The deepest level of the orcs' caves: a pool room crossed by a lens-shaped
// causeway with an altar and three mirrored pairs of idol heads, and a fan
// of winding tunnels down to the way up.
class Random;
class SimpleMap;

// The tunnels' end points need a few columns; a smaller map fails.
constexpr unsigned orcLairMinSide = 12;

// Cave floor and water are fixed; tag 2 stands on the causeway in the pool.
void buildOrcLairLevel(SimpleMap* map, Random* rng, int upLevel);
