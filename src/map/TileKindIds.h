#pragma once
// Names for the tile kinds that the generators write and test, the numbers
// of the rows in TileKinds.cpp. Several rows share a name there ("forest",
// "leave", "cavewall"), so these say which one is meant.

// Overland ground and what grows or stands on it.
constexpr int noneKind = 0;  // nothing drawn yet; what a map reads outside
constexpr int waterKind = 1;
constexpr int plainFloorKind = 2;  // the generic floor of built levels
constexpr int rockKind = 3;        // the solid mass of every level
constexpr int plainKind = 4;
constexpr int forestKind = 5;
constexpr int mountainKind = 6;
constexpr int desertKind = 7;
constexpr int desertForestKind = 8;    // cactus and desert trees
constexpr int desertMountainKind = 9;  // rocks in the desert
constexpr int iceKind = 10;
constexpr int iceForestKind = 11;    // snow trees
constexpr int iceMountainKind = 12;  // rocks in the snow
constexpr int waterMountainKind = 27;  // rocks in water
constexpr int riverKind = 28;
constexpr int river2Kind = 29;
constexpr int forest2Kind = 57;  // the second kind of tree on plain land
constexpr int brokenFairyRingKind = 79;
constexpr int tracksKind = 81;  // plain with footprints

// Buildings and paving.
constexpr int houseKind = 13;
constexpr int ruinKind = 14;
constexpr int desertHouseKind = 15;
constexpr int desertHouseRuinKind = 16;
constexpr int iceHouseKind = 17;
constexpr int iceHouseRuinKind = 18;
constexpr int underworldHouseKind = 19;
constexpr int roadKind = 23;  // paving: roads and town squares
constexpr int graveKind = 25;
constexpr int townWellKind = 32;
constexpr int townHouseKind = 51;
constexpr int townHouseRuinKind = 52;
constexpr int desertTownHouseKind = 53;
constexpr int desertTownHouseRuinKind = 54;
constexpr int plainHouseKind = 55;
constexpr int plainHouseRuinKind = 56;
constexpr int fordKind = 58;
constexpr int farmDecorationKind = 59;
constexpr int stoneBridgeKind = 68;
constexpr int bridgeKind = 69;
// Two kinds that no row registers, but roads and the tentacle monster
// still name: a map never holds them.
constexpr int spareRoadKind = 70;
constexpr int spareBridgeKind = 71;
constexpr int wediaKind = 73;
constexpr int headDecorationKind = 74;

// Floors, walls and furniture of the interior levels.
constexpr int caveFloorKind = 21;
constexpr int caveWallKind = 22;  // drawn as rock, a kind of its own
constexpr int lavaKind = 26;
constexpr int fairyFloorKind = 30;
constexpr int fairyDecoKind = 31;
constexpr int obelisk1FloorKind = 33;
constexpr int obelisk1DecoKind = 34;
constexpr int obelisk5FloorKind = 41;
constexpr int orcDecorationKind = 44;  // idol heads and the altar on cave floor
constexpr int cryptFloorKind = 45;
constexpr int candleStandKind = 46;
constexpr int cultHallFloorKind = 47;  // the cult halls' floor (60 is Relem's)
constexpr int mercFloorKind = 49;
constexpr int cultFloorKind = 60;
constexpr int sultanFloorKind = 62;
constexpr int telescopeKind = 63;
constexpr int telescopePlatformKind = 64;
constexpr int knightFloorKind = 65;
constexpr int fairyCarpetKind = 67;
constexpr int lavaBridgeKind = 72;
constexpr int horizontalLavaBridgeKind = 75;
constexpr int verticalLavaBridgeKind = 76;
constexpr int waterWallKind = 77;  // cave wall standing in water
constexpr int darkCryptFloorKind = 80;

// Castles: the pieces and their gates. Stamps and builders write the fairy
// castle's kinds; the sites remap them to their own castle.
constexpr int fairyCastleKind = 92;
constexpr int kingCastleKind = 93;
constexpr int mageCastleKind = 94;
constexpr int underworldCastleKind = 95;
constexpr int desertCastleKind = 96;
constexpr int knightsCastleKind = 97;
constexpr int underworldCastleGateKind = 98;  // below the ways: leads nowhere
constexpr int fairyCastleGateKind = 149;
constexpr int kingCastleGateKind = 150;
constexpr int mageCastleGateKind = 151;
constexpr int desertCastleGateKind = 152;
constexpr int knightsCastleGateKind = 153;

// Ways: every kind above the last plain kind leads to another level through
// its second value.
constexpr int lastPlainKind = 98;
constexpr bool isWayKind(unsigned kind) { return kind > unsigned(lastPlainKind); }
// The kinds that take a walker to another level at once.
constexpr int firstPortalKind = 100;
constexpr int lastPortalKind = 158;
constexpr int mageHouseWayOutKind = 100;
constexpr int magicMirrorKind = 101;
constexpr int obelisk1StairsUpKind = 102;
constexpr int obelisk1StairsDownKind = 103;
constexpr int obelisk5StairsUpKind = 104;
constexpr int obelisk5StairsDownKind = 105;
constexpr int fairyCastleWayOutKind = 106;
constexpr int palaceWayOutKind = 107;
constexpr int cultHallWayOutKind = 108;
constexpr int knightsCastleWayOutKind = 109;
constexpr int cultistsPortalKind = 110;
constexpr int cultHallsWayDownKind = 112;
constexpr int cultHallsWayUpKind = 113;
constexpr int cultCaveWayUpKind = 114;
constexpr int towerStairsDownKind = 116;
constexpr int towerStairsUpKind = 117;
constexpr int cryptStairsDownKind = 119;
constexpr int cryptStairsUpKind = 120;
constexpr int holeKind = 124;  // a hole in the grass
constexpr int desertHoleKind = 125;
constexpr int caveHoleKind = 127;
constexpr int iceRampUpKind = 128;  // steps up over ice
constexpr int downStairKind = 130;  // the generic way down
constexpr int mageHouseEntranceKind = 131;
constexpr int cryptEntranceKind = 132;
constexpr int fairyRingKind = 133;
constexpr int mineEntranceKind = 134;
constexpr int desertMineEntranceKind = 135;
constexpr int townMineEntranceKind = 136;
constexpr int iceMineEntranceKind = 137;
constexpr int caveMouthKind = 138;
constexpr int desertCaveMouthKind = 139;
constexpr int iceCaveMouthKind = 140;
constexpr int rampDownKind = 142;
constexpr int upStairKind = 147;  // the generic way up
constexpr int gladeFairyRingKind = 148;
constexpr int rampUpKind = 154;
// Drawn as a cave mouth, but below the ways: a hidden placed object opens it
// into the ice cave mouth.
constexpr int hiddenCaveMouthKind = 78;
