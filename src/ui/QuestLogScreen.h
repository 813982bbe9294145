#pragma once
// The quest log screen ("questlog"): its text box shows the open quests or
// the finished tasks, and the tab of the page shown is a label while the
// other is a button.
class Dialog;
class Game;

// The open quests, on the "questlog" tab.
void questLogOpen(Game& game);
// The finished tasks, on the "finished" tab.
void questLogFinished(Game& game);
// The same into the given "questlog" dialog.
void showQuestLogPage(const Game& game, Dialog& questlog, bool finished);
