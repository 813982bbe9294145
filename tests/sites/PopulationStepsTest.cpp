// The population table: the start runs each step's rows in table order, so
// a row out of its step's place would draw another world from a seed.
#include "game/WorldBuilders.h"
#include "sites/PopulationSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(PopulationSteps, RowsAscendThroughThePopulationStepsWithOneBuilderEach)
{
    int last = firstPopulationStep;
    for (const PopulationStep& row : populationSteps()) {
        EXPECT_GE(row.startStep, last);
        EXPECT_LE(row.startStep, lastPopulationStep);
        EXPECT_NE(row.build == nullptr, row.buildBands == nullptr) << "step " << row.startStep;
        last = row.startStep;
    }
    EXPECT_FALSE(populationSteps().empty());
}

} // namespace
