// The quest log's two pages from the quest flags, and its save block.
#include "StoryTextFixture.h"

#include "core/SaveStream.h"
#include "entity/QuestFlagIndex.h"
#include "story/QuestLog.h"

#include <vector>

namespace {

// Compares the open and the finished page with the texts expected for chosen sets of quest flags.
// The pages keep no state of their own between calls: each is built anew from the flags, and the
// open page also looks up groups to say where a quest leads. The helpers cut off the fixed
// headings so that the tables hold just the quest lines. The save block is tested without a game,
// since it works on the stream alone.
class QuestLog : public StoryTextFixture {
protected:
    // Replaces the whole flag set rather than adding to it, so a case never inherits flags from
    // the one before. Groups are left alone and stay placed from case to case.
    void setOnly(const std::vector<int>& flags)
    {
        *game.questFlags() = QuestFlags();
        for (int f : flags) set(f);
    }
    // What the open page lists below "Subquests:".
    std::string subquests()
    {
        const std::string text = questLogOpenText(game);
        const std::string head = "\nSubquests:\n\n";
        const std::size_t at = text.find(head);
        // The marker text matches none of the expected lists. Returning an empty string would let
        // a page without its heading pass as a page with no quests.
        return at == std::string::npos ? "<no subquests>" : text.substr(at + head.size());
    }
    std::string finished()
    {
        const std::string text = questLogFinishedText(game);
        const std::string head = "\nFinished tasks:\n\n";
        // The heading must stand at the very start of the page; searching backwards from position
        // 0 can match nowhere else.
        return text.rfind(head, 0) == 0 ? text.substr(head.size()) : "<no head>";
    }
    // The directions are worked out from these positions. Snake Cave at (150, 50) has a larger x
    // and a smaller y than the Lair at (100, 100), so the log says "northeast of the Lair".
    void questPlaces()
    {
        mainCities();
        place(36, Coord(100, 250, 0), "Graveyard");
        place(29, Coord(250, 200, 0), "Wizard Tower");
        place(102, Coord(100, 100, 0), "Lair");
        place(124, Coord(150, 50, 0), "Snake Cave");
    }
};

TEST_F(QuestLog, ANewGame)
{
    EXPECT_EQ(questLogOpenText(game), "\nMain Quests: \n  Talk to wounded teacher Atharus.\n\nSubquests:\n\n");
    EXPECT_EQ(questLogFinishedText(game), "\nFinished tasks:\n\n");
}

TEST_F(QuestLog, TheObelisksStillStandingAndThoseDestroyed)
{
    // The flags count one higher than the names shown: the third flag is obelisk 2, the fifth is
    // obelisk 4, and the first is "Main". With the third set, the standing ones are therefore 1,
    // 3, 4 and Main.
    setOnly({flagTeacherDead, flagKnowsHowToFindObelisks, flagObelisk3Destroyed});
    EXPECT_EQ(questLogOpenText(game), "\nMain Quests: \n"
                                      "  Defeat the cult that plotted the murder of Atharus.\n"
                                      "  Consider destroying the obelisks: 1, 3, 4, Main.\n"
                                      "\nSubquests:\n\n"
                                      "  Visit fairies via fairy ring behind the house.\n");
    // The comma after the 2 is expected: each numbered obelisk brings its own comma, and the full
    // stop comes with Main, which is listed last.
    EXPECT_EQ(finished(), "Destroyed obelisks:  2,\n");
    setOnly({flagTeacherDead, flagObelisk2Destroyed, flagObelisk5Destroyed, flagObelisk1Destroyed});
    // The blank line directly after the cult's line shows that the obelisks are not mentioned
    // while the flag for knowing how to find them is unset, even with three destroyed.
    EXPECT_EQ(questLogOpenText(game).rfind("\nMain Quests: \n  Defeat the cult that plotted the murder of Atharus.\n\n", 0),
              0u);
    EXPECT_EQ(finished(), "Destroyed obelisks:  1, 4, Main.\n");
    setOnly({flagObelisk1Destroyed});  // the main one alone is not told
    EXPECT_EQ(finished(), "");
}

TEST_F(QuestLog, EveryOpenQuestByItsFlags)
{
    questPlaces();
    const std::string necromancer = "  Defeat necromancer south of Monain.\n";
    const std::string visitAlxasar = "  Visit Alxasar in his tower west of Kathires.\n";
    const std::string convince = "  Convince Raseth to assist the cities.\n";
    // After the talk with the council, Alxasar and Raseth each have a line that moves on with the
    // flags. Alxasar's goes from visiting him to telling the council once his mercenaries
    // attacked, or to defeating him once he is hostile, and it ends with his death or the
    // council's answer. Raseth's goes from convincing him to reporting his assistance, or to
    // defeating him.
    const struct {
        std::vector<int> flags;
        std::string lines;
    } cases[] = {
        {{flagBeenEnslaved, flagWitch3ToldAboutEnslavement}, "  Bring corm, lichen and obsidian to Witch in Arrames.\n"},
        {{flagBeenEnslaved}, "  Find someone to help you get rid of enslavement!\n"},
        {{flagBeenEnslaved, flagEnslaveRecovered}, ""},
        {{flagCultPortalFailure}, "  Find a way to enter the cult portal.\n"},
        {{flagCultPortalFailure, flagCultPortalSuccess}, ""},
        {{flagGotDirections}, necromancer},
        {{flagGotDirections, flagNecromancerDead}, ""},
        {{flagTeacherDead}, "  Visit fairies via fairy ring behind the house.\n"},
        {{flagMetXaschi}, "  Visit the council in Relem.\n"},
        {{flagSpokenWithCouncil}, visitAlxasar + convince},
        {{flagSpokenWithCouncil, flagMageAggression, flagGotDirections},
         necromancer + "  Defeat Alxasar - west of Kathires.\n" + convince},
        {{flagSpokenWithCouncil, flagMageAggression, flagGotDirections, flagMageDead, flagNecromancerDead}, convince},
        {{flagSpokenWithCouncil, flagAttackedByMercs}, "  Tell council about hostility of Alxasar.\n" + convince},
        {{flagSpokenWithCouncil, flagAttackedByMercs, flagCouncilFeedbackAlxasar}, convince},
        {{flagSpokenWithCouncil, flagAttackedByMercs, flagSultanAssist}, "  Tell council about hostility of Alxasar.\n"
                                                                         "  Tell council about Raseth's assistance.\n"},
        {{flagSpokenWithCouncil, flagAttackedByMercs, flagSultanAssist, flagCouncilFeedbackSultan},
         "  Tell council about hostility of Alxasar.\n"},
        {{flagSpokenWithCouncil, flagSultanAggression, flagSultanAttack}, visitAlxasar + "  Defeat Raseth of Ilon.\n"},
        {{flagHeardAboutKatorai}, "  Find out about Katorai.\n"},
        {{flagHeardAboutKatorai, flagMetHermit}, ""},
        {{flagCowsGotCrook}, "  Bring cows to villages.\n"},
        {{flagOrcTotemHeard}, "  Consider destroying orc totem.\n"},
        {{flagOrcTotemHeard, flagOrcTotemDestroyed}, ""},
        {{flagRefugeesAccepted, flagRefugeesRescued2}, "  Lead refugees to safety.\n"},
        {{flagRefugeesAccepted, flagRefugeesRescued1, flagRefugeesRescued2}, ""},
        {{flagMermaidAccepted}, "  Kill wyrm in Snake Cave northeast of the Lair.\n"},
        {{flagMermaidAccepted, flagWyrmDead}, ""},
        {{flagMinequestGot, flagOrcquestGot, flagMessengerquestGot},
         "  Get ore from the bottom of the mine in Monain.\n"
         "  Take chiran ore from orcs and bring it to the castle.\n"
         "  Deliver letter to Sarbeth.\n"},
        {{flagMinequestGot, flagOrcquestGot, flagMessengerquestGot, flagMinequestFinished, flagOrcquestFinished,
          flagMessengerquestFinished},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        setOnly(c.flags);
        EXPECT_EQ(subquests(), c.lines);
    }
}

TEST_F(QuestLog, AQuestWhosePlaceIsGoneStaysWithoutThePlace)
{
    // The place and the full stop go together: without groups the line ends right after
    // "necromancer", while the line about Raseth, which needs no place, keeps its stop.
    setOnly({flagGotDirections, flagSpokenWithCouncil, flagMageAggression, flagMermaidAccepted});
    // No groups at all.
    EXPECT_EQ(subquests(), "  Defeat necromancer\n"
                           "  Defeat Alxasar\n"
                           "  Convince Raseth to assist the cities.\n"
                           "  Kill wyrm in Snake Cave\n");
    // The places are there but no main city to tell them by; the Lair is
    // there without its cave.
    place(36, Coord(100, 250, 0), "Graveyard");
    place(29, Coord(250, 200, 0), "Wizard Tower");
    place(102, Coord(100, 100, 0), "Lair");
    // The text is unchanged because a direction needs both ends: the Graveyard and the tower have
    // no city to refer to, and the Lair has no cave.
    EXPECT_EQ(subquests(), "  Defeat necromancer\n"
                           "  Defeat Alxasar\n"
                           "  Convince Raseth to assist the cities.\n"
                           "  Kill wyrm in Snake Cave\n");
    // Raseth has no line here. The attack flag ends the attempt to convince him, and the call to
    // defeat him was seen above with the aggression flag set as well.
    setOnly({flagSpokenWithCouncil, flagSultanAttack});
    EXPECT_EQ(subquests(), "  Visit Alxasar in his tower\n");
}

TEST_F(QuestLog, EveryFinishedTaskByItsFlags)
{
    // The wyrm and the mermaids give three outcomes: both flags mean help, the promise alone
    // disappointment, the dead wyrm alone a plain kill. Refugees count just when they had been
    // accepted. No group is placed, so "Monain" in the miner's line is fixed text.
    const struct {
        std::vector<int> flags;
        const char* lines;
    } cases[] = {
        {{flagNecromancerDead, flagShamanDead, flagBlackknightKilled},
         "Defeated Kalanxa.\nDefeated the Orcs.\nKilled Black Knight.\n"},
        {{flagSultanAssist, flagSultanDead, flagAttackedByMercs, flagMageDead},
         "Convinced Raseth.\nKilled the Sultan.\nVisited Alxasar.\nKilled Alxasar.\n"},
        {{flagMermaidAccepted, flagWyrmDead}, "Helped the mermaids.\n"},
        {{flagMermaidAccepted}, "Disappointed mermaids.\n"},
        {{flagWyrmDead}, "Killed the wyrm.\n"},
        {{flagBalaurDead, flagFiredemonDead}, "Killed the balaur.\nKilled the fire demon.\n"},
        {{flagMinequestFinished, flagMessengerquestFinished, flagOrcquestFinished, flagCowsSavedOne},
         "Helped the miner in Monain.\nDelivered the letter to Sarbeth.\nGot the chiran ore.\nBrought cows to towns.\n"},
        {{flagRefugeesAccepted, flagRefugeesRescued1}, "Rescued refugees.\n"},
        {{flagRefugeesAccepted}, ""},
        {{flagRefugeesRescued1, flagRefugeesRescued2}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        setOnly(c.flags);
        EXPECT_EQ(finished(), c.lines);
    }
}

// Some quests stand on both pages at once. One of the two refugee flags is enough for "Rescued
// refugees" while the open quest waits for both, and the mermaids are disappointed as long as the
// wyrm lives. The council and fairy lines are gone because the later flags supersede them.
TEST_F(QuestLog, MidQuestBothPagesAtOnce)
{
    questPlaces();
    setOnly({flagTeacherDead, flagMetXaschi, flagSpokenWithCouncil, flagAttackedByMercs, flagRefugeesAccepted,
             flagRefugeesRescued1, flagMermaidAccepted, flagKnowsHowToFindObelisks, flagObelisk4Destroyed});
    EXPECT_EQ(questLogOpenText(game), "\nMain Quests: \n"
                                      "  Defeat the cult that plotted the murder of Atharus.\n"
                                      "  Consider destroying the obelisks: 1, 2, 4, Main.\n"
                                      "\nSubquests:\n\n"
                                      "  Tell council about hostility of Alxasar.\n"
                                      "  Convince Raseth to assist the cities.\n"
                                      "  Lead refugees to safety.\n"
                                      "  Kill wyrm in Snake Cave northeast of the Lair.\n");
    EXPECT_EQ(questLogFinishedText(game), "\nFinished tasks:\n\n"
                                          "Destroyed obelisks:  3,\n"
                                          "Visited Alxasar.\n"
                                          "Disappointed mermaids.\n"
                                          "Rescued refugees.\n");
}

TEST(QuestLogBlock, TheTagAndTwoReservedValues)
{
    SaveWriter out("unused");
    EXPECT_TRUE(questLogSave(out));
    EXPECT_EQ(out.text(), "12110\n0\n0\n");

    SaveReader in;
    // The two values after the tag may hold anything, even the largest 32-bit number, but they
    // must be read. Otherwise whatever follows in the save would start at the wrong value.
    in.loadText("12110\n7\n4294967295\n99\n");
    EXPECT_TRUE(questLogLoad(in));
    EXPECT_EQ(in.readValue(), 99);  // the block is three values long

    // Refused are a wrong tag, a tag of zero, a block cut short after one value or after the tag,
    // an empty text and a tag that is not a number.
    const char* refused[] = {"12111\n0\n0\n", "0\n0\n0\n", "12110\n0\n", "12110\n", "", "quest\n0\n0\n"};
    for (const char* text : refused) {
        // A new reader for each text keeps the position and any failure of the last one from
        // deciding the next result.
        SaveReader bad;
        bad.loadText(text);
        EXPECT_FALSE(questLogLoad(bad)) << text;
    }
}

} // namespace
