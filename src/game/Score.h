#pragma once
// The final score of a game, shown in the summary and sent with the online
// report. The session gathers the facts; the rule lives here so that it can
// be checked without a world.
#include <cstdint>

class QuestFlags;

struct ScoreFacts {
    const QuestFlags* questFlags = nullptr;
    // The alliance's groups: members, wealth / 500 and live creatures.
    std::uint32_t allianceStrength = 0;
    std::uint32_t heroLevel = 0;
    std::uint32_t knownRecipes = 0;
    std::uint32_t discoveredLocations = 0;
    int difficulty = 1;
};

// In unsigned 32-bit arithmetic, as the report sends it. A cheated game
// scores 0; the alliance counts only once the story has reached an ending.
std::uint32_t finalScore(const ScoreFacts& facts);
