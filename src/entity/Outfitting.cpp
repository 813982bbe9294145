/*
 * Gives a new creature its starting items. outfitCreature varies the creature's level a little,
 * reads the outfit group from its type row and wraps creature, level and generator in an
 * Outfitter, through which the rule functions draw, create and equip. outfitByRules tries own-type
 * kits, group kits, merchant wares and fighter kits in that order; the first to return true ends
 * the search, and outfitCommonKit serves whoever is left. They share one generator, so an added,
 * dropped or moved draw changes what comes after it.
 */
#include "entity/Outfitting.h"

#include "core/Random.h"
#include "entity/LootPickers.h"
#include "entity/OutfitGroups.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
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

// Lives for one outfitCreature call and owns neither creature nor generator. The creature must not
// be null, as the constructor asks it for its world, and the level must be above 0, because it is
// cast to unsigned and bounds some draws.
class Outfitter {
public:
    Outfitter(Thing* creature, Random& rng, int level)
        : creature_(creature), rng_(rng), level_(level), world_(creature->world())
    {
    }

    // A type of 0 or less yields null and no item, and equip ignores null, so a pick that found
    // nothing can be passed straight on without a test.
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
        // The bound is drawn once more than make runs, in turn with the draws of make. With
        // randInt(4) + 2 it is 2 to 5: two passes are certain, a third needs a bound of 3 or more,
        // and the fifth is the last possible.
        for (unsigned made = 0; bound() > made; ++made) make();
    }

    // Builds the weighted list (coin candidates flipping in order) and
    // shuffles it; 0 when no candidate fits the level.
    std::vector<int> gather(std::initializer_list<Candidate> candidates)
    {
        std::vector<int> list;
        for (const Candidate& c : candidates) {
            // The flip comes before the level test, so a coin candidate costs a flip even if its
            // level then rules it out.
            if (c.coin && !coinFlip()) continue;
            addWeightedByLevel(c.type, level_, list);
        }
        return list;
    }
    int pickFrom(std::vector<int> list)
    {
        if (list.empty()) return 0;
        // The front of the shuffled list is the pick, so a type entered four times is four times
        // as likely as one entered once. An empty list has returned by now and draws nothing.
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

// The kits of a few persons, whatever their group.
bool outfitOwnType(Outfitter& o, int type)
{
    // These tests look at the type alone and come first, so a match overrides the group's kit. A
    // type whose group is outfitNone does not get this far, because outfitCreature has returned by
    // then.
    if (type == blackKnightType) {
        for (int t : {blacksteelArmorType, mercenaryShieldType, knightswordType}) o.createEquipped(t);
        return true;
    }
    if (type == paladinaType) {
        for (int t : {paladinShieldType, championBladeType}) o.createEquipped(t);
        return true;
    }
    if (type == beggarType) {
        o.create(bottleType);
        return true;
    }
    return false;
}

// The kits that a group gives all its members alike: traders, townsfolk and
// the small bands.
bool outfitGroupKit(Outfitter& o, int group)
{
    Random& rng = o.rng();
    switch (group) {
    case outfitEnslaved:
        o.createEquipped(enslavementType);
        o.create(enslavedTongueType);
        o.gem();
        return true;
    case outfitSailor:
        o.create(knifeType);
        o.createEquipped(redBandanaType);
        return true;
    case outfitTentacle:
        o.create(tentacleType);
        return true;
    case outfitMiner:
        o.createEquipped(pickType);
        o.createEquipped(leatherHelmetType);
        if (o.coinFlip()) o.createEquipped(leatherArmorType);
        else if (o.coinFlip()) o.createEquipped(gambesonType);
        return true;
    case outfitPirate: {
        if (!o.flag(flagSultanGotMap)) o.create(mapType);
        int weapon = daggerType;
        // The types are tried in order, each with one chance in three, and a hit skips the later
        // draws: saber 27/81, rondel 18/81, rapier 12/81, bottle 8/81, and the dagger keeps the
        // remaining 16/81. Reordering the list changes these shares.
        for (int t : {saberType, rondelType, rapierType, bottleType})
            if (o.r3() == 2) {
                weapon = t;
                break;
            }
        o.createEquipped(weapon);
        int headgear = blueBandanaType;
        for (int t : {pirateHatType, redBandanaType})
            if (o.r3() == 2) {
                headgear = t;
                break;
            }
        o.create(headgear);
        if (o.r3() == 2) o.create(bottleType);
        if (o.r3() == 2) o.create(wineType);
        if (o.r3() == 2) o.gem();
        if (o.r3() == 2) o.gem();
        return true;
    }
    case outfitGoblin: {
        int weapon = daggerType;
        for (int t : {knifeType, clubType, crudeKnifeType, crudeSpearType, cleaverType, saberType})
            if (o.r3() == 2) {
                weapon = t;
                break;
            }
        o.createEquipped(weapon);
        int shield = woodenShieldType;
        // In the next two tests r3 stands before the turn, so three shield draws are made at any
        // stage of the game, and a later hit replaces an earlier one. Up to turn 1000 this gives
        // wood 2/3 and none 1/3; after turn 2000, metal 9/27, oval 6/27, wood 8/27 and none 4/27.
        if (o.r3() == 2) shield = 0;
        if (o.r3() == 2 && o.gameTurn() > 1000) shield = ovalShieldType;
        if (o.r3() == 2 && o.gameTurn() > 2000) shield = metalShieldType;
        if (shield) o.createEquipped(shield);
        if (o.r3() == 2) o.create(friedTentaclesType);
        if (o.r3() == 2) o.create(wineType);
        if (o.r3() == 2) o.create(jacketType);
        if (o.r3() == 2) o.potion();
        if (rng.randInt(2) == 1) o.ingredient();
        return true;
    }
    case outfitGuard:
        if (o.r3() == 0) {
            o.createEquipped(pikeType);
            o.createEquipped(metalShieldType);
        } else if (o.pct(10)) {
            o.createEquipped(longbowType);
        } else {
            o.createEquipped(halberdType);
            o.createEquipped(metalShieldType);
        }
        return true;
    case outfitAmazon: {
        o.createEquipped(o.r3() != 0 ? amazonShieldType : amazonHelmetType);
        static constexpr int weapons[] = {amazonSpearType, amazonSwordType, amazonbowType, hammerType};
        o.createEquipped(weapons[o.r4()]);
        return true;
    }
    case outfitWitch:
        o.gem();
        o.repeat([&] { return rng.randInt(4) + 2; }, [&] { o.ingredient(); });
        o.repeat([&] { return rng.randInt(4) + 2; }, [&] { o.potion(); });
        o.repeat([&] { return rng.randInt(4) + 2; }, [&] { o.recipe(); });
        return true;
    case outfitColdTrader:
        o.createAll({scrollOfStunType, scrollOfFreezeType, recipeEscapeType, potionOfEscapeType, potionOfEscapeType,
                     stingLichenType, stingLichenType, spearType, cap1Type, cap2Type, cap3Type, furCoatType,
                     woolJacketType});
        return true;
    case outfitMagicTrader:
        o.createAll({scrollOfElementalType, scrollOfLightningType, recipeResistType, recipeStealthType,
                     potionOfResistType, potionOfStealthType});
        o.repeat([&] { return rng.randInt(5) + 3; }, [&] { o.gem(); });
        return true;
    case outfitBazaarTrader:
        o.createAll({scrollOfDarkCloudType, scrollOfSootheType, recipeSeeingType, potionOfSeeingType});
        // Six to ten things. mixedLevel is called inside the lambda, so the level is drawn anew
        // for each: at level 12 it is 5 to 11, at level 7 or below the creature's own.
        o.repeat([&] { return rng.randInt(5) + 6; }, [&] { o.ofCategory(o.mixedLevel(), 0); });
        o.repeat([&] { return rng.randInt(2) + 1; }, [&] { o.gem(); });
        return true;
    case outfitAmazonTrader: {
        o.createAll({scrollOfHoldType, recipePrecisionType, potionOfPrecisionType, potionOfSeeingType});
        // Drawn whether or not a helmet follows. At world time 0 the sum passes 21000 in about 58%
        // of cases, from 21001 on it is sure to; the coin then halves the chance.
        const unsigned t = unsigned(o.worldTime()) + rng.randInt(50000);
        // Here the flag stands before the coin, so an unset flag saves the flip, and the draws
        // that follow depend on the state of the world.
        if (o.flag(flagMageAggression) && o.coinFlip()) o.create(amazonShieldType);
        if (t > 21000 && o.coinFlip()) o.create(amazonHelmetType);
        if (o.flag(flagBlackknightAppeared) && o.coinFlip()) o.create(amazonSwordType);
        o.create(amazonSpearType);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(amazonbowType);
        o.repeat([&] { return rng.randInt(5) + 6; }, [&] { o.ofCategory(o.mixedLevel(), 0); });
        return true;
    }
    case outfitTrader:
        // traderLevel is 2 to level + 1, capped at 18: 2 to 11 at level 10, while at level 30 the
        // cap makes 18 the most frequent. ofCategory still starts its search no lower than level
        // 5.
        o.repeat([&] { return rng.randInt(2) + 1; }, [&] { o.ofCategory(o.traderLevel(), categoryWeapon); });
        o.repeat([&] { return rng.randInt(5) + 6; }, [&] { o.ofCategory(o.traderLevel(), 0); });
        o.repeat([&] { return rng.randInt(2) + 3; }, [&] { o.food(); });
        o.repeat([&] { return rng.randInt(2) + 1; }, [&] { o.gem(); });
        o.repeat([&] { return rng.randInt(3) + 1; }, [&] { o.ingredient(); });
        return true;
    default:
        return false;
    }
}

// The wares of the three merchants whose group leaves it to their type.
bool outfitMerchant(Outfitter& o, int type)
{
    Random& rng = o.rng();
    if (type == merchant2Type) {
        o.repeat([&] { return rng.randInt(6) + 4; }, [&] { o.ofCategory(o.traderLevel(), categoryWeapon); });
        if (o.flag(flagOrcsAggression) && o.flag(flagMessengerquestFinished)) o.create(championBladeType);
        o.create(knightHelmetType);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(knightShieldType);
        if (o.flag(flagOrcquestFinished)) o.create(paladinShieldType);
        o.create(scrollOfBlastType);
        return true;
    }
    if (type == merchant4Type) {
        o.createAll({scrollOfSootheType, scrollOfDarkCloudType, recipePrecisionType, recipeStealthType,
                     potionOfSeeingType, bowType, shortbowType, longbowType, darkCoat1Type, scoutCapType,
                     greybarkArmorType});
        if (o.flag(flagBlackknightAppeared)) o.create(amazonbowType);
        return true;
    }
    if (type == merchant3Type) {
        o.createAll({scrollOfFlamegripType, scrollOfStunType, purpleRobeType, mageCap1Type});
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(scrollOfDrainType);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.create(redSilkRobeType);
        if (o.flag(flagOrcsAggression) && o.coinFlip()) o.createAll({amberType, amberType, mageCap2Type});
        // Each gem stands twice with its own flip, giving none to two of a kind and six gems on
        // average.
        for (int gem : {tourmalineType, tourmalineType, quartzType, quartzType, carnelianType, carnelianType,
                        jasperType, jasperType, malachiteType, malachiteType, obsidianType, obsidianType})
            if (o.coinFlip()) o.create(gem);
        return true;
    }
    return false;
}

// The weapons and shields of the fighting groups, drawn by level.
bool outfitFighters(Outfitter& o, int type, int group)
{
    switch (group) {
    case outfitSultanGuard:
        o.createEquipped(o.pick({{woodenShieldType}, {ovalShieldType}, {metalShieldType}, {kiteShieldType}}));
        o.createEquipped(o.pick({{saberType}, {saberType}, {spearType}, {halberdType}}));
        return true;
    case outfitOrc: {
        o.createEquipped(o.pick({{woodenShieldType}, {ovalShieldType}, {metalShieldType}, {kiteShieldType}}));
        // Gathered for orc4Type too, although its axe is fixed, so the bow's flip is drawn for it
        // as well. The shuffle in pickFrom is skipped for that type.
        std::vector<int> weapons = o.gather({{crudeSwordType}, {viableSwordType}, {crudeSpearType}, {pikeType},
                                             {spearType}, coin(bowType), {clubType}, {hammerType}, {maceType},
                                             {battlemaceType}, {morningstarType}, {battleAxeType}, {broadaxeType},
                                             {axeType}, {cleaverType}});
        o.createEquipped(type == orc4Type ? orcishBattleAxeType : o.pickFrom(std::move(weapons)));
        return true;
    }
    case outfitSkeleton: {
        o.createEquipped(o.pick({{woodenShieldType}, {scutumType}}));
        int weapon = o.pick({{crudeSwordType}, {viableSwordType}, {saberType}, {crudeSpearType}, {pikeType},
                             {spearType}, {halberdType}, coin(shortbowType), coin(bowType), coin(longbowType)});
        // An empty pick would leave the skeleton unarmed, so a pike takes its place; the shield
        // above has no such fallback.
        o.createEquipped(weapon ? weapon : pikeType);
        if (o.r3() == 2) o.create(friedTentaclesType);
        if (o.r3() == 2) o.create(wineType);
        if (o.r3() == 2) o.potion();
        return true;
    }
    case outfitKnight:
        o.createEquipped(o.pick({{woodenShieldType}, {ovalShieldType}, {metalShieldType}, {kiteShieldType},
                                 {amazonShieldType}, {knightShieldType}, {dragonshieldType}}));
        o.createEquipped(o.pick({{viableSwordType}, {amazonSwordType}, {championBladeType}, {rapierType}, {lanceType},
                                 {pikeType}, {spearType}, {amazonSpearType}, {halberdType}, coin(shortbowType),
                                 coin(bowType), coin(longbowType), coin(amazonbowType)}));
        return true;
    case outfitMercenary: {
        if (o.pct(70)) o.createEquipped(o.pick({{woodenShieldType}, {ovalShieldType}, {metalShieldType},
                                                {kiteShieldType}, {amazonShieldType}, {knightShieldType},
                                                {dragonshieldType}}));
        int weapon = o.pick({{crudeSwordType}, {viableSwordType}, {amazonSwordType}, {championBladeType}, {rapierType},
                             {saberType}, {crudeSpearType}, {lanceType}, {pikeType}, {spearType}, {amazonSpearType},
                             coin(shortbowType), coin(bowType), coin(longbowType), coin(amazonbowType)});
        if (weapon) {
            Thing* item = o.create(weapon);
            // In the other 30% the weapon stays in the inventory unequipped. The sword below,
            // given when nothing fits the level, is equipped without this draw.
            if (o.pct(70)) o.equip(item);
        } else {
            o.createEquipped(viableSwordType);
        }
        if (type == mercenary3Type || type == mercenary4Type) o.createEquipped(breastplateType);
        if (type == mercenary5Type) {
            o.createEquipped(cuirassType);
            o.createEquipped(knightHelmetType);
        }
        return true;
    }
    case outfitCultist: {
        // The second dagger entry doubles its share. A picked weapon stays unequipped in 45% of
        // cases, while the fallback dagger is always equipped.
        int weapon = o.pick({{crudeSwordType}, {viableSwordType}, {amazonSwordType}, {championBladeType}, {rapierType},
                             {saberType}, {knifeType}, {daggerType}, {daggerType}, {stilettoType}, {rondelType},
                             coin(shortbowType), coin(bowType), coin(longbowType), coin(amazonbowType)});
        if (weapon) {
            Thing* item = o.create(weapon);
            if (o.pct(55)) o.equip(item);
        } else {
            o.createEquipped(daggerType);
        }
        return true;
    }
    default:
        return false;
    }
}

// Everyone else: a weapon, maybe a shield and a helmet as the group allows,
// and two things of any kind, all of the creature's level.
void outfitCommonKit(Outfitter& o, int group)
{
    Random& rng = o.rng();
    const int L = o.level();
    if (group != outfitNoWeapon) o.equip(o.ofCategory(unsigned(L), categoryWeapon));
    if (group != outfitNoShieldOrHelmet) {
        // Both draws are made before the group is checked, so groups 3 and 4 use up both of them
        // too. The shield needs a level of at least 12 and has 9 chances in 20 at level 20; the
        // helmet needs 15 and has 6 in 20.
        const bool shield = rng.randInt(unsigned(L)) > 10;
        const bool helmet = rng.randInt(unsigned(L)) > 13;
        if (shield && group != outfitNoShield) o.equip(o.ofCategory(unsigned(L), categoryShield));
        if (helmet && group != outfitNoHelmet) o.equip(o.ofCategory(unsigned(L), categoryHelmet));
    }
    o.ofCategory(unsigned(L), 0);
    o.ofCategory(unsigned(L), 0);
}

void outfitByRules(Outfitter& o, int type, int group)
{
    // || stops at the first true, so a type's own kit beats its group's. A function that returns
    // false must not have drawn or created anything, or the next one would add to a half-made kit.
    if (outfitOwnType(o, type) || outfitGroupKit(o, group) || outfitMerchant(o, type) ||
        outfitFighters(o, type, group))
        return;
    outfitCommonKit(o, group);
}

} // namespace

void addWeightedByLevel(int typeId, int wantedLevel, std::vector<int>& list)
{
    // The difference is taken in int so that it can go negative. The band is lopsided: for a
    // wanted level of 15, levels 3 to 25 are entered at least once, 11 to 19 at least twice and 14
    // to 16 four times.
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
    // Up to 2 is added, then up to 2 taken off if the sum is above 3: level 10 becomes 8 to 12,
    // most often 10. A low level may skip the second draw: level 1 gives 1 to 3.
    int L = int(creature->level()) + int(rng->randInt(3));
    if (L > 3) L -= int(rng->randInt(3));
    const EntityType* record = typeRecord(type);
    const int group = record ? record->outfitGroup : outfitCommon;
    // This stands after the level draws, so a creature that gets nothing has still used them up.
    // It also ensures the positive level that the unsigned casts and randInt(L) rely on.
    if (L <= 0 || group == outfitNone) return;
    Outfitter o(creature, *rng, L);
    outfitByRules(o, type, group);
}
