#include "sites/MemberLists.h"

#include "core/Random.h"
#include "entity/TypeIds.h"
#include "game/GroupTable.h"

#include <vector>

namespace {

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

void addFamily(Group& group, Random& rng, Family f, int base, int count, ListOffers offers)
{
    rng.shuffle(f.types);
    const unsigned n = unsigned(f.types.size());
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
    Family f{{130, 131}, 4, DrawOrder::positionFirst, 500, 5};
    if (base > 15) f.types.insert(f.types.end(), {132, 133});
    if (base > 20) f.types.push_back(134);
    addFamily(group, rng, f, base, count, offers);
}

void addTownOffers(Group& group)
{
    const int tier = group.id == relemGroup ? 15 : group.id == kathiresGroup ? 13 : 10;
    // The two great towns have guards of their own.
    const int guard = group.id == relemGroup || group.id == kathiresGroup ? guard5Type : guard1Type;
    group.addMember(guard, tier + 5, 0, ownFaction);
    group.addOffer(guard, 400, tier + 5, 0, ownFaction);
    for (int type = guard + 1; type <= guard + 3; ++type) group.addOffer(type, 400, tier + 3, 0, ownFaction);
    for (int i = 0; i < 4; ++i) group.addOffer(merchant1Type, 400, tier, 0, ownFaction);
    // The townsfolk: women 5 to 10, men 11 to 17.
    const int folk[][2] = {{5, 3},  {6, 2},  {7, 3},  {8, 3},  {9, 2},  {10, 3}, {11, 2},
                           {12, 2}, {13, 3}, {14, 2}, {15, 3}, {16, 2}, {17, 2}};
    for (const auto& [type, level] : folk) group.addOffer(type, 500, level, 0, ownFaction);
}

void addRefugeeOffers(Group& group)
{
    const int refugees[][2] = {{34, 2}, {35, 3}, {36, 2}, {37, 2}};
    for (const auto& [type, level] : refugees) group.addOffer(type, 500, level, 0, ownFaction);
}
