#pragma once
// What the rules tell the screens without expecting an answer. The screens
// implement it; a world whose listener is not set tells nobody.
#include <string>

class WorldListener {
public:
    virtual ~WorldListener() = default;
    // A line for the player in the message log.
    virtual void message(const std::string& text) = 0;
    virtual void closeAllDialogs() = 0;
    // The text of the post-game screen.
    virtual void setPostgameText(const std::string& text) = 0;
    // What killed the hero, as the score reports it.
    virtual void setScoreKiller(int code) = 0;

protected:
    WorldListener() = default;
    WorldListener(const WorldListener&) = default;
    WorldListener& operator=(const WorldListener&) = default;
};
