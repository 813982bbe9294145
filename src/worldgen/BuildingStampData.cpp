// The stamp drawings; each row is exactly its drawing's width.
#include "worldgen/BuildingStampData.h"

namespace {

// start glade
const char* const rows0[] = {
    "               ",
    " T    T  T     ",
    "   T     U   T ",
    "        T      ",
    "  T   T   T    ",
    "             T ",
    " TT     T  MM  ",
    "               ",
    " T   T      T  ",
    " MM T   T      ",
    " M        D  T ",
    " M T   T   %   ",
    "               ",
    " T      T MM   ",
    "               ",
};
// Kathires
const char* const rows1[] = {
    "___________",
    "_***___***_",
    "_*_________",
    "_*_*__**_*_",
    "_*_*___*_*_",
    "_____W_____",
    "___*_______",
    "_*_**_**_*_",
    "_*_______*_",
    "_*_*___***_",
    "___________",
};
// Relem
const char* const rows2[] = {
    "___________",
    "_****_****_",
    "_*_______*_",
    "_*__123__*_",
    "____4U5____",
    "___________",
    "___________",
    "_*_**_**_*_",
    "_*_**_**_*_",
    "_*_______*_",
    "_***___***_",
    "___________",
};
// Ilon, the sultan's palace
const char* const rows3[] = {
    "         ",
    "   123   ",
    "   4U5   ",
    " _______ ",
    " _x___x_ ",
    " _x_W_x_ ",
    " _x___x_ ",
    " _xx_xx_ ",
    " _______ ",
    "         ",
};
// Iseril
const char* const rows4[] = {
    "      ",
    "  i i ",
    " i    ",
    "    i ",
    " i    ",
    "      ",
};
// Nerauta
const char* const rows5[] = {
    " ______",
    "__*_**_",
    "_**_*__",
    "_______",
    "_**__*_",
    "__*_**_",
    " ______",
};
// Arrames
const char* const rows6[] = {
    "_______",
    "_**_**_",
    "_*___*_",
    "___*___",
    "_*___*_",
    "_*_*_*_",
    "_______",
    "___y___",
    "_______",
};
// Monain
const char* const rows7[] = {
    "_______",
    "_*__y__",
    "_*_____",
    "_**_**_",
    "_*_____",
    "_____*_",
    "_**_**_",
    "_______",
};
// Monain's mine
const char* const rows8[] = {
    "   ",
    " m ",
    "   ",
};
// cultists
const char* const rows9[] = {
    "_______",
    "_RR_RR_",
    "_R_____",
    "___D___",
    "_____R_",
    "_RR_RR_",
    "_______",
};
// mage tower
const char* const rows10[] = {
    "       ",
    "  123  ",
    "  4U5  ",
    "       ",
    "  T T  ",
    "  T T  ",
    "  T T  ",
    "  T T  ",
    "       ",
};
// graveyard (undead)
const char* const rows11[] = {
    "         ",
    "  D D D  ",
    "         ",
    " GGG GGG ",
    "         ",
    " GGG GGG ",
    "         ",
    " GGG GGG ",
    "         ",
};
// orcs
const char* const rows12[] = {
    "       ",
    "   c   ",
    " J   J ",
    "       ",
    "       ",
    "       ",
    "       ",
};
// ruins
const char* const rows13[] = {
    "   ",
    " D ",
    "   ",
};
// hole
const char* const rows14[] = {
    "   ",
    " c ",
    "   ",
};
// snake cave
const char* const rows15[] = {
    "   ",
    " c ",
    "   ",
};
// cavern
const char* const rows16[] = {
    "   ",
    " c ",
    "   ",
};
// Torcuan
const char* const rows17[] = {
    "    ",
    " ww ",
    "  w ",
    "    ",
    "  w ",
    "  w ",
    "    ",
};
// Asilea, the Amazons
const char* const rows18[] = {
    "      ",
    " ww w ",
    " w    ",
    "   H  ",
    " w    ",
    " ww w ",
    "      ",
};
// the hermit's grotto, sabertooths, wolves, cave, lair (29: none)
const char* const rows19_22_23_27_28_29[] = {
    "   ",
    " c ",
    "   ",
};
// ice lair
const char* const rows20[] = {
    "<<<",
    "<s<",
    "<<<",
};
// empty plot
const char* const rows21[] = {
    "   ",
    "   ",
};
// crypt
const char* const rows24[] = {
    "   ",
    " D ",
    "   ",
};
// Ven Farm
const char* const rows25[] = {
    "      ",
    " ww   ",
    " w  B ",
    " w    ",
    " ww   ",
    "      ",
};
// Riet Farm
const char* const rows26[] = {
    "      ",
    " ww   ",
    " w  B ",
    "      ",
    "   ww ",
    "      ",
};
// Sarbeth, the castle of the knights
const char* const rows30[] = {
    "     ",
    " 123 ",
    " 4U5 ",
    "     ",
};
// Aureyn
const char* const rows31[] = {
    "_______",
    "_*__**_",
    "_*___*_",
    "_______",
    "__*__*_",
    " ___*__",
    " ______",
};
// none
const char* const rows35[] = {
    "      ",
    " ** * ",
    " *    ",
    "   W  ",
    " *    ",
    " ** * ",
    "      ",
};

}  // namespace

// Looks a drawing up by its type number and hands out a pointer into a static table, so the result
// stays valid for the whole run and must not be freed. The characters are read row first, as
// rows[y][x]: for type 3, x = 4 and y = 2 give the 'U' in "   4U5   ". What a character turns into
// is decided in buildingCharTile, whose default treats an unknown one like a blank, so a new
// character needs a case there as well.
const StampTemplate* stampTemplate(int type)
{
    // Each entry holds type, width, height and rows, and the sizes are typed by hand: they must
    // agree with the strings above, since buildingChar uses them as its only bounds. Type 3, for
    // example, says 9 by 10 and rows3 has ten strings of nine characters. A size too large would
    // read past a string or the array, and one too small would cut the drawing. Types 19, 22, 23,
    // 27, 28 and 29 share one drawing, so an edit to it changes all six; one that is to look
    // different needs an array of its own.
    static const StampTemplate table[] = {
        {0, 15, 15, rows0},
        {1, 11, 11, rows1},
        {2, 11, 12, rows2},
        {3, 9, 10, rows3},
        {4, 6, 6, rows4},
        {5, 7, 7, rows5},
        {6, 7, 9, rows6},
        {7, 7, 8, rows7},
        {8, 3, 3, rows8},
        {9, 7, 7, rows9},
        {10, 7, 9, rows10},
        {11, 9, 9, rows11},
        {12, 7, 7, rows12},
        {13, 3, 3, rows13},
        {14, 3, 3, rows14},
        {15, 3, 3, rows15},
        {16, 3, 3, rows16},
        {17, 4, 7, rows17},
        {18, 6, 7, rows18},
        {19, 3, 3, rows19_22_23_27_28_29},
        {22, 3, 3, rows19_22_23_27_28_29},
        {23, 3, 3, rows19_22_23_27_28_29},
        {27, 3, 3, rows19_22_23_27_28_29},
        {28, 3, 3, rows19_22_23_27_28_29},
        {29, 3, 3, rows19_22_23_27_28_29},
        {20, 3, 3, rows20},
        {21, 3, 2, rows21},
        {24, 3, 3, rows24},
        {25, 6, 6, rows25},
        {26, 6, 6, rows26},
        {30, 5, 4, rows30},
        {31, 7, 7, rows31},
        {35, 6, 7, rows35},
    };
    // The entries are not in order of type, and numbers are left out, so type cannot serve as an
    // index. The first match wins, which means a second entry for the same type would have no
    // effect. The loop variable has to be a reference: the address returned is that of the table
    // entry, while a copy would be gone after the return.
    for (const StampTemplate& t : table)
        if (t.type == type) return &t;
    // Callers must expect null. buildingSize turns it into a size of 0 by 0 and buildingChar into
    // a blank, so stamping such a type changes no cell.
    return nullptr;
}
