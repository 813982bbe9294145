/*
 * Finds a text in the sorted table by binary search on family and three keys, copies its stored
 * bytes and unscrambles the copy. The named functions each fix the family and pass their keys to
 * catalogueLookup.
 */
#include "core/TextCatalogue.h"

#include "core/TextCatalogueData.h"
#include "core/TextScramble.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// Negative, zero or positive like strcmp. This order must match the one the table is sorted in, or
// the binary search misses entries.
int compareKey(const CatalogueEntry& e, const char* family, int key1, int key2, int key3)
{
    int c = std::strcmp(e.family, family);
    if (c != 0) return c;
    if (e.key1 != key1) return e.key1 < key1 ? -1 : 1;
    if (e.key2 != key2) return e.key2 < key2 ? -1 : 1;
    if (e.key3 != key3) return e.key3 < key3 ? -1 : 1;
    return 0;
}

} // namespace

std::string unscrambleText(std::string& text)
{
    textscramble::unscramble(text);
    return text;
}

std::string catalogueLookup(const std::string& family, int key1, int key2, int key3)
{
    const CatalogueEntry* begin = catalogueEntries;
    const CatalogueEntry* end = catalogueEntries + catalogueEntryCount;
    // The 0 is only a placeholder for the searched value; the lambda compares with the captured
    // keys instead.
    const CatalogueEntry* it = std::lower_bound(begin, end, 0, [&](const CatalogueEntry& e, int) {
        return compareKey(e, family.c_str(), key1, key2, key3) < 0;
    });
    // The search gives the first entry not below the key, which may be a different one, so
    // equality is checked here.
    if (it == end || compareKey(*it, family.c_str(), key1, key2, key3) != 0) return std::string();
    // The explicit size keeps zero bytes in the scrambled data from ending the text early.
    std::string text(reinterpret_cast<const char*>(it->bytes), it->size);
    return unscrambleText(text);
}

std::string soundNameText(int key1, int key2) { return catalogueLookup("sound", key1, key2); }
std::string tipText(int key1, int key2) { return catalogueLookup("tip", key1, key2); }
std::string screenText(int key1, int key2) { return catalogueLookup("screen", key1, key2); }
std::string entityTypeText(int key1, int key2) { return catalogueLookup("entity", key1, key2); }
std::string postgameText(int key1, int key2) { return catalogueLookup("postgame", key1, key2); }
std::string sessionText() { return catalogueLookup("session", 0, 0); }
std::string inputText(int key1, int key2) { return catalogueLookup("input", key1, key2); }
std::string conversationText(int scriptKey, int node, int part) { return catalogueLookup("talk", scriptKey, node, part); }

// Each step is a full lookup, and a gap in the numbering ends the count.
int tipCount()
{
    int n = 0;
    while (n < 100 && !tipText(n).empty()) ++n;
    return n;
}
