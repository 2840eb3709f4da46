#pragma once
// Sounds made in code: music loops described as data, and the game's noises. Every loop runs on
// seamlessly from its last sample into its first; all are mono 16-bit, peaking just under full
// scale. Rendering takes milliseconds; the sound system does it off the main thread
// the first time a clip is played.

#include <cstdint>
#include <string>
#include <vector>

using Samples = std::vector<std::int16_t>;

constexpr int kSynthesisRate = 22050;  // samples per second of every synthesised clip

enum class ChordQuality { Major, Minor, Sus2, Sus4, Major7, Minor7, Dominant7 };

struct Chord {
    int root = 57;  // MIDI note number of the root, usually 40 to 64 (57 = A3)
    ChordQuality quality = ChordQuality::Minor;
};

// The lead's voice.
enum class LeadTimbre {
    Pluck,  // plucked string
    Bell,   // soft electric-piano bell
    Reed    // breathy square lead
};

// A loop of four-beat bars. Patterns hold 16 steps a bar (sixteenth notes) and repeat over the bars
// where shorter than the whole loop.
//   drums: 'K' kick, 'S' snare, 'H' closed hat, 'O' open hat, 'X' kick and hat, 'R' rim, '.' nothing
//   bass:  '1' root, '3' third, '5' fifth, '8' octave, '-' holds the previous note, '.' silence
//   lead:  '1' to '6' chord tones counted up from the root an octave above the chord, '.' nothing
struct MusicLoop {
    float tempo = 100.0f;       // beats per minute, usually 80 to 130
    std::vector<Chord> chords{};  // one a bar; the loop lasts chords.size() bars
    std::string drums{};
    std::string bass{};
    std::string lead{};
    LeadTimbre leadTimbre = LeadTimbre::Pluck;
    float padLevel = 0.5f;      // 0 to 1: the sustained chord under everything
    float swing = 0.0f;         // 0 straight to 0.3 heavily swung off-beat sixteenths
    float echo = 0.3f;          // 0 to 0.6: feedback of the lead's dotted-eighth echo
    std::uint32_t seed = 1;     // varies the drums' noise and the players' timing
};

// Seconds one pass of the loop lasts.
float loopSeconds(const MusicLoop& loop);
Samples renderMusicLoop(const MusicLoop& loop);

// A truck engine ticking over at `idleRpm` (revolutions per minute, usually 700 to 1000), a short
// loop meant to be played at pitch rpm / idleRpm. It holds whole firing cycles, so it lasts
// engineLoopSeconds, close to `seconds`.
Samples renderEngineLoop(float idleRpm, float seconds);
float engineLoopSeconds(float idleRpm, float seconds);
// Water thrown up by a spinning tyre: hissing, bubbling noise.
Samples renderSprayLoop(float seconds);
// A short soft click for buttons (not a loop; about 40 ms).
Samples renderClick();
