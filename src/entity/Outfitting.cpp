#include "entity/Outfitting.h"

#include "core/Random.h"
#include "entity/LootPickers.h"
#include "entity/OutfitGroups.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypePredicates.h"
#include "entity/World.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

// A candidate id; coin candidates are offered only when a coin comes up.
struct Candidate {
    int type;
    bool coin = false;
};

constexpr Candidate coin(int type)
{
    return Candidate{type, true};
}

class Outfitter {
public:
    Outfitter(Thing* creature, Random& rng, int level)
        : creature_(creature), rng_(rng), level_(level), world_(creature->world())
    {
    }

    Thing* create(int type) { return type > 0 ? creature_->inventory()->create(type, 1) : nullptr; }
    void equip(Thing* item)
    {
        if (item) creature_->setEquipped(item, true);
    }
    void createEquipped(int type) { equip(create(type)); }
    void createAll(std::initializer_list<int> types)
    {
        for (int t : types) create(t);
    }
    unsigned r3() { return rng_.randInt(3); }
    unsigned r4() { return rng_.randInt(4); }
    bool coinFlip() { return rng_.coinFlip(); }
    bool pct(unsigned p) { return rng_.chancePercent(p); }
    bool flag(int index) const { return worldFlag(world_, index); }

    Thing* gem() { return create(randomGemType(rng_, unsigned(level_))); }
    Thing* potion() { return create(randomPotionType(rng_, unsigned(level_))); }
    Thing* ingredient() { return create(randomIngredientType(rng_, unsigned(level_))); }
    Thing* recipe() { return create(randomRecipeType(rng_, unsigned(level_))); }
    Thing* food() { return create(randomFoodType(rng_)); }
    Thing* ofCategory(unsigned level, int category) { return create(randomTypeOfCategory(rng_, level, category)); }

    // A loop whose bound is drawn again before every pass; it ends at the
    // first bound not above the number of passes made.
    void repeat(const std::function<unsigned()>& bound, const std::function<void()>& make)
    {
        for (unsigned made = 0; bound() > made; ++made) make();
    }

    // Builds the weighted list (coin candidates flipping in order) and
    // shuffles it; 0 when no candidate fits the level.
    std::vector<int> gather(std::initializer_list<Candidate> candidates)
    {
        std::vector<int> list;
        for (const Candidate& c : candidates) {
            if (c.coin && !coinFlip()) continue;
            addWeightedByLevel(c.type, level_, list);
        }
        return list;
    }
    int pickFrom(std::vector<int> list)
    {
        if (list.empty()) return 0;
        rng_.shuffle(list);
        return list.front();
    }
    int pick(std::initializer_list<Candidate> candidates) { return pickFrom(gather(candidates)); }

    // The level of the bazaar and amazon traders' kits, drawn for each item.
    unsigned mixedLevel() { return level_ <= 7 ? unsigned(level_) : rng_.randInt(unsigned(level_ - 5)) + 5; }
    // The level of the trader's kit and the Aureyn trader's, drawn for each item.
    unsigned traderLevel() { return std::min(rng_.randInt(unsigned(level_)) + 2, 18u); }

    Random& rng() { return rng_; }
    int level() const { return level_; }
    unsigned gameTurn() const { return worldTurn(world_); }
    int worldTime() const { return world_ ? world_->worldTime() : 0; }

private:
    Thing* creature_;
    Random& rng_;
    int level_;
    const World* world_;
};

void outfitByRules(Thing* creature, Outfitter& o, int type, int group)
{
    Random& rng = o.rng();
    const int L = o.level();
    if (type == 171) {
        for (int t : {368, 341, 301}) o.createEquipped(t);
        return;
    }
    if (type == 170) {
        for (int t : {342, 299}) o.createEquipped(t);
        return;
    }
    if (type == 30) {
        o.create(331);
        return;
    }
    switch (group) {
    case outfitEnslaved:
        o.createEquipped(379);
        o.create(425);
        o.gem();
        return;
    case outfitSailor:
        o.create(309);
        o.createEquipped(347);
        return;
    case outfitTentacle:
        o.create(426);
        return;
    case outfitMiner:
        o.createEquipped(312);
        o.createEquipped(355);
        if (o.coinFlip()) o.createEquipped(362);
        else if (o.coinFlip()) o.createEquipped(361);
        return;
    case outfitPirate: {
        if (!o.flag(flagSultanGotMap)) o.create(461);
        int weapon = 308;
        for (int t : {296, 311, 298, 331})
            if (o.r3() == 2) {
                weapon = t;
                break;
            }
        o.createEquipped(weapon);
        int headgear = 348;
        for (int t : {346, 347})
            if (o.r3() == 2) {
                headgear = t;
                break;
            }
        o.create(headgear);
        if (o.r3() == 2) o.create(331);
        if (o.r3() == 2) o.create(292);
        if (o.r3() == 2) o.gem();
        if (o.r3() == 2) o.gem();
        return;
    }
    case outfitGoblin: {
        int weapon = 308;
        for (int t : {309, 302, 307, 317, 313, 296})
            if (o.r3() == 2) {
                weapon = t;
                break;
            }
        o.createEquipped(weapon);
        int shield = 335;
        if (o.r3() == 2) shield = 0;
        if (o.r3() == 2 && o.gameTurn() > 1000) shield = 336;
        if (o.r3() == 2 && o.gameTurn() > 2000) shield = 337;
        if (shield) o.createEquipped(shield);
        if (o.r3() == 2) o.create(293);
        if (o.r3() == 2) o.create(292);
        if (o.r3() == 2) o.create(360);
        if (o.r3() == 2) o.potion();
        if (rng.randInt(2) == 1) o.ingredient();
        return;
    }
    case outfitGuard:
        if (o.r3() == 0) {
            o.createEquipped(318);
            o.createEquipped(337);
        } else if (o.pct(10)) {
            o.createEquipped(325);
        } else {
            o.createEquipped(322);
            o.createEquipped(337);
        }
        return;
    case outfitAmazon: {
        o.createEquipped(o.r3() != 0 ? 338 : 357);
        static constexpr int weapons[] = {321, 300, 326, 303};
        o.createEquipped(weapons[o.r4()]);
        return;
    }
    case outfitWitch:
        o.gem();
        o.repeat([&] { return rng.randInt(4) + 2; }, [&] { o.ingredient(); });
        o.repeat([&] { return rng.randInt(4) + 2; }, [&] { o.potion(); });
        o.repeat([&] { return rng.randInt(4) + 2; }, [&] { o.recipe(); });
        return;
    case outfitColdTrader:
        o.createAll({403, 404, 460, 421, 421, 433, 433, 319, 349, 350, 351, 374, 375});
        return;
    case outfitMagicTrader:
        o.createAll({400, 398, 459, 454, 420, 415});
        o.repeat([&] { return rng.randInt(5) + 3; }, [&] { o.gem(); });
        return;
    case outfitBazaarTrader:
        o.createAll({405, 401, 453, 412});
        o.repeat([&] { return rng.randInt(5) + 6; }, [&] { o.ofCategory(o.mixedLevel(), 0); });
        o.repeat([&] { return rng.randInt(2) + 1; }, [&] { o.gem(); });
        return;
    case outfitAmazonTrader: {
        o.createAll({402, 452, 413, 412});
        const unsigned t = unsigned(o.worldTime()) + rng.randInt(50000);
        if (o.flag(flagMageAggression) && o.coinFlip()) o.create(338);
        if (t > 21000 && o.coinFlip()) o.create(357);
        if (o.flag(flagBlackknightAppeared) && o.coinFlip()) o.create(300);
        o.create(321);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(326);
        o.repeat([&] { return rng.randInt(5) + 6; }, [&] { o.ofCategory(o.mixedLevel(), 0); });
        return;
    }
    case outfitTrader:
        o.repeat([&] { return rng.randInt(2) + 1; }, [&] { o.ofCategory(o.traderLevel(), categoryWeapon); });
        o.repeat([&] { return rng.randInt(5) + 6; }, [&] { o.ofCategory(o.traderLevel(), 0); });
        o.repeat([&] { return rng.randInt(2) + 3; }, [&] { o.food(); });
        o.repeat([&] { return rng.randInt(2) + 1; }, [&] { o.gem(); });
        o.repeat([&] { return rng.randInt(3) + 1; }, [&] { o.ingredient(); });
        return;
    default:
        break;
    }
    if (type == 19) {
        o.repeat([&] { return rng.randInt(6) + 4; }, [&] { o.ofCategory(o.traderLevel(), categoryWeapon); });
        if (o.flag(flagOrcsAggression) && o.flag(flagMessengerquestFinished)) o.create(299);
        o.create(358);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(340);
        if (o.flag(flagOrcquestFinished)) o.create(342);
        o.create(399);
        return;
    }
    if (type == 21) {
        o.createAll({401, 405, 452, 454, 412, 324, 323, 325, 371, 353, 365});
        if (o.flag(flagBlackknightAppeared)) o.create(326);
        return;
    }
    if (type == 20) {
        o.createAll({395, 403, 376, 352});
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(396);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(377);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.createAll({444, 444, 465});
        for (int gem : {440, 440, 437, 437, 441, 441, 442, 442, 438, 438, 439, 439})
            if (o.coinFlip()) o.create(gem);
        return;
    }
    switch (group) {
    case outfitSultanGuard:
        o.createEquipped(o.pick({{335}, {336}, {337}, {339}}));
        o.createEquipped(o.pick({{296}, {296}, {319}, {322}}));
        return;
    case outfitOrc: {
        o.createEquipped(o.pick({{335}, {336}, {337}, {339}}));
        std::vector<int> weapons = o.gather({{295}, {297}, {317}, {318}, {319}, coin(324), {302}, {303}, {304},
                                             {305}, {306}, {316}, {315}, {314}, {313}});
        o.createEquipped(type == 127 ? 389 : o.pickFrom(std::move(weapons)));
        return;
    }
    case outfitSkeleton: {
        o.createEquipped(o.pick({{335}, {344}}));
        int weapon = o.pick({{295}, {297}, {296}, {317}, {318}, {319}, {322}, coin(323), coin(324), coin(325)});
        o.createEquipped(weapon ? weapon : 318);
        if (o.r3() == 2) o.create(293);
        if (o.r3() == 2) o.create(292);
        if (o.r3() == 2) o.potion();
        return;
    }
    case outfitKnight:
        o.createEquipped(o.pick({{335}, {336}, {337}, {339}, {338}, {340}, {343}}));
        o.createEquipped(o.pick({{297}, {300}, {299}, {298}, {320}, {318}, {319}, {321}, {322}, coin(323),
                                 coin(324), coin(325), coin(326)}));
        return;
    case outfitMercenary: {
        if (o.pct(70)) o.createEquipped(o.pick({{335}, {336}, {337}, {339}, {338}, {340}, {343}}));
        int weapon = o.pick({{295}, {297}, {300}, {299}, {298}, {296}, {317}, {320}, {318}, {319}, {321},
                             coin(323), coin(324), coin(325), coin(326)});
        if (weapon) {
            Thing* item = o.create(weapon);
            if (o.pct(70)) o.equip(item);
        } else {
            o.createEquipped(297);
        }
        if (type == 132 || type == 133) o.createEquipped(369);
        if (type == 134) {
            o.createEquipped(370);
            o.createEquipped(358);
        }
        return;
    }
    case outfitCultist: {
        int weapon = o.pick({{295}, {297}, {300}, {299}, {298}, {296}, {309}, {308}, {308}, {310}, {311},
                             coin(323), coin(324), coin(325), coin(326)});
        if (weapon) {
            Thing* item = o.create(weapon);
            if (o.pct(55)) o.equip(item);
        } else {
            o.createEquipped(308);
        }
        return;
    }
    default:
        break;
    }
    if (group != outfitNoWeapon) o.equip(o.ofCategory(unsigned(L), categoryWeapon));
    if (group != outfitNoShieldOrHelmet) {
        const bool shield = rng.randInt(unsigned(L)) > 10;
        const bool helmet = rng.randInt(unsigned(L)) > 13;
        if (shield && group != outfitNoShield) o.equip(o.ofCategory(unsigned(L), categoryShield));
        if (helmet && group != outfitNoHelmet) o.equip(o.ofCategory(unsigned(L), categoryHelmet));
    }
    o.ofCategory(unsigned(L), 0);
    o.ofCategory(unsigned(L), 0);
    (void)creature;
}

} // namespace

void addWeightedByLevel(int typeId, int wantedLevel, std::vector<int>& list)
{
    const int d = int(typeLevel(typeId)) - wantedLevel;
    if (d > 10 || d < -12) return;
    list.push_back(typeId);
    if (d >= -4 && d <= 4) list.push_back(typeId);
    if (d >= -1 && d <= 1) {
        list.push_back(typeId);
        list.push_back(typeId);
    }
}

bool typeFitsLevel(int typeId, unsigned wantedLevel)
{
    const unsigned level = typeLevel(typeId);
    return wantedLevel - 12u <= level && level <= wantedLevel + 10u;
}

void outfitCreature(Thing* creature, Random* rng)
{
    if (!creature || !rng) return;
    const int type = int(creature->typeId());
    if (!isCreatureType(type)) return;
    int L = int(creature->level()) + int(rng->randInt(3));
    if (L > 3) L -= int(rng->randInt(3));
    const EntityType* record = typeRecord(type);
    const int group = record ? record->outfitGroup : outfitCommon;
    if (L <= 0 || group == outfitNone) return;
    Outfitter o(creature, *rng, L);
    outfitByRules(creature, o, type, group);
}
