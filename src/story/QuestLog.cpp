/*
 * Writes the two pages of the quest log, open quests and finished tasks, from the quest flags each
 * time they are asked for. Each page walks a table that pairs a line with a test on the flags;
 * openQuestLine completes the lines that name a place with the group's position. The log keeps no
 * progress of its own, so its part of a save is only a tag and two zeros, which saving and loading
 * must handle in the same order.
 */
#include "story/QuestLog.h"

#include "core/Direction.h"
#include "core/SaveStream.h"
#include "entity/QuestFlagIndex.h"
#include "entity/QuestFlags.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "story/Directions.h"
#include "game/GroupIds.h"

namespace {

// Lets the tests in the tables read as on(flag). It holds a reference, so it must not outlive the
// quest flags; both page functions make one for the length of a call.
struct QuestFlagView {
    const QuestFlags& flags;
    bool operator()(int flag) const { return flags.at(flag) != 0; }
};

// Where an open quest's line says the place is.
enum class QuestPlace { none, ofGroup, wyrmCave };

// A row without a place gives only its text and test, and its text ends the line itself. A row
// with a place has no line break in its text, because the break comes with the place or from
// withoutPlace.
struct OpenQuestRow {
    // The whole line, or for a line with a place the words before it.
    const char* text;
    // A plain function pointer, which only a lambda without captures can become. A test can
    // therefore depend on nothing but the flags it is handed.
    bool (*holds)(const QuestFlagView& on);
    QuestPlace place = QuestPlace::none;
    // Read only when place is ofGroup; the wyrm's line looks up its own two groups.
    int group = 0;
};

// The order here is the order on the page, and every row whose test holds is shown. Rows that
// stand for stages of one quest must exclude each other through their flags, as the two on
// enslavement do with flagWitch3ToldAboutEnslavement.
const OpenQuestRow openQuestRows[] = {
    {"  Bring corm, lichen and obsidian to Witch in Arrames.\n",
     [](const QuestFlagView& on) {
         return on(flagBeenEnslaved) && !on(flagEnslaveRecovered) && on(flagWitch3ToldAboutEnslavement);
     }},
    {"  Find someone to help you get rid of enslavement!\n",
     [](const QuestFlagView& on) {
         return on(flagBeenEnslaved) && !on(flagEnslaveRecovered) && !on(flagWitch3ToldAboutEnslavement);
     }},
    {"  Find a way to enter the cult portal.\n",
     [](const QuestFlagView& on) { return on(flagCultPortalFailure) && !on(flagCultPortalSuccess); }},
    {"  Defeat necromancer ", [](const QuestFlagView& on) { return on(flagGotDirections) && !on(flagNecromancerDead); },
     QuestPlace::ofGroup, graveyardGroup},
    {"  Visit fairies via fairy ring behind the house.\n",
     [](const QuestFlagView& on) { return on(flagTeacherDead) && !on(flagMetXaschi); }},
    {"  Visit the council in Relem.\n",
     [](const QuestFlagView& on) { return on(flagMetXaschi) && !on(flagSpokenWithCouncil); }},
    {"  Defeat Alxasar - ",
     [](const QuestFlagView& on) {
         // The Alxasar lines follow one another. After the talk with the council the visit is
         // open; flagAttackedByMercs replaces it with the report to the council;
         // flagMageAggression ends both, and this line then appears once flagGotDirections is set
         // too.
         return on(flagSpokenWithCouncil) && on(flagMageAggression) && on(flagGotDirections) && !on(flagMageDead);
     },
     QuestPlace::ofGroup, wizardTowerGroup},
    {"  Visit Alxasar in his tower ",
     [](const QuestFlagView& on) {
         return on(flagSpokenWithCouncil) && !on(flagMageAggression) && !on(flagAttackedByMercs);
     },
     QuestPlace::ofGroup, wizardTowerGroup},
    {"  Tell council about hostility of Alxasar.\n",
     [](const QuestFlagView& on) {
         return on(flagSpokenWithCouncil) && on(flagAttackedByMercs) && !on(flagMageAggression) &&
                !on(flagCouncilFeedbackAlxasar);
     }},
    {"  Tell council about Raseth's assistance.\n",
     [](const QuestFlagView& on) {
         // The line goes once the council has been told, while the help itself stays on the
         // finished page as "Convinced Raseth."
         return on(flagSpokenWithCouncil) && on(flagSultanAssist) && !on(flagCouncilFeedbackSultan);
     }},
    {"  Convince Raseth to assist the cities.\n",
     [](const QuestFlagView& on) {
         return on(flagSpokenWithCouncil) && !on(flagSultanAssist) && !on(flagSultanAttack);
     }},
    {"  Defeat Raseth of Ilon.\n",
     [](const QuestFlagView& on) { return on(flagSpokenWithCouncil) && on(flagSultanAggression); }},
    {"  Find out about Katorai.\n",
     [](const QuestFlagView& on) { return on(flagHeardAboutKatorai) && !on(flagMetHermit); }},
    {"  Bring cows to villages.\n", [](const QuestFlagView& on) { return on(flagCowsGotCrook); }},
    {"  Consider destroying orc totem.\n",
     [](const QuestFlagView& on) { return on(flagOrcTotemHeard) && !on(flagOrcTotemDestroyed); }},
    {"  Lead refugees to safety.\n",
     [](const QuestFlagView& on) {
         // The quest stays open until both rescue flags are set, but one is enough for the
         // finished page. With only the first set, the refugees appear on both pages.
         return on(flagRefugeesAccepted) && !(on(flagRefugeesRescued1) && on(flagRefugeesRescued2));
     }},
    {"  Kill wyrm in Snake Cave", [](const QuestFlagView& on) { return on(flagMermaidAccepted) && !on(flagWyrmDead); },
     QuestPlace::wyrmCave},
    {"  Get ore from the bottom of the mine in Monain.\n",
     [](const QuestFlagView& on) { return on(flagMinequestGot) && !on(flagMinequestFinished); }},
    {"  Take chiran ore from orcs and bring it to the castle.\n",
     [](const QuestFlagView& on) { return on(flagOrcquestGot) && !on(flagOrcquestFinished); }},
    {"  Deliver letter to Sarbeth.\n",
     [](const QuestFlagView& on) { return on(flagMessengerquestGot) && !on(flagMessengerquestFinished); }},
};

// Finished tasks name no place that must be worked out, so each text is a complete line with its
// own line break.
struct FinishedTaskRow {
    const char* text;
    bool (*holds)(const QuestFlagView& on);
};

// Rows may share a flag, and then the tests keep one deed from being told twice: a dead wyrm gives
// "Helped the mermaids." if their request was accepted and "Killed the wyrm." if it was not.
const FinishedTaskRow finishedTaskRows[] = {
    {"Defeated Kalanxa.\n", [](const QuestFlagView& on) { return on(flagNecromancerDead); }},
    {"Defeated the Orcs.\n", [](const QuestFlagView& on) { return on(flagShamanDead); }},
    {"Killed Black Knight.\n", [](const QuestFlagView& on) { return on(flagBlackknightKilled); }},
    {"Convinced Raseth.\n", [](const QuestFlagView& on) { return on(flagSultanAssist); }},
    {"Killed the Sultan.\n", [](const QuestFlagView& on) { return on(flagSultanDead); }},
    {"Visited Alxasar.\n", [](const QuestFlagView& on) { return on(flagAttackedByMercs); }},
    {"Killed Alxasar.\n", [](const QuestFlagView& on) { return on(flagMageDead); }},
    {"Helped the mermaids.\n", [](const QuestFlagView& on) { return on(flagMermaidAccepted) && on(flagWyrmDead); }},
    {"Disappointed mermaids.\n",
     [](const QuestFlagView& on) { return on(flagMermaidAccepted) && !on(flagWyrmDead); }},
    {"Killed the wyrm.\n", [](const QuestFlagView& on) { return on(flagWyrmDead) && !on(flagMermaidAccepted); }},
    {"Killed the balaur.\n", [](const QuestFlagView& on) { return on(flagBalaurDead); }},
    {"Killed the fire demon.\n", [](const QuestFlagView& on) { return on(flagFiredemonDead); }},
    {"Helped the miner in Monain.\n", [](const QuestFlagView& on) { return on(flagMinequestFinished); }},
    {"Delivered the letter to Sarbeth.\n", [](const QuestFlagView& on) { return on(flagMessengerquestFinished); }},
    {"Got the chiran ore.\n", [](const QuestFlagView& on) { return on(flagOrcquestFinished); }},
    {"Brought cows to towns.\n", [](const QuestFlagView& on) { return on(flagCowsSavedOne); }},
    {"Rescued refugees.\n",
     [](const QuestFlagView& on) {
         return on(flagRefugeesAccepted) && (on(flagRefugeesRescued1) || on(flagRefugeesRescued2));
     }},
};

// The obelisks by their numbers in the log: the first four are the outer
// ones, the central obelisk is "Main".
constexpr int outerObelisks[] = {flagObelisk2Destroyed, flagObelisk3Destroyed, flagObelisk4Destroyed,
                                 flagObelisk5Destroyed};

// The words of a place line without the place, for a place whose group the
// world does not have: the quest stays in the log, on a line of its own.
std::string withoutPlace(const char* lead)
{
    // Trailing spaces and hyphens are dropped, so "  Defeat Alxasar - " becomes "  Defeat Alxasar"
    // and a line break. The indent survives because the loop stops at the last letter, and the
    // test for empty comes first because back() needs a character.
    std::string line(lead);
    while (!line.empty() && (line.back() == ' ' || line.back() == '-')) line.pop_back();
    return line + "\n";
}

std::string openQuestLine(const OpenQuestRow& row, const GroupTable& groups)
{
    // Stays empty when no location could be worked out, and that is what selects the shortened
    // line at the end.
    std::string place;
    if (row.place == QuestPlace::ofGroup) {
        describeLocation(groups, row.group, place, false);
    } else if (row.place == QuestPlace::wyrmCave) {
        // The direction runs from the lair to the cave, as in the mermaids' own account, so both
        // groups are needed. The place begins with a space because this row's text ends without
        // one.
        const Group* lair = groups.byId(lairGroup);
        const Group* cave = groups.byId(snakeCaveGroup);
        if (lair && cave)
            place = std::string(" ").append(directionWords(lair->position, cave->position)).append(" of the Lair.\n");
    } else {
        return row.text;
    }
    return place.empty() ? withoutPlace(row.text) : row.text + place;
}

} // namespace

std::string questLogOpenText(const Game& game)
{
    const QuestFlagView on{*game.questFlags()};
    std::string text = "\nMain Quests: \n";
    if (!on(flagTeacherDead)) {
        text += "  Talk to wounded teacher Atharus.\n";
    } else {
        text += "  Defeat the cult that plotted the murder of Atharus.\n";
        if (on(flagKnowsHowToFindObelisks)) {
            text += "  Consider destroying the obelisks:";
            // The printed number is the index plus 1, so flagObelisk2Destroyed belongs to number
            // 1. With the flags of obelisks 2 and 4 set and the central one standing, the list
            // reads " 2, 4, Main."
            for (int i = 0; i < 4; ++i)
                if (!on(outerObelisks[i])) text.append(" ").append(std::to_string(i + 1)).append(",");
            if (!on(flagObelisk1Destroyed)) text += " Main.\n";
        }
    }
    text += "\nSubquests:\n\n";
    // The tests see only the flags; the group table matters just for the wording, so a missing
    // group never hides a quest.
    for (const OpenQuestRow& row : openQuestRows)
        if (row.holds(on)) text += openQuestLine(row, *game.groups());
    return text;
}

std::string questLogFinishedText(const Game& game)
{
    const QuestFlagView on{*game.questFlags()};
    std::string text = "\nFinished tasks:\n\n";
    bool anyOuter = false;
    // The heading is written only if at least one outer obelisk is down, which has to be known
    // before the numbers are listed.
    for (int flag : outerObelisks) anyOuter = anyOuter || on(flag);
    if (anyOuter) {
        text += "Destroyed obelisks: ";
        for (int i = 0; i < 4; ++i)
            if (on(outerObelisks[i])) text.append(" ").append(std::to_string(i + 1)).append(",");
        // Both cases end the line, so the first finished task starts on a line of its own.
        text += on(flagObelisk1Destroyed) ? " Main.\n" : "\n";
    }
    for (const FinishedTaskRow& row : finishedTaskRows)
        if (row.holds(on)) text += row.text;
    return text;
}

bool questLogSave(SaveWriter& out)
{
    // Three integers, read back one for one by questLogLoad. Changing their number would shift
    // everything that follows in the save.
    out.writeInt(int(questLogTag));
    out.writeInt(0);
    out.writeInt(0);
    return true;
}

bool questLogLoad(SaveReader& in)
{
    std::uint32_t tag = 0, reserved = 0;
    in.readUnsigned(tag);
    // The stream is tested before the tag is compared, so a failed read is never judged by its
    // value. On a mismatch the function stops with the tag already consumed.
    if (!in.good() || tag != questLogTag) return false;
    // The two values are ignored, which is why both go into one variable, but they must be read to
    // bring the stream to the end of this block. The result tells whether those reads worked.
    in.readUnsigned(reserved);
    in.readUnsigned(reserved);
    return in.good();
}
