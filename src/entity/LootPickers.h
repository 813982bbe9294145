#pragma once
// Choosing the type id of an item to create: by category and level from the
// type table, or from the fixed treasure and loot lists. They create
// nothing. Every draw comes from the generator passed in, in a fixed order,
// because world building replays them from the seed.
class Random;

// A carriable item type of exactly this level and category (0 = any), or 0
// (then nothing is drawn).
int randomTypeAtLevel(Random& rng, unsigned level, int category);
// A carriable item type of this category at the highest level from
// max(level, 5) down to 1 that has one, or 0.
int randomTypeOfCategory(Random& rng, unsigned level, int category);
int randomPotionType(Random& rng, unsigned level);
int randomScrollType(Random& rng, unsigned level);
int randomIngredientType(Random& rng, unsigned level);
int randomRecipeType(Random& rng, unsigned level);
int randomGemType(Random& rng, unsigned level);
int randomGemTypeAlt(Random& rng, unsigned level);
int randomFoodType(Random& rng);
int randomTreasureLoot(Random& rng);
int randomMiscLoot(Random& rng);
int randomCommonLoot(Random& rng);
int randomRichLoot(Random& rng);
