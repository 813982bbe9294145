#pragma once
// Whole save files for the file fuzzer: loaded the way the game loads them
// (the start sequence rebuilds a small fixed world from the file's seed,
// then reads the rest over it), and the saves that seed it.
#include <string>
#include <vector>

// The tables and a write folder of its own, made once.
void prepareSaveFiles();

// What must hold for every text: a file that loads is a game in play whose
// save loads again and saves to the same text. Empty when it holds, else
// what failed. Most texts do not load: whether one does is answered by the
// rest of the load on a session kept for its seed and difficulty, where the
// start stood before it (keptSessionFault checks that it answers as a fresh
// one), and only a text that loads goes through fresh sessions.
std::string saveFileFault(const std::string& text);

// Whether the text loads is answered on a session kept for its seed and
// difficulty, which is then given back as the start left it. Empty when
// that session answers as a fresh load does and is given back whole, else
// what failed.
std::string keptSessionFault(const std::string& text);

struct SeedFile {
    std::string name;
    std::string text;
};
// Saves written by the game itself, of three seeds: a new game, and one
// played a little (things with effects and experience, flags, recipes,
// explored cells and changed tiles on two levels, groups moved and grown);
// each holds groups and the ant colonies' garrisons.
std::vector<SeedFile> saveFileSeeds();
