/*
 * Holds the fixed table of tile kinds and a separate list giving the sequence in which they are
 * registered. The rows carry the data and stand in ascending order of kind, while the list holds
 * kind numbers alone, so a caller that needs both walks the list and passes each number to
 * tileKindRow. The two tables must name the same kinds, once each, and adding or removing a kind
 * means editing both. Everything handed out is a pointer to constant static data, so there is
 * nothing to set up, free or lock.
 */
#include "map/TileKinds.h"

namespace {

// Kind 16, the ruin of the desert house 15, has the look of the other desert
// ruin 54: without a row of its own a burnt house would draw black and block
// movement and sight.
const TileKindRow rows[] = {
    {0, "none", 0, 0, 0, 0, 0, "div/black.png", "", "n"},
    {1, "water", 0, 1, 0, 78, 225, "untergrund/wasser01.png wasser02.png wasser03.png wasser04.png wasser05.png wasser06.png", "", ""},
    {2, "floor", 1, 1, 200, 200, 200, "untergrund/fliesen23.png", "", ""},
    {3, "cavewall", 0, 0, 50, 50, 50, "untergrund/wall01.png", "", ""},
    {4, "plain", 1, 1, 57, 154, 24,
     "untergrund/gras01.png gras02.png gras03.png gras04.png gras05.png gras06.png*9 gras_mit_blume01.png "
     "gras_mit_blume02.png gras_mit_blume03.png gras_mit_bueschel01.png gras_mit_bueschel02.png gras_mit_stein01.png "
     "gras_mit_stein02.png",
     "", "p"},
    {5, "forest", 0, 1, 0, 130, 0, "@4",
     "untergrund/tree_green01.png tree_green02.png tree_green03.png tree_green04.png tree_yellow01.png tree_yellow02.png", ""},
    {6, "plain_mountain", 0, 0, 148, 150, 148, "@4",
     "untergrund/gras_mit_fels01.png gras_mit_fels02.png gras_mit_fels03.png gras_mit_fels04.png", ""},
    {7, "desert", 1, 1, 198, 199, 57,
     "untergrund/wueste_linksoben01.png wueste_rechtsoben01.png wueste_linksunten01.png wueste_rechtsunten01.png",
     "-*120 untergrund/bueschel01.png duene01.png duene02.png duene03.png duene01.png duene02.png duene03.png "
     "duene01.png duene02.png duene03.png stein01.png stein02.png stein03.png schaedel01.png",
     "d"},
    {8, "forest", 0, 1, 108, 100, 25, "@7",
     "untergrund/kaktus01.png kaktus02.png kaktus03.png desert_vbaum01.png desert_vbaum02.png baum19.png baum20.png "
     "baum21.png busch04.png",
     ""},
    {9, "forest", 0, 0, 108, 100, 25,
     "untergrund/wueste_mit_fels01.png wueste_mit_fels02.png wueste_mit_fels03.png wueste_mit_fels04.png", "", ""},
    {10, "ice", 1, 1, 231, 231, 231, "untergrund/schnee01.png*9 schnee_mit_bueschel01.png schnee_mit_schneeduene01.png", "", "s"},
    {11, "ice", 0, 1, 131, 131, 131, "@10", "untergrund/schneebaum02.png*2 desert_vbaum01.png desert_vbaum02.png", ""},
    {12, "ice", 0, 0, 131, 131, 131,
     "untergrund/schnee_mit_fels01.png schnee_mit_fels02.png schnee_mit_fels03.png schnee_mit_fels04.png", "", ""},
    {13, "house1", 0, 0, 80, 80, 80, "", "", ""},
    {14, "Ruin", 0, 1, 60, 60, 60, "untergrund/ruine10.png", "", ""},
    {15, " desert house1", 0, 0, 80, 80, 80, "untergrund/wuestenhaus01.png wuestenhaus02.png", "", ""},
    {16, " desert house1", 0, 0, 80, 80, 80, "untergrund/ruine08.png ruine04.png", "", ""},
    {17, " ice house1", 0, 0, 80, 80, 80, "@10", "untergrund/iglu02.png", ""},
    {18, " ice house1", 0, 0, 80, 80, 80, "@10", "untergrund/igluruine01.png igluruine02.png igluruine03.png", ""},
    {19, " underworld house1", 0, 0, 80, 80, 80, "@21", "untergrund/steinhaus01.png steinhaus02.png", ""},
    {21, "cave", 1, 1, 150, 150, 250, "untergrund/steinboden01.png steinboden02.png steinboden03.png", "", "cv"},
    {22, "cavewall", 0, 0, 50, 50, 50, "untergrund/wall01.png", "", ""},
    {23, "square", 1, 1, 206, 203, 206, "untergrund/pflaster01.png pflaster02.png pflaster03.png pflaster04.png", "", ""},
    {25, "grave", 0, 1, 50, 50, 50, "@4", "untergrund/grab01.png grab02.png grab03.png grab04.png", ""},
    {26, "water", 0, 1, 125, 0, 0, "untergrund/lava20.png lava21.png*7 lava22.png lava23.png", "", ""},
    {27, "watermountain", 0, 0, 150, 150, 245, "@1",
     "untergrund/wasser_mit_fels01.png wasser_mit_fels02.png wasser_mit_fels03.png wasser_mit_fels04.png "
     "wasser_mit_fels05.png",
     ""},
    {28, "river1", 0, 1, 0, 78, 225, "untergrund/wasser01.png", "", ""},
    {29, "river2", 0, 1, 0, 78, 225, "untergrund/wasser01.png", "", ""},
    {30, "fairyfloor", 1, 1, 200, 200, 200, "untergrund/fairy01.png", "", ""},
    {31, "fairydeco", 0, 1, 200, 200, 200, "@30",
     "deco_int/blumenschale01.png blumenschale02.png blumenschale03.png rosa_schrank01.png rosa_schrank02.png "
     "rosa_schrank03.png fountain01.png",
     ""},
    {32, "citydeco", 0, 0, 80, 80, 80, "@23", "untergrund/brunnen01.png", ""},
    {33, "obelisk1floor", 1, 1, 180, 180, 190, "untergrund/wizard01.png", "", ""},
    {34, "ob1deco", 0, 1, 200, 200, 200, "@33", "deco_int/schrank01.png schrank05.png buecherschrank01.png", ""},
    {41, "obelisk5floor", 1, 1, 180, 180, 190, "untergrund/fliesen20.png*56 fliesen20_01.png fliesen20_02.png fliesen20_03.png", "", ""},
    {44, "orcfloor", 0, 1, 200, 200, 200, "@21", "deco_int/kopf01.png kopf02.png kopf03.png kopf04.png orkaltar01.png", ""},
    {45, "leave", 1, 1, 150, 150, 150, "untergrund/undead_floor01.png", "", ""},
    {46, "leave", 0, 1, 200, 200, 200, "@45",
     "deco_int/kerzenstaender01.png kerzenstaender02.png kerzenstaender03.png kerzenstaender04.png", ""},
    {47, "cultfloor", 1, 1, 200, 200, 200, "untergrund/fliesen22.png", "", ""},
    {49, "mercfloor", 1, 1, 200, 200, 200, "untergrund/fliesen02.png", "", ""},
    {51, "house1", 0, 0, 80, 80, 80, "@23", "untergrund/haus05.png haus06.png haus07.png haus08.png haus09.png", ""},
    {52, "house1", 0, 0, 80, 80, 80, "untergrund/ruine03.png ruine04.png ruine06.png ruine08.png ruine10.png", "", ""},
    {53, " desert house1", 0, 0, 80, 80, 80, "@23", "untergrund/wuestenhaus03.png wuestenhaus06.png", ""},
    {54, " desert house1", 0, 0, 80, 80, 80, "untergrund/ruine08.png ruine04.png", "", ""},
    {55, "plainhouse1", 0, 0, 80, 80, 80, "@4", "untergrund/holzhaus01.png holzhaus02.png", ""},
    {56, "plainhouse1", 0, 1, 80, 80, 80, "@4", "untergrund/ruine01.png ruine02.png", ""},
    {57, "forest", 0, 1, 0, 130, 0, "@4", "untergrund/desert_vbaum01.png desert_vbaum02.png", ""},
    {58, "ford", 1, 1, 0, 0, 225, "untergrund/ford01.png", "", ""},
    {59, "farmdeco", 0, 0, 80, 80, 80, "@4", "untergrund/brunnen01.png", ""},
    {60, "cultfloor", 1, 1, 200, 200, 200, "untergrund/fliesen17.png", "", ""},
    {62, "sultanfloor", 1, 1, 200, 200, 200, "untergrund/sultanfloor01.png", "", ""},
    {63, "sultanfloor", 0, 1, 200, 200, 200, "untergrund/fernrohrplatz05.png", "deco_int/fernrohr02.png", ""},
    {64, "sultanfloor", 1, 1, 200, 200, 200,
     "untergrund/fernrohrplatz01.png fernrohrplatz02.png fernrohrplatz03.png fernrohrplatz04.png fernrohrplatz05.png "
     "fernrohrplatz06.png fernrohrplatz07.png fernrohrplatz08.png fernrohrplatz09.png",
     "", ""},
    {65, "knightfloor", 1, 1, 200, 200, 200, "untergrund/knightfloor01.png", "", ""},
    {67, "fairycarpet", 1, 1, 200, 200, 200, "@30", "deco_int/teppich02_links.png teppich02_rechts.png", ""},
    {68, "square", 1, 1, 200, 200, 200, "@1", "untergrund/steinbruecke01.png steinbruecke02.png steinbruecke03.png", ""},
    {69, "square", 1, 1, 200, 200, 200, "untergrund/bruecke04.png", "", ""},
    {72, "lavabri", 1, 1, 200, 200, 200, "@26", "untergrund/bruecke06a.png", ""},
    {73, "wedia", 0, 0, 80, 80, 80, "@21", "untergrund/wedia01.png", ""},
    {74, "orcfloor", 0, 1, 200, 200, 200, "@4", "deco_int/kopf01.png kopf02.png kopf03.png kopf04.png", ""},
    {75, "lavabri", 1, 1, 200, 200, 200, "@26", "untergrund/lavabruecke03.png lavabruecke04.png", ""},
    {76, "lavabri", 1, 1, 200, 200, 200, "@26", "untergrund/lavabruecke01.png lavabruecke02.png", ""},
    {77, "cavewall", 0, 0, 50, 50, 50, "untergrund/wallwater01.png", "", ""},
    {78, "cave", 0, 0, 250, 250, 250, "portals/shoehle03.png", "", ""},
    {79, "fairyfloor", 1, 1, 57, 154, 24, "@4",
     "untergrund/kaputter_feenkreis03.png kaputter_feenkreis04.png kaputter_feenkreis05.png kaputter_feenkreis06.png", ""},
    {80, "leave", 1, 1, 150, 150, 150, "untergrund/undead_floor01.png", "", "g"},
    {81, "plain", 1, 1, 57, 154, 24, "@4", "untergrund/spuren02.png", ""},
    {92, "castle fairy", 0, 0, 50, 50, 50, "@4",
     "split/split_schloss04_0x0.png split_schloss04_1x0.png split_schloss04_2x0.png split_schloss04_0x1.png "
     "split_schloss04_2x1.png",
     ""},
    {93, "castle king", 0, 0, 50, 50, 50, "@23",
     "split/split_schloss01_0x0.png split_schloss01_1x0.png split_schloss01_2x0.png split_schloss01_0x1.png "
     "split_schloss01_2x1.png",
     ""},
    {94, "castle mage", 0, 0, 50, 50, 50, "@4",
     "split/split_schloss03_0x0.png split_schloss03_1x0.png split_schloss03_2x0.png split_schloss03_0x1.png "
     "split_schloss03_2x1.png",
     ""},
    {95, "castle underworld", 0, 0, 50, 50, 50, "@21",
     "split/split_schloss02_0x0.png split_schloss02_1x0.png split_schloss02_2x0.png split_schloss02_0x1.png "
     "split_schloss02_2x1.png",
     ""},
    {96, "castle desert", 0, 0, 50, 50, 50, "@7",
     "split/split_schloss06_0x0.png split_schloss06_1x0.png split_schloss06_2x0.png split_schloss06_0x1.png "
     "split_schloss06_2x1.png",
     ""},
    {97, "castle knights", 0, 0, 50, 50, 50, "@4",
     "split/split_schloss05_0x0.png split_schloss05_1x0.png split_schloss05_2x0.png split_schloss05_0x1.png "
     "split_schloss05_2x1.png",
     ""},
    {98, "magecastle entrance", 0, 0, 50, 50, 50, "@21", "split/split_schloss02_1x1.png", ""},
    {100, "leave", 0, 1, 250, 250, 250, "@33", "portals/treppenabgang04.png", ""},
    {101, "leave", 0, 1, 200, 200, 200, "@33", "portals/spiegel01.png spiegel02.png", ""},
    {102, "leave", 0, 1, 250, 250, 250, "@33", "portals/stufen02.png", ""},
    {103, "leave", 0, 1, 250, 250, 250, "@33", "portals/treppenabgang04.png", ""},
    {104, "leave", 0, 1, 250, 250, 250, "@41", "portals/stufen02.png", ""},
    {105, "leave", 0, 1, 250, 250, 250, "@41", "portals/treppenabgang04.png", ""},
    {106, "leave", 0, 1, 250, 250, 250, "@30", "portals/treppenabgang04.png", ""},
    {107, "leave", 0, 1, 250, 250, 250, "@62", "portals/treppenabgang04.png", ""},
    {108, "leave", 0, 1, 250, 250, 250, "@60", "portals/treppenabgang04.png", ""},
    {109, "leave", 0, 1, 250, 250, 250, "@65", "portals/treppenabgang04.png", ""},
    {110, "leave", 0, 0, 250, 250, 250, "@23", "portals/portal08.png", ""},
    {112, "leave", 0, 0, 250, 250, 250, "@47", "portals/portal03.png", ""},
    {113, "leave", 0, 0, 250, 250, 250, "@47", "portals/portal01.png", ""},
    {114, "leave", 0, 0, 250, 250, 250, "@21", "portals/portal01.png", ""},
    {116, "leave", 0, 1, 250, 250, 250, "@49", "portals/treppenabgang01.png", ""},
    {117, "leave", 0, 1, 250, 250, 250, "@49", "portals/treppe07.png", ""},
    {119, "leave", 0, 1, 250, 250, 250, "@45", "portals/treppenabgang03.png", ""},
    {120, "leave", 0, 0, 250, 250, 250, "@45", "portals/stufen01.png", ""},
    {124, "hole", 0, 1, 250, 250, 250, "untergrund/gras01.png", "portals/loch01.png", ""},
    {125, "hole", 0, 1, 250, 250, 250, "untergrund/wueste01.png", "portals/loch01.png", ""},
    {127, "hole", 0, 1, 250, 250, 250, "untergrund/steinboden01.png", "portals/loch01.png", ""},
    {128, "ramp", 0, 0, 50, 50, 50, "@10", "portals/stufen03.png", ""},
    {130, "down", 0, 0, 250, 250, 250, "untergrund/gras01.png", "portals/leiter_mit_loch01.png", ""},
    {131, "magierhaus", 0, 0, 250, 250, 250, "@4", "portals/magierhaus04.png", ""},
    {132, "crypt", 0, 0, 50, 50, 50, "untergrund/gras01.png", "portals/gruft01.png gruft02.png gruft03.png", ""},
    {133, "fairyring", 0, 1, 250, 250, 250, "untergrund/gras01.png", "portals/feenkreis01.png", ""},
    {134, "mine", 0, 0, 250, 250, 250, "portals/gras_mit_hoehle05.png", "", ""},
    {135, "cave", 0, 0, 250, 250, 250, "portals/wueste_mit_hoehle01.png", "", ""},
    {136, "mine", 0, 0, 250, 250, 250, "@23", "portals/hoehle05.png", ""},
    {137, "cave", 0, 0, 250, 250, 250, "portals/schnee_mit_hoehle01.png", "", ""},
    {138, "cave", 0, 0, 250, 250, 250,
     "portals/gras_mit_hoehle01.png gras_mit_hoehle02.png gras_mit_hoehle03.png gras_mit_hoehle04.png", "", ""},
    {139, "cave", 0, 0, 250, 250, 250, "portals/wueste_mit_hoehle01.png", "", ""},
    {140, "cave", 0, 0, 250, 250, 250, "portals/shoehle04.png", "", ""},
    {142, "ramp", 0, 1, 250, 250, 250, "@21", "portals/treppenabgang03.png", ""},
    {147, "up", 0, 1, 250, 250, 250, "untergrund/steinboden01.png", "portals/leiter01.png", ""},
    {148, "fairyring", 0, 1, 250, 250, 250, "untergrund/gras01.png", "portals/feenkreis01.png", ""},
    {149, "magecastle entrance", 0, 0, 50, 50, 50, "@4", "split/split_schloss04_1x1.png", ""},
    {150, "magecastle entrance", 0, 0, 50, 50, 50, "@23", "split/split_schloss01_1x1.png", ""},
    {151, "magecastle entrance", 0, 0, 50, 50, 50, "@4", "split/split_schloss03_1x1.png", ""},
    {152, "magecastle entrance", 0, 0, 50, 50, 50, "@7", "split/split_schloss06_1x1.png", ""},
    {153, "magecastle entrance", 0, 0, 50, 50, 50, "@4", "split/split_schloss05_1x1.png", ""},
    {154, "ramp", 0, 0, 250, 250, 250, "@21", "portals/stufen03.png", ""},
};

// Kinds 22 and 3 share one record, registered one after the other. Kind 16
// follows 54, whose look it shares.
const unsigned order[] = {
    0,   4,   5,   57,  81,  1,   28,  29,  58,  26,  27,  6,   7,   8,   9,   10,  11,  12,  23,  21,  25,  94,  95,
    93,  92,  96,  97,  22,  3,   77,  13,  55,  56,  51,  52,  15,  53,  54,  16,  17,  18,  19,  73,  59,  32,  14,
    68,  69,  72,  76,  75,  30,  79,  31,  67,  33,  34,  41,  44,  74,  49,  47,  60,  65,  62,  64,  63,  2,   130,
    147, 127, 124, 125, 131, 148, 133, 100, 101, 103, 102, 106, 105, 104, 107, 108, 109, 110, 112, 113, 114, 116, 117,
    45,  80,  46,  119, 120, 154, 142, 128, 134, 135, 137, 136, 138, 139, 140, 78,  132, 151, 149, 150, 98,  152, 153,
};

// Stops the build when a kind is added to one table and forgotten in the other; both hold 115
// entries now. It compares lengths only, not contents: putting a second 4 in place of 81 in the
// order list would still give 115 against 115 and compile, though 81 would then never be listed
// and 4 would be listed twice. After an edit, check by eye that the new number stands once in each
// table. Both counts come from the initialisers, so there is no size constant to update.
static_assert(sizeof(rows) / sizeof(rows[0]) == sizeof(order) / sizeof(order[0]));

}  // namespace

// Gives the first row; the table has no end marker, so the caller must stop at tileKindRowCount().
// The position in the table is not the kind: the two agree from 0 to 19, but there is no kind 20,
// so index 20 holds kind 21, and the last index, 114, holds kind 154. Use tileKindRow to get from
// a kind to its row. The pointer stays valid for the whole run and the caller does not own it.
const TileKindRow* tileKindRows() { return rows; }
// Dividing the sizes works here because rows is still an array in this file; the same sum on the
// pointer from tileKindRows would measure the pointer instead. The result follows the table when a
// row is added. It counts rows and is not the highest kind plus one: with 115 rows the kinds reach
// 154, so an array indexed by kind needs at least 155 entries, and a loop up to this count must
// read the kind from the row.
std::size_t tileKindRowCount() { return sizeof(rows) / sizeof(rows[0]); }

// Finds a kind's row by its number, since names cannot serve as keys: "leave" stands for floors, a
// candle stand and many ways alike, and "forest" for kinds 5, 8, 9 and 57. The result points into
// the static table, so two calls with the same kind give the same address. A number being in a
// named range does not prove that it has a row: isWayKind(158) is true, as 158 is above 98, yet
// the lookup for 158 gives nullptr.
const TileKindRow* tileKindRow(unsigned kind)
{
    // The loop variable must stay a reference, because its address is returned; with a copy the
    // pointer would dangle as soon as the function ends. The scan compares kinds one by one and
    // does not rely on the rows being sorted. Kind 0 matches at the first comparison, while kind
    // 154 and unknown kinds take all 115. Code that asks for the same kind very often can keep the
    // pointer. If a kind were entered twice, the earlier row would win.
    for (const TileKindRow& row : rows)
        if (row.kind == kind) return &row;
    // Reached for numbers without a row, such as 20, 24, 70 and 71, and for anything above 154. A
    // negative int passed as the kind turns into a huge unsigned value and ends here too. Kind 0
    // has a row of its own, so nullptr means an unknown number, not an undrawn cell. Callers must
    // test the result before using it, unless the number was taken from one of the two tables.
    return nullptr;
}

// Gives kind numbers, not row indexes: the second entry is 4, and that is to be looked up as kind
// 4 and not used as a position of its own in the table. Passing the entries to tileKindRow finds a
// row for each of them, as the list is a reordering of the kinds in the table. A full walk this
// way costs 6670 comparisons, the sum of 1 to 115. Keep 22 directly before 3, and 16 directly
// after 54, when inserting new kinds.
const unsigned* tileRegistrationOrder() { return order; }
// Bounds the walk over tileRegistrationOrder(), which has no end marker either; kind 0 is its
// first entry, so a zero cannot serve as one. The value equals tileKindRowCount() because the
// build check above ties the two lengths together, but each count should go with its own table, so
// that a loop stays right if that check is ever relaxed.
std::size_t tileRegistrationCount() { return sizeof(order) / sizeof(order[0]); }
