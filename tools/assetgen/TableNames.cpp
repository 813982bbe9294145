/*
 * Finds out which picture files the game's tables name by building those tables with a loader that
 * records names and loads nothing. build() installs the loader, fills the tile and type tables,
 * then walks their records and turns handles back into names. Loaders must be in place before the
 * tables are filled, and they stay installed afterwards. tables() keeps the result, and the public
 * functions read from it, so the first of them to be called does all the work.
 */
#include "TableNames.h"

#include "Art.h"

#include "entity/EntityType.h"
#include "entity/EntityTypeTable.h"
#include "map/TileTypes.h"

#include <algorithm>
#include <map>
#include <set>

namespace assetgen {

namespace {

// The tables are built with a loader that hands out one handle per name, so
// every handle in a record tells which file it names.
std::vector<std::string>& loadedNames()
{
    static std::vector<std::string> names;
    return names;
}

// Handles count from 1, because 0 stands for no picture: the first name gets 1, the second 2, and
// a repeated name gets its old handle back.
ImageHandle recordName(const std::string& name)
{
    auto& names = loadedNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end())
        return ImageHandle(it - names.begin()) + 1;
    names.push_back(name);
    return ImageHandle(names.size());
}

// Undoes recordName(). Handle 0 or one that was never given out yields an empty string, which
// callers treat as nothing to list.
std::string nameOf(ImageHandle h)
{
    const auto& names = loadedNames();
    return h > 0 && size_t(h) <= names.size() ? names[size_t(h) - 1] : std::string();
}

struct Tables {
    std::vector<TileKindInfo> kinds;
    std::vector<TileImageInfo> tiles;
    std::vector<TransitionSet> sets;
    std::vector<int> masks;
    std::vector<EntityImageInfo> entities;
    std::map<int, std::string> mainImages;
    std::vector<std::string> names;
};

Tables build()
{
    Tables t;
    setTileImageLoader(recordName);
    initTileTypes();
    std::set<std::string> seen;
    for (unsigned kind = 0; kind < tileTypeTable.size(); ++kind) {
        const TileType& rec = tileTypeTable[kind];
        // A slot counts as unused only if it has no pictures and no name of its own.
        if (rec.baseImages.empty() && rec.overlayImages.empty() && rec.transitionImages.empty() && rec.name == "unnamed")
            continue;
        t.kinds.push_back({kind, rec.name, rec.walkable, rec.seeThrough, {rec.colour.x, rec.colour.y, rec.colour.z}});
        for (int pass = 0; pass < 2; ++pass)
            for (ImageHandle h : pass == 0 ? rec.baseImages : rec.overlayImages) {
                std::string name = nameOf(h);
                // seen spans all kinds, so a picture belongs to the first kind that uses it, and
                // ground wins over object within one kind.
                if (!name.empty() && seen.insert(name).second)
                    t.tiles.push_back({name, kind, pass == 0});
            }
        if (!rec.transitionImages.empty()) {
            std::string first;
            std::vector<int> masks;
            for (int m = 0; m < int(rec.transitionImages.size()); ++m)
                if (rec.transitionImages[size_t(m)] != 0) {
                    // The index into transitionImages is the mask itself.
                    masks.push_back(m);
                    if (first.empty())
                        first = nameOf(rec.transitionImages[size_t(m)]);
                }
            // "trans_source/p_1.png" -> set "p"
            size_t slash = first.rfind('/'), us = first.rfind('_');
            // The underscore must come after the slash. Otherwise a name like trans_source/p.png
            // would match the underscore in the folder.
            if (slash != std::string::npos && us != std::string::npos && us > slash)
                t.sets.push_back({first.substr(slash + 1, us - slash - 1), kind});
            // Replaced by each kind with transitions, so the list of the last one stands for all
            // sets.
            t.masks = masks;
        }
    }

    setTypeImageLoader([](const std::string& path) { return recordName(path); });
    buildTypeTable();
    std::set<std::string> entitySeen;
    auto addEntity = [&](ImageHandle h, const EntityType* rec) {
        std::string name = nameOf(h);
        // Without a record the entry gets no type name, id 0 and category 22.
        if (!name.empty() && entitySeen.insert(name).second)
            t.entities.push_back({name, rec ? rec->name : "", rec ? rec->id : 0, rec ? int(rec->category) : 22});
    };
    for (int id : typeRegistrationOrder())
        if (const EntityType* rec = typeById(unsigned(id))) {
            addEntity(rec->image, rec);
            // Stored even when the picture is already listed under another type, so
            // typeMainImage() also answers for types that share one.
            t.mainImages[id] = nameOf(rec->image);
            for (ImageHandle v : rec->imageVariants)
                addEntity(v, rec);
            if (rec->altImage)
                addEntity(rec->altImage, nullptr); // the shared item icon
        }
    // files the table names but no record holds (the other side of a coin flip)
    for (const std::string& file : typeImageFiles())
        if (entitySeen.insert(file).second) {
            // The folder gives a first guess at the category; an entry in the checked list with
            // the same path replaces it completely.
            EntityImageInfo info{file, "", 0, categoryFromFolder(file)};
            for (const auto& listed : listedEntityImages())
                if (listed.path == file)
                    info = listed;
            t.entities.push_back(info);
        }

    // Tile names come first, then type names, each once and in order of first appearance, not
    // sorted.
    std::set<std::string> all;
    for (const std::string& n : tileImageFileNames())
        if (all.insert(n).second)
            t.names.push_back(n);
    for (const std::string& n : typeImageFiles())
        if (all.insert(n).second)
            t.names.push_back(n);
    return t;
}

const Tables& tables()
{
    static const Tables t = build();
    return t;
}

} // namespace

const std::vector<TileKindInfo>& tileKinds() { return tables().kinds; }
const std::vector<TileImageInfo>& tileImages() { return tables().tiles; }
const std::vector<TransitionSet>& transitionSets() { return tables().sets; }
const std::vector<int>& transitionMasks() { return tables().masks; }
const std::vector<EntityImageInfo>& entityImages() { return tables().entities; }
std::vector<std::string> tableImageNames() { return tables().names; }

std::string typeMainImage(int typeId)
{
    const auto& images = tables().mainImages;
    auto it = images.find(typeId);
    return it == images.end() ? std::string() : it->second;
}

// The pointer leads into the cached list and stays valid. Kinds that build() skipped give nullptr.
const TileKindInfo* findTileKind(unsigned kind)
{
    for (const auto& k : tileKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

Canvas drawFallback(const std::string& path)
{
    // Only the folder decides: these four are drawn as objects with the look of kind 4, the rest
    // as entities without a type.
    NameParts n = splitName(path);
    if (n.folder == "untergrund" || n.folder == "portals" || n.folder == "deco_int" || n.folder == "split")
        return drawTile(TileImageInfo{path, 4, false}, findTileKind(4));
    return drawEntity(EntityImageInfo{path, "", 0, categoryFromFolder(path)});
}

} // namespace assetgen
