// The pictures of worn equipment are drawn over the wearer's whole tile: each
// must stay in its part of the body and leave the face and the legs free.
#include "Art.h"
#include "TableNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace assetgen;

namespace {

struct Zone {
    int category;
    const char* what;
    int x0, y0, x1, y1; // the only pixels that may show, inclusive
};

// Where each kind sits on the body of the people's pictures, with a pixel of
// outline round it; the inventory shifts them back to the middle of a cell.
constexpr Zone zones[] = {
    {1, "a weapon, in the left hand", 0, 0, 13, 31},
    {2, "a shield, on the right arm", 18, 8, 31, 29},
    {3, "a helmet, on the head", 6, 0, 26, 11},
    {4, "body armour, on the torso and arms", 6, 9, 25, 24},
};

bool shows(const Canvas& c, int x, int y)
{
    return c.get(x, y).a != 0;
}

} // namespace

TEST(WornPictures, StayOnTheirPartOfTheBodyAndLeaveFaceAndLegsFree)
{
    int checked = 0;
    for (const EntityImageInfo& info : entityImages()) {
        const Zone* zone = nullptr;
        for (const Zone& z : zones)
            if (z.category == info.category)
                zone = &z;
        const NameParts n = splitName(info.path);
        // the Heart counts as a weapon, but its picture is also the HUD's
        if (!zone || (n.folder != "weapon" && n.folder != "armor" && n.folder != "helmets"))
            continue;
        ++checked;
        SCOPED_TRACE(info.path + " (" + zone->what + ")");
        const Canvas c = drawEntity(info);
        int shown = 0, outside = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (shows(c, x, y)) {
                    ++shown;
                    outside += x < zone->x0 || x > zone->x1 || y < zone->y0 || y > zone->y1;
                }
        EXPECT_GT(shown, 12) << "hardly anything to see in the inventory";
        EXPECT_EQ(outside, 0);
        // the eyes and the chin, and the legs below the knees
        for (auto [x, y] : {std::pair{14, 7}, {17, 7}, {14, 10}, {15, 10}, {16, 10}, {17, 10}})
            EXPECT_FALSE(shows(c, x, y)) << "covers the face at " << x << "," << y;
        for (int y = 25; y <= 28; ++y)
            for (int x = 13; x <= 19; ++x)
                EXPECT_FALSE(shows(c, x, y)) << "covers the legs at " << x << "," << y;
    }
    EXPECT_GT(checked, 90); // weapons, shields, helmets and armour all took part
}
