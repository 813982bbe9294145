/*
 * Bundles the text settings of one cell; a default-made style uses the initial values below, and
 * the longer constructor takes all six in order.
 */
#pragma once
// How a cell draws its text.
#include "core/Coord.h"

struct TextStyle {
    int colour = 3;
    int size = 16;
    int anchor = 1;
    int lineHeight = 0;
    Coord margin{0, 0, 0};
    int background = 0;

    TextStyle() = default;
    TextStyle(int colour_, int size_, int anchor_, int lineHeight_, Coord margin_, int background_)
        : colour(colour_), size(size_), anchor(anchor_), lineHeight(lineHeight_), margin(margin_),
          background(background_)
    {
    }
};
