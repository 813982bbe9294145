#pragma once
// The direction from one grid position to another, as a one-square step or
// as one of sixteen compass words, both read from the angle of the difference.
#include "core/Coord.h"

#include <string>

// Degrees with 0 pointing west (-x), 90 south, 180 east, 270 north. A zero
// vector has no direction and gives 0.
float angleOf(float dx, float dy);
// Direction code (never 5) of a compass angle (0 south, 90 east, 180 north,
// 270 west). Diagonals own 67.5 degrees, axes 22.5.
int angleToDirectionCode(float angle);
// One-square step toward to; 5 when the two share x and y. z is ignored.
int directionCodeBetween(Coord from, Coord to);
// Sixteen-point compass word of a compass angle.
std::string compassWords(float angle);
// Compass word from from toward to; z is ignored.
std::string directionWords(Coord from, Coord to);
