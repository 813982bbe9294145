#pragma once
// The memory things live in. A big world holds tens or hundreds of
// thousands of things, and a turn visits the due ones all over that range:
// kept in large pages, made one after the other, they span far fewer pages
// for the processor to look up than things scattered over the heap. Things
// are made and unmade on the game's own thread; the store is locked all the
// same.
//
// Freed blocks are kept for the next things (a world's count of things
// stays within bounds), so the store's memory is not given back until the
// program ends.
// Under the address checker every thing is an allocation of its own, so
// that a use after free is caught.
#include "core/AddressChecker.h"

#ifdef VELTHORNE_ADDRESS_CHECKER
#define VELTHORNE_PLAIN_THINGS 1
#endif

#include <cstddef>

namespace thingstore {

// A block of a thing's size, aligned as a thing.
void* take();
// n of them at once, under one hold of the lock.
void take(void** out, std::size_t n);
void give(void* block) noexcept;

// The blocks of a run of things made one after the other (a load makes
// tens of thousands): taken a few dozen at a time, each fetched into the
// cache a few things ahead of its making. Those not made go back at the end.
class Batch {
public:
    // The cache lines of a block (checked against a thing's size where the
    // store is made), known here so that a fetch is one instruction a line.
    static constexpr std::size_t blockLines = 9;

    // At most total blocks are taken, however many are asked for.
    explicit Batch(std::size_t total) : left_(total) {}
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // The next block, or null once total have been handed out.
    void* next()
    {
        if (used_ == have_) {
            if (left_ == 0) return nullptr;
            refill();
        }
        if (used_ + ahead < have_) fetch(blocks_[used_ + ahead]);
        return blocks_[used_++];
    }

private:
    static constexpr std::size_t batchSize = 64;
    // Blocks ahead of the one handed out: three blocks' lines are as many
    // as the processor keeps asked for at once; farther ahead, the fetches
    // wait for each other and the making waits for them.
    static constexpr std::size_t ahead = 3;
    // Into the cache before the thing is made there: a freed block seldom
    // is, and a thing's making writes every line of it.
    static void fetch(const void* block)
    {
#pragma GCC unroll 16
        for (std::size_t line = 0; line < blockLines; ++line)
            __builtin_prefetch(static_cast<const char*>(block) + 64 * line);
    }
    void refill();

    void* blocks_[batchSize];
    std::size_t have_ = 0;
    std::size_t used_ = 0;
    std::size_t left_;
};

} // namespace thingstore
