// The story's single creatures: the refugees, the witch, the bunny, the lost
// cattle, the bloodtree, the kobold, and the words of the cultists and the
// enemy leaders in battle.
#include "core/Random.h"
#include "entity/EffectKinds.h"
#include "entity/EffectRecord.h"
#include "entity/EntityType.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupIds.h"
#include "game/GroupTable.h"
#include "map/TileKindIds.h"
#include "story/behaviour/Rules.h"

#include <algorithm>
#include <vector>

namespace {

// What the bunny eats gives its mood for so long.
constexpr unsigned moodTurns = 200;
// A bunny looks at no more than so many berries or mosses.
constexpr unsigned bunnyLooksAt = 20;

// The bloodtree dies so many activations after it was found at 1 % health.
constexpr std::uint32_t bloodtreeCountdown = 12;
// A kobold carrying a gem leaves after so many activations.
constexpr std::uint32_t koboldStays = 20;
// How far the kobold looks for gems.
constexpr float koboldSight = 10.0f;

bool flag(const RuleCall& c, int index)
{
    return c.game.world()->flag(index);
}

void setFlag(RuleCall& c, int index)
{
    c.game.world()->setFlag(index);
}

// A line the hero reads once a game: shown and remembered by its flag.
void sayOnce(RuleCall& c, int index, const char* line)
{
    if (flag(c, index)) return;
    setFlag(c, index);
    c.game.message(line);
}

bool heroHoldsCrook(const RuleCall& c)
{
    if (!c.hero) return false;
    const Thing* weapon = c.hero->inventory()->slot(ThingContainer::weaponSlot);
    return weapon && weapon->typeId() == crookType;
}

// A hero on the overland with the crook, within 22: the cattle follow him.
bool crookNear(const RuleCall& c)
{
    return heroHoldsCrook(c) && c.H.z == 0 && c.P.distance(c.H) <= 22.0f;
}

// The first things of the type in the order of the world's list.
std::vector<Thing*> firstOfType(const ThingContainer& things, int type, unsigned most)
{
    std::vector<Thing*> found;
    for (const auto& p : things.list()) {
        Thing* t = p.get();
        if (!t || int(t->typeId()) != type || !t->isLive()) continue;
        found.push_back(t);
        if (found.size() == most) break;
    }
    return found;
}

// The bunny eats what lies on its cell, else heads for what lies beside it
// (the last such one found).
bool eatOrHeadFor(RuleCall& c, int type, bool (*heroNear)(float), int mood)
{
    for (Thing* food : firstOfType(*c.game.things(), type, bunnyLooksAt)) {
        const Coord at = food->position();
        if (at == c.P) {
            food->setRemoved(true);
            if (c.hero && heroNear(c.H.distance(c.P))) c.hero->addEffect(EffectRecord(mood, moodTurns, 100));
            return true;
        }
        if (at.isWithinOne(c.P)) c.self.setGoal(c.game.freeStepCodeToward(c.P, at, nullptr), Coord(0, 0, 0));
    }
    return false;
}

// The things that pass the test on the cells of a square round the centre
// on its level, in the order of the world's list.
template <class Test> std::vector<Thing*> thingsNear(const ThingContainer& things, Coord centre, int r, Test test)
{
    std::vector<Thing*> found;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy)
            for (Thing* t : things.thingsAt(centre.add(dx, dy, 0)))
                if (t->isPresent() && test(*t)) found.push_back(t);
    // Ids grow with the list: their order is the list's.
    std::sort(found.begin(), found.end(), [](const Thing* a, const Thing* b) { return a->id() < b->id(); });
    return found;
}

// The three crystals of the quartz trap: north-west, north-east and south.
bool quartzTrapAround(const RuleCall& c)
{
    for (Coord offset : {Coord(-1, -1, 0), Coord(1, -1, 0), Coord(0, 1, 0)}) {
        const Thing* item = c.game.things()->findAt(c.P.add(offset.x, offset.y, 0), kindItem);
        if (!item || item->typeId() != quartzType) return false;
    }
    return true;
}

// Codes 66 to 69 speak only in a fight near the hero, half the time.
bool inBattleNearHero(RuleCall& c)
{
    if (c.percent(50)) return false;
    Thing* a = c.attacker();
    if (!a || a->awake() != 1) return false;
    return c.P.distance(c.H) <= 6.0f;
}

} // namespace

std::string cattleThanks(int group, bool sultanAttacked, std::uint32_t type, bool bull)
{
    auto within = [type](std::uint32_t first, std::uint32_t last) { return type >= first && type <= last; };
    if (group == venFarmGroup || group == rietFarmGroup) {
        if (!within(peasant1Type, peasant4Type)) return "";
        return bull ? "Peasant: Ah you brought us back one of the bulls. Thank you a lot. We'll get it to the stable."
                    : "Peasant: Ah you brought us back one of the cows. Thank you a lot. We'll get it to the stable.";
    }
    if (group == asileaGroup) {
        if (!within(amazone1Type, amazone4Type)) return "";
        return bull ? "Amazon: That bull will certainly help the city. Thank you."
                    : "Amazon: That cow will certainly help the city. Thank you.";
    }
    if (group == iserilGroup) {
        if (!within(woman9Type, woman10Type)) return "";
        return std::string(type == man10Type ? "Man" : "Woman") +
               ": Did it get lost in the snow? We'll take care of it.";
    }
    const bool guard = group == ilonGroup && !sultanAttacked ? within(guard14Type, guard16Type) : within(guard1Type, guard8Type);
    if (!guard) return "";
    return bull ? "Guard: That bull will certainly help the city. Thank you."
                : "Guard: That cow will certainly help the city. Thank you.";
}

// 31: a straying refugee that comes within 10 of a great group joins it
// for good; the hero who brought it hears its thanks.
RuleResult refugeeJoinCityRule(RuleCall& c)
{
    if (c.self.groupIndex() != randomEncounterGroup)
        return c.rng.randInt(3) == 2 ? RuleResult::keepNearGroup : RuleResult::decided;
    if (c.rng.randInt(5) != 2) return RuleResult::passed;
    const int g = c.game.nearestListedGroup(c.P, 10.0f);
    if (g == 0) return RuleResult::passed;
    c.self.setGroupIndex(std::uint32_t(g));
    const bool near = flag(c, flagRefugeesAccepted) && c.P.z == c.H.z && c.P.distance(c.H) < 10.0f;
    if (c.self.typeId() == refugee1Type) {
        setFlag(c, flagRefugeesRescued1);
        if (near) c.game.message("Refugee: Oh, a save place at last. Thank you so much!");
    } else {
        setFlag(c, flagRefugeesRescued2);
        if (near) c.game.message("Refugee: We made it. I can't thank you enough.");
    }
    return RuleResult::decided;
}

// 32: after the hero, unless he turned them down.
RuleResult refugeeFollowHeroRule(RuleCall& c)
{
    if (flag(c, flagRefugeesDeclined)) return RuleResult::decided;
    return followHeroRule(c);
}

// 33 (the witch): on the overland, unless she is well and unattacked, she
// makes for the way in four cells south of the city and takes it.
RuleResult witchGoIntoCityRule(RuleCall& c)
{
    if (c.P.z != 0) return RuleResult::passed;
    if (c.self.healthPercent() > 90 && !c.attacker()) return RuleResult::passed;
    if (c.percent(5)) return RuleResult::passed;
    const Group* city = c.game.groups()->byId(arramesGroup);
    if (!city) return RuleResult::passed;
    const Coord door = city->position.add(0, 4, 0);
    if (door.isWithinOne(c.P)) c.game.takePortal(&c.self, door);
    else c.stepToward(door);
    return RuleResult::decided;
}

// 58 (the bunny): now and then it eats a shardberry on its cell, which
// gives a hero near by hope, or skullmoss on the overland, which gives a
// hero right beside it despair; else it hops toward one beside it.
RuleResult bunnyEatRule(RuleCall& c)
{
    if (!c.oneIn(5)) return RuleResult::passed;
    if (eatOrHeadFor(c, shardberryType, [](float d) { return d < 5.0f; }, effectHope)) return RuleResult::decided;
    if (c.P.z != 0) return RuleResult::passed;
    eatOrHeadFor(c, skullmossType, [](float d) { return d <= 2.0f; }, effectDespair);
    return RuleResult::decided;
}

// 59 (lost cattle): near a great group, one of its people within three
// cells takes the beast in; a hero with the crook near by is thanked for
// it. Else they follow a hero who carries the crook.
RuleResult lostCattleRule(RuleCall& c)
{
    if (c.self.groupIndex() != randomEncounterGroup) return RuleResult::passed;
    if (c.rng.randInt(5) == 2) {
        if (const int g = c.game.nearestListedGroup(c.P, 10.0f)) {
            const bool sultanAttacked = flag(c, flagSultanAttack);
            const bool bull = c.self.typeId() == cow5Type;
            auto any = [](const Thing&) { return true; };
            for (Thing* t : thingsNear(*c.game.things(), Coord(c.P.x, c.P.y, 0), 3, any)) {
                const std::string line = cattleThanks(g, sultanAttacked, t->typeId(), bull);
                if (line.empty()) continue;
                c.self.setRemoved(true);
                if (crookNear(c)) {
                    setFlag(c, flagCowsSavedOne);
                    c.game.message(line);
                }
                return RuleResult::decided;
            }
        }
    }
    if (!crookNear(c)) return RuleResult::passed;
    c.stepToward(c.H);
    return RuleResult::decided;
}

// 60 (the bloodtree): it roots its attacker now and then, healing while the
// attacker is held. It cannot be killed; once found at 1 % health it dies
// twelve activations later, and from then on keeps dying at every one.
RuleResult bloodtreeRule(RuleCall& c)
{
    if (c.percent(10)) {
        if (Thing* a = c.attacker()) {
            if (c.self.noticeLevel(a) == 0) return RuleResult::passed;
            if (a->effects()->hasActive(effectRoots)) c.self.heal(20);
            c.castAt(*a, 36);
        }
    }
    const std::uint32_t mark = c.self.equipMark();
    if (mark > bloodtreeCountdown) {
        c.game.message("The bloodtree dies.");
        setFlag(c, flagBloodtreeDead);
    } else if (mark >= 1) {
        c.self.setEquipMark(mark + 1);
    } else if (c.self.healthPercent() <= 1) {
        c.self.setEquipMark(1);
    }
    return RuleResult::decided;
}

// 66 (cultists): a word to the hero on the cult's levels 10 and 11.
RuleResult cultistLinesRule(RuleCall& c)
{
    if (!inBattleNearHero(c)) return RuleResult::passed;
    if (c.P.z == 10) {
        sayOnce(c, flagMessageCultApprentices,
                "Cultist: If you want to get any further you will have to step over the corpses of your friends.");
    } else if (c.P.z == 11 && !flag(c, flagMessageCultDoing)) {
        if (c.percent(70)) return RuleResult::passed;
        sayOnce(c, flagMessageCultDoing, "Cultist: You don't know what you are doing!");
    }
    return RuleResult::passed;
}

// 67 to 69: each leader's lines in their order, each once a game.
RuleResult necromancerLinesRule(RuleCall& c)
{
    if (!inBattleNearHero(c) || c.self.typeId() != necromancerType) return RuleResult::passed;
    sayOnce(c, flagMessageNecro1, "Kalanxa: I will reclaim our soil!");
    if (c.percent(80)) return RuleResult::passed;
    sayOnce(c, flagMessageNecro2, "Kalanxa: It's fallen soldiers will reerect the empire!");
    if (c.percent(80)) return RuleResult::passed;
    sayOnce(c, flagMessageNecro3, "Kalanxa: The eye is back and Amris will regain it's glory!");
    return RuleResult::passed;
}

RuleResult sultanLinesRule(RuleCall& c)
{
    if (!inBattleNearHero(c) || c.self.typeId() != sultanType || !flag(c, flagSultanAggression))
        return RuleResult::passed;
    sayOnce(c, flagMessageSultan1, "Raseth: I had to serve the interests of the order!");
    if (c.percent(85)) return RuleResult::passed;
    sayOnce(c, flagMessageSultan2, "Raseth: The order must be protected.");
    return RuleResult::passed;
}

RuleResult mageLinesRule(RuleCall& c)
{
    if (!inBattleNearHero(c) || c.self.typeId() != mageType) return RuleResult::passed;
    sayOnce(c, flagMessageMage1, "Alxasar: You fool!");
    if (c.percent(80)) return RuleResult::passed;
    sayOnce(c, flagMessageMage2, "Alxasar: You should have known better!");
    return RuleResult::passed;
}

// 71 (the kobold): it arrives leaving tracks, steals a gem when the hero is
// not close, and is gone some time later or once the hero has talked to it;
// three quartz crystals round it drive it off at once.
RuleResult koboldRule(RuleCall& c)
{
    if (!flag(c, flagKoboldSpawned)) {
        setFlag(c, flagKoboldSpawned);
        bool marked = false;
        for (int x = 1; x <= 3 && !marked; ++x)
            for (int y = 1; y <= 3 && !marked; ++y) {
                const Coord cell = c.P.add(x - 5, y, 0);
                if (c.tileAt(cell) == plainKind) {
                    c.game.worldMap()->set(cell.x, cell.y, cell.z, tracksKind);
                    marked = true;
                }
            }
        c.self.setEquipMark(0);
        c.stepToward(c.P.add(-3, -5, 0));
        return RuleResult::decided;
    }
    const float heroDistance = c.P.distance(c.H);
    if (const std::uint32_t mark = c.self.equipMark(); mark != 0) {
        c.self.setEquipMark(mark + 1);
        if (mark + 1 > koboldStays || flag(c, flagKoboldTalked)) {
            if (heroDistance < 4.0f) c.game.message("Kobold: Gotta go.");
            c.self.setRemoved(true);
        } else if (quartzTrapAround(c)) {
            c.game.message("Kobold: Those old tricks don't impress me.");
            c.self.setRemoved(true);
        }
        return RuleResult::passed;
    }
    // With the hero close by it keeps its paws off.
    if (heroDistance >= 3.0f) {
        auto gemInSight = [&c](const Thing& t) {
            return t.category() == categoryGem && t.position().distance(c.P) <= koboldSight;
        };
        for (Thing* gem : thingsNear(*c.game.things(), c.P, int(koboldSight), gemInSight)) {
            if (gem->position() == c.P && heroDistance > 3.0f) {
                gem->setRemoved(true);
                c.self.setEquipMark(1);
                return RuleResult::passed;
            }
            c.stepToward(gem->position());
            return RuleResult::decided;
        }
    }
    return RuleResult::keepNearGroup;
}
