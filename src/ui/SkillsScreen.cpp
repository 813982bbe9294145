/*
 * Fills the skills dialog from the hero's experience and applies clicks to it. Cells are found by
 * names built from the skill's name, such as "Melee" for the value, "Melee_t" for the help button
 * and "Melee_c1" to "Melee_c3" for the priorities. A click on a priority writes to the experience
 * first, then refills the whole dialog from it, so the cells hold no state of their own. The hero
 * must have an experience, since it is used without a test.
 */
#include "ui/SkillsScreen.h"

#include "core/ImageStore.h"
#include "entity/Experience.h"
#include "entity/Thing.h"
#include "ui/Dialog.h"

#include <string>

namespace {

// The name does double duty as the stem of the cell names, so changing it here breaks the link to
// the dialog's cells.
struct Skill {
    int number;
    const char* name;
};

// The order in which the screen is filled, and in which clicks on the
// priority cells are matched.
constexpr Skill fillOrder[5] = {
    {skillMelee, "Melee"}, {skillRanged, "Ranged"}, {skillMagic, "Magic"},
    {skillEndurance, "Endurance"}, {skillStealth, "Stealth"},
};
constexpr Skill clickOrder[5] = {
    {skillMelee, "Melee"}, {skillRanged, "Ranged"}, {skillMagic, "Magic"},
    {skillStealth, "Stealth"}, {skillEndurance, "Endurance"},
};
constexpr Skill helpButtons[5] = {
    {skillMelee, "Melee"}, {skillRanged, "Ranged"}, {skillEndurance, "Endurance"},
    {skillStealth, "Stealth"}, {skillMagic, "Magic"},
};

// A number without a case gives an empty paragraph, which leaves just the general text for skill
// 0.
std::string skillParagraph(int skill)
{
    switch (skill) {
    case skillMelee: return std::string("Melee:\n") + "This measures your skill in close combat.";
    case skillRanged: return std::string("Ranged:\n") + "This measures your skill in ranged combat.";
    case skillEndurance:
        return std::string("Endurance:\n") + "Learn to deal with pain, wounds and exhaustion.\n" +
               "Every point increases your maximum health points by 8.";
    case skillStealth:
        return std::string("Stealth:\n") + "Measures your skill in sneaking past enemies, discovering traps, ...";
    case skillMagic: return std::string("Magic:\n") + "Increases the efficiency of your spells.";
    default: return "";
    }
}

} // namespace

void fillSkillsDialog(Thing& hero, Dialog& d)
{
    const Experience& e = *hero.experience();
    const ImageHandle mark = loadImage("div/close.png");
    const int slots[3] = {e.priority(0), e.priority(1), e.priority(2)};
    for (const Skill& s : fillOrder) {
        const std::string name = s.name;
        if (DialogCell* value = d.findCell(name, 0)) value->setNumber(e.skill(unsigned(s.number)));
        // Cells count from 1 and slots from 0: "Magic_c2" gets the mark when slots[1] holds
        // skillMagic. The others get 0, which takes away an older mark.
        for (int c = 0; c < 3; ++c)
            if (DialogCell* cell = d.findCell(name + "_c" + std::to_string(c + 1), 0))
                cell->icon = slots[c] == s.number ? mark : 0;
    }
    if (DialogCell* text = d.findCell("text", 0)) setSkillHelpText(0, *text, e);
}

void setSkillHelpText(int skill, DialogCell& cell, const Experience& e)
{
    // Appended, not "\n" + ...: gcc 12 at -O3 warns wrongly of an overlap there.
    std::string text = "\n";
    text += skillParagraph(skill);
    if (skill != 0) {
        text += "\n\n";
        // Three separate tests, so a skill that held two slots would show both lines.
        if (e.priority(0) == skill) text += "Main priority\n";
        if (e.priority(1) == skill) text += "Secondary priority\n";
        if (e.priority(2) == skill) text += "Tertiary priority\n";
        text += "\n----\n";
    }
    text += "Skillpoints are automatically awarded for each new level.\n";
    text += "How many points a skill increases on level-up depends on the concentration priorities you set.\n\n";
    cell.setText(text);
}

void refreshSkillsDialog(Thing& hero, DialogCell& clicked)
{
    Experience& e = *hero.experience();
    Dialog* d = clicked.parent;
    if (!d) return;
    DialogCell* text = d->findCell("text", 0);
    for (const Skill& s : helpButtons)
        if (clicked.name == std::string(s.name) + "_t") {
            if (text) setSkillHelpText(s.number, *text, e);
            return;
        }
    for (const Skill& s : clickOrder)
        for (int c = 1; c <= 3; ++c) {
            // "Stealth_c3" matches at c = 3 and goes to setThirdPriority.
            if (clicked.name != std::string(s.name) + "_c" + std::to_string(c)) continue;
            if (c == 1) e.setMainPriority(s.number);
            else if (c == 2) e.setSecondPriority(s.number);
            else e.setThirdPriority(s.number);
            // Refilling puts the general help into "text", so the skill's own help has to be
            // written after it.
            fillSkillsDialog(hero, *d);
            if (text) setSkillHelpText(s.number, *text, e);
            return;
        }
}
