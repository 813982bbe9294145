#include "Modes.h"

#include <cstdio>

int runWorldMode(int, char**)
{
    std::fprintf(stderr, "worlddump: the overland generator is not built yet\n");
    return 2;
}
