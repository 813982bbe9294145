#pragma once
// Shapes grown by a random subdivision fill are only usable when their
// border came out right: generateUntilValid repeats the fill until the
// border test passes, at most 1000 times.
//
// The fill itself belongs to the world generator, which sits above the map
// code: callers pass it (subdivisionFiller in worldgen/SubdivisionFill.h).
#include "core/Coord.h"

class Mapbase;
class Random;

class RegionFill {
public:
    virtual ~RegionFill() = default;
    // Repaints every cell of the map from the generator: a blob of
    // centreKind surrounded by edgeKind.
    virtual void fill(Mapbase& map, Random& gen, int centreKind, int edgeKind) const = 0;
    // fill, then whether the whole ring of the map came out edgeKind. A fill
    // that knows its ring before it is done may stop there when the ring
    // fails, drawing every word the whole fill would, and leave the map's
    // cells unfinished, unless finish is set.
    virtual bool fillRinged(Mapbase& map, Random& gen, int centreKind, int edgeKind, bool finish) const;

protected:
    RegionFill() = default;
    RegionFill(const RegionFill&) = default;
    RegionFill& operator=(const RegionFill&) = default;
};

// Refills until isRectBorderAll(pos, size, edgeKind) holds; after 1000
// failures writes "inv " to standard output and answers false, the map
// keeping the last fill.
bool generateUntilValid(const RegionFill& fill, Mapbase& map, Random& gen, Coord pos, Coord size, int centreKind,
                        int edgeKind);
// The ring of the rectangle on level pos.z, read top row, bottom row, left
// column, right column, stopping at the first miss.
bool isRectBorderAll(const Mapbase& map, Coord pos, Coord size, int kind);
// count random spots; where the (2r + 2)-square around a spot is all
// groundKind, a fresh blob of blobKind is stamped centred on it.
void stampBlobsWhere(const RegionFill& fill, Mapbase& map, Random& gen, int groundKind, int blobKind, unsigned count,
                     int r);
