#include "ui/Intro.h"

#include <string>

#include "core/ImageStore.h"
#include "ui/Dialog.h"

int introPage = 0;

void resetIntroPage() { introPage = 0; }

void showIntroPage(Dialog* intro)
{
    if (!intro) return;
    DialogCell* next = intro->findCell("continue", 0);
    if (next) next->type = cellButton;
    if (introPage >= 0 && introPage < introPageCount)
        if (DialogCell* image = intro->findCell("image", 0))
            image->icon = loadImage("intro/intro" + std::to_string(introPage + 1) + ".png");
    // The last picture has no way further.
    if (introPage >= introPageCount - 1 && next) next->type = cellEmpty;
}

void onIntroClick(DialogCell* cell)
{
    if (!cell) return;
    // Return on the focused, vanished button must not run past the last page.
    if (cell->name == "continue" && introPage < introPageCount - 1) ++introPage;
    showIntroPage(cell->parent);
}
