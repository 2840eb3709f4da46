// Renders every clip the game makes in code to WAV files, looped to a few seconds so the seams
// can be heard, and prints what a listener would notice: level, clipping, pulse, seam.
//
//     mudhaul_sound_preview OUT_DIR [SECONDS]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/sound_library.h"
#include "engine/audio/synthesis/clip_measure.h"

namespace {

// Writes the lowest byte first whatever the byte order of the machine, so 0x0102 in two bytes goes
// out as 02 01.
void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A file that could not be opened makes the writes do nothing and leaves the stream failed, so the
// one test at the end reports it too.
bool writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk with
    // its header, 8 for the data header, then the samples.
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // one channel of 16 bits and must change together with it.
    putLittleEndian(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : samples) putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

// The output's own length picks the next sample, so 3 samples looped to 7 give 0 1 2 0 1 2 0. An
// empty clip gives an empty result instead of a division by zero.
Samples loopedTo(const Samples& clip, std::size_t length) {
    Samples out;
    out.reserve(length);
    while (!clip.empty() && out.size() < length) out.push_back(clip[out.size() % clip.size()]);
    return out;
}

// Half of full level gives about -6 dB. Silence has no logarithm, so it is shown as -120.
double decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -120.0; }

}  // namespace

// Exits with 2 on wrong usage, 1 if the folder or a file could not be written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR [SECONDS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Text that is not a number reads as 0, and each clip is then written at its own length.
    const double seconds = argc == 3 ? std::atof(argv[2]) : 8.0;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::printf("%-18s %7s %8s %8s %7s %7s %6s %6s %6s %7s\n", "clip", "seconds", "peak dB", "rms dB", "crest",
                "clipped", "dc", "pulse", "seam", "bright");
    int status = 0;
    for (const AudioClip* clip : allClips()) {
        const Samples samples = clip->synthesise();
        const engine::synth::ClipMeasure m = engine::synth::measureClip(samples, clip->sampleRate);
        std::printf("%-18s %7.2f %8.1f %8.1f %7.1f %7d %6.3f %6.1f %6.2f %7.0f\n", clip->name.c_str(), m.seconds,
                    decibels(m.peak), decibels(m.rms), m.peakToRmsDb, m.clippedSamples, m.dcOffset, m.pulseRatio,
                    m.seamRatio, m.brightnessHz);
        // The click is heard once; every other clip loops.
        const double heard = clip == &clickClip() ? m.seconds : std::max(seconds, m.seconds);
        const auto length = static_cast<std::size_t>(heard * clip->sampleRate);
        // A failed file is reported and remembered in the exit status, but the remaining clips are
        // still rendered.
        if (!writeWav(folder / (clip->name + ".wav"), loopedTo(samples, length), clip->sampleRate)) {
            std::fprintf(stderr, "cannot write %s\n", (folder / (clip->name + ".wav")).c_str());
            status = 1;
        }
    }
    return status;
}
