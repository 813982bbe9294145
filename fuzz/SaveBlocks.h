#pragma once
// The save blocks that the load fuzzer feeds with hostile text, and the
// records the game writes, which seed it.
#include <string>
#include <vector>

enum class SaveBlock : unsigned char { container, thing, experience, effects, questFlags, groups, garrisons, questLog, count };

const char* saveBlockName(SaveBlock block);

// The entity type table that the records need, built once.
void prepareSaveBlocks();

enum class LoadOutcome { refused, saved, unsaveable };

// Loads the text as a block of that kind into a fresh object; when it loads,
// saves the object again into saved.
LoadOutcome loadAndSave(SaveBlock block, const std::string& text, std::string& saved);

// What must hold for every text: whatever loads also saves, the saved text
// loads again, and saving that gives the same text. Empty when it holds,
// else what failed.
std::string roundTripFault(SaveBlock block, const std::string& text);

struct SeedRecord {
    SaveBlock block;
    std::string name;
    std::string text;
};
// Blocks written by the game itself: a world of a hero with equipment,
// scrolls and charges, a chest with contents, an orc with kit, effects and
// attackers, items inside items; each kind of block on its own.
std::vector<SeedRecord> seedRecords();
