/*
 * Fills a group with randomly drawn members and recruitment offers, plus the fixed offers of towns
 * and refugees. The creature families share one routine: each public function describes its family
 * as a small record of types, level span, draw order and price, and the routine shuffles the
 * types, draws the members and then the offers. Bones take a simpler path with one draw each, and
 * the town and refugee lists use no generator. The generator's state carries on from call to call,
 * so adding, dropping or swapping a single draw changes what later calls produce.
 */
#include "sites/MemberLists.h"

#include "core/Random.h"
#include "entity/TypeIds.h"
#include "game/GroupTable.h"

#include <vector>

namespace {

// Which of a member's two draws comes first; swapping them gives different members from the same
// generator state.
enum class DrawOrder { levelFirst, positionFirst };

struct Family {
    std::vector<int> types;
    int levelSpan;  // the level is base + randInt(levelSpan)
    DrawOrder order;
    int price;
    // Levels at list positions 0 and 1 are this much lower.
    int firstTwoLess = 0;
};

int drawLevel(Random& rng, const Family& f, int base) { return base + int(rng.randInt(unsigned(f.levelSpan))); }

// The family is taken by value because the shuffle reorders its type list; the caller's copy stays
// as it was.
void addFamily(Group& group, Random& rng, Family f, int base, int count, ListOffers offers)
{
    rng.shuffle(f.types);
    const unsigned n = unsigned(f.types.size());
    // Lowering goes by place in the shuffled list, not by type. With base 22 and the five
    // mercenary types, a draw of 2 gives level 24, but 19 at position 0 or 1.
    auto lowered = [&f](int level, int position) { return position < 2 ? level - f.firstTwoLess : level; };
    for (int i = 0; i < count; ++i) {
        int position = 0, level = 0;
        if (f.order == DrawOrder::levelFirst) {
            level = drawLevel(rng, f, base);
            position = int(rng.randInt(n));
        } else {
            position = int(rng.randInt(n));
            level = drawLevel(rng, f, base);
        }
        group.addMember(f.types[std::size_t(position)], lowered(level, position), 0, ownFaction);
    }
    if (offers == ListOffers::none) return;
    // Walks the same shuffled list the members were drawn from, so a type that is lowered as a
    // member is lowered in its offer too.
    for (int position = 0; position < int(n); ++position)
        group.addOffer(f.types[std::size_t(position)], f.price, lowered(drawLevel(rng, f, base), position), 0,
                       ownFaction);
}

} // namespace

void addBoneMembers(Group& group, Random& rng, int count)
{
    for (int i = 0; i < count; ++i) group.addMember(rng.randInt(3) == 2 ? skullType : boneType, 1, 0, ownFaction);
}

void addCultistMembers(Group& group, Random& rng, int base, int count, ListOffers offers)
{
    addFamily(group, rng, {{cultist1Type, cultist2Type, cultist3Type}, 4, DrawOrder::levelFirst, 400}, base, count,
              offers);
}

void addEnslavedMembers(Group& group, Random& rng, int base, int count, ListOffers offers)
{
    addFamily(group, rng,
              {{enslaved1Type, enslaved2Type, enslaved3Type, enslaved4Type, enslaved5Type, enslaved6Type}, 3,
               DrawOrder::levelFirst, 400},
              base, count, offers);
}

void addApprenticeMembers(Group& group, Random& rng, int base, int count, ListOffers offers)
{
    addFamily(group, rng, {{apprentice1Type, apprentice2Type}, 4, DrawOrder::positionFirst, 500}, base, count, offers);
}

void addMercenaryMembers(Group& group, Random& rng, int base, int count, ListOffers offers)
{
    Family f{{mercenary1Type, mercenary2Type}, 4, DrawOrder::positionFirst, 500, 5};
    // The extra types join before the shuffle, so they too can land on the two lowered positions.
    // Up to base 15 the list holds just two types and every mercenary is lowered: base 15 gives
    // levels 10 to 13.
    if (base > 15) f.types.insert(f.types.end(), {mercenary3Type, mercenary4Type});
    if (base > 20) f.types.push_back(mercenary5Type);
    addFamily(group, rng, f, base, count, offers);
}

void addTownOffers(Group& group)
{
    // With tier 13 the guard member and its own offer are level 18, the next three guard types 16
    // and the merchants 13.
    const int tier = group.id == relemGroup ? 15 : group.id == kathiresGroup ? 13 : 10;
    // The two great towns have guards of their own.
    const int guard = group.id == relemGroup || group.id == kathiresGroup ? guard5Type : guard1Type;
    group.addMember(guard, tier + 5, 0, ownFaction);
    group.addOffer(guard, 400, tier + 5, 0, ownFaction);
    // Counts through the type ids, so this relies on the wanted guards following directly after
    // either starting type.
    for (int type = guard + 1; type <= guard + 3; ++type) group.addOffer(type, 400, tier + 3, 0, ownFaction);
    for (int i = 0; i < 4; ++i) group.addOffer(merchant1Type, 400, tier, 0, ownFaction);
    // The townsfolk, by type and level.
    const int folk[][2] = {
        {woman1Type, 3}, {woman2Type, 2}, {woman3Type, 3}, {woman4Type, 3}, {woman5Type, 2}, {woman6Type, 3},
        {man1Type, 2}, {man2Type, 2}, {man3Type, 3}, {man4Type, 2}, {man5Type, 3}, {man6Type, 2},
        {man7Type, 2},
    };
    for (const auto& [type, level] : folk) group.addOffer(type, 500, level, 0, ownFaction);
}

void addRefugeeOffers(Group& group)
{
    const int refugees[][2] = {{refugee4Type, 2}, {refugee5Type, 3}, {refugee6Type, 2}, {refugee7Type, 2}};
    for (const auto& [type, level] : refugees) group.addOffer(type, 500, level, 0, ownFaction);
}
