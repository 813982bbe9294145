// The news of the war: battles known at the speaker's place, the council's
// overview, the guards' and the expeditions' reports, and the strength
// sentences they are made of.
#include "StoryTextFixture.h"

#include "entity/QuestFlagIndex.h"
#include "game/EventLog.h"
#include "story/NewsReports.h"

#include <vector>

namespace {

// Drives the report writers with a hand-built world and compares the texts they return, mostly as
// whole strings. The tests place groups in the fixture's game, then change a flag, a position, a
// member list or the turn and ask again, so one world serves several expectations. The number of
// members decides the strength sentences, while distance decides which news is known and how a
// place is described. The guard and expedition reports give no value when their group or city does
// not exist, which is different from an empty text.
class NewsReports : public StoryTextFixture {
protected:
    void event(int kind, Coord at, const Group* first, const Group* second)
    {
        recordEvent(*game.eventLog(), EventRecord(kind, at.x, at.y, at.z, first, second));
    }
};

// Levels 0 to 4 have sentences; 5 and -1 lie just outside the range and must add nothing. Level 0
// is silent for a city but not for the two first-person writers, which say the same at 0 as at 1.
TEST_F(NewsReports, TheThreeStrengthSentencesByLevel)
{
    const Group* city = place(2, Coord(10, 10, 0), "Kathires");
    const struct {
        int level;
        const char* city;
        const char* own;
        const char* guard;
    } rows[] = {
        {0, "", "There aren't many of us left.\n", "We won't hold out much longer.\n"},
        {1, "Kathires won't hold out much longer.\n", "There aren't many of us left.\n",
         "We won't hold out much longer.\n"},
        {2, "Kathires is struggling.\n", "We've had losses.\n", "We've had losses.\n"},
        {3, "Kathires has suffered slight losses.\n", "We are doing ok.\n", "Our defenses are mostly intact.\n"},
        {4, "Kathires is holding out.\n", "We are still strong.\n", "The guard is at full strength.\n"},
        {5, "", "", ""},
        {-1, "", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        // The strings start out filled because the writers append: a writer that assigned instead
        // would lose the "x", and a level without a sentence must leave exactly "x".
        std::string c = "x", o = "x", g = "x";
        writeCityStatus(*city, r.level, c);
        writeOwnStrength(r.level, o);
        writeGuardStrength(r.level, g);
        EXPECT_EQ(c, std::string("x") + r.city);
        EXPECT_EQ(o, std::string("x") + r.own);
        EXPECT_EQ(g, std::string("x") + r.guard);
    }
}

TEST_F(NewsReports, BattleNewsTellsEachPlaceOnceAndEachLineOnce)
{
    // The battle news names the sides, not the places: Relem's group appears as "Council", the Orc
    // Lair's as "Orcs" and the Graveyard's as "Undead", following the fourth argument.
    const Group* council = place(1, Coord(90, 90, 0), "Relem", 2);
    const Group* orcs = place(23, Coord(130, 90, 0), "Orc Lair", 3);
    const Group* undead = place(36, Coord(90, 130, 0), "Graveyard", 4);
    Thing& speaker = speakerAt(Coord(100, 100, 0));
    event(eventBattle, Coord(110, 100, 0), council, orcs);
    event(eventBattle, Coord(110, 100, 0), council, undead);   // the same place: not told
    event(eventDefeated, Coord(120, 100, 0), council, orcs);
    event(eventDefeated, Coord(130, 100, 0), council, orcs);   // the same line: dropped...
    event(eventWasDefeated, Coord(130, 100, 0), undead, council);  // ...so its place is still open
    event(eventOrcWar, Coord(0, 0, 0), nullptr, nullptr);
    event(4, Coord(140, 100, 0), nullptr, nullptr);           // no sentence, written once
    // At turn 1000 a rumour from 300 cells away would long have arrived at one cell a turn, so its
    // absence shows a limit on distance apart from the travel time.
    event(eventBattle, Coord(400, 100, 0), orcs, undead);      // 300 away: never heard of
    game.setTurn(1000);
    EXPECT_EQ(textOf(showBattleNews(game, speaker)),
              " Battle at 110,100,0 between troops of  Council and Orcs\n"
              "Council defeated Orcs\n"
              "Undead were defeated by Council\n"
              " --- \n\n");
    // News travels a cell a turn: at turn 20 only the battle 10 cells away
    // and the defeat 20 cells away have arrived.
    game.setTurn(20);
    // The defeats at (130, 100) are 30 cells from the speaker and would need turn 30, so the
    // undead's line is absent here although the same log gave it above.
    EXPECT_EQ(textOf(showBattleNews(game, speaker)),
              " Battle at 110,100,0 between troops of  Council and Orcs\nCouncil defeated Orcs\n");
    EXPECT_EQ(game.eventLog()->size(), 8u);  // telling changes nothing
}

// "Nothing new" covers two cases: an empty log, and a log whose one event has not reached the
// speaker yet. The battle is 10 cells away, so turn 9 is too early and turn 10 is just enough; the
// limit is inclusive.
TEST_F(NewsReports, NoBattleKnownIsNothingNew)
{
    Thing& speaker = speakerAt(Coord(100, 100, 0));
    EXPECT_EQ(textOf(showBattleNews(game, speaker)), "Nothing new");
    event(eventBattle, Coord(110, 100, 0), nullptr, nullptr);
    game.setTurn(9);
    EXPECT_EQ(textOf(showBattleNews(game, speaker)), "Nothing new");
    // A battle whose groups are unknown still has its place and kind.
    game.setTurn(10);
    // Three spaces stand between "of" and "and": two belong to the fixed text before the first
    // name and one to the text after it, with both names empty.
    EXPECT_EQ(textOf(showBattleNews(game, speaker)), " Battle at 110,100,0 between troops of   and \n");
}

// For each enemy a death flag wins over the aggression flag: in the last case the orcs are
// aggressive but their shaman is dead, so they get no line. The sultanate's aggression likewise
// wins over its assistance when both flags are set.
TEST_F(NewsReports, TheSituationReportFollowsTheEnemiesAndTheSultanate)
{
    const std::string head = "Those are our latest reports: \n";
    const struct {
        std::vector<int> flags;
        const char* lines;
    } cases[] = {
        {{},
         " We have the Dyad cult against us.\n We have the necromancer against us.\n No activity from the orcs.\n"
         " Alxasar remains neutral.\n The Sultan remains neutral.\n"},
        {{flagOrcsAggression, flagMageAggression, flagSultanAssist},
         " We have the Dyad cult against us.\n We have the necromancer against us.\n We have the orcs against us.\n"
         " We have Alxasar against us.\n We have the Sultanate of Raseth on our side.\n"},
        {{flagBloodtreeDead, flagNecromancerDead, flagShamanDead, flagMageDead, flagSultanAssist,
          flagSultanAggression, flagOrcsAggression},
         " We have the Sultanate of Raseth against us.\n"},
    };
    // The flags are replaced before each case, since otherwise the second case's aggression would
    // carry over. No city is placed, so the report ends with the blank line after the enemies.
    for (const auto& c : cases) {
        *game.questFlags() = QuestFlags();
        for (int f : c.flags) set(f);
        EXPECT_EQ(textOf(showSituationReport(game)), head + c.lines + "\n");
    }
}

TEST_F(NewsReports, TheSituationReportNamesTheFallenCities)
{
    const std::string head = "Those are our latest reports: \n"
                             " We have the Dyad cult against us.\n We have the necromancer against us.\n"
                             " No activity from the orcs.\n Alxasar remains neutral.\n The Sultan remains neutral.\n\n";
    // The last argument is the number of members, from which the report takes the strength level.
    // Here 11 gives "holding out", 7 "slight losses", 4 and 5 "struggling", 1 and 3 "won't hold
    // out much longer", and 0 counts as fallen.
    place(1, Coord(10, 10, 0), "Relem", 2, 11);
    place(2, Coord(20, 10, 0), "Kathires", 2, 7);
    place(4, Coord(30, 10, 0), "Monain", 2, 0);
    // Arrames (3) is placed after Monain (4), and the lists of the fallen below name them in that
    // order too, so the report does not go by ascending id.
    place(3, Coord(40, 10, 0), "Arrames", 2, 4);
    place(5, Coord(50, 10, 0), "Nerauta", 2, 1);
    // Aureyn (10) is missing: it is neither told nor counted as fallen.
    place(6, Coord(60, 10, 0), "Iseril", 2, 3);
    place(7, Coord(70, 10, 0), "Ilon", 13, 5);
    const std::string standing = "Relem is holding out.\n"
                                 "Kathires has suffered slight losses.\n"
                                 "Arrames is struggling.\n"
                                 "Nerauta won't hold out much longer.\n"
                                 "Iseril won't hold out much longer.\n"
                                 "Ilon is struggling.\n";
    // One fallen city takes "it has fallen"; from two on the sentence changes to "they have
    // fallen", with "and" before the last name and commas between the earlier ones.
    EXPECT_EQ(textOf(showSituationReport(game)),
              head + standing + "We haven't heard from Monain in some time. We must assume it has fallen.");

    // Emptying the member list of a placed group has the same effect as placing it with 0 members:
    // Iseril moves from the standing cities to the fallen ones.
    game.groups()->byId(6)->members.clear();
    EXPECT_EQ(textOf(showSituationReport(game)),
              head + "Relem is holding out.\nKathires has suffered slight losses.\nArrames is struggling.\n"
                     "Nerauta won't hold out much longer.\nIlon is struggling.\n"
                     "We haven't heard from Monain and Iseril in some time. We must assume they have fallen.");

    // Ilon, last in the list, is told of only while the sultanate is neutral.
    game.groups()->byId(7)->members.clear();
    // Relem is treated apart. When it falls it keeps its place at the head of the list with a
    // sentence about the siege, and it is not named among the cities nobody has heard from.
    game.groups()->byId(1)->members.clear();
    game.groups()->byId(3)->members.clear();
    const std::string three = "Relem has fallen. The castle is under siege.\n"
                              "Kathires has suffered slight losses.\n"
                              "Nerauta won't hold out much longer.\n"
                              "We haven't heard from Monain, Arrames, Iseril and Ilon in some time."
                              " We must assume they have fallen.";
    EXPECT_EQ(textOf(showSituationReport(game)), head + three);
    set(flagSultanAssist);
    // The flag also changes the sultanate's line in the head, so just the sentence about the
    // fallen is looked for. With Ilon left out, the "and" has to move in front of Iseril.
    const std::string report = textOf(showSituationReport(game));
    EXPECT_NE(report.find("We haven't heard from Monain, Arrames and Iseril in some time."), std::string::npos)
        << report;
}

// Both limits are inclusive: at 30 and at 100 cells the enemy is reported. At 29 nothing is said
// at all, not even that there is no activity, while beyond 100 the guard denies any activity. The
// last position is 100 east and 10 south, the root of 10100, about 100.5.
TEST_F(NewsReports, TheGuardTellsOfEnemiesBetween30And100Cells)
{
    place(1, Coord(200, 200, 0), "Relem", 2, 5);
    Group* orcs = place(23, Coord(200, 200, 0), "Orc Lair", 3, 2);
    const std::string head = "\nWelcome to Relem.\n This is the seat of the council of Amris.\n\nWe've had losses.\n\n";
    const std::string none = "We have no reports of significant enemy activity in the area.";
    const struct {
        Coord enemy;
        std::string tail;
    } cases[] = {
        {Coord(229, 200, 0), ""},  // in sight of the walls: no sentence
        {Coord(230, 200, 0), "We have reports of Orc activity not far in the east.\n"},
        {Coord(300, 200, 0), "We have reports of Orc activity at some distance in the east.\n"},
        {Coord(300, 210, 0), none},  // 100.5 away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enemy.x);
        orcs->position = c.enemy;
        // The guards' own groups stand for their city.
        EXPECT_EQ(textOf(showGuardSituation(70, *game.groups())), head + c.tail);
        // Neither 70 nor 71 was ever placed, so the city is chosen from the number itself and the
        // guards' own group need not exist.
        EXPECT_EQ(textOf(showGuardSituation(71, *game.groups())), head + c.tail);
    }
    orcs->members.clear();  // an inactive group is no enemy
    EXPECT_EQ(textOf(showGuardSituation(1, *game.groups())), head + none);
}

TEST_F(NewsReports, GuardsOfOtherCitiesAndOfMissingCities)
{
    // Ilon's welcome has no second sentence, as the line about the council's seat belongs to
    // Relem. Its 11 members give full strength.
    place(7, Coord(100, 100, 0), "Ilon", 13, 11);
    EXPECT_EQ(textOf(showGuardSituation(72, *game.groups())),
              "\nWelcome to Ilon.\n\nThe guard is at full strength.\n\n"
              "We have no reports of significant enemy activity in the area.");
    EXPECT_FALSE(showGuardSituation(69, *game.groups()).has_value());  // Iseril is missing
    EXPECT_FALSE(showGuardSituation(0, *game.groups()).has_value());
}

// The march ends within 7 cells of the target: from (100, 100) the lair at (100, 108) is 8 away
// and the troop still moves, one step further south it holds. South is the direction of growing y.
TEST_F(NewsReports, AnExpeditionHoldsOrMarchesAndTellsItsStrength)
{
    place(23, Coord(100, 108, 0), "Orc Lair", 3, 1);
    Group* troop = place(270, Coord(100, 100, 0), "Expedition", 2, 2);
    troop->targetId = 23;
    const std::string hello = "\nHello,\n";
    const std::string weak = "There aren't many of us left.\n";
    EXPECT_EQ(textOf(showExpeditionReport(270, *game.groups(), game)),
              hello + "We are moving towards Orc Lair close-by in the south.\n" + weak);
    troop->position = Coord(100, 101, 0);
    EXPECT_EQ(textOf(showExpeditionReport(270, *game.groups(), game)), hello + "We are holding this position.\n" + weak);
    // A target of 0 and a target whose id has no group are both treated as no target. The troop
    // holds its position and the report is still given.
    troop->targetId = 0;
    EXPECT_EQ(textOf(showExpeditionReport(270, *game.groups(), game)), hello + "We are holding this position.\n" + weak);
    troop->targetId = 99;  // an empty slot
    EXPECT_EQ(textOf(showExpeditionReport(270, *game.groups(), game)), hello + "We are holding this position.\n" + weak);
    EXPECT_FALSE(showExpeditionReport(271, *game.groups(), game).has_value());

    Group* sarbeth = place(283, Coord(200, 200, 0), "Sarbeth", 2, 8);
    sarbeth->targetId = 270;
    // From (200, 200) the expedition at (100, 101) lies 100 west and 99 north, about 141 cells,
    // hence "far in the northwest". Group 283 alone gets a line about its leader here; 270 had
    // none above.
    const std::string march = hello + "We are moving towards Expedition far in the northwest.\nWe are doing ok.\n";
    EXPECT_EQ(textOf(showExpeditionReport(283, *game.groups(), game)), march + "\nWe are lead by Sarbeth.\n");
    set(flagPaladinaDead);
    EXPECT_EQ(textOf(showExpeditionReport(283, *game.groups(), game)), march + "\nSarbeth has fallen.\n");
}

TEST_F(NewsReports, TheKnightsTellWhereTheirCastleIs)
{
    Group* knights = place(282, Coord(100, 100, 0), "Knights", 2, 11);
    const std::string hold = "\nHello,\nWe are holding this position. We suspect enemies in the vicinity.\n";
    const std::string strong = "We are still strong.\n";
    // Without a castle in the world that sentence is left out.
    EXPECT_EQ(textOf(showPaladinaExpeditionReport(282, *game.groups(), game)), hold + strong);
    // The castle is 30 cells from the knights, which is far enough to be mentioned and is worded
    // "not far".
    place(83, Coord(100, 130, 0), "Castle");
    EXPECT_EQ(textOf(showPaladinaExpeditionReport(282, *game.groups(), game)),
              hold + "\nOur castle is not far in the south.\n" + strong);
    knights->position = Coord(100, 110, 0);  // 20 away: at home
    EXPECT_EQ(textOf(showPaladinaExpeditionReport(282, *game.groups(), game)), hold + strong);
    // The lair is 190 cells from the knights at (100, 110). A march replaces the whole holding
    // sentence, including the suspicion of enemies, and the castle stays unmentioned because it is
    // still 20 away.
    place(23, Coord(100, 300, 0), "Orc Lair", 3, 1);
    knights->targetId = 23;
    EXPECT_EQ(textOf(showPaladinaExpeditionReport(282, *game.groups(), game)),
              "\nHello,\nWe are moving towards Orc Lair far in the south.\n" + strong);
    EXPECT_FALSE(showPaladinaExpeditionReport(284, *game.groups(), game).has_value());
}

} // namespace
