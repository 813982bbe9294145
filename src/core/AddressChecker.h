#pragma once
// VELTHORNE_ADDRESS_CHECKER is defined in a build under the address checker,
// however the compiler says so (clang by a feature, gcc by a macro): what
// keeps memory of its own (the thing store, the block classes, the save
// text) then hands the checker every block, or tells it what not to read.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTHORNE_ADDRESS_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VELTHORNE_ADDRESS_CHECKER)
#define VELTHORNE_ADDRESS_CHECKER 1
#endif
