#pragma once
// One great hall for Relem: nested rectangles, wider as they get shorter,
// mirrored about the middle column and row, two lines of pillars along it,
// the exit near the bottom of the middle column and spawn spots.
class Random;
class SimpleMap;

void buildPillaredHallLevel(SimpleMap* map, Random* rng, int floorKind, int exitLevel);
