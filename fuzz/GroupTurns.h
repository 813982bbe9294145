#pragma once
// The groups block loaded into a small world in play, and a few turns played
// after it: what a file gives the groups must be safe for the turns as well
// as for the load (members made near the hero, armies marching, bands
// roaming, members folded back).
#include <string>
#include <vector>

// The world, made once.
void prepareGroupTurns();

// Empty when the text is refused, or when it loads and the turns after it
// leave a table that saves and loads again to the same text; else what
// failed. The world is put back as it was made before each text.
std::string groupTurnsFault(const std::string& text);

// The world's own groups block, and one whose groups stand round the hero
// with more members.
std::vector<std::string> groupTurnSeeds();
