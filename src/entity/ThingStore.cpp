#include "entity/ThingStore.h"

#include "entity/Thing.h"

#include <cstdlib>
#include <mutex>
#include <new>

#ifndef VELTHORNE_PLAIN_THINGS
#include <sys/mman.h>
#endif

namespace {

#ifdef VELTHORNE_PLAIN_THINGS

constexpr std::align_val_t thingAlignment{alignof(Thing)};

#else

// One large page: the kernel backs an aligned chunk with one when it can.
constexpr std::size_t chunkSize = std::size_t(2) << 20;

// Blocks follow one another from the chunk's aligned start: each keeps a
// thing's alignment.
static_assert(sizeof(Thing) % alignof(Thing) == 0 && chunkSize % alignof(Thing) == 0);

struct Store {
    std::mutex lock;
    char* next = nullptr;
    char* end = nullptr;
    // The freed blocks, each holding the next.
    void* freed = nullptr;
};

Store& store()
{
    // Never destroyed: things held by other statics may be freed after it.
    static Store* s = new Store;
    return *s;
}

#endif

} // namespace

namespace thingstore {

#ifdef VELTHORNE_PLAIN_THINGS

void* take()
{
    return ::operator new(sizeof(Thing), thingAlignment);
}

void give(void* block) noexcept
{
    ::operator delete(block, thingAlignment);
}

#else

void* take()
{
    Store& s = store();
    const std::lock_guard<std::mutex> hold(s.lock);
    if (s.freed) {
        void* p = s.freed;
        s.freed = *static_cast<void**>(p);
        return p;
    }
    if (s.end - s.next < std::ptrdiff_t(sizeof(Thing))) {
        void* chunk = std::aligned_alloc(chunkSize, chunkSize);
        if (!chunk) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        // Only advice: without large pages the store works all the same.
        madvise(chunk, chunkSize, MADV_HUGEPAGE);
#endif
        s.next = static_cast<char*>(chunk);
        s.end = s.next + chunkSize;
    }
    void* p = s.next;
    s.next += sizeof(Thing);
    return p;
}

void give(void* block) noexcept
{
    if (!block) return;
    Store& s = store();
    const std::lock_guard<std::mutex> hold(s.lock);
    *static_cast<void**>(block) = s.freed;
    s.freed = block;
}

#endif

} // namespace thingstore
