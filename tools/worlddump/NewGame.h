#pragma once
// A new game of a seed started headless through the whole start sequence,
// as the game starts one: the overland, the sites, the colonies and the
// groups, with the attempts the start threw away on the way.
#include <functional>
#include <memory>

class Game;

// The tile and entity tables without image data, once per run.
void prepareStartTables();
// The game after its start: Playing, or the state the start ended in.
// Difficulty 1, 4 or 7; the role and avatar are fixed (the world does not
// depend on them). beforePlay, when given, sees the session once the start
// has built everything, just before it enters play.
std::unique_ptr<Game> startNewGame(unsigned seed, int difficulty,
                                   const std::function<void(const Game&)>& beforePlay = nullptr);
