// The conversations of the townsfolk and the country people: each of them
// opens on a bump, keeps quiet while being hit, sets the flags the story
// wants from them along a path of answers, and those who also live in
// Relem's hall or in the knights' castle never give a report that is
// measured from where they stand.
#include "TalkFixture.h"
#include "entity/ConversationScripts.h"
#include "entity/EntityType.h"
#include "game/GroupTable.h"
#include "story/Conversation.h"

#include <initializer_list>
#include <set>
#include <vector>

namespace {

constexpr int townTalkTypes[] = {5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 30,
                                 34, 35, 36, 37, 41, 43, 49, 50, 51, 52};

class TownTalk : public TalkLevel {};

TEST_F(TownTalk, EveryoneTalksAndHasNoTimeForItWhileBeingHit)
{
    Thing* raider = spawn(130, 1, Coord(5, 5, 0), 5);
    ASSERT_NE(raider, nullptr);
    for (int type : townTalkTypes) {
        Thing* t = meet(type);
        ASSERT_NE(t, nullptr);
        const ConversationPage calm = openConversation(game, t->id(), 0);
        EXPECT_GT(calm.text.value_or("").size(), 20u) << type;
        EXPECT_GE(optionTexts(calm).size(), 2u) << type;
        EXPECT_NE(calm.result, nodeLeave) << type;
        t->rememberAttacker(raider->id(), 10);
        const ConversationPage hit = openConversation(game, t->id(), 0);
        EXPECT_NE(hit.text, calm.text) << type;
        EXPECT_EQ(optionTexts(hit), std::vector<std::string>{"Leave"}) << type;
        remove(t);
    }
}

TEST_F(TownTalk, TheFlagsOfTheTownsAreSetAlongTheirAnswers)
{
    struct Case {
        int type;
        const char* before;  // a flag the branch needs, or nullptr
        std::initializer_list<const char*> choices;
        const char* sets;
    };
    const Case cases[] = {
        {5, nullptr, {}, "conversation_baker"},
        {5, nullptr, {"Do you know any old tales?"}, "heard_about_katorai"},
        {9, nullptr, {"Which places have you seen?"}, "got_directions"},
        {10, nullptr, {"Where is the knights' castle?"}, "got_directions"},
        {11, "relem_down", {"Who is it that we are fighting?"}, "got_directions"},
        {13, nullptr, {"Where are the enemies of the cities?"}, "got_directions"},
        {13, "blackknight_appeared", {}, "heard_about_blackknight"},
        {14, nullptr, {"What do you have against goblins?"}, "goblin_background"},
        {15, nullptr, {"Who are the wise men of this land?"}, "heard_about_katorai"},
        {30, nullptr, {"Do you know of anyone wise who could help me?"}, "heard_about_katorai"},
        {49, nullptr, {"Can I help you bring them back?"}, "cows_got_crook"},
        {50, nullptr, {"I could look for them."}, "cows_got_crook"},
        {52, nullptr, {"Where is the knights' castle?"}, "got_directions"},
    };
    for (const Case& c : cases) {
        game.questFlags()->set(c.sets, false);
        if (c.before) setFlag(c.before, false);
        Thing* t = meet(c.type);
        ASSERT_NE(t, nullptr);
        if (c.choices.size() > 0) {
            // The opening alone does not tell it, nor does the branch flag
            // missing.
            EXPECT_FALSE(flag(c.sets)) << c.type << " " << c.sets;
            if (c.before) setFlag(c.before);
            follow(t, c.choices);
        } else if (c.before) {
            EXPECT_FALSE(flag(c.sets)) << c.type << " " << c.sets;
            setFlag(c.before);
            openConversation(game, t->id(), 0);
        }
        EXPECT_TRUE(flag(c.sets)) << c.type << " " << c.sets;
        if (c.before) setFlag(c.before, false);
        remove(t);
    }
}

TEST_F(TownTalk, TheCrookIsLentOnceByEitherFarmAndTheReturnOfCattleIsNoticed)
{
    Thing* farmer = meet(49);
    ASSERT_NE(farmer, nullptr);
    const ConversationPage waiting = openConversation(game, farmer->id(), 0);
    follow(farmer, {"Can I help you bring them back?"});
    EXPECT_EQ(carries(334), 1);
    // Lent out: neither farm offers it again.
    const ConversationPage lent = openConversation(game, farmer->id(), 0);
    EXPECT_EQ(targetOf(lent, "Can I help you bring them back?"), nodeNoOption);
    EXPECT_NE(lent.text, waiting.text);
    remove(farmer);
    Thing* neighbour = meet(50);
    ASSERT_NE(neighbour, nullptr);
    const ConversationPage other = openConversation(game, neighbour->id(), 0);
    EXPECT_EQ(targetOf(other, "I could look for them."), nodeNoOption);
    EXPECT_EQ(carries(334), 1);
    setFlag("cows_saved_one");
    EXPECT_NE(openConversation(game, neighbour->id(), 0).text, other.text);
    remove(neighbour);
    // The farmhand and the carter hear of it too.
    for (int type : {51, 52}) {
        setFlag("cows_saved_one", false);
        Thing* t = meet(type);
        ASSERT_NE(t, nullptr);
        const char* ask = type == 51 ? "What about your cattle?" : "What about the lost cattle?";
        const ConversationPage lost = follow(t, {ask});
        setFlag("cows_saved_one");
        EXPECT_NE(follow(t, {ask}).text, lost.text) << type;
        remove(t);
    }
}

// The branches on the state of the world: the page behind the switch is
// another with the flag set.
TEST_F(TownTalk, TheWorldsStateChangesWhatTheyTell)
{
    struct Case {
        int type;
        const char* flagName;
        std::initializer_list<const char*> choices;
    };
    const Case cases[] = {
        {5, "relem_down", {}},
        {7, "orcs_aggression", {}},
        {10, "blackknight_appeared", {}},
        {10, "messengerquest_got", {}},
        {11, "relem_down", {}},
        {12, "wolfcult_connection", {"Tell me about the wolves."}},
        {13, "blackknight_appeared", {}},
        {15, "met_hermit", {}},
        {16, "necromancer_dead", {}},
        {34, "relem_down", {}},
        {36, "necromancer_dead", {}},
        {37, "orcs_aggression", {}},
        {43, "blackknight_appeared", {}},
        {43, "pirates_undead", {"Tell me about the pirates."}},
        {43, "sultan_got_map", {"Are there charts of the coast?"}},
    };
    for (const Case& c : cases) {
        setFlag(c.flagName, false);
        Thing* t = meet(c.type);
        ASSERT_NE(t, nullptr);
        const ConversationPage before = follow(t, c.choices);
        setFlag(c.flagName);
        const ConversationPage after = follow(t, c.choices);
        EXPECT_NE(after.text, before.text) << c.type << " " << c.flagName;
        EXPECT_FALSE(optionTexts(after).empty()) << c.type << " " << c.flagName;
        setFlag(c.flagName, false);
        remove(t);
    }
}

// How much of the town lies in ruins is told in three grades.
TEST_F(TownTalk, TheRuinsAroundAreToldInThreeGrades)
{
    struct Case {
        int type;
        const char* ask;
    };
    for (const Case c : {Case{5, "Does the town look well to you?"}, Case{7, "Has the war come to this town?"}}) {
        fill(0, 4);
        Thing* t = meet(c.type);
        ASSERT_NE(t, nullptr);
        std::set<std::string> told;
        // None, a few and many ruin tiles around the speaker.
        for (int ruins : {0, 5, 30}) {
            for (int i = 0; i < ruins; ++i) tile(Coord(15 + i % 10, 15 + i / 10, 0), 14);
            told.insert(follow(t, {c.ask}).text.value_or(""));
        }
        EXPECT_EQ(told.size(), 3u) << c.type;
        remove(t);
    }
    fill(0, 4);
}

// After the fall the survivors in the council's hall report on Relem, by
// their group, not by where the hall lies.
TEST_F(TownTalk, TheSurvivorsInTheHallReportOnRelem)
{
    game.groups()->reset(&game);
    Group relem(1, 30, 30, 0, 5, 25.0f, 30.0f);
    relem.name = "Relem";
    game.groups()->assign(relem);
    setFlag("relem_down");
    for (int type : {5, 11, 34}) {
        Thing* t = meet(type);
        ASSERT_NE(t, nullptr);
        t->setGroupIndex(71);
        const ConversationPage report = follow(t, {"How do things stand here?"});
        EXPECT_NE(report.text.value_or("").find("Welcome to Relem."), std::string::npos) << type;
        remove(t);
    }
}

// Where a speaker can stand inside a level, no page it can show uses a
// report measured from the speaker's own cell (inside a level those give
// nonsense). The hall's people are checked on the branch after the fall,
// the castle's people everywhere.
TEST_F(TownTalk, ThoseWhoLiveInsideALevelUseNoReportOfTheirOwnCell)
{
    const std::set<std::string> positional = {"news", "ruins", "directions_main_cities", "directions_nearest_ingredient"};
    struct Case {
        int type;
        bool afterTheFall;
    };
    for (const Case c : {Case{5, true}, Case{11, true}, Case{34, true}, Case{10, false}, Case{37, false}, Case{52, false}}) {
        ConversationScript script = typeTalkFunction(c.type);
        ASSERT_NE(script, nullptr) << c.type;
        std::set<int> seen;
        std::vector<int> open = {0};
        while (!open.empty()) {
            const int index = open.back();
            open.pop_back();
            if (!seen.insert(index).second) continue;
            const std::string command = script(index, 2), argument = script(index, 3);
            EXPECT_EQ(positional.count(command), 0u) << c.type << " node " << index + 1;
            if (command == "query" || command == "queryset") {
                EXPECT_EQ(positional.count(argument), 0u) << c.type << " node " << index + 1;
            }
            std::vector<int> targets;
            for (int k = 5; k <= 17; k += 2) {
                if (script(index, k - 1).empty()) break;
                targets.push_back(std::stoi(script(index, k)));
            }
            if (c.afterTheFall && argument == "relem_down" && targets.size() == 2) targets = {targets[1]};
            for (int target : targets)
                if (target > 0) open.push_back(target - 1);
        }
        EXPECT_GT(seen.size(), 3u) << c.type;
    }
}

} // namespace
