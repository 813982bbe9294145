#pragma once
// The fixed rows of the tile-type table: every kind the game registers, with
// its flags, overview colour and image files, and the order of registration.
//
// Image lists are space-separated tokens: a file name (one without a folder
// takes the folder of the name before it in the same list), "name*k" for the
// same image k times in a row, "@N" for the first ground image of kind N,
// "-" (or "-*k") for an empty entry.
#include <cstddef>
#include <cstdint>

struct TileKindRow {
    unsigned kind;
    const char* name;
    std::uint8_t walkable;
    std::uint8_t seeThrough;
    std::uint8_t red, green, blue;
    const char* ground;
    const char* objects;
    const char* transitionSet;  // "" for none
};

// Rows in kind order.
const TileKindRow* tileKindRows();
std::size_t tileKindRowCount();
// The row of a kind, or null when the kind has none.
const TileKindRow* tileKindRow(unsigned kind);

// Kinds in registration order (a kind borrowing a ground image comes after
// the kind it borrows from).
const unsigned* tileRegistrationOrder();
std::size_t tileRegistrationCount();
