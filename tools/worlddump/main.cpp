// worlddump --seed N [--difficulty D] [--level L] [--png FILE | --ascii] [--hash] [--regions] [--links]
// worlddump --seeds A..B --stats [--links] [--hash] [--difficulty D]
// worlddump --builder NAME --seed N [--size W H] [--png FILE | --ascii]
// worlddump --builders --seeds A..B --stats
// worlddump --groups --seed N [--difficulty D] [--current] [--hash]
// worlddump --scripts
#include "Modes.h"

#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--builder") == 0 || std::strcmp(argv[i], "--builders") == 0)
            return runBuilderMode(argc, argv);
        if (std::strcmp(argv[i], "--groups") == 0) return runGroupMode(argc, argv);
        if (std::strcmp(argv[i], "--scripts") == 0) return runScriptMode(argc, argv);
    }
    return runWorldMode(argc, argv);
}
