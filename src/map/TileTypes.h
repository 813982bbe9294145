#pragma once
// The tile-type table: for each tile kind how a cell is drawn (ground images,
// object images over the ground, transition overlays toward neighbours),
// whether it can be entered and seen through, its overview colour and name.
// Built once per process and only read afterwards: initTileRules builds the
// rules alone (all the world generator needs, every picture 0), initTileTypes
// the whole table, taking the pictures into a table that has only its rules.
// Either order gives the same table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Coord.h"

// An index into the image store's table (the store's own type); 0 is none.
using ImageHandle = int;

struct TileType {
    std::vector<ImageHandle> baseImages;     // a variant picks entry variant % count
    std::vector<ImageHandle> overlayImages;  // same; an entry 0 draws nothing
    std::vector<ImageHandle> transitionImages;  // empty, or 256 entries by neighbour mask
    std::uint8_t walkable = 0;
    std::uint8_t seeThrough = 0;
    std::string name = "unnamed";
    Coord colour;  // overview colour: x red, y green, z blue

    ImageHandle addBaseImage(const std::string& name);
    void addOverlayImage(const std::string& name);
    // 256 entries: 0 for mask 0 and for every mask that reduces to another,
    // else the image folder/name_<mask>.png.
    void loadTransitionImages(const std::string& folder, const std::string& name);
};

// Indexed by kind; empty until the first initTileRules or initTileTypes.
extern std::vector<TileType> tileTypeTable;
// The rules are there (the pictures may not be: tilePicturesLoaded).
extern bool tileTableBuilt;

void initTileRules();
// Loads the pictures through the loader (see setTileImageLoader), once.
// With the image store's loader, a screen set up and not one picture found
// (the data not mounted yet) it says so on standard error.
void initTileTypes();
bool tilePicturesLoaded();
void registerTileType(unsigned kind, const TileType& record);

ImageHandle tileBaseImage(unsigned kind, unsigned variant);
ImageHandle tileOverlayImage(unsigned kind, unsigned variant);
// mask 0 to 255
ImageHandle tileTransitionImage(unsigned kind, int mask);
Coord tileColour(unsigned kind);
// Walkers that cross water and lava also enter kinds 1 and 26.
bool isTileWalkable(unsigned kind, bool crossesWaterAndLava);
bool isTileSeeThrough(unsigned kind);
// 100 to 158: the cell's second value names the level it leads to.
bool isPortalTile(int kind);
int ruinedTileKind(int kind);
bool isRuinTile(int kind);
// The neighbour mask whose transition picture draws mask m; values the
// reduction table does not list (0..255 canonical ones and everything
// outside 0..255) come back unchanged.
int canonicalMask(int mask);
ImageHandle fogImage();

// Every image file the tile table loads (ground and object images of every
// kind, the transition overlays of every set, the fog), each name once, in
// the order of loading. Needs neither the table nor any data: the asset
// generator draws these.
std::vector<std::string> tileImageFileNames();

// The function the table loads its images with; the image store's loadImage
// unless replaced (tests and tools that run without data). Takes effect for
// loads made after the call. A call down into core, swapped while running by
// tools and tests, so a function rather than an interface.
using TileImageLoader = std::function<ImageHandle(const std::string&)>;
void setTileImageLoader(TileImageLoader loader);
// Number of image loads the table has asked for so far.
unsigned tileImageLoadCount();
