#pragma once
// The stored catalogue: generated at build time from src/core/texts, sorted by
// family, then key1, then key2; every text in its scrambled form.
#include <cstddef>

struct CatalogueEntry {
    const char* family;
    int key1;
    int key2;
    const unsigned char* bytes;
    std::size_t size;
};

extern const CatalogueEntry catalogueEntries[];
extern const std::size_t catalogueEntryCount;
