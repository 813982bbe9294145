// One type id written as a number in a site row.
const auto row = {member(87, 1, 0, goblinFaction), offer(skullType, 5, 1)};
// A group row's id, and a home, written as numbers.
const GroupRow crypt{90, "Crypt", neutralFaction, groupPassive, overland, atZero, noFlag, noHome, 10, {}, {}};
const GroupRow guard{cryptGuardGroup, "Crypt Guard", undeadFaction, groupArmy, overland, atZero, "crypt_aggression", 90,
                     10, {}, {}};
