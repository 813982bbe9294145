// One type id written as a number in a site row.
const auto row = {member(87, 1, 0, goblinFaction), offer(skullType, 5, 1)};
