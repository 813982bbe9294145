/*
 * Holds one list of entity types and turns it into compile-time constants. The list is a macro
 * that takes another macro, X, and applies it to an enumerator name, a numeric id and a row name
 * for each entry, so a single table can feed several uses without being written out again. The
 * enum at the end is one such use and keeps the first two arguments. Ids rise through the list but
 * have gaps, for example from 39 to 41, so a loop from the lowest id to the highest also meets
 * numbers that have no name here.
 */
#pragma once
// The entity types by name, each the id of one row of the type table with
// the row's name. Where several rows share a name, the names count them in
// id order; of the rows named "Hero", 2 is the hero and the others the
// looks a new hero may take. A test checks the list against the built table: every row has
// its entry, and every entry names a row of that id and name.

#define VELTHORNE_ENTITY_TYPES(X) \
    X(heroType, 2, "Hero")                                     \
    X(teacherType, 3, "Teacher")                               \
    X(koboldType, 4, "Kobold")                                 \
    X(woman1Type, 5, "Woman")                                  \
    X(woman2Type, 6, "Woman")                                  \
    X(woman3Type, 7, "Woman")                                  \
    X(woman4Type, 8, "Woman")                                  \
    X(woman5Type, 9, "Woman")                                  \
    X(woman6Type, 10, "Woman")                                 \
    X(man1Type, 11, "Man")                                     \
    X(man2Type, 12, "Man")                                     \
    X(man3Type, 13, "Man")                                     \
    X(man4Type, 14, "Man")                                     \
    X(man5Type, 15, "Man")                                     \
    X(man6Type, 16, "Man")                                     \
    X(man7Type, 17, "Man")                                     \
    X(merchant1Type, 18, "Merchant")                           \
    X(merchant2Type, 19, "Merchant")                           \
    X(merchant3Type, 20, "Merchant")                           \
    X(merchant4Type, 21, "Merchant")                           \
    X(guard1Type, 22, "Guard")                                 \
    X(guard2Type, 23, "Guard")                                 \
    X(guard3Type, 24, "Guard")                                 \
    X(guard4Type, 25, "Guard")                                 \
    X(guard5Type, 26, "Guard")                                 \
    X(guard6Type, 27, "Guard")                                 \
    X(guard7Type, 28, "Guard")                                 \
    X(guard8Type, 29, "Guard")                                 \
    X(beggarType, 30, "Beggar")                                \
    X(refugee1Type, 31, "Refugee")                             \
    X(refugee2Type, 32, "Refugee")                             \
    X(refugee3Type, 33, "Refugee")                             \
    X(refugee4Type, 34, "Refugee")                             \
    X(refugee5Type, 35, "Refugee")                             \
    X(refugee6Type, 36, "Refugee")                             \
    X(refugee7Type, 37, "Refugee")                             \
    X(knight1Type, 38, "Knight")                               \
    X(scoutType, 39, "Scout")                                  \
    X(miner1Type, 41, "Miner")                                 \
    X(miner2Type, 42, "Miner")                                 \
    X(sailorType, 43, "Sailor")                                \
    X(amazone1Type, 45, "Amazone")                             \
    X(amazone2Type, 46, "Amazone")                             \
    X(amazone3Type, 47, "Amazone")                             \
    X(amazone4Type, 48, "Amazone")                             \
    X(peasant1Type, 49, "Peasant")                             \
    X(peasant2Type, 50, "Peasant")                             \
    X(peasant3Type, 51, "Peasant")                             \
    X(peasant4Type, 52, "Peasant")                             \
    X(merchant5Type, 53, "Merchant")                           \
    X(man8Type, 54, "Man")                                     \
    X(man9Type, 55, "Man")                                     \
    X(woman7Type, 56, "Woman")                                 \
    X(woman8Type, 57, "Woman")                                 \
    X(witch1Type, 58, "Witch")                                 \
    X(witch2Type, 59, "Witch")                                 \
    X(antareTheWitchType, 60, "Antare the Witch")              \
    X(wolf1Type, 61, "Wolf")                                   \
    X(wolf2Type, 62, "Wolf")                                   \
    X(sabertooth1Type, 63, "Sabertooth")                       \
    X(sabertooth2Type, 64, "Sabertooth")                       \
    X(wolf3Type, 65, "Wolf")                                   \
    X(wolf4Type, 66, "Wolf")                                   \
    X(sabertooth3Type, 67, "Sabertooth")                       \
    X(sabertooth4Type, 68, "Sabertooth")                       \
    X(wolf5Type, 69, "Wolf")                                   \
    X(wolf6Type, 70, "Wolf")                                   \
    X(bat1Type, 71, "Bat")                                     \
    X(bat2Type, 72, "Bat")                                     \
    X(ant1Type, 73, "Ant")                                     \
    X(ant2Type, 74, "Ant")                                     \
    X(ant3Type, 75, "Ant")                                     \
    X(ant4Type, 76, "Ant")                                     \
    X(ant5Type, 77, "Ant")                                     \
    X(ant6Type, 78, "Ant")                                     \
    X(ant7Type, 79, "Ant")                                     \
    X(ant8Type, 80, "Ant")                                     \
    X(bunny1Type, 81, "Bunny")                                 \
    X(bunny2Type, 83, "Bunny")                                 \
    X(snake1Type, 84, "Snake")                                 \
    X(snake2Type, 85, "Snake")                                 \
    X(snake3Type, 86, "Snake")                                 \
    X(goblin1Type, 87, "Goblin")                               \
    X(goblin2Type, 88, "Goblin")                               \
    X(goblin3Type, 89, "Goblin")                               \
    X(tentaclemonster1Type, 90, "Tentaclemonster")             \
    X(tentaclemonster2Type, 91, "Tentaclemonster")             \
    X(tentaclemonster3Type, 92, "Tentaclemonster")             \
    X(cow1Type, 96, "Cow")                                     \
    X(cow2Type, 97, "Cow")                                     \
    X(cow3Type, 98, "Cow")                                     \
    X(cow4Type, 99, "Cow")                                     \
    X(cow5Type, 100, "Cow")                                    \
    X(cow6Type, 101, "Cow")                                    \
    X(necromancerType, 102, "Necromancer")                     \
    X(shamanType, 103, "Shaman")                               \
    X(mageType, 104, "Mage")                                   \
    X(bloodtreeType, 105, "Bloodtree")                         \
    X(bloodbushType, 106, "Bloodbush")                         \
    X(cultist1Type, 107, "Cultist")                            \
    X(cultist2Type, 108, "Cultist")                            \
    X(cultist3Type, 109, "Cultist")                            \
    X(enslaved1Type, 110, "Enslaved")                          \
    X(enslaved2Type, 111, "Enslaved")                          \
    X(enslaved3Type, 112, "Enslaved")                          \
    X(enslaved4Type, 113, "Enslaved")                          \
    X(enslaved5Type, 114, "Enslaved")                          \
    X(enslaved6Type, 115, "Enslaved")                          \
    X(cultpriest1Type, 116, "Cultpriest")                      \
    X(cultpriest2Type, 117, "Cultpriest")                      \
    X(enslavedCow1Type, 118, "Enslaved Cow")                   \
    X(enslavedCow2Type, 119, "Enslaved Cow")                   \
    X(enslavedCow3Type, 120, "Enslaved Cow")                   \
    X(enslavedCow4Type, 121, "Enslaved Cow")                   \
    X(enslaved7Type, 122, "Enslaved")                          \
    X(enslaved8Type, 123, "Enslaved")                          \
    X(orc1Type, 124, "Orc")                                    \
    X(orc2Type, 125, "Orc")                                    \
    X(orc3Type, 126, "Orc")                                    \
    X(orc4Type, 127, "Orc")                                    \
    X(cyclopType, 128, "Cyclop")                               \
    X(mercenary1Type, 130, "Mercenary")                        \
    X(mercenary2Type, 131, "Mercenary")                        \
    X(mercenary3Type, 132, "Mercenary")                        \
    X(mercenary4Type, 133, "Mercenary")                        \
    X(mercenary5Type, 134, "Mercenary")                        \
    X(apprentice1Type, 135, "Apprentice")                      \
    X(apprentice2Type, 136, "Apprentice")                      \
    X(apprentice3Type, 137, "Apprentice")                      \
    X(skeleton1Type, 138, "Skeleton")                          \
    X(skeleton2Type, 139, "Skeleton")                          \
    X(skeleton3Type, 140, "Skeleton")                          \
    X(mummy1Type, 141, "Mummy")                                \
    X(mummy2Type, 142, "Mummy")                                \
    X(pirat1Type, 143, "Pirat")                                \
    X(pirat2Type, 144, "Pirat")                                \
    X(pirat3Type, 145, "Pirat")                                \
    X(pirat4Type, 146, "Pirat")                                \
    X(pirat5Type, 147, "Pirat")                                \
    X(pirat6Type, 148, "Pirat")                                \
    X(fairy1Type, 149, "Fairy")                                \
    X(fairy2Type, 150, "Fairy")                                \
    X(fairy3Type, 151, "Fairy")                                \
    X(fairy4Type, 152, "Fairy")                                \
    X(xaschiType, 153, "Xaschi")                               \
    X(mermaid1Type, 154, "Mermaid")                            \
    X(mermaid2Type, 155, "Mermaid")                            \
    X(mermaid3Type, 156, "Mermaid")                            \
    X(mermaid4Type, 157, "Mermaid")                            \
    X(advisor1Type, 158, "Advisor")                            \
    X(advisor2Type, 159, "Advisor")                            \
    X(advisor3Type, 160, "Advisor")                            \
    X(advisor4Type, 161, "Advisor")                            \
    X(advisor5Type, 162, "Advisor")                            \
    X(advisor6Type, 163, "Advisor")                            \
    X(hermitType, 165, "Hermit")                               \
    X(knight2Type, 166, "Knight")                              \
    X(knight3Type, 167, "Knight")                              \
    X(knight4Type, 168, "Knight")                              \
    X(knight5Type, 169, "Knight")                              \
    X(paladinaType, 170, "Paladina")                           \
    X(blackKnightType, 171, "Black Knight")                    \
    X(woman9Type, 172, "Woman")                                \
    X(man10Type, 173, "Man")                                   \
    X(woman10Type, 174, "Woman")                               \
    X(merchant6Type, 175, "Merchant")                          \
    X(sultanType, 176, "Sultan")                               \
    X(guard9Type, 177, "Guard")                                \
    X(guard10Type, 178, "Guard")                               \
    X(guard11Type, 179, "Guard")                               \
    X(guard12Type, 180, "Guard")                               \
    X(guard13Type, 181, "Guard")                               \
    X(guard14Type, 182, "Guard")                               \
    X(guard15Type, 183, "Guard")                               \
    X(guard16Type, 184, "Guard")                               \
    X(merchant7Type, 185, "Merchant")                          \
    X(yetiType, 186, "Yeti")                                   \
    X(elementalType, 187, "Elemental")                         \
    X(ghost1Type, 188, "GHOST")                                \
    X(ghost2Type, 189, "Ghost")                                \
    X(ghost3Type, 190, "Ghost")                                \
    X(fireElemental1Type, 191, "Fire elemental")               \
    X(fireElemental2Type, 192, "Fire elemental")               \
    X(iceElemental1Type, 193, "Ice elemental")                 \
    X(iceElemental2Type, 194, "Ice elemental")                 \
    X(earthElemental1Type, 195, "Earth elemental")             \
    X(earthElemental2Type, 196, "Earth elemental")             \
    X(golem1Type, 197, "Golem")                                \
    X(golem2Type, 198, "Golem")                                \
    X(armor1Type, 199, "Armor")                                \
    X(armor2Type, 200, "Armor")                                \
    X(demon1Type, 201, "Demon")                                \
    X(demon2Type, 202, "Demon")                                \
    X(obelisk1Type, 203, "Obelisk")                            \
    X(obelisk2Type, 204, "Obelisk")                            \
    X(obelisk3Type, 205, "Obelisk")                            \
    X(obelisk4Type, 206, "Obelisk")                            \
    X(obelisk5Type, 207, "Obelisk")                            \
    X(obelisk6Type, 208, "Obelisk")                            \
    X(obelisk7Type, 209, "Obelisk")                            \
    X(obelisk8Type, 210, "Obelisk")                            \
    X(wyrm1Type, 211, "Wyrm")                                  \
    X(wyrm2Type, 212, "Wyrm")                                  \
    X(wyrm3Type, 213, "Wyrm")                                  \
    X(hydra1Type, 214, "Hydra")                                \
    X(hydra2Type, 215, "Hydra")                                \
    X(hydra3Type, 216, "Hydra")                                \
    X(hydra4Type, 217, "Hydra")                                \
    X(hydra5Type, 218, "Hydra")                                \
    X(firedemonType, 219, "Firedemon")                         \
    X(rhenyaType, 220, "Rhenya")                               \
    X(book1Type, 223, "Book")                                  \
    X(book2Type, 224, "Book")                                  \
    X(book3Type, 225, "Book")                                  \
    X(book4Type, 226, "Book")                                  \
    X(book5Type, 227, "Book")                                  \
    X(atharusNotesType, 228, "Atharus' Notes")                 \
    X(book6Type, 229, "Book")                                  \
    X(book7Type, 230, "Book")                                  \
    X(book8Type, 231, "Book")                                  \
    X(book9Type, 234, "Book")                                  \
    X(acidType, 239, "Acid")                                   \
    X(trap1Type, 242, "Trap")                                  \
    X(trap2Type, 243, "Trap")                                  \
    X(trap3Type, 244, "Trap")                                  \
    X(trap4Type, 245, "Trap")                                  \
    X(trap5Type, 246, "Trap")                                  \
    X(trap6Type, 247, "Trap")                                  \
    X(trap7Type, 248, "Trap")                                  \
    X(trap8Type, 249, "Trap")                                  \
    X(trap9Type, 250, "Trap")                                  \
    X(trap10Type, 251, "Trap")                                 \
    X(healhurtType, 257, "Healhurt")                           \
    X(fireplace1Type, 260, "Fireplace")                        \
    X(fireplace2Type, 261, "Fireplace")                        \
    X(fireplace3Type, 262, "Fireplace")                        \
    X(fireplace4Type, 263, "Fireplace")                        \
    X(totem1Type, 264, "Totem")                                \
    X(totem2Type, 265, "Totem")                                \
    X(whaleType, 266, "Whale")                                 \
    X(bat3Type, 267, "Bat")                                    \
    X(armor3Type, 268, "Armor")                                \
    X(bottleOfWaterType, 289, "Bottle of water")               \
    X(fruitType, 290, "Fruit")                                 \
    X(breadType, 291, "Bread")                                 \
    X(wineType, 292, "Wine")                                   \
    X(friedTentaclesType, 293, "Fried Tentacles")              \
    X(chocolateType, 294, "Chocolate")                         \
    X(crudeSwordType, 295, "Crude sword")                      \
    X(saberType, 296, "Saber")                                 \
    X(viableSwordType, 297, "Viable sword")                    \
    X(rapierType, 298, "Rapier")                               \
    X(championBladeType, 299, "Champion Blade")                \
    X(amazonSwordType, 300, "Amazon sword")                    \
    X(knightswordType, 301, "Knightsword")                     \
    X(clubType, 302, "Club")                                   \
    X(hammerType, 303, "Hammer")                               \
    X(maceType, 304, "Mace")                                   \
    X(battlemaceType, 305, "Battlemace")                       \
    X(morningstarType, 306, "Morningstar")                     \
    X(crudeKnifeType, 307, "Crude Knife")                      \
    X(daggerType, 308, "Dagger")                               \
    X(knifeType, 309, "Knife")                                 \
    X(stilettoType, 310, "Stiletto")                           \
    X(rondelType, 311, "Rondel")                               \
    X(pickType, 312, "Pick")                                   \
    X(cleaverType, 313, "Cleaver")                             \
    X(axeType, 314, "Axe")                                     \
    X(broadaxeType, 315, "Broadaxe")                           \
    X(battleAxeType, 316, "Battle Axe")                        \
    X(crudeSpearType, 317, "Crude Spear")                      \
    X(pikeType, 318, "Pike")                                   \
    X(spearType, 319, "Spear")                                 \
    X(lanceType, 320, "Lance")                                 \
    X(amazonSpearType, 321, "Amazon Spear")                    \
    X(halberdType, 322, "Halberd")                             \
    X(shortbowType, 323, "Shortbow")                           \
    X(bowType, 324, "Bow")                                     \
    X(longbowType, 325, "Longbow")                             \
    X(amazonbowType, 326, "Amazonbow")                         \
    X(stickType, 330, "Stick")                                 \
    X(bottleType, 331, "Bottle")                               \
    X(pitchforkType, 332, "Pitchfork")                         \
    X(scytheType, 333, "Scythe")                               \
    X(crookType, 334, "Crook")                                 \
    X(woodenShieldType, 335, "Wooden shield")                  \
    X(ovalShieldType, 336, "Oval shield")                      \
    X(metalShieldType, 337, "Metal shield")                    \
    X(amazonShieldType, 338, "Amazon shield")                  \
    X(kiteShieldType, 339, "Kite shield")                      \
    X(knightShieldType, 340, "Knight shield")                  \
    X(mercenaryShieldType, 341, "Mercenary shield")            \
    X(paladinShieldType, 342, "Paladin shield")                \
    X(dragonshieldType, 343, "Dragonshield")                   \
    X(scutumType, 344, "Scutum")                               \
    X(thureosType, 345, "Thureos")                             \
    X(pirateHatType, 346, "Pirate hat")                        \
    X(redBandanaType, 347, "Red bandana")                      \
    X(blueBandanaType, 348, "Blue bandana")                    \
    X(cap1Type, 349, "Cap")                                    \
    X(cap2Type, 350, "Cap")                                    \
    X(cap3Type, 351, "Cap")                                    \
    X(mageCap1Type, 352, "Mage Cap")                           \
    X(scoutCapType, 353, "Scout cap")                          \
    X(leatherCapType, 354, "Leather cap")                      \
    X(leatherHelmetType, 355, "Leather helmet")                \
    X(ironHelmType, 356, "Iron helm")                          \
    X(amazonHelmetType, 357, "Amazon helmet")                  \
    X(knightHelmetType, 358, "Knight helmet")                  \
    X(mercenaryHelmetType, 359, "Mercenary helmet")            \
    X(jacketType, 360, "Jacket")                               \
    X(gambesonType, 361, "Gambeson")                           \
    X(leatherArmorType, 362, "Leather armor")                  \
    X(byrnie1Type, 363, "Byrnie")                              \
    X(byrnie2Type, 364, "Byrnie")                              \
    X(greybarkArmorType, 365, "Greybark Armor")                \
    X(brigandineType, 366, "Brigandine")                       \
    X(plateArmorType, 367, "Plate armor")                      \
    X(blacksteelArmorType, 368, "Blacksteel armor")            \
    X(breastplateType, 369, "Breastplate")                     \
    X(cuirassType, 370, "Cuirass")                             \
    X(darkCoat1Type, 371, "Dark Coat")                         \
    X(darkCoat2Type, 372, "Dark Coat")                         \
    X(brocadeVestType, 373, "Brocade vest")                    \
    X(furCoatType, 374, "Fur coat")                            \
    X(woolJacketType, 375, "Wool jacket")                      \
    X(purpleRobeType, 376, "Purple Robe")                      \
    X(redSilkRobeType, 377, "Red silk robe")                   \
    X(goldenRobeType, 378, "Golden robe")                      \
    X(enslavementType, 379, "Enslavement")                     \
    X(stealthCoat1Type, 380, "Stealth Coat")                   \
    X(stealthCoat2Type, 381, "Stealth Coat")                   \
    X(stealthCoat3Type, 382, "Stealth Coat")                   \
    X(stealthCoat4Type, 383, "Stealth Coat")                   \
    X(stealthCoat5Type, 384, "Stealth Coat")                   \
    X(balaurHeadType, 385, "Balaur head")                      \
    X(crystalOfProtectionType, 386, "Crystal of Protection")   \
    X(crystalOfNecromancyType, 388, "Crystal of Necromancy")   \
    X(orcishBattleAxeType, 389, "Orcish Battle Axe")           \
    X(robeType, 390, "Robe")                                   \
    X(partOfAScroll1Type, 392, "Part of a scroll")             \
    X(partOfAScroll2Type, 393, "Part of a scroll")             \
    X(scrollOfMagicboltType, 394, "Scroll of Magicbolt")       \
    X(scrollOfFlamegripType, 395, "Scroll of Flamegrip")       \
    X(scrollOfDrainType, 396, "Scroll of Drain")               \
    X(scrollOfAcidRainType, 397, "Scroll of Acid Rain")        \
    X(scrollOfLightningType, 398, "Scroll of Lightning")       \
    X(scrollOfBlastType, 399, "Scroll of Blast")               \
    X(scrollOfElementalType, 400, "Scroll of Elemental")       \
    X(scrollOfSootheType, 401, "Scroll of Soothe")             \
    X(scrollOfHoldType, 402, "Scroll of Hold")                 \
    X(scrollOfStunType, 403, "Scroll of Stun")                 \
    X(scrollOfFreezeType, 404, "Scroll of Freeze")             \
    X(scrollOfDarkCloudType, 405, "Scroll of Dark Cloud")      \
    X(crystalOfReturnType, 407, "Crystal of Return")           \
    X(potionOfHealingType, 409, "Potion of Healing")           \
    X(potionOfRegenerationType, 410, "Potion of Regeneration") \
    X(potionOfStrengthType, 411, "Potion of Strength")         \
    X(potionOfSeeingType, 412, "Potion of Seeing")             \
    X(potionOfPrecisionType, 413, "Potion of Precision")       \
    X(potionOfFocusType, 414, "Potion of Focus")               \
    X(potionOfStealthType, 415, "Potion of Stealth")           \
    X(potionOfAlertnessType, 416, "Potion of Alertness")       \
    X(potionOfSpeedType, 417, "Potion of Speed")               \
    X(potionOfRechargeType, 418, "Potion of Recharge")         \
    X(potionOfProtectionType, 419, "Potion of Protection")     \
    X(potionOfResistType, 420, "Potion of Resist")             \
    X(potionOfEscapeType, 421, "Potion of Escape")             \
    X(enlightenmentType, 422, "Enlightenment")                 \
    X(removeEnslavementType, 423, "Remove Enslavement")        \
    X(anteggType, 424, "Antegg")                               \
    X(enslavedTongueType, 425, "Enslaved Tongue")              \
    X(tentacleType, 426, "Tentacle")                           \
    X(fairystarType, 427, "Fairystar")                         \
    X(heavensBudType, 428, "Heaven's Bud")                     \
    X(sunthornType, 429, "Sunthorn")                           \
    X(mushroomType, 430, "Mushroom")                           \
    X(thornwheatType, 431, "Thornwheat")                       \
    X(skullmossType, 432, "Skullmoss")                         \
    X(stingLichenType, 433, "Sting Lichen")                    \
    X(shardberryType, 434, "Shardberry")                       \
    X(slithercormType, 435, "Slithercorm")                     \
    X(quartzType, 437, "Quartz")                               \
    X(malachiteType, 438, "Malachite")                         \
    X(obsidianType, 439, "Obsidian")                           \
    X(tourmalineType, 440, "Tourmaline")                       \
    X(carnelianType, 441, "Carnelian")                         \
    X(jasperType, 442, "Jasper")                               \
    X(fulguriteType, 443, "Fulgurite")                         \
    X(amberType, 444, "Amber")                                 \
    X(skullType, 445, "Skull")                                 \
    X(boneType, 446, "Bone")                                   \
    X(recipeStrengthType, 450, "Recipe: Strength")             \
    X(recipeFocusType, 451, "Recipe: Focus")                   \
    X(recipePrecisionType, 452, "Recipe: Precision")           \
    X(recipeSeeingType, 453, "Recipe: Seeing")                 \
    X(recipeStealthType, 454, "Recipe: Stealth")               \
    X(recipeAlertnessType, 455, "Recipe: Alertness")           \
    X(recipeSpeedType, 456, "Recipe: Speed")                   \
    X(recipeRechargeType, 457, "Recipe: Recharge")             \
    X(recipeProtectionType, 458, "Recipe: Protection")         \
    X(recipeResistType, 459, "Recipe: Resist")                 \
    X(recipeEscapeType, 460, "Recipe: Escape")                 \
    X(mapType, 461, "Map")                                     \
    X(heartType, 462, "Heart")                                 \
    X(crownType, 463, "Crown")                                 \
    X(diademType, 464, "Diadem")                               \
    X(mageCap2Type, 465, "Mage Cap")                           \
    X(mageCap3Type, 466, "Mage Cap")                           \
    X(magicMageCapType, 467, "Magic Mage Cap")                 \
    X(cultKeyType, 468, "Cult key")                            \
    X(ironOreType, 469, "Iron ore")                            \
    X(letterForSarbethType, 470, "Letter for Sarbeth")         \
    X(chiranOreType, 471, "Chiran ore")                        \
    X(shadowBowType, 472, "Shadow bow")                        \
    X(chest1Type, 490, "Chest")                                \
    X(chest2Type, 491, "Chest")                                \
    X(chest3Type, 492, "Chest")                                \
    X(sarcophag1Type, 494, "Sarcophag")                        \
    X(sarcophag2Type, 495, "Sarcophag")                        \
    X(weaponrack1Type, 496, "Weaponrack")                      \
    X(weaponrack2Type, 497, "Weaponrack")                      \
    X(weaponrack3Type, 498, "Weaponrack")                      \
    X(weaponrack4Type, 499, "Weaponrack")                      \
    X(tent1Type, 500, "Tent")                                  \
    X(tent2Type, 501, "Tent")                                  \
    X(tent3Type, 502, "Tent")                                  \
    X(tent4Type, 503, "Tent")                                  \
    X(tent5Type, 504, "Tent")                                  \
    X(antpile1Type, 505, "Antpile")                            \
    X(antpile2Type, 506, "Antpile")                            \
    X(antpile3Type, 507, "Antpile")                            \
    X(chest4Type, 508, "Chest")                                \
    X(chest5Type, 509, "Chest")                                \
    X(chest6Type, 510, "Chest")                                \
    X(chest7Type, 511, "Chest")                                \
    X(chest8Type, 512, "Chest")                                \
    X(chest9Type, 513, "Chest")                                \
    X(chest10Type, 514, "Chest")                               \
    X(debris1Type, 517, "Debris")                              \
    X(debris2Type, 518, "Debris")                              \
    X(debris3Type, 519, "Debris")                              \
    X(debris4Type, 520, "Debris")                              \
    X(debris5Type, 521, "Debris")                              \
    X(heroLook1Type, 523, "Hero")                              \
    X(heroLook2Type, 524, "Hero")                              \
    X(heroLook3Type, 525, "Hero")                              \
    X(heroLook4Type, 526, "Hero")                              \
    X(heroLook5Type, 527, "Hero")                              \
    X(heroLook6Type, 528, "Hero")                              \
    X(heroLook7Type, 529, "Hero")                              \
    X(heroLook8Type, 530, "Hero")                              \
    X(heroLook9Type, 531, "Hero")                              \
    X(heroLook10Type, 532, "Hero")                             \
    X(heroLook11Type, 533, "Hero")                             \
    X(heroLook12Type, 534, "Hero")                             \
    X(heroLook13Type, 535, "Hero")                             \
    X(heroLook14Type, 536, "Hero")                             \
    X(heroLook15Type, 537, "Hero")                             \
    X(heroLook16Type, 538, "Hero")                             \
    X(heroLook17Type, 539, "Hero")                             \
    X(heroLook18Type, 540, "Hero")

// The enum is unscoped, so an enumerator converts to int by itself and can go straight into a
// parameter such as the typeId of typeHasBehaviour, while the way back from int needs a cast.
// Because the underlying type is fixed as int, casting a number without an entry, such as 40, is
// still well defined and simply matches no enumerator. The names land in the scope around the
// enum, so they must not clash with others there. A name used twice fails to compile, but two
// names with the same id compile silently.
enum TypeId : int {
// Turns one entry into one enumerator: X(bunny2Type, 83, "Bunny") becomes bunny2Type = 83, and the
// row name is dropped. The value is written out each time because counting up from the entry
// before would give 82 after bunny1Type at 81. Names that carry a number follow id order, so a new
// "Bunny" row at 82 would take the name bunny2Type and move 83 to bunny3Type; code that already
// says bunny2Type would still compile but mean another row. The comma left after the last entry is
// legal in an enum.
#define VELTHORNE_TYPE_ID(name, id, rowName) name = id,
    // The helper is passed by name alone, without parentheses, so it is expanded only once the
    // list has put arguments after each X. It therefore has to be defined before this line and
    // undefined after it, while the list macro stays defined for further expansions with a
    // different X. Backslashes join the whole list into one logical line: each entry but the last
    // needs one, and a // comment placed within the list would swallow all entries after it.
    VELTHORNE_ENTITY_TYPES(VELTHORNE_TYPE_ID)
#undef VELTHORNE_TYPE_ID
};
