// A bare SDL program, what no start of the game can go below: start SDL's
// video, open the 800x600 window in 32 bits as the game does (the headless
// driver's own depth is 8, a quarter of the screen's bytes), one flip, then
// report the frame and quit. It reports as the game does: one byte to the
// descriptor that VELTHORNE_FIRST_FRAME_FD names, 1 for the frame shown, 2
// for a frame that is not an 800x600x32 screen.
#include <SDL.h>

#include <cstdlib>
#include <unistd.h>

int main(int, char**)
{
    const char* named = std::getenv("VELTHORNE_FIRST_FRAME_FD");
    const int fd = named ? std::atoi(named) : -1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == -1)
        return 1;
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, 0);
    const bool flipped = screen && SDL_Flip(screen) == 0;
    const bool right = flipped && screen->w == 800 && screen->h == 600 && screen->format->BitsPerPixel == 32;
    const char byte = right ? 1 : 2;
    if (fd >= 0)
        (void)!write(fd, &byte, 1);
    SDL_Quit();
    return right ? 0 : 1;
}
