// The skills screen: values, priority marks and help texts after fills and
// clicks.
#include "PanelPictures.h"
#include "UiTestSupport.h"
#include "core/ImageStore.h"
#include "entity/Experience.h"
#include "game/LocationsTest.h"
#include "ui/SkillsScreen.h"

#include <string>

namespace {

using namespace uitest;

// Indexed by skill number, which starts at 1, so slot 0 is only a filler. The names are also the
// stems of the cell names, as in "Melee_c1".
const char* const skillNames[6] = {"", "Melee", "Ranged", "Magic", "Stealth", "Endurance"};

const std::string generalHelp =
    "Skillpoints are automatically awarded for each new level.\n"
    "How many points a skill increases on level-up depends on the concentration priorities you set.\n\n";

// Fixture with a hero of known skill points and priorities and the skills dialog filled from them.
// Tests act through click() and read the result back with marks() and help().
class SkillsScreen : public LocationLevel {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the hero is used below.
        LocationLevel::SetUp();
        useBuiltScreens();
        d = getDialog("stats");
        mark = loadImage("div/close.png");
        Experience& e = *hero->experience();
        e.clearSkills();
        // Gives 3, 6, 9, 12 and 15 points; the next line then takes Ranged down to 0 to cover a
        // skill without points.
        for (unsigned s = 1; s <= 5; ++s) e.setSkillPoints(s, int(s) * 3);
        e.setSkillPoints(2, 0);
        e.setMainPriority(skillMelee);
        e.setSecondPriority(skillMagic);
        e.setThirdPriority(skillNone);
        openDialog("stats");
        // Filled last, so that the cells show the points and priorities set above.
        fillSkillsDialog(*hero, *d);
    }
    // The marks of the three columns as a picture: per skill 1..5 the
    // columns that show the mark, e.g. "1.." for the main one only.
    std::string marks()
    {
        std::string out;
        for (int s = 1; s <= 5; ++s) {
            for (int c = 1; c <= 3; ++c) {
                const ImageHandle icon = d->findCell(std::string(skillNames[s]) + "_c" + std::to_string(c), 0)->icon;
                // Any other picture would come out as a dot below and look like an empty column,
                // so it is reported here.
                EXPECT_TRUE(icon == 0 || icon == mark);
                out += icon == mark ? char('0' + c) : '.';
            }
            out += s < 5 ? " " : "";
        }
        return out;
    }
    bool click(const std::string& name)
    {
        // The refresh needs the cell recorded by the click, so clickCell comes first; a refused
        // click returns false and leaves the screen as it was.
        if (!clickCell("stats", name) || !lastClickedCell()) return false;
        refreshSkillsDialog(*hero, *lastClickedCell());
        return true;
    }
    const std::string& help() { return d->findCell("text", 0)->text; }
    Dialog* d = nullptr;
    ImageHandle mark = 0;
};

TEST_F(SkillsScreen, AFillShowsValuesMarksAndTheGeneralHelp)
{
    // With a handle of 0, marks() would take every cell without a picture for a marked one.
    ASSERT_NE(mark, 0);
    // Melee main, Magic secondary, no tertiary.
    EXPECT_EQ(marks(), "1.. ... .2. ... ...");
    // The value shown is one more than the skill points: 3 gives 4, 9 gives 10, and 0 gives 1.
    EXPECT_EQ(d->findCell("Melee", 0)->text, "4");
    EXPECT_EQ(d->findCell("Ranged", 0)->text, "1");  // no points
    EXPECT_EQ(d->findCell("Magic", 0)->text, "10");
    EXPECT_EQ(d->findCell("Stealth", 0)->text, "13");
    EXPECT_EQ(d->findCell("Endurance", 0)->text, "16");
    EXPECT_EQ(help(), "\n" + generalHelp);
}

TEST_F(SkillsScreen, PriorityClicksMoveTheMarksAndShowTheSkill)
{
    struct Case {
        const char* cell;
        const char* marks;
        std::string help;
    };
    // The rows build on each other and must keep their order. Ranged first replaces Melee as main,
    // then Magic as second; Endurance fills the empty third slot; Melee takes main back while
    // Ranged keeps second.
    const Case cases[] = {
        {"Ranged_c1", "... 1.. .2. ... ...",
         "\nRanged:\nThis measures your skill in ranged combat.\n\nMain priority\n\n----\n"},
        // Ranged also takes the second slot: it holds both.
        {"Ranged_c2", "... 12. ... ... ...",
         "\nRanged:\nThis measures your skill in ranged combat.\n\nMain priority\nSecondary priority\n\n----\n"},
        {"Endurance_c3", "... 12. ... ... ..3",
         "\nEndurance:\nLearn to deal with pain, wounds and exhaustion.\nEvery point increases your maximum health "
         "points by 8.\n\nTertiary priority\n\n----\n"},
        {"Melee_c1", "1.. .2. ... ... ..3",
         "\nMelee:\nThis measures your skill in close combat.\n\nMain priority\n\n----\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ASSERT_TRUE(click(c.cell));
        EXPECT_EQ(marks(), c.marks);
        EXPECT_EQ(help(), c.help + generalHelp);
    }
    // Read from the hero and not from the screen, to show that the clicks changed the priorities
    // themselves. Index 0 is main, 1 second and 2 third.
    const Experience& e = *hero->experience();
    EXPECT_EQ(e.priority(0), skillMelee);
    EXPECT_EQ(e.priority(1), skillRanged);
    EXPECT_EQ(e.priority(2), skillEndurance);
}

TEST_F(SkillsScreen, SkillButtonsShowHelpAndTheFourthColumnDoesNothing)
{
    struct Case {
        const char* cell;
        std::string help;
    };
    // Each priority a skill holds adds a line of its own before the rule. Stealth holds none, so
    // only the line breaks around that place remain.
    const Case cases[] = {
        {"Melee_t", "\nMelee:\nThis measures your skill in close combat.\n\nMain priority\n\n----\n"},
        {"Magic_t", "\nMagic:\nIncreases the efficiency of your spells.\n\nSecondary priority\n\n----\n"},
        {"Stealth_t",
         "\nStealth:\nMeasures your skill in sneaking past enemies, discovering traps, ...\n\n\n----\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ASSERT_TRUE(click(c.cell));
        EXPECT_EQ(help(), c.help + generalHelp);
        EXPECT_EQ(marks(), "1.. ... .2. ... ...");
    }
    // Must be a copy: help() returns a reference to the cell's text, which would otherwise be
    // compared with itself.
    const std::string before = help();
    // The result of click() is ignored, as it does not matter here whether the click is accepted,
    // only that text, marks and priorities stay the same.
    for (const char* n : {"Melee_c4", "Magic_c4", "talents"}) click(n);
    EXPECT_EQ(help(), before);
    EXPECT_EQ(marks(), "1.. ... .2. ... ...");
    EXPECT_EQ(hero->experience()->priority(2), skillNone);
    // Filling again puts the general text back.
    fillSkillsDialog(*hero, *d);
    EXPECT_EQ(help(), "\n" + generalHelp);
}

} // namespace
