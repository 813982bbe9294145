// The people of the table: the hero and the avatars, townsfolk, guards,
// merchants, refugees, witches, amazons, peasants, fairies, mermaids, the
// folk of the underworld and the east, the sultan's court, advisors and
// knights. Rows are registered in this order; it is the order of the game's
// own table and other code copies lists from earlier rows.
#include "entity/EntityTypeTable.h"
#include "entity/TypePresets.h"
#include "entity/TypeRows.h"

namespace typerows {

using B = BehaviourCode;

// The builder's current values are sticky: kind, category, outfit group and carriable hold for the
// rows added after them until they are set again. Moving a row across one of the outfit
// assignments below therefore changes what its creatures carry, besides changing the row order.
void registerPersonTypes()
{
    TypeBuilderState& b = typeBuilderState();
    EntityType* t;

    setFolder("personen/");
    b.currentTypeKind = 2;
    b.currentTypeCategory = 0;
    // outfitNone makes outfitCreature return before any item is made, whatever rules the type has
    // of its own.
    b.currentOutfitGroup = outfitNone;
    b.currentCarriable = 0;

    add(2, "Hero", "heroine01.png");
    // The two loops fill 523 to 531 and 532 to 540, nine pictures each, with no gap or overlap.
    for (int i = 1; i <= 9; ++i) add(522 + i, "Hero", numbered("heroine", i));
    for (int i = 1; i <= 9; ++i) add(531 + i, "Hero", numbered("hero", i));
    add(3, "Teacher", "zauberer_tot02.png");
    t = add(165, "Hermit", "eremit01.png");
    addAdvisorBehaviours(t);
    talks(t);
    t = add(4, "Kobold", "kobold01.png");
    behaviours(t, {B::kobold});
    talks(t);
    t = add(220, "Rhenya", "zauberer_tot02.png");
    talks(t);
    // Women take ids 5 to 10 and men 11 to 15; 16 and 17 follow singly because their pictures
    // belong to another series.
    for (int i = 1; i <= 6; ++i) {
        t = add(4 + i, "Woman", numbered("frau", i));
        talks(t);
        addTownsfolkBehaviours(t);
    }
    for (int i = 1; i <= 5; ++i) {
        t = add(10 + i, "Man", numbered("mann", i));
        talks(t);
        addTownsfolkBehaviours(t);
    }
    t = add(16, "Man", "alter_mann04.png");
    talks(t);
    addTownsfolkBehaviours(t);
    t = add(17, "Man", "alter_mann02.png");
    talks(t);
    addTownsfolkBehaviours(t);

    b.currentOutfitGroup = outfitGuard;
    const struct { int id; const char* file; } guards[] = {
        {22, "landoffizier01.png"},   {23, "landwaechter01.png"},   {24, "landwaechter02.png"},
        {25, "landwaechter03.png"},   {26, "stadtoffizier01.png"},  {27, "stadtwaechter01.png"},
        {28, "stadtwaechter02.png"},  {29, "stadtwaechter03.png"},
    };
    for (const auto& g : guards) {
        t = add(g.id, "Guard", g.file);
        talksShared(t, SharedScript::guards);
        addGuardBehaviours(t);
    }

    b.currentOutfitGroup = outfitTrader;
    addTownsfolkBehaviours(add(18, "Merchant", "haendler01.png"));

    // outfitByType is 0 and matches no group case, so these three fall through to the rules that
    // look at the type; a type with none there ends with the common kit.
    b.currentOutfitGroup = outfitByType;
    addTownsfolkBehaviours(add(19, "Merchant", "haendler04.png"));
    addTownsfolkBehaviours(add(20, "Merchant", "haendler06.png"));
    addTownsfolkBehaviours(add(21, "Merchant", "haendler03.png"));

    b.currentOutfitGroup = outfitNone;
    talks(add(39, "Scout", "scout01.png"));
    talks(add(30, "Beggar", "sandler01.png"));
    t = add(31, "Refugee", "fluechtling01.png");
    talks(t);
    behaviours(t, {B::strikeAdjacent, B::watch, B::refugeeJoinCity, B::refugeeFollowHero});
    t = add(32, "Refugee", "fluechtling02.png");
    talks(t);
    // Takes the behaviours from the row of 31, which therefore has to be registered first.
    behavioursOf(t, 31);
    for (int i = 3; i <= 7; ++i) {
        t = add(30 + i, "Refugee", numbered("fluechtling", i));
        talks(t);
        addTownsfolkBehaviours(t);
    }

    b.currentOutfitGroup = outfitMiner;
    t = add(41, "Miner", "mann05.png");
    talks(t);
    addTownsfolkBehaviours(t);
    t = add(42, "Miner", "alter_mann03.png");
    talks(t);
    addTownsfolkBehaviours(t);

    b.currentOutfitGroup = outfitSailor;
    t = add(43, "Sailor", "mann10.png");
    talks(t);
    addTownsfolkBehaviours(t);

    b.currentOutfitGroup = outfitWitch;
    t = add(58, "Witch", "hexe01.png");
    talksShared(t, SharedScript::witches);
    addTownsfolkBehaviours(t);
    t = add(59, "Witch", "hexe02.png");
    talksShared(t, SharedScript::witches);
    addTownsfolkBehaviours(t);
    // Has the kit group of the two witches above, but a behaviour list of its own and talks in
    // place of their shared script.
    t = add(60, "Antare the Witch", "hexe03.png");
    behaviours(t, {B::witchGoIntoCity, B::strikeAdjacent, B::standStillHalf, B::standStillHalf, B::keepNearGroup});
    talks(t);

    b.currentOutfitGroup = outfitAmazon;
    for (int i = 1; i <= 3; ++i) {
        t = add(44 + i, "Amazone", numbered("amazone", i));
        talks(t);
        addGuardBehaviours(t);
    }

    b.currentOutfitGroup = outfitAmazonTrader;
    addTownsfolkBehaviours(add(48, "Amazone", "amazone05.png"));

    b.currentOutfitGroup = outfitNone;
    // A table and not a numbered loop, since the ids rise while the picture numbers fall from 5 to
    // 2.
    const struct { int id; const char* file; } peasants[] = {
        {49, "bauer05.png"}, {50, "bauer04.png"}, {51, "bauer03.png"}, {52, "bauer02.png"},
    };
    for (const auto& p : peasants) {
        t = add(p.id, "Peasant", p.file);
        talks(t);
        addGuardBehaviours(t);
    }
    talks(add(153, "Xaschi", "fee07.png"));
    // Kept in registration order, not by id: 152 comes before 149 to 151. Sorting the list would
    // change the table's order.
    const struct { int id; const char* file; } fairies[] = {
        {152, "fee10.png"}, {149, "fee06.png"}, {150, "fee08.png"}, {151, "fee09.png"},
    };
    for (const auto& f : fairies) {
        t = add(f.id, "Fairy", f.file);
        talks(t);
        addTownsfolkBehaviours(t);
    }
    t = add(154, "Mermaid", "nixe01.png");
    talks(t);
    behaviours(t, {B::standStill});
    // The model for the swimmers: two more mermaids and the whale copy the behaviours of 155, so
    // it has to come before them.
    behaviours(add(155, "Mermaid", "nixe02.png"), {B::swim});
    behavioursOf(add(156, "Mermaid", "nixe03.png"), 155);
    behavioursOf(add(157, "Mermaid", "nixe04.png"), 155);
    behavioursOf(add(266, "Whale", "wal01.png"), 155);
    // Of these four, 56 and 55 get guard behaviours, 57 and 54 those of townsfolk; the beast
    // attributes go to all four.
    t = add(56, "Woman", "uweltfrau01.png");
    talks(t);
    addGuardBehaviours(t);
    applyBeastAttributes(t);
    t = add(57, "Woman", "uweltfrau02.png");
    talks(t);
    addTownsfolkBehaviours(t);
    applyBeastAttributes(t);
    t = add(54, "Man", "uweltmann01.png");
    talks(t);
    addTownsfolkBehaviours(t);
    applyBeastAttributes(t);
    t = add(55, "Man", "uweltmann02.png");
    talks(t);
    addGuardBehaviours(t);
    applyBeastAttributes(t);

    b.currentOutfitGroup = outfitMagicTrader;
    addTownsfolkBehaviours(add(53, "Merchant", "uweltfrau03.png"));

    b.currentOutfitGroup = outfitNone;
    t = add(172, "Woman", "efrau01.png");
    addTownsfolkBehaviours(t);
    talks(t);
    t = add(173, "Man", "emann01.png");
    addTownsfolkBehaviours(t);
    talks(t);
    t = add(174, "Woman", "efrau02.png");
    addTownsfolkBehaviours(t);
    talks(t);

    b.currentOutfitGroup = outfitColdTrader;
    addTownsfolkBehaviours(add(175, "Merchant", "emann02.png"));

    b.currentOutfitGroup = outfitNone;
    t = add(186, "Yeti", "yeti01.png");
    addTownsfolkBehaviours(t);
    talks(t);
    t = add(176, "Sultan", "sultan02.png");
    talks(t);
    behaviours(t, {B::sultanLines});

    b.currentOutfitGroup = outfitSultanGuard;
    // Two kinds of guard share this kit group: 182 to 184 use the guards' script and guard
    // behaviours, while 177 to 181 get soldier behaviours and no script here.
    for (int i = 1; i <= 3; ++i) {
        t = add(181 + i, "Guard", numbered("sultanwaechter", i));
        talksShared(t, SharedScript::guards);
        addGuardBehaviours(t);
    }
    for (int i = 1; i <= 5; ++i) addSoldierBehaviours(add(176 + i, "Guard", numbered("sguard", i)));

    b.currentOutfitGroup = outfitBazaarTrader;
    // Same picture as merchant 18; the outfit group is what gives this one other wares.
    addTownsfolkBehaviours(add(185, "Merchant", "haendler01.png"));

    b.currentOutfitGroup = outfitNone;
    for (int i = 1; i <= 6; ++i) {
        // Ids 158 to 162 use the numbered series; i = 6 takes 163 with a picture from outside it.
        t = i <= 5 ? add(157 + i, "Advisor", numbered("berater", i)) : add(163, "Advisor", "zauberin01.png");
        addAdvisorBehaviours(t);
        talksShared(t, SharedScript::advisors);
    }

    b.currentOutfitGroup = outfitByType;
    t = add(170, "Paladina", "paladina01.png");
    talks(t);
    addKnightBehaviours(t);

    b.currentOutfitGroup = outfitKnight;
    // The model for 167 to 169, which copy its behaviours, so it must stay above their loop. They
    // use a table because their pictures skip number 3.
    t = add(166, "Knight", "ritter01.png");
    talks(t);
    addKnightBehaviours(t);
    const struct { int id; const char* file; } knights[] = {
        {167, "ritter02.png"}, {168, "ritter04.png"}, {169, "ritter05.png"},
    };
    for (const auto& k : knights) {
        t = add(k.id, "Knight", k.file);
        talks(t);
        behavioursOf(t, 166);
    }

    // This knight is kept out of the knights' group, so outfitCreature gives him no weapon or
    // shield.
    b.currentOutfitGroup = outfitNone;
    t = add(38, "Knight", "oberritter01.png");
    talks(t);
    addKnightBehaviours(t);

    // Set again because outfitNone would shut out any kit tied to the type.
    b.currentOutfitGroup = outfitByType;
    addFighterBehaviours(add(171, "Black Knight", "ritter03.png"));
}

} // namespace typerows
