// The type table read the way a parser test reads a data file: every row's
// id, name and references checked, each fault naming its row. The same
// check runs on a copy of the table with faults put in, so it is seen to
// find them.
#include "BuiltTypeTable.h"

#include "entity/ConversationScripts.h"
#include "entity/EntityType.h"
#include "entity/OutfitGroups.h"
#include "entity/TypeIds.h"
#include "story/behaviour/StoryBehaviourRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace typetablechecktest {

struct TypeIdEntry {
    int id;
    const char* name;
    const char* rowName;
};
constexpr TypeIdEntry typeIdEntries[] = {
#define VELTHORNE_TYPE_ENTRY(name, id, rowName) {id, #name, rowName},
    VELTHORNE_ENTITY_TYPES(VELTHORNE_TYPE_ENTRY)
#undef VELTHORNE_TYPE_ENTRY
};

// What a row may refer to besides other rows.
struct Known {
    std::set<ImageHandle> images;
    bool (*namesRule)(BehaviourCode) = nullptr;
};

std::string rowName(const EntityType& t) { return "row " + std::to_string(t.id) + " \"" + t.name + "\""; }

// The faults of the table (slot i holds the row of id i, id 0 a free slot)
// and of the copies its rows made, in row order.
std::vector<std::string> tableFaults(const std::vector<EntityType>& table, const std::vector<TypeCopy>& copies,
                                     const std::vector<int>& order, const Known& known)
{
    std::vector<std::string> faults;
    auto fault = [&](const EntityType& t, const std::string& what) { faults.push_back(rowName(t) + ": " + what); };
    for (unsigned i = 0; i < table.size(); ++i) {
        const EntityType& t = table[i];
        if (t.id == 0) continue;
        if (t.id != int(i) || t.id >= typeTableSize) fault(t, "in slot " + std::to_string(i));
        if (t.name.empty()) fault(t, "no name");
        if (!known.images.count(t.image)) fault(t, "image not among the table's files");
        for (ImageHandle v : t.imageVariants)
            if (!known.images.count(v)) fault(t, "image variant not among the table's files");
        if (t.talkFunction) {
            const int key = conversationScriptKey(t.talkFunction);
            if (key != t.id && key != guardsScriptKey && key != advisorsScriptKey && key != witchesScriptKey)
                fault(t, "conversation script of key " + std::to_string(key));
        }
        if (t.outfitGroup < 0 || t.outfitGroup > highestOutfitGroup)
            fault(t, "outfit group " + std::to_string(t.outfitGroup));
        for (int code : t.behaviours)
            if (code < 1 || code > highestBehaviourCode || !known.namesRule(BehaviourCode(code)))
                fault(t, "behaviour code " + std::to_string(code) + " names no rule");
        // Each list pairs a milestone of the creature's family (2 to 16)
        // with one of the creature itself.
        if (t.milestones.size() % 2 != 0) fault(t, "milestones not in pairs");
        for (unsigned m = 0; m < t.milestones.size(); ++m) {
            const int id = t.milestones.at(m);
            if (id <= 0 || (m % 2 == 0 && (id < 2 || id > 16)))
                fault(t, "milestone " + std::to_string(id) + " at " + std::to_string(m));
        }
    }
    auto position = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    for (const TypeCopy& c : copies) {
        const EntityType& t = table.at(unsigned(c.id));
        const bool known = c.sourceId > 0 && unsigned(c.sourceId) < table.size() && table[c.sourceId].id != 0;
        if (!known || position(c.sourceId) >= position(c.id))
            fault(t, "copies from " + std::to_string(c.sourceId) + ", not a row before it");
    }
    return faults;
}

class TypeTableCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        useBuiltTypeTable();
        for (const std::string& f : typeImageFiles()) known.images.insert(testImageHandle(f));
        known.images.erase(0); // the picture a coin flip passed over was never loaded
        known.namesRule = &namesBehaviourRule;
    }
    Known known;
};

TEST_F(TypeTableCheck, EveryRowAndEveryReferenceResolves)
{
    const std::vector<std::string> faults =
        tableFaults(entityTypeTable(), typeCopies(), typeRegistrationOrder(), known);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    EXPECT_GT(typeCopies().size(), 50u) << "the rows' copies were not recorded";
}

TEST_F(TypeTableCheck, FindsAFaultInEachKindOfReference)
{
    std::vector<EntityType> table = entityTypeTable();
    std::vector<TypeCopy> copies = typeCopies();
    table[124].behaviours.push_back(5);
    table[130].outfitGroup = highestOutfitGroup + 1;
    table[135].image = 0;
    table[138].milestones.ids = {8, 38, 0, 39};
    table[141].milestones.ids = {8, 38, 9};
    table[22].talkFunction = conversationScriptFor(30);
    copies.push_back({125, 1});   // a free slot
    copies.push_back({124, 125}); // a later row
    const std::vector<std::string> faults = tableFaults(table, copies, typeRegistrationOrder(), known);
    const std::vector<std::string> expected = {
        "row 22 \"Guard\": conversation script of key 30",
        "row 124 \"Orc\": behaviour code 5 names no rule",
        "row 130 \"Mercenary\": outfit group 27",
        "row 135 \"Apprentice\": image not among the table's files",
        "row 138 \"Skeleton\": milestone 0 at 2",
        "row 141 \"Mummy\": milestones not in pairs",
        "row 125 \"Orc\": copies from 1, not a row before it",
        "row 124 \"Orc\": copies from 125, not a row before it",
    };
    EXPECT_EQ(faults, expected);
}

TEST_F(TypeTableCheck, TypeIdsNameEveryRowOnce)
{
    std::map<int, const TypeIdEntry*> byId;
    std::set<std::string> names;
    for (const TypeIdEntry& e : typeIdEntries) {
        EXPECT_TRUE(e.id > 0 && e.id < typeTableSize) << e.name << " = " << e.id;
        EXPECT_TRUE(byId.emplace(e.id, &e).second) << e.name << ": id " << e.id << " named twice";
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
        const EntityType* t = typeById(unsigned(e.id));
        if (!t) {
            ADD_FAILURE() << e.name << " = " << e.id << ": no row of that id";
            continue;
        }
        EXPECT_EQ(t->name, e.rowName) << e.name << " = " << e.id << " names another row";
    }
    for (int id : typeRegistrationOrder())
        EXPECT_TRUE(byId.count(id)) << "row " << id << " \"" << typeName(id) << "\" has no name in TypeIds.h";
}

} // namespace typetablechecktest
