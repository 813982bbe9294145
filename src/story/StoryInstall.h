#pragma once
// Everything the story gives a session, installed in one place: its share of
// the start sequence and of the save file (game/StoryStart.h: the groups
// made fresh, the garrisons, the story's blocks) and the rules the groups run
// by. The program calls installStory for every session it makes, beside its
// world builders; what it installs survives replacing the session. A rule
// set of the story that the session runs is installed here too.
class Game;

void installStory(Game& game);
