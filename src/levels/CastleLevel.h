#pragma once
// The interior of a walled residence (the knights' castle, the sultan's
// palace): a great hall ringed by small rooms, drawn in one quarter and
// mirrored into four, a passage down to the exit, spawn spots above the
// centre and an optional 3 x 3 centrepiece.
class Random;
class SimpleMap;

// A centrepiece kind of 0 leaves the centre as floor; a centre kind of 0
// gives the centre the centrepiece's middle piece.
void buildCastleLevel(SimpleMap* map, Random* rng, int floorKind, int exitLevel, int centrepieceKind, int centreKind);

// Most columns that tagColumnSpots tags.
constexpr int columnSpotLimit = 11;
// Tag 1 on the first cell of columns 0, step, 2 step ... of the left half
// that starts a floor 3 x 2 block (with its mirror cell in the right half).
void tagColumnSpots(SimpleMap& map, int floorKind, int columnStep);
