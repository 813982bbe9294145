#pragma once
// A route over the grid with a walking cursor. It knows nothing of maps.
#include "core/Coord.h"

#include <vector>

class Path {
public:
    // Route order; producers append directly.
    std::vector<Coord> steps;
    unsigned cursor = 0;

    unsigned size() const { return unsigned(steps.size()); }
    // Unchecked: callers loop below size().
    Coord at(unsigned i) const { return steps[i]; }
    // (0, 0, 0) when the cursor is at or past the end.
    Coord current() const { return cursor < steps.size() ? steps[cursor] : Coord(); }
    Coord last() const { return steps.empty() ? Coord() : steps.back(); }
    void rewind() { cursor = 0; }
    void setCursor(unsigned i) { cursor = i; }
    // Moves to the next step; past the end the cursor returns to 0 and the
    // answer is false, so the next walk starts afresh.
    bool advance();
};
