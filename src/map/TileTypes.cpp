/*
 * Turns the text rows of the tile-kind table into records of image handles and answers lookups by
 * kind from them. A build walks the registration order, parses each row's image lists, loads the
 * files through one replaceable loader and stores the record at the index of its kind. The rules
 * can be built first without pictures; a later full build then fills in the image lists alone.
 * File-level flags and counters carry the state between these steps. Lookups accept a kind beyond
 * the table and answer with 0, false or black, apart from the water and lava exception in
 * isTileWalkable.
 */
#include "map/TileTypes.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "core/ImageStore.h"
#include "map/TileKindIds.h"
#include "map/TileKinds.h"

// Kinds that were never registered but lie below the highest one hold a default TileType: no
// images, not walkable, not see-through.
std::vector<TileType> tileTypeTable;
bool tileTableBuilt = false;

namespace {

// Whether the table's pictures were asked of the loader; a table built by
// initTileRules has none yet.
bool tilePicturesTaken = false;
bool tileLoaderReplaced = false;
// While false (initTileRules) every picture is 0 and no load is asked for.
bool tilePicturesWanted = true;
// Counts the nonzero handles and is reset by initTileTypes, whereas loadCount runs on for the
// whole process.
unsigned tilePicturesFound = 0;

const char* const transitionFolder = "trans_source";
const char* const fogImageName = "div/fog.png";

// The loader lives inside the function so that it exists at the first call, even one made while
// other statics are being set up. The reference lets setTileImageLoader assign a new one.
TileImageLoader& imageLoader()
{
    static TileImageLoader loader = [](const std::string& name) { return loadImage(name); };
    return loader;
}

unsigned loadCount = 0;

ImageHandle loadTileImage(const std::string& name)
{
    // Leaves before the counter, so a build of the rules alone does not show up in
    // tileImageLoadCount.
    if (!tilePicturesWanted) return 0;
    ++loadCount;
    const ImageHandle h = imageLoader()(name);
    if (h != 0) ++tilePicturesFound;
    return h;
}

// One entry of an image list (see TileKinds.h for the notation).
struct ImageToken {
    enum Kind { File, Borrow, Empty } kind = File;
    std::string file;  // folder included
    unsigned repeat = 1;
    unsigned borrowFrom = 0;
};

// Calls f once for each token, in list order, and leaves the repeating to f. The folder is carried
// from token to token: "a/b.png c.png*2" gives a/b.png with repeat 1, then a/c.png with repeat 2.
template <class F> void forEachImageToken(const char* list, F&& f)
{
    std::string folder;
    const std::string text(list);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        // Reached after trailing blanks: pos stands at the end of the text and no token is left.
        if (end == pos) break;
        std::string token = text.substr(pos, end - pos);
        pos = end;

        ImageToken t;
        // The repeat suffix is cut off before the token is classified, so "-*3" and "@5*2" are
        // recognised below as "-" and "@5".
        if (std::size_t star = token.find('*'); star != std::string::npos) {
            t.repeat = unsigned(std::strtoul(token.c_str() + star + 1, nullptr, 10));
            token.resize(star);
        }
        if (token[0] == '@') {
            t.kind = ImageToken::Borrow;
            t.borrowFrom = unsigned(std::strtoul(token.c_str() + 1, nullptr, 10));
        } else if (token == "-") {
            t.kind = ImageToken::Empty;
        } else {
            // A name with a slash sets the folder for the names after it, slash included. Borrowed
            // and empty entries leave the folder alone, and before any folder is set the name
            // stays as written.
            std::size_t slash = token.rfind('/');
            if (slash != std::string::npos)
                folder = token.substr(0, slash + 1);
            else
                token = folder + token;
            t.file = token;
        }
        f(t);
    }
}

// Folder "trans_source", set "x" and mask 26 give "trans_source/x_26.png". The loading and the
// list of file names both use this, so they agree on the names.
std::string transitionFileName(const std::string& folder, const std::string& set, int mask)
{
    return folder + "/" + set + "_" + std::to_string(mask) + ".png";
}

// Non-canonical masks grouped by the mask they reduce to. The reductions drop
// corner neighbours that an edge picture already covers, but not by one
// uniform rule, so the table is the definition.
struct Reduction {
    int to;
    std::vector<int> from;
};

const std::array<int, 256>& maskTable()
{
    // Built at the first call and kept, so the returned reference stays valid.
    static const std::array<int, 256> table = [] {
        // No target is itself listed as a source, so one lookup is enough and reducing twice
        // changes nothing: 14 gives 10, and 10 gives 10. An example of the uneven rule: 91 reduces
        // to 90, while 27 stays apart from 26.
        const Reduction reductions[] = {
            {10, {14, 42, 46}},
            {11, {15, 43, 47}},
            {17, {145}},
            {18, {22, 146, 150}},
            {19, {23, 147, 151}},
            {20, {148}},
            {21, {149}},
            {24, {152}},
            {25, {153}},
            {26, {30, 58, 62, 154, 158, 186, 190}},
            {27, {31, 59, 63, 155, 159, 187, 191}},
            {28, {156}},
            {29, {157}},
            {34, {38}},
            {35, {39}},
            {48, {176}},
            {49, {177}},
            {50, {54, 178, 182}},
            {51, {55, 179, 183}},
            {52, {180}},
            {53, {181}},
            {56, {184}},
            {57, {185}},
            {60, {188}},
            {61, {189}},
            {65, {97}},
            {66, {70, 98, 102}},
            {67, {71, 99, 103}},
            {68, {100}},
            {69, {101}},
            {72, {104}},
            {73, {105}},
            {74, {78, 106, 110}},
            {75, {79, 107, 111}},
            {76, {108}},
            {77, {109}},
            {80, {112, 208, 240}},
            {81, {113, 209, 241}},
            {82, {86, 114, 118, 210, 214, 242, 246}},
            {83, {87, 115, 119, 211, 215, 243, 247}},
            {84, {116, 212, 244}},
            {85, {117, 213, 245}},
            {88, {120, 216, 248}},
            {89, {121, 217, 249}},
            {90, {91, 94, 95, 122, 123, 126, 127, 218, 219, 222, 223, 250, 251, 254, 255}},
            {92, {124, 220, 252}},
            {93, {125, 221, 253}},
            {130, {134}},
            {131, {135}},
            {136, {168}},
            {137, {169}},
            {138, {142, 170, 174}},
            {139, {143, 171, 175}},
            {140, {172}},
            {141, {173}},
            {162, {166}},
            {163, {167}},
            {193, {225}},
            {194, {198, 226, 230}},
            {195, {199, 227, 231}},
            {196, {228}},
            {197, {229}},
            {200, {232}},
            {201, {233}},
            {202, {206, 234, 238}},
            {203, {207, 235, 239}},
            {204, {236}},
            {205, {237}},
        };
        // Every mask starts as its own canonical form, and the listed ones are then redirected.
        std::array<int, 256> t{};
        for (int m = 0; m < 256; ++m) t[m] = m;
        for (const Reduction& r : reductions)
            for (int m : r.from) t[m] = r.to;
        return t;
    }();
    return table;
}

// Loads the row's files as a side effect. A borrowed picture is read from tileTypeTable, so the
// kind it comes from must have been stored before this call.
TileType buildRecord(const TileKindRow& row)
{
    TileType record;
    record.name = row.name;
    record.walkable = row.walkable;
    record.seeThrough = row.seeThrough;
    record.colour = Coord(row.red, row.green, row.blue);
    forEachImageToken(row.ground, [&](const ImageToken& t) {
        // An empty entry is stored as 0 rather than skipped, because it takes part in the choice
        // of variant: "a.png - b.png*2" makes four entries, and variant 5 picks entry 1, the empty
        // one.
        ImageHandle h = 0;
        if (t.kind == ImageToken::File)
            h = record.addBaseImage(t.file);
        else if (t.kind == ImageToken::Borrow)
            h = tileBaseImage(t.borrowFrom, 0);
        // addBaseImage appended the first copy already.
        unsigned start = t.kind == ImageToken::File ? 1 : 0;
        for (unsigned i = start; i < t.repeat; ++i) record.baseImages.push_back(h);
    });
    forEachImageToken(row.objects, [&](const ImageToken& t) {
        if (t.kind == ImageToken::File) {
            record.addOverlayImage(t.file);
            // addOverlayImage returns nothing, so the handle is read back from the list. The
            // repeats share it and cost no further load.
            ImageHandle h = record.overlayImages.back();
            for (unsigned i = 1; i < t.repeat; ++i) record.overlayImages.push_back(h);
        } else {
            // Even in an object list, a borrowed entry is the other kind's ground image.
            ImageHandle h = t.kind == ImageToken::Borrow ? tileBaseImage(t.borrowFrom, 0) : 0;
            for (unsigned i = 0; i < t.repeat; ++i) record.overlayImages.push_back(h);
        }
    });
    if (row.transitionSet[0] != '\0') record.loadTransitionImages(transitionFolder, row.transitionSet);
    return record;
}

// The variant wraps round the list: with 3 images, variant 7 picks entry 1. The test for an empty
// list also keeps the remainder from dividing by zero.
template <class V> ImageHandle pickImage(const V& images, unsigned variant)
{
    return images.empty() ? 0 : images[variant % images.size()];
}

}  // namespace

// A failed load is appended too, as 0, so the positions of the later images do not shift.
ImageHandle TileType::addBaseImage(const std::string& file)
{
    ImageHandle h = loadTileImage(file);
    baseImages.push_back(h);
    return h;
}

void TileType::addOverlayImage(const std::string& file) { overlayImages.push_back(loadTileImage(file)); }

void TileType::loadTransitionImages(const std::string& folder, const std::string& set)
{
    // The entry for mask 0 goes in first so that each mask's picture lands at its own index. The
    // list must be empty beforehand, since tileTransitionImage accepts exactly 256 entries.
    transitionImages.push_back(0);
    for (int m = 1; m <= 255; ++m)
        transitionImages.push_back(canonicalMask(m) == m ? loadTileImage(transitionFileName(folder, set, m)) : 0);
}

namespace {

// In registration order, so that a kind borrowing another's ground picture
// finds it in the table already. A table that has its rules keeps them (and
// any kind registered over them) and only takes the pictures.
void buildTileTableRecords(bool withPictures)
{
    tilePicturesWanted = withPictures;
    // Read before the flag is set, to tell a first build from one that only adds pictures. Kinds
    // registered by hand before the first build are overwritten if they have a row.
    const bool rulesThere = tileTableBuilt;
    tileTableBuilt = true;
    const unsigned* order = tileRegistrationOrder();
    for (std::size_t i = 0; i < tileRegistrationCount(); ++i) {
        const TileKindRow* row = tileKindRow(order[i]);
        if (!row) continue;
        TileType record = buildRecord(*row);
        // Besides the first build, this covers a kind beyond the end of the table, which could not
        // be indexed below.
        if (!rulesThere || row->kind >= tileTypeTable.size()) {
            registerTileType(row->kind, record);
            continue;
        }
        // Name, flags and colour stay as they are. A lender gets its real handles here before its
        // borrower's record is built, so the borrower does not copy the 0 left by the rules.
        TileType& kept = tileTypeTable[row->kind];
        kept.baseImages = std::move(record.baseImages);
        kept.overlayImages = std::move(record.overlayImages);
        kept.transitionImages = std::move(record.transitionImages);
    }
    // Loads outside a build, such as the fog, depend on this being true again.
    tilePicturesWanted = true;
}

} // namespace

void initTileRules()
{
    if (!tileTableBuilt) buildTileTableRecords(false);
}

void initTileTypes()
{
    // The flag is set whether or not the loads succeed, so later calls do not try again.
    if (tilePicturesTaken) return;
    tilePicturesTaken = true;
    tilePicturesFound = 0;
    // Loads made earlier, for instance the fog, must not count in the message's total.
    const unsigned before = loadCount;
    buildTileTableRecords(true);
    // The image store answers 0 for every picture when the data is not
    // mounted yet: a screen would then draw no terrain, without any error.
    if (!tileLoaderReplaced && tilePicturesFound == 0 && loadCount > before && imageScreenIsSet())
        std::fprintf(stderr,
                     "The tile pictures could not be loaded (none of %u): the game data was not mounted before the "
                     "tile table was built, and the map will show no terrain.\n",
                     loadCount - before);
}

bool tilePicturesLoaded() { return tilePicturesTaken; }

void registerTileType(unsigned kind, const TileType& record)
{
    // Growing the table can move its records, so references into it do not survive a call that
    // registers a higher kind.
    if (kind >= tileTypeTable.size()) tileTypeTable.resize(std::size_t(kind) + 1);
    tileTypeTable[kind] = record;
}

ImageHandle tileBaseImage(unsigned kind, unsigned variant)
{
    return kind < tileTypeTable.size() ? pickImage(tileTypeTable[kind].baseImages, variant) : 0;
}

ImageHandle tileOverlayImage(unsigned kind, unsigned variant)
{
    return kind < tileTypeTable.size() ? pickImage(tileTypeTable[kind].overlayImages, variant) : 0;
}

ImageHandle tileTransitionImage(unsigned kind, int mask)
{
    // Kinds without a transition set have an empty list and fall out at the size test below. For
    // the others the mask is reduced first: mask 255 draws the picture stored at 90.
    if (kind >= tileTypeTable.size()) return 0;
    const auto& images = tileTypeTable[kind].transitionImages;
    // Callers pass eight-bit masks; anything else draws nothing.
    if (images.size() != 256 || mask < 0 || mask > 255) return 0;
    return images[canonicalMask(mask)];
}

Coord tileColour(unsigned kind) { return kind < tileTypeTable.size() ? tileTypeTable[kind].colour : Coord(0, 0, 0); }

bool isTileWalkable(unsigned kind, bool crossesWaterAndLava)
{
    // Tested before the table, so it holds whatever the record says and even when no table is
    // built.
    if (crossesWaterAndLava && (kind == waterKind || kind == lavaKind)) return true;
    return kind < tileTypeTable.size() && tileTypeTable[kind].walkable != 0;
}

bool isTileSeeThrough(unsigned kind) { return kind < tileTypeTable.size() && tileTypeTable[kind].seeThrough != 0; }

bool isPortalTile(int kind) { return kind >= firstPortalKind && kind <= lastPortalKind; }

// Any other kind comes back unchanged. The six results are the kinds isRuinTile recognises, so a
// new pair has to be added in both places.
int ruinedTileKind(int kind)
{
    switch (kind) {
    case houseKind: return ruinKind;
    case desertHouseKind: return desertHouseRuinKind;
    case iceHouseKind: return iceHouseRuinKind;
    case townHouseKind: return townHouseRuinKind;
    case desertTownHouseKind: return desertTownHouseRuinKind;
    case plainHouseKind: return plainHouseRuinKind;
    default: return kind;
    }
}

bool isRuinTile(int kind)
{
    return kind == ruinKind || kind == desertHouseRuinKind || kind == iceHouseRuinKind || kind == townHouseRuinKind ||
           kind == desertTownHouseRuinKind || kind == plainHouseRuinKind;
}

int canonicalMask(int mask) { return mask >= 0 && mask <= 255 ? maskTable()[mask] : mask; }

ImageHandle fogImage()
{
    // Only a successful load is remembered. After a failure the next call asks the loader again,
    // and each attempt is counted.
    static ImageHandle fog = 0;
    if (fog == 0) fog = loadTileImage(fogImageName);
    return fog;
}

// Uses the same token parser, mask reduction and order as the build, so the list follows what a
// full build loads. Borrowed and empty entries name no file.
std::vector<std::string> tileImageFileNames()
{
    std::vector<std::string> names;
    std::set<std::string> known;
    // The set decides whether a name is new, while the vector keeps the order of first appearance.
    auto add = [&](const std::string& name) {
        if (known.insert(name).second) names.push_back(name);
    };
    const unsigned* order = tileRegistrationOrder();
    for (std::size_t i = 0; i < tileRegistrationCount(); ++i) {
        const TileKindRow* row = tileKindRow(order[i]);
        if (!row) continue;
        auto addFiles = [&](const ImageToken& t) {
            if (t.kind == ImageToken::File) add(t.file);
        };
        forEachImageToken(row->ground, addFiles);
        forEachImageToken(row->objects, addFiles);
        if (row->transitionSet[0] != '\0')
            for (int m = 1; m <= 255; ++m)
                if (canonicalMask(m) == m) add(transitionFileName(transitionFolder, row->transitionSet, m));
    }
    add(fogImageName);
    return names;
}

void setTileImageLoader(TileImageLoader loader)
{
    imageLoader() = std::move(loader);
    // Silences the missing-data message in initTileTypes, since a replacement may answer 0 on
    // purpose.
    tileLoaderReplaced = true;
}

unsigned tileImageLoadCount() { return loadCount; }
