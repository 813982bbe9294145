#pragma once
// The small vocabulary in which the rows of the entity type table are
// written (people, creatures, items and fixtures). Only the table builder
// and its three row files include this.
#include "entity/BehaviourCode.h"
#include "entity/EntityType.h"
#include "entity/OutfitGroups.h"

#include <initializer_list>
#include <string>

namespace typerows {

// The image folder that the following rows' file names are joined to.
void setFolder(const char* folder);

// Registers one row: the file is joined to the current folder.
EntityType* add(int id, const char* name, const std::string& file, unsigned level = 5, ImageHandle alt = 0);
// A row whose image is the first file, or the second on a true coin flip of
// the process-wide generator (cosmetic; both files are listed as images).
EntityType* addCoinFlip(int id, const char* name, const char* file, const char* coinFile);
// "stem" + two-digit number + ".png", as in "frau03.png".
std::string numbered(const char* stem, int n);

// The shared alternative icon that most item rows pass.
ImageHandle itemsAlt();

void variant(EntityType* t, const std::string& file);
void behaviours(EntityType* t, std::initializer_list<BehaviourCode> codes);
void behavioursOf(EntityType* t, int sourceId);
void milestones(EntityType* t, std::initializer_list<int> ids);
void milestonesOf(EntityType* t, int sourceId);
// Attack or defence of one damage type, k times the record's level.
void attack(EntityType* t, int damageType, int k);
void defence(EntityType* t, int damageType, int k);
// The type speaks through a conversation script of its own.
void talks(EntityType* t);
// The type shares one of the common scripts.
enum class SharedScript { guards, advisors, witches };
void talksShared(EntityType* t, SharedScript s);
void useEffect(EntityType* t, int kind);
void setCarriable(EntityType* t, int c);
// The two trap types carry a 4 in the first spare field.
void markTrapType(EntityType* t);

void registerPersonTypes();
void registerCreatureTypes();
void registerItemTypes();

} // namespace typerows
