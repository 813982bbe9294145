#pragma once
// The tile table is built once per process. Every test that needs it goes
// through here, so the table is built with a stand-in loader that hands out
// one handle per distinct name (the real store does the same) and works
// without any data.
#include <map>
#include <string>
#include <vector>

#include "map/TileTypes.h"

struct FakeImageStore {
    std::map<std::string, ImageHandle> handles;
    std::vector<std::string> calls;

    ImageHandle load(const std::string& name)
    {
        calls.push_back(name);
        auto it = handles.find(name);
        if (it != handles.end()) return it->second;
        ImageHandle h = ImageHandle(handles.size()) + 1;
        handles.emplace(name, h);
        return h;
    }
    ImageHandle handleOf(const std::string& name) const
    {
        auto it = handles.find(name);
        return it == handles.end() ? -1 : it->second;
    }
};

inline FakeImageStore& fakeImages()
{
    static FakeImageStore store;
    return store;
}

inline void ensureTileTable()
{
    if (!tilePicturesLoaded()) {
        setTileImageLoader([](const std::string& name) { return fakeImages().load(name); });
        initTileTypes();
    }
}
