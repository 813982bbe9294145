// The pictures of worn equipment. The map view draws an item's picture over
// its wearer at the wearer's own tile, so each one is an overlay on the
// people's body as drawPerson lays it out, transparent everywhere else:
//
//   head     a circle round (16, 7.5), radius 4.3, the eyes on row 7
//   torso    x 11..21, y 11..20, the arms x 8..11 and 21..24 from y 12
//   hands    the weapon hand round (9.5, 20) on the left, the shield hand
//            round (22.5, 20) on the right (the wearer faces us)
//   legs     x 12..20 below y 19, the feet on rows 27 and 28
//
// The inventory shifts the pictures back to the middle of its cells: weapons
// 10 pixels right, shields 10 left, helmets 10 down, bows 2 right.
#pragma once

#include "Art.h"

namespace assetgen {

constexpr float kWeaponHandX = 9.5f, kWeaponHandY = 20.0f;
constexpr float kShieldHandX = 22.5f, kShieldHandY = 20.0f;

Canvas wornWeapon(const NameParts& n);
Canvas wornShield(const NameParts& n);
Canvas wornHelmet(const NameParts& n);
Canvas wornArmour(const NameParts& n);

} // namespace assetgen
