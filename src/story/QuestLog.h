#pragma once
// The quest log's two pages, what the hero still has to do and what he has
// done. Neither is kept: each is built afresh from the quest flags (and for
// a few lines from where groups stand) whenever the screen shows it. The
// save file keeps a small block of fixed content for the log.
#include <cstdint>
#include <string>

class Game;
class SaveReader;
class SaveWriter;

constexpr std::uint32_t questLogTag = 12110;

// The open main quests and subquests.
std::string questLogOpenText(const Game& game);
// The finished tasks.
std::string questLogFinishedText(const Game& game);

// The tag and two reserved zeros; true, like every block that was written.
bool questLogSave(SaveWriter& out);
// False when the block does not start with the tag or the file ends inside
// it (the load then fails); the reserved values are not looked at.
bool questLogLoad(SaveReader& in);
