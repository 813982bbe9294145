// The conversations of the catalogue that carry the main quest and its
// puzzle hints: walking into each speaker opens its script, and the answers
// the story needs set their flags.
#include "TalkFixture.h"
#include "entity/ConversationScripts.h"
#include "entity/EntityType.h"
#include "story/Conversation.h"

#include <initializer_list>

namespace {

class MainQuestTalk : public TalkLevel {};

TEST_F(MainQuestTalk, XaschiIsMetAndSendsTheHeroToTheCouncilAndToKatorai)
{
    Thing* xaschi = meet(153);
    ASSERT_NE(xaschi, nullptr);
    EXPECT_TRUE(flag("met_xaschi"));
    // The first greeting is behind her now: the later one leads back to
    // the same advice.
    follow(xaschi, {"Remind me what I should do.", "And what of the cult itself? Where does its power come from?",
                    "Where can I find this Katorai?"});
    EXPECT_TRUE(flag("heard_about_katorai"));
    EXPECT_TRUE(flag("got_xaschi_hermit_info"));
    // Later visits open on the other greeting; staying ends with the fairies
    // only after the second answer.
    const ConversationPage asked = follow(xaschi, {"I want to stay here with you, for ever."});
    EXPECT_FALSE(flag("fairy_stay_with_them"));
    EXPECT_NE(asked.text.value_or("").find("journey ends"), std::string::npos);
    follow(xaschi, {"I want to stay here with you, for ever.", "Yes. I stay with the fairies. (This ends the game.)"});
    EXPECT_TRUE(flag("fairy_stay_with_them"));
}

TEST_F(MainQuestTalk, TheCouncilHearsTheHeroAndItsReports)
{
    Thing* advisor = meet(158);
    ASSERT_NE(advisor, nullptr);
    EXPECT_TRUE(flag("spoken_with_council"));
    remove(advisor);
    // Every advisor speaks with the council's one script.
    for (int type = 159; type <= 163; ++type) {
        Thing* t = meet(type);
        ASSERT_NE(t, nullptr);
        remove(t);
    }
    advisor = meet(160);
    ASSERT_NE(advisor, nullptr);
    // Nothing to report yet: the feedback flags wait for the deeds.
    follow(advisor, {"I have been to the tower of Alxasar."});
    follow(advisor, {"I have news from Raseth."});
    EXPECT_FALSE(flag("council_feedback_alxasar"));
    EXPECT_FALSE(flag("council_feedback_sultan"));
    game.questFlags()->set("attacked_by_mercs", true);
    game.questFlags()->set("sultan_assist", true);
    follow(advisor, {"I have been to the tower of Alxasar."});
    EXPECT_TRUE(flag("council_feedback_alxasar"));
    follow(advisor, {"I have news from Raseth."});
    EXPECT_TRUE(flag("council_feedback_sultan"));
    // The plan shows the council's sentence and both offers while neither
    // ally has turned.
    const ConversationPage plan = follow(advisor, {"Let us talk about the council's plan."});
    EXPECT_NE(plan.text.value_or("").find("We will try to secure"), std::string::npos);
}

TEST_F(MainQuestTalk, KatoraiTellsHowTheObelisksAreFoundAndBroken)
{
    Thing* hermit = meet(165);
    ASSERT_NE(hermit, nullptr);
    EXPECT_TRUE(flag("met_hermit"));
    EXPECT_FALSE(flag("knows_how_to_find_obelisks"));
    const ConversationPage how =
        follow(hermit, {"Tell me again about the obelisks.", "How do I break an obelisk?"});
    EXPECT_NE(how.text.value_or("").find("Lightning"), std::string::npos);
    EXPECT_TRUE(flag("knows_how_to_find_obelisks"));
    // The first broken stone is praised once; all four open the mirror.
    game.questFlags()->set("obelisk2_destroyed", true);
    EXPECT_NE(follow(hermit, {"I have broken an obelisk."}).text.value_or("").find("One stone fewer"), std::string::npos);
    EXPECT_TRUE(flag("hermit_obelisk"));
    EXPECT_NE(follow(hermit, {"I have broken an obelisk."}).text.value_or("").find("still hear"), std::string::npos);
    for (const char* f : {"obelisk3_destroyed", "obelisk4_destroyed", "obelisk5_destroyed"}) game.questFlags()->set(f, true);
    EXPECT_NE(follow(hermit, {"I have broken an obelisk."}).text.value_or("").find("mirror is open"), std::string::npos);
}

TEST_F(MainQuestTalk, TheGreatObeliskIsTakenOrFreedOnlyWhenTheHeroConfirms)
{
    struct Case {
        bool broken;
        const char* choice;
        const char* confirm;
        const char* flagName;
    };
    for (const Case& c : {Case{false, "Reach into the stone and take its power.", "Yes. I take Orvy. (This ends the game.)", "orvy_taken"},
                          Case{true, "Show it the way out and set it free.", "Yes. I set Orvy free. (This ends the game.)", "orvy_freed"}}) {
        game.questFlags()->set("orvy_taken", false);
        game.questFlags()->set("orvy_freed", false);
        game.questFlags()->set("obelisk1_destroyed", c.broken);
        Thing* stone = meet(203, 9);
        ASSERT_NE(stone, nullptr);
        follow(stone, {c.choice});
        EXPECT_FALSE(flag(c.flagName)) << c.flagName;
        follow(stone, {c.choice, c.confirm});
        EXPECT_TRUE(flag(c.flagName)) << c.flagName;
        EXPECT_FALSE(flag(c.broken ? "orvy_taken" : "orvy_freed"));
        remove(stone);
    }
}

TEST_F(MainQuestTalk, RasethGivesTheCitiesHisWordForAtharus)
{
    Thing* sultan = meet(176, 13);
    ASSERT_NE(sultan, nullptr);
    EXPECT_TRUE(flag("sultan_met"));
    // Asking alone wins nothing; the answer does.
    follow(sultan, {"The council asks for your help against the cult."});
    EXPECT_FALSE(flag("sultan_assist"));
    follow(sultan, {"The council asks for your help against the cult.", "For Atharus. He would have asked you himself."});
    EXPECT_TRUE(flag("sultan_assist"));
    // From then on he greets an ally and tells how his city fares.
    const ConversationPage fares = follow(sultan, {"How does Ilon fare?"});
    EXPECT_FALSE(fares.text.value_or("").empty());
}

TEST_F(MainQuestTalk, TheRefugeesAreLedOrTurnedAway)
{
    Thing* first = meet(31);
    ASSERT_NE(first, nullptr);
    follow(first, {"I will take you to a town. Stay close to me."});
    EXPECT_TRUE(flag("refugees_accepted"));
    EXPECT_FALSE(flag("refugees_declined"));
    remove(first);
    // On their way they have nothing more to say.
    ASSERT_NE(spawn(32, 1, Coord(21, 20, 0), 1), nullptr);
    screens.partners.clear();
    game.bump(Coord(1, 0, 0), false);
    EXPECT_TRUE(screens.partners.empty());
}

TEST_F(MainQuestTalk, TheSecondRefugeeCanBeTurnedAwayAndTheTotemSmashed)
{
    Thing* second = meet(32);
    ASSERT_NE(second, nullptr);
    follow(second, {"No. You will have to go on your own."});
    EXPECT_TRUE(flag("refugees_declined"));
    EXPECT_FALSE(flag("refugees_accepted"));
    remove(second);
    Thing* totem = meet(264, 9);
    ASSERT_NE(totem, nullptr);
    follow(totem, {"Smash the totem."});
    EXPECT_FALSE(flag("orc_totem_destroyed"));
    follow(totem, {"Smash the totem.", "Smash it all the same."});
    EXPECT_TRUE(flag("orc_totem_destroyed"));
    EXPECT_NE(openConversation(game, totem->id(), 0).text.value_or("").find("splinters"), std::string::npos);
}

TEST_F(MainQuestTalk, TheHintsOfTheGemRingAndTheMapRoomAreGiven)
{
    Thing* book = meet(234, 9);
    ASSERT_NE(book, nullptr);
    EXPECT_NE(openConversation(game, book->id(), 0).text.value_or("").find("six gems"), std::string::npos);
    remove(book);
    for (int type : {54, 55, 56, 57}) {
        game.questFlags()->set("uworld_been_greeted", false);
        game.questFlags()->set("uworld_knows_about_crystal", false);
        Thing* t = meet(type);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(flag("uworld_been_greeted")) << type;
        // The map room's answer sits behind the second option of the later
        // greeting.
        const ConversationPage later = openConversation(game, t->id(), 0);
        int target = nodeNoOption;
        int seen = 0;
        for (const OptionCell& c : later.cells)
            if (c.state == OptionCellState::option && ++seen == (type == 54 ? 2 : 1)) target = c.target;
        ASSERT_NE(target, nodeNoOption) << type;
        const ConversationPage told = startConversation(game, t->id(), target);
        EXPECT_NE(told.text.value_or("").find("Snake Cave"), std::string::npos) << type;
        EXPECT_TRUE(flag("uworld_knows_about_crystal")) << type;
        remove(t);
    }
}

} // namespace
