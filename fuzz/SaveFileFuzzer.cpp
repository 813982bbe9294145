// libFuzzer target of the whole save file load: the input is the file. The
// property: a file that loads is a game that saves, and its save loads
// again and saves to the same file.
#include "SaveFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every load says on standard output that play begins.
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    prepareSaveFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string fault = saveFileFault(text);
    if (!fault.empty()) {
        std::fprintf(stderr, "save file: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
