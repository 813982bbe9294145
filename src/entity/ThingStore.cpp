#include "entity/ThingStore.h"

#include "core/LargePages.h"
#include "entity/Thing.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace {

#ifdef VELTHORNE_PLAIN_THINGS

constexpr std::align_val_t thingAlignment{alignof(Thing)};

#else

// One large page.
constexpr std::size_t chunkSize = largepages::pageBytes;

// Blocks follow one another from the chunk's aligned start: each keeps a
// thing's alignment.
static_assert(sizeof(Thing) % alignof(Thing) == 0 && chunkSize % alignof(Thing) == 0);

struct Store {
    std::mutex lock;
    char* next = nullptr;
    char* end = nullptr;
    // The freed blocks, the last freed on top. Kept apart from the blocks,
    // so that taking one reads nothing of it (a chain through the blocks
    // would wait on each in turn), with room for every block ever carved,
    // so that a give never allocates.
    std::vector<void*> freed;
    std::size_t carved = 0;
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

void take(void** out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        try {
            out[i] = take();
        } catch (const std::bad_alloc&) {
            for (std::size_t j = 0; j < i; ++j) give(out[j]);
            throw;
        }
    }
}

void give(void* block) noexcept
{
    ::operator delete(block, thingAlignment);
}

#else

void take(void** out, std::size_t n)
{
    Store& s = store();
    const std::lock_guard<std::mutex> hold(s.lock);
    for (std::size_t i = 0; i < n; ++i) {
        if (!s.freed.empty()) {
            out[i] = s.freed.back();
            s.freed.pop_back();
            continue;
        }
        if (s.end - s.next < std::ptrdiff_t(sizeof(Thing))) {
            constexpr std::size_t blocksPerChunk = chunkSize / sizeof(Thing);
            void* chunk = largepages::take(chunkSize);
            bool roomForFreed = chunk != nullptr;
            if (chunk) {
                try {
                    const std::size_t room = s.carved + blocksPerChunk;
                    if (s.freed.capacity() < room) s.freed.reserve(std::max(room, 2 * s.freed.capacity()));
                } catch (const std::bad_alloc&) {
                    roomForFreed = false;
                    largepages::give(chunk);
                }
            }
            if (!roomForFreed) {
                // The ones taken so far go back (there is room: they were
                // carved).
                s.freed.insert(s.freed.end(), out, out + i);
                throw std::bad_alloc();
            }
            s.next = static_cast<char*>(chunk);
            s.end = s.next + chunkSize;
            s.carved += blocksPerChunk;
        }
        out[i] = s.next;
        s.next += sizeof(Thing);
    }
}

void* take()
{
    void* p = nullptr;
    take(&p, 1);
    return p;
}

void give(void* block) noexcept
{
    if (!block) return;
    Store& s = store();
    const std::lock_guard<std::mutex> hold(s.lock);
    // Within the room made when the block was carved.
    s.freed.push_back(block);
}

#endif

static_assert(Batch::blockLines * 64 == sizeof(Thing), "a batch fetches every line of a thing's block");

Batch::~Batch()
{
    while (used_ < have_) give(blocks_[used_++]);
}

void Batch::refill()
{
    const std::size_t n = left_ < batchSize ? left_ : batchSize;
    take(blocks_, n);
    left_ -= n;
    have_ = n;
    used_ = 0;
    for (std::size_t i = 0; i < ahead && i < n; ++i) fetch(blocks_[i]);
}

} // namespace thingstore
