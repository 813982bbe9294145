/*
 * Moves a route's cursor one step per call.
 */
#include "core/Path.h"

bool Path::advance()
{
    // An empty route gives false at once, cursor 0.
    ++cursor;
    if (cursor < steps.size()) return true;
    cursor = 0;
    return false;
}
