/*
 * Computes each sound from arithmetic alone: a recipe chosen by id mixes tones, filtered noise,
 * strikes and cries into a float buffer, which is then levelled and returned. The building blocks
 * add to what the buffer already holds, so layers can overlap freely and their order hardly
 * matters. Tremolo and echo instead rework the whole buffer, so they must follow the layers they
 * should affect, and finish() comes last. Every call works on its own Track with a seed fixed by
 * the recipe, so no state is shared between sounds.
 */
#include "Sound.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The sample rate as a float, so that times and frequencies divide without integer truncation.
constexpr float kRate = float(kSampleRate);

enum class Wave { Sine, Square, Saw, Triangle };

// Sine, saw and triangle span -1 to 1. The square stays at 0.7 either way, close to the effective
// level of a full sine.
float wave(Wave w, float phase) // phase in cycles
{
    // Keeps only the position within the cycle, so a phase that has grown over thousands of cycles
    // still works: 12.25 becomes 0.25.
    float f = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * f);
    case Wave::Square: return f < 0.5f ? 0.7f : -0.7f;
    case Wave::Saw: return 2 * f - 1;
    // Starts at its peak: 1 at f = 0, 0 at 0.25 and -1 at 0.5. The saw likewise starts at -1, so
    // both rely on the attack ramp in tone() to begin without a click.
    case Wave::Triangle: return 4 * std::fabs(f - 0.5f) - 1;
    }
    return 0;
}

// A buffer with the building blocks every effect is mixed from.
class Track {
public:
    // The length is fixed here, 1 second being 22050 silent samples. Layers that run past the end
    // are cut off, never extended, so a recipe must reserve room for tails and echoes.
    explicit Track(float seconds, uint64_t seed) : s_(size_t(seconds * kRate), 0.0f), rng_(seed) {}

    // A tone gliding from f0 to f1 with an attack and an exponential decay.
    void tone(float at, float dur, float f0, float f1, float amp, Wave w = Wave::Sine, float attack = 0.005f,
              float vibrato = 0, float decay = 4)
    {
        // The phase is summed sample by sample. Computing it as frequency times time would bend
        // the pitch wrongly during a glide.
        float phase = 0;
        // at must be zero or more, because the loop only checks the end of the buffer.
        int start = int(at * kRate), n = int(dur * kRate);
        for (int i = 0; i < n && start + i < int(s_.size()); ++i) {
            float t = i / kRate, u = float(i) / float(n);
            // The glide is even in musical steps, not in Hz: from 100 to 400 the halfway pitch is
            // 200. Both frequencies must therefore be above zero. The vibrato is a fraction of the
            // pitch, swinging 5.5 times a second.
            float f = f0 * std::pow(f1 / f0, u) * (1 + vibrato * std::sin(2 * kPi * 5.5f * t));
            phase += f / kRate;
            // Three factors: a linear rise over attack seconds, a decay over the note's relative
            // length, and a linear fade to zero in its last 5 percent. Since u runs from 0 to 1
            // for any duration, the default decay of 4 brings a long and a short note alike down
            // to about 2 percent.
            float env = std::min(1.0f, t / attack) * std::exp(-decay * u) * std::min(1.0f, (1 - u) * 20);
            s_[size_t(start + i)] += amp * env * wave(w, phase);
        }
    }

    // Noise through a band-pass that moves from c0 to c1 Hz.
    void noise(float at, float dur, float c0, float c1, float amp, float q = 1.0f, float attack = 0.003f, float decay = 5)
    {
        int start = int(at * kRate), n = int(dur * kRate);
        float low = 0, band = 0;
        for (int i = 0; i < n && start + i < int(s_.size()); ++i) {
            float u = float(i) / float(n), t = i / kRate;
            float fc = c0 * std::pow(c1 / c0, u);
            // The centre frequency is capped at a sixth of the sample rate, 3675 Hz, where f
            // reaches 1; above that this kind of filter can become unstable. Recipes that ask for
            // more, such as 5000 to 8000, stay at the cap.
            float f = 2 * std::sin(kPi * std::min(fc, kRate / 6) / kRate);
            // One random number is drawn per sample, so the number and order of noise() calls
            // decide what later draws from the same Track return.
            float in = rng_.unit() * 2 - 1;
            low += f * band; // state-variable filter
            // band / q is the damping: a higher q gives a narrower band that rings longer and
            // sounds closer to a pitch. q must not be zero.
            float high = in - low - band / q;
            band += f * high;
            float env = std::min(1.0f, t / attack) * std::exp(-decay * u) * std::min(1.0f, (1 - u) * 20);
            s_[size_t(start + i)] += amp * env * band;
        }
    }

    // A metallic strike: inharmonic partials that ring out.
    void metal(float at, float f, float amp, float dur = 0.4f)
    {
        // The ratios are not whole multiples, which is what makes the sum ring like metal. For f =
        // 600 the partials lie at 600, 1656, 3240 and about 5358 Hz, each higher one quieter and
        // shorter than the one before.
        const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
        for (int k = 0; k < 4; ++k)
            tone(at, dur / (1 + k * 0.5f), f * ratios[k], f * ratios[k], amp / (1 + k), Wave::Sine, 0.001f, 0, 6);
    }

    // A voice-like cry: a buzzing source shaped by two formants.
    void voice(float at, float dur, float f0, float f1, float amp, float formant1, float formant2)
    {
        // The source gets its own buffer so that the filters shape only this cry and not what is
        // already mixed. The extra 0.05 seconds stay silent and let the filters ring out.
        Track src(dur + 0.05f, 1);
        src.tone(0, dur, f0, f1, 1.0f, Wave::Saw, 0.02f, 0.02f, 2);
        int start = int(at * kRate);
        float l1 = 0, b1 = 0, l2 = 0, b2 = 0;
        // Unlike noise(), this has no cap on the frequency, so formants should stay below a sixth
        // of the sample rate. The highest one used here is 2400 Hz.
        float g1 = 2 * std::sin(kPi * formant1 / kRate), g2 = 2 * std::sin(kPi * formant2 / kRate);
        for (size_t i = 0; i < src.s_.size() && start + int(i) < int(s_.size()); ++i) {
            float in = src.s_[i];
            l1 += g1 * b1;
            // Two separate filters run side by side on the same input, with a q of 4 here and 5
            // for the second formant, which is mixed in at 0.6.
            b1 += g1 * (in - l1 - b1 / 4);
            l2 += g2 * b2;
            b2 += g2 * (in - l2 - b2 / 5);
            s_[size_t(start) + i] += amp * (b1 + 0.6f * b2) * 0.5f;
        }
    }

    // The gain swings between 1 - depth and 1, so a depth of 0.4 dips to 0.6 and never boosts.
    void tremolo(float rate, float depth)
    {
        for (size_t i = 0; i < s_.size(); ++i)
            s_[i] *= 1 - depth * (0.5f + 0.5f * std::sin(2 * kPi * rate * float(i) / kRate));
    }

    // Walking forward in place means that s_[i - d] already contains earlier echoes, so repeats go
    // on fading: a feedback of 0.5 gives 0.5, 0.25, 0.125. A delay longer than the buffer changes
    // nothing.
    void echo(float delay, float feedback)
    {
        size_t d = size_t(delay * kRate);
        for (size_t i = d; i < s_.size(); ++i)
            s_[i] += s_[i - d] * feedback;
    }

    // Lets a recipe draw random times and pitches from the same sequence that noise() uses.
    Rng& rng() { return rng_; }

    // Scales the loudest sample to peak, so the amplitudes in a recipe only set the balance
    // between its layers, not the loudness of the result.
    std::vector<float> finish(float peak = 0.85f)
    {
        float m = 0;
        for (float v : s_)
            m = std::max(m, std::fabs(v));
        // A silent buffer is left as it is, which avoids dividing by zero.
        if (m > 0)
            for (float& v : s_)
                v = v / m * peak;
        // a short fade at the end so nothing clicks
        size_t fade = std::min(s_.size(), size_t(kRate * 0.01f));
        // Counts back from the end over 220 samples: the last one is multiplied by 0, the one
        // before by 1/220, and so on. A shorter buffer fades over its whole length.
        for (size_t i = 0; i < fade; ++i)
            s_[s_.size() - 1 - i] *= float(i) / float(fade);
        return s_;
    }

private:
    std::vector<float> s_;
    Rng rng_;
};

// Twelve steps double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
float note(int semitonesFromA4)
{
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

std::vector<float> titleTune()
{
    // a slow ballad in A minor over a drone
    Track t(9.0f, 1);
    // Melody and lengths are read in parallel and must both keep 16 entries. The lengths add up to
    // 9 seconds, so the last note starts at 8.3 and is cut by the end of the buffer.
    const int melody[] = {0, 3, 7, 5, 3, 2, 0, -2, 0, 3, 7, 10, 8, 7, 5, 7};
    const float lengths[] = {0.5f, 0.5f, 0.75f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 0.75f, 0.25f, 0.5f, 0.5f, 0.5f, 1.0f};
    float at = 0.3f;
    for (int i = 0; i < 16; ++i) {
        // Each note sounds 1.6 times its length, so it overlaps the next one and the line is not
        // broken up. The quieter sine an octave higher adds brightness.
        t.tone(at, lengths[i] * 1.6f, note(melody[i]), note(melody[i]), 0.45f, Wave::Triangle, 0.01f, 0.004f, 3);
        t.tone(at, lengths[i] * 1.2f, note(melody[i] + 12), note(melody[i] + 12), 0.08f, Wave::Sine, 0.01f, 0, 5);
        at += lengths[i];
    }
    for (int bar = 0; bar < 4; ++bar) {
        // The roots are A, F, D and E. Each bar lasts 2 seconds but its tones last 2.2, which
        // hides the change of chord.
        int root = bar == 1 ? -4 : bar == 2 ? -7 : bar == 3 ? -5 : 0;
        t.tone(bar * 2.0f + 0.3f, 2.2f, note(root - 24), note(root - 24), 0.3f, Wave::Saw, 0.3f, 0, 1.5f);
        // 17 below the root is seven semitones above the bass at 24 below, a fifth.
        t.tone(bar * 2.0f + 0.3f, 2.2f, note(root - 17), note(root - 17), 0.15f, Wave::Triangle, 0.3f, 0, 1.5f);
    }
    t.tone(8.3f, 0.7f, note(-12), note(-12), 0.3f, Wave::Sine, 0.05f, 0, 3);
    t.echo(0.27f, 0.25f);
    return t.finish(0.8f);
}

// Creature cries: a growl is low buzzing noise with a wobble.
void growl(Track& t, float f, float dur, float rough)
{
    // The pitch sinks to 70 percent while the noise stays two to three times above it. The tremolo
    // shakes everything in the track, so call this on an empty one and add other layers
    // afterwards.
    t.tone(0, dur, f, f * 0.7f, 0.5f, Wave::Saw, 0.05f, 0.05f, 2);
    t.noise(0, dur, f * 3, f * 2, rough, 2, 0.05f, 2);
    t.tremolo(18, 0.4f);
}

} // namespace

std::vector<float> synthesiseSound(int id)
{
    // A placeholder: each case that goes on to finish() assigns a new Track with its own length
    // and seed.
    Track t(1.0f, uint64_t(id) + 1);
    switch (id) {
    case 1: return titleTune();
    case 0: t = Track(0.7f, 1); growl(t, 110, 0.6f, 0.4f); break;                          // beast
    case 2: t = Track(0.6f, 2); t.tone(0, 0.6f, note(15), note(15), 0.5f, Wave::Sine, 0.002f, 0, 5); break;
    case 3: t = Track(0.06f, 3); t.tone(0, 0.05f, 1800, 900, 0.6f, Wave::Square, 0.001f, 0, 10); break; // click
    case 4: t = Track(0.05f, 4); t.noise(0, 0.04f, 4000, 3000, 1, 3, 0.001f, 8); break;
    case 5: t = Track(0.4f, 5); t.tone(0, 0.15f, 220, 200, 0.5f, Wave::Square); t.tone(0.17f, 0.2f, 165, 150, 0.5f, Wave::Square); break;
    case 6: t = Track(0.6f, 6); for (int i = 0; i < 5; ++i) t.tone(i * 0.07f, 0.3f, note(12 + i * 4), note(12 + i * 4), 0.3f, Wave::Sine, 0.002f, 0, 6); break;
    case 7: t = Track(1.2f, 7); // level up: a fanfare
        // The steps are 3, 7, 11 and 14, the last one a semitone short of the pattern. The held
        // notes enter at 0.48, exactly one step later.
        for (int i = 0; i < 4; ++i) t.tone(i * 0.12f, 0.5f, note(3 + i * 4 - (i == 3 ? 1 : 0)), note(3 + i * 4 - (i == 3 ? 1 : 0)), 0.4f, Wave::Square, 0.005f, 0, 3);
        t.tone(0.48f, 0.7f, note(15), note(15), 0.4f, Wave::Square, 0.01f, 0.01f, 2);
        t.tone(0.48f, 0.7f, note(22), note(22), 0.25f, Wave::Triangle, 0.01f, 0.01f, 2);
        break;
    case 8: t = Track(0.5f, 8); for (int i = 0; i < 3; ++i) t.noise(i * 0.15f, 0.09f, 2500, 1200, 0.8f, 1.5f, 0.001f, 6); break; // eat
    case 9: t = Track(0.7f, 9); for (int i = 0; i < 3; ++i) t.tone(i * 0.2f, 0.14f, 300, 520, 0.6f, Wave::Sine, 0.01f, 0, 3); break; // drink
    // The strikes rise from 2000 to 2600 Hz; the next case plays the same three pitches falling.
    case 10: t = Track(0.5f, 10); for (int i = 0; i < 3; ++i) t.metal(i * 0.08f, 2000.f + i * 300, 0.4f, 0.3f); break; // coins gained
    case 11: t = Track(0.5f, 11); for (int i = 0; i < 3; ++i) t.metal(i * 0.08f, 2600.f - i * 300, 0.4f, 0.3f); break; // coins paid
    case 12: t = Track(1.0f, 12); // brewing: bubbles and a chime
        // at and f are declared one after the other, so the order of the two draws is fixed. As
        // arguments of one call their order would be unspecified.
        for (int i = 0; i < 10; ++i) { float at = t.rng().unit() * 0.7f, f = 300 + t.rng().unit() * 500; t.tone(at, 0.06f, f, f * 1.8f, 0.3f); }
        t.tone(0.6f, 0.4f, note(19), note(19), 0.3f, Wave::Sine, 0.002f, 0, 4);
        break;
    case 13: t = Track(0.25f, 13); t.noise(0, 0.12f, 1500, 3000, 0.5f, 1); t.tone(0.05f, 0.15f, 500, 900, 0.4f, Wave::Triangle); break; // pickup
    case 14: t = Track(0.3f, 14); t.noise(0, 0.25f, 800, 3000, 1, 2, 0.05f, 3); break;
    case 15: t = Track(0.3f, 15); t.tone(0, 0.25f, 120, 50, 0.8f, Wave::Sine, 0.001f, 0, 6); break;
    case 16: t = Track(0.35f, 16); t.tone(0, 0.12f, 180, 120, 0.6f, Wave::Triangle, 0.001f); t.tone(0.15f, 0.15f, 150, 100, 0.6f, Wave::Triangle, 0.001f); break;
    // Both ids share the recipe and differ only in the seed of the noise.
    case 17: case 18: t = Track(1.0f, uint64_t(id)); // magic shimmer
        for (int i = 0; i < 4; ++i) t.tone(i * 0.05f, 0.9f, note(12 + i * 5), note(14 + i * 5), 0.25f, Wave::Sine, 0.05f, 0.01f, 3);
        t.noise(0, 0.8f, 5000, 8000, 0.2f, 4, 0.1f, 3);
        break;
    case 19: t = Track(1.2f, 19); t.metal(0, 600, 0.6f, 1.2f); break;
    case 20: t = Track(0.6f, 20); t.noise(0, 0.25f, 2000, 4000, 0.5f, 1); t.tone(0.25f, 0.35f, note(17), note(17), 0.35f, Wave::Sine, 0.002f, 0, 4); break;
    case 21: t = Track(0.3f, 21); t.noise(0, 0.25f, 2500, 5000, 0.6f, 0.8f, 0.02f, 3); break;
    case 22: t = Track(0.8f, 22); t.tone(0, 0.45f, 180, 320, 0.3f, Wave::Saw, 0.05f, 0.08f, 1); t.tone(0.5f, 0.25f, 110, 60, 0.6f, Wave::Sine, 0.001f, 0, 5); break; // chest
    case 23: t = Track(0.8f, 23); t.tone(0, 0.6f, 150, 260, 0.35f, Wave::Saw, 0.05f, 0.1f, 1.5f); break;
    case 24: t = Track(0.4f, 24); t.tone(0, 0.3f, 100, 45, 0.8f, Wave::Sine, 0.001f, 0, 5); t.noise(0, 0.1f, 600, 300, 0.4f); break;
    case 25: t = Track(0.15f, 25); t.noise(0, 0.1f, 500, 300, 0.8f, 1, 0.002f, 8); break;
    case 26: t = Track(0.8f, 26); for (int i = 0; i < 14; ++i) t.noise(t.rng().unit() * 0.7f, 0.03f, 3000, 2000, 0.6f, 2, 0.001f, 8); t.noise(0, 0.8f, 400, 300, 0.2f, 0.7f, 0.1f, 1); break; // hot
    case 27: t = Track(1.0f, 27); t.noise(0, 1.0f, 1500, 2500, 0.8f, 6, 0.3f, 2); break; // cold wind
    case 28: case 63: case 64: case 29: { // spells: stronger with the terrain, weaker against it
        // Scales all frequencies: the triangle glides from 300 to 900 Hz for id 28, from 420 to
        // 1260 for 63 and from 180 to 540 for 64 and 29. Because finish() levels the peak,
        // strength shows in pitch and added layers, not in volume.
        float f = id == 63 ? 1.4f : id == 64 || id == 29 ? 0.6f : 1.0f;
        t = Track(1.0f, uint64_t(id));
        t.noise(0, 0.6f, 400 * f, 3000 * f, 0.6f, 3, 0.05f, 3);
        t.tone(0.05f, 0.7f, 300 * f, 900 * f, 0.3f, Wave::Triangle, 0.05f, 0.02f, 3);
        if (id == 63) t.tone(0.1f, 0.7f, 450 * f, 1350 * f, 0.2f, Wave::Sine, 0.05f, 0.02f, 3);
        if (id == 64 || id == 29) t.tremolo(25, 0.7f);
        break;
    }
    case 30: t = Track(1.6f, 30); t.voice(0, 1.2f, 160, 70, 0.8f, 600, 1000); t.tone(1.1f, 0.4f, 90, 40, 0.7f, Wave::Sine, 0.001f, 0, 5); break; // death
    case 31: t = Track(0.5f, 31); t.voice(0, 0.4f, 150, 100, 0.9f, 700, 1200); break; // male pain
    case 32: t = Track(0.5f, 32); t.voice(0, 0.4f, 320, 230, 0.9f, 900, 1600); break; // female pain
    case 33: t = Track(0.8f, 33); t.tone(0, 0.7f, 90, 35, 0.8f, Wave::Sine, 0.001f, 0, 3); t.noise(0, 0.4f, 300, 100, 0.5f, 1, 0.001f, 4); break;
    case 34: case 35: case 36: { // hits, by grade
        // g is 1, 2 or 3. From the first to the last grade the track grows from 0.3 to 0.5 seconds
        // and the thump starts lower, at 140, 120 and 100 Hz, while gaining weight against the
        // noise.
        float g = float(id - 33);
        t = Track(0.2f + 0.1f * g, uint64_t(id));
        t.noise(0, 0.08f + 0.04f * g, 2500 - 500 * g, 600, 0.4f + 0.2f * g, 1, 0.001f, 6);
        t.tone(0, 0.1f + 0.06f * g, 160 - 20 * g, 60, 0.3f + 0.2f * g, Wave::Sine, 0.001f, 0, 5);
        break;
    }
    case 37: t = Track(0.6f, 37); t.metal(0, 700, 0.7f, 0.5f); t.noise(0, 0.05f, 3000, 2000, 0.4f); break; // block
    case 38: t = Track(0.35f, 38); t.noise(0, 0.3f, 600, 3500, 0.9f, 2.5f, 0.08f, 2); break; // evade
    case 39: t = Track(1.0f, 39); growl(t, 90, 0.9f, 0.6f); break;  // sabertooth roar
    case 40: t = Track(1.6f, 40); t.tone(0, 1.5f, 420, 620, 0.5f, Wave::Sine, 0.2f, 0.015f, 1); t.echo(0.3f, 0.3f); break; // wolf howl
    case 41: t = Track(0.5f, 41); for (int i = 0; i < 3; ++i) t.tone(i * 0.12f, 0.06f, 3500, 4200, 0.5f, Wave::Triangle); break; // bat
    case 42: t = Track(0.7f, 42); for (int i = 0; i < 3; ++i) t.tone(i * 0.18f, 0.2f, 200, 90, 0.4f, Wave::Saw, 0.01f, 0.1f, 2); t.noise(0, 0.6f, 500, 300, 0.3f, 3); break; // tentacles
    case 43: t = Track(0.5f, 43); for (int i = 0; i < 8; ++i) t.noise(i * 0.05f, 0.015f, 4000, 3500, 0.7f, 4, 0.0005f, 8); break; // ants
    case 44: t = Track(0.9f, 44); t.noise(0, 0.85f, 6000, 5000, 0.8f, 1, 0.1f, 1.5f); break; // snake hiss
    case 45: t = Track(1.4f, 45); t.voice(0, 1.3f, 110, 90, 0.8f, 400, 800); t.tremolo(4, 0.5f); break; // undead moan
    case 46: t = Track(0.8f, 46); t.voice(0, 0.35f, 180, 150, 0.6f, 700, 1300); t.metal(0.35f, 900, 0.4f, 0.4f); break; // mercenaries
    case 47: t = Track(0.7f, 47); t.voice(0, 0.5f, 95, 80, 0.9f, 500, 900); break; // orcs
    case 48: t = Track(1.5f, 48); for (int i = 0; i < 3; ++i) t.voice(i * 0.45f, 0.45f, 130.f - i * 8, 130.f - i * 8, 0.5f, 500, 900); break; // cult chant
    case 49: t = Track(1.2f, 49); t.noise(0, 1.1f, 120, 60, 1, 1, 0.2f, 2); t.tone(0, 1.0f, 45, 35, 0.5f, Wave::Saw, 0.2f, 0, 2); break; // earth rumble
    case 50: t = Track(1.5f, 50); t.tone(0, 1.5f, 110, 110, 0.4f, Wave::Sine, 0.3f, 0, 1); t.tone(0, 1.5f, 166, 166, 0.3f, Wave::Sine, 0.3f, 0, 1); t.tremolo(3, 0.4f); break; // obelisk hum
    case 51: t = Track(0.7f, 51); for (int i = 0; i < 4; ++i) t.voice(i * 0.13f, 0.1f, 420, 380, 0.6f, 1200, 2400); break; // goblin cackle
    case 52: t = Track(1.0f, 52); t.tone(0, 0.9f, note(-9), note(-9), 0.5f, Wave::Saw, 0.08f, 0.005f, 2); t.tone(0, 0.9f, note(-2), note(-2), 0.3f, Wave::Saw, 0.08f, 0.005f, 2); break; // horn
    case 53: t = Track(0.9f, 53); for (int i = 0; i < 4; ++i) t.tone(i * 0.2f, 0.18f, 90, 50, 0.7f, Wave::Sine, 0.001f, 0, 6); break; // drums
    case 54: t = Track(1.8f, 54); t.metal(0, 150, 0.8f, 1.8f); break; // gong
    // The slow attack of 0.4 seconds lets the noise swell in.
    case 55: t = Track(1.5f, 55); t.noise(0, 1.5f, 300, 900, 0.9f, 3, 0.4f, 1); break;
    case 56: t = Track(0.4f, 56); t.tone(0, 0.12f, 900, 1800, 0.6f, Wave::Sine, 0.001f, 0, 6); t.echo(0.12f, 0.3f); break;
    // Steps of 7 wrapped at 12 give 24, 31, 26, 33, 28, 35 and 30, so the notes leap about but
    // stay within one octave.
    case 57: t = Track(1.0f, 57); for (int i = 0; i < 7; ++i) t.tone(i * 0.09f, 0.3f, note(24 + (i * 7) % 12), note(24 + (i * 7) % 12), 0.25f, Wave::Sine, 0.002f, 0, 5); break; // fairies
    // The cry fills half of the 1.2 seconds; the rest is room for the echoes.
    case 58: t = Track(1.2f, 58); t.voice(0, 0.6f, 100, 100, 0.6f, 350, 700); t.echo(0.25f, 0.5f); break; // underworld
    case 59: t = Track(1.4f, 59); t.tone(0, 1.2f, note(7), note(12), 0.4f, Wave::Sine, 0.2f, 0.02f, 1.5f); t.noise(0, 1.3f, 700, 500, 0.2f, 1, 0.3f, 1); break; // mermaids
    case 60: t = Track(1.6f, 60); growl(t, 60, 1.5f, 0.9f); t.echo(0.2f, 0.3f); break; // dragon roar
    case 61: t = Track(1.4f, 61); t.tone(0, 1.3f, 300, 520, 0.5f, Wave::Saw, 0.15f, 0.02f, 1.5f); t.noise(0, 1.2f, 400, 600, 0.3f, 2, 0.1f, 2); break; // alpha
    case 62: t = Track(1.6f, 62); for (int k : {-24, -21, -18}) t.tone(0, 1.5f, note(k), note(k - 1), 0.35f, Wave::Saw, 0.2f, 0.01f, 1.5f); break; // leader
    case 65: t = Track(1.5f, 65); t.tone(0, 1.4f, 400, 90, 0.5f, Wave::Saw, 0.05f, 0.04f, 1.5f); t.tremolo(7, 0.5f); break; // enslavement
    case 66: t = Track(0.4f, 66); t.noise(0, 0.08f, 4000, 2500, 0.9f, 1.5f, 0.001f, 6); t.noise(0.12f, 0.1f, 3000, 2000, 0.6f, 1.5f, 0.001f, 6); break; // fruit
    // Returns before finish(), so an unknown id gives no samples at all, not a second of silence.
    default: return {};
    }
    return t.finish();
}

} // namespace assetgen
