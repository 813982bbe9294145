#pragma once
// The fixed drawings of the towns, castles, farms and entrances that the
// overland gets stamped with, one ASCII row per map row.

struct StampTemplate {
    int type;
    int width;
    int height;
    const char* const* rows;  // height rows of width characters
};

// Null for a type without a drawing (32 to 34 and anything outside 0..35).
const StampTemplate* stampTemplate(int type);
