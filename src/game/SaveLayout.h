#pragma once
// The save file: plain text, one value a line, in blocks whose order is the
// table in GameSave.cpp (the one place that lists them):
//
//   header      "Velthorne Game Savefile ...", 43412, 2, save time, hero level
//   world       world seed, difficulty
//   session     role, 48768, turn, world clock
//   questflags  the 138 flags
//   questlog    the quest log's block (the story's)
//   recipes     one known flag per recipe
//   places      hero's previous position, last crystal gift, last treasure
//   things      every live thing of the world
//   groups      the groups' block (the story's)
//   avatar      the hero's picture
//   levels      what play changed in the level maps
//   garrisons   the colonies' block (the story's)
//
// A load reads the header when the file is opened, the world block at the
// first start step, rebuilds the world from it and reads the rest at the
// last step (Game::loadRest). A new block is one row of that table.
#include <cstddef>
#include <string>

// Where one block of a written file ends (an offset into the text).
struct SaveBlockEnd {
    std::string name;
    std::size_t offset = 0;
};

// When the start sequence reads a block.
enum class SaveReadPoint { open, seed, rest };

class Game;
// Reads the blocks of that point, in file order, from the loaded save
// stream; false at the first that fails.
bool readSaveBlocks(Game& game, SaveReadPoint point);

constexpr unsigned saveMagicNumber = 43412;
// 2: each group also keeps an army's target, its capacity and its wait.
constexpr unsigned saveFormatVersion = 2;
// Files of an older version still load: what they lack keeps the value the
// rebuilt world gave it.
constexpr unsigned oldestSaveFormatVersion = 1;
constexpr bool readableSaveFormat(unsigned version)
{
    return version >= oldestSaveFormatVersion && version <= saveFormatVersion;
}
