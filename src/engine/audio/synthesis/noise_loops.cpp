// The game's noises: the engine's idle loop, the tyres' water spray, the button click.

#include <algorithm>
#include <cmath>

#include "engine/audio/synthesis/dsp.h"
#include "engine/audio/synthesis/loop_buffer.h"
#include "platform/sound_synthesis.h"

using namespace engine::synth;

namespace {

// A periodic wobble of the loop: sines that fit the loop a whole number of times.
float loopWobble(std::size_t i, std::size_t length, const int* cycles, const float* depths, int count) {
    // Runs from 0 up to just under 1 over the loop, so a sine with a whole number of cycles meets
    // its own start at the seam.
    const float position = static_cast<float>(i) / static_cast<float>(length);
    float value = 0.0f;
    // With 3 cycles the angle grows by 6π over the loop and ends on its starting phase. The extra
    // k radians keep the sines from starting together.
    for (int k = 0; k < count; ++k) value += depths[k] * std::sin(kTwoPi * static_cast<float>(cycles[k]) * position + static_cast<float>(k));
    return value;
}

// A four-stroke four-cylinder fires twice a revolution; the loop holds an even number of firings.
struct Firing {
    float hz;
    // Must stay even: the render makes every second firing stronger and adds a rumble at half the
    // firing rate, and both have to match up where the loop closes.
    int count;
    double period;
    // Rounds once for the whole loop, so the error is at most half a sample however many firings
    // there are.
    std::size_t length() const { return static_cast<std::size_t>(std::lround(period * count)); }
};

Firing firingOf(float idleRpm, float seconds) {
    // Speeds below 60 rpm count as 60, which keeps hz at 2 or more and the division for the period
    // finite. 900 rpm gives 30 firings a second.
    const float hz = std::max(idleRpm, 60.0f) / 60.0f * 2.0f;
    // Halving, rounding and doubling gives an even count: 1.1 s at 30 Hz is 16.5 pairs, rounded to
    // 17, so 34 firings. Zero seconds still gives 2.
    const int count = std::max(2, 2 * static_cast<int>(std::lround(seconds * hz / 2.0f)));
    return {hz, count, static_cast<double>(kRate) / static_cast<double>(hz)};
}

}  // namespace

float engineLoopSeconds(float idleRpm, float seconds) {
    // The real length after rounding to whole firings, which can differ from the seconds asked
    // for. It shares firingOf with renderEngineLoop so that the two agree.
    return static_cast<float>(firingOf(idleRpm, seconds).length()) / kRate;
}

Samples renderEngineLoop(float idleRpm, float seconds) {
    const Firing firing = firingOf(idleRpm, seconds);
    const float firingHz = firing.hz;
    const int firings = firing.count;
    const double period = firing.period;
    LoopBuffer out(firing.length());

    Noise jitter(911);
    for (int f = 0; f < firings; ++f) {
        // The added 1 makes the jitter a delay only: for noise from -1 to 1 it is 0 to 4% of a
        // period, so the first start can't go below zero before the unsigned cast.
        const auto start = static_cast<std::size_t>(std::lround(period * (f + 0.02 * (jitter.next() + 1.0f))));
        const float strength = 0.85f + 0.15f * jitter.next() + (f % 2 == 0 ? 0.1f : 0.0f);
        Sine thump, rasp;
        Noise blast(1000u + static_cast<std::uint32_t>(f));
        Svf exhaust;
        exhaust.tune(420.0f, 1.4f);
        Decay thumpFall(35.0f), raspFall(60.0f), puffFall(45.0f);
        // Each burst lasts 1.6 periods and so overlaps the next firing.
        out.write(start, static_cast<std::size_t>(period * 1.6), [&](std::size_t i) {
            const float body = thump.next(firingHz * 2.0f) * thumpFall.next() +
                               0.4f * rasp.next(firingHz * 5.0f) * raspFall.next();
            const float puff = exhaust.next(blast.next()).band * puffFall.next();
            // The gain climbs from 0 to 1 in 1/1500 s, so a burst doesn't begin with a jump.
            return strength * (body + 1.3f * puff) * std::min(1.0f, secondsAt(i) * 1500.0f);
        });
    }
    // The crank's rumble at half the firing rate, and the mass of the engine smoothing it all.
    Sine rumble;
    out.write(0, out.size(), [&](std::size_t) { return 0.25f * rumble.next(firingHz * 0.5f); });
    OnePole mass;
    mass.tune(1400.0f);
    out.applyAround([&](float in, std::size_t) { return mass.next(in); });
    return out.toSamples(0.89f, 1.8f);
}

Samples renderSprayLoop(float seconds) {
    LoopBuffer out(samplesIn(std::max(seconds, 0.5f)));
    Noise hiss(4242);
    out.write(0, out.size(), [&](std::size_t) { return hiss.next(); });
    Svf wash, fizz;
    wash.tune(1400.0f, 0.7f);
    fizz.tune(5500.0f, 0.9f);
    const int cycles[] = {3, 7, 11};
    const float depths[] = {0.25f, 0.15f, 0.1f};
    const std::size_t length = out.size();
    out.applyAround([&](float in, std::size_t i) {
        // The depths add up to 0.5, so surge stays between 0.1 and 1.1 and the spray never falls
        // silent or changes sign.
        const float surge = 0.6f + loopWobble(i, length, cycles, depths, 3);
        return surge * (wash.next(in).band + 0.5f * fizz.next(in).band);
    });
    // Droplets: short rising chirps scattered around the loop.
    Noise where(77);
    const int droplets = static_cast<int>(seconds * 14.0f);
    for (int d = 0; d < droplets; ++d) {
        const auto start = static_cast<std::size_t>(where.uniform(0.0f, static_cast<float>(length)));
        const float baseHz = where.uniform(900.0f, 2600.0f);
        Sine chirp;
        Decay fall(70.0f);
        out.write(start, samplesIn(0.05f), [&](std::size_t i) {
            const float t = secondsAt(i);
            // The pitch factor reaches about 1.3 after 0.05 s: a 1000 Hz droplet ends near 1300
            // Hz.
            return 0.35f * chirp.next(baseHz * (1.0f + 6.0f * t)) * fall.next() * std::min(1.0f, t * 3000.0f);
        });
    }
    return out.toSamples(0.89f, 1.2f);
}

Samples renderClick() {
    const std::size_t length = samplesIn(0.04f);
    LoopBuffer out(length);
    Sine tick, body;
    Noise grit(5);
    out.write(0, length, [&](std::size_t i) {
        const float t = secondsAt(i);
        // Fades over the last 40 samples: the gain is 1 at length - 40 and 1/40 on the last
        // sample.
        const float fadeOut = std::min(1.0f, static_cast<float>(length - i) / 40.0f);
        // The grit dies first and the low body last: after 10 ms their decay factors are about
        // 0.007 and 0.41, with the tick at 0.2.
        return (tick.next(2300.0f) * std::exp(-t * 160.0f) + 0.6f * body.next(650.0f) * std::exp(-t * 90.0f) +
                0.25f * grit.next() * std::exp(-t * 500.0f)) *
               std::min(1.0f, t * 8000.0f) * fadeOut;
    });
    return out.toSamples(0.7f, 1.0f);
}
