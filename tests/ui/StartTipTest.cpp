// The start screen's first tip: the one draw of the title screens, below the
// number of tips that exist.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "core/Random.h"
#include "core/TextCatalogue.h"
#include "ui/MenuDispatch.h"

using namespace uitest;

TEST(StartTip, FirstTipIsOneDrawBelowTheTipCount)
{
    useBuiltScreens();
    openDialog("start");
    const unsigned tips = unsigned(tipCount());
    ASSERT_GT(tips, 10u) << "the catalogue's tips";
    for (unsigned seed : {7u, 8u, 1234u}) {
        globalRandom()->seed(seed);
        Random replay;
        replay.seed(seed);
        const unsigned expected = replay.randInt(tips);
        pickStartTip();
        EXPECT_EQ(tipIndex, expected) << seed;
        EXPECT_TRUE(*globalRandom() == replay) << "more than one draw for the tip";
        EXPECT_EQ(getDialog("start")->findCell("tipp", 0)->text, tipText(int(expected), 0));
    }
}
