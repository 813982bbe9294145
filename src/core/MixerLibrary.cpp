#include "core/MixerLibrary.h"

#include "core/SharedLibrary.h"

#include <future>
#include <system_error>

namespace {

using Loaded = LoadedLibrary<MixerLibrary>;

Loaded load(const std::string& name)
{
    return loadLibraryTable<MixerLibrary>(name, [&name](void* handle, MixerLibrary& l, std::string& why) {
// Each field is named as its function without the Mix_ prefix.
#define MIX_FUNCTION(field) readLibraryFunction(handle, name, "Mix_" #field, l.field, why)
        return MIX_FUNCTION(OpenAudio) && MIX_FUNCTION(CloseAudio) && MIX_FUNCTION(QuerySpec) &&
               MIX_FUNCTION(AllocateChannels) && MIX_FUNCTION(ReserveChannels) && MIX_FUNCTION(Volume) &&
               MIX_FUNCTION(VolumeMusic) && MIX_FUNCTION(LoadWAV_RW) && MIX_FUNCTION(FreeChunk) &&
               MIX_FUNCTION(PlayChannelTimed) && MIX_FUNCTION(FadeOutChannel);
#undef MIX_FUNCTION
    });
}

// The program's mixer: loading (a future), then loaded. Kept past the end
// of the program's statics, which may still free sounds as they go.
struct ProgramMixer {
    std::future<Loaded> ahead;
    bool done = false;
    Loaded loaded;
};
ProgramMixer& programMixerState()
{
    static ProgramMixer* const state = new ProgramMixer;
    return *state;
}

const char* const mixerName = "libSDL_mixer-1.2.so.0";

} // namespace

bool loadMixerLibrary(const std::string& name, MixerLibrary& into, std::string& why)
{
    Loaded loaded = load(name);
    why = loaded.why;
    if (loaded.ok)
        into = loaded.table;
    return loaded.ok;
}

void loadMixerAhead()
{
    ProgramMixer& m = programMixerState();
    if (m.done || m.ahead.valid())
        return;
    try {
        m.ahead = std::async(std::launch::async, [] { return load(mixerName); });
    } catch (const std::system_error&) {
        // No thread to be had: the mixer is loaded when the audio opens.
    }
}

const MixerLibrary* programMixer(std::string& why)
{
    ProgramMixer& m = programMixerState();
    if (!m.done) {
        m.loaded = m.ahead.valid() ? m.ahead.get() : load(mixerName);
        m.done = true;
    }
    why = m.loaded.why;
    return m.loaded.ok ? &m.loaded.table : nullptr;
}

const MixerLibrary* loadedMixer()
{
    const ProgramMixer& m = programMixerState();
    return m.done && m.loaded.ok ? &m.loaded.table : nullptr;
}
