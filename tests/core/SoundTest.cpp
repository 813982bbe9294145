/*
 * Checks the sound bank, its queue of delayed sounds, the throttle for repeated cues and the
 * loading of SDL_mixer by hand. The fixture replaces the clock with a number that tests move
 * themselves, and an observer notes the ids of requested sounds, so timing is tested without
 * waiting. Real playing needs openAudio and then loadSounds; the queue and throttle tests do
 * neither and look only at the noted requests. The bank, the clock value and the request list are
 * shared by the whole program, so the fixture sets them up afresh around each of its tests.
 */
#include "core/SoundBank.h"

#include "core/MixerLibrary.h"

#include "core/SoundCueThrottle.h"
#include "TempVfs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

std::uint32_t fakeNow = 1000;
std::uint32_t fakeClock() { return fakeNow; }

// Ids land here even when no audio device is open, so an entry means that a sound was asked for,
// not that it was heard.
std::vector<int> requests;
void recordRequest(int id, int, int) { requests.push_back(id); }

// A short silent WAV; the mixer recognises the format by its content, so it
// serves under an .ogg name.
std::string silentWav()
{
    // 2205 samples at 22050 a second last a tenth of a second; at two bytes each they make 4410
    // data bytes.
    const std::uint32_t samples = 2205, dataBytes = samples * 2;
    std::string w = "RIFF";
    // RIFF numbers are little-endian, so the lowest byte goes out first whatever the machine's own
    // order.
    auto u32 = [&w](std::uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xff); };
    auto u16 = [&w](std::uint16_t v) { w += char(v & 0xff); w += char(v >> 8); };
    // The RIFF size leaves out its own field and the tag before it: 44 header bytes less 8 give
    // 36, plus 4410 data bytes.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    // In order: the length of the format block, PCM, one channel, the sample rate, bytes per
    // second (22050 * 2), bytes per sample frame and bits per sample. The values must agree with
    // each other and with the data size.
    u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
    w += "data";
    u32(dataBytes);
    w += std::string(dataBytes, '\0');
    return w;
}

class SoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        setSoundClock(fakeClock);
        setSoundObserver(recordRequest);
        requests.clear();
        fakeNow = 1000;
        // A test that ends with sound muted would otherwise pass the silence on to the next one.
        soundBank().soundOn = true; // as at program start
        std::filesystem::create_directory(vfs.path("audio"));
    }
    void TearDown() override
    {
        // The sounds are released while the mixer is still open; closing the device comes after.
        // The temporary folder outlives both, being a member that is destroyed after TearDown.
        releaseSounds();
        soundBank().delayedSounds.clear();
        if (const MixerLibrary* mixer = loadedMixer()) mixer->CloseAudio();
        // The device was closed directly through the library, so the bank's own flag has to be
        // cleared by hand to match.
        soundBank().audioOpen = false;
        setSoundClock(nullptr);
        setSoundObserver(nullptr);
    }
    void addSoundFile(int id) { vfs.write(soundFileName(id), silentWav()); }

    TempVfs vfs;
};

} // namespace

TEST(SoundNames, EveryIdHasAFileUnderAudio)
{
    EXPECT_EQ(soundFileName(3), "audio/click.ogg");
    for (int id = 0; id < soundIdCount; ++id) {
        std::string n = soundFileName(id);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(n.rfind("audio/", 0), 0u) << id;
        EXPECT_EQ(n.substr(n.size() - 4), ".ogg") << id;
    }
    EXPECT_EQ(soundFileName(67), "");
    EXPECT_EQ(soundFileName(-1), "");
}

TEST_F(SoundTest, NothingPlaysOrLoadsBeforeTheBankIsLoaded)
{
    addSoundFile(3);
    EXPECT_FALSE(playSound(3, -1, 0));
    EXPECT_TRUE(soundBank().chunks.empty());
    // An open device alone is not enough: playing must neither succeed nor fill the bank before
    // loadSounds has run.
    ASSERT_TRUE(openAudio());
    EXPECT_FALSE(playSound(3, -1, 0)) << "bank not loaded yet";
    EXPECT_TRUE(soundBank().chunks.empty());
}

TEST_F(SoundTest, LoadsNinePreloadsAndTheRestOnFirstPlay)
{
    // Nine of these ids are preloaded. The tenth, 3, has a file too, so its empty slot after
    // loading shows that it waits for its first play.
    for (int id : {3, 10, 11, 31, 32, 34, 35, 36, 37, 38}) addSoundFile(id);
    ASSERT_TRUE(openAudio()) << "the dummy audio driver opens";
    loadSounds("");
    SoundBank& b = soundBank();
    // The bank has a slot for every id from the start, and a null slot means not loaded. Ids
    // outside 0 to 66 must be turned away before they index it.
    ASSERT_EQ(b.chunks.size(), 67u);
    for (int id : {10, 11, 31, 32, 34, 35, 36, 37, 38}) EXPECT_NE(b.chunks[id], nullptr) << id;
    EXPECT_EQ(b.chunks[3], nullptr);
    EXPECT_TRUE(playSound(3, -1, 0));
    EXPECT_NE(b.chunks[3], nullptr);
    for (int bad : {-1, 67, 1000}) EXPECT_FALSE(playSound(bad, -1, 0));
}

TEST_F(SoundTest, MissingOrBrokenFileStaysSilentWithOneLine)
{
    vfs.write(soundFileName(5), "garbage, not a sound");
    ASSERT_TRUE(openAudio());
    testing::internal::CaptureStderr();
    loadSounds("");
    EXPECT_FALSE(playSound(5, -1, 0));
    EXPECT_FALSE(playSound(5, -1, 0));
    std::string err = testing::internal::GetCapturedStderr();
    // Nine missing preloads and one broken file: one line each.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 10) << err;
    EXPECT_NE(err.find("audio/refuse.ogg"), std::string::npos);
    // Reporting a file once does not write the sound off; a good file put in its place later is
    // picked up.
    addSoundFile(5);
    EXPECT_TRUE(playSound(5, -1, 0)) << "tried again on every play";
}

TEST_F(SoundTest, SoundOffSilencesAndEnableRefillsAnEmptyBank)
{
    addSoundFile(10);
    ASSERT_TRUE(openAudio());
    loadSounds("");
    fadeOutSound();
    EXPECT_FALSE(isSoundOn());
    EXPECT_FALSE(playSound(10, -1, 0));
    // Reloading while sound is off only empties the bank, which leaves it to enableSound to load
    // the sounds again.
    reloadSounds(); // while off: the bank empties
    EXPECT_TRUE(soundBank().chunks.empty());
    enableSound();
    EXPECT_TRUE(isSoundOn());
    ASSERT_EQ(soundBank().chunks.size(), 67u) << "the bank is filled again";
    EXPECT_TRUE(playSound(10, -1, 0));
    muteSound();
    EXPECT_FALSE(isSoundOn());
    fadeOutChannel(-1, 10); // off: nothing
}

TEST_F(SoundTest, DelayedSoundsPlayWhenDueAndTheListEmptiesWhenAllPlayed)
{
    // Queued at 1000 with a delay of 500, the sound is due at 1500: silent at 1499, played at
    // exactly 1500.
    queueSound(500, 32, -1, 0);
    tickSoundQueue();
    EXPECT_TRUE(requests.empty());
    fakeNow += 499;
    tickSoundQueue();
    EXPECT_TRUE(requests.empty());
    fakeNow += 1;
    tickSoundQueue();
    EXPECT_EQ(requests, std::vector<int>{32});
    EXPECT_TRUE(soundBank().delayedSounds.empty());

    requests.clear();
    // The clock stands at 1500 here, so these two are due at 1600 and 2400.
    queueSound(100, 1, -1, 0);
    queueSound(900, 2, -1, 0);
    fakeNow += 100;
    tickSoundQueue();
    EXPECT_EQ(requests, std::vector<int>{1});
    EXPECT_EQ(soundBank().delayedSounds.size(), 2u) << "played entries wait for the rest";
    fakeNow += 800;
    tickSoundQueue();
    // The first entry stayed in the list after playing, and the single 1 shows that it was not
    // played again.
    EXPECT_EQ(requests, (std::vector<int>{1, 2}));
    EXPECT_TRUE(soundBank().delayedSounds.empty());
}

TEST_F(SoundTest, QueuedSoundsWaitWhileSoundIsOff)
{
    queueSound(10, 7, -1, 0);
    muteSound();
    queueSound(10, 8, -1, 0); // off: not queued
    // Sound 7 was due at 1010 and is overdue at 1050, but it is held back, not dropped, and plays
    // late once sound is on.
    fakeNow += 50;
    tickSoundQueue();
    EXPECT_TRUE(requests.empty());
    soundBank().soundOn = true; // as enableSound does once audio is open
    tickSoundQueue();
    EXPECT_EQ(requests, std::vector<int>{7});
}

TEST_F(SoundTest, QueueIsBounded)
{
    // The delay is far beyond the unmoved clock, so no entry leaves by being played and only the
    // cap can keep the list short.
    for (int i = 0; i < 10000; ++i) queueSound(100000, 3, -1, 0);
    EXPECT_LE(soundBank().delayedSounds.size(), 256u);
}

TEST_F(SoundTest, ThrottleLetsACueSoundOncePerQuietPeriod)
{
    SoundCueThrottle t;
    t.play(45);
    t.play(45);
    EXPECT_EQ(requests, std::vector<int>{45});
    // One tick short of the 200 needed, the request is refused, and it also sets the counter back
    // to 0. Asking too early therefore starts the quiet period anew, and another full 200 ticks
    // must pass.
    for (int i = 0; i < 199; ++i) t.tick();
    t.play(45);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(t.counter(45), 0u);
    for (int i = 0; i < 200; ++i) t.tick();
    t.play(45);
    EXPECT_EQ(requests, (std::vector<int>{45, 45}));

    requests.clear();
    SoundCueThrottle fresh;
    // Cue 52 does not sound on a new throttle as 45 does; it has to earn its first play with 200
    // ticks.
    for (int i = 0; i < 199; ++i) fresh.tick();
    fresh.play(52);
    EXPECT_TRUE(requests.empty()) << "the Council's cue starts quiet";
    for (int i = 0; i < 200; ++i) fresh.tick();
    fresh.play(52);
    EXPECT_EQ(requests, std::vector<int>{52});
    fresh.play(-1);
    fresh.play(67);
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(SoundTest, WithoutAnAudioDeviceEveryCallIsANoOp)
{
    // An earlier test may have left the audio subsystem running; SDL reads the driver name only
    // when the subsystem starts.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string old = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    addSoundFile(3);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(openAudio());
    std::string err = testing::internal::GetCapturedStderr();
    // Which of the two steps fails depends on SDL; each reports one line.
    EXPECT_TRUE(err.rfind("Error SDL_InitSubSystem( SDL_INIT_AUDIO): ", 0) == 0 ||
                err.rfind("Error Mix_OpenAudio: ", 0) == 0)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_FALSE(isSoundOn());
    // From here to reloadSounds the calls run without a device; most have no result to check and
    // only have to return.
    loadSounds("");
    EXPECT_FALSE(playSound(3, -1, 0));
    queueSound(0, 3, -1, 0);
    tickSoundQueue();
    fadeOutChannel(-1, 100);
    fadeOutSound();
    muteSound();
    reloadSounds();
    testing::internal::CaptureStderr();
    enableSound(); // tries the device again and stays silent
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(isSoundOn());
    EXPECT_FALSE(playSound(3, -1, 0));
    // Once a device is there, switching sound on finds it.
    setenv("SDL_AUDIODRIVER", old.c_str(), 1);
    enableSound();
    EXPECT_TRUE(isSoundOn());
}

// The mixer is loaded by hand: the real one gives every function the sound
// code calls; a missing library, or one that is not SDL_mixer, is named.
TEST(MixerLibrary, LoadsTheMixerAndNamesWhatIsMissing)
{
    struct Case {
        const char* library;
        bool loads;
        const char* said;
    };
    for (const Case& k : {Case{"libSDL_mixer-1.2.so.0", true, ""},
                          Case{"libvelthorne-no-such-mixer.so.0", false, "cannot load libvelthorne-no-such-mixer.so.0"},
                          Case{"libm.so.6", false, "libm.so.6 lacks Mix_OpenAudio"}}) {
        MixerLibrary mixer;
        std::string why;
        EXPECT_EQ(loadMixerLibrary(k.library, mixer, why), k.loads) << k.library;
        // Only the start of the message is compared, so the system's own reason may follow the
        // library's name.
        EXPECT_EQ(why.find(k.said), 0u) << why;
        // libm opens but has no mixer functions, so it covers a failure after a successful load.
        // The function table must not look filled then.
        EXPECT_EQ(mixer.FadeOutChannel != nullptr, k.loads) << k.library;
    }
}
