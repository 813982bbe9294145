// The data files the game names, as checked lists: the map and entity
// pictures as the data inventory lists them (the tables must agree, a test
// compares them), and the pictures of the screens, which no table lists.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Colour {
    int r = 0, g = 0, b = 0;
};

struct TileKindInfo {
    unsigned kind;
    std::string name;
    int walkable;
    int seeThrough;
    Colour colour;
};

// A map tile picture and the first kind that uses it, as ground or as an
// object drawn over the ground.
struct TileImageInfo {
    std::string path;
    unsigned kind;
    bool ground;
};

// An entity picture and the type that shows it (0 for the shared item icon),
// with the type's category (0 creatures and fixtures).
struct EntityImageInfo {
    std::string path;
    std::string typeName;
    int typeId = 0;
    int category = 0;
};

const std::vector<TileKindInfo>& listedTileKinds();
const std::vector<TileImageInfo>& listedTileImages();
const std::vector<EntityImageInfo>& listedEntityImages();

// The six transition sets and the kind whose look each one spreads, and the
// 101 masks each set has a picture for.
struct TransitionSet {
    std::string name;
    unsigned kind;
};
const std::vector<TransitionSet>& listedTransitionSets();
const std::vector<int>& listedCanonicalMasks();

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

constexpr int kSoundCount = 67;

} // namespace assetgen
