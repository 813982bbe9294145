#pragma once
// The story state: 138 one-byte flags in a fixed order, read and written by
// name (conversations, behaviour rules) or by index (the rules code). The
// bytes are one contiguous array that callers may index directly.
#include "entity/QuestFlagIndex.h"

#include <cstdint>
#include <string>
#include <utility>

class SaveReader;
class SaveWriter;

class QuestFlags {
public:
    static constexpr int count = questFlagCount;

    QuestFlags() = default;

    // Unknown names read false and change nothing.
    bool get(const std::string& name) const;
    void set(const std::string& name, bool value);
    // The index of a name, -1 when there is none.
    static int indexOf(const std::string& name);
    static const char* nameOf(int index);

    // Out-of-range indices read 0 and are not written.
    std::uint8_t at(int index) const { return index >= 0 && index < count ? flags_[index] : 0; }
    void setAt(int index, bool value)
    {
        if (index >= 0 && index < count) flags_[index] = value ? 1 : 0;
    }
    std::uint8_t* data() { return flags_; }
    const std::uint8_t* data() const { return flags_; }

    // Marks of the hero's conduct, set when the hero kills.
    void markKilledAnimal();
    void markKilledMagical();
    void markKilledEnslaved();
    void markKilledHumanoid();
    void markKilledInnocent();

    // 138 lines of "1" or "0" in index order.
    void save(SaveWriter& out) const;
    // False when the stream failed or ran out before the last flag; the
    // flags read so far are kept (the game's load fails on false).
    bool load(SaveReader& in);

    // The 28-letter code of the flags sent with the online score.
    std::string scoreCode() const;

private:
    std::uint8_t flags_[count] = {};
};

// A flag kept by name, as data names it, with the index the name has: found
// once, when the name is given, so that a test made every turn reads the
// flag's byte without looking the name up. A name that is no flag (or none)
// has the index -1, which reads false.
class QuestFlagName {
public:
    QuestFlagName() = default;
    QuestFlagName(std::string name) : name_(std::move(name)), index_(QuestFlags::indexOf(name_)) {}
    QuestFlagName(const char* name) : QuestFlagName(std::string(name)) {}

    const std::string& name() const { return name_; }
    operator const std::string&() const { return name_; }
    const char* c_str() const { return name_.c_str(); }
    bool empty() const { return name_.empty(); }
    int index() const { return index_; }

    friend bool operator==(const QuestFlagName& a, const std::string& b) { return a.name_ == b; }

private:
    std::string name_;
    int index_ = -1;
};
