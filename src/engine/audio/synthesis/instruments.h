#pragma once
// The players of the music loops. Each adds one note into a loop buffer at a start sample;
// levels are relative, the loop is normalised at the end.

#include <cstdint>

#include "engine/audio/synthesis/loop_buffer.h"
#include "platform/sound_synthesis.h"

namespace engine::synth {

void addKick(LoopBuffer& out, std::size_t start, float level);
void addSnare(LoopBuffer& out, std::size_t start, float level, std::uint32_t seed);
void addHat(LoopBuffer& out, std::size_t start, float level, bool open, std::uint32_t seed);
void addRim(LoopBuffer& out, std::size_t start, float level);

// A round, filtered saw bass with a sub octave; `seconds` is how long the note is held.
void addBass(LoopBuffer& out, std::size_t start, float seconds, float note, float level);
// A soft chord of detuned saws that swells in and out over `seconds`.
void addPadChord(LoopBuffer& out, std::size_t start, float seconds, const float* notes, int count, float level);
void addLead(LoopBuffer& out, std::size_t start, float seconds, float note, float level, LeadTimbre timbre);

}  // namespace engine::synth
