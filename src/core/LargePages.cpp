#include "core/LargePages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace largepages {

void* take(std::size_t bytes) noexcept
{
    if (bytes == 0 || bytes % pageBytes != 0) return nullptr;
    void* memory = std::aligned_alloc(pageBytes, bytes);
#if defined(MADV_HUGEPAGE)
    // Only advice: without large pages the memory works all the same.
    if (memory) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

void give(void* memory) noexcept
{
    std::free(memory);
}

} // namespace largepages
