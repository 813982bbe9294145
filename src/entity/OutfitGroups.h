#pragma once
// The outfit groups that type rows give their creatures: which kit a new
// creature of the type gets. Groups 1 and 3 to 6 take the common kit with a
// piece left out; 0 leaves the choice to the creature's own type.

enum OutfitGroup : int {
    outfitByType = 0,
    outfitCommon = 1,
    outfitNone = 2,
    outfitNoHelmet = 3,
    outfitNoShield = 4,
    outfitNoShieldOrHelmet = 5,
    outfitNoWeapon = 6,
    outfitTrader = 7,
    outfitEnslaved = 8,
    outfitWitch = 9,
    outfitMagicTrader = 10,
    outfitAmazonTrader = 11,
    outfitBazaarTrader = 12,
    outfitColdTrader = 13,
    outfitAmazon = 14,
    outfitGoblin = 15,
    outfitPirate = 16,
    outfitGuard = 17,
    outfitMiner = 18,
    outfitSailor = 19,
    outfitTentacle = 20,
    outfitOrc = 21,
    outfitMercenary = 22,
    outfitSkeleton = 23,
    outfitCultist = 24,
    outfitSultanGuard = 25,
    outfitKnight = 26,
};

// The highest group a row may give.
inline constexpr int highestOutfitGroup = outfitKnight;
