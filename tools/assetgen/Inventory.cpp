/*
 * Provides the fixed lists of what has to be drawn: the transition sets with their masks, and the
 * screen pictures with size and transparency. Each list is a function-local static, built on the
 * first call and handed out by const reference, so callers share one copy. The transition lists
 * are plain literals, while the picture list is assembled from loops, name tables and the two
 * post-game name functions.
 */
#include "Inventory.h"

namespace assetgen {

// Sorted by kind, the order in which transitionSets() meets the kinds while walking the tile
// table. Comparing the two lists element by element needs that order, so a new set belongs at its
// place by kind, not at the end.
const std::vector<TransitionSet>& listedTransitionSets()
{
    static const std::vector<TransitionSet> sets = {
        {"n", 0}, {"p", 4}, {"d", 7}, {"s", 10}, {"cv", 21}, {"g", 80},
    };
    return sets;
}

// Ascending and without repeats, as transitionMasks() gathers them. The gaps matter: 14 and 15,
// for example, have no picture, so users must walk this list and not a range of numbers.
const std::vector<int>& listedCanonicalMasks()
{
    static const std::vector<int> masks = {
        1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  16,  17,  18,  19,  20,  21,  24,  25,
        26,  27,  28,  29,  32,  33,  34,  35,  36,  37,  40,  41,  44,  45,  48,  49,  50,  51,  52,  53,  56,
        57,  60,  61,  64,  65,  66,  67,  68,  69,  72,  73,  74,  75,  76,  77,  80,  81,  82,  83,  84,  85,
        88,  89,  90,  92,  93,  96,  128, 129, 130, 131, 132, 133, 136, 137, 138, 139, 140, 141, 144, 160, 161,
        162, 163, 164, 165, 192, 193, 194, 195, 196, 197, 200, 201, 202, 203, 204, 205, 224,
    };
    return masks;
}

namespace {

// The defaults describe a 32 by 32 icon with transparency. Paths are not checked for duplicates.
void add(std::vector<UiImageInfo>& list, const std::string& path, int w = 32, int h = 32, bool alpha = true)
{
    list.push_back({path, w, h, alpha});
}

// Pads to two digits: 7 gives "07" and 12 gives "12". Meant for zero and above, since a negative
// number would get the zero in front of its minus sign.
std::string two(int n)
{
    // appended, not "0" + to_string: GCC 12 at -O3 warns (-Wrestrict) on that form
    std::string s = n < 10 ? "0" : "";
    s += std::to_string(n);
    return s;
}

} // namespace

const std::vector<UiImageInfo>& uiImages()
{
    // The lambda runs once, even if several threads make the first call together.
    static const std::vector<UiImageInfo> list = [] {
        std::vector<UiImageInfo> l;
        // HUD, frames and screens
        for (int d : {1, 2, 3, 4, 6, 7, 8, 9})
            add(l, "div/arrow_" + std::to_string(d) + ".png");
        add(l, "div/border02.png", 800, 600, false);
        add(l, "div/titelbild_11.png", 608, 544, false);
        for (int i = 1; i <= 9; ++i) {
            add(l, "div/inv_heroine" + two(i) + ".png", 288, 192, false);
            add(l, "div/inv_hero" + two(i) + ".png", 288, 192, false);
        }
        // overlays drawn with a surface alpha: SDL ignores that on pictures with an alpha channel
        for (const char* n : {"hilite", "mouseover", "error", "success"})
            add(l, std::string("div/") + n + ".png", 608, 64, false);
        add(l, "div/los.png", 32, 32, false);
        add(l, "div/hg01.png", 608, 544, false);
        add(l, "div/kartenhintergrund01.png", 608, 544, false);
        add(l, "div/kartenpattern02.png", 32, 32, false);
        add(l, "div/kartenflecken01.png", 608, 544);
        add(l, "div/fog.png");
        add(l, "div/savetmp.png", 128, 96, false);
        add(l, "div/saveborder.png", 128, 96);
        for (const char* n : {"close", "menue07", "rezepte01", "rezeptbuch02", "map01", "inv05", "lorbeerkranz01",
                              "money03", "kompass04", "zielen01", "rest02", "search04", "schleichen01", "button01",
                              "button02", "button_use01", "button_helm04", "button_ruestung02", "button_schild03",
                              "button_waffe02"})
            add(l, std::string("div/") + n + ".png");
        for (int i = 0; i <= 9; ++i)
            add(l, "div/button_ladung" + two(i) + ".png");
        for (const char* n : {"enslavement01", "strength01", "focus01", "zielen05", "regeneration01", "stealth01",
                              "speed01", "protection01", "resist01", "sbuff01", "sdrain01", "thermometer07",
                              "thermometer06"})
            add(l, std::string("div/") + n + ".png");
        for (const char* n : {"fairystarsymbol01", "heavensbudsymbol01", "sunthornsymbol01", "thornwheatsymbol02",
                              "shardberrysymbol01", "lichensymbol02"})
            add(l, std::string("div/") + n + ".png", 16, 16);
        // combat pictures and effect overlays
        for (const char* n : {"hit_hard_strong01", "evade01", "block01", "hit_weak_weak01", "hit_medium_weak01",
                              "hit_hard_weak01", "hit_weak_ok01", "hit_medium_ok01", "hit_hard_ok01",
                              "hit_weak_strong01", "hit_medium_strong01", "target", "projectile01", "kill03",
                              "spell_hold01", "bwurzel01"})
            add(l, std::string("kampf/") + n + ".png");
        for (const char* n : {"blitz", "blast", "flamegrip", "magicbolt", "acidrain", "darkcloud", "stun", "soothe",
                              "drain", "freeze"})
            for (int i = 1; i <= 3; ++i)
                add(l, std::string("kampf/spell_") + n + two(i) + ".png");
        // spell effect icons
        for (const char* n : {"magicbolt", "flamegrip", "acidrain", "lightning", "blast", "feuerelementar", "soothe",
                              "hold", "stun", "freeze", "darkcloud", "drain"})
            add(l, std::string("scrolls/scroll_") + n + "02.png");
        add(l, "ingr/edelstein07.png");
        add(l, "personen/nekromantin02_effekt01.png");
        add(l, "personen/nekromantin02_effekt02.png");
        // dialog cell backgrounds: bg_W_H (plain) and bg_W_H_p (framed, pressed)
        const std::vector<std::string> cells = {
            "1_1",    "1_1_p",   "2_1",     "2_1_p",   "3_1_p",   "4_1",     "4_1_p",   "4_3_p",
            "5_1",    "5_1_p",   "6_1_p",   "7_1_p",   "8_1",     "8_1_p",   "8_5_p",   "9_1_p",
            "9_4_p",  "9_6_p",   "10_1",    "10_1_p",  "11_4_p",  "12_1",    "14_1",    "14_1_p",
            "14_2_p", "15_1_p",  "16_1",    "16_2",    "17_1",    "17_1_p",  "19_1",    "19_1_p",
            "19_2",   "19_3_p",  "19_9_p",  "19_10_p", "19_15_p", "19_16_p",
        };
        for (const auto& c : cells) {
            // stoi stops at the first character that is no digit, so "19_10_p" reads as 19, and
            // the rest after the first underscore, "10_p", reads as 10: a picture of 608 by 320
            // pixels. The _p suffix never affects the size.
            int w = std::stoi(c), h = std::stoi(c.substr(c.find('_') + 1));
            add(l, "bg/bg_" + c + ".png", 32 * w, 32 * h);
        }
        for (int i = 1; i <= 5; ++i)
            add(l, "intro/intro" + std::to_string(i) + ".png", 400, 416, false);
        add(l, "intro/credits03.png", 212, 160, false);
        add(l, "intro/tod04.png", 212, 160, false);
        // The names come from the same functions that callers use, so the list cannot drift from
        // them. Endings 0 to 7 with two pictures each make sixteen entries.
        for (int k = 0; k < 8; ++k) {
            add(l, postgameImageName(k), 212, 160, false);
            add(l, postgameHeaderName(k));
        }
        add(l, "icon.png");
        return l;
    }();
    return list;
}

// The number goes in unpadded, so ending 3 gives intro/end3.png. The range is not checked: a
// number outside 0 to 7 yields a name that uiImages() does not list.
std::string postgameImageName(int ending)
{
    return "intro/end" + std::to_string(ending) + ".png";
}

std::string postgameHeaderName(int ending)
{
    return "div/end" + std::to_string(ending) + "_head.png";
}

} // namespace assetgen
