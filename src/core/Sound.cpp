#include "core/SoundBank.h"

#include "core/MixerLibrary.h"

#include "core/TextCatalogue.h"
#include "core/VfsStream.h"

#include <cstdlib>
#include <iostream>
#include <set>

namespace {

SoundClock soundClock = nullptr;
SoundObserver soundObserver = nullptr;

std::uint32_t now() { return soundClock ? soundClock() : SDL_GetTicks(); }

// Sounds preloaded by loadSounds: money, pain and the attack outcomes.
const int preloadedSounds[] = {11, 10, 31, 32, 34, 35, 36, 37, 38};

// A queue that nothing drains (sound stays on, every entry far in the future)
// must not grow without end.
constexpr std::size_t maxDelayedSounds = 256;

// The mixer, for the calls made while the audio is open (it was loaded to
// open it).
const MixerLibrary& mixer() { return *loadedMixer(); }

void freeChunks(std::vector<Mix_Chunk*>& chunks)
{
    for (Mix_Chunk*& c : chunks) {
        // A chunk was made by the loaded mixer.
        if (c) mixer().FreeChunk(c);
        c = nullptr;
    }
}

// Each broken or missing sound file is reported once; it is still tried
// again whenever it is played.
void reportOnce(const std::string& fileName, const char* why)
{
    static std::set<std::string> reported;
    if (reported.insert(fileName).second)
        std::cerr << "error loading sound " << fileName << ": " << why << std::endl;
}

} // namespace

SoundBank::~SoundBank() { freeChunks(chunks); }

SoundBank& soundBank()
{
    static SoundBank bank;
    return bank;
}

namespace {

// Made before main, so that it outlives every static that is made later and
// may still use it in its destructor.
[[maybe_unused]] const bool soundBankReady = (soundBank(), true);
} // namespace

void setSoundClock(SoundClock clock) { soundClock = clock; }
void setSoundObserver(SoundObserver observer) { soundObserver = observer; }

DelayedSound::DelayedSound(std::uint32_t delay, int soundId_, int channel_, int loops_)
    : dueTicks(now() + delay), soundId(soundId_), channel(channel_), loops(loops_)
{
    // 0 marks a played entry; a sound due at tick 0 waits one tick more.
    if (dueTicks == 0) dueTicks = 1;
}

bool DelayedSound::tick()
{
    if (dueTicks == 0) return false;
    if (now() < dueTicks) return true;
    playSound(soundId, channel, loops);
    dueTicks = 0;
    return false;
}

bool openAudio()
{
    SoundBank& b = soundBank();
    b.soundOn = false;
    b.audioOpen = false;
    std::string why;
    const MixerLibrary* mix = programMixer(why);
    if (!mix) {
        std::cerr << "Error loading SDL_mixer: " << why << std::endl;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        std::cerr << "Error SDL_InitSubSystem( SDL_INIT_AUDIO): " << SDL_GetError() << std::endl;
        return false;
    }
    if (mix->OpenAudio(22050, 0x8010, 2, 512) < 0 && mix->OpenAudio(22050, 0x8010, 2, 512) < 0) {
        std::cerr << "Error Mix_OpenAudio: " << SDL_GetError() << std::endl;
        // SDL keeps the subsystem up even when it found no driver, and then
        // never looks for one again: shut it, so that switching sound on
        // later searches afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->AllocateChannels(7);
    mix->ReserveChannels(2);
    mix->Volume(-1, 128);
    mix->VolumeMusic(128);
    b.audioOpen = true;
    b.soundOn = true;
    return true;
}

bool isSoundOn() { return soundBank().soundOn; }

void enableSound()
{
    SoundBank& b = soundBank();
    if (!b.audioOpen) {
        if (!openAudio()) {
            b.soundOn = false;
            return;
        }
        loadSounds(std::string());
    }
    mixer().Volume(-1, 128);
    mixer().VolumeMusic(128);
    b.soundOn = true;
    // A reload while sound was off left the bank empty: fill it now, or the
    // game would stay silent.
    if (b.chunks.empty()) loadSounds(b.soundFolder);
}

void fadeOutSound()
{
    fadeOutChannel(-1, 3000);
    soundBank().soundOn = false;
}

void muteSound()
{
    SoundBank& b = soundBank();
    if (!b.soundOn) return;
    if (b.audioOpen) {
        mixer().Volume(-1, 0);
        mixer().VolumeMusic(0);
    }
    b.soundOn = false;
}

void loadSounds(const std::string& folder)
{
    SoundBank& b = soundBank();
    if (!b.soundOn) return;
    b.soundFolder = folder;
    freeChunks(b.chunks);
    b.chunks.assign(soundIdCount, nullptr);
    for (int id : preloadedSounds) loadSound(id);
}

void reloadSounds()
{
    SoundBank& b = soundBank();
    freeChunks(b.chunks);
    b.chunks.clear();
    loadSounds(b.soundFolder);
}

void loadSound(int soundId)
{
    SoundBank& b = soundBank();
    if (soundId < 0 || soundId >= static_cast<int>(b.chunks.size())) return;
    Mix_Chunk*& slot = b.chunks[std::size_t(soundId)];
    if (slot) mixer().FreeChunk(slot);
    slot = nullptr;
    std::string name = soundFileName(soundId);
    if (!name.empty()) slot = loadChunk(name);
}

std::string soundFileName(int soundId)
{
    std::string k = soundNameText(soundId, 1);
    if (k.empty()) return std::string();
    int key2 = std::atoi(k.c_str());
    std::string base = soundNameText(soundId, key2);
    if (base.empty()) return std::string();
    return "audio/" + base + ".ogg";
}

Mix_Chunk* loadChunk(const std::string& fileName)
{
    if (!soundBank().audioOpen) return nullptr;
    SDL_RWops* rw = PHYSFSRWOPS_openRead(fileName.c_str());
    if (!rw) {
        reportOnce(fileName, SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = mixer().LoadWAV_RW(rw, 1);
    if (!chunk) reportOnce(fileName, SDL_GetError());
    return chunk;
}

bool playSound(int soundId, int channel, int loops)
{
    if (soundObserver) soundObserver(soundId, channel, loops);
    SoundBank& b = soundBank();
    if (!b.soundOn || !b.audioOpen || b.chunks.empty()) return false;
    if (soundId < 0 || soundId >= static_cast<int>(b.chunks.size())) return false;
    if (!b.chunks[std::size_t(soundId)]) loadSound(soundId);
    Mix_Chunk* chunk = b.chunks[std::size_t(soundId)];
    if (!chunk) return false;
    return mixer().PlayChannelTimed(channel, chunk, loops, -1) >= 0;
}

void fadeOutChannel(int channel, int milliseconds)
{
    const SoundBank& b = soundBank();
    if (b.audioOpen && b.soundOn) mixer().FadeOutChannel(channel, milliseconds);
}

void queueSound(std::uint32_t delayMs, int soundId, int channel, int loops)
{
    SoundBank& b = soundBank();
    if (!b.soundOn || b.delayedSounds.size() >= maxDelayedSounds) return;
    b.delayedSounds.emplace_back(delayMs, soundId, channel, loops);
}

void tickSoundQueue()
{
    SoundBank& b = soundBank();
    if (!b.soundOn) return;
    bool waiting = false;
    // Index loop: a played sound may itself queue another one.
    for (std::size_t i = 0; i < b.delayedSounds.size(); ++i)
        if (b.delayedSounds[i].tick()) waiting = true;
    if (!waiting) b.delayedSounds.clear();
}

void releaseSounds()
{
    SoundBank& b = soundBank();
    freeChunks(b.chunks);
    b.chunks.clear();
}

void closeAudio()
{
    const MixerLibrary* mix = loadedMixer();
    if (mix && mix->QuerySpec(nullptr, nullptr, nullptr))
        mix->CloseAudio();
}
