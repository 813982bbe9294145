#include "PanelPictures.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <optional>

#include "common/PictureFolder.h"
#include "entity/EntityTypeTable.h"

namespace uitest {

namespace {

// Item pictures get handles of their own without game data: the type table
// of this program is built with them.
ImageHandle countingTypeLoader(const std::string&)
{
    static ImageHandle next = 100000;
    return ++next;
}
const bool typeLoaderInstalled = (setTypeImageLoader(&countingTypeLoader), true);

class PanelPicturesEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!PHYSFS_isInit()) {
            ASSERT_NE(PHYSFS_init(nullptr), 0);
        }
        folder_.emplace("panels", panelPictureNames(), true);
        ASSERT_TRUE(folder_->mounted());
    }
    void TearDown() override { folder_.reset(); }

private:
    std::optional<PictureFolder> folder_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PanelPicturesEnvironment);

} // namespace

const std::vector<std::string>& panelPictureNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "div/menue07.png",  "div/rezepte01.png", "div/rezeptbuch02.png", "div/close.png",
            "intro/tod04.png",  "div/button01.png",  "div/button02.png",
            "div/fairystarsymbol01.png", "div/heavensbudsymbol01.png", "div/sunthornsymbol01.png",
            "div/thornwheatsymbol02.png", "div/shardberrysymbol01.png", "div/lichensymbol02.png",
        };
        // Every frame a span of these screens can ask for, plain and framed.
        for (int w = 1; w <= 19; ++w)
            for (int h = 1; h <= 18; ++h) {
                const std::string base = "bg/bg_" + std::to_string(w) + "_" + std::to_string(h);
                n.push_back(base + ".png");
                n.push_back(base + "_p.png");
            }
        return n;
    }();
    return names;
}

} // namespace uitest
