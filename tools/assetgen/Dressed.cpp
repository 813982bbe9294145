#include "Dressed.h"

#include "Art.h"
#include "TableNames.h"

#include "entity/EntityType.h"
#include "entity/TypePredicates.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace assetgen {

namespace {

const Canvas& picture(const std::string& path)
{
    static std::mutex lock;
    static std::map<std::string, Canvas> drawn;
    std::lock_guard<std::mutex> hold(lock);
    auto it = drawn.find(path);
    if (it != drawn.end())
        return it->second;
    Canvas c(32, 32);
    for (const auto& e : entityImages())
        if (e.path == path) {
            c = drawEntity(e);
            break;
        }
    return drawn.emplace(path, std::move(c)).first->second;
}

struct Figure {
    int body;            // the type whose rules apply (2 for the hero); 0: an inventory cell
    int look;            // the type whose picture is the body (the avatar for the hero)
    std::vector<int> worn;
};

struct Section {
    const char* title;
    std::vector<Figure> figures;
    int scale;
};

std::vector<Section> sections()
{
    std::vector<Section> out;
    // the avatars 523..531 are the heroines, 532..540 the heroes
    Section kits{"Every avatar: bare, and with the fighter's, the magician's and the ranger's kit", {}, 3};
    for (int kit : {0, 295, 309, 323})
        for (int avatar = 523; avatar <= 540; ++avatar)
            kits.figures.push_back({2, avatar, kit ? std::vector<int>{kit} : std::vector<int>{}});
    out.push_back(kits);

    out.push_back({"Whole outfits",
                   {{2, 532, {360, 354, 335, 295}},
                    {2, 523, {362, 353, 323}},
                    {2, 536, {376, 352, 309}},
                    {2, 527, {367, 358, 340, 301}},
                    {2, 540, {363, 356, 337, 314}},
                    {2, 531, {374, 349, 319}},
                    {2, 534, {366, 357, 339, 304}},
                    {2, 525, {378, 463, 343, 299}},
                    {2, 538, {371, 346, 311}},
                    {2, 529, {377, 464, 326}},
                    {2, 533, {365, 355, 336, 316}},
                    {2, 524, {373, 347, 298}},
                    {2, 537, {368, 359, 341, 305}},
                    {2, 530, {390, 465, 330}},
                    {2, 535, {380, 385, 344, 322}},
                    {2, 526, {369, 467, 342, 300}}},
                   3});

    Section every{"Every wearable on a hero and a heroine", {}, 3};
    for (int id = 1; id < typeTableSize; ++id) {
        const int category = int(typeCategory(id));
        if (category < categoryWeapon || category > categoryArmour || typeMainImage(id).empty())
            continue;
        every.figures.push_back({2, 532, {id}});
        every.figures.push_back({2, 528, {id}});
    }
    out.push_back(every);

    Section cells{"Every wearable in an inventory cell", {}, 2};
    for (const Figure& f : every.figures)
        if (f.look == 532)
            cells.figures.push_back({0, 0, f.worn});
    out.push_back(cells);

    out.push_back({"Armed persons and creatures",
                   {{87, 87, {335, 296}},  {88, 88, {309}},       {89, 89, {337, 317}},  {87, 87, {336, 302}},
                    {88, 88, {313}},       {22, 22, {318, 337}},  {23, 23, {322, 337}},  {24, 24, {325}},
                    {26, 26, {318, 337}},  {27, 27, {322, 337}},  {28, 28, {325}},       {41, 41, {312, 355, 362}},
                    {42, 42, {312, 355, 361}}, {43, 43, {347}},   {45, 45, {338, 321}},  {46, 46, {357, 300}},
                    {47, 47, {338, 326}},  {45, 45, {357, 303}},  {124, 124, {335, 316}}, {125, 125, {339, 295}},
                    {126, 126, {337, 317}}, {127, 127, {337, 389}}, {128, 128, {336, 306}}, {130, 130, {337, 314}},
                    {131, 131, {339, 297}}, {132, 132, {369, 336, 322}}, {133, 133, {369, 296}},
                    {134, 134, {370, 358, 339, 299}}, {138, 138, {335, 295}}, {139, 139, {344, 318}},
                    {140, 140, {344, 297}}, {143, 143, {296}},     {144, 144, {311}},      {145, 145, {331}},
                    {146, 146, {298}},     {147, 147, {308}},     {148, 148, {296}},      {166, 166, {340, 301}},
                    {167, 167, {343, 299}}, {168, 168, {338, 320}}, {169, 169, {339, 326}}, {170, 170, {342, 299}},
                    {171, 171, {368, 341, 301}}, {177, 177, {335, 296}}, {178, 178, {339, 322}},
                    {182, 182, {337, 319}}, {183, 183, {336, 296}}, {107, 107, {308}},     {108, 108, {300}},
                    {116, 116, {309}},     {117, 117, {323}},     {110, 110, {379}},      {113, 113, {379}},
                    {122, 122, {379}},     {19, 19, {297}}},
                   3});
    return out;
}

std::string stemOf(const std::string& path)
{
    std::string s = path.substr(path.rfind('/') + 1);
    return s.size() > 4 ? s.substr(0, s.size() - 4) : s;
}

} // namespace

Canvas dressedFigure(int bodyType, const std::string& bodyImage, const std::vector<int>& worn)
{
    Canvas c(32, 32);
    c.blit(picture(bodyImage), 0, 0);
    // the slots in the order the map view draws them: armour, helmet, shield, weapon
    for (int category : {int(categoryArmour), int(categoryHelmet), int(categoryShield), int(categoryWeapon)})
        for (int item : worn) {
            if (int(typeCategory(item)) != category)
                continue;
            if (category == categoryArmour && !typeShowsArmour(bodyType))
                continue;
            if (category == categoryHelmet && !typeShowsHelmet(bodyType))
                continue;
            const Coord at = category == categoryWeapon ? orcBonus(bodyType) : Coord(0, 0, 0);
            c.blit(picture(typeMainImage(item)), at.x, at.y);
        }
    return c;
}

Canvas dressedSheet()
{
    entityImages(); // builds the type table that the figures' lists read
    const std::vector<Section> all = sections();
    const int cols = 18, gap = 8, titleH = 16, lineH = 9, lines = 5;
    Canvas ground = drawTile(TileImageInfo{"untergrund/gras01.png", 4, true}, findTileKind(4));
    int width = 0, height = 0;
    for (const Section& s : all) {
        const int cell = 32 * s.scale;
        width = std::max(width, cols * (cell + gap) + gap);
        height += titleH + int((s.figures.size() + cols - 1) / cols) * (cell + lines * lineH + gap);
    }
    Canvas sheet(width, height, rgb(36, 34, 40));
    int y = 0;
    for (const Section& s : all) {
        drawText(sheet, gap, y + 5, s.title, rgb(240, 210, 120));
        y += titleH;
        const int cell = 32 * s.scale;
        const std::size_t letters = std::size_t((cell + gap) / 6 - 1); // 6 pixels a letter
        for (std::size_t i = 0; i < s.figures.size(); ++i) {
            const Figure& f = s.figures[i];
            const int x = gap + int(i % cols) * (cell + gap), top = y + int(i / cols) * (cell + lines * lineH + gap);
            if (f.body == 0) { // the item alone, shifted in its cell as the inventory draws it
                Canvas box(32, 32, rgb(60, 46, 34));
                box.rect(0, 0, 32, 32, rgb(15, 10, 8));
                const Coord at = equipDrawOffset(f.worn.front());
                box.blit(picture(typeMainImage(f.worn.front())), at.x, at.y);
                sheet.blitScaled(box, x, top, cell, cell);
                drawText(sheet, x, top + cell + 2, typeName(f.worn.front()).substr(0, letters), rgb(230, 225, 210));
                continue;
            }
            sheet.blitScaled(ground, x, top, cell, cell);
            const std::string look = typeMainImage(f.look);
            sheet.blitScaled(dressedFigure(f.body, look, f.worn), x, top, cell, cell);
            drawText(sheet, x, top + cell + 2, stemOf(look).substr(0, letters), rgb(230, 225, 210));
            for (std::size_t k = 0; k < f.worn.size() && k + 1 < std::size_t(lines); ++k)
                drawText(sheet, x, top + cell + 2 + int(k + 1) * lineH, typeName(f.worn[k]).substr(0, letters),
                         rgb(170, 200, 230));
        }
        y += int((s.figures.size() + cols - 1) / cols) * (cell + lines * lineH + gap);
    }
    return sheet;
}

} // namespace assetgen
