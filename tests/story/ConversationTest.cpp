// The conversation interpreter on scripts held in the test: the option
// cells, the commands, the query words and what they give, take and set,
// and the scripts that would break it (cycles, missing nodes, bad targets).
#include "ScriptFixture.h"

#include "entity/EffectKinds.h"
#include "game/MessageLog.h"
#include "game/RecipeBook.h"
#include "core/Direction.h"
#include "story/Directions.h"
#include "story/NewsReports.h"
#include "story/QueryWords.h"
#include "story/ScriptCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using S = OptionCellState;

// Tests write nodes into the fixture's book, click a node number and read the page that comes
// back, then look at what the click did to the flags, the hero, the speaker, the groups and the
// log. A click runs the node's command and may change the game, so the order of clicks within a
// test matters, and the same node can answer differently the second time. The log helpers here
// frame the messages of one click. ChoiceWords builds on this class and turns the number of the
// node a choice went to back into the number of the chosen option.
class Conversation : public ScriptFixture {
protected:
    // The log keeps four lines: a mark fills it with bars, and what came
    // after the last bar is the new messages, joined again where the log
    // wrapped them.
    static std::size_t mark()
    {
        // As many bars as the log has lines push out whatever stood there before, so older
        // messages cannot leak into the next comparison.
        for (int i = 0; i < MessageLog::lineCount; ++i) messageLog().push("|");
        // The number carries no position. The mark lies in the log itself, so messages are read
        // from the latest mark, whichever number is passed.
        return 0;
    }
    // Walks the log from its first line and starts over at each bar. A log of "|", "|", "You give
    // the letter", "to Sarbeth." gives "You give the letter to Sarbeth.". Messages that fill more
    // than the log's lines would push the bars out and lose their own beginning, so a test should
    // mark shortly before the click it looks at.
    static std::string messagesSince(std::size_t)
    {
        const auto& lines = messageLog().lines();
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == "|") {
                joined.clear();
                continue;
            }
            // Skipped so that an unused line adds no second space to the joined text.
            if (lines[i].empty()) continue;
            joined += (joined.empty() ? "" : " ") + lines[i];
        }
        return joined;
    }
    // Joins the expected messages with single spaces, as messagesSince does, so that the two
    // compare equal wherever the log broke its lines.
    static std::string joined(const std::vector<std::string>& messages)
    {
        std::string s;
        for (const std::string& m : messages) s += (s.empty() ? "" : " ") + m;
        return s;
    }
};

TEST_F(Conversation, OptionCellsTakeOneRowUpTo55CharactersAndTwoFrom56)
{
    // The two lengths on either side of the limit: 55 characters still fit one row, 56 need two.
    const std::string fits(55, 'a'), tall(56, 'b');
    book().node(1, "Hello.").option(fits, 2).option(tall, 3).option("Third", 4).option("Bye", -1);
    const ConversationPage p = click(0);
    // The page puts a line break before the node's own text, which is why the expected texts in
    // these tests begin with one.
    EXPECT_EQ(p.text, "\nHello.");
    EXPECT_EQ(p.result, 0);
    ASSERT_EQ(p.cells[0].state, S::option);
    EXPECT_EQ(p.cells[0].target, 2);
    EXPECT_EQ(p.cells[1].state, S::longOption);
    EXPECT_EQ(p.cells[1].target, 3);
    // The second row of the long option. It holds its cell, so "Third" moves on to cells[3] and
    // the sixth cell is the one left over.
    EXPECT_EQ(p.cells[2].state, S::covered);
    EXPECT_EQ(p.cells[3].text, "Third");
    EXPECT_EQ(p.cells[4].text, "Bye");
    EXPECT_EQ(p.cells[5].state, S::cleared);
    EXPECT_EQ(p.cells[5].target, nodeNoOption);
    // Cell names count from 1 while the cells array counts from 0: cells[0] belongs to "opt1".
    // Numbers outside 1 to 6 give an empty name.
    EXPECT_EQ(optionCellName(1), "opt1");
    EXPECT_EQ(optionCellName(6), "opt6");
    EXPECT_EQ(optionCellName(7), "");
    EXPECT_EQ(optionCellName(0), "");
}

TEST_F(Conversation, OptionsBeyondTheSixCellsAreLeftOut)
{
    // Five short ones and a long one that would need a seventh row; then a
    // seventh option on a node of seven short ones.
    book().node(1, "Many.");
    for (int i = 1; i <= 5; ++i) book().option(std::string("o").append(std::to_string(i)), -1);
    // Five rows are taken, and the long option needs two: 5 + 2 = 7 is more than 6, so it is
    // dropped whole. "last" would fit the free sixth row but is left out too, since filling stops
    // at the first option that does not fit.
    book().option(std::string(60, 'x'), -1).option("last", -1);
    ConversationPage p = click(0);
    EXPECT_EQ(shown(p), (std::vector<std::string>{"o1", "o2", "o3", "o4", "o5"}));
    // The book is emptied first, because the second half writes node 1 again.
    book().clear();
    book().node(1, "Seven.");
    for (int i = 1; i <= 7; ++i) book().option(std::string("s").append(std::to_string(i)), -1);
    p = click(1);
    EXPECT_EQ(shown(p).size(), 6u);
    EXPECT_EQ(p.cells[5].text, "s6");
}

TEST_F(Conversation, LeaveIsAddedWhenTheFirstOptionIsEmptyAndNodesZeroAndOneAreOne)
{
    book().node(1, "The start.").option("On", 2);
    book().node(2, "Nothing to answer.");
    // Both numbers show node 1, but the result repeats the number that was clicked: 0 for the
    // opening, 1 for a return to it.
    const ConversationPage zero = click(0), one = click(1);
    EXPECT_EQ(zero.text, one.text);
    EXPECT_EQ(shown(zero), shown(one));
    EXPECT_EQ(one.result, 1);
    EXPECT_EQ(zero.speakerType, speakerType);
    EXPECT_EQ(zero.speakerName, speaker->name());
    const ConversationPage two = click(2);
    // The added option leads to nodeLeave, so a node without answers cannot trap the player in the
    // conversation.
    EXPECT_EQ(shown(two), std::vector<std::string>{"Leave"});
    EXPECT_EQ(two.cells[0].target, nodeLeave);
    EXPECT_EQ(two.result, 2);
    // A target that is no number reads as 0, and so does a missing one.
    book().node(3, "Odd targets.").option("x", "x").option("y", " -1");
    const ConversationPage three = click(3);
    EXPECT_EQ(three.cells[0].target, 0);
    // The leading space does not hinder reading the number, so " -1" still leaves.
    EXPECT_EQ(three.cells[1].target, -1);
}

TEST_F(Conversation, TargetZeroRunsNodeOneAndEndsAtTheClick)
{
    // The option's target 0 is kept as written. A click on 0 opens with node 1 and reports 0,
    // which a return to node 1 by its own number would not do.
    book().node(1, "Start.").option("Again", 0);
    const ConversationPage p = click(0);
    EXPECT_EQ(p.text, "\nStart.");
    EXPECT_EQ(p.result, 0);
}

TEST_F(Conversation, TheCouncilFilterHidesItsOptionsButKeepsTheirPlaces)
{
    book()
        .node(1, "We need allies.", "query", "council_info")
        .option("I can try to convince Alxasar.", 2)
        .option("I can talk to Raseth.", 3)
        .option("Farewell.", -1);
    ConversationPage p = click(0);
    EXPECT_EQ(shown(p).size(), 3u);
    // The report sentence is added after the node's own text and names the allies who can still be
    // won, so text and options have to agree for each set of flags.
    EXPECT_EQ(*p.text, "\nWe need allies.\nWe will try to secure the assistance of the wizard Alxasar and the sultanate "
                       "of Raseth. The sultan held your teacher in high regard - maybe sending you there could help.");
    set(flagMageAggression);
    p = click(0);
    EXPECT_EQ(shown(p), (std::vector<std::string>{"I can talk to Raseth.", "Farewell."}));
    // The cells close up: the Raseth option moves to the first cell but keeps its own target 3.
    // Were targets taken from the cell's place, this click would lead to node 2.
    EXPECT_EQ(p.cells[0].target, 3);
    EXPECT_EQ(*p.text, "\nWe need allies.\nWe will try to secure the assistance of the sultanate of Raseth. The sultan "
                       "held your teacher in high regard - maybe sending you there could help.");
    set(flagSultanAttack);
    p = click(0);
    EXPECT_EQ(shown(p), std::vector<std::string>{"Farewell."});
    // With both allies out of reach the sentence goes, but the line break before it stays.
    EXPECT_EQ(*p.text, "\nWe need allies.\n");
    // Clearing the flag brings the wizard back, as options and text are worked out anew at each
    // click.
    game.questFlags()->setAt(flagMageAggression, false);
    EXPECT_EQ(*click(0).text, "\nWe need allies.\nWe will try to secure the assistance of the wizard Alxasar.");
}

TEST_F(Conversation, QuerysetOnAFlagGoesToTheFirstTargetOnceThenToTheSecond)
{
    // The flag is read before it is set. The first click finds it clear and takes option 0 to node
    // 2, then the second finds it set and takes option 1 to node 3.
    book().node(1, "", "queryset", "met_hermit").option("-", 2).option("-", 3);
    book().node(2, "Who are you?").option("Bye", -1);
    book().node(3, "You again.").option("Bye", -1);
    ConversationPage p = click(0);
    EXPECT_EQ(p.text, "\nWho are you?");
    // For a choice the result is the number of the node that was reached, not the 0 that was
    // clicked.
    EXPECT_EQ(p.result, 2);
    EXPECT_TRUE(flag("met_hermit"));
    p = click(0);
    EXPECT_EQ(p.text, "\nYou again.");
    EXPECT_EQ(p.result, 3);
    // A report word sets no flag, even one that the flag store has.
    book().node(4, "", "queryset", "situation").option("Bye", -1);
    EXPECT_EQ(click(4).result, 4);
}

TEST_F(Conversation, AChoiceOnANodeWithOneOptionEndsWithoutAskingTheWord)
{
    // Five are enough for the trade, so asking the word would take them. That they are still
    // carried at the end shows that it was not asked.
    for (int i = 0; i < 5; ++i) hero->createItem(426, 1);
    book().node(1, "Tentacles?", "query", "witch3_tentacle_conversion").option("Here.", 2);
    const ConversationPage p = click(0);
    // The conversation counts as ended, yet the page still carries the node's text and its option.
    EXPECT_EQ(p.result, nodeLeave);
    EXPECT_EQ(p.text, "\nTentacles?");
    EXPECT_EQ(shown(p), std::vector<std::string>{"Here."});
    EXPECT_EQ(carriedCount(426), 5);
}

TEST_F(Conversation, RandomAndSeedPicksShowTheChosenNodeAtOnce)
{
    book().node(1, "", "seed_get").option("-", 2).option("-", 3).option("-", 4);
    // The three targets run the same command, so the flag tells that a chosen node's command ran,
    // and the result tells which node it was.
    book().node(2, "Two.", "doset", "conversation_baker");
    book().node(3, "Three.", "doset", "conversation_baker");
    book().node(4, "Four.", "doset", "conversation_baker");
    // The pick is the seed modulo the number of options, so one speaker gives the same answer each
    // time he is asked.
    speaker->setSeed(7);  // 7 % 3 = 1: the second target
    ConversationPage p = click(0);
    EXPECT_EQ(p.text, "\nThree.");
    EXPECT_EQ(p.result, 3);
    EXPECT_TRUE(flag("conversation_baker"));  // the chosen node's command ran
    for (int i = 0; i < 3; ++i) EXPECT_EQ(click(0).result, 3);
    book().node(5, "", "rand_get").option("-", 2).option("-", 3);
    std::set<int> seen;
    // With even draws, the chance that 60 of them miss one of the two nodes is 2 / 2^60, so a
    // failure here means the pick is stuck and not bad luck.
    for (int i = 0; i < 60; ++i) seen.insert(click(5).result);
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
    // Without options there is nothing to pick: the conversation ends.
    book().node(6, "Nobody.", "rand_get");
    book().node(7, "Nobody.", "seed_get");
    for (int n : {6, 7}) {
        p = click(n);
        EXPECT_EQ(p.result, nodeLeave);
        EXPECT_EQ(shown(p), std::vector<std::string>{"Leave"});
    }
}

TEST_F(Conversation, BrokenScriptsEndTheConversationCleanly)
{
    // Two choosing nodes that choose each other.
    book().node(1, "", "query", "lied").option("-", 2).option("-", 2);
    book().node(2, "", "rand_get").option("-", 1).option("-", 1);
    ConversationPage p = click(0);
    EXPECT_EQ(p.result, nodeLeave);
    EXPECT_EQ(shown(p), std::vector<std::string>{"Leave"});
    // A node the script does not have, and numbers that are no node.
    for (int node : {40, -3, -7, -1}) {
        p = click(node);
        EXPECT_EQ(p.result, nodeLeave) << node;
    }
    // A click on a cell without option changes nothing.
    p = click(nodeNoOption);
    // An unused cell has nodeNoOption as its target, so this is what a click on an empty row
    // sends.
    EXPECT_FALSE(p.changed);
    EXPECT_EQ(p.result, 0);
}

TEST_F(Conversation, TheSpeakerOrTheHeroGoneEndsTheConversation)
{
    book().node(1, "Here.").option("On", 2);
    book().node(2, "I'm off.", "doset", "kobold_talked").option("Bye", -1);
    ConversationPage p = click(2);
    // The command takes the speaker away while his page is being made, and the page is still
    // complete: it keeps its node number and does not turn into a leave.
    EXPECT_EQ(p.result, 2);
    EXPECT_TRUE(speaker->isRemoved());
    EXPECT_TRUE(flag("kobold_talked"));
    // Read before the purge, because from here on the speaker is known by his id alone.
    const std::uint32_t id = speaker->id();
    game.things()->purgeRemoved();
    p = startConversation(game, id, 1);
    EXPECT_EQ(p.result, nodeLeave);
    // With no speaker to be found the page has no type to show, hence -1. Id 0 finds nobody
    // either.
    EXPECT_EQ(p.speakerType, -1);
    EXPECT_EQ(startConversation(game, 0, 1).result, nodeLeave);

    Thing* other = game.things()->create(speakerType, 1);
    other->setPosition(31, 32, 0);
    // Now the speaker is there and the hero is missing. The page ends without text but still names
    // the speaker's type, so the two cases can be told apart.
    game.setPlayer(nullptr);
    p = startConversation(game, other->id(), 1);
    EXPECT_EQ(p.result, nodeLeave);
    EXPECT_FALSE(p.text.has_value());
    EXPECT_EQ(p.speakerType, speakerType);
    // The hero is put back before the test ends, as the fixture had him.
    game.setPlayer(hero);
}

TEST_F(Conversation, TheTeacherSaysGoodbyeAndSilentTypesSayNothing)
{
    Thing* teacher = game.things()->create(3, 1);
    teacher->setPosition(31, 32, 0);
    ConversationPage p = startConversation(game, teacher->id(), 0);
    // The teacher opens with a fixed farewell that does not come from the book. He has no further
    // nodes, so asking for node 2 ends the conversation.
    EXPECT_EQ(p.text, std::string(teacherFarewellText));
    EXPECT_EQ(shown(p), std::vector<std::string>{"Leave"});
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(startConversation(game, teacher->id(), 2).result, nodeLeave);
    // Looks for the first type from 4 on that is a named creature without a talk function, so the
    // test does not depend on one fixed type staying silent. The type table must hold such a
    // creature for the search to end.
    int silent = 4;
    while (typeTalkFunction(silent) || typeName(silent).empty() || typeKind(silent) != kindCreature) ++silent;
    Thing* animal = game.things()->create(silent, 1);
    p = openConversation(game, animal->id(), 0);
    EXPECT_EQ(p.result, nodeLeave);
    EXPECT_EQ(p.speakerType, silent);
}

TEST_F(Conversation, DosetGiftsAndChanges)
{
    book().node(1, "The yeti roars.", "doset", "yeti_die");
    book().node(2, "A scroll.", "doset", "gift_scroll");
    book().node(3, "Gems.", "doset", "mermaid_accepted");
    book().node(4, "A lie.", "doset", "orc_totem_told_lie");
    book().node(5, "Noted.", "doset", "heard_about_katorai");
    // Counts the set flags before the first click. at() gives a bool, so each set flag adds 1 and
    // the sum can be compared after the clicks.
    const unsigned flagsBefore = [&] {
        unsigned n = 0;
        for (int i = 0; i < QuestFlags::count; ++i) n += game.questFlags()->at(i);
        return n;
    }();
    auto flagCount = [&] {
        unsigned n = 0;
        for (int i = 0; i < QuestFlags::count; ++i) n += game.questFlags()->at(i);
        return n;
    };
    EXPECT_EQ(click(1).result, 1);
    // This word changes the speaker's side and leaves him in place, unlike "kobold_talked", which
    // removes him.
    EXPECT_EQ(speaker->side(), 7u);
    EXPECT_EQ(click(2).text, "\nA scroll.");
    EXPECT_EQ(carriedCount(399), 1);
    // The first two words act through side and pack, so the count must stand still. A word wrongly
    // taken for a flag name would raise it.
    EXPECT_EQ(flagCount(), flagsBefore) << "neither names a flag";

    // Gold and log are noted just before the click, since the gift is checked as a difference to
    // what the hero had.
    const unsigned gold = hero->money()->amount();
    const std::size_t m = mark();
    click(3);
    EXPECT_EQ(carriedCount(440), 2);
    EXPECT_EQ(carriedCount(444), 1);
    EXPECT_EQ(carriedCount(443), 1);
    EXPECT_EQ(carriedCount(438), 1);
    EXPECT_EQ(carriedCount(439), 2);
    EXPECT_EQ(hero->money()->amount(), gold + 2179);
    EXPECT_EQ(messagesSince(m), "The mermaid gives you some gems and gold.");
    EXPECT_TRUE(flag("mermaid_accepted"));

    click(4);
    // One word sets two flags here: its own and the general one that remembers a lie.
    EXPECT_TRUE(flag("lied"));
    EXPECT_TRUE(flag("orc_totem_told_lie"));
    click(5);
    EXPECT_TRUE(flag("heard_about_katorai"));
}

// One trade word on a node of its own, with what the hero carries before.
struct TradeCase {
    // Becomes the argument of a "query" command on node 1.
    const char* word;
    std::vector<int> before;            // items carried before
    const char* text;                   // the text box after ("" = the node's own)
    // A count of 0 states that the item was taken, or that nothing was given. Types left out of
    // the list are not checked.
    std::vector<std::pair<int, int>> after;  // (type, count carried after)
    // The names must be complete, since the number of set flags is compared with the length of
    // this list.
    std::vector<const char*> flags;     // set after
    std::vector<std::string> messages;
};

TEST_F(Conversation, TradesGiveAndTakeExactlyTheirItems)
{
    // The recipe book must be built before the word that teaches a recipe is asked. The fixed seed
    // keeps the book the same in each run.
    Random recipes;
    recipes.seed(3);
    game.recipeBook()->build(recipes);
    // Refusals stand next to the trades they belong to. The two ores are not interchangeable:
    // "minequest_conversion" leaves 471 with the hero and takes 469. Of two 438 one is taken and
    // one stays. The potion needs 435, 433 and 439 together, and with a part missing nothing is
    // taken and the text names what is lacking.
    const std::vector<TradeCase> cases = {
        {"messengerquest_take", {}, "\nYou look a bit confused. Everything alright?\n", {}, {},
         {"Weren't you supposed to deliver a letter?"}},
        {"messengerquest_take", {470}, "", {{470, 0}}, {"messengerquest_finished"}, {"You give the letter to Sarbeth."}},
        {"orcquest_conversion", {}, "\nThen hurry and bring it to me!", {}, {}, {}},
        {"orcquest_conversion", {471}, "", {{471, 0}}, {"orcquest_finished"}, {"You give the ore to the knight."}},
        {"minequest_conversion", {471}, "\nThen hurry and bring it to me!", {{471, 1}}, {}, {}},
        {"minequest_conversion", {469}, "", {{469, 0}}, {"minequest_finished"}, {"You give the ore to the miner."}},
        {"fairy_conversion_fairystar", {}, "\nThen you should bring it to me!", {{294, 0}}, {}, {}},
        {"fairy_conversion_fairystar", {427}, "", {{427, 0}, {294, 1}}, {},
         {"The fairy gives you a piece of chocolate for your fairystar."}},
        {"fairy_conversion_malachite", {438, 438}, "", {{438, 1}, {294, 1}}, {},
         {"The fairy gives you a piece of chocolate for your malachite."}},
        {"witch3_tongue_conversion", {}, "", {}, {}, {"You add Antare's recipe to your recipebook."}},
        {"witch3_tongue_conversion", {425}, "", {{425, 0}}, {}, {"You add Antare's recipe to your recipebook."}},
        {"witch3_enslave_conversion", {439}, "You lack slithercorm. I need it for the potion.\nWithout stinglichen the "
                                             "potion would kill you.\n", {{439, 1}, {423, 0}}, {}, {}},
        {"witch3_enslave_conversion", {435, 433}, "The potion needs obsidian to make it potent enough.\n",
         {{435, 1}, {433, 1}}, {}, {}},
        {"witch3_enslave_conversion", {435, 433, 439}, "", {{435, 0}, {433, 0}, {439, 0}, {423, 1}}, {},
         {"Antare gives you a potion."}},
        {"chocolate_lie", {}, "", {{294, 4}}, {"fairy_bird_question", "lied"}, {"The fairy gives your some chocolate."}},
        {"fulgurite_lie", {}, "", {{443, 1}}, {"fulgurite_question", "lied"},
         {"The woman gives you a piece of fulgurite."}},
        {"cows_give_crook", {}, "", {{334, 1}}, {"cows_got_crook"}, {"The peasant gives you a crook."}},
    };
    for (const TradeCase& c : cases) {
        SCOPED_TRACE(c.word);
        // Items are first marked as removed and then purged together, because taking them out
        // inside the loop would change the list it walks over.
        for (const auto& t : hero->inventory()->list())
            if (t) t->setRemoved(true);
        hero->inventory()->purgeRemoved();
        // Cleared for each case, so that flags from an earlier trade do not count in the sum
        // below.
        for (int i = 0; i < QuestFlags::count; ++i) game.questFlags()->setAt(i, false);
        for (int item : c.before) hero->createItem(item, 1);
        book().clear();
        // One option is enough here although the command is "query": a trade word picks no option
        // and stays on its node, so the result is 1 and not a leave.
        book().node(1, "Done.", "query", c.word).option("Bye", -1);
        // Marked after the pack is filled, so that only what the click writes is compared.
        const std::size_t m = mark();
        const ConversationPage p = click(1);
        EXPECT_EQ(p.result, 1);
        // An empty expected text stands for the node's own, which comes with its leading line
        // break. Other texts replace the node's text completely.
        EXPECT_EQ(*p.text, std::string(c.text).empty() ? std::string("\nDone.") : std::string(c.text));
        for (const auto& [type, count] : c.after) EXPECT_EQ(carriedCount(type), count) << type;
        for (const char* f : c.flags) EXPECT_TRUE(flag(f)) << f;
        unsigned set = 0;
        for (int i = 0; i < QuestFlags::count; ++i) set += game.questFlags()->at(i);
        // Together with the named flags above, an equal count proves that no further flag was set.
        EXPECT_EQ(set, c.flags.size());
        EXPECT_EQ(messagesSince(m), joined(c.messages));
    }
    // The recipe book is not reset between the cases. Both runs of "witch3_tongue_conversion"
    // therefore work on the same book, and the recipe must still be known at the end.
    EXPECT_TRUE(game.recipeBook()->isKnown(419));
}

TEST_F(Conversation, TheMessengerIsGivenTheLetterAndToldWhereSarbethIs)
{
    mainCities();
    // The receiver's group has to be in the world before the click, because the text ends with its
    // place as describeLocation tells it.
    place(283, Coord(210, 205, 0), "Sarbeth");
    book().node(1, "Unseen.", "query", "messengerquest_give").option("Bye", -1);
    const ConversationPage p = click(0);
    EXPECT_EQ(carriedCount(470), 1);
    EXPECT_TRUE(flag("messengerquest_got"));
    std::string where;
    describeLocation(*game.groups(), 283, where, true);
    EXPECT_EQ(*p.text, "\nYou have our gratitude.\nHere is the encrypted letter.\nPlease deliver it to Sarbeth as fast as "
                       "possible.\n\n" + where);
    // Without this check, a description left empty on both sides would let the comparison above
    // pass.
    EXPECT_FALSE(where.empty());
    // The ores raise the wealth of Relem and Monain.
    const unsigned relem = game.groups()->byId(1)->wealth, monain = game.groups()->byId(4)->wealth;
    hero->createItem(471, 1);
    hero->createItem(469, 1);
    book().node(2, "Ore.", "query", "orcquest_conversion").option("Bye", -1);
    book().node(3, "Ore.", "query", "minequest_conversion").option("Bye", -1);
    click(2);
    click(3);
    EXPECT_EQ(game.groups()->byId(1)->wealth, relem + 500);
    EXPECT_EQ(game.groups()->byId(4)->wealth, monain + 500);
}

TEST_F(Conversation, ReportWordsWriteTheirReportsAndKeepTheNode)
{
    mainCities();
    // The wyrm's route is told from group 102 to group 124. They lie 60 apart with the second at
    // the larger y, which makes "not far" and "south" in the text below.
    place(102, Coord(100, 100, 0), "Lair");
    place(124, Coord(100, 160, 0), "Snake Cave");
    // The place in this list gives the node: word i is asked on node i + 1, so "news" is node 5
    // and "crystal" node 6.
    const std::vector<const char*> words = {"directions_main_cities", "directions_minor_cities", "directions_arrames_ingredient",
                                            "mermaid_wyrmroute", "news", "crystal"};
    for (int i = 0; i < int(words.size()); ++i)
        book().node(i + 1, "Unseen.", "query", words[std::size_t(i)]).option("Thanks.", 1);
    ConversationPage p = click(1);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.text, showMainCities(game, *speaker));
    // Telling the main cities leaves the flag clear, while the minor cities on the next click set
    // it. The order of the two clicks is what shows the difference.
    EXPECT_FALSE(flag("got_directions"));
    p = click(2);
    EXPECT_TRUE(flag("got_directions"));
    p = click(3);
    std::string around;
    // The expected text is measured from the fixed point (200, 320), since the word asks about one
    // city's surroundings and not about the speaker's.
    writeIngredientDirections(around, *game.groups(), Coord(200, 320, 0));
    EXPECT_EQ(p.text, around);
    p = click(4);
    EXPECT_EQ(*p.text, "\nThe entrance to the cave the wyrm is resting in should be " + distanceWord(60.0f) +
                           " in the " + directionWords(Coord(100, 100, 0), Coord(100, 160, 0)) +
                           " from the entrance to this cave. It is know as \"Snake Cave\" as far as I know.\n We don't "
                           "really know how to reach the wyrm's chamber from there.");
    EXPECT_EQ(click(5).text, showBattleNews(game, *speaker));
    // The news command writes the same report.
    book().node(7, "Unseen.", "news").option("Thanks.", 1);
    EXPECT_EQ(click(7).text, showBattleNews(game, *speaker));
    // Xaschi's crystal once, then not again so soon.
    game.setTurn(5000);
    p = click(6);
    EXPECT_EQ(*p.text, crystalReadyText);
    EXPECT_EQ(carriedCount(407), 1);
    // The turn has not moved since the first crystal, so the second request is refused.
    EXPECT_EQ(*click(6).text, crystalNotReadyText);
    // A missing group leaves the node's text.
    game.groups()->reset(&game);
    EXPECT_EQ(click(4).text, "\nUnseen.");
    EXPECT_EQ(click(3).text, "\nUnseen.");
    // The teleport word asks for the teleport list.
    book().node(8, "Close your eyes...", "queryset", "teleport");
    // The result is a special value and no node number: the caller has to open the list in place
    // of a further page.
    EXPECT_EQ(click(8).result, resultTeleport);
}

TEST_F(Conversation, EveryReportWordShowsItsReport)
{
    mainCities();
    // Places the groups that the reports below speak of, at spots spread by their number: 283
    // lands at x = 150 + 33 = 183 and y = 150 + 13 = 163.
    for (auto [id, name] : {std::pair{5, "Nerauta"}, {6, "Iseril"}, {7, "Ilon"}, {11, "Cult Village"}, {23, "Orc Lair"},
                            {29, "Wizard Tower"}, {36, "Graveyard"}, {70, "Relem"}, {81, "Grotto"}, {83, "Castle"},
                            {87, "Totem"}, {283, "Sarbeth"}})
        place(id, Coord(150 + id % 50, 150 + id % 30, 0), name, 0, 4);
    // Some of the reports are about the speaker's own group or measure from where he stands, so
    // both are fixed before the first one is asked.
    speaker->setGroupIndex(283);
    speaker->setPosition(190, 190, 0);
    const Game& g = game;
    const Thing& who = *speaker;
    using Report = std::function<std::optional<std::string>()>;
    // Each word stands beside the call whose text it must show. The calls are wrapped so that they
    // run inside the loop, on the same world as the click.
    const std::vector<std::pair<const char*, Report>> reports = {
        {"situation", [&] { return showSituationReport(g); }},
        {"directions_enemies", [&] { return showEnemyPlaces(g, who); }},
        {"directions_hermit", [&] { return showDirectionsToGroup(g, who, 81); }},
        {"directions_necromancer", [&] { return showDirectionsToGroup(g, who, 36); }},
        {"sultan_directions", [&] { return showDirectionsToGroup(g, who, 7); }},
        {"alxasar_directions", [&] { return showDirectionsToGroup(g, who, 29); }},
        {"paladin_directions", [&] { return showDirectionsToGroup(g, who, 283); }},
        {"orc_totem_directions", [&] { return showDirectionsToGroup(g, who, 87); }},
        {"expedition_situation", [&] { return showExpeditionReport(283, *g.groups(), g); }},
        {"expedition_situation_paladina", [&] { return showPaladinaExpeditionReport(283, *g.groups(), g); }},
        {"guard_situation", [&] { return showGuardSituation(283, *game.groups()); }},
        {"directions_nearest_ingredient", [&] { return showNearestIngredients(g, who); }},
    };
    for (const auto& [word, report] : reports) {
        SCOPED_TRACE(word);
        book().clear();
        book().node(1, "Unseen.", "queryset", word).option("Thanks.", 1);
        // Taken before the click, so that nothing the click changes can slip into the expected
        // text.
        const std::optional<std::string> expected = report();
        const ConversationPage p = click(1);
        EXPECT_EQ(p.result, 1);
        // A report may have nothing to say, and then the node's own text stays.
        EXPECT_EQ(p.text, expected.value_or("\nUnseen."));
        EXPECT_EQ(shown(p), std::vector<std::string>{"Thanks."});
    }
    // Set by some word in the loop. The flags are not cleared between the words, so this does not
    // tell which.
    EXPECT_TRUE(flag("got_directions"));
    // A command the interpreter does not know leaves the node as it is.
    book().clear();
    book().node(1, "Hm.", "shout", "met_hermit").option("Bye", -1);
    const ConversationPage p = click(1);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.text, "\nHm.");
    // The argument is a real flag name, so a command wrongly treated as "doset" would show here.
    EXPECT_FALSE(flag("met_hermit"));
}

// A choice node for a word: option k leads to node 11 + k.
class ChoiceWords : public Conversation {
protected:
    // Writes a fresh choice node and gives the number of the option the word picked. The second
    // option leads to node 12, and 12 - 11 = 1. Two options are the least that work, as a node
    // with one ends without asking. The answer nodes have no command, so whatever changes comes
    // from the word itself.
    int answer(const std::string& word, int options = 2)
    {
        book().clear();
        book().node(1, "", "query", word);
        for (int k = 0; k < options; ++k) book().option("-", 11 + k);
        for (int k = 0; k < options; ++k) book().node(11 + k, "Answer " + std::to_string(k));
        return click(0).result - 11;
    }
};

TEST_F(ChoiceWords, AnswerFromTheWorldAndTheHero)
{
    EXPECT_EQ(answer("fancy1"), 0);
    EXPECT_EQ(answer("fancy2"), 0);
    EXPECT_EQ(answer("enslaved"), 0);
    // The words are asked in pairs, before and after one change to the world, so a changed answer
    // can be laid to that change alone.
    hero->addEffect(effectEnslave, 50, 1, 0, 0, 0, 0);
    EXPECT_EQ(answer("enslaved"), 1);
    EXPECT_EQ(answer("has_recipe_protection"), 0);
    Random recipes;
    recipes.seed(3);
    // A recipe can be learned only from a built book, and the ASSERT stops the test where learning
    // fails, as the next answer would mean nothing.
    game.recipeBook()->build(recipes);
    ASSERT_TRUE(game.recipeBook()->learn(419));
    EXPECT_EQ(answer("has_recipe_protection"), 1);
    EXPECT_EQ(answer("has_enslaved_parts"), 0);
    hero->createItem(425, 1);
    // One item 425 is enough for a yes; the other ingredients are not needed.
    EXPECT_EQ(answer("has_enslaved_parts"), 1);
    EXPECT_EQ(answer("expedition"), 0);
    speaker->setGroupIndex(283);
    EXPECT_EQ(answer("expedition"), 1);
    EXPECT_EQ(answer("under_attack"), 0);
    Thing* wolf = game.things()->create(13, 1);
    wolf->setPosition(34, 32, 0);
    // A creature nearby is no attack by itself: the speaker must remember it as his attacker.
    speaker->rememberAttacker(wolf->id(), 5);
    EXPECT_EQ(answer("under_attack"), 1);
    EXPECT_EQ(answer("ruins"), 0);
    // Ilon gone early in the game still answers 1; late it answers 0.
    EXPECT_EQ(answer("sultan_city_status", 4), 1);
    game.setTurn(10000);
    EXPECT_EQ(answer("sultan_city_status", 4), 0);
    // A flag name answers from its flag, an unknown name reads clear.
    EXPECT_EQ(answer("met_hermit"), 0);
    set(flagMetHermit);
    EXPECT_EQ(answer("met_hermit"), 1);
    // A misspelt name thus answers like a clear flag. It takes the script check further down to
    // report it.
    EXPECT_EQ(answer("no_such_flag"), 0);
}

TEST_F(ChoiceWords, TheTentaclesAreTradedOnlyFiveAtATime)
{
    for (int i = 0; i < 4; ++i) hero->createItem(426, 1);
    // Four are one too few: the answer is no and nothing is taken.
    EXPECT_EQ(answer("witch3_tentacle_conversion"), 0);
    EXPECT_EQ(carriedCount(426), 4);
    hero->createItem(426, 1);
    hero->createItem(426, 1);
    const std::size_t m = mark();
    // Asking the word is the trade. Of six, five are taken and one is left, for a single 443, so a
    // further question would be answered with no again.
    EXPECT_EQ(answer("witch3_tentacle_conversion"), 1);
    EXPECT_EQ(carriedCount(426), 1);
    EXPECT_EQ(carriedCount(443), 1);
    EXPECT_EQ(messagesSince(m), "Antare gives you a piece of fulgurite for the tentacles.");
}

TEST_F(ChoiceWords, TheOnceOnlyQuestionsRememberTheirAnswer)
{
    EXPECT_EQ(answer("xaschi_obelisk"), 0);
    EXPECT_EQ(answer("hermit_4obelisks"), 0);
    set(flagObelisk3Destroyed);
    EXPECT_EQ(answer("xaschi_obelisk"), 1);
    // The yes is given once, then the same question answers no although the flag is still set.
    EXPECT_EQ(answer("xaschi_obelisk"), 0);
    // The hermit keeps his own memory: his question still gets its yes after Xaschi's has been
    // used up.
    EXPECT_EQ(answer("hermit_obelisk"), 1);
    EXPECT_EQ(answer("hermit_obelisk"), 0);
    // With the third already destroyed this makes four. Only then does "hermit_4obelisks" say yes,
    // and unlike the two questions above it says so again when asked twice.
    for (int f : {flagObelisk2Destroyed, flagObelisk4Destroyed, flagObelisk5Destroyed}) set(f);
    EXPECT_EQ(answer("hermit_4obelisks"), 1);
    EXPECT_EQ(answer("hermit_4obelisks"), 1);
    // Pride needs a hero above level 20 who never lied.
    EXPECT_EQ(answer("xaschi_pride"), 0);
    // A no leaves the question unmarked, so it does not use up the one yes.
    EXPECT_FALSE(flag("xaschi_pride"));
}

TEST_F(ChoiceWords, StrengthGradesBeyondTheOptionsFallBackToOne)
{
    // "army_status" is about the speaker's own group, which each case below puts in place with
    // another number of members.
    speaker->setGroupIndex(50);
    struct Case {
        int members, options, answer;
    };
    // The members 2, 5, 8 and 11 give the grades 0, 1, 2 and 3. A grade without an option falls
    // back to 1, not to the last option: 11 members have grade 3, which with three options gives 1
    // and with four gives 3.
    for (const Case& c : {Case{2, 2, 0}, Case{5, 2, 1}, Case{8, 2, 1}, Case{8, 3, 2}, Case{11, 3, 1}, Case{11, 4, 3}}) {
        game.groups()->reset(&game);
        place(50, Coord(40, 40, 0), "Army", 0, c.members);
        // An army without strength would be answered on other grounds, so the case is worth
        // checking only when the group really stands.
        ASSERT_GT(game.groups()->strengthLevel(50), 0);
        EXPECT_EQ(answer("army_status", c.options), c.answer) << c.members << " " << c.options;
    }
    // Ilon standing strong answers as the army does.
    place(7, Coord(20, 20, 0), "Ilon", 0, 11);
    // Eleven members give grade 3 here too, and four options leave room for it.
    EXPECT_EQ(answer("sultan_city_status", 4), 3);
}

TEST_F(Conversation, TheCheckPassesTheFixtureAndNamesEveryFault)
{
    // A script without faults that still touches the limits: a report word under "query" with one
    // option, a long option that takes two cells, and the kobold's node with nothing but a way to
    // leave. A check that is too strict would name one of them.
    book()
        .node(1, "", "queryset", "conversation_baker").option("-", 2).option("-", 3);
    book().node(2, "Hello, stranger!", "").option("News?", 4).option("Where are we?", 5).option("Bye.", -1);
    book().node(3, "", "seed_get").option("-", 2).option("-", 6);
    book().node(4, "", "news").option("Thanks.", 1);
    book().node(5, "", "query", "directions_main_cities").option("Thanks.", 1);
    book().node(6, "Take this.", "doset", "gift_scroll").option(std::string(60, 'l'), 7);
    book().node(7, "Off I go.", "doset", "kobold_talked").option("Bye.", -1);
    ConversationScript script = typeTalkFunction(speakerType);
    EXPECT_EQ(checkConversationScript(script, book().indices()), std::vector<std::string>{});

    book().clear();
    // From here each node carries its own faults, and some carry several, so the check must go on
    // after the first one it finds. Nodes 1 and 2 lead to each other and form the loop.
    book().node(1, "", "query", "lied").option("-", 2).option("-", 3);
    book().node(2, "", "rand_get").option("-", 1).option("-", 3);
    // Four options with four different faults: a node that is missing, a target that is no number,
    // a 0 and a negative number other than -1.
    book().node(3, "Text.", "shout").option("a", 9).option("b", "x").option("c", 0).option("d", -3);
    book().node(4, "", "query", "no_such_word").option("only", -1);
    book().node(5, "Long.");
    // Four options of 56 characters take two cells each, 4 * 2 = 8 in all.
    for (int i = 0; i < 4; ++i) book().option(std::string(56, 'z'), -1);
    book().node(6, "Gone.", "doset", "kobold_talked").option("More", 2);
    book().node(7, "", "seed_get");
    // The option has a target but no text, and the word stands without a command to use it.
    book().node(8, "Odd.", "", "lied").option("", "5");
    const std::vector<std::string> problems = checkConversationScript(script, book().indices());
    const std::vector<std::string> expected = {
        "node 3: option \"b\" has no node number as target (\"x\")",
        "node 3: option \"c\" leads to 0, which ends the conversation after the opening node; write 1",
        "node 3: option \"d\" leads to -3, which is no node",
        "node 3: unknown command \"shout\"",
        "node 4: \"no_such_word\" is no query word and no quest flag",
        "node 4: the choice \"no_such_word\" needs at least two options",
        "node 5: its options need 8 cells, there are 6",
        "node 6: the kobold is gone: its options may only leave (-1)",
        "node 7: seed_get without options to pick from",
        "node 8: a target without its option text",
        "node 8: argument \"lied\" without a command",
        "node 3: leads to node 9, which the script does not have",
        "node 2: its choice loops back to node 1",
    };
    // Found in both directions and equal in number, the two lists hold the same messages. Their
    // order is left open, so the check may go through the script in its own way.
    for (const std::string& e : expected)
        EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << e;
    EXPECT_EQ(problems.size(), expected.size());
    for (const std::string& p : problems) EXPECT_NE(std::find(expected.begin(), expected.end(), p), expected.end()) << p;
}

} // namespace
