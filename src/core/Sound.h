#pragma once
// Sound effects through SDL_mixer: the bank of the 67 sound ids, loaded
// lazily, and a queue of sounds played after a delay. Without an audio device
// every call is a safe no-op and the game runs silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr int soundIdCount = 67;

struct DelayedSound {
    DelayedSound(std::uint32_t delay, int soundId, int channel, int loops);
    // True while it still waits; plays it when due.
    bool tick();

    std::uint32_t dueTicks; // 0 once played
    int soundId;
    int channel;
    int loops;
};

struct SoundBank {
    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    ~SoundBank();

    bool soundOn = true;
    bool audioOpen = false;
    std::string soundFolder;
    std::vector<Mix_Chunk*> chunks; // by sound id; empty until loadSounds
    std::vector<DelayedSound> delayedSounds;
};

SoundBank& soundBank();

bool openAudio();
bool isSoundOn();
void enableSound();
void fadeOutSound();
void muteSound();
void loadSounds(const std::string& folder);
void reloadSounds();
void loadSound(int soundId);
std::string soundFileName(int soundId);
Mix_Chunk* loadChunk(const std::string& fileName);
// True when the mixer took the sound.
bool playSound(int soundId, int channel, int loops);
void fadeOutChannel(int channel, int milliseconds);
void queueSound(std::uint32_t delayMs, int soundId, int channel, int loops);
void tickSoundQueue();
// Frees every decoded sound, for the shut-down before the mixer closes.
void releaseSounds();

// For tests and tools: the millisecond clock of the delayed sounds (default
// SDL_GetTicks), and an observer told of every playSound request.
using SoundClock = std::uint32_t (*)();
void setSoundClock(SoundClock clock);
using SoundObserver = void (*)(int soundId, int channel, int loops);
void setSoundObserver(SoundObserver observer);
