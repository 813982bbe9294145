/*
 * Turns the difference of two grid positions into an angle, then into a step code or a compass
 * word. angleOf counts from west, while both lookups count from south, so the two position
 * functions subtract 90 in between. The lookups wrap the negative angles this can give.
 */
#include "core/Direction.h"

#include <cmath>

namespace {
// Brings an angle that cannot be truncated to an int (huge, infinite, NaN)
// back to a safe range; the tables repeat every full turn anyway.
float tameAngle(float angle)
{
    if (std::isnan(angle)) return 0.0f;
    // Below this bound the angle times 100 stays under 1e9, which still fits an int.
    if (std::fabs(angle) < 1.0e7f) return angle;
    if (std::isinf(angle)) return 0.0f;
    return std::fmod(angle, 360.0f);
}
}

float angleOf(float dx, float dy)
{
    float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0f)) return 0.0f; // equal positions: no direction
    float s = dy / len;
    // Rounding can push the ratio just past 1, where asin would return NaN.
    if (s > 1.0f) s = 1.0f;
    if (s < -1.0f) s = -1.0f;
    float a = std::asin(s) * 57.29578f;
    if (dx < 0) return dy < 0 ? a + 360.0f : a;
    if (dx > 0) return 180.0f - a;
    return dy > 0 ? a : 270.0f;
}

int angleToDirectionCode(float angle)
{
    int v = int(tameAngle(angle) * 100.0f);
    while (v < 0) v += 36000;
    while (v > 36000) v -= 36000;
    // The sector around 0 is split: above 348.75 degrees here, up to 11.25 in the last return.
    if (v > 34875) return 8;
    if (v > 28125) return 7;
    if (v > 25875) return 4;
    if (v > 19125) return 1;
    if (v > 16875) return 2;
    if (v > 10125) return 3;
    if (v > 7875) return 6;
    if (v > 1125) return 9;
    return 8;
}

int directionCodeBetween(Coord from, Coord to)
{
    int dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) return 5;
    // For dx 1, dy 1, angleOf gives 135, less 90 is 45, so code 9.
    return angleToDirectionCode(angleOf(float(dx), float(dy)) - 90.0f);
}

std::string compassWords(float angle)
{
    int a = int(tameAngle(angle)) % 360;
    // The remainder keeps its sign: -90 becomes 270, "west".
    if (a < 0) a += 360;
    struct Sector {
        float above;
        const char* word;
    };
    static const Sector sectors[] = {
        {348.75f, "south"},           {326.25f, "south-southwest"}, {303.75f, "southwest"},
        {281.25f, "west-southwest"},  {258.75f, "west"},            {236.25f, "west-northwest"},
        {213.75f, "northwest"},       {191.25f, "north-northwest"}, {168.75f, "north"},
        {146.25f, "north-northeast"}, {123.75f, "northeast"},       {101.25f, "east-northeast"},
        {78.75f, "east"},             {56.25f, "east-southeast"},   {33.75f, "southeast"},
        {11.25f, "south-southeast"},
    };
    for (const Sector& s : sectors)
        if (float(a) > s.above) return s.word;
    return "south";
}

std::string directionWords(Coord from, Coord to)
{
    return compassWords(angleOf(float(to.x - from.x), float(to.y - from.y)) - 90.0f);
}
