#pragma once
// The member lists that several sites share: families of creatures added at
// random, each optionally with one recruitment offer per type of the family,
// and the fixed offers of a town. Every entry has spot 0 and the group's own
// faction.
//
// The draws, in this order, are part of the world's draw sequence (a load
// rebuilds the same groups only because of it):
//   1. the family's type list is shuffled (entry i swapped with randInt(i + 1)
//      for i from 1 up);
//   2. count members, each drawing its list position and its level, in the
//      family's own order (below);
//   3. with offers, one offer per list position in list order, each drawing
//      a level of its own the way a member's is drawn.
// A count of 0 adds only the offers.
class Group;
class Random;

enum class ListOffers { none, withOffers };

// count bones: a Skull when randInt(3) is 2, else a Bone, level 1. No
// shuffle, no offers.
void addBoneMembers(Group& group, Random& rng, int count);
// The three cultists: level base + randInt(4) first, then the position; offers
// at 400.
void addCultistMembers(Group& group, Random& rng, int base, int count, ListOffers offers);
// The six enslaved: level base + randInt(3) first, then the position; offers at
// 400.
void addEnslavedMembers(Group& group, Random& rng, int base, int count, ListOffers offers);
// The two apprentices: the position first, then level base + randInt(4); offers at
// 500.
void addApprenticeMembers(Group& group, Random& rng, int base, int count, ListOffers offers);
// The mercenaries 1 and 2; 3 and 4 as well when base is above 15; 5 too
// when it is above 20. The position first, then level base + randInt(4), 5 less at
// list positions 0 and 1: the shuffle decides which types are the weaker.
// Offers at 500.
void addMercenaryMembers(Group& group, Random& rng, int base, int count, ListOffers offers);

// A town's guard member and standard offers, by the group's id (set it
// first): the guard tier is 15 for id 1, 13 for id 2, 10 for any other.
// Draws nothing.
void addTownOffers(Group& group);
// Four refugee offers (the refugees 4 to 7). Draws nothing.
void addRefugeeOffers(Group& group);
