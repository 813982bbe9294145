/*
 * Reads and writes the story flags through one byte array. A name is turned into an index by a
 * hash table built on first use, and that index then goes through the bounds-checked accessors, so
 * an unknown name ends as -1 and touches nothing. Saving, loading and the score code walk the same
 * index order, so moving a flag changes the meaning of existing saves and codes.
 */
#include "entity/QuestFlags.h"

#include "core/SaveStream.h"

#include <string_view>
#include <unordered_map>

namespace {

constexpr const char* questFlagNames[questFlagCount] = {
#define VELTHORNE_QUEST_FLAG_NAME(id, name) name,
    VELTHORNE_QUEST_FLAGS(VELTHORNE_QUEST_FLAG_NAME)
#undef VELTHORNE_QUEST_FLAG_NAME
};

// The names are fixed: the index of each is found once, so that a lookup by
// name (a group's required flag every turn, a conversation's words) costs a
// hash rather than a compare with every name.
const std::unordered_map<std::string_view, int>& namesToIndices()
{
    static const std::unordered_map<std::string_view, int> table = [] {
        std::unordered_map<std::string_view, int> t;
        t.reserve(questFlagCount);
        for (int i = 0; i < questFlagCount; ++i) t.emplace(questFlagNames[i], i);
        return t;
    }();
    return table;
}

} // namespace

int QuestFlags::indexOf(const std::string& name)
{
    const auto& table = namesToIndices();
    const auto it = table.find(std::string_view(name));
    return it == table.end() ? -1 : it->second;
}

const char* QuestFlags::nameOf(int index)
{
    return index >= 0 && index < count ? questFlagNames[index] : "";
}

bool QuestFlags::get(const std::string& name) const
{
    return at(indexOf(name)) != 0;
}

void QuestFlags::set(const std::string& name, bool value)
{
    setAt(indexOf(name), value);
}

void QuestFlags::markKilledAnimal()
{
    flags_[flagKilledAnimals] = 1;
    flags_[flagKilled] = 1;
}

void QuestFlags::markKilledMagical()
{
    flags_[flagKilledMagicals] = 1;
    flags_[flagKilled] = 1;
}

// An enslaved victim also counts as a humanoid one, so a test of the humanoid flag covers both.
void QuestFlags::markKilledEnslaved()
{
    flags_[flagKilledEnslaved] = 1;
    flags_[flagKilledHumanoids] = 1;
    flags_[flagKilled] = 1;
}

void QuestFlags::markKilledHumanoid()
{
    flags_[flagKilledHumanoids] = 1;
    flags_[flagKilled] = 1;
}

void QuestFlags::markKilledInnocent()
{
    flags_[flagKilledInnocents] = 1;
    flags_[flagKilledHumanoids] = 1;
    flags_[flagKilled] = 1;
}

void QuestFlags::save(SaveWriter& out) const
{
    for (int i = 0; i < count; ++i) out.writeBool(flags_[i] != 0);
}

bool QuestFlags::load(SaveReader& in)
{
    for (int i = 0; i < count; ++i) {
        bool v = false;
        in.readBool(v);
        if (!in.good()) return false;
        flags_[i] = v ? 1 : 0;
    }
    return true;
}

std::string QuestFlags::scoreCode() const
{
    std::string code;
    code.reserve(28);
    for (int k = 0; k < 28; ++k) {
        int v = 0;
        for (int b = 0; b < 5; ++b) {
            // Flag 5k+b is bit b of letter k: with only flags 0 and 3 set, v is 1 + 8 = 9 and the
            // first letter is J. The 28 letters hold 140 bits, so the bound keeps the last two
            // from reading past the array.
            int bit = 5 * k + b;
            if (bit < count && flags_[bit]) v += 1 << b;
        }
        // Values 26 to 31 skip the six characters between Z and a, so 26 gives a and 31 gives f.
        code += char(v <= 25 ? 'A' + v : 'A' + v + 6);
    }
    return code;
}
