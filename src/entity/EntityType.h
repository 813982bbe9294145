#pragma once
// The record of one entity type (creature, person, item or fixture) and the
// accessors by type id that the rest of the game reads it through.
//
// The records live in one program-wide table indexed by type id
// (entityTypeTable), filled once by buildTypeTable. The accessors answer a
// neutral value (empty, 0 or null) for any id outside the table, so callers
// never range-check ids themselves.
#include <string>
#include <vector>

#include "entity/DamageProfile.h"
#include "entity/EffectRecord.h"
#include "entity/MilestoneList.h"
#include "entity/Timers.h"

class Random;
class Thing;

// Index into the image store; 0 is no image (the alias of core/ImageStore.h).
using ImageHandle = int;

// A talking type's conversation: answers (node index, part) with a text,
// the empty text for a part the node lacks.
using ConversationScript = std::string (*)(int node, int part);

// Item category; categories 1..4 are also the equipment slot numbers.
using EntityCategory = int;
inline constexpr EntityCategory categoryNone = 0;
inline constexpr EntityCategory categoryWeapon = 1;
inline constexpr EntityCategory categoryShield = 2;
inline constexpr EntityCategory categoryHelmet = 3;
inline constexpr EntityCategory categoryArmour = 4;
inline constexpr EntityCategory categoryFood = 9;
inline constexpr EntityCategory categoryPotion = 10;
inline constexpr EntityCategory categoryScroll = 11;
inline constexpr EntityCategory categoryIngredient = 18;
inline constexpr EntityCategory categoryRecipe = 20;
inline constexpr EntityCategory categoryGem = 21;
inline constexpr EntityCategory categorySpecial = 22;

using EntityKind = int;
inline constexpr EntityKind kindItem = 1;     // carriable item
inline constexpr EntityKind kindCreature = 2; // creature, person or fixture

struct EntityType {
    int id = 0; // 0 marks a free slot
    std::string name;
    std::string description; // own text; empty falls back to the catalogue
    std::vector<ImageHandle> imageVariants;
    ImageHandle image = 0;
    ImageHandle altImage = 0; // preferred by typeIcon when set
    ConversationScript talkFunction = nullptr;
    unsigned actionDelay = 100; // world time units between actions
    unsigned level = 1;
    EntityCategory category = categoryNone;
    EntityKind kind = kindCreature;
    // Not read by the game; the builder marks the traps with 4 in the first.
    int extra1 = 0;
    int extra2 = 0;
    MilestoneList milestones;
    DamageProfile attributes;
    Price price;
    std::vector<int> behaviours; // behaviour rule codes, run in order
    EffectRecord useEffect;      // kind 0, 20 turns, strength 100
    int outfitGroup = 1;         // 2 = no outfit
    int carriable = 1;           // 0 keeps it out of random item picks
    int warmth = 0;
    int soundCue = 0;
};

// The table. It starts empty; the builder grows it to 541 slots (ids 0..540)
// before its first registration and never resizes it afterwards.
inline constexpr int typeTableSize = 541;
namespace entitytypes {
extern std::vector<EntityType> table;
}
inline std::vector<EntityType>& entityTypeTable()
{
    return entitytypes::table;
}

// The record in the slot of id, free slots included; null outside the table.
inline const EntityType* typeRecord(int id)
{
    const auto& table = entityTypeTable();
    if (id < 0 || static_cast<unsigned>(id) >= table.size()) return nullptr;
    return &table[static_cast<unsigned>(id)];
}

std::string typeName(int id);
std::string typeDescription(int id);
EntityCategory typeCategory(int id);
// Inline: every new thing asks it of its type (0 until it takes one).
inline EntityKind typeKind(int id)
{
    const EntityType* t = typeRecord(id);
    return t ? t->kind : 0;
}
unsigned typeLevel(int id);
const DamageProfile* typeAttributes(int id);
const MilestoneList* typeMilestones(int id);
ImageHandle typeImage(int id);
ImageHandle typeImageAlias(int id);
ImageHandle typeIcon(int id);
ImageHandle typeImageVariant(int id, int n);
const EffectRecord* typeUseEffect(int id);
const Price* typePrice(int id);
unsigned typeActionDelay(int id);
ConversationScript typeTalkFunction(int id);
int typeWarmth(int id);
int typeSoundCue(int id);
