#pragma once
// The post-game pages, the end-of-game summary and the online score tables,
// as the title menus and the main loop reach them.
#include "score/ScoreReport.h"

#include <string>

class Game;

// Decides the ending from the session's flags, shows its post-game page and
// fills the summary. The main loop calls it before every click in the
// post-game state, so both screens always show the session as it is.
void fillGameSummary(Game& game);
// The post-game screen of an ending kind at the current page.
void showPostgame(int kind);
// The next page of the one ending that has three.
void togglePostgamePage();
int postgamePage();
// Once a frame outside play: shows the tables, or the failure, of a finished
// transfer; never waits for one.
void pollScoreDownload(Game& game);
void clearScoreRows();
// Sends the ended session's report and starts fetching the tables; a report
// made while the previous one is still under way waits for that one's answer.
void submitScore(Game& game);
// Tab 0 general, 1 league, 2 neighbourhood.
void showScoreTab(int tab);
// The session is being replaced or closed: a running transfer is ended and
// joined, and the next game's post-game pages start at the first.
void leaveScoreSession();
