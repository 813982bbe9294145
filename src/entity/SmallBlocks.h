#pragma once
// The memory of the small pieces that things carry: an inventory, its list
// of things and its slot table. A large save makes tens of thousands of
// each in one load, and the heap's allocator spends a few hundred
// instructions on a block of a size it has not handed out lately; here a
// block is the last freed one of its size class, or the next of a chunk.
// Blocks of up to largestBlock bytes come in classes of 16 bytes from
// chunks kept for the program's life (the things' counts stay within
// bounds, as for the thing store): a class's first chunks from the heap,
// then, for a class used by the megabyte, whole large pages. Larger blocks
// come from the heap.
// Under the address checker every block is an allocation of its own, so
// that a use after free is caught.
#include "entity/ThingStore.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace smallblocks {

inline constexpr std::size_t largestBlock = 256;

// A block of at least that many bytes, aligned for any of their values.
void* take(std::size_t bytes);
// Back for the next take of its size: bytes as given to take.
void give(void* block, std::size_t bytes) noexcept;

// The allocator of the containers that use the blocks. Every one draws on
// the same store: any two are equal.
template <class T>
struct Allocator {
    static_assert(alignof(T) <= 16, "blocks keep an alignment of 16");
    using value_type = T;

    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(take(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { give(block, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) noexcept
    {
        return true;
    }
};

} // namespace smallblocks

class Thing;

// The list a container keeps of its things, and its slot table.
using ThingList = std::vector<std::unique_ptr<Thing>, smallblocks::Allocator<std::unique_ptr<Thing>>>;
using SlotTable = std::vector<Thing*, smallblocks::Allocator<Thing*>>;
