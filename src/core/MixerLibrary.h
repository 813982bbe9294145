#pragma once
// SDL_mixer, loaded by hand: through its MIDI player it pulls some forty
// libraries into the process (glib, JACK, PulseAudio, a second SDL...), which
// made up a good part of every start. A session without sound never loads
// it; one with sound has it loaded on a thread of its own from the start
// (loadMixerAhead), while the window, the fonts and the data are made, and
// waits for it only when the audio device opens.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

// The mixer functions the sound code calls.
struct MixerLibrary {
    int(SDLCALL* OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void(SDLCALL* CloseAudio)() = nullptr;
    int(SDLCALL* QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    int(SDLCALL* AllocateChannels)(int channels) = nullptr;
    int(SDLCALL* ReserveChannels)(int channels) = nullptr;
    int(SDLCALL* Volume)(int channel, int volume) = nullptr;
    int(SDLCALL* VolumeMusic)(int volume) = nullptr;
    Mix_Chunk*(SDLCALL* LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void(SDLCALL* FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int(SDLCALL* PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int(SDLCALL* FadeOutChannel)(int channel, int milliseconds) = nullptr;
};

// Loads the named library and reads its functions into `into`; false, with
// why naming what went wrong, when it cannot be loaded or lacks one of them.
// The library stays loaded.
bool loadMixerLibrary(const std::string& name, MixerLibrary& into, std::string& why);

// The program's mixer (libSDL_mixer-1.2.so.0): starts loading it on a
// thread, once; call on the main thread.
void loadMixerAhead();
// The program's mixer, waiting for the load begun ahead or loading it now;
// nullptr (why says so) when it cannot be had. Main thread only.
const MixerLibrary* programMixer(std::string& why);
// The program's mixer if it is loaded already, without loading it.
const MixerLibrary* loadedMixer();
