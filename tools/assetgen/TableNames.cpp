#include "TableNames.h"

#include "Art.h"

namespace assetgen {

std::vector<std::string> tableImageNames()
{
    return {};
}

std::string tableSoundName(int id)
{
    return soundBaseName(id);
}

int entityCategory(const EntityImageInfo& info)
{
    return categoryFromFolder(info.path);
}

Canvas drawFallback(const std::string& path)
{
    NameParts n = splitName(path);
    if (n.folder == "untergrund" || n.folder == "portals" || n.folder == "deco_int" || n.folder == "split")
        return drawTile(TileImageInfo{path.c_str(), 4, false}, findTileKind(4));
    return drawEntity(EntityImageInfo{path.c_str(), "", 0}, categoryFromFolder(path));
}

} // namespace assetgen
