// The ending, the title and the conduct lines of the end-of-game summary.
#include "score/GameSummary.h"

#include "entity/QuestFlagIndex.h"
#include "entity/QuestFlags.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Quest flags are set by hand, and the ending number, title, conduct texts and description line
// made from them are compared with fixed results. This helper sets the listed flags on a fresh
// object and leaves the others at their defaults, so a row names just what matters to it. Title
// and conduct tests are linked: a title, when there is one, takes the first line of the first
// conduct text.
QuestFlags flagsWith(std::initializer_list<int> set)
{
    QuestFlags f;
    for (int i : set) f.setAt(i, true);
    return f;
}

// A clean run: every conduct flag that a game sets by being played.
const std::initializer_list<int> played = {flagKilled, flagUsedMagic, flagUsedWeapons, flagUsedTeleport};

TEST(GameSummary, EndingForEachEndingFlag)
{
    // Flags can matter in combination: flagBloodtreeDead gives ending 1, together with
    // flagUnitedWithDemon 7, and the latter alone gives 0, no ending.
    const struct {
        std::initializer_list<int> flags;
        int kind;
        // False for endings 0 and 4, true for the other six.
        bool survivors;
    } cases[] = {
        {{}, 0, false},
        {{flagBloodtreeDead}, 1, true},
        {{flagBloodtreeDead, flagUnitedWithDemon}, 7, true},
        {{flagUnitedWithDemon}, 0, false},
        {{flagOrvyTaken}, 2, true},
        {{flagOrvyFreed}, 3, true},
        {{flagFairyStayWithThem}, 4, false},
        {{flagDrownedInDemon}, 5, true},
        {{flagTerminallyEnslaved}, 6, true},
        // The first match in order wins.
        {{flagOrvyTaken, flagOrvyFreed, flagTerminallyEnslaved}, 2, true},
        {{flagBloodtreeDead, flagOrvyTaken}, 1, true},
        {{flagFairyStayWithThem, flagDrownedInDemon}, 4, false},
    };
    for (const auto& c : cases) {
        const QuestFlags f = flagsWith(c.flags);
        const int kind = endingKind(f);
        EXPECT_EQ(kind, c.kind);
        // Uses the computed kind, not the expected one, so a wrong kind can fail both checks.
        EXPECT_EQ(endingShowsSurvivors(kind), c.survivors) << kind;
    }
}

TEST(GameSummary, Titles)
{
    // All five together open the Warrior to Hero titles. flagBloodtreeDead alone is already a main
    // ending and leads to the lesser ones, such as Victor; flagMageDead alone is none.
    const std::initializer_list<int> bosses = {flagMageDead, flagNecromancerDead, flagBloodtreeDead, flagShamanDead,
                                               flagWyrmDead};
    auto with = [](std::initializer_list<int> a, std::initializer_list<int> b) {
        QuestFlags f = flagsWith(a);
        for (int i : b) f.setAt(i, true);
        return f;
    };
    // The early rows each break one condition and must give an empty title. The boss rows then
    // vary magic, weapons and teleport: all used is Warrior, without teleport Conqueror, without
    // weapons as well Master, and none of the three Hero. In the last rows flagKilled separates
    // Model, Paragon and Apotheosis from Abstainer and Victor.
    const struct {
        const char* what;
        QuestFlags flags;
        int difficulty;
        const char* title;
    } cases[] = {
        {"not hard", with(bosses, {}), 4, ""},
        {"easy", with({flagOrvyFreed}, {}), 1, ""},
        {"no main ending", with({flagMageDead, flagKilled}, {}), 7, ""},
        {"killed innocents", with(bosses, {flagKilledInnocents}), 7, ""},
        {"lied", with({flagOrvyTaken}, {flagLied}), 7, ""},
        {"cheated", with({flagOrvyTaken}, {flagCheated}), 7, ""},
        {"cheated locations", with({flagOrvyTaken}, {flagCheatedLocations}), 7, ""},
        {"cannibal", with({flagOrvyTaken}, {flagCannibal}), 7, ""},
        {"all bosses, everything used", with(bosses, played), 7, "Warrior"},
        {"all bosses, no teleport", with(bosses, {flagKilled, flagUsedMagic, flagUsedWeapons}), 7, "Conqueror"},
        {"all bosses, magic but no weapons or teleport", with(bosses, {flagKilled, flagUsedMagic}), 7, "Master"},
        {"all bosses, no magic", with(bosses, {flagKilled, flagUsedWeapons, flagUsedTeleport}), 7, "Champion"},
        {"all bosses, none of the three", with(bosses, {flagKilled}), 7, "Hero"},
        {"never killed", with({flagOrvyTaken}, {flagCarnivore}), 7, "Model"},
        {"never killed, no meat", with({flagOrvyTaken}, {flagUsedMagic}), 7, "Paragon"},
        {"never killed, Orvy freed, no magic", with({flagOrvyFreed}, {}), 7, "Apotheosis"},
        {"killed, no magic", with({flagOrvyTaken}, {flagKilled}), 7, "Abstainer"},
        {"killed, magic used", with({flagBloodtreeDead}, {flagKilled, flagUsedMagic}), 7, "Victor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summaryTitle(c.flags, c.difficulty), c.title);
    }
}

TEST(GameSummary, ConductLinesFillTheFirstTextWithSeven)
{
    // Ten conduct lines, no title: seven and three.
    const QuestFlags ten = flagsWith({flagSultanAssist, flagSultanDead, flagMageDead, flagNecromancerDead,
                                      flagShamanDead, flagBlackknightKilled, flagWyrmDead, flagKilled,
                                      flagUsedWeapons, flagLied});
    // Seven flags bring a line each. The other three take lines away: flagUsedWeapons and flagLied
    // drop theirs, and flagKilled replaces "Never took live." by "Killed no innocents."
    ConductTexts t = conductTexts(ten, 4);
    EXPECT_EQ(t.first,
              "Convinced Raseth.\nKilled the Sultan.\nKilled Alxasar.\nDefeated Kalanxa.\nDefeated the Orcs.\n"
              "Killed Black Knight.\nKilled the wyrm.\n");
    EXPECT_EQ(t.second, "Killed no innocents.\nAbstained magic.\nNever teleported.\n");

    // With a title, the title and six lines.
    const QuestFlags titled = flagsWith({flagOrvyFreed, flagRefugeesAccepted, flagRefugeesRescued2,
                                         flagMermaidAccepted, flagWyrmDead, flagKilled});
    // At difficulty 7 these flags earn Abstainer, which uses one of the seven places, so the
    // seventh conduct line moves to the second text. With flagMermaidAccepted set, the dead wyrm
    // counts as help for the mermaids and gets no line of its own.
    t = conductTexts(titled, 7);
    EXPECT_EQ(t.first,
              "Abstainer.\nRescued refugees.\nHelped the mermaids.\nKilled no innocents.\nAbstained magic.\n"
              "Never used weapons.\nNever teleported.\n");
    EXPECT_EQ(t.second, "Didn't lie.\n");

    // Here the wyrm lives, so the accepted mermaids are disappointed. Refugees accepted but not
    // rescued give no line, and the used, lied and killed flags remove the rest.
    t = conductTexts(flagsWith({flagMermaidAccepted, flagCannibal, flagKilled, flagKilledInnocents, flagUsedMagic,
                                flagUsedWeapons, flagUsedTeleport, flagLied, flagRefugeesAccepted}),
                     7);
    EXPECT_EQ(t.first, "Disappointed mermaids.\nPractised cannibalism.\n");
    // With nothing left over, the second text is empty, without even a line break.
    EXPECT_EQ(t.second, "");
    // Someone who never killed gets no extra line about innocents.
    EXPECT_EQ(conductTexts(flagsWith({}), 1).first,
              "Never took live.\nAbstained magic.\nNever used weapons.\nNever teleported.\nDidn't lie.\n");
}

TEST(GameSummary, Description)
{
    // The role comes first, then the difficulty; the two leading spaces belong to the text.
    EXPECT_EQ(summaryDescription(2, 7), "  Wizard/Hard");
    EXPECT_EQ(summaryDescription(3, 1), "  Scout/Easy");
    EXPECT_EQ(summaryDescription(0, 4), "  Paladin/Medium");
    // Role 9 falls back to the name of role 0, and difficulty 5 reads as Medium just like 4.
    EXPECT_EQ(summaryDescription(9, 5), "  Paladin/Medium");
}

} // namespace
