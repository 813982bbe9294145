#pragma once
// The skills screen ("stats", the Talents tab of the quest log): each
// skill's value, which skill holds each of the three concentration
// priorities, and a help text for the skill last chosen. Every value is read
// from the hero's experience when the screen is filled; every click writes
// straight into it.
class Dialog;
struct DialogCell;
class Experience;
class Thing;

// The values, the priority marks and the general help text.
void fillSkillsDialog(Thing& hero, Dialog& dialog);
// The help text of skill (0: the general part only) into the cell.
void setSkillHelpText(int skill, DialogCell& cell, const Experience& experience);
// A click in "stats" other than "close": a skill's button shows its help, a
// priority cell ("_c1" to "_c3") gives that slot to the skill; the rest do
// nothing.
void refreshSkillsDialog(Thing& hero, DialogCell& clicked);
