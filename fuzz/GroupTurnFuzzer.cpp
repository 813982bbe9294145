// libFuzzer target of the groups block followed by play: the input is the
// block, loaded into a small world in play, after which a few turns run.
// The property: nothing the turns do with what loaded faults, hangs or
// leaves a table that does not save and load again.
#include "GroupTurns.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareGroupTurns();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string fault = groupTurnsFault(text);
    if (!fault.empty()) {
        std::fprintf(stderr, "group turns: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
