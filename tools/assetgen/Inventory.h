// What the generator makes: the images the game's tables load and the other
// named data files, with what the art needs to know about each.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Colour {
    int r = 0, g = 0, b = 0;
};

struct TileKindInfo {
    unsigned kind;
    const char* name;
    int walkable;
    int seeThrough;
    Colour colour;
};

// A map tile picture and the first kind that uses it, as ground or as an
// object drawn over the ground.
struct TileImageInfo {
    const char* path;
    unsigned kind;
    bool ground;
};

// An entity picture and the type that shows it (0 for the shared item icon).
struct EntityImageInfo {
    const char* path;
    const char* typeName;
    int typeId;
};

const std::vector<TileKindInfo>& tileKinds();
const std::vector<TileImageInfo>& tileImages();
const std::vector<EntityImageInfo>& entityImages();
const TileKindInfo* findTileKind(unsigned kind);

// The six transition sets and the kind whose look each one spreads.
struct TransitionSet {
    const char* name;
    unsigned kind;
};
const std::vector<TransitionSet>& transitionSets();
const std::vector<int>& canonicalMasks();

// A picture of the screens, HUD, combat effects and dialogs.
struct UiImageInfo {
    std::string path;
    int width;
    int height;
    bool alpha; // false for the overlays drawn with a surface alpha
};
const std::vector<UiImageInfo>& uiImages();

// The post-game pictures, by ending kind 0 to 7: picture and header icon.
std::string postgameImageName(int ending);
std::string postgameHeaderName(int ending);

// Sound ids 0 to 66 and the base name of each ("audio/" + name + ".ogg").
constexpr int kSoundCount = 67;
std::string soundBaseName(int id);

} // namespace assetgen
