/*
 * Renders single notes by adding them sample by sample into a loop buffer. Each call builds its
 * own oscillators, filters and decays, and the lambda given to write() advances them once per
 * sample in order, so a note depends only on its arguments. Where a filter's cutoff moves, it is
 * retuned only every 8 or 16 samples to save the cost of a tangent.
 */
#include "engine/audio/synthesis/instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesis/dsp.h"

namespace engine::synth {
namespace {

// Rises over `attack`, holds until `hold`, falls over `release`: a click-free note shape.
float envelope(float t, float attack, float hold, float release) {
    // `hold` is a time from the note's start, not a length: with hold 0.2 and release 0.05 the
    // level at 0.225 s is 0.5.
    if (t < attack) return t / attack;
    if (t < hold) return 1.0f;
    return std::max(0.0f, 1.0f - (t - hold) / release);
}

// A few samples' fade-in, so no note starts with a step.
float onset(float t, float perSecond) { return std::min(1.0f, t * perSecond); }

}  // namespace

void addKick(LoopBuffer& out, std::size_t start, float level) {
    Sine body;
    Noise click(77);
    Decay sweep(32.0f), fall(7.5f), snap(700.0f);
    out.write(start, samplesIn(0.4f), [&](std::size_t i) {
        // The pitch drops from 134 Hz towards 44 Hz, which gives the thump.
        const float tone = body.next(44.0f + 90.0f * sweep.next()) * fall.next();
        return level * (tone + 0.25f * click.next() * snap.next()) * onset(secondsAt(i), 2000.0f);
    });
}

void addSnare(LoopBuffer& out, std::size_t start, float level, std::uint32_t seed) {
    Sine tone;
    Noise noise(seed);
    Svf colour;
    colour.tune(3200.0f, 0.6f);
    Decay rattle(15.0f), thud(28.0f);
    out.write(start, samplesIn(0.3f), [&](std::size_t i) {
        const float t = secondsAt(i);
        // The noise rattle fades more slowly than the drum body, so the tail is mostly noise.
        const float snap = colour.next(noise.next()).band * rattle.next();
        const float body = tone.next(185.0f - 30.0f * t) * thud.next();
        return level * (0.9f * snap + 0.45f * body) * onset(t, 3000.0f);
    });
}

void addHat(LoopBuffer& out, std::size_t start, float level, bool open, std::uint32_t seed) {
    Noise noise(seed);
    Svf bright;
    bright.tune(7000.0f, 0.8f);
    // The open hat rings longer through a slower decay, and its render length below grows to
    // match.
    Decay ring(open ? 9.0f : 55.0f);
    out.write(start, samplesIn(open ? 0.4f : 0.1f), [&](std::size_t i) {
        return level * bright.next(noise.next()).high * ring.next() * onset(secondsAt(i), 4000.0f);
    });
}

void addRim(LoopBuffer& out, std::size_t start, float level) {
    Sine low, high;
    Decay ring(90.0f);
    out.write(start, samplesIn(0.06f), [&](std::size_t i) {
        return level * (low.next(820.0f) + 0.6f * high.next(1650.0f)) * ring.next() * onset(secondsAt(i), 4000.0f);
    });
}

void addBass(LoopBuffer& out, std::size_t start, float seconds, float note, float level) {
    const float hz = midiToHz(note);
    Saw saw;
    Sine sub;
    Svf filter;
    // The factor 8 makes up for the sparse stepping, so the cutoff still falls at 11 per second:
    // from 1260 Hz to about 526 Hz after 0.1 s.
    Decay opening(11.0f * 8.0f);  // advanced once every 8 samples
    const float release = 0.05f;
    out.write(start, samplesIn(seconds + release), [&](std::size_t i) {
        // Sample 0 is a multiple of 8, so the filter is tuned before its first use; untuned, its
        // low output would stay at zero.
        if (i % 8 == 0) filter.tune(160.0f + 1100.0f * opening.next(), 1.1f);
        const float voice = filter.next(saw.next(hz)).low + 0.6f * sub.next(hz * 0.5f);
        return level * voice * envelope(secondsAt(i), 0.006f, seconds, release);
    });
}

void addPadChord(LoopBuffer& out, std::size_t start, float seconds, const float* notes, int count, float level) {
    // At most 0.3 of the held time, so the swell is over before the release begins, even in short
    // bars.
    const float attack = std::min(0.5f, seconds * 0.3f);
    const float release = 0.7f;
    Saw voices[8];
    float hz[8];
    // Each note takes two of the eight oscillators, so notes past the fourth are ignored.
    // Different start phases keep the saw edges from lining up.
    for (int n = 0; n < count && n < 4; ++n) {
        voices[2 * n] = Saw(0.13f * static_cast<float>(n));
        voices[2 * n + 1] = Saw(0.57f + 0.11f * static_cast<float>(n));
        // The pair beats slowly: a 220 Hz note becomes about 219.2 and 220.8 Hz, 1.5 beats a
        // second.
        hz[2 * n] = midiToHz(notes[n]) * 0.9965f;
        hz[2 * n + 1] = midiToHz(notes[n]) * 1.0035f;
    }
    const int oscillators = 2 * std::min(count, 4);
    Svf filter;
    Sine sweep;
    out.write(start, samplesIn(seconds + release), [&](std::size_t i) {
        const float t = secondsAt(i);
        // Advanced on every sample, although read only on every 16th, to keep the sweep at 0.15
        // Hz.
        const float lfo = sweep.next(0.15f);
        if (i % 16 == 0) filter.tune(750.0f + 350.0f * lfo, 0.7f);
        float sum = 0.0f;
        for (int v = 0; v < oscillators; ++v) sum += voices[v].next(hz[v]);
        return level * filter.next(sum).low * envelope(t, attack, seconds, release);
    });
}

void addLead(LoopBuffer& out, std::size_t start, float seconds, float note, float level, LeadTimbre timbre) {
    const float hz = midiToHz(note);
    switch (timbre) {
    case LeadTimbre::Pluck: {
        Saw a, b(0.5f);
        Svf filter;
        Decay opening(14.0f * 8.0f), fall(4.5f);
        // Short notes still ring for 0.6 s, with the last 25 ms faded to avoid a click.
        const float length = std::max(seconds, 0.6f);
        out.write(start, samplesIn(length), [&](std::size_t i) {
            const float t = secondsAt(i);
            if (i % 8 == 0) filter.tune(350.0f + 3800.0f * opening.next(), 0.9f);
            const float fade = std::min(1.0f, (length - t) * 40.0f);
            return level * filter.next(a.next(hz) + 0.5f * b.next(hz * 2.003f)).low * fall.next() * onset(t, 800.0f) *
                   fade;
        });
        break;
    }
    case LeadTimbre::Bell: {
        Sine carrier, modulator, tine;
        Decay brightness(6.0f), strike(40.0f), fall(2.8f);
        const float length = std::max(seconds, 1.2f);
        out.write(start, samplesIn(length), [&](std::size_t i) {
            const float t = secondsAt(i);
            // The shift stays within 1.9 either way, so the carrier's rate below stays between
            // 0.05 and 1.95 times `hz`.
            const float shift = 1.6f * brightness.next() * modulator.next(hz) + 0.3f * strike.next() * tine.next(hz * 14.0f);
            // Modulating the carrier's rate around hz keeps the mean pitch.
            const float voice = carrier.next(hz * (1.0f + 0.5f * shift));
            const float fade = std::min(1.0f, (length - t) * 30.0f);
            return level * voice * fall.next() * onset(t, 600.0f) * fade;
        });
        break;
    }
    case LeadTimbre::Reed: {
        Saw a, b(0.5f);
        Sine vibrato;
        Svf filter;
        filter.tune(1800.0f, 0.8f);
        out.write(start, samplesIn(seconds + 0.08f), [&](std::size_t i) {
            const float t = secondsAt(i);
            // Vibrato grows in over the first 0.25 s to 0.4 percent, about 7 cents either way.
            const float wobble = 1.0f + 0.004f * std::min(1.0f, t * 4.0f) * vibrato.next(5.5f);
            // A square from two saws half a cycle apart.
            const float square = a.next(hz * wobble) - b.next(hz * wobble);
            return level * 0.5f * filter.next(square).low * envelope(t, 0.025f, seconds, 0.08f);
        });
        break;
    }
    }
}

}  // namespace engine::synth
