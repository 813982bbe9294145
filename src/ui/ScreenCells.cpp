/*
 * Configures a single grid cell per call and returns it by reference, so callers can chain an
 * icon, tooltip or text limit.
 */
#include "ui/ScreenCells.h"

#include "core/ImageStore.h"

namespace screencells {

DialogCell& put(Dialog& d, int x, int y, int w, int h, int type, Bg bg, const std::string& name, int index,
                const std::string& text)
{
    // The dialog must already be resized so that (x, y) has a cell.
    DialogCell& c = *d.cellAt(Coord(x, y, 0));
    c.span = Coord(w, h, 1);
    c.type = type;
    if (bg == Bg::framed) c.setBackground();
    c.setText(text);
    c.name = name;
    c.index = index;
    return c;
}

DialogCell& withIcon(DialogCell& c, const std::string& image, Coord offset)
{
    c.icon = loadImage(image);
    c.iconOffset = offset;
    return c;
}

} // namespace screencells
