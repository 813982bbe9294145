#pragma once
// A creature's skill points, the priorities by which new points are spent,
// and the milestones it has reached. Ten points make a level.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/SaveStream.h"
#include "entity/MilestoneList.h"

class Random;

// Skill numbers; 0 is no skill.
inline constexpr int skillNone = 0;
inline constexpr int skillMelee = 1;
inline constexpr int skillRanged = 2;
inline constexpr int skillMagic = 3;
inline constexpr int skillStealth = 4;
inline constexpr int skillEndurance = 5;

// The milestones reached, in rising order, each once: a set in a plain
// array, half the size of a tree's, in every one of the tens of thousands
// of things a large world holds (nearly all of them reach none).
class MilestoneSet {
public:
    MilestoneSet() = default;
    MilestoneSet(std::initializer_list<int> ids) { adopt(std::vector<int>(ids)); }
    MilestoneSet& operator=(std::initializer_list<int> ids)
    {
        adopt(std::vector<int>(ids));
        return *this;
    }

    // Whether the id was new.
    bool insert(int id)
    {
        // Most often the last and greatest: read in order from a save.
        if (ids_.empty() || ids_.back() < id) {
            ids_.push_back(id);
            return true;
        }
        const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (*at == id) return false;
        ids_.insert(at, id);
        return true;
    }
    // The ids as read, in any order and any number of times: sorted and
    // made unique at once (one by one, a long list in falling order would
    // move the whole array at each).
    void adopt(std::vector<int>&& ids)
    {
        if (!std::is_sorted(ids.begin(), ids.end(), [](int a, int b) { return a <= b; })) {
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        }
        ids_.swap(ids);
    }
    std::size_t count(int id) const { return std::binary_search(ids_.begin(), ids_.end(), id) ? 1 : 0; }
    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    void clear() { ids_.clear(); }
    std::vector<int>::const_iterator begin() const { return ids_.begin(); }
    std::vector<int>::const_iterator end() const { return ids_.end(); }
    friend bool operator==(const MilestoneSet&, const MilestoneSet&) = default;

private:
    std::vector<int> ids_;
};

class Experience {
public:
    static constexpr unsigned skillEntries = 6; // entry 0 is counted, never given points
    static constexpr unsigned prioritySlots = 3;
    static constexpr int pointsPerLevel = 10;
    static constexpr unsigned saveMarkerOpen = 117117;
    static constexpr unsigned saveMarkerClose = 711117;
    // Far beyond any creature (ten points a level), and small enough that the
    // six entries add up inside an int; a saved entry outside 0 to this fails
    // the load.
    static constexpr int maxSkillPoints = 10000000;

    MilestoneSet reachedMilestones;
    // Fixed tables in place: a large save makes tens of thousands of records.
    std::array<int, skillEntries> skillPoints{};
    std::array<int, prioritySlots> priorities{};
    int cycle = 1;
    // List award attempts since the last award by list: throttles awards.
    int awardCalls = 0;
    // The level at which gainLevel stops; 0 = none. Not saved.
    int levelCap = 0;

    // Points of skill i plus 1, so a skill without points is 1.
    int skill(unsigned i) const;
    void setSkillPoints(unsigned i, int v);
    void addSkillPoint(unsigned i);
    int priority(unsigned slot) const { return slot < priorities.size() ? priorities[slot] : skillNone; }
    void setMainPriority(int skill) { setPriority(0, skill); }
    void setSecondPriority(int skill) { setPriority(1, skill); }
    void setThirdPriority(int skill) { setPriority(2, skill); }

    int totalPoints() const;
    int level() const { return totalPoints() / pointsPerLevel; }

    // Zero points and no cap; milestones, priorities and counters stay.
    void clearSkills();
    void setLevelCap(int n) { levelCap = n; }
    void setLevel(int n);
    // Ten points by distributePoints, unless the level equals the cap.
    void gainLevel();
    // One point to each set priority skill in order, the rest to random
    // skills drawn from the process-wide generator.
    void distributePoints(int n);

    // A new milestone gives one level; a reached one changes nothing.
    bool awardMilestone(int id);
    // May award one of the first five milestones of the list; answers 0 or 1.
    int awardFromList(const MilestoneList& list, Random& rng);
    // The next of the milestones 111..115, then one drawn from a fixed set.
    void awardSpecial(Random& rng);
    // Takes back all but two of the points that every skill has (at most
    // 29 each) and spends them again.
    void redistribute();
    void nextCycle();

    bool save(SaveWriter& out) const;
    // On failure the record is left as it was.
    bool load(SaveReader& in);
    // The same read from a run already open on the stream (the thing's
    // record reads its experience in the run of the values around it); the
    // run stays open and goes on after the block.
    bool load(SaveReader::Run& r, SaveReader& in);

private:
    void setPriority(unsigned slot, int skill);
};
