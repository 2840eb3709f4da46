// Renders a MusicLoop: drums, bass, a pad chord per bar and the lead with its echo, each into its
// own loop buffer, mixed and normalised.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synthesis/dsp.h"
#include "engine/audio/synthesis/instruments.h"
#include "engine/audio/synthesis/loop_buffer.h"
#include "platform/sound_synthesis.h"

namespace engine::synth {
namespace {

constexpr int kStepsPerBar = 16;

// Every list has three or four tones. renderPad() sizes its array by that limit, and renderBass()
// reads the second tone.
std::vector<int> chordIntervals(ChordQuality quality) {
    switch (quality) {
    case ChordQuality::Major: return {0, 4, 7};
    case ChordQuality::Minor: return {0, 3, 7};
    case ChordQuality::Sus2: return {0, 2, 7};
    case ChordQuality::Sus4: return {0, 5, 7};
    case ChordQuality::Major7: return {0, 4, 7, 11};
    case ChordQuality::Minor7: return {0, 3, 7, 10};
    case ChordQuality::Dominant7: return {0, 4, 7, 10};
    }
    return {0, 4, 7};
}

// The chord tone `index` (0 up), climbing an octave each time the chord's tones run out.
int chordTone(const Chord& chord, int index) {
    // `index` must not be negative. For a major chord on 60, index 4 gives 60 + 4 + 12 = 76.
    const std::vector<int> intervals = chordIntervals(chord.quality);
    const int size = static_cast<int>(intervals.size());
    return chord.root + intervals[static_cast<std::size_t>(index % size)] + 12 * (index / size);
}

// Patterns repeat when shorter than the loop, so 16 characters play in every bar; an empty one is
// all rests.
char stepOf(const std::string& pattern, int step) {
    if (pattern.empty()) return '.';
    return pattern[static_cast<std::size_t>(step) % pattern.size()];
}

struct Timeline {
    double samplesPerStep;
    float swing;
    std::size_t length;

    std::size_t stepStart(int step) const {
        // Swing is a fraction of a step and delays only the odd steps. At tempo 120 a step lasts
        // 0.125 s, so swing 0.2 makes them 25 ms late.
        const double swung = (step % 2 == 1) ? swing * samplesPerStep : 0.0;
        return static_cast<std::size_t>(std::lround(step * samplesPerStep + swung));
    }
    float stepSeconds() const { return static_cast<float>(samplesPerStep) / kRate; }
};

Timeline timelineOf(const MusicLoop& loop) {
    // Four steps to a beat. The value stays fractional, and each position is rounded on its own,
    // so rounding errors do not add up along the loop.
    const double samplesPerStep = kRate * 60.0 / static_cast<double>(loop.tempo) / 4.0;
    const int steps = static_cast<int>(loop.chords.size()) * kStepsPerBar;
    return {samplesPerStep, loop.swing, static_cast<std::size_t>(std::lround(samplesPerStep * steps))};
}

// Small random lateness so the players do not sound like a grid.
std::size_t humanised(std::size_t start, Noise& timing, float milliseconds) {
    // The offset is never negative, so a note at sample 0 cannot wrap below zero.
    const auto late = static_cast<std::size_t>(std::lround(timing.uniform(0.0f, milliseconds) * kRate / 1000.0f));
    return start + late;
}

void renderDrums(const MusicLoop& loop, const Timeline& line, LoopBuffer& out) {
    // Draws are made only for hits that use them, so adding or removing a snare, hat or rim
    // changes the lateness of those after it. Kicks stay exactly on the step.
    Noise timing(loop.seed * 31u + 7u);
    const int steps = static_cast<int>(loop.chords.size()) * kStepsPerBar;
    for (int step = 0; step < steps; ++step) {
        const std::size_t at = line.stepStart(step);
        // Each step has its own noise seed, so repeated hits differ while the loop still renders
        // the same way each time.
        const auto seed = loop.seed * 1000u + static_cast<std::uint32_t>(step);
        const float accent = step % 4 == 0 ? 1.0f : 0.75f;
        switch (stepOf(loop.drums, step)) {
        case 'K': addKick(out, at, 1.0f); break;
        case 'S': addSnare(out, humanised(at, timing, 4.0f), 0.7f, seed); break;
        case 'H': addHat(out, humanised(at, timing, 3.0f), 0.22f * accent, false, seed); break;
        case 'O': addHat(out, humanised(at, timing, 3.0f), 0.18f, true, seed); break;
        case 'X':
            addKick(out, at, 1.0f);
            addHat(out, at, 0.2f, false, seed);
            break;
        case 'R': addRim(out, humanised(at, timing, 3.0f), 0.25f); break;
        default: break;
        }
    }
}

// How many steps a note held with '-' lasts from `step`.
int heldSteps(const std::string& pattern, int step, int steps) {
    // The starting step counts as one: "1---" followed by another note gives 4. Counting stops at
    // the loop's end, so no note is held across the seam, though its release can wrap round.
    int length = 1;
    while (step + length < steps && stepOf(pattern, step + length) == '-') ++length;
    return length;
}

void renderBass(const MusicLoop& loop, const Timeline& line, LoopBuffer& out) {
    const int steps = static_cast<int>(loop.chords.size()) * kStepsPerBar;
    for (int step = 0; step < steps; ++step) {
        const char symbol = stepOf(loop.bass, step);
        const Chord& chord = loop.chords[static_cast<std::size_t>(step / kStepsPerBar)];
        int offset;
        switch (symbol) {
        case '1': offset = 0; break;
        // The chord's second tone, so it is 3 or 4 semitones for minor or major, but 2 or 5 for
        // the suspended chords.
        case '3': offset = chordIntervals(chord.quality)[1]; break;
        case '5': offset = 7; break;
        case '8': offset = 12; break;
        // Rests and '-' both land here; heldSteps() has already counted the dashes into the note
        // before them.
        default: continue;
        }
        // Slightly shorter than the written length, so repeated notes stay apart: two steps at
        // tempo 120 are held for 0.23 s of 0.25 s.
        const float held = static_cast<float>(heldSteps(loop.bass, step, steps)) * line.stepSeconds() * 0.92f;
        addBass(out, line.stepStart(step), held, static_cast<float>(chord.root - 12 + offset), 0.55f);
    }
}

void renderPad(const MusicLoop& loop, const Timeline& line, LoopBuffer& out) {
    if (loop.padLevel <= 0.0f) return;
    const float barSeconds = line.stepSeconds() * kStepsPerBar;
    for (std::size_t bar = 0; bar < loop.chords.size(); ++bar) {
        // Four places are enough for the longest list chordIntervals() returns.
        float notes[4];
        const Chord& chord = loop.chords[bar];
        const int count = static_cast<int>(chordIntervals(chord.quality).size());
        for (int n = 0; n < count; ++n) notes[n] = static_cast<float>(chordTone(chord, n));
        // A bar starts on an even step, so swing never moves the chord. Its release runs on under
        // the next bar, and the last chord's wraps to the loop's start.
        addPadChord(out, line.stepStart(static_cast<int>(bar) * kStepsPerBar), barSeconds, notes, count,
                    0.16f * loop.padLevel);
    }
}

void renderLead(const MusicLoop& loop, const Timeline& line, LoopBuffer& out) {
    // A separate generator from the drums', so editing the drum pattern leaves the lead's timing
    // alone.
    Noise timing(loop.seed * 17u + 3u);
    const int steps = static_cast<int>(loop.chords.size()) * kStepsPerBar;
    for (int step = 0; step < steps; ++step) {
        const char symbol = stepOf(loop.lead, step);
        if (symbol < '1' || symbol > '6') continue;
        const Chord& chord = loop.chords[static_cast<std::size_t>(step / kStepsPerBar)];
        // '1' is the chord's root an octave up. '4' is the octave above that in a three-tone
        // chord, but the seventh in a four-tone one.
        const float note = static_cast<float>(chordTone(chord, symbol - '1') + 12);
        const float held = static_cast<float>(heldSteps(loop.lead, step, steps)) * line.stepSeconds();
        const float level = step % 4 == 0 ? 0.42f : 0.34f;
        addLead(out, humanised(line.stepStart(step), timing, 5.0f), held, note, level, loop.leadTimbre);
    }
}

// A dotted-eighth echo with a darkening feedback path, run around the loop.
void addEcho(LoopBuffer& lead, const Timeline& line, float feedback) {
    if (feedback <= 0.0f) return;
    // Three steps, or 0.375 s at tempo 120.
    const auto delay = static_cast<std::size_t>(std::lround(line.samplesPerStep * 3.0));
    std::vector<float> tap(delay, 0.0f);
    std::size_t cursor = 0;
    OnePole darken;
    darken.tune(2500.0f);
    // The delay line, cursor and filter carry over from the first pass to the second, so echoes of
    // the last notes are already sounding at the loop's start.
    lead.applyAround([&](float in, std::size_t) {
        // The slot is read before it is overwritten, which makes the delay exactly `delay`
        // samples. Each repeat passes the filter again and so comes back duller.
        const float echoed = darken.next(tap[cursor]);
        tap[cursor] = in + feedback * echoed;
        if (++cursor == delay) cursor = 0;
        return in + 0.6f * echoed;
    });
}

}  // namespace
}  // namespace engine::synth

// Uses the same rounded length as the renderer, so the result matches the clip's real duration.
float loopSeconds(const MusicLoop& loop) {
    return static_cast<float>(engine::synth::timelineOf(loop).length) / engine::synth::kRate;
}

Samples renderMusicLoop(const MusicLoop& loop) {
    using namespace engine::synth;
    // An empty chord list would make a zero-length buffer, whose index wrapping divides by its
    // size, and a tempo of 0 would divide by zero in timelineOf().
    if (loop.chords.empty() || loop.tempo <= 0.0f) return {};
    const Timeline line = timelineOf(loop);
    LoopBuffer mix(line.length), lead(line.length);
    renderDrums(loop, line, mix);
    renderBass(loop, line, mix);
    renderPad(loop, line, mix);
    // The lead has its own buffer so that the echo does not touch drums, bass or pad.
    renderLead(loop, line, lead);
    // Feedback of at most 0.6 makes every repeat weaker than the last, so the echo dies away.
    addEcho(lead, line, std::clamp(loop.echo, 0.0f, 0.6f));
    // Both buffers must have the same length, as mix() walks them by one index. toSamples() then
    // sets the final level, so the players' levels matter only relative to each other.
    mix.mix(lead, 1.0f);
    return mix.toSamples();
}
