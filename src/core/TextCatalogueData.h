#pragma once
// The stored catalogue: generated at build time from src/core/texts, sorted by
// family, then key1, key2 and key3; every text in its scrambled form. Only
// the conversation texts use key3 (0 for every other family).
#include <cstddef>

struct CatalogueEntry {
    const char* family;
    int key1;
    int key2;
    int key3;
    const unsigned char* bytes;
    std::size_t size;
};

extern const CatalogueEntry catalogueEntries[];
extern const std::size_t catalogueEntryCount;
