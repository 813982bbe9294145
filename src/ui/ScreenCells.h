#pragma once
// Configuring one cell of a screen the way every screen's table does it.
#include <string>

#include "ui/Dialog.h"

namespace screencells {

enum class Bg { none, framed };

// Configures the cell at (x, y) in the order that matters: span and type
// before the background (which reads them), the text, name and index after.
DialogCell& put(Dialog& d, int x, int y, int w, int h, int type, Bg bg, const std::string& name = "",
                int index = 0, const std::string& text = "");

DialogCell& withIcon(DialogCell& c, const std::string& image, Coord offset = Coord(0, 0, 0));

} // namespace screencells
