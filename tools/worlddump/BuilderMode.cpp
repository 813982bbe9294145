#include "Modes.h"

#include <cstdio>

int runBuilderMode(int, char**)
{
    std::fprintf(stderr, "worlddump: no level builders are built yet\n");
    return 2;
}
