#pragma once
// How a game ended and what the end-of-game summary says of the player's
// conduct, decided from the quest flags.
#include <string>

class QuestFlags;

// 0 the hero died, 1 the bloodtree destroyed, 2 Orvy taken, 3 Orvy freed,
// 4 stayed with the fairies, 5 drowned in the demon, 6 enslaved for good,
// 7 the bloodtree destroyed while united with the demon.
int endingKind(const QuestFlags& flags);
// The alliance's survivors count for every ending but the fairies' and death.
bool endingShowsSurvivors(int kind);

// The hero's title; empty unless the game was hard, reached one of the three
// main endings and kept clean.
std::string summaryTitle(const QuestFlags& flags, int difficulty);

// The title line and the conduct lines, each ending in a line feed; the
// first text takes seven lines, the rest go to the second.
struct ConductTexts {
    std::string first;
    std::string second;
};
ConductTexts conductTexts(const QuestFlags& flags, int difficulty);

// "  " + role + "/" + difficulty, as the summary shows it.
std::string summaryDescription(int role, int difficulty);
