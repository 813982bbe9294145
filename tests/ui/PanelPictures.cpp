#include "PanelPictures.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "entity/EntityTypeTable.h"

namespace uitest {

namespace {

// A 1 x 1 picture, 24 bits, as a BMP file: written by hand, since the
// environment may be set up before the video layer is.
void writePixel(const std::filesystem::path& p)
{
    const unsigned char bytes[58] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // info header
        0x20, 0x40, 0x80, 0,                                         // one pixel, padded
    };
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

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
        char tmpl[] = "/tmp/velthorne-panels-XXXXXX";
        const char* d = mkdtemp(tmpl);
        ASSERT_NE(d, nullptr);
        dir_ = d;
        for (const std::string& name : panelPictureNames()) writePixel(std::filesystem::path(dir_) / name);
        if (!PHYSFS_isInit()) {
            ASSERT_NE(PHYSFS_init(nullptr), 0);
        }
        ASSERT_NE(PHYSFS_mount(dir_.c_str(), nullptr, 1), 0);
    }
    void TearDown() override
    {
        if (PHYSFS_isInit()) PHYSFS_unmount(dir_.c_str());
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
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
