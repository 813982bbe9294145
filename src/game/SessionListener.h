#pragma once
// What the session tells the screens besides what its world tells them: the
// progress of the start sequence, the beginning of play and a start that was
// given up. The screens implement it.
#include "entity/WorldListener.h"

#include <string>

class Thing;

class SessionListener : public WorldListener {
public:
    // The "init" page: its bar at percent, and the step's text when not
    // empty.
    virtual void startProgress(int percent, const std::string& text) = 0;
    // Play begins: the progress page goes, the HUD and the hero's portrait
    // for avatar come.
    virtual void enterPlay(int avatar) = 0;
    // A new game could not be prepared; the title comes back saying text.
    virtual void startAbandoned(const std::string& text) = 0;
    // The hero talks to person: the conversation opens at node.
    virtual void openConversation(Thing& person, int node) = 0;
    // The hero bumped into a merchant: the inventory opens with his goods.
    virtual void openTradeView() = 0;

protected:
    SessionListener() = default;
    SessionListener(const SessionListener&) = default;
    SessionListener& operator=(const SessionListener&) = default;
};

// A listener that tells nobody: the base of those that hear only some of the
// calls (the tests' fakes, the autoplay tool's end report), which override
// just what they keep.
class QuietSessionListener : public SessionListener {
public:
    void message(const std::string&) override {}
    void closeAllDialogs() override {}
    void setPostgameText(const std::string&) override {}
    void setScoreKiller(int) override {}
    void startProgress(int, const std::string&) override {}
    void enterPlay(int) override {}
    void startAbandoned(const std::string&) override {}
    void openConversation(Thing&, int) override {}
    void openTradeView() override {}
};
