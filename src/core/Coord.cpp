#include "core/Coord.h"

namespace {
constexpr Coord makeStep(int code)
{
    // Codes 1..9 walk y over -1,0,1 (outer) and x over -1,0,1 (inner).
    return Coord((code - 1) % 3 - 1, (code - 1) / 3 - 1, 0);
}
}

const Coord directionSteps[10] = {
    Coord(0, 0, 0), makeStep(1), makeStep(2), makeStep(3), makeStep(4),
    makeStep(5),    makeStep(6), makeStep(7), makeStep(8), makeStep(9),
};

int rotateDirectionCode(int code, int sign)
{
    static const int clockwise[10] = {5, 2, 3, 6, 1, 5, 9, 4, 7, 8};
    static const int counter[10] = {5, 4, 1, 2, 7, 5, 3, 8, 9, 6};
    if (code < 1 || code > 9 || code == 5 || sign == 0) return 5;
    return sign > 0 ? clockwise[code] : counter[code];
}

void Coord::setDirection(int code)
{
    if (code < 1 || code > 9) code = 5;
    *this = directionSteps[code];
}

void Coord::rotateDirection(int steps)
{
    int code = toDirection();
    if (code == 5) return;
    if (steps == 0) return;
    // The first turn makes this a unit step; after that the ring repeats
    // every eight turns, so huge counts (even INT_MIN) stay cheap and safe.
    unsigned n = steps < 0 ? 0u - unsigned(steps) : unsigned(steps);
    n = 1 + (n - 1) % 8;
    for (unsigned i = 0; i < n; ++i) {
        code = rotateDirectionCode(code, steps);
        *this = directionSteps[code];
    }
}

std::ostream& operator<<(std::ostream& os, const Coord& c)
{
    return os << c.x << ',' << c.y << ',' << c.z;
}
