#pragma once
// The decoded sounds and the delay queue behind the sound ids, for the
// platform sources of core.
#include "core/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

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
Mix_Chunk* loadChunk(const std::string& fileName);
