#pragma once
// A person east of the hero on the action test level, walked into, and its
// conversation followed by clicking the options by their text, as the
// conversation screen clicks them (the story's end check after each click).
#include "ActionLevel.h"
#include "game/SessionListener.h"
#include "story/Conversation.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// What walking into people opened: the conversations with the node each
// began at, and the trade view.
struct TalkScreens final : QuietSessionListener {
    std::vector<Thing*> partners;
    std::vector<int> nodes;
    int trades = 0;
    void openConversation(Thing& person, int node) override
    {
        partners.push_back(&person);
        nodes.push_back(node);
    }
    void openTradeView() override { ++trades; }
};

class TalkLevel : public ActionLevel {
protected:
    void SetUp() override
    {
        ActionLevel::SetUp();
        game.setListener(&screens);
    }
    void TearDown() override
    {
        game.setListener(nullptr);
        ActionLevel::TearDown();
    }
    // A person of the type (in that group) east of the hero, walked into:
    // the conversation opens on it and its opening page (kept in `opening`)
    // has something to say. Null when the type cannot be made there.
    Thing* meet(int type, int side = 1, int group = 0)
    {
        Thing* t = spawn(type, 1, Coord(21, 20, 0), side);
        if (!t) return nullptr;
        t->setGroupIndex(std::uint32_t(group));
        expectSpeaks(walkInto(t), type);
        return t;
    }
    // Walks into the person standing east of the hero: the walk opens that
    // person's conversation; its opening page, also kept in `opening`.
    ConversationPage walkInto(Thing* t)
    {
        const int type = int(t->typeId());
        screens.partners.clear();
        EXPECT_FALSE(game.bump(Coord(1, 0, 0), false)) << type;
        EXPECT_EQ(screens.partners.size(), 1u) << type;
        EXPECT_EQ(game.conversationPartner(), t) << type;
        opening = openConversation(game, t->id(), 0);
        return opening;
    }
    // An opening page with something to say and more to offer than leaving.
    static void expectSpeaks(const ConversationPage& first, int type)
    {
        EXPECT_GT(first.text.value_or("").size(), 20u) << type;
        EXPECT_NE(first.result, nodeLeave) << type;
    }
    static int targetOf(const ConversationPage& page, const std::string& choice)
    {
        for (const OptionCell& c : page.cells)
            if ((c.state == OptionCellState::option || c.state == OptionCellState::longOption) && c.text == choice)
                return c.target;
        return nodeNoOption;
    }
    static bool offers(const ConversationPage& page, const std::string& choice)
    {
        return targetOf(page, choice) != nodeNoOption;
    }
    static std::vector<std::string> optionTexts(const ConversationPage& page)
    {
        std::vector<std::string> texts;
        for (const OptionCell& c : page.cells)
            if (c.state == OptionCellState::option || c.state == OptionCellState::longOption) texts.push_back(c.text);
        return texts;
    }
    static bool says(const ConversationPage& page, const char* words)
    {
        return page.text.value_or("").find(words) != std::string::npos;
    }
    // The option with this text on the page, clicked; an empty page (and a
    // failure) when the page has no such option.
    ConversationPage click(Thing* t, const ConversationPage& page, const char* choice)
    {
        const int target = targetOf(page, choice);
        if (target == nodeNoOption) {
            ADD_FAILURE() << t->typeId() << ": no option \"" << choice << "\" on: " << page.text.value_or("");
            return ConversationPage{};
        }
        ConversationPage next = startConversation(game, t->id(), target);
        game.checkStoryEnd();
        return next;
    }
    // Clicks the options with these texts one page after the other, from
    // the opening page; the last page.
    ConversationPage follow(Thing* t, std::initializer_list<const char*> choices)
    {
        ConversationPage page = openConversation(game, t->id(), 0);
        for (const char* choice : choices) {
            page = click(t, page, choice);
            if (!page.text) break;
        }
        return page;
    }
    bool flag(const char* name) { return game.questFlags()->get(name); }
    void setFlag(const char* name, bool on = true) { game.questFlags()->set(name, on); }
    void remove(Thing* t)
    {
        t->setRemoved(true);
        game.things()->remove(t);
    }
    int carries(int type)
    {
        int n = 0;
        while (hero->inventory()->findNthOfType(type, unsigned(n))) ++n;
        return n;
    }

    TalkScreens screens;
    ConversationPage opening;
};
