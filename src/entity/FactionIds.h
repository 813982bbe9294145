#pragma once
// The side numbers that things and groups carry (their faction), by name.

enum Faction : int {
    neutralFaction = 0, // friendly to every side
    heroFaction = 1,
    councilFaction = 2,
    orcFaction = 3,
    undeadFaction = 4,
    mercenaryFaction = 5,
    cultistFaction = 6,
    beastFaction = 7,
    goblinFaction = 8,
    peacefulFaction = 9, // friendly to every side, like 0
    hostileFaction = 10, // guards and elementals, hostile to every other side
    antFaction = 11,
    pirateFaction = 12,
    sultanFaction = 13, // the sultan's people; their friends follow a story flag
    tentacleFaction = 14,
};
