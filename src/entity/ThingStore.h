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
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTHORNE_PLAIN_THINGS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VELTHORNE_PLAIN_THINGS)
#define VELTHORNE_PLAIN_THINGS 1
#endif

namespace thingstore {

// A block of a thing's size, aligned as a thing.
void* take();
void give(void* block) noexcept;

} // namespace thingstore
