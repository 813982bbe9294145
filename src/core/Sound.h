#pragma once
// Sound effects through SDL_mixer (loaded when the audio first opens, see
// core/MixerLibrary.h): the bank of the 67 sound ids, loaded
// lazily, and a queue of sounds played after a delay. Without an audio device
// every call is a safe no-op and the game runs silent.
#include <cstdint>
#include <string>

constexpr int soundIdCount = 67;

bool openAudio();
bool isSoundOn();
void enableSound();
void fadeOutSound();
void muteSound();
void loadSounds(const std::string& folder);
void reloadSounds();
void loadSound(int soundId);
std::string soundFileName(int soundId);
// True when the mixer took the sound.
bool playSound(int soundId, int channel, int loops);
void fadeOutChannel(int channel, int milliseconds);
void queueSound(std::uint32_t delayMs, int soundId, int channel, int loops);
void tickSoundQueue();
// Frees every decoded sound, for the shut-down before the mixer closes.
void releaseSounds();
// Closes the audio device if the mixer has it open, for the shut-down.
void closeAudio();

// For tests and tools: the millisecond clock of the delayed sounds (default
// SDL_GetTicks), and an observer told of every playSound request.
using SoundClock = std::uint32_t (*)();
void setSoundClock(SoundClock clock);
using SoundObserver = void (*)(int soundId, int channel, int loops);
void setSoundObserver(SoundObserver observer);
