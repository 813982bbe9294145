#pragma once
// autoplay --report: what the game shows once the run has ended (the
// post-game page and the summary), and the online report of the result sent
// to the score server of the settings, with the tables it answers.
#include "game/SessionListener.h"

#include <string>

class Game;

// Keeps what the end of the game tells the screens.
class EndListener final : public QuietSessionListener {
public:
    // The world's messages, which the program's screen shows in the log.
    void message(const std::string& text) override
    {
        if (echo) echo(text);
    }
    void setPostgameText(const std::string& text) override { postgameText = text; }
    void setScoreKiller(int code) override;

    std::string postgameText;
    void (*echo)(const std::string& text) = nullptr;
};

// The test hook of --fragile: a creature of the type appears beside the
// hero and strikes until the hero, held at one hit point, dies of it through
// the combat rules. True when the game ended with that death.
bool killHero(Game& game, int creatureType);

// Prints the post-game pages and the summary, sends the report and prints
// the answer; 0 when the tables came, 1 otherwise.
int reportEnd(Game& game, const EndListener& listener);
