// What the game screen keeps between frames (the view's composed cells, the
// world map's picture, the border left under the view) gives the very
// pixels that drawing everything anew gives: a sequence of frames, played
// once with everything drawn directly and once with the kept pictures, on
// made-up pictures of every kind the game has (opaque grounds, pictures
// see-through in places or mostly transparent over them, a plain picture
// drawn at half strength), and once with a ground that is not opaque.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/ActionLevel.h"
#include "UiTestSupport.h"
#include "core/ImageStore.h"
#include "core/ImageSurfaces.h"
#include "map/TileFixture.h"
#include "ui/DialogManager.h"
#include "ui/GameView.h"
#include "ui/MapView.h"
#include "ui/OverviewMap.h"

using namespace uitest;

namespace {

constexpr int pictureKinds = 5;

// Picture i of the made-up set: its kind (i % 5) chooses how it draws.
SDL_Surface* madePicture(int i, const SDL_PixelFormat* screen, bool named, int kindOf = -1, int width = 800,
                         int height = 600)
{
    std::uint32_t seed = std::uint32_t(i) * 2654435761u + 17u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const int kind = kindOf >= 0 ? kindOf : named ? 4 : i % pictureKinds;
    const bool alpha = kind == 1 || kind == 2 || kind == 3;
    const int w = named ? width : 32, h = named ? height : 32;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, screen->Rmask, screen->Gmask, screen->Bmask,
                                          alpha ? 0xff000000 : 0);
    if (!s) return nullptr;
    const std::uint32_t base = next();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t rgb = (base + std::uint32_t(x * 3 + y * 7) * 0x010203u + (next() & 0x0f0f0f)) & 0xffffff;
            std::uint32_t a = 255;
            if (kind == 2 && next() % 16 == 0) a = 160;        // a ground with a few see-through specks
            if (kind == 3) a = (x + y) % 5 == 0 ? 0 : next() % 256;  // a transition or an object
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] =
                rgb | (alpha ? a << 24 : 0);
        }
    if (alpha) SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    return s;
}

class FrameCache : public ActionLevel {
protected:
    void SetUp() override
    {
        ensureTileTable();
        previousBits_ = SDL_GetVideoSurface()->format->BitsPerPixel;
        ASSERT_NE(SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE), nullptr);
        initScreenLayer(false);
        ActionLevel::SetUp();
        useBuiltScreens();
        // Every handle the tables may give gets a made-up picture; the
        // border and the shade are looked up by name.
        ImageStore& store = imageStore();
        saved_.clear();
        for (const ImageEntry& e : store.images) saved_.push_back(e.surface);
        oldSize_ = store.images.size();
        if (store.images.empty()) {
            store.images.push_back(ImageEntry{});
            store.byName.emplace(std::string(), 0);
        }
        for (const char* name : {"div/border02.png", "div/los.png", "div/hg01.png", "div/kartenhintergrund01.png",
                                 "div/kartenflecken01.png", "div/kartenpattern02.png"}) {
            int index;
            if (findImage(name, index)) continue;
            store.byName.emplace(name, int(store.images.size()));
            store.images.push_back(ImageEntry{name, nullptr});
            added_.push_back(name);
        }
        // The tile table's pictures get handles of their own past every
        // other, so that none of them is also the shade or a thing.
        savedTiles_ = tileTypeTable;
        const int first = int(store.images.size());
        int most = 0;
        auto moved = [&](ImageHandle h) {
            if (h <= 0) return h;
            most = std::max(most, first + h);
            return first + h;
        };
        std::set<ImageHandle> grounds;
        for (TileType& t : tileTypeTable) {
            for (ImageHandle& h : t.baseImages) grounds.insert(h = moved(h));
            for (ImageHandle& h : t.overlayImages) h = moved(h);
            for (ImageHandle& h : t.transitionImages) h = moved(h);
        }
        while (int(store.images.size()) <= most) store.images.push_back(ImageEntry{});
        const SDL_PixelFormat* f = SDL_GetVideoSurface()->format;
        for (std::size_t i = 1; i < store.images.size(); ++i) {
            const std::string& name = store.images[i].name;
            if (name == "div/los.png") {
                // The shade is a plain picture, as the game's is.
                store.images[i].surface = madePicture(4, f, false);
                continue;
            }
            const int index = int(i) < first ? int(i) : int(i) - first;
            // The world map's background, its stains and chart pattern.
            if (name == "div/hg01.png" || name == "div/kartenhintergrund01.png")
                store.images[i].surface = madePicture(index, f, true, 0, 608, 544);
            else if (name == "div/kartenflecken01.png")
                store.images[i].surface = madePicture(index, f, true, 3, 608, 544);
            else if (name == "div/kartenpattern02.png")
                store.images[i].surface = madePicture(index, f, true, 0, 32, 32);
            else if (grounds.count(ImageHandle(i)))
                // A ground covers its cell: opaque, with an alpha channel
                // or without.
                store.images[i].surface = madePicture(index, f, false, index % 2);
            else
                store.images[i].surface = madePicture(index, f, name == "div/border02.png");
        }
        // The grass's first picture, for the frames with a ground that is
        // not opaque.
        grassGround_ = tileTypeTable[4].baseImages.at(0);
        seeThroughGround_ = madePicture(2, f, false);
        ++store.generation;
        hero->setPosition(20, 20, 0);
        // A varied level: every kind the view mixes, partly explored.
        for (int z : {0, 1})
            for (int x = 0; x < 40; ++x)
                for (int y = 0; y < 40; ++y) {
                    const unsigned kinds[] = {4, 1, 3, 7, 10, 21, 23, 26, 58, 5, 6, 2};
                    const unsigned k = kinds[unsigned(x * 7 + y * 13 + z * 5) % 12];
                    game.worldMap()->set(x, y, z, (x + y) % 9 == 0 ? 4 : k);
                    game.worldMap()->setSecond(x, y, z, unsigned(x * 31 + y));
                    if ((x * x + y) % 7 != 0) game.worldMap()->setSeen(x, y, z);
                }
        game.updateVisibility();
    }
    void TearDown() override
    {
        setFrameCachesEnabled(true);
        tileTypeTable = savedTiles_;
        SDL_FreeSurface(seeThroughGround_);
        seeThroughGround_ = nullptr;
        ImageStore& store = imageStore();
        for (std::size_t i = 1; i < store.images.size(); ++i) {
            SDL_FreeSurface(store.images[i].surface);
            store.images[i].surface = i < saved_.size() ? saved_[i] : nullptr;
        }
        store.images.resize(oldSize_);
        for (const std::string& name : added_) store.byName.erase(name);
        ++store.generation;
        game.setMapOpen(false);
        closeAllDialogs();
        SDL_SetVideoMode(800, 600, previousBits_, SDL_SWSURFACE);
        initScreenLayer(false);
        ActionLevel::TearDown();
    }

    // The colours only: the screen's fourth byte is padding, shown nowhere
    // and written in a screenshot by nobody, and blits keep whatever was
    // there before.
    static std::vector<std::uint32_t> screenPixels()
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        const std::uint32_t colours = s->format->Rmask | s->format->Gmask | s->format->Bmask;
        std::vector<std::uint32_t> px(std::size_t(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                px[std::size_t(y) * s->w + x] =
                    colours &
                    reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
        return px;
    }

    // A turn: the hero steps, sight and exploring follow, the turn counts.
    void step(int dx, int dy)
    {
        const Coord at = hero->position();
        hero->setPosition(at.x + dx, at.y + dy, at.z);
        game.updateVisibility();
        game.setTurn(game.turn() + 1);
    }

    // The sequence, from the same start each time; every frame's screen.
    std::vector<std::vector<std::uint32_t>> play(bool kept)
    {
        setFrameCachesEnabled(kept);
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        std::vector<std::vector<std::uint32_t>> frames;
        auto frame = [&] {
            drawGameFrame(game);
            frames.push_back(screenPixels());
        };
        game.setTurn(10);
        game.invalidateView();
        frame();
        // The same turn drawn in full again and again: the see-through
        // ground shows the last frame under it.
        for (int i = 0; i < 3; ++i) {
            game.invalidateView();
            frame();
        }
        // Steps in every direction: the view scrolls.
        for (auto [dx, dy] : {std::pair{1, 0}, {1, 0}, {0, 1}, {-1, -1}, {0, -1}, {-1, 0}, {1, 1}}) {
            step(dx, dy);
            frame();
        }
        // A door opens, a wall rises, a cell is explored and one forgotten.
        const Coord h = hero->position();
        game.worldMap()->set(h.x + 2, h.y, 0, 2);
        game.worldMap()->set(h.x - 3, h.y + 1, 0, 3);
        game.worldMap()->levelMap(0)->setSeen(h.x + 1, h.y - 2, 0, false);
        game.worldMap()->setSeen(h.x - 4, h.y - 4, 0);
        game.setTurn(game.turn() + 1);
        frame();
        // Things move: a wolf walks toward the hero, and cells fall out of
        // sight.
        Thing* wolf = spawn(30, 1, at(h.x + 4, h.y + 2), 2);
        for (int i = 0; i < 3; ++i) {
            if (wolf) wolf->setPosition(h.x + 4 - i, h.y + 2, 0);
            game.viewVisibility()->set(2 + i, 3, 0, 0);
            game.setTurn(game.turn() + 1);
            frame();
        }
        // Frames between turns draw only what animates.
        frame();
        frame();
        // The world map, opened and closed.
        game.setMapOpen(true);
        game.invalidateView();
        frame();
        game.invalidateView();
        frame();
        step(1, 0);
        game.invalidateView();
        frame();
        game.invalidateView();
        frame();
        // A few cells change under the open map: explored, forgotten, built
        // on.
        game.worldMap()->setSeen(h.x + 9, h.y - 7, 0);
        game.worldMap()->levelMap(0)->setSeen(h.x - 1, h.y + 1, 0, false);
        game.worldMap()->set(h.x + 5, h.y + 5, 0, 3);
        game.worldMap()->set(0, 0, 0, 10);
        game.invalidateView();
        frame();
        game.setMapOpen(false);
        game.invalidateView();
        frame();
        // A panel open: the view stays as it was.
        openDialog("help");
        game.invalidateView();
        frame();
        closeAllDialogs();
        game.invalidateView();
        frame();
        // Down to level 1 and along it.
        hero->setPosition(h.x, h.y, 1);
        game.updateVisibility();
        game.setTurn(game.turn() + 1);
        frame();
        step(0, 1);
        frame();
        step(-1, 0);
        frame();
        // Near the level's corner, where the view reaches past its edge.
        hero->setPosition(2, 3, 1);
        game.updateVisibility();
        game.setTurn(game.turn() + 1);
        frame();
        step(-1, -1);
        frame();
        // And back up.
        hero->setPosition(h.x, h.y, 0);
        game.updateVisibility();
        game.invalidateView();
        frame();
        // A ground that lets through what lies under it: such a cell cannot
        // be kept, and the view is drawn cell by cell over the border.
        swapGrass();
        game.invalidateView();
        frame();
        step(1, 0);
        frame();
        swapGrass();
        step(-1, 0);
        frame();
        if (wolf) wolf->setRemoved(true);
        setFrameCachesEnabled(true);
        return frames;
    }

    void swapGrass()
    {
        ImageStore& store = imageStore();
        std::swap(store.images[std::size_t(grassGround_)].surface, seeThroughGround_);
        ++store.generation;
    }

    // The start state again: the hero, the turn, the level as it was.
    void restart(const MetaMap2& level, Coord heroAt)
    {
        *game.worldMap() = level;
        hero->setPosition(heroAt);
        game.updateVisibility();
        game.things()->purgeRemoved();
        if (Dialog* overlay = getDialog("overlay")) overlay->reset();
        for (int i = 0; i < 4; ++i) messageLog().push("");
        game.setLastDrawnTurn(0);
        game.setLastShown(0, 0, 0);
    }

    int previousBits_ = 0;
    std::vector<SDL_Surface*> saved_;
    std::size_t oldSize_ = 0;
    std::vector<std::string> added_;
    std::vector<TileType> savedTiles_;
    ImageHandle grassGround_ = 0;
    SDL_Surface* seeThroughGround_ = nullptr;
};

TEST_F(FrameCache, KeptPicturesGiveTheSamePixelsAsDrawingAnew)
{
    const MetaMap2 start = *game.worldMap();
    const Coord heroAt = hero->position();
    const std::vector<std::vector<std::uint32_t>> direct = play(false);
    restart(start, heroAt);
    const unsigned composed = mapViewCellsDrawn();
    const unsigned fromLayer = mapViewFramesFromLayer();
    const unsigned wholeMaps = wholeMapBuilds();
    const unsigned wholeMapChanges = wholeMapUpdates();
    const std::vector<std::vector<std::uint32_t>> kept = play(true);
    // The kept pictures were used, not only the direct drawing.
    EXPECT_GT(mapViewCellsDrawn(), composed);
    EXPECT_GT(mapViewFramesFromLayer(), fromLayer + 10);
    // The world map was composed once, then kept while the hero moved over
    // it, and only the changed cells drawn again into it.
    EXPECT_EQ(wholeMapBuilds(), wholeMaps + 1);
    EXPECT_EQ(wholeMapUpdates(), wholeMapChanges + 2);
    ASSERT_EQ(kept.size(), direct.size());
    const int w = SDL_GetVideoSurface()->w;
    for (std::size_t f = 0; f < direct.size(); ++f) {
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < direct[f].size(); ++i)
            if (direct[f][i] != kept[f][i]) {
                if (differ++ == 0) first = i;
            }
        EXPECT_EQ(differ, 0u) << "frame " << f << ": first at (" << first % std::size_t(w) << ", "
                              << first / std::size_t(w) << "): " << std::hex << direct[f][first] << " drawn anew, "
                              << kept[f][first] << " kept" << std::dec;
    }
    // The frames differ from each other: the sequence shows what it names.
    EXPECT_NE(direct[4], direct[5]);
}

}  // namespace
