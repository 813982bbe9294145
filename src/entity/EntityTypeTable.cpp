/*
 * Fills the process-wide table of entity types and answers look-ups into it. buildTypeTable runs
 * the person, creature and item rows once; a row calls the helpers in typerows, which reach
 * registerType for the record and then add lists, values and scripts to it. Image paths pass
 * through loadTypeImage, which notes them and asks the current loader, so another loader must be
 * set before the build. Rows depend on order: builder values and folder come before the rows that
 * use them, and a source type before a row that copies its lists.
 */
#include "entity/EntityTypeTable.h"

#include "core/ImageStore.h"
#include "core/Random.h"
#include "entity/ConversationScripts.h"
#include "entity/TypeIds.h"
#include "entity/TypeRows.h"

#include <algorithm>
#include <cstdio>

namespace {

bool builtFlag = false;
// Only the build's own registrations count for the order and the image list:
// a registration outside it (a tool's or a test's scratch type) names no
// picture of the table.
bool building = false;
TypeImageLoader imageLoader = &loadImage;
std::vector<std::string> imageFiles;
std::vector<int> registrationOrder;
std::vector<TypeCopy> copies;
ImageHandle itemsAltImage = 0;

// Keeps the order of first mention by a linear search, so a path named by several rows is listed
// once.
void noteImageFile(const std::string& path)
{
    if (!building) return;
    if (std::find(imageFiles.begin(), imageFiles.end(), path) == imageFiles.end()) imageFiles.push_back(path);
}

ImageHandle loadTypeImage(const std::string& path)
{
    // Noted before the loader is asked, so the list is complete even when the loader is null or
    // answers 0.
    noteImageFile(path);
    return imageLoader ? imageLoader(path) : 0;
}

} // namespace

EntityType& typeSlot(unsigned id)
{
    auto& table = entityTypeTable();
    if (id >= unsigned(typeTableSize)) {
        static EntityType scratch;
        // One scratch record serves every id out of range. It is reset at each such call, so
        // nothing written to it lasts beyond the next one.
        scratch = EntityType();
        return scratch;
    }
    // Grows to the full size in one step, so later calls never move the records.
    if (id >= table.size()) table.resize(unsigned(typeTableSize));
    return table[id];
}

EntityType* typeById(unsigned id)
{
    auto& table = entityTypeTable();
    if (id >= table.size() || table[id].id == 0) return nullptr;
    return &table[id];
}

EntityType& assignType(unsigned id, const EntityType& source)
{
    EntityType& slot = typeSlot(id);
    // A slot given as its own source is left alone. For an id out of range the copy goes to the
    // scratch record and no look-up finds it.
    if (&slot != &source) slot = source;
    return slot;
}

TypeBuilderState& typeBuilderState()
{
    static TypeBuilderState state;
    return state;
}

void setTypeImageLoader(TypeImageLoader loader) { imageLoader = loader; }

unsigned categoryBasePrice(int category)
{
    switch (category) {
    case 1: return 50;
    case 3: return 40;
    case 4: return 60;
    case 9: return 15;
    case 18: return 10;
    case 20: return 33;
    case 21: return 70;
    case 22: return 5;
    default: return 20;
    }
}

unsigned typePriceFor(int id, unsigned level, int category)
{
    switch (id) {
    case enslavedTongueType:
    case skullType:
    case boneType:
        return 5;
    case friedTentaclesType:
        return 10;
    default: break;
    }
    // Computed in single precision with a double factor, as the game always
    // has: for the levels in use this is level + base + floor(4 L² / 5).
    float lf = float(level);
    float q = float(lf * (lf * 0.8));
    unsigned t = unsigned(int(q));
    return level + categoryBasePrice(category) + t;
}

// Overwrites the basic fields from the arguments and the builder state as it stands now; changing
// that state later does not touch the record. Behaviours, milestones and image variants are not
// cleared, so registering an id twice keeps what the first row added.
EntityType* registerType(const std::string& imagePath, int id, const std::string& name, unsigned level,
                         ImageHandle altImage)
{
    if (id < 0 || unsigned(id) >= unsigned(typeTableSize)) return nullptr;
    EntityType& t = typeSlot(unsigned(id));
    const TypeBuilderState& b = typeBuilderState();
    t.id = id;
    t.name = name;
    t.level = level;
    t.description.clear();
    t.kind = b.currentTypeKind;
    t.category = b.currentTypeCategory;
    t.outfitGroup = b.currentOutfitGroup;
    t.carriable = b.currentCarriable;
    t.image = loadTypeImage(imagePath);
    // Must follow the id, level and category, from which the price is worked out.
    t.price.set(typePriceFor(t.id, t.level, t.category));
    t.attributes = DamageProfile();
    if (altImage != 0) t.altImage = altImage;
    if (building) registrationOrder.push_back(id);
    return &t;
}

// Takes the source's list as it is at this moment, so the source row must come first and later
// additions to it do not carry over.
void copyTypeMilestones(EntityType* record, int sourceId)
{
    if (!record) return;
    if (building) copies.push_back({record->id, sourceId});
    record->milestones = typeSlot(unsigned(sourceId)).milestones;
}

void copyTypeBehaviours(EntityType* record, int sourceId)
{
    if (!record) return;
    // Noted in the same form as a milestone copy, so a row that copies both lists from one source
    // appears twice in copies.
    if (building) copies.push_back({record->id, sourceId});
    record->behaviours = typeSlot(unsigned(sourceId)).behaviours;
}

bool isMerchantType(int id)
{
    switch (id) {
    case merchant1Type: case merchant2Type: case merchant3Type: case merchant4Type: case amazone4Type:
    case merchant5Type: case witch1Type: case witch2Type: case merchant6Type: case merchant7Type:
        return true;
    default:
        return false;
    }
}

bool typeTableBuilt() { return builtFlag; }

void buildTypeTable()
{
    if (builtFlag) return;
    // Set before the rows run, so a call made from inside the build returns at once;
    // typeTableBuilt therefore already answers true while the rows are running.
    builtFlag = true;
    entityTypeTable().clear();
    imageFiles.clear();
    registrationOrder.clear();
    copies.clear();
    building = true;
    // Loaded ahead of the rows, since itemsAlt() gives 0 until then, and with building set, so it
    // is the first file listed.
    itemsAltImage = loadTypeImage("dinge/items01.png");
    typerows::registerPersonTypes();
    typerows::registerCreatureTypes();
    typerows::registerItemTypes();
    building = false;
}

const std::vector<std::string>& typeImageFiles() { return imageFiles; }
const std::vector<int>& typeRegistrationOrder() { return registrationOrder; }
const std::vector<TypeCopy>& typeCopies() { return copies; }

// The row vocabulary.
namespace typerows {

namespace {
// A plain pointer, not a std::string: a test program builds the table while
// its globals are constructed, maybe before this file's.
const char* folder = "personen/";
std::string inFolder(const std::string& file) { return std::string(folder) + file; }
}

// Keeps the pointer and not the text, so the string must outlive every row that uses it; a literal
// does.
void setFolder(const char* f) { folder = f; }

EntityType* add(int id, const char* name, const std::string& file, unsigned level, ImageHandle alt)
{
    return registerType(inFolder(file), id, name, level, alt);
}

EntityType* addCoinFlip(int id, const char* name, const char* file, const char* coinFile)
{
    // Both pictures belong to the data, whichever the flip picks this run.
    noteImageFile(inFolder(file));
    noteImageFile(inFolder(coinFile));
    const char* chosen = Random::globalCoinFlip() ? coinFile : file;
    // The chosen path is noted a second time here, which the duplicate check drops.
    return add(id, name, chosen);
}

// Pads to two digits: stem "orc" with 7 gives "orc07.png", and 123 keeps its three digits. A name
// beyond 79 characters is cut.
std::string numbered(const char* stem, int n)
{
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s%02d.png", stem, n);
    return buf;
}

ImageHandle itemsAlt() { return itemsAltImage; }

void variant(EntityType* t, const std::string& file) { t->imageVariants.push_back(loadTypeImage(inFolder(file))); }

// Appends, whereas behavioursOf replaces the whole list. A row that wants a copied list plus its
// own codes must call behavioursOf first; milestones and milestonesOf pair up the same way.
void behaviours(EntityType* t, std::initializer_list<BehaviourCode> codes)
{
    for (BehaviourCode c : codes) t->behaviours.push_back(int(c));
}

void behavioursOf(EntityType* t, int sourceId) { copyTypeBehaviours(t, sourceId); }

void milestones(EntityType* t, std::initializer_list<int> ids)
{
    for (int id : ids) t->milestones.add(id, MilestoneList::noLimit);
}

void milestonesOf(EntityType* t, int sourceId) { copyTypeMilestones(t, sourceId); }

// Scales with the level the record has now: k 3 at level 5 sets 15. A later change of level does
// not alter it.
void attack(EntityType* t, int damageType, int k) { t->attributes.setAttack(unsigned(damageType), k * int(t->level)); }

void defence(EntityType* t, int damageType, int k)
{
    t->attributes.setDefence(unsigned(damageType), k * int(t->level));
}

void talks(EntityType* t) { t->talkFunction = conversationScriptFor(t->id); }

// Looks the script up by a shared key instead of the type's own id, so several types can use one
// conversation.
void talksShared(EntityType* t, SharedScript s)
{
    switch (s) {
    case SharedScript::guards: t->talkFunction = conversationScriptFor(guardsScriptKey); break;
    case SharedScript::advisors: t->talkFunction = conversationScriptFor(advisorsScriptKey); break;
    case SharedScript::witches: t->talkFunction = conversationScriptFor(witchesScriptKey); break;
    }
}

void useEffect(EntityType* t, int kind) { t->useEffect = EffectRecord(kind, 20, 100, Coord(-1, -1, 0)); }

void setCarriable(EntityType* t, int c) { t->carriable = c; }

void markTrapType(EntityType* t) { t->extra1 = 4; }

} // namespace typerows
