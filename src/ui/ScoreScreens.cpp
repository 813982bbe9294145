#include "ui/ScoreScreens.h"

namespace {

int killer = 0;

} // namespace

// No game can end yet and there is no score service to talk to: the
// summary, the pages and the tables stay as the screen builder made them.
void fillGameSummary(Game&) {}

void pollScoreDownload() {}

void togglePostgamePage() {}

void clearScoreRows() {}

void submitScore(Game&) {}

void showScoreTab(int) {}

int scoreKiller() { return killer; }

void setScoreKiller(int code) { killer = code; }
