#pragma once
// The post-game and online score screens, as the title menus and the main
// loop reach them.
#include <string>

class Game;

// Fills the post-game summary of the ended session.
void fillGameSummary(Game& game);
// Shows the scores of a finished download; never waits for one.
void pollScoreDownload();
void togglePostgamePage();
void clearScoreRows();
// Sends the session's score and starts the download of the tables.
void submitScore(Game& game);
// Tab 0 general, 1 league, 2 neighbourhood.
void showScoreTab(int tab);

// What killed the hero, as the score reports it (0 until a death says).
int scoreKiller();
void setScoreKiller(int code);
