#include "map/LineOfSight.h"

#include "map/MetaMap2.h"
#include "map/SimpleMap.h"
#include "map/TileTypes.h"

#include <gtest/gtest.h>

TEST(LineOfSight, RayTableExamples)
{
    auto ray = [](int dx, int dy) {
        std::vector<Coord> r;
        for (int i = 0; i < 8; ++i) r.push_back(losRayCell(dx, dy, i));
        return r;
    };
    EXPECT_EQ(ray(-8, -5), (std::vector<Coord>{Coord(1, 4), Coord(2, 4), Coord(3, 5), Coord(4, 6), Coord(5, 6),
                                                Coord(6, 7), Coord(7, 7), Coord(8, 8)}));
    EXPECT_EQ(ray(8, -3), (std::vector<Coord>{Coord(15, 5), Coord(14, 6), Coord(13, 6), Coord(12, 7), Coord(11, 7),
                                               Coord(10, 7), Coord(9, 8), Coord(8, 8)}));
    EXPECT_EQ(ray(4, 7), (std::vector<Coord>{Coord(11, 14), Coord(11, 13), Coord(10, 12), Coord(10, 11), Coord(9, 10),
                                              Coord(9, 9), Coord(8, 8), Coord()}));
    EXPECT_EQ(ray(1, 0), (std::vector<Coord>{Coord(8, 8), Coord(), Coord(), Coord(), Coord(), Coord(), Coord(), Coord()}));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(losRayCell(0, 0, i), Coord());
        EXPECT_EQ(losRayCell(8, 8, i), Coord(15 - i, 15 - i));
    }
}
