// The items (weapons, helmets, shields, body armour, quest pieces, scrolls,
// potions, recipes, food, ingredients, gems) and the fixtures (books, acid,
// containers, traps, fountain, totems, fireplaces, debris). Registered after
// the creatures, in the game's own order. Items carry their own level, from
// which the registration prices them.
#include "entity/EntityTypeTable.h"
#include "entity/TypePresets.h"
#include "entity/TypeRows.h"

namespace typerows {

using B = BehaviourCode;

namespace {

// An item row that shows the shared item icon in lists.
EntityType* item(int id, const char* name, const char* file, unsigned level)
{
    // The row is returned so that the caller can hand it straight to a preset, useEffect or
    // setCarriable. Kind, category, folder and the carriable default are no arguments here,
    // because they come from the shared builder state.
    return add(id, name, file, level, itemsAlt());
}

// An item row that shows only its own image.
EntityType* plainItem(int id, const char* name, const char* file, unsigned level)
{
    return add(id, name, file, level, 0);
}

// The cast makes the level signed, so that the subtractions in the helmet rows are done in int.
// With the unsigned level that item takes, a result below zero would wrap to a huge number.
int lvl(const EntityType* t) { return int(t->level); }

} // namespace

// Works as one long script over the shared builder state: a section sets the folder and the
// category, and the rows after it are added under them until the next assignment. A row moved to
// another section therefore changes its category or picture folder without any edit to the row
// itself. The order of the rows matters too, and it is not the order of the ids: 298 comes before
// 297, and 300 before 299.
void registerItemTypes()
{
    TypeBuilderState& b = typeBuilderState();
    EntityType* t;

    // Weapons.
    setFolder("div/");
    // Kind 1 and carriable 1 hold for all items and are not assigned again until the fixtures near
    // the end. The category changes with nearly every section. Changing the folder leaves these
    // three alone, so the Heart from div/ and the weapons from weapon/ share category 1.
    b.currentTypeKind = 1;
    b.currentCarriable = 1;
    b.currentTypeCategory = 1;
    t = item(462, "Heart", "health02.png", 55);
    // Exceptions are made on the finished row and not through b.currentCarriable, which stays at 1
    // for the rows that follow. Assigning the builder field here instead would carry the 0 over to
    // every later item.
    setCarriable(t, 0);
    applySwordAttributes(t);

    setFolder("weapon/");
    applySwordAttributes(item(295, "Crude sword", "schwert01.png", 6));
    applySwordAttributes(item(296, "Saber", "saebel02.png", 10));
    applySwordAttributes(item(298, "Rapier", "degen01.png", 17));
    applySwordAttributes(item(297, "Viable sword", "schwert03.png", 15));
    applySwordAttributes(item(300, "Amazon sword", "schwert09.png", 20));
    applySwordAttributes(item(299, "Champion Blade", "schwert05.png", 23));
    t = item(301, "Knightsword", "schwert07.png", 25);
    applySwordAttributes(t);
    setCarriable(t, 0);
    applyBluntAttributes(item(302, "Club", "keule02.png", 4));
    applyBluntAttributes(item(303, "Hammer", "hammer02.png", 10));
    applyBluntAttributes(item(304, "Mace", "keule04.png", 12));
    applyHeavyBluntAttributes(item(305, "Battlemace", "streitkolben01.png", 18));
    applyHeavyBluntAttributes(item(306, "Morningstar", "morgenstern02.png", 23));
    applyKnifeAttributes(item(307, "Crude Knife", "knife01.png", 2));
    applyKnifeAttributes(item(309, "Knife", "knife02.png", 5));
    t = item(308, "Dagger", "dagger01.png", 8);
    applyKnifeAttributes(t);
    setCarriable(t, 0);
    applyKnifeAttributes(item(311, "Rondel", "rondel01.png", 15));
    applyKnifeAttributes(item(310, "Stiletto", "stiletto01.png", 23));
    applyAxeAttributes(item(312, "Pick", "hacke01.png", 5));
    applyAxeAttributes(item(313, "Cleaver", "beil01.png", 10));
    applyAxeAttributes(item(314, "Axe", "axt02.png", 15));
    applyAxeAttributes(item(315, "Broadaxe", "axt04.png", 20));
    applyAxeAttributes(item(316, "Battle Axe", "streitaxt01.png", 23));
    t = item(389, "Orcish Battle Axe", "orkaxt01.png", 26);
    applyAxeAttributes(t);
    setCarriable(t, 0);
    applySpearAttributes(item(317, "Crude Spear", "speer01.png", 6));
    applySpearAttributes(item(319, "Spear", "speer02.png", 10));
    applySpearAttributes(item(318, "Pike", "lanze02.png", 11));
    applySpearAttributes(item(320, "Lance", "lanze01.png", 15));
    applySpearAttributes(item(321, "Amazon Spear", "speer03.png", 17));
    applyHalberdAttributes(item(322, "Halberd", "hellebarde01.png", 23));
    t = item(472, "Shadow bow", "bogen05.png", 26);
    applyBowAttributes(t);
    setCarriable(t, 0);
    applyBowAttributes(item(326, "Amazonbow", "bogen03.png", 23));
    applyBowAttributes(item(325, "Longbow", "bogen04.png", 18));
    applyBowAttributes(item(323, "Shortbow", "bogen02.png", 10));
    applyBowAttributes(item(324, "Bow", "bogen01.png", 17));
    applyBluntAttributes(plainItem(446, "Bone", "knochen01.png", 1));
    applyBluntAttributes(item(330, "Stick", "stock01.png", 3));
    applyKnifeAttributes(item(331, "Bottle", "flasche01.png", 3));
    applySpearAttributes(item(332, "Pitchfork", "mistgabel01.png", 9));
    applySwordAttributes(item(333, "Scythe", "sense01.png", 9));
    t = item(334, "Crook", "hirtenstab01.png", 13);
    applyBluntAttributes(t);
    setCarriable(t, 0);

    // Helmets.
    setFolder("helmets/");
    b.currentTypeCategory = 3;
    applyHelmetAttributes(item(346, "Pirate hat", "piratenhut01.png", 1), 0);
    applyHelmetAttributes(item(347, "Red bandana", "piratentuch01.png", 1), 0);
    t = item(348, "Blue bandana", "piratentuch02.png", 1);
    applyHelmetAttributes(t, 0);
    setCarriable(t, 0);
    applyHelmetAttributes(item(354, "Leather cap", "kappe01.png", 7), 0);
    applyHelmetAttributes(item(355, "Leather helmet", "helm01.png", 8), 0);
    for (int i = 1; i <= 3; ++i) {
        // The ids follow the picture number: i = 1 to 3 gives 349 to 351, right after the Blue
        // bandana's 348 and before the Mage Cap's 352. The string from numbered is a temporary, so
        // the pointer from c_str() is good only until this statement ends.
        t = item(348 + i, "Cap", numbered("muetze", i).c_str(), 2);
        defence(t, 19, -1);
        applyHelmetAttributes(t, 0);
    }
    t = item(353, "Scout cap", "scoutmuetze01.png", 4);
    // The sign of the last argument for 19 differs by piece. Iron helm, Metal shield and the like
    // pass -1 and the plates -3, while the Scout cap passes 2, the Dark Coats 3 and the Stealth
    // Coat 5.
    defence(t, 19, 2);
    applyHelmetAttributes(t, 0);
    t = item(352, "Mage Cap", "zauberermuetze01.png", 6);
    // The four mage caps derive this argument from their level, with a deduction that grows by 2
    // from cap to cap: 6 - 2 = 4, 10 - 4 = 6, 13 - 6 = 7 and 16 - 8 = 8. Changing a cap's level
    // therefore shifts its helmet value as well. The other helmets pass a fixed 0, or 1 for the
    // Crown and the Diadem.
    applyHelmetAttributes(t, lvl(t) - 2);
    defence(t, 12, 3);
    attack(t, 12, 1);
    t = item(465, "Mage Cap", "zauberermuetze02.png", 10);
    applyHelmetAttributes(t, lvl(t) - 4);
    defence(t, 12, 3);
    attack(t, 12, 1);
    t = item(466, "Mage Cap", "zauberermuetze03.png", 13);
    applyHelmetAttributes(t, lvl(t) - 6);
    attack(t, 12, 1);
    defence(t, 12, 3);
    t = item(467, "Magic Mage Cap", "magecap02.png", 16);
    applyHelmetAttributes(t, lvl(t) - 8);
    defence(t, 12, 3);
    attack(t, 12, 1);
    setCarriable(t, 0);
    t = item(356, "Iron helm", "helm02.png", 11);
    applyHelmetAttributes(t, 0);
    defence(t, 19, -1);
    t = item(357, "Amazon helmet", "helm03.png", 15);
    applyHelmetAttributes(t, 0);
    defence(t, 12, 2);
    defence(t, 19, -1);
    t = item(358, "Knight helmet", "ritterhelm01.png", 20);
    applyHelmetAttributes(t, 0);
    defence(t, 19, -1);
    t = item(359, "Mercenary helmet", "alphasoeldnerhelm01.png", 19);
    defence(t, 19, -1);
    applyHelmetAttributes(t, 0);
    t = item(463, "Crown", "krone01.png", 39);
    applyHelmetAttributes(t, 1);
    defence(t, 19, -2);
    setCarriable(t, 0);
    t = item(464, "Diadem", "diadem01.png", 19);
    applyHelmetAttributes(t, 1);
    defence(t, 19, -2);
    defence(t, 13, 10);
    setCarriable(t, 0);
    t = item(385, "Balaur head", "bhelm02.png", 18);
    applyHelmetAttributes(t, 0);
    setCarriable(t, 0);

    // Shields.
    setFolder("armor/");
    // The armor/ folder set just above also serves the body armour, which changes only the
    // category. A section with another folder put between the two would have to set armor/ again.
    b.currentTypeCategory = 2;
    applyShieldAttributes(item(335, "Wooden shield", "schild01.png", 5));
    applyShieldAttributes(item(336, "Oval shield", "schild07.png", 9));
    t = item(337, "Metal shield", "schild02.png", 11);
    applyShieldAttributes(t);
    defence(t, 19, -1);
    t = item(345, "Thureos", "schild11.png", 12);
    applyShieldAttributes(t);
    defence(t, 19, -1);
    defence(t, 4, 1);
    t = item(344, "Scutum", "schild09.png", 12);
    applyShieldAttributes(t);
    defence(t, 19, -1);
    defence(t, 4, 2);
    setCarriable(t, 0);
    t = item(338, "Amazon shield", "schild03.png", 14);
    applyShieldAttributes(t);
    defence(t, 12, 2);
    defence(t, 19, -1);
    t = item(343, "Dragonshield", "schild04.png", 15);
    applyShieldAttributes(t);
    defence(t, 9, 2);
    defence(t, 19, -1);
    // Only shields whose single extra is defence 19, -1 fit this table. The Paladin shield also
    // gets defence 12, 3 and so has its own lines after the loop.
    const struct { int id; const char* name; const char* file; unsigned level; } plainShields[] = {
        {339, "Kite shield", "schild05.png", 17},
        {340, "Knight shield", "schild08.png", 18},
        {341, "Mercenary shield", "schild06.png", 18},
    };
    for (const auto& s : plainShields) {
        t = item(s.id, s.name, s.file, s.level);
        applyShieldAttributes(t);
        defence(t, 19, -1);
    }
    t = item(342, "Paladin shield", "schild10.png", 20);
    applyShieldAttributes(t);
    defence(t, 12, 3);
    defence(t, 19, -1);

    // Body armour and clothing.
    b.currentTypeCategory = 4;
    t = item(360, "Jacket", "jacket01.png", 5);
    applyBodyArmourAttributes(t, 0, 6, 1, 20);
    // Warmth has no helper and no column in the presets' argument lists here, so it is written to
    // the row directly after the preset. The values in this section run from 10 for the Leather
    // armor to 35 for Enslavement. The level 25 Robe has no such line, nor do the extra Stealth
    // Coats.
    t->warmth = 15;
    t = item(361, "Gambeson", "jacket02.png", 8);
    applyBodyArmourAttributes(t, 0, 6, 1, 20);
    t->warmth = 15;
    t = item(373, "Brocade vest", "vest01.png", 7);
    applyBodyArmourAttributes(t, 0, 6, 12, 20);
    defence(t, 19, -1);
    defence(t, 12, 3);
    t->warmth = 15;
    t = item(374, "Fur coat", "fellmantel01.png", 7);
    applyBodyArmourAttributes(t, 0, 6, 1, 20);
    t->warmth = 30;
    t = item(375, "Wool jacket", "fellmantel02.png", 7);
    applyBodyArmourAttributes(t, 0, 6, 1, 20);
    t->warmth = 30;
    const struct { int id; const char* name; const char* file; unsigned level; } robes[] = {
        {376, "Purple Robe", "robe01.png", 12},
        {377, "Red silk robe", "robe02.png", 19},
        {378, "Golden robe", "robe03.png", 21},
    };
    for (const auto& r : robes) {
        t = item(r.id, r.name, r.file, r.level);
        // All three robes share these numbers and differ only in id, name, picture and level. The
        // Robe with id 390 passes the same preset arguments and the same attack, but it stays out
        // of the table because it gets neither the defence 19, -3 nor the warmth, and is not
        // carriable.
        applyBodyArmourAttributes(t, -4, 13, 12, 20);
        defence(t, 19, -3);
        attack(t, 12, 1);
        t->warmth = 15;
    }
    t = item(390, "Robe", "robe05.png", 25);
    applyBodyArmourAttributes(t, -4, 13, 12, 20);
    attack(t, 12, 1);
    setCarriable(t, 0);
    t = item(362, "Leather armor", "leatherarmor01.png", 10);
    applyBodyArmourAttributes(t, 6, 4, 2, 20);
    t->warmth = 10;
    for (int i = 1; i <= 2; ++i) {
        // The loop gives id 363 with level 12 and id 364 with level 14. A third pass would land on
        // 365, which belongs to the Greybark Armor.
        t = item(362 + i, "Byrnie", numbered("byrnie", i).c_str(), i == 1 ? 12 : 14);
        applyBodyArmourAttributes(t, 6, 1, 3, 20);
        // The preset is applied a second time with 0, 20, 20, 20. The Greybark Armor and the
        // Brigandine repeat this same second call, so the three kinds of armour should be kept in
        // step when the preset or its arguments change.
        applyBodyArmourAttributes(t, 0, 20, 20, 20);
        t->warmth = 10;
    }
    t = item(365, "Greybark Armor", "greybark01.png", 13);
    applyBodyArmourAttributes(t, 4, 12, 20, 20);
    applyBodyArmourAttributes(t, 0, 20, 20, 20);
    t->warmth = 10;
    t = item(366, "Brigandine", "brigandine01.png", 16);
    applyBodyArmourAttributes(t, 6, 1, 20, 20);
    applyBodyArmourAttributes(t, 0, 20, 20, 20);
    t->warmth = 13;
    const struct { int id; const char* name; const char* file; unsigned level; } plates[] = {
        {369, "Breastplate", "breastplate01.png", 14},
        {370, "Cuirass", "goldplate01.png", 19},
        {367, "Plate armor", "plate01.png", 21},
        {368, "Blacksteel armor", "blacksteel01.png", 25},
    };
    for (const auto& p : plates) {
        t = item(p.id, p.name, p.file, p.level);
        applyBodyArmourAttributes(t, 0, 2, 4, 5);
        attack(t, 12, -1);
        defence(t, 19, -3);
        // The Blacksteel armor is the one plate with the flag turned off. The test goes by id, so
        // a change of 368 in the table must be made here too.
        if (p.id == 368) setCarriable(t, 0);
        t->warmth = 10;
    }
    for (int i = 1; i <= 2; ++i) {
        // Ids 371 and 372, with levels 15 and 20. They sit between the plates, which end at 370,
        // and the Brocade vest's 373.
        t = item(370 + i, "Dark Coat", numbered("darkcoat", i).c_str(), i == 1 ? 15 : 20);
        applyBodyArmourAttributes(t, -1, 20, 20, 20);
        defence(t, 19, 3);
        t->warmth = 17;
    }
    t = item(380, "Stealth Coat", "inviscoat01.png", 25);
    applyBodyArmourAttributes(t, -2, 20, 20, 20);
    defence(t, 19, 5);
    t->warmth = 10;
    // Here i starts at 2 because picture 1 belongs to id 380 above; the loop adds 381 to 384.
    // These four rows get the name, the category and level 25, but no armour preset, defence or
    // warmth, so a change to the numbers of 380 does not reach them.
    for (int i = 2; i <= 5; ++i) setCarriable(item(379 + i, "Stealth Coat", numbered("inviscoat", i).c_str(), 25), 0);
    t = item(379, "Enslavement", "versklavung01.png", 8);
    applyBodyArmourAttributes(t, 1, 4, 10, 20);
    setCarriable(t, 0);
    t->warmth = 35;

    // Quest pieces and special items.
    setFolder("dinge/");
    b.currentTypeCategory = 0;
    setCarriable(item(392, "Part of a scroll", "schriftrolle_zerrissen02.png", 2), 0);
    setCarriable(item(393, "Part of a scroll", "schriftrolle_zerrissen01.png", 2), 0);

    // Category 22 is left and taken up again: it covers the crystals and the Cult key here, the
    // Map after the scrolls, and Amber and Fulgurite after the gems. Between these the category is
    // set anew each time, so no section may count on an earlier 22 still being in force.
    b.currentTypeCategory = 22;
    t = item(407, "Crystal of Return", "teleportkristall01.png", 2);
    useEffect(t, 14);
    setCarriable(t, 0);
    setCarriable(item(388, "Crystal of Necromancy", "kristall03.png", 2), 0);
    setCarriable(item(386, "Crystal of Protection", "kristall04.png", 2), 0);
    setCarriable(plainItem(468, "Cult key", "kristall05.png", 15), 0);

    b.currentTypeCategory = 0;
    setCarriable(plainItem(469, "Iron ore", "erzbrocken01.png", 17), 0);
    setCarriable(plainItem(471, "Chiran ore", "erzbrocken03.png", 75), 0);
    setCarriable(item(470, "Letter for Sarbeth", "brief01.png", 1), 0);

    // Scrolls; the use effect is the spell they cast.
    setFolder("scrolls/");
    b.currentTypeCategory = 11;
    // The spell numbers are 1 to 11 and 15, each used once. Together with 14 for the Crystal of
    // Return and the potions' 17 to 30 and 32, no use effect number occurs twice in this function.
    const struct { int id; const char* name; const char* file; unsigned level; int spell; } scrolls[] = {
        {395, "Scroll of Flamegrip", "scroll_flamegrip01.png", 13, 2},
        {394, "Scroll of Magicbolt", "scroll_magicbolt01.png", 7, 1},
        {396, "Scroll of Drain", "scroll_drain01.png", 25, 15},
        {398, "Scroll of Lightning", "scroll_lightning01.png", 20, 4},
        {400, "Scroll of Elemental", "scroll_feuerelementar01.png", 24, 6},
        {399, "Scroll of Blast", "scroll_blast01.png", 12, 5},
        {402, "Scroll of Hold", "scroll_hold01.png", 9, 8},
        {403, "Scroll of Stun", "scroll_stun01.png", 14, 9},
        {404, "Scroll of Freeze", "scroll_freeze01.png", 21, 10},
        {401, "Scroll of Soothe", "scroll_soothe01.png", 8, 7},
        {405, "Scroll of Dark Cloud", "scroll_darkcloud01.png", 17, 11},
        {397, "Scroll of Acid Rain", "scroll_acidrain01.png", 22, 3},
    };
    for (const auto& s : scrolls) useEffect(item(s.id, s.name, s.file, s.level), s.spell);

    setFolder("dinge/");
    b.currentTypeCategory = 22;
    setCarriable(item(461, "Map", "karte01.png", 8), 0);

    // Potions; the use effect is the effect they start.
    setFolder("potions/");
    b.currentTypeCategory = 10;
    // The last column is needed only for its zeros, since b.currentCarriable is still 1. Three
    // potions have a 0: Protection, Resist and Remove Enslavement.
    const struct { int id; const char* name; const char* file; unsigned level; int effect; int carriable; } potions[] = {
        {411, "Potion of Strength", "potion04.png", 9, 17, 1},
        {413, "Potion of Precision", "potion03.png", 9, 19, 1},
        {414, "Potion of Focus", "potion02.png", 9, 18, 1},
        {416, "Potion of Alertness", "potion13.png", 14, 22, 1},
        {409, "Potion of Healing", "potion09.png", 10, 20, 1},
        {410, "Potion of Regeneration", "potion10.png", 8, 21, 1},
        {412, "Potion of Seeing", "potion01.png", 13, 23, 1},
        {415, "Potion of Stealth", "potion12.png", 11, 24, 1},
        {419, "Potion of Protection", "potion08.png", 25, 28, 0},
        {417, "Potion of Speed", "potion05.png", 15, 25, 1},
        {420, "Potion of Resist", "potion07.png", 17, 29, 0},
        {421, "Potion of Escape", "potion06.png", 17, 27, 1},
        {418, "Potion of Recharge", "potion11.png", 15, 26, 1},
        {422, "Enlightenment", "potion15.png", 40, 30, 1},
        {423, "Remove Enslavement", "potion14.png", 1, 32, 0},
    };
    for (const auto& p : potions) {
        t = item(p.id, p.name, p.file, p.level);
        useEffect(t, p.effect);
        if (!p.carriable) setCarriable(t, 0);
    }

    // Recipes (their pictures lie in the potions folder).
    b.currentTypeCategory = 20;
    // Each picture number is that of the potion the recipe names: Strength has rezept04a.png and
    // potion04.png. The carriable column agrees with the potions as well, with 0 for Protection
    // and Resist. Healing, Regeneration, Enlightenment and Remove Enslavement have no recipe in
    // this table.
    const struct { int id; const char* name; const char* file; int carriable; } recipes[] = {
        {450, "Recipe: Strength", "rezept04a.png", 1},   {451, "Recipe: Focus", "rezept02a.png", 1},
        {452, "Recipe: Precision", "rezept03a.png", 1},  {453, "Recipe: Seeing", "rezept01a.png", 1},
        {454, "Recipe: Stealth", "rezept12a.png", 1},    {455, "Recipe: Alertness", "rezept13a.png", 1},
        {456, "Recipe: Speed", "rezept05a.png", 1},      {457, "Recipe: Recharge", "rezept11a.png", 1},
        {460, "Recipe: Escape", "rezept06a.png", 1},     {458, "Recipe: Protection", "rezept08a.png", 0},
        {459, "Recipe: Resist", "rezept07a.png", 0},
    };
    for (const auto& r : recipes) {
        // There is no level column because all recipes share level 8, and so the same basis for
        // their price, whatever the level of the potion.
        t = item(r.id, r.name, r.file, 8);
        if (!r.carriable) setCarriable(t, 0);
    }

    // Food.
    setFolder("food/");
    b.currentTypeCategory = 9;
    // Food gets no preset and no use effect here, so the returned row is dropped. Category 9 from
    // the builder state and the level are what set these rows apart from other items.
    item(289, "Bottle of water", "wasser04.png", 2);
    item(290, "Fruit", "fruit01.png", 4);
    item(291, "Bread", "brot01.png", 7);
    item(292, "Wine", "wein02.png", 9);
    setCarriable(item(293, "Fried Tentacles", "fried_tentakel01.png", 9), 0);
    setCarriable(item(294, "Chocolate", "schoko02.png", 15), 0);
    setCarriable(plainItem(424, "Antegg", "ameisenei01.png", 5), 0);

    // Ingredients, gems and the last special items: no alternative icon.
    setFolder("ingr/");
    b.currentTypeCategory = 18;
    plainItem(427, "Fairystar", "blume01.png", 5);
    plainItem(428, "Heaven's Bud", "blume02.png", 8);
    plainItem(429, "Sunthorn", "blume03.png", 6);
    plainItem(430, "Mushroom", "pilze09.png", 2);
    plainItem(431, "Thornwheat", "wheat01.png", 12);
    plainItem(432, "Skullmoss", "moss01.png", 10);
    plainItem(433, "Sting Lichen", "lichen02.png", 8);
    plainItem(434, "Shardberry", "blume05.png", 10);
    setCarriable(plainItem(425, "Enslaved Tongue", "tongue01.png", 25), 0);
    setCarriable(plainItem(426, "Tentacle", "tentakel01.png", 5), 0);
    setCarriable(plainItem(435, "Slithercorm", "corm01.png", 15), 0);

    // The folder is still ingr/, which also serves the gems, the Amber, the Fulgurite and the
    // Skull; only the category changes from here on.
    b.currentTypeCategory = 21;
    plainItem(437, "Quartz", "kristall02.png", 5);
    plainItem(441, "Carnelian", "edelstein01.png", 5);
    plainItem(438, "Malachite", "edelstein03.png", 5);
    plainItem(440, "Tourmaline", "edelstein05.png", 5);
    plainItem(439, "Obsidian", "edelstein04.png", 5);
    plainItem(442, "Jasper", "edelstein02.png", 5);

    b.currentTypeCategory = 22;
    plainItem(444, "Amber", "edelstein06.png", 15);
    setCarriable(plainItem(443, "Fulgurite", "fulgurit03.png", 15), 0);

    b.currentTypeCategory = 0;
    plainItem(445, "Skull", "schaedel02.png", 1);

    // Fixtures: level 5, no alternative icon, never carried.
    setFolder("dinge/");
    // Kind and carriable switch for the rest of the function, but the category is not set again:
    // the fixtures keep the 0 assigned just before the Skull. An item section added between the
    // two must put it back to 0.
    b.currentTypeKind = 2;
    b.currentCarriable = 0;
    for (int id = 223; id <= 227; ++id) talks(add(id, "Book", "buch01.png"));
    talks(add(228, "Atharus' Notes", "buch01.png"));
    // Ids 232 and 233 are not registered in this function, hence the list in place of a range.
    for (int id : {229, 230, 231, 234}) talks(add(id, "Book", "buch01.png"));
    behaviours(add(239, "Acid", "saeurepfuetze02.png"), {B::acidDryUp});

    setFolder("chests/");
    // The base is one less than the first id, because the pictures count from 1: 495 + 1 = 496 up
    // to 499. Id 495 itself is the second Sarcophag.
    for (int i = 1; i <= 4; ++i) add(495 + i, "Weaponrack", numbered("waffenschrank", i));
    const struct { int id; const char* file; } chests[] = {
        {490, "truhe01.png"}, {491, "truhe02.png"}, {492, "truhe06.png"},
        {508, "truhe07.png"}, {509, "truhe03.png"}, {510, "truhe05.png"},
    };
    for (const auto& c : chests) add(c.id, "Chest", c.file);
    // These rows carry the name Chest but use the vase pictures, with ids 511 to 514. Together
    // with the racks, piles, sarcophagi, tents and chests of this section they fill 494 to 514
    // without a gap, so a longer loop would run into a neighbour's ids.
    for (int i = 1; i <= 4; ++i) add(510 + i, "Chest", numbered("vase", i));
    for (int i = 1; i <= 3; ++i) add(504 + i, "Antpile", numbered("haufen", i));
    add(494, "Sarcophag", "sarg01.png");
    add(495, "Sarcophag", "sarg02.png");
    add(500, "Tent", "zelt04.png");
    add(502, "Tent", "zelt02.png");
    add(503, "Tent", "zelt03.png");
    add(501, "Tent", "orkzelt05.png");
    add(504, "Tent", "zelt01.png");

    // Traps: the first of each set is the trap itself, the other four only
    // lend the pictures of its states.
    setFolder("dinge/");
    // Each set takes five ids in a row, and the second set starts right after the first: 242 to
    // 246, then 247 to 251. A further state picture in the first set would collide with 247.
    const struct { int id; const char* stem; } traps[] = {{242, "falle01"}, {247, "falle03"}};
    for (const auto& tr : traps) {
        t = add(tr.id, "Trap", std::string(tr.stem) + "_100.png");
        applyTrapAttributes(t);
        markTrapType(t);
        const char* states[] = {"_100.png", "_70.png", "_50.png", "_30.png"};
        // For the set at 242 this gives 243 for _100, 244 for _70, 245 for _50 and 246 for _30.
        // The _100 picture is thus used twice, by the trap itself and by its first state row. The
        // state rows get neither the trap attributes nor the trap mark.
        for (int i = 0; i < 4; ++i) add(tr.id + 1 + i, "Trap", std::string(tr.stem) + states[i]);
    }
    behaviours(add(257, "Healhurt", "fountain02.png"), {B::healHurt});
    // Only this totem gets talks; 265 is added without any behaviour.
    talks(add(264, "Totem", "orktotem01.png"));
    add(265, "Totem", "orktotem02.png");
    // Ids 260 to 263; the Debris loop below gives 517 to 521 in the same way.
    for (int i = 1; i <= 4; ++i) add(259 + i, "Fireplace", numbered("feuerstelle", i));
    for (int i = 1; i <= 5; ++i) add(516 + i, "Debris", numbered("schutt", i));
}

} // namespace typerows
