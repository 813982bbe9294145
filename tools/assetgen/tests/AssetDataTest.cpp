// The packed game data: every name the game loads is in the archive, where
// the program looks for it, and reads back as the game reads it.
#include "Art.h"
#include "Catalogue.h"
#include "Inventory.h"
#include "TableNames.h"

#include "core/Sound.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <physfs.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

using namespace assetgen;

namespace {

class DataArchive : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        ASSERT_NE(PHYSFS_mount(ASSET_ZIP, nullptr, 0), 0) << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    }
    static void TearDownTestSuite() { PHYSFS_deinit(); }

    static std::string read(const std::string& name)
    {
        PHYSFS_File* f = PHYSFS_openRead(name.c_str());
        if (!f)
            return {};
        std::string data(size_t(PHYSFS_fileLength(f)), '\0');
        PHYSFS_sint64 got = PHYSFS_readBytes(f, data.data(), data.size());
        PHYSFS_close(f);
        return got == PHYSFS_sint64(data.size()) ? data : std::string();
    }
};

struct Expected {
    int width, height;
    bool alpha;
};

// Every picture the tables and the checked lists name, with the size and
// channels it must have.
std::map<std::string, Expected> expectedImages()
{
    std::map<std::string, Expected> all;
    for (const std::string& name : tableImageNames())
        all[name] = {32, 32, true};
    for (const auto& t : listedTileImages())
        all[t.path] = {32, 32, true};
    for (const auto& s : listedTransitionSets())
        for (int m : listedCanonicalMasks())
            all["trans_source/" + s.name + "_" + std::to_string(m) + ".png"] = {32, 32, true};
    for (const auto& e : listedEntityImages())
        all[e.path] = {32, 32, true};
    for (const auto& u : uiImages())
        all[u.path] = {u.width, u.height, u.alpha};
    return all;
}

std::set<std::string> sorted(const std::vector<std::string>& v)
{
    return {v.begin(), v.end()};
}

} // namespace

TEST_F(DataArchive, RootFilesAreWhereTheDataSearchProbes)
{
    for (const char* name : {"orvy2_10.bmp", "icon.png", "font1.ttf"})
        EXPECT_TRUE(PHYSFS_exists(name)) << name;
    std::string bmp = read("orvy2_10.bmp");
    SDL_Surface* probe = SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), int(bmp.size())), 1);
    ASSERT_NE(probe, nullptr) << SDL_GetError();
    SDL_FreeSurface(probe);
}

TEST_F(DataArchive, EveryImageLoadsWithItsSizeAndChannels)
{
    auto images = expectedImages();
    ASSERT_GE(images.size(), 1496u); // the 1,480 named PNG files and the 16 post-game pictures
    // the five overlays drawn with a surface alpha must not carry an alpha channel
    for (const char* name : {"div/hilite.png", "div/mouseover.png", "div/error.png", "div/success.png", "div/los.png"})
        ASSERT_FALSE(images.at(name).alpha) << name;
    for (const auto& [name, want] : images) {
        std::string data = read(name);
        ASSERT_FALSE(data.empty()) << "missing from the archive: " << name;
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1);
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, want.width) << name;
        EXPECT_EQ(s->h, want.height) << name;
        EXPECT_EQ(s->format->Amask != 0, want.alpha) << name;
        SDL_FreeSurface(s);
    }
}

// A ground picture covers its cell: the view draws the cell's ground first
// and everything else over it, so a see-through pixel of the ground would
// show whatever the screen held there before (the last frame's picture).
TEST_F(DataArchive, EveryGroundPictureIsOpaque)
{
    int grounds = 0;
    for (const TileImageInfo& t : tileImages()) {
        if (!t.ground) continue;
        ++grounds;
        std::string data = read(t.path);
        ASSERT_FALSE(data.empty()) << "missing from the archive: " << t.path;
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1);
        ASSERT_NE(s, nullptr) << t.path << ": " << IMG_GetError();
        int seeThrough = 0, firstX = -1, firstY = -1;
        if (s->format->Amask != 0) {
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) {
                    Uint32 v = 0;
                    std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                                s->format->BytesPerPixel);
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
                    if (a != 255 && seeThrough++ == 0) firstX = x, firstY = y;
                }
            SDL_UnlockSurface(s);
        }
        EXPECT_EQ(seeThrough, 0) << t.path << " (kind " << t.kind << "), first at (" << firstX << ", " << firstY
                                 << ")";
        SDL_FreeSurface(s);
    }
    EXPECT_GT(grounds, 50);
}

// No entry of the archive is compressed: the loaders seek inside what they
// read (the font library all over the font), and a seek back in a compressed
// entry inflates it again from its start.
TEST(DataArchiveFile, EveryEntryIsStored)
{
    std::ifstream in(ASSET_ZIP, std::ios::binary);
    std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto number = [&](size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(zip.at(at + size_t(i)));
        return v;
    };
    size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(end, std::string::npos);
    size_t at = number(end + 16, 4);
    std::uint32_t entries = number(end + 10, 2);
    std::set<std::string> seen;
    for (std::uint32_t i = 0; i < entries; ++i) {
        ASSERT_EQ(number(at, 4), 0x02014b50u) << "entry " << i;
        std::string name = zip.substr(at + 46, number(at + 28, 2));
        EXPECT_EQ(number(at + 10, 2), 0u) << name << " is compressed";
        seen.insert(name);
        at += 46 + number(at + 28, 2) + number(at + 30, 2) + number(at + 32, 2);
    }
    EXPECT_TRUE(seen.count("font1.ttf"));
    EXPECT_TRUE(seen.count("orvy2_10.bmp"));
}

// The tables and the data inventory name the same files: a misspelt name in a
// table would otherwise get a stand-in picture instead of its own.
TEST(TableNames, AgreeWithTheDataInventory)
{
    std::vector<std::string> listed, table;
    for (const auto& t : listedTileImages())
        listed.push_back(t.path);
    for (const auto& s : listedTransitionSets())
        for (int m : listedCanonicalMasks())
            listed.push_back("trans_source/" + s.name + "_" + std::to_string(m) + ".png");
    listed.push_back("div/fog.png");
    for (const auto& e : listedEntityImages())
        listed.push_back(e.path);
    table = tableImageNames();
    EXPECT_EQ(table.size(), sorted(table).size()) << "each name once";
    std::set<std::string> a = sorted(listed), b = sorted(table);
    for (const auto& n : a)
        EXPECT_TRUE(b.count(n)) << "no table loads " << n;
    for (const auto& n : b)
        EXPECT_TRUE(a.count(n)) << "not in the data inventory: " << n;
    EXPECT_EQ(b.size(), 237u + 606u + 1u + 441u);
}

// What the art is drawn from: the kind of a tile, the category of an item.
TEST(TableNames, CarryTheTablesDescriptions)
{
    const TileKindInfo* lava = findTileKind(26);
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->colour.r, 125);
    std::map<std::string, const TileImageInfo*> tiles;
    for (const auto& t : tileImages())
        tiles[t.path] = &t;
    ASSERT_TRUE(tiles.count("untergrund/gras01.png"));
    EXPECT_EQ(tiles["untergrund/gras01.png"]->kind, 4u);
    EXPECT_TRUE(tiles["untergrund/gras01.png"]->ground);
    EXPECT_FALSE(tiles["untergrund/tree_green01.png"]->ground);
    EXPECT_EQ(transitionSets().size(), 6u);
    EXPECT_EQ(transitionMasks(), listedCanonicalMasks());
    std::map<std::string, EntityImageInfo> entities;
    for (const auto& e : entityImages())
        entities[e.path] = e;
    EXPECT_EQ(entities["weapon/schwert01.png"].category, 1);
    EXPECT_EQ(entities["potions/potion09.png"].category, 10);
    EXPECT_EQ(entities["personen/wolf04_fl.png"].typeName, "Wolf");
    EXPECT_EQ(entities["personen/soeldner05.png"].typeName, "Mercenary"); // the other side of a coin flip
    // the item folders hold their category, so stand-in pictures are drawn alike
    for (const auto& e : entityImages()) {
        NameParts n = splitName(e.path);
        if (n.folder != "div" && n.folder != "dinge" && e.category != 22 && e.category != 0) {
            EXPECT_EQ(categoryFromFolder(e.path), e.category) << e.path;
        }
    }
}

TEST_F(DataArchive, FontOpensAtTheSizesTheGameUses)
{
    ASSERT_EQ(TTF_Init(), 0);
    std::string font = read("font1.ttf");
    ASSERT_FALSE(font.empty());
    for (int size : {10, 16, 18}) {
        TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(font.data(), int(font.size())), 1, size);
        ASSERT_NE(f, nullptr) << size;
        EXPECT_TRUE(TTF_GlyphIsProvided(f, 0xE4)) << "Latin-1 glyphs"; // a-umlaut
        TTF_CloseFont(f);
    }
    TTF_Quit();
}

namespace {

struct Memory {
    const std::string* data;
    size_t pos = 0;
};

size_t memRead(void* p, size_t size, size_t n, void* src)
{
    auto* m = static_cast<Memory*>(src);
    size_t want = std::min(size * n, m->data->size() - m->pos);
    std::memcpy(p, m->data->data() + m->pos, want);
    m->pos += want;
    return size ? want / size : 0;
}

int memSeek(void* src, ogg_int64_t off, int whence)
{
    auto* m = static_cast<Memory*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->data->size());
    if (base + off < 0 || base + off > ogg_int64_t(m->data->size()))
        return -1;
    m->pos = size_t(base + off);
    return 0;
}

long memTell(void* src)
{
    return long(static_cast<Memory*>(src)->pos);
}

} // namespace

TEST_F(DataArchive, EverySoundIsOggVorbisAt22050Hertz)
{
    std::set<std::string> names;
    for (int id = 0; id < kSoundCount; ++id) {
        std::string base = soundFileName(id);
        if (base.empty())
            continue;
        EXPECT_TRUE(names.insert(base).second) << "two ids share " << base;
        std::string data = read(base);
        ASSERT_FALSE(data.empty()) << "sound " << id << " missing: " << base;
        Memory m{&data};
        OggVorbis_File vf;
        ov_callbacks cb{memRead, memSeek, nullptr, memTell};
        ASSERT_EQ(ov_open_callbacks(&m, &vf, nullptr, 0, cb), 0) << base;
        EXPECT_EQ(ov_info(&vf, -1)->rate, 22050) << base;
        double seconds = ov_time_total(&vf, -1);
        EXPECT_GT(seconds, 0.02) << base;
        EXPECT_LT(seconds, id == 1 ? 12.0 : 2.5) << base;
        if (id == 1) {
            EXPECT_GT(seconds, 4.0) << "the title sound is a tune";
        }
        ov_clear(&vf);
    }
    // every sound the game plays has a file (the others may go without)
    for (int id : {0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 20, 22, 26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37,
                   38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 57, 58, 59, 60, 61, 62, 63, 64,
                   65, 66})
        EXPECT_FALSE(soundFileName(id).empty()) << id;
}

// The generator gives the same bytes every time it runs (checked on a few
// groups: sounds, transitions, people and the big screen pictures).
TEST(AssetGenerator, RunsGiveIdenticalFiles)
{
    namespace fs = std::filesystem;
    fs::path tmp = fs::temp_directory_path() / ("assetgen_repeat_" + std::to_string(::getpid()));
    for (const char* prefix : {"audio/", "trans_source/p_", "personen/", "div/"}) {
        fs::remove_all(tmp);
        std::string cmd = std::string(ASSETGEN) + " --out " + tmp.string() + " --only " + prefix + " > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        int compared = 0;
        for (const auto& entry : fs::recursive_directory_iterator(tmp)) {
            if (!entry.is_regular_file())
                continue;
            fs::path rel = fs::relative(entry.path(), tmp);
            std::ifstream a(entry.path(), std::ios::binary), b(fs::path(ASSET_DIR) / rel, std::ios::binary);
            std::string da((std::istreambuf_iterator<char>(a)), {}), db((std::istreambuf_iterator<char>(b)), {});
            EXPECT_EQ(da, db) << rel;
            ++compared;
        }
        EXPECT_GT(compared, 0) << prefix;
    }
    fs::remove_all(tmp);
}

// A name that is listed twice must not be drawn twice into one file.
TEST(AssetGenerator, EveryJobWritesItsOwnFile)
{
    std::set<std::string> paths;
    for (const auto& j : imageJobs())
        EXPECT_TRUE(paths.insert(j.path).second) << j.path;
    for (const auto& j : soundJobs())
        EXPECT_TRUE(paths.insert(j.path).second) << j.path;
}
