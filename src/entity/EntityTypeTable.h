#pragma once
// Building the entity type table: the slots and their look-up, the
// registration of one type with its price rule, the builder values that
// the registrations copy, and the one build of all 462 types.
//
// The record itself and the read accessors (typeName, typeIcon, ...) are in
// EntityType.h; this file writes the table they read.
#include "entity/EntityType.h"
#include "entity/OutfitGroups.h"

#include <string>
#include <vector>

// The slot of id; the table first grows to its 541 slots (typeTableSize,
// ids 0..540) when id is beyond it. Free slots keep id 0.
// The table never grows past 541 slots, so record pointers stay valid for
// the whole run: an id above 540 gets a scratch record outside the table,
// which no look-up ever finds.
EntityType& typeSlot(unsigned id);
// The registered record of id, or null (beyond the table, or a free slot).
// A negative id converts to a huge unsigned one and also gives null.
EntityType* typeById(unsigned id);
// Copies a whole record into slot id (growing the table as typeSlot does).
EntityType& assignType(unsigned id, const EntityType& source);

// Values that every registration copies into its record; the builder sets
// them between blocks of rows.
struct TypeBuilderState {
    int currentTypeCategory = 0;
    int currentTypeKind = 2;
    int currentOutfitGroup = outfitCommon;
    int currentCarriable = 1;
};
TypeBuilderState& typeBuilderState();

// How the table turns an image file name into a handle. The default is the
// image store's loadImage (the virtual file system must be up); with no data
// every handle is 0 and the table still builds. A null loader gives 0 without
// asking anyone. Tools and tests may put their own loader in first.
using TypeImageLoader = ImageHandle (*)(const std::string& path);
void setTypeImageLoader(TypeImageLoader loader);

// Registers one type into its slot (see the .cpp for the steps) and returns
// the record for the row's further settings; null for an id outside 0..540.
EntityType* registerType(const std::string& imagePath, int id, const std::string& name, unsigned level,
                         ImageHandle altImage);

// The base price of a category, and the registration price of a record of
// this id, level and category.
unsigned categoryBasePrice(int category);
unsigned typePriceFor(int id, unsigned level, int category);

// Replace the record's list by a copy of the list of an earlier type.
void copyTypeMilestones(EntityType* record, int sourceId);
void copyTypeBehaviours(EntityType* record, int sourceId);

// The types that trade instead of talking when bumped.
bool isMerchantType(int id);

// Fills the table once per run; later calls return at once.
void buildTypeTable();
bool typeTableBuilt();

// Every image file the table names, in the order of first mention: main
// images, both pictures of the coin-flip rows, the item icon and the image
// variants. Filled by buildTypeTable (call it first); the asset generator
// draws one picture for each. A tool without data or file system puts in a
// null loader first (setTypeImageLoader(nullptr)): every handle is then 0.
const std::vector<std::string>& typeImageFiles();
// The ids in the order the build registered them.
const std::vector<int>& typeRegistrationOrder();
// The lists the build's rows copied from an earlier row, in build order.
struct TypeCopy {
    int id;
    int sourceId;
};
const std::vector<TypeCopy>& typeCopies();
