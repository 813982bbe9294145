// The fighting creatures of the factions and of the wild, the casters and
// magical beings, and the obelisks. Registered right after the people, in
// the game's own order. Every creature is of level 5.
#include "entity/EntityTypeTable.h"
#include "entity/TypePresets.h"
#include "entity/TypeRows.h"

namespace typerows {

namespace {

// The quick animals: half the usual delay between actions.
void quickBeast(EntityType* t)
{
    t->actionDelay = 50;
    applyBeastAttributes(t);
}

} // namespace

void registerCreatureTypes()
{
    TypeBuilderState& b = typeBuilderState();
    EntityType* t;

    b.currentOutfitGroup = 21;
    t = add(124, "Orc", "ork01.png");
    milestones(t, {11, 41, 12, 42, 13, 43});
    behaviours(t, {27, 10, 34, 37, 11, 15, 23, 30, 2});
    t = add(125, "Orc", "ork02.png");
    behavioursOf(t, 124);
    milestonesOf(t, 124);
    t = add(126, "Orc", "ork02.png");
    milestonesOf(t, 124);
    behavioursOf(t, 124);
    t = add(127, "Orc", "alphaork01.png");
    milestonesOf(t, 124);
    behavioursOf(t, 124);
    t = add(128, "Cyclop", "zyklop01.png");
    behavioursOf(t, 124);
    milestones(t, {11, 44, 12, 45, 13, 46});

    b.currentOutfitGroup = 2;
    t = add(135, "Apprentice", "zauberlehrling01.png");
    behaviours(t, {10, 38, 41, 40, 15, 23, 30, 2});
    milestones(t, {2, 47, 3, 48, 4, 49});
    for (int id : {136, 137}) {
        t = add(id, "Apprentice", "zauberlehrling02.png");
        milestonesOf(t, 135);
        behavioursOf(t, 135);
    }

    b.currentOutfitGroup = 22;
    t = addCoinFlip(130, "Mercenary", "soeldner01.png", "soeldner05.png");
    milestones(t, {2, 35, 3, 36, 4, 37});
    behaviours(t, {7, 27, 10, 34, 44, 11, 15, 23, 30, 2});
    t = add(131, "Mercenary", "soeldner04.png");
    milestonesOf(t, 130);
    behavioursOf(t, 130);
    t = addCoinFlip(132, "Mercenary", "soeldner02.png", "soeldner06.png");
    milestonesOf(t, 130);
    behavioursOf(t, 130);
    t = add(133, "Mercenary", "soeldner03.png");
    milestonesOf(t, 130);
    behavioursOf(t, 130);
    t = add(134, "Mercenary", "alphasoeldner01.png");
    milestonesOf(t, 130);
    behavioursOf(t, 130);

    b.currentOutfitGroup = 23;
    t = add(138, "Skeleton", "skelett01.png");
    milestones(t, {8, 38, 9, 39, 10, 40});
    behaviours(t, {65});
    addFighterBehaviours(t);
    t = add(139, "Skeleton", "skelett02.png");
    behavioursOf(t, 138);
    milestonesOf(t, 138);
    t = add(140, "Skeleton", "alphaskelett01.png");
    behavioursOf(t, 138);
    milestonesOf(t, 138);

    b.currentOutfitGroup = 2;
    t = add(141, "Mummy", "mumie02_fl.png");
    behaviours(t, {10, 35, 42, 11, 15, 23, 30, 2});
    milestonesOf(t, 138);
    add(142, "Mummy", "mumie02.png");

    b.currentOutfitGroup = 24;
    t = add(107, "Cultist", "kultist03.png");
    milestones(t, {2, 50, 3, 51, 4, 52});
    behaviours(t, {7, 66, 56, 10, 27, 11, 43, 36, 15, 23, 30, 30, 2});
    const struct { int id; const char* name; const char* file; } cult[] = {
        {108, "Cultist", "kultist04.png"},
        {109, "Cultist", "kultist05.png"},
        {116, "Cultpriest", "kultist02.png"},
        {117, "Cultpriest", "kultist01.png"},
    };
    for (const auto& c : cult) {
        t = add(c.id, c.name, c.file);
        milestonesOf(t, 107);
        behavioursOf(t, 107);
    }

    b.currentOutfitGroup = 2;
    add(106, "Bloodbush", "busch03.png");

    b.currentOutfitGroup = 8;
    t = add(110, "Enslaved", "frau01.png");
    addFighterBehaviours(t);
    milestones(t, {2, 53, 3, 54, 4, 55});
    const struct { int id; const char* file; } enslaved[] = {
        {111, "frau02.png"}, {112, "frau03.png"}, {113, "mann01.png"},
        {114, "mann02.png"}, {115, "alter_mann01.png"},
    };
    for (const auto& e : enslaved) {
        t = add(e.id, "Enslaved", e.file);
        addFighterBehaviours(t);
        milestonesOf(t, 110);
    }

    b.currentOutfitGroup = 2;
    t = add(118, "Enslaved Cow", "versklavte_kuh01_fl.png");
    addFighterBehaviours(t);
    milestonesOf(t, 110);
    add(119, "Enslaved Cow", "versklavte_kuh01.png");
    t = add(120, "Enslaved Cow", "versklavte_kuh02_fl.png");
    addFighterBehaviours(t);
    milestonesOf(t, 110);
    add(121, "Enslaved Cow", "versklavte_kuh02.png");

    b.currentOutfitGroup = 8;
    for (int i = 1; i <= 2; ++i) {
        t = add(121 + i, "Enslaved", numbered("zauberlehrling", i));
        behavioursOf(t, 135);
        milestonesOf(t, 110);
    }

    b.currentOutfitGroup = 16;
    for (int i = 1; i <= 3; ++i) {
        t = add(142 + i, "Pirat", numbered("pirat", i));
        addFighterBehaviours(t);
        if (i == 1)
            milestones(t, {2, 56, 3, 57, 4, 58});
        else
            milestonesOf(t, 143);
    }
    for (int i = 1; i <= 3; ++i) {
        t = add(145 + i, "Pirat", numbered("skelettpirat", i));
        addFighterBehaviours(t);
        if (i == 1)
            milestones(t, {2, 56, 3, 57, 4, 58});
        else
            milestonesOf(t, 146);
    }

    b.currentOutfitGroup = 2;
    t = add(63, "Sabertooth", "saebelzahntiger01_fl.png");
    quickBeast(t);
    addFighterBehaviours(t);
    milestones(t, {5, 17, 6, 18, 7, 19});
    t->soundCue = 39;
    add(64, "Sabertooth", "saebelzahntiger01.png");
    t = add(67, "Sabertooth", "alphasaebelzahntiger01_fl.png");
    quickBeast(t);
    addFighterBehaviours(t);
    milestonesOf(t, 63);
    t->soundCue = 61;
    add(68, "Sabertooth", "alphasaebelzahntiger01.png");

    t = add(61, "Wolf", "wolf04_fl.png");
    quickBeast(t);
    behaviours(t, {8, 10, 15, 23, 30, 30, 2});
    milestones(t, {5, 20, 6, 21, 7, 22});
    t->soundCue = 40;
    add(62, "Wolf", "wolf04.png");
    t = add(65, "Wolf", "alphawolf03_fl.png");
    quickBeast(t);
    behavioursOf(t, 61);
    milestonesOf(t, 61);
    t->soundCue = 61;
    add(66, "Wolf", "alphawolf03.png");
    t = add(69, "Wolf", "wolf06_fl.png");
    quickBeast(t);
    behavioursOf(t, 61);
    milestonesOf(t, 61);
    t->soundCue = 40;
    add(70, "Wolf", "wolf06.png");

    t = add(71, "Bat", "fledermaus03.png");
    quickBeast(t);
    behaviours(t, {9, 10, 15, 23, 30, 30, 2});
    milestones(t, {5, 23, 6, 24, 7, 25});
    t->soundCue = 41;
    t = add(72, "Bat", "fledermaus04.png");
    quickBeast(t);
    behavioursOf(t, 71);
    milestonesOf(t, 71);
    t->soundCue = 41;
    t = add(267, "Bat", "alphafledermaus01.png");
    quickBeast(t);
    behavioursOf(t, 71);
    milestonesOf(t, 71);
    t->soundCue = 61;

    // Ants: the first of each pair fights, the second only lends its image.
    const struct { int id; const char* stem; int cue; } ants[] = {
        {73, "ameiserot01", 43},
        {75, "ameisegelb01", 43},
        {77, "alphaameiserot01", 61},
        {79, "alphaameisegelb01", 61},
    };
    for (const auto& a : ants) {
        t = add(a.id, "Ant", std::string(a.stem) + "_fl.png");
        applyBeastAttributes(t);
        addFighterBehaviours(t);
        if (a.id == 73)
            milestones(t, {5, 26, 6, 27, 7, 28});
        else
            milestonesOf(t, 73);
        t->soundCue = a.cue;
        add(a.id + 1, "Ant", std::string(a.stem) + ".png");
    }

    t = add(84, "Snake", "snake01.png");
    applyBeastAttributes(t);
    behaviours(t, {27, 10, 16, 22, 22, 30, 1});
    milestones(t, {5, 29, 6, 30, 7, 31});
    t->soundCue = 44;
    for (int id : {85, 86}) {
        t = add(id, "Snake", "snake01.png");
        applyBeastAttributes(t);
        behavioursOf(t, 84);
        milestonesOf(t, 84);
        t->soundCue = 44;
    }
    t = add(81, "Bunny", "haeschen01.png");
    applyBeastAttributes(t);
    behaviours(t, {19, 58, 30, 2});
    t = add(83, "Bunny", "haeschen02.png");
    applyBeastAttributes(t);
    behaviours(t, {19, 58, 30, 2});
    const struct { int id; const char* stem; } cows[] = {{96, "kuh01"}, {98, "kuh02"}, {100, "stier02"}};
    for (const auto& c : cows) {
        addCattleBehaviours(add(c.id, "Cow", std::string(c.stem) + "_fl.png"));
        add(c.id + 1, "Cow", std::string(c.stem) + ".png");
    }

    b.currentOutfitGroup = 15;
    for (int i = 1; i <= 3; ++i) {
        t = add(86 + i, "Goblin", numbered("goblin", i));
        addSoldierBehaviours(t);
        if (i == 1)
            milestones(t, {11, 32, 12, 33, 13, 34});
        else
            milestonesOf(t, 87);
    }

    b.currentOutfitGroup = 20;
    t = add(90, "Tentaclemonster", "tentakelmonster01.png");
    applyTentacleMonsterAttributes(t);
    behaviours(t, {10, 55, 23});
    t->soundCue = 42;
    milestonesOf(t, 87);
    add(91, "Tentaclemonster", "tentakelmonster02.png");
    add(92, "Tentaclemonster", "tentakelmonster03.png");

    b.currentOutfitGroup = 2;
    t = add(104, "Mage", "zauberer10.png");
    attack(t, 0, 5);
    attack(t, 12, 5);
    defence(t, 12, 7);
    defence(t, 0, 15);
    behaviours(t, {69, 10, 38, 41, 34, 43, 40, 23, 30, 2});
    milestonesOf(t, 135);
    t = add(103, "Shaman", "orkschamane01.png");
    attack(t, 0, 8);
    attack(t, 1, 8);
    defence(t, 12, 7);
    defence(t, 0, 15);
    behaviours(t, {10, 34, 37, 40, 11, 15, 23, 30, 2});
    milestonesOf(t, 124);
    t = add(102, "Necromancer", "nekromantin02.png");
    attack(t, 0, 2);
    attack(t, 12, 9);
    attack(t, 13, 7);
    defence(t, 12, 7);
    defence(t, 0, 15);
    behaviours(t, {67, 50, 10, 35, 36, 21, 1});
    milestonesOf(t, 135);
    t = add(105, "Bloodtree", "blutbaum02.png");
    behaviours(t, {60});
    milestonesOf(t, 135);
    variant(t, "blutbaum02.png");
    for (int i = 1; i <= 5; ++i) variant(t, numbered("blutbaumteil", i));
    t = add(187, "Elemental", "feuer_elementar06.png");
    applyFireAttributes(t);
    behaviours(t, {63, 10, 15, 21, 30, 30, 1});
    t = add(188, "GHOST", "geist01.png");
    applySpiritAttributes(t);
    behaviours(t, {63, 10, 15, 21, 30, 30, 1});
    t = add(193, "Ice elemental", "eiswesen01.png");
    applyIceAttributes(t);
    behaviours(t, {48, 10, 15, 42, 23, 2});
    milestones(t, {14, 59, 15, 60, 16, 61});
    t = add(194, "Ice elemental", "eis_elementar02.png");
    applyIceAttributes(t);
    behavioursOf(t, 193);
    milestonesOf(t, 193);
    t = add(191, "Fire elemental", "feuer_elementar03.png");
    applyFireAttributes(t);
    behaviours(t, {51, 10, 37, 37, 37, 23, 30, 30, 2});
    milestones(t, {14, 62, 15, 63, 16, 64});
    t = add(192, "Fire elemental", "feuer_elementar05.png");
    applyFireAttributes(t);
    milestonesOf(t, 191);
    behavioursOf(t, 191);
    t = add(195, "Earth elemental", "erd_elementar01.png");
    applyEarthAttributes(t);
    milestones(t, {14, 65, 15, 66, 16, 67});
    behaviours(t, {10, 45, 15, 23, 30, 30, 2});
    t = add(196, "Earth elemental", "erd_elementar02.png");
    applyEarthAttributes(t);
    milestonesOf(t, 195);
    behavioursOf(t, 195);
    t = add(189, "Ghost", "geist01.png");
    applySpiritAttributes(t);
    milestones(t, {14, 68, 15, 69, 16, 70});
    behaviours(t, {10, 15, 23, 47});
    t = add(190, "Ghost", "geist03.png");
    applySpiritAttributes(t);
    behavioursOf(t, 189);
    milestonesOf(t, 189);
    t = add(201, "Demon", "daemon03.png");
    applySpiritAttributes(t);
    behaviours(t, {43, 10, 49, 23, 2});
    milestonesOf(t, 189);
    t = add(202, "Demon", "daemon04.png");
    applySpiritAttributes(t);
    behavioursOf(t, 201);
    milestonesOf(t, 189);
    t = add(197, "Golem", "golem01.png");
    applyEarthAttributes(t);
    behaviours(t, {10, 44, 44, 30, 15, 23, 2});
    milestonesOf(t, 195);
    t = add(198, "Golem", "golem04.png");
    applyEarthAttributes(t);
    behavioursOf(t, 197);
    milestonesOf(t, 195);
    t = add(199, "Armor", "belebte_ruestung01.png");
    applyAnimatedArmourAttributes(t);
    behaviours(t, {7, 10, 44, 36, 15, 23, 2});
    milestonesOf(t, 189);
    t = add(200, "Armor", "belebte_ruestung02.png");
    applyAnimatedArmourAttributes(t);
    behavioursOf(t, 199);
    milestonesOf(t, 189);
    t = add(268, "Armor", "alphaarmor01.png");
    applyAnimatedArmourAttributes(t);
    behaviours(t, {7, 70, 10, 44, 34, 34, 30, 15, 23});
    milestonesOf(t, 189);
    variant(t, "alphaarmor01_spell01.png");
    variant(t, "alphaarmor01_spell02.png");
    t = add(219, "Firedemon", "feuer_elementar07.png");
    applyFireAttributes(t);
    behaviours(t, {10, 57, 16, 23});
    milestonesOf(t, 191);
    t->soundCue = 60;
    t = add(211, "Wyrm", "wurm01.png");
    applyBeastAttributes(t);
    milestonesOf(t, 191);
    behaviours(t, {10, 53, 23});
    behaviours(add(212, "Wyrm", "wurm02.png"), {54});
    behaviours(add(213, "Wyrm", "wurm03.png"), {54});
    t = add(214, "Hydra", "balaur02.png");
    applyBeastAttributes(t);
    behaviours(t, {10, 52, 23});
    milestonesOf(t, 191);
    behaviours(add(218, "Hydra", "balaur01.png"), {54});
    add(215, "Hydra", "balaur03.png");
    add(216, "Hydra", "balaur04.png");
    add(217, "Hydra", "balaur05.png");

    setFolder("dinge/");
    talks(add(203, "Obelisk", "obelisk03.png"));
    for (int id = 204; id <= 207; ++id) talks(add(id, "Obelisk", "obelisk01.png"));
    add(208, "Obelisk", "obelisk01.png");
    add(209, "Obelisk", "obelisk_kaputt_01.png");
    add(210, "Obelisk", "obelisk_kaputt_03.png");
}

} // namespace typerows
