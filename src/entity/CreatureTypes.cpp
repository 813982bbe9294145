// The fighting creatures of the factions and of the wild, the casters and
// magical beings, and the obelisks. Registered right after the people, in
// the game's own order. Every creature is of level 5.
#include "entity/EntityTypeTable.h"
#include "entity/TypePresets.h"
#include "entity/TypeRows.h"

namespace typerows {

using B = BehaviourCode;

namespace {

// The quick animals: half the usual delay between actions.
void quickBeast(EntityType* t)
{
    t->actionDelay = 50;
    applyBeastAttributes(t);
}

} // namespace

// One straight run of rows in which t points at the row being filled. The outfit group is builder
// state: an assignment stands until the next one, so moving a row across such a line changes its
// group. Rows that borrow lists name the lender by id, and each lender is registered above its
// borrowers; keep that order when moving rows.
void registerCreatureTypes()
{
    TypeBuilderState& b = typeBuilderState();
    EntityType* t;

    b.currentOutfitGroup = outfitOrc;
    t = add(124, "Orc", "ork01.png");
    milestones(t, {11, 41, 12, 42, 13, 43});
    behaviours(t, {B::callForHelp, B::strikeAdjacent, B::castHoldOrBolt, B::castFlamegrip, B::shootWithBow,
                   B::chaseThroughWays, B::watchNearPost, B::standStillHalf, B::keepNearGroup});
    // 124 is the model of the orc group: the three other orcs borrow both of its lists and differ
    // in id and picture alone.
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
    // The cyclop acts like an orc but has milestones of its own: 11, 12 and 13 as for the orcs,
    // paired with 44, 45 and 46 in place of 41, 42 and 43.
    milestones(t, {11, 44, 12, 45, 13, 46});

    // Without this reset the apprentices would be registered while the orc group is still set.
    b.currentOutfitGroup = outfitNone;
    t = add(135, "Apprentice", "zauberlehrling01.png");
    behaviours(t, {B::strikeAdjacent, B::castLightning, B::castStun, B::castElemental, B::chaseThroughWays,
                   B::watchNearPost, B::standStillHalf, B::keepNearGroup});
    milestones(t, {2, 47, 3, 48, 4, 49});
    for (int id : {136, 137}) {
        t = add(id, "Apprentice", "zauberlehrling02.png");
        milestonesOf(t, 135);
        behavioursOf(t, 135);
    }

    b.currentOutfitGroup = outfitMercenary;
    // 130 is the model for the other mercenaries. It and 132 are registered with two pictures
    // each, the rest with one.
    t = addCoinFlip(130, "Mercenary", "soeldner01.png", "soeldner05.png");
    milestones(t, {2, 35, 3, 36, 4, 37});
    behaviours(t, {B::stepAwayHurt, B::callForHelp, B::strikeAdjacent, B::castHoldOrBolt, B::castBlast, B::shootWithBow,
                   B::chaseThroughWays, B::watchNearPost, B::standStillHalf, B::keepNearGroup});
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

    b.currentOutfitGroup = outfitSkeleton;
    t = add(138, "Skeleton", "skelett01.png");
    milestones(t, {8, 38, 9, 39, 10, 40});
    behaviours(t, {B::skeletonCrumble});
    // Comes after the skeleton's own entry, so that crumbling stands ahead of the general fighter
    // behaviours. 139 and 140 borrow from 138 further down, when both parts are in place.
    addFighterBehaviours(t);
    t = add(139, "Skeleton", "skelett02.png");
    behavioursOf(t, 138);
    milestonesOf(t, 138);
    t = add(140, "Skeleton", "alphaskelett01.png");
    behavioursOf(t, 138);
    milestonesOf(t, 138);

    b.currentOutfitGroup = outfitNone;
    t = add(141, "Mummy", "mumie02_fl.png");
    behaviours(t, {B::strikeAdjacent, B::castDrain, B::castSlow, B::shootWithBow, B::chaseThroughWays, B::watchNearPost,
                   B::standStillHalf, B::keepNearGroup});
    // The mummy fights by its own list but shares the milestones of skeleton 138, though it stands
    // outside the skeleton outfit group.
    milestonesOf(t, 138);
    // No behaviours and no milestones: of the two mummies just 141 acts. The same split returns
    // with the enslaved cows, the big cats, the wolves and the cattle, where the row with the _fl
    // picture is the acting one.
    add(142, "Mummy", "mumie02.png");

    b.currentOutfitGroup = outfitCultist;
    t = add(107, "Cultist", "kultist03.png");
    milestones(t, {2, 50, 3, 51, 4, 52});
    // standStillHalf is in this list twice, and other lists below repeat entries as well. A list
    // is a sequence and not a set, so folding the repeats together would change it.
    behaviours(t, {B::stepAwayHurt, B::cultistLines, B::cultistEnslave, B::strikeAdjacent, B::callForHelp,
                   B::shootWithBow, B::castDarkcloud, B::castMagicbolt, B::chaseThroughWays, B::watchNearPost,
                   B::standStillHalf, B::standStillHalf, B::keepNearGroup});
    // The ids jump from 109 to 116, hence a table and not a counted loop. Cultists and cultpriests
    // differ in name and picture; both lists come from 107.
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

    b.currentOutfitGroup = outfitNone;
    // A bare row: the bush gets a name and a picture but no behaviours, milestones or attributes
    // here.
    add(106, "Bloodbush", "busch03.png");

    b.currentOutfitGroup = outfitEnslaved;
    t = add(110, "Enslaved", "frau01.png");
    addFighterBehaviours(t);
    milestones(t, {2, 53, 3, 54, 4, 55});
    const struct { int id; const char* file; } enslaved[] = {
        {111, "frau02.png"}, {112, "frau03.png"}, {113, "mann01.png"},
        {114, "mann02.png"}, {115, "alter_mann01.png"},
    };
    for (const auto& e : enslaved) {
        t = add(e.id, "Enslaved", e.file);
        // The fighter behaviours are added to each row afresh and not borrowed from 110, so an
        // extra behaviour given to 110 would not reach these five. The milestones are borrowed.
        addFighterBehaviours(t);
        milestonesOf(t, 110);
    }

    // The cows leave the outfit group of the enslaved people but still share the milestones of
    // 110.
    b.currentOutfitGroup = outfitNone;
    t = add(118, "Enslaved Cow", "versklavte_kuh01_fl.png");
    addFighterBehaviours(t);
    milestonesOf(t, 110);
    add(119, "Enslaved Cow", "versklavte_kuh01.png");
    t = add(120, "Enslaved Cow", "versklavte_kuh02_fl.png");
    addFighterBehaviours(t);
    milestonesOf(t, 110);
    add(121, "Enslaved Cow", "versklavte_kuh02.png");

    b.currentOutfitGroup = outfitEnslaved;
    for (int i = 1; i <= 2; ++i) {
        // Ids 122 and 123. An enslaved apprentice draws on two models: it acts like apprentice
        // 135, spells included, and has the milestones of the enslaved, 110.
        t = add(121 + i, "Enslaved", numbered("zauberlehrling", i));
        behavioursOf(t, 135);
        milestonesOf(t, 110);
    }

    b.currentOutfitGroup = outfitPirate;
    for (int i = 1; i <= 3; ++i) {
        // Ids 143 to 145. The first pass writes the milestones out, and the later ones borrow them
        // from 143, which therefore has to come first.
        t = add(142 + i, "Pirat", numbered("pirat", i));
        addFighterBehaviours(t);
        if (i == 1)
            milestones(t, {2, 56, 3, 57, 4, 58});
        else
            milestonesOf(t, 143);
    }
    for (int i = 1; i <= 3; ++i) {
        // Ids 146 to 148. This loop has its own model, 146, with the same six numbers as 143; a
        // change to the milestones of all pirates has to be made in both loops.
        t = add(145 + i, "Pirat", numbered("skelettpirat", i));
        addFighterBehaviours(t);
        if (i == 1)
            milestones(t, {2, 56, 3, 57, 4, 58});
        else
            milestonesOf(t, 146);
    }

    b.currentOutfitGroup = outfitNone;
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
    // Cue 61 is shared by the beasts with alpha pictures, whatever their kind: this one, wolf 65,
    // bat 267 and ants 77 and 79. The others use the cue of their kind, such as 39 for sabertooth
    // 63.
    t->soundCue = 61;
    add(68, "Sabertooth", "alphasaebelzahntiger01.png");

    t = add(61, "Wolf", "wolf04_fl.png");
    quickBeast(t);
    // Wolves have a list of their own in place of the fighter behaviours, starting with a step
    // toward the attacker. 65 and 69 borrow it, so a change here reaches all three acting wolves.
    behaviours(t, {B::stepTowardAttacker, B::strikeAdjacent, B::chaseThroughWays, B::watchNearPost, B::standStillHalf,
                   B::standStillHalf, B::keepNearGroup});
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

    // Bats have no picture-only partners: 71, 72 and 267 are all full, acting rows. 267 stands
    // here with its kind although its id is far from the others.
    t = add(71, "Bat", "fledermaus03.png");
    quickBeast(t);
    behaviours(t, {B::flyTowardAttacker, B::strikeAdjacent, B::chaseThroughWays, B::watchNearPost, B::standStillHalf,
                   B::standStillHalf, B::keepNearGroup});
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
        // The stem becomes a std::string first, since two C strings cannot be joined with +.
        t = add(a.id, "Ant", std::string(a.stem) + "_fl.png");
        applyBeastAttributes(t);
        addFighterBehaviours(t);
        // 73 is the first entry of the table and the lender for the other three, so it must stay
        // at the top.
        if (a.id == 73)
            milestones(t, {5, 26, 6, 27, 7, 28});
        else
            milestonesOf(t, 73);
        t->soundCue = a.cue;
        // The partner takes the next id: 73 is followed by 74, 75 by 76, and so on up to 80. The
        // ids in the table therefore have to stay two apart.
        add(a.id + 1, "Ant", std::string(a.stem) + ".png");
    }

    t = add(84, "Snake", "snake01.png");
    applyBeastAttributes(t);
    behaviours(t, {B::callForHelp, B::strikeAdjacent, B::chaseOnLevel, B::snakeNotice, B::snakeNotice,
                   B::standStillHalf, B::wander});
    milestones(t, {5, 29, 6, 30, 7, 31});
    t->soundCue = 44;
    // 85 and 86 repeat 84 in full, picture and sound cue included; just the id tells the three
    // snakes apart.
    for (int id : {85, 86}) {
        t = add(id, "Snake", "snake01.png");
        applyBeastAttributes(t);
        behavioursOf(t, 84);
        milestonesOf(t, 84);
        t->soundCue = 44;
    }
    t = add(81, "Bunny", "haeschen01.png");
    applyBeastAttributes(t);
    behaviours(t, {B::flee, B::bunnyEat, B::standStillHalf, B::keepNearGroup});
    t = add(83, "Bunny", "haeschen02.png");
    applyBeastAttributes(t);
    // Written out again and not borrowed from 81, so a change to the bunnies' behaviour has to be
    // made in both places. Neither bunny gets milestones or a sound cue.
    behaviours(t, {B::flee, B::bunnyEat, B::standStillHalf, B::keepNearGroup});
    const struct { int id; const char* stem; } cows[] = {{96, "kuh01"}, {98, "kuh02"}, {100, "stier02"}};
    for (const auto& c : cows) {
        // add hands back the new row, which goes straight into the helper without passing through
        // t. Ids 96, 98 and 100 get the cattle behaviours; 97, 99 and 101 are the pictures beside
        // them.
        addCattleBehaviours(add(c.id, "Cow", std::string(c.stem) + "_fl.png"));
        add(c.id + 1, "Cow", std::string(c.stem) + ".png");
    }

    b.currentOutfitGroup = outfitGoblin;
    for (int i = 1; i <= 3; ++i) {
        // Ids 87 to 89. The milestones of 87 serve the tentacle monster below as well as the other
        // two goblins.
        t = add(86 + i, "Goblin", numbered("goblin", i));
        addSoldierBehaviours(t);
        if (i == 1)
            milestones(t, {11, 32, 12, 33, 13, 34});
        else
            milestonesOf(t, 87);
    }

    b.currentOutfitGroup = outfitTentacle;
    t = add(90, "Tentaclemonster", "tentakelmonster01.png");
    applyTentacleMonsterAttributes(t);
    behaviours(t, {B::strikeAdjacent, B::tentacleLunge, B::watchNearPost});
    t->soundCue = 42;
    milestonesOf(t, 87);
    // 91 and 92 add two more pictures without behaviours; of the three tentacle rows just 90 acts.
    add(91, "Tentaclemonster", "tentakelmonster02.png");
    add(92, "Tentaclemonster", "tentakelmonster03.png");

    b.currentOutfitGroup = outfitNone;
    // The mage, the shaman and the necromancer make the same two defence calls and differ in their
    // attack calls. Each borrows the milestones of an earlier kind: apprentice 135 for the mage
    // and the necromancer, orc 124 for the shaman.
    t = add(104, "Mage", "zauberer10.png");
    attack(t, 0, 5);
    attack(t, 12, 5);
    defence(t, 12, 7);
    defence(t, 0, 15);
    behaviours(t, {B::mageLines, B::strikeAdjacent, B::castLightning, B::castStun, B::castHoldOrBolt, B::castDarkcloud,
                   B::castElemental, B::watchNearPost, B::standStillHalf, B::keepNearGroup});
    milestonesOf(t, 135);
    t = add(103, "Shaman", "orkschamane01.png");
    attack(t, 0, 8);
    attack(t, 1, 8);
    defence(t, 12, 7);
    defence(t, 0, 15);
    behaviours(t, {B::strikeAdjacent, B::castHoldOrBolt, B::castFlamegrip, B::castElemental, B::shootWithBow,
                   B::chaseThroughWays, B::watchNearPost, B::standStillHalf, B::keepNearGroup});
    milestonesOf(t, 124);
    t = add(102, "Necromancer", "nekromantin02.png");
    attack(t, 0, 2);
    attack(t, 12, 9);
    attack(t, 13, 7);
    defence(t, 12, 7);
    defence(t, 0, 15);
    behaviours(t, {B::necromancerLines, B::necromancerSummon, B::strikeAdjacent, B::castDrain, B::castMagicbolt,
                   B::watch, B::wander});
    milestonesOf(t, 135);
    t = add(105, "Bloodtree", "blutbaum02.png");
    behaviours(t, {B::bloodtree});
    milestonesOf(t, 135);
    // The tree's own picture is registered again as its first variant, and the five part pictures
    // follow it, which makes six variants in this order.
    variant(t, "blutbaum02.png");
    for (int i = 1; i <= 5; ++i) variant(t, numbered("blutbaumteil", i));
    t = add(187, "Elemental", "feuer_elementar06.png");
    applyFireAttributes(t);
    // Both summoned beings, 187 and 188, have summonedVanish at the head of their list and get no
    // milestones. The two lists are equal but written out separately.
    behaviours(t, {B::summonedVanish, B::strikeAdjacent, B::chaseThroughWays, B::watch, B::standStillHalf,
                   B::standStillHalf, B::wander});
    t = add(188, "GHOST", "geist01.png");
    applySpiritAttributes(t);
    behaviours(t, {B::summonedVanish, B::strikeAdjacent, B::chaseThroughWays, B::watch, B::standStillHalf,
                   B::standStillHalf, B::wander});
    t = add(193, "Ice elemental", "eiswesen01.png");
    applyIceAttributes(t);
    behaviours(t, {B::iceElementalJump, B::strikeAdjacent, B::chaseThroughWays, B::castSlow, B::watchNearPost,
                   B::keepNearGroup});
    milestones(t, {14, 59, 15, 60, 16, 61});
    t = add(194, "Ice elemental", "eis_elementar02.png");
    applyIceAttributes(t);
    behavioursOf(t, 193);
    milestonesOf(t, 193);
    t = add(191, "Fire elemental", "feuer_elementar03.png");
    applyFireAttributes(t);
    // castFlamegrip fills three places of the list; 192 borrows it with the repeats.
    behaviours(t, {B::fireElementalDrain, B::strikeAdjacent, B::castFlamegrip, B::castFlamegrip, B::castFlamegrip,
                   B::watchNearPost, B::standStillHalf, B::standStillHalf, B::keepNearGroup});
    milestones(t, {14, 62, 15, 63, 16, 64});
    t = add(192, "Fire elemental", "feuer_elementar05.png");
    applyFireAttributes(t);
    milestonesOf(t, 191);
    behavioursOf(t, 191);
    t = add(195, "Earth elemental", "erd_elementar01.png");
    applyEarthAttributes(t);
    milestones(t, {14, 65, 15, 66, 16, 67});
    behaviours(t, {B::strikeAdjacent, B::earthElementalCast, B::chaseThroughWays, B::watchNearPost, B::standStillHalf,
                   B::standStillHalf, B::keepNearGroup});
    t = add(196, "Earth elemental", "erd_elementar02.png");
    applyEarthAttributes(t);
    milestonesOf(t, 195);
    behavioursOf(t, 195);
    // Shows the same picture as summoned ghost 188 but does not vanish, and has milestones. Those
    // milestones also serve the demons and the three armors below, so this row has to stay above
    // them.
    t = add(189, "Ghost", "geist01.png");
    applySpiritAttributes(t);
    milestones(t, {14, 68, 15, 69, 16, 70});
    behaviours(t, {B::strikeAdjacent, B::chaseThroughWays, B::watchNearPost, B::ghostWalk});
    t = add(190, "Ghost", "geist03.png");
    applySpiritAttributes(t);
    behavioursOf(t, 189);
    milestonesOf(t, 189);
    t = add(201, "Demon", "daemon03.png");
    applySpiritAttributes(t);
    behaviours(t, {B::castDarkcloud, B::strikeAdjacent, B::demonComeNear, B::watchNearPost, B::keepNearGroup});
    milestonesOf(t, 189);
    t = add(202, "Demon", "daemon04.png");
    applySpiritAttributes(t);
    behavioursOf(t, 201);
    milestonesOf(t, 189);
    // Golems take both their attributes and their milestones from the earth elementals, but have a
    // list of their own in which castBlast stands twice.
    t = add(197, "Golem", "golem01.png");
    applyEarthAttributes(t);
    behaviours(t, {B::strikeAdjacent, B::castBlast, B::castBlast, B::standStillHalf, B::chaseThroughWays,
                   B::watchNearPost, B::keepNearGroup});
    milestonesOf(t, 195);
    t = add(198, "Golem", "golem04.png");
    applyEarthAttributes(t);
    behavioursOf(t, 197);
    milestonesOf(t, 195);
    t = add(199, "Armor", "belebte_ruestung01.png");
    applyAnimatedArmourAttributes(t);
    behaviours(t, {B::stepAwayHurt, B::strikeAdjacent, B::castBlast, B::castMagicbolt, B::chaseThroughWays,
                   B::watchNearPost, B::keepNearGroup});
    milestonesOf(t, 189);
    t = add(200, "Armor", "belebte_ruestung02.png");
    applyAnimatedArmourAttributes(t);
    behavioursOf(t, 199);
    milestonesOf(t, 189);
    t = add(268, "Armor", "alphaarmor01.png");
    applyAnimatedArmourAttributes(t);
    // This armor does not borrow the list of 199: it can heal and uses castHoldOrBolt where the
    // other two have castMagicbolt.
    behaviours(t, {B::stepAwayHurt, B::armourHeal, B::strikeAdjacent, B::castBlast, B::castHoldOrBolt,
                   B::castHoldOrBolt, B::standStillHalf, B::chaseThroughWays, B::watchNearPost});
    milestonesOf(t, 189);
    // Two spell pictures as variants. Unlike the bloodtree, the armor does not list its base
    // picture among them.
    variant(t, "alphaarmor01_spell01.png");
    variant(t, "alphaarmor01_spell02.png");
    t = add(219, "Firedemon", "feuer_elementar07.png");
    applyFireAttributes(t);
    behaviours(t, {B::strikeAdjacent, B::castFiredemonFlamegrip, B::chaseOnLevel, B::watchNearPost});
    milestonesOf(t, 191);
    // The one sound cue set from the mage onward; the other rows of that stretch are left with
    // whatever add gives them.
    t->soundCue = 60;
    t = add(211, "Wyrm", "wurm01.png");
    applyBeastAttributes(t);
    milestonesOf(t, 191);
    behaviours(t, {B::strikeAdjacent, B::castWyrmSpells, B::watchNearPost});
    // 212 and 213 are body parts, and vanishing is all they do; the fighting is left to 211. Hydra
    // 214 has such a part in 218, while 215 to 217 are plain pictures.
    behaviours(add(212, "Wyrm", "wurm02.png"), {B::bodyPartVanish});
    behaviours(add(213, "Wyrm", "wurm03.png"), {B::bodyPartVanish});
    t = add(214, "Hydra", "balaur02.png");
    applyBeastAttributes(t);
    behaviours(t, {B::strikeAdjacent, B::castFlamegripOrDrain, B::watchNearPost});
    milestonesOf(t, 191);
    behaviours(add(218, "Hydra", "balaur01.png"), {B::bodyPartVanish});
    add(215, "Hydra", "balaur03.png");
    add(216, "Hydra", "balaur04.png");
    add(217, "Hydra", "balaur05.png");

    // The obelisk pictures lie in another folder than the creatures above. This setting too
    // outlasts the block, so a creature row added below it would look for its picture here.
    setFolder("dinge/");
    talks(add(203, "Obelisk", "obelisk03.png"));
    for (int id = 204; id <= 207; ++id) talks(add(id, "Obelisk", "obelisk01.png"));
    // Shows the same picture as 204 to 207 but does not talk, and neither do the two rows after
    // it.
    add(208, "Obelisk", "obelisk01.png");
    add(209, "Obelisk", "obelisk_kaputt_01.png");
    add(210, "Obelisk", "obelisk_kaputt_03.png");
}

} // namespace typerows
