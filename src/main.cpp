// Program entry: the screens' desk owns the session, the screen loop gives
// the main loop's events and frames their meaning, and the program runs.
#include "core/Program.h"
#include "ui/ProgramDesk.h"
#include "ui/ScreenLoop.h"

int main(int argc, char** argv)
{
    ProgramDesk desk;
    ScreenLoop loop(desk);
    return sdlMain(argc, argv, loop);
}
