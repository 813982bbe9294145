#include "entity/SmallBlocks.h"

#include "core/LargePages.h"

#include <vector>

namespace {

#ifndef VELTHORNE_PLAIN_THINGS

constexpr std::size_t granule = 16;
constexpr std::size_t classCount = smallblocks::largestBlock / granule;
constexpr std::size_t chunkBytes = std::size_t(64) << 10;
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= granule, "a chunk from the heap keeps the blocks' alignment");
// A class that has carved this much from the heap takes its chunks a large
// page at a time from then on: a large save's load makes megabytes of
// inventories, and each fresh small page of the heap costs a fault on its
// first touch. Only the classes a world uses that much hold a large page.
constexpr std::size_t heapBytesPerClass = std::size_t(256) << 10;

struct SizeClass {
    // The freed blocks, the last freed on top, with room for every block
    // ever carved, so that a give never allocates.
    std::vector<void*> freed;
    std::size_t carved = 0;
    std::size_t carvedBytes = 0;
    char* next = nullptr;
    char* end = nullptr;
};

struct Store {
    SizeClass classes[classCount];
};

// A store for each thread, so that no lock is taken: only the game's thread
// makes things, and a block freed on another thread serves that thread's
// next take of its size.
Store& store()
{
    // Never destroyed: blocks held by statics may be freed after the
    // thread's objects are gone.
    thread_local Store* s = new Store;
    return *s;
}

std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / granule; }

// Into the cache before they are asked for: the freed entries a few lines
// down the stack, and the block the class hands out next. A load takes
// tens of thousands of blocks of a class one after the other, from a stack
// and from blocks that the session before left long out of the cache.
void ahead(const std::vector<void*>& freed)
{
    constexpr std::size_t entriesAhead = 32;
    const std::size_t n = freed.size();
    if (n > entriesAhead) __builtin_prefetch(freed.data() + n - entriesAhead);
    if (n > 0) __builtin_prefetch(freed[n - 1]);
}

#endif

} // namespace

namespace smallblocks {

#ifdef VELTHORNE_PLAIN_THINGS

void* take(std::size_t bytes)
{
    return ::operator new(bytes);
}

void give(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#else

void* take(std::size_t bytes)
{
    if (bytes > largestBlock) return ::operator new(bytes);
    const std::size_t k = classOf(bytes);
    const std::size_t size = (k + 1) * granule;
    SizeClass& c = store().classes[k];
    if (!c.freed.empty()) {
        void* block = c.freed.back();
        c.freed.pop_back();
        ahead(c.freed);
        return block;
    }
    if (std::size_t(c.end - c.next) < size) {
        const bool large = c.carvedBytes >= heapBytesPerClass;
        const std::size_t chunkLength = large ? largepages::pageBytes : chunkBytes;
        const std::size_t blocks = chunkLength / size;
        // Room first: a failure leaves the class as it was.
        c.freed.reserve(c.carved + blocks);
        char* chunk = static_cast<char*>(large ? largepages::take(chunkLength) : ::operator new(chunkLength));
        if (!chunk) throw std::bad_alloc();
        c.next = chunk;
        c.end = chunk + blocks * size;
        c.carved += blocks;
        c.carvedBytes += chunkLength;
    }
    void* block = c.next;
    c.next += size;
    return block;
}

void give(void* block, std::size_t bytes) noexcept
{
    if (!block) return;
    if (bytes > largestBlock) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = store().classes[classOf(bytes)];
    // Within the room made when the block was carved, unless it was carved
    // on another thread: then the room is made here, and where none can be
    // had the block is left (it stays the program's).
    if (c.freed.size() == c.freed.capacity()) {
        try {
            c.freed.reserve(2 * c.freed.capacity() + 16);
        } catch (const std::bad_alloc&) {
            return;
        }
    }
    c.freed.push_back(block);
}

#endif

} // namespace smallblocks
