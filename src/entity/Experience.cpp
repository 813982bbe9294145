#include "entity/Experience.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "core/Random.h"
#include "core/SaveStream.h"

void Experience::setSkillPoints(unsigned i, int v)
{
    if (i < skillPoints.size()) skillPoints[i] = v;
}

void Experience::addSkillPoint(unsigned i)
{
    if (i < skillPoints.size() && skillPoints[i] < INT_MAX) ++skillPoints[i];
}

int Experience::skill(unsigned i) const
{
    if (i >= skillPoints.size()) return 1;
    return skillPoints[i] < INT_MAX ? skillPoints[i] + 1 : INT_MAX;
}

void Experience::setPriority(unsigned slot, int skill)
{
    if (slot < priorities.size()) priorities[slot] = skill;
}

int Experience::totalPoints() const
{
    // Summed wide: points set from outside may be anything.
    long long total = 0;
    for (int p : skillPoints) total += p;
    return int(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void Experience::clearSkills()
{
    skillPoints.fill(0);
    levelCap = 0;
}

void Experience::setLevel(int n)
{
    clearSkills();
    for (int i = 0; i < n; ++i) gainLevel();
}

void Experience::gainLevel()
{
    // Equality only: a record put above its cap later still gains.
    if (levelCap != 0 && level() == levelCap) return;
    distributePoints(pointsPerLevel);
}

void Experience::distributePoints(int n)
{
    for (unsigned slot = 0; slot < priorities.size() && n > 0; ++slot) {
        int s = priorities[slot];
        if (s == skillNone) continue;
        addSkillPoint(unsigned(s));
        --n;
    }
    static constexpr int anySkill[] = {skillMelee, skillRanged, skillMagic, skillStealth, skillEndurance};
    for (; n > 0; --n) addSkillPoint(unsigned(anySkill[globalRandom()->randInt(5)]));
}

bool Experience::awardMilestone(int id)
{
    if (!reachedMilestones.insert(id)) return false;
    gainLevel();
    return true;
}

int Experience::awardFromList(const MilestoneList& list, Random& rng)
{
    int count = 0;
    for (unsigned i = 0; i < 5; ++i) {
        int id = list.at(i);
        if (id == 0) return count;
        if (rng.coinFlip() && awardCalls <= 6) {
            ++awardCalls;
            return count;
        }
        if (awardCalls <= 2) {
            ++awardCalls;
            return count;
        }
        if (awardMilestone(id)) {
            awardCalls = 0;
            count = 1;
            return count;
        }
    }
    return count;
}

void Experience::awardSpecial(Random& rng)
{
    for (int id : {111, 112, 113, 114, 115}) {
        if (awardMilestone(id)) break;
    }
    static constexpr int drawn[] = {92, 102, 3, 12, 6, 34, 33};
    awardMilestone(drawn[rng.randInt(7)]);
}

void Experience::redistribute()
{
    int m = 30;
    for (unsigned s = skillMelee; s <= skillEndurance; ++s) m = std::min(m, skillPoints[s]);
    m -= 1;
    if (m <= 2) return;
    for (unsigned s = skillMelee; s <= skillEndurance; ++s) skillPoints[s] -= m;
    for (int i = 0; i < 5; ++i) distributePoints(m);
}

void Experience::nextCycle()
{
    if (cycle < 1 || cycle > 5) cycle = 1;
    cycle = cycle == 5 ? 1 : cycle + 1;
}

bool Experience::save(SaveWriter& out) const
{
    // What the load would refuse is not written.
    for (int p : skillPoints)
        if (p < 0 || p > maxSkillPoints) return false;
    for (int p : priorities)
        if (p < skillNone || p > skillEndurance) return false;
    out.writeInt(int(saveMarkerOpen));
    out.writeInt(int(reachedMilestones.size()));
    for (int id : reachedMilestones) out.writeInt(id);
    out.writeInt(int(skillPoints.size()));
    for (int p : skillPoints) out.writeInt(p);
    out.writeInt(int(priorities.size()));
    for (int p : priorities) out.writeInt(p);
    out.writeInt(cycle);
    out.writeInt(awardCalls);
    out.writeInt(int(saveMarkerClose));
    return true;
}

namespace {

// The value, held in a register of its own: a copy of several such values is
// made one by one, not as one wide read.
[[gnu::always_inline]] inline std::uint32_t oneByOne(std::uint32_t v)
{
    asm("" : "+r"(v));
    return v;
}

} // namespace

bool Experience::load(SaveReader& in)
{
    SaveReader::Run r;
    return load(r, in);
}

bool Experience::load(SaveReader::Run& r, SaveReader& in)
{
    if (!r.marker<saveMarkerOpen>()) return false;

    // Read aside so that a damaged block leaves this record untouched: the
    // values, not a copy of the whole record (a large save loads tens of
    // thousands of these).
    // Most records hold no milestone: those make no set aside.
    std::optional<std::vector<int>> milestones;
    // Every value takes at least one digit and a line end, so no honest count
    // exceeds the bytes left.
    std::uint32_t n = r.u32();
    if (n > 0) {
        // The stream's place, against which the count is checked.
        r.commit();
        if (n > in.remaining()) return false;
        milestones.emplace();
        milestones->reserve(std::min<std::size_t>(n, in.remaining() / 2));
        for (std::uint32_t i = 0; i < n; ++i) milestones->push_back(int(r.u32()));
    }

    // The rest has a fixed size, read in one go: the skill and priority
    // tables, which every reader of the record indexes without checks, the
    // counters, then the closing marker.
    enum Rest {
        points = 1,
        order = points + skillEntries + 1,
        counters = order + prioritySlots,
        restValues = counters + 2
    };
    std::uint32_t v[restValues];
    // The priorities' count and the three priorities are most often single
    // digits: read four at a time when they are.
    r.values<1ull << (order - 1)>(v, 0);
    if (!r.marker<saveMarkerClose>() || v[0] != skillEntries || v[order - 1] != prioritySlots) return false;
    for (unsigned i = 0; i < skillEntries; ++i)
        if (int(v[points + i]) < 0 || int(v[points + i]) > maxSkillPoints) return false;
    for (unsigned i = 0; i < prioritySlots; ++i)
        if (int(v[order + i]) < skillNone || int(v[order + i]) > skillEndurance) return false;
    if (milestones) reachedMilestones.adopt(std::move(*milestones));
    else if (!reachedMilestones.empty()) reachedMilestones.clear();
    // Value by value: the run has just stored them one by one, and a copy
    // that read several in one piece would wait for those stores to reach
    // the cache (the processor hands a load the data of one store only).
    for (unsigned i = 0; i < skillEntries; ++i) skillPoints[i] = int(oneByOne(v[points + i]));
    for (unsigned i = 0; i < prioritySlots; ++i) priorities[i] = int(oneByOne(v[order + i]));
    cycle = int(v[counters]);
    awardCalls = int(v[counters + 1]);
    return true;
}
