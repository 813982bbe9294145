// libFuzzer target of the save block loads. The first byte picks the block,
// the rest is its text. The property: whatever loads also saves, and the
// saved text loads again and saves to the same text.
#include "SaveBlocks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareSaveBlocks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const auto block = SaveBlock(data[0] % std::uint8_t(SaveBlock::count));
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string fault = roundTripFault(block, text);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s block: %s\n", saveBlockName(block), fault.c_str());
        std::abort();
    }
    return 0;
}
