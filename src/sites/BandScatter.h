#pragma once
// What the bands that belong to no site share: the search that scatters a
// band over the overland, and the level a band takes from where it stands.
//
// Each band's search has a generator of its own, seeded with a word of the
// game's generator. The word is drawn for a load too, which skips the
// search itself (the save gives the band its place back): so the game's
// generator advances alike for a new game and for a load, whatever the
// search cost.
#include "core/Coord.h"

#include <vector>

class Game;
class Random;
struct RegionGrid;

struct BandScatter {
    int kind = 0;       // the ground the band stands on, on level 0
    float radius = 0;   // the distance it keeps
    int tries = 30;
    // The builder's own accepted places, kept apart too and added to; null
    // when the band keeps away from the used positions only.
    std::vector<Coord>* earlier = nullptr;
};

// Draws the seed word from rng. Loading: (0, 0, 0). Else up to tries cells
// of the kind from the band's own generator, the first at least radius from
// every used position of the region grid (and every earlier place, which
// then gets it); when none is, the last try's cell, not added. A world
// without the kind gives (-1, -1, 0).
Coord scatterBand(const Game& game, Random& rng, bool loading, const BandScatter& search);

// The distance step of a band whose distances to the start glade and to
// Relem add up to sum: sum / 50, truncated, plus 1. The bands' levels grow
// with it, the farther from where the hero starts and his first town.
int bandDistanceStep(float sum);
int bandDistanceStep(Coord p, const RegionGrid& grid);
