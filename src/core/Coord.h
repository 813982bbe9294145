/*
 * Integer and float coordinate values, with the arithmetic, comparisons and direction codes that
 * go with them. A difference of two cells becomes a code 1 to 9 through toDirection, and
 * directionSteps turns a code back into a unit step; setDirection and rotateDirection go through
 * that table. Directions and neighbour tests use x and y alone, while equality, ordering and
 * distance also take z into account. toVec3f and toCoord cross between whole cells and fractions,
 * the way back dropping the fraction.
 */
#pragma once
// Grid positions, pixel pairs and effect vectors: plain values used in every
// inner loop of the map code, so everything here stays inline.
#include <cmath>
#include <ostream>

// Declared ahead because toVec3f returns it by value; that body has to wait until Vec3f is
// complete.
struct Vec3f;

struct Coord {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Coord() = default;
    // Explicit, so that a bare number never silently becomes a position with all three components
    // equal, as in a comparison with 0.
    constexpr explicit Coord(int v) : x(v), y(v), z(v) {}
    constexpr Coord(int x_, int y_) : x(x_), y(y_), z(0) {}
    constexpr Coord(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    constexpr Coord add(int dx, int dy, int dz) const { return Coord(x + dx, y + dy, z + dz); }
    constexpr Coord sub(int dx, int dy, int dz) const { return Coord(x - dx, y - dy, z - dz); }
    constexpr Coord mul(int sx, int sy, int sz) const { return Coord(x * sx, y * sy, z * sz); }

    constexpr Coord operator+(int n) const { return Coord(x + n, y + n, z + n); }
    constexpr Coord operator-(int n) const { return Coord(x - n, y - n, z - n); }
    constexpr Coord operator*(int n) const { return Coord(x * n, y * n, z * n); }
    // Integer division drops the fraction toward zero, so -1 / 2 and 1 / 2 both give 0; n must not
    // be 0.
    constexpr Coord operator/(int n) const { return Coord(x / n, y / n, z / n); }

    constexpr Coord& operator+=(const Coord& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Coord& operator+=(int n) { x += n; y += n; z += n; return *this; }
    constexpr Coord& operator-=(const Coord& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Coord& operator-=(int n) { x -= n; y -= n; z -= n; return *this; }
    constexpr Coord& operator*=(int n) { x *= n; y *= n; z *= n; return *this; }
    constexpr Coord& operator/=(int n) { x /= n; y /= n; z /= n; return *this; }
    // Changes this value in place, where mul returns a new one.
    constexpr Coord& scale(int sx, int sy, int sz) { x *= sx; y *= sy; z *= sz; return *this; }

    // Lowers each component to n, then raises it to -n: with n = 1 a
    // difference of two cells becomes a step.
    constexpr Coord& clamp(int n)
    {
        // Each component is limited on its own, so (5, -3, 0) with n = 1 becomes (1, -1, 0) and
        // the slope is lost. n must not be negative: with -1 every component would end as 1.
        int* c[3] = {&x, &y, &z};
        for (int* v : c) {
            if (*v > n) *v = n;
            if (*v < -n) *v = -n;
        }
        return *this;
    }

    // This read as a size.
    constexpr bool contains(int px, int py) const { return px >= 0 && px < x && py >= 0 && py < y; }

    // The cell itself counts as within one, and a different z does not matter.
    constexpr bool isWithinOne(Coord o) const
    {
        int dx = o.x - x, dy = o.y - y;
        return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
    }
    constexpr bool isDiagonalStep(Coord o) const { return isWithinOne(o) && o.x != x && o.y != y; }

    // Only the signs count: (7, -2) gives sx = 1 and sy = -1, so 1 + 2 + 0 = 3. Without x and y
    // the code is 5, whatever z is.
    constexpr int toDirection() const
    {
        int sx = (x > 0) - (x < 0);
        int sy = (y > 0) - (y < 0);
        return 1 + (sx + 1) + 3 * (sy + 1);
    }
    // A code outside 1..9 counts as 5, the zero step. All three components are overwritten, so z
    // becomes 0.
    void setDirection(int code);
    // Positive steps turn clockwise. Any real turn leaves a unit step with z = 0: (7, -2) turned
    // by 1 goes from code 3 to 6, thus (1, 0, 0). Zero steps, or a value without x and y, change
    // nothing.
    void rotateDirection(int steps);

    constexpr bool isZero() const { return x == 0 && y == 0 && z == 0; }
    Vec3f toVec3f() const;

    float distanceSquared(Coord o) const
    {
        // The squares are taken in int before the conversion, so a difference along one axis must
        // stay within 46340.
        int dx = o.x - x, dy = o.y - y, dz = o.z - z;
        float xy = float(dx * dx) + float(dy * dy);
        return xy + float(dz * dz);
    }
    float distance(Coord o) const { return std::sqrt(distanceSquared(o)); }
};

constexpr bool operator==(const Coord& a, const Coord& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(const Coord& a, const Coord& b) { return !(a == b); }
// Orders by x, then y, then z, and agrees with ==, so it can serve as the key order of sorted
// containers.
constexpr bool operator<(const Coord& a, const Coord& b)
{
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}
std::ostream& operator<<(std::ostream& os, const Coord& c);

// Turns a direction code one eighth around the ring 1 2 3 6 9 8 7 4 (sign > 0
// clockwise on screen); 5, a zero sign or a code outside 1..9 give 5.
int rotateDirectionCode(int code, int sign);

// Index 0 is (0,0,0), index d the step of direction code d.
extern const Coord directionSteps[10];

struct IntPair {
    int x = 0;
    int y = 0;
    constexpr IntPair() = default;
    constexpr IntPair(int x_, int y_) : x(x_), y(y_) {}
    // Whole-number division with a divisor for each axis, neither of which may be 0: (7, 9) by (2,
    // 4) gives (3, 2).
    constexpr IntPair& divide(int dx, int dy) { x /= dx; y /= dy; return *this; }
    constexpr IntPair& operator+=(const IntPair& o) { x += o.x; y += o.y; return *this; }
};
constexpr bool operator==(const IntPair& a, const IntPair& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const IntPair& a, const IntPair& b) { return !(a == b); }
constexpr bool operator<(const IntPair& a, const IntPair& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

struct Vec3f {
    float x = 0;
    float y = 0;
    float z = 0;
    constexpr Vec3f() = default;
    constexpr Vec3f(float x_, float y_) : x(x_), y(y_), z(0) {}
    constexpr Vec3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3f& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    constexpr Vec3f& operator+=(const Vec3f& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3f add(float dx, float dy, float dz) const { return Vec3f(x + dx, y + dy, z + dz); }
    float distanceSquared(float ox, float oy, float oz) const
    {
        float dx = ox - x, dy = oy - y, dz = oz - z;
        float xy = dx * dx + dy * dy;
        return xy + dz * dz;
    }
    float distance(float ox, float oy, float oz) const { return std::sqrt(distanceSquared(ox, oy, oz)); }
    // Truncates toward zero; no rounding.
    Coord toCoord() const { return Coord(int(x), int(y), int(z)); }
};

inline Vec3f Coord::toVec3f() const { return Vec3f(float(x), float(y), float(z)); }
