/*
 * Answers questions about an entity type by its id, reading the one program-wide table through the
 * range check of typeRecord. Ids outside the table, or any id while it is still empty, get a
 * neutral value. The accessors that return pointers point into the table itself, so resizing it
 * would leave them dangling. A free slot inside the table still answers with its record's default
 * values.
 */
#include "entity/EntityType.h"

#include "core/TextCatalogue.h"

// Built once before the main loop and read until exit; empty (and usable)
// before any code runs.
constinit std::vector<EntityType> entitytypes::table;

namespace {

// Some accessors also answer their neutral value for slot 0, which is never
// registered.
const EntityType* recordAboveZero(int id)
{
    // Without this, slot 0 would answer with the defaults of an unfilled record, such as level 1
    // and an action delay of 100, instead of 0.
    return id == 0 ? nullptr : typeRecord(id);
}

} // namespace

std::string typeName(int id)
{
    const EntityType* t = typeRecord(id);
    return t ? t->name : std::string();
}

std::string typeDescription(int id)
{
    const EntityType* t = typeRecord(id);
    if (!t) return std::string();
    // Most types have no text of their own and share the catalogue's.
    return t->description.empty() ? entityTypeText(id, 1) : t->description;
}

EntityCategory typeCategory(int id)
{
    const EntityType* t = typeRecord(id);
    return t ? t->category : categoryNone;
}

unsigned typeLevel(int id)
{
    const EntityType* t = recordAboveZero(id);
    return t ? t->level : 0;
}

const DamageProfile* typeAttributes(int id)
{
    // Slot 0 yields a pointer here, unlike in typeUseEffect and typePrice.
    const EntityType* t = typeRecord(id);
    return t ? &t->attributes : nullptr;
}

const MilestoneList* typeMilestones(int id)
{
    const EntityType* t = typeRecord(id);
    return t ? &t->milestones : nullptr;
}

ImageHandle typeImage(int id)
{
    const EntityType* t = typeRecord(id);
    return t ? t->image : 0;
}

ImageHandle typeImageAlias(int id)
{
    return typeImage(id);
}

ImageHandle typeIcon(int id)
{
    const EntityType* t = typeRecord(id);
    if (!t) return 0;
    return t->altImage != 0 ? t->altImage : t->image;
}

ImageHandle typeImageVariant(int id, int n)
{
    const EntityType* t = typeRecord(id);
    if (!t) return 0;
    // With 3 variants, n from 0 to 2 picks one; 3 or -1 falls through to the icon.
    if (n >= 0 && static_cast<unsigned>(n) < t->imageVariants.size())
        return t->imageVariants[static_cast<unsigned>(n)];
    return typeIcon(id);
}

const EffectRecord* typeUseEffect(int id)
{
    const EntityType* t = recordAboveZero(id);
    // Not null for a type without a use effect: its record then has kind 0, so callers must look
    // at the kind as well.
    return t ? &t->useEffect : nullptr;
}

const Price* typePrice(int id)
{
    const EntityType* t = recordAboveZero(id);
    return t ? &t->price : nullptr;
}

unsigned typeActionDelay(int id)
{
    const EntityType* t = recordAboveZero(id);
    return t ? t->actionDelay : 0;
}

ConversationScript typeTalkFunction(int id)
{
    const EntityType* t = recordAboveZero(id);
    // Null means either an unknown type or one without a conversation.
    return t ? t->talkFunction : nullptr;
}

int typeWarmth(int id)
{
    const EntityType* t = typeRecord(id);
    return t ? t->warmth : 0;
}

int typeSoundCue(int id)
{
    const EntityType* t = typeRecord(id);
    return t ? t->soundCue : 0;
}
