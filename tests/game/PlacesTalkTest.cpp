// The conversations of the catalogue that belong to one place: the amazons,
// the mermaid, the knights and Sarbeth, the folk of Iseril and the yeti, the
// four outer obelisks, Rhenya and the books. Walking into each speaker opens
// its script; the branches go where the speaker's state says, and the
// answers set the flags (and give the gifts) they stand for.
#include "TalkFixture.h"
#include "entity/ConversationScripts.h"
#include "entity/EntityType.h"
#include "entity/QuestFlags.h"
#include "game/GroupTable.h"
#include "story/Conversation.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

class PlacesTalk : public TalkLevel {
protected:
    void SetUp() override
    {
        TalkLevel::SetUp();
        game.groups()->reset(&game);
        // The armies on the march, the castle they report against, a city
        // to tell directions by, and the two caves of the mermaid's route.
        for (auto [id, name] : {std::pair{282, "Amazons"}, {283, "Sarbeth"}, {83, "Castle"}, {1, "Relem"},
                                {102, "Lair"}, {124, "Snake Cave"}}) {
            Group g(id, 5 + id % 29, 5 + id % 13, 0, 5, 25.0f, 30.0f);
            g.name = name;
            game.groups()->assign(g);
        }
    }
    // Clicks every option reachable from the opening page, each node once.
    void clickEverything(Thing* t)
    {
        std::vector<int> seen;
        std::vector<ConversationPage> todo{openConversation(game, t->id(), 0)};
        while (!todo.empty()) {
            const ConversationPage page = todo.back();
            todo.pop_back();
            for (const OptionCell& c : page.cells)
                if (c.target > 0 && std::find(seen.begin(), seen.end(), c.target) == seen.end()) {
                    seen.push_back(c.target);
                    todo.push_back(startConversation(game, t->id(), c.target));
                }
        }
    }
    static std::string text(const ConversationPage& page) { return page.text.value_or(""); }
    void clearFlags()
    {
        for (int i = 0; i < QuestFlags::count; ++i) game.questFlags()->setAt(i, false);
    }
};

TEST_F(PlacesTalk, AmazonsTellTheirCityFromTheirMarchAndDoNotTalkInAFight)
{
    struct Case {
        int type;
        const char* strength;
    };
    for (const Case& c : {Case{45, "How strong is Asilea?"}, Case{46, "How strong is your guard?"},
                          Case{47, "How strong is Asilea?"}}) {
        // At home: the city's strength, no march.
        Thing* home = meet(c.type, 1, 73);
        ASSERT_NE(home, nullptr);
        const ConversationPage greeting = openConversation(game, home->id(), 0);
        EXPECT_FALSE(offers(greeting, "Where are you marching?")) << c.type;
        EXPECT_FALSE(text(follow(home, {c.strength})).empty()) << c.type;
        EXPECT_FALSE(text(follow(home, {"What is the news?"})).empty()) << c.type;
        // Attacked, she only sends the hero away.
        home->rememberAttacker(hero->id(), 10);
        EXPECT_EQ(optionTexts(openConversation(game, home->id(), 0)), std::vector<std::string>{"Leave"}) << c.type;
        remove(home);
        // With the army, its report replaces her words.
        Thing* marching = meet(c.type, 1, 282);
        ASSERT_NE(marching, nullptr);
        EXPECT_FALSE(offers(openConversation(game, marching->id(), 0), c.strength)) << c.type;
        EXPECT_EQ(text(follow(marching, {"Where are you marching?"})).rfind("\nHello,", 0), 0u) << c.type;
        remove(marching);
    }
}

TEST_F(PlacesTalk, TheMermaidPaysOnceForThePromiseAndThanksForTheDeadWyrm)
{
    Thing* mermaid = meet(154);
    ASSERT_NE(mermaid, nullptr);
    // Refused: she asks once more on the next visit, and pays only then.
    follow(mermaid, {"What have you been waiting for?", "I cannot help you."});
    EXPECT_TRUE(flag("mermaid_denied"));
    EXPECT_FALSE(flag("mermaid_accepted"));
    const unsigned purse = hero->money()->amount();
    EXPECT_EQ(text(follow(mermaid, {"Tell me again about the wyrm.", "Where is this Snake Cave?"}))
                  .rfind("\nThe entrance to the cave", 0),
              0u);
    EXPECT_FALSE(flag("mermaid_accepted"));
    follow(mermaid, {"Yes. I will kill the wyrm for you."});
    EXPECT_TRUE(flag("mermaid_accepted"));
    EXPECT_EQ(hero->money()->amount(), purse + 2179u);
    const int gems = carries(440);
    EXPECT_EQ(gems, 2);
    // Promised: every answer she has left gives nothing more.
    clickEverything(mermaid);
    EXPECT_EQ(hero->money()->amount(), purse + 2179u);
    EXPECT_EQ(carries(440), gems);
    EXPECT_FALSE(flag("mermaid_got_congrats"));
    // The wyrm dead: thanks once, a greeting later, and no gift either way,
    // also for a hero who never promised anything.
    for (bool promised : {true, false}) {
        setFlag("mermaid_accepted", promised);
        setFlag("mermaid_got_congrats", false);
        setFlag("wyrm_dead");
        const ConversationPage thanks = openConversation(game, mermaid->id(), 0);
        EXPECT_TRUE(flag("mermaid_got_congrats"));
        const ConversationPage later = openConversation(game, mermaid->id(), 0);
        EXPECT_NE(text(thanks), text(later));
        for (const ConversationPage& page : {thanks, later})
            for (const OptionCell& c : page.cells) EXPECT_TRUE(c.target == nodeLeave || c.target == nodeNoOption);
        EXPECT_EQ(flag("mermaid_accepted"), promised);
        EXPECT_EQ(hero->money()->amount(), purse + 2179u);
    }
}

TEST_F(PlacesTalk, KnightsTellTheCastleFromTheMarch)
{
    for (int type : {166, 167, 168, 169}) {
        // In the castle: the castle's strength and where Sarbeth rides.
        Thing* guard = meet(type, 1, 84);
        ASSERT_NE(guard, nullptr);
        const ConversationPage castle = openConversation(game, guard->id(), 0);
        EXPECT_TRUE(offers(castle, "How strong is the castle?")) << type;
        EXPECT_FALSE(offers(castle, "How goes the march?")) << type;
        EXPECT_EQ(text(follow(guard, {"Where is Sarbeth now?"})).rfind("\nSarbeth is in the", 0), 0u) << type;
        EXPECT_FALSE(text(follow(guard, {"How strong is the castle?"})).empty()) << type;
        guard->rememberAttacker(hero->id(), 10);
        EXPECT_EQ(optionTexts(openConversation(game, guard->id(), 0)), std::vector<std::string>{"Leave"}) << type;
        remove(guard);
        // With Sarbeth's army: the knights' report of the march.
        Thing* rider = meet(type, 1, 283);
        ASSERT_NE(rider, nullptr);
        EXPECT_FALSE(offers(openConversation(game, rider->id(), 0), "How strong is the castle?")) << type;
        EXPECT_EQ(text(follow(rider, {"How goes the march?"})).rfind("\nHello,", 0), 0u) << type;
        remove(rider);
    }
    // The old knight's memory of the Black Knight follows the news of him.
    Thing* old = meet(168, 1, 84);
    ASSERT_NE(old, nullptr);
    std::vector<std::string> told;
    for (const char* f : {"", "blackknight_appeared", "blackknight_killed"}) {
        if (*f) setFlag(f);
        told.push_back(text(follow(old, {"What do you remember?"})));
    }
    EXPECT_NE(told[0], told[1]);
    EXPECT_NE(told[1], told[2]);
    EXPECT_NE(told[0], told[2]);
}

TEST_F(PlacesTalk, SarbethAsksOnceWhatTheHeroFightsFor)
{
    struct Case {
        const char* answer;
        const char* flagName;
    };
    const std::array<Case, 3> cases = {Case{"To destroy the cult that murdered Atharus.", "paladina_answer_destroy"},
                                       Case{"To live through this war, and help others live.", "paladina_answer_survive"},
                                       Case{"To free the minds the cult has taken.", "paladina_answer_mind"}};
    for (const Case& c : cases) {
        clearFlags();
        Thing* sarbeth = meet(170, 1, 283);
        ASSERT_NE(sarbeth, nullptr);
        EXPECT_TRUE(flag("paladina_met"));
        // The first meeting was the question; asked again, it is answered.
        follow(sarbeth, {"About your question...", c.answer});
        for (const Case& other : cases) EXPECT_EQ(flag(other.flagName), &other == &c) << other.flagName;
        // From then on she remembers the answer and asks no more.
        const ConversationPage remembered = follow(sarbeth, {"About your question..."});
        for (const Case& other : cases) EXPECT_FALSE(offers(remembered, other.answer)) << c.flagName;
        remove(sarbeth);
    }
    // Answered at the first meeting, the answer goes straight to her flag.
    clearFlags();
    Thing* sarbeth = meet(170, 1, 283);
    ASSERT_NE(sarbeth, nullptr);
    setFlag("paladina_met", false);
    follow(sarbeth, {cases[1].answer});
    EXPECT_TRUE(flag("paladina_answer_survive"));
    EXPECT_TRUE(flag("paladina_met"));
    // The army's reports replace her words.
    EXPECT_EQ(text(follow(sarbeth, {"Let me hear your herald's report."})).rfind("\nHello,", 0), 0u);
    const ConversationPage castle =
        follow(sarbeth, {"Let me hear your herald's report.", "How far are we from the castle?"});
    EXPECT_EQ(text(castle).rfind("\nHello,", 0), 0u);
}

TEST_F(PlacesTalk, SarbethTakesTheLetterAndHearsOfTheWar)
{
    Thing* sarbeth = meet(170, 1, 283);
    ASSERT_NE(sarbeth, nullptr);
    // No errand given: nothing to take, nothing set.
    follow(sarbeth, {"I bring a letter from the castle."});
    EXPECT_FALSE(flag("messengerquest_finished"));
    // An errand without the letter: reminded, not finished.
    setFlag("messengerquest_got");
    EXPECT_NE(text(follow(sarbeth, {"I bring a letter from the castle."})).find("confused"), std::string::npos);
    EXPECT_FALSE(flag("messengerquest_finished"));
    // The letter carried: taken, and the errand done for good.
    ASSERT_NE(hero->createItem(470, 1), nullptr);
    follow(sarbeth, {"I bring a letter from the castle."});
    EXPECT_TRUE(flag("messengerquest_finished"));
    EXPECT_EQ(carries(470), 0);
    ASSERT_NE(hero->createItem(470, 1), nullptr);
    follow(sarbeth, {"I bring a letter from the castle."});
    EXPECT_EQ(carries(470), 1);

    // Who the Black Knight is, before and after he came.
    for (bool appeared : {false, true}) {
        setFlag("heard_about_blackknight", false);
        setFlag("blackknight_appeared", appeared);
        follow(sarbeth, {"Who is the Black Knight?"});
        EXPECT_TRUE(flag("heard_about_blackknight")) << appeared;
    }
    // News of the war: nothing yet, then both deaths in one telling, then
    // nothing new again.
    const std::string nothing = text(follow(sarbeth, {"I have news of the war."}));
    EXPECT_FALSE(flag("paladina_feedback_blackknight"));
    EXPECT_FALSE(flag("paladina_feedback_necromancer"));
    setFlag("blackknight_killed");
    setFlag("necromancer_dead");
    follow(sarbeth, {"I have news of the war."});
    EXPECT_TRUE(flag("paladina_feedback_blackknight"));
    EXPECT_FALSE(flag("paladina_feedback_necromancer"));
    follow(sarbeth, {"I have news of the war."});
    EXPECT_TRUE(flag("paladina_feedback_necromancer"));
    EXPECT_EQ(text(follow(sarbeth, {"I have news of the war."})), nothing);
    // Told of the Black Knight only: "There is more" goes on to the other.
    setFlag("paladina_feedback_necromancer", false);
    setFlag("paladina_feedback_blackknight", false);
    follow(sarbeth, {"I have news of the war.", "There is more."});
    EXPECT_TRUE(flag("paladina_feedback_blackknight"));
    EXPECT_TRUE(flag("paladina_feedback_necromancer"));
}

TEST_F(PlacesTalk, TheFolkOfIserilAndTheYeti)
{
    for (int type : {172, 173, 174}) {
        Thing* t = meet(type, 1, 6);
        ASSERT_NE(t, nullptr);
        const ConversationPage greeting = openConversation(game, t->id(), 0);
        EXPECT_GE(optionTexts(greeting).size(), 3u) << type;
        t->rememberAttacker(hero->id(), 10);
        EXPECT_EQ(optionTexts(openConversation(game, t->id(), 0)), std::vector<std::string>{"Leave"}) << type;
        remove(t);
    }
    // The herb-wise two point to the herbs around them.
    for (int type : {172, 174}) {
        Thing* t = meet(type, 1, 6);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(text(follow(t, {"Where can I find herbs around here?"})).find("much to be found"), std::string::npos)
            << type;
        remove(t);
    }

    Thing* yeti = meet(186);
    ASSERT_NE(yeti, nullptr);
    EXPECT_TRUE(flag("yeti_met"));
    // A provocation taken back leaves it friendly; insisted on, it fights.
    follow(yeti, {"Give me your treasure, beast!", "I am sorry. I meant no harm."});
    EXPECT_EQ(yeti->side(), 1u);
    follow(yeti, {"Give me your treasure, beast!"});
    EXPECT_EQ(yeti->side(), 1u);
    follow(yeti, {"Give me your treasure, beast!", "Then I will take it by force. (Attack the yeti.)"});
    EXPECT_EQ(yeti->side(), 7u);
}

TEST_F(PlacesTalk, EachOuterObeliskKnowsWhetherItStandsAndWhenTheMirrorOpens)
{
    struct Case {
        int type;
        const char* own;
    };
    const std::array<Case, 4> cases = {Case{204, "obelisk2_destroyed"}, Case{205, "obelisk3_destroyed"},
                                       Case{206, "obelisk4_destroyed"}, Case{207, "obelisk5_destroyed"}};
    for (const Case& c : cases) {
        clearFlags();
        Thing* stone = meet(c.type, 9);
        ASSERT_NE(stone, nullptr);
        auto says = [&] { return text(openConversation(game, stone->id(), 0)); };
        const std::string standing = says();
        EXPECT_EQ(standing.find("Lightning"), std::string::npos) << c.type;
        // Taught by Katorai, the hero is reminded how it breaks.
        setFlag("knows_how_to_find_obelisks");
        const std::string reminded = says();
        EXPECT_NE(reminded.find("Lightning"), std::string::npos) << c.type;
        // Broken, with others still standing: no word of the mirror.
        setFlag(c.own);
        const std::string broken = says();
        EXPECT_NE(broken, reminded) << c.type;
        EXPECT_EQ(broken.find("Atharus's house"), std::string::npos) << c.type;
        // The last of the four: the house opens, but not to the demon.
        for (const Case& o : cases) setFlag(o.own);
        EXPECT_NE(says().find("Atharus's house"), std::string::npos) << c.type;
        setFlag("united_with_demon");
        EXPECT_EQ(says().find("Atharus's house"), std::string::npos) << c.type;
        // Only the spell breaks a stone: talking never does.
        setFlag(c.own, false);
        setFlag("united_with_demon", false);
        says();
        EXPECT_FALSE(flag(c.own)) << c.type;
        remove(stone);
    }
}

TEST_F(PlacesTalk, TheBooksAndRhenyaReadToTheEndAndSetNothing)
{
    for (int type : {224, 225, 227, 228, 229, 230, 231, 220}) {
        clearFlags();
        setFlag("teacher_dead");  // the session's own doing, not the book's
        const std::vector<std::uint8_t> before(game.questFlags()->data(), game.questFlags()->data() + QuestFlags::count);
        Thing* book = meet(type, 9);
        ASSERT_NE(book, nullptr);
        // Always the first way on to a page not read yet, until a page
        // offers only a way out.
        ConversationPage page = openConversation(game, book->id(), 0);
        std::vector<int> read;
        for (;;) {
            int next = nodeNoOption;
            for (const OptionCell& c : page.cells)
                if ((c.state == OptionCellState::option || c.state == OptionCellState::longOption) && c.target > 1 &&
                    std::find(read.begin(), read.end(), c.target) == read.end()) {
                    next = c.target;
                    break;
                }
            if (next == nodeNoOption) break;
            read.push_back(next);
            page = startConversation(game, book->id(), next);
            EXPECT_GT(text(page).size(), 20u) << type;
        }
        EXPECT_GE(read.size(), type == 220 ? 0u : 2u) << type;
        const std::vector<std::uint8_t> after(game.questFlags()->data(), game.questFlags()->data() + QuestFlags::count);
        EXPECT_EQ(after, before) << type;
        remove(book);
    }
    // The notes beside the great obelisk name what it holds.
    Thing* notes = meet(228, 9);
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(text(follow(notes, {"Read on."})).find("Orvy"), std::string::npos);
}

} // namespace
