#pragma once
// A conversation script held in the test: nodes written one by one in place
// of the catalogue's texts, answered for one script key, and a speaker of a
// type that talks with that key standing next to the hero.
#include "StoryTextFixture.h"

#include "entity/ConversationScripts.h"
#include "entity/EntityType.h"
#include "story/Conversation.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class ScriptBook {
public:
    // Node n (1 or more); its parts as the script answers them.
    ScriptBook& node(int n, const std::string& text, const std::string& command = "", const std::string& argument = "")
    {
        current_ = n - 1;
        indices_.push_back(current_);
        put(1, text);
        put(2, command);
        put(3, argument);
        options_ = 0;
        return *this;
    }
    // The next option of the node; the target as written ("5", "x", "").
    ScriptBook& option(const std::string& text, const std::string& target)
    {
        put(4 + 2 * options_, text);
        put(5 + 2 * options_, target);
        ++options_;
        return *this;
    }
    ScriptBook& option(const std::string& text, int target) { return option(text, std::to_string(target)); }
    std::string answer(int index, int part) const
    {
        auto it = parts_.find({index, part});
        return it == parts_.end() ? std::string() : it->second;
    }
    const std::vector<int>& indices() const { return indices_; }
    void clear()
    {
        parts_.clear();
        indices_.clear();
    }

private:
    void put(int part, const std::string& text)
    {
        if (!text.empty()) parts_[{current_, part}] = text;
    }
    std::map<std::pair<int, int>, std::string> parts_;
    std::vector<int> indices_;
    int current_ = 0;
    int options_ = 0;
};

class ScriptFixture : public StoryTextFixture {
protected:
    // The hermit has a script of his own.
    static constexpr int speakerType = 165;

    static ScriptBook& book()
    {
        static ScriptBook b;
        return b;
    }
    static std::string source(int key, int node, int part)
    {
        return key == speakerType ? book().answer(node, part) : std::string();
    }

    void SetUp() override
    {
        StoryTextFixture::SetUp();
        book().clear();
        setConversationTextSource(&source);
        speaker = game.things()->create(speakerType, 1);
        speaker->setPosition(33, 32, 0);
        speaker->setSide(1);
    }
    void TearDown() override
    {
        setConversationTextSource(nullptr);
        StoryTextFixture::TearDown();
    }

    ConversationPage click(int node) { return startConversation(game, speaker->id(), node); }
    // The option texts shown, in cell order.
    static std::vector<std::string> shown(const ConversationPage& page)
    {
        std::vector<std::string> texts;
        for (const OptionCell& c : page.cells)
            if (c.state == OptionCellState::option || c.state == OptionCellState::longOption) texts.push_back(c.text);
        return texts;
    }
    int carriedCount(int type) const
    {
        int n = 0;
        while (hero->inventory()->findNthOfType(type, unsigned(n))) ++n;
        return n;
    }
    bool flag(const char* name) const { return game.questFlags()->get(name); }

    Thing* speaker = nullptr;
};
