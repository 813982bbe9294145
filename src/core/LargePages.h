#pragma once
// Memory in the system's large pages (2 MB), for what holds megabytes and
// is read end to end: a fresh small page costs a fault when first touched
// (here about ten microseconds, most of it the machine's), a large page
// about as much for 512 times the memory, and the processor looks up fewer
// pages as it walks the range.
#include <cstddef>

namespace largepages {

constexpr std::size_t pageBytes = std::size_t(2) << 20;

constexpr std::size_t roundUp(std::size_t bytes)
{
    return (bytes + pageBytes - 1) / pageBytes * pageBytes;
}

// bytes (a whole number of large pages) aligned to a large page and marked
// for the kernel to back with large ones where it can; null when the
// memory is not to be had. Give it back with give.
void* take(std::size_t bytes) noexcept;
void give(void* memory) noexcept;

} // namespace largepages
