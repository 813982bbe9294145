// The named kinds against the rows they name: a wrong number in the list
// lands on a row of another name, or on none.
#include <gtest/gtest.h>

#include <string>

#include "map/TileKindIds.h"
#include "map/TileKinds.h"

namespace {

// Looks up the row of each listed constant and compares its name. Many rows share a name, "leave"
// above all, so a match ties a constant to a row of that name and not to one particular row. A new
// constant is covered once it has an entry in the list.
TEST(TileKindIds, EachNameLandsOnItsRow)
{
    struct Case {
        // Signed like the constants it is filled from; the lookup below takes it as unsigned.
        int kind;
        const char* row;
    };
    // The names must match the rows character for character, including the leading space in "
    // desert house1". They are the rows' own names and may differ from the constant: lavaKind sits
    // on a row called "water" and desertMountainKind on one called "forest". The order of the
    // entries does not matter.
    const Case cases[] = {
        {noneKind, "none"}, {waterKind, "water"}, {plainFloorKind, "floor"}, {rockKind, "cavewall"},
        {plainKind, "plain"}, {forestKind, "forest"}, {mountainKind, "plain_mountain"}, {desertKind, "desert"},
        {desertForestKind, "forest"}, {desertMountainKind, "forest"}, {iceKind, "ice"}, {iceForestKind, "ice"},
        {iceMountainKind, "ice"}, {waterMountainKind, "watermountain"}, {riverKind, "river1"},
        {river2Kind, "river2"}, {forest2Kind, "forest"}, {brokenFairyRingKind, "fairyfloor"},
        {houseKind, "house1"}, {ruinKind, "Ruin"}, {desertHouseKind, " desert house1"},
        {iceHouseKind, " ice house1"}, {underworldHouseKind, " underworld house1"}, {roadKind, "square"},
        {graveKind, "grave"}, {townWellKind, "citydeco"}, {townHouseKind, "house1"},
        {desertTownHouseKind, " desert house1"}, {plainHouseKind, "plainhouse1"},
        {plainHouseRuinKind, "plainhouse1"}, {fordKind, "ford"}, {farmDecorationKind, "farmdeco"},
        {stoneBridgeKind, "square"}, {bridgeKind, "square"}, {wediaKind, "wedia"},
        {headDecorationKind, "orcfloor"}, {caveFloorKind, "cave"}, {lavaKind, "water"},
        {fairyFloorKind, "fairyfloor"}, {fairyDecoKind, "fairydeco"}, {obelisk1FloorKind, "obelisk1floor"},
        {obelisk1DecoKind, "ob1deco"}, {obelisk5FloorKind, "obelisk5floor"}, {orcDecorationKind, "orcfloor"},
        {cryptFloorKind, "leave"}, {candleStandKind, "leave"}, {mercFloorKind, "mercfloor"},
        {cultFloorKind, "cultfloor"}, {sultanFloorKind, "sultanfloor"}, {telescopeKind, "sultanfloor"},
        {telescopePlatformKind, "sultanfloor"}, {knightFloorKind, "knightfloor"},
        {fairyCarpetKind, "fairycarpet"}, {lavaBridgeKind, "lavabri"}, {waterWallKind, "cavewall"},
        {darkCryptFloorKind, "leave"}, {fairyCastleKind, "castle fairy"}, {kingCastleKind, "castle king"},
        {mageCastleKind, "castle mage"}, {underworldCastleKind, "castle underworld"},
        {desertCastleKind, "castle desert"}, {knightsCastleKind, "castle knights"},
        {underworldCastleGateKind, "magecastle entrance"}, {fairyCastleGateKind, "magecastle entrance"},
        {kingCastleGateKind, "magecastle entrance"}, {mageCastleGateKind, "magecastle entrance"},
        {desertCastleGateKind, "magecastle entrance"}, {knightsCastleGateKind, "magecastle entrance"},
        {mageHouseWayOutKind, "leave"}, {magicMirrorKind, "leave"}, {obelisk1StairsUpKind, "leave"},
        {obelisk1StairsDownKind, "leave"}, {obelisk5StairsUpKind, "leave"}, {obelisk5StairsDownKind, "leave"},
        {fairyCastleWayOutKind, "leave"}, {palaceWayOutKind, "leave"}, {cultHallWayOutKind, "leave"},
        {knightsCastleWayOutKind, "leave"}, {cultistsPortalKind, "leave"}, {towerStairsDownKind, "leave"},
        {towerStairsUpKind, "leave"}, {cryptStairsDownKind, "leave"}, {cryptStairsUpKind, "leave"},
        {downStairKind, "down"}, {mageHouseEntranceKind, "magierhaus"}, {cryptEntranceKind, "crypt"},
        {fairyRingKind, "fairyring"}, {mineEntranceKind, "mine"}, {desertMineEntranceKind, "cave"},
        {townMineEntranceKind, "mine"}, {iceMineEntranceKind, "cave"}, {caveMouthKind, "cave"},
        {desertCaveMouthKind, "cave"}, {iceCaveMouthKind, "cave"}, {rampDownKind, "ramp"},
        {upStairKind, "up"}, {gladeFairyRingKind, "fairyring"}, {rampUpKind, "ramp"},
        {hiddenCaveMouthKind, "cave"},
    };
    for (const Case& c : cases) {
        const TileKindRow* row = tileKindRow(unsigned(c.kind));
        // A number without a row gives a null pointer, which the next check would dereference, so
        // the test stops here at the first such kind and the cases after it are not looked at.
        ASSERT_NE(row, nullptr) << c.kind;
        // Building a std::string makes the comparison go by characters; two bare char pointers
        // would be compared by address.
        EXPECT_EQ(std::string(row->name), c.row) << c.kind;
    }
    // The ways start right above the last plain kind.
    EXPECT_FALSE(isWayKind(unsigned(lastPlainKind)));
    // This checks the boundary number alone and does not ask for a row there. If lastPlainKind
    // moves, the start of the ways has to move with it.
    EXPECT_TRUE(isWayKind(unsigned(lastPlainKind) + 1));
    // A row name does not decide what counts as a way: this kind shares the name "cave" with
    // caveMouthKind and is still not one.
    EXPECT_FALSE(isWayKind(unsigned(hiddenCaveMouthKind)));
    EXPECT_TRUE(isWayKind(unsigned(downStairKind)));
}

}  // namespace
