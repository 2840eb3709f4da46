/*
 * Describes the game's music loops and noises as AudioClip values that pair a length and sample
 * rate with a function that makes the samples. Themes and clips are function-local statics: each
 * is built on the first call that needs it, and references and pointers to it stay valid
 * afterwards. A music clip takes its length from a MusicLoop, and its synthesis function renders
 * that same loop. Callers pick level music by scene name or from a list, and another list gathers
 * the clips for making them early.
 */
#include "content/sound_library.h"

#include "platform/sound_synthesis.h"

namespace {

using Q = ChordQuality;

// Warm and unhurried: the menus.
const MusicLoop& menuTheme() {
    // Static because the clip's synthesis function calls menuTheme() again later and must find the
    // same loop that gave the clip its length. The first number of each chord is its root as a
    // MIDI note: 57 is the A below middle C.
    static const MusicLoop loop{
        .tempo = 94.0f,
        .chords = {{57, Q::Minor7}, {53, Q::Major7}, {48, Q::Major}, {55, Q::Sus4},
                   {57, Q::Minor7}, {53, Q::Major7}, {50, Q::Minor7}, {52, Q::Dominant7}},
        .drums = "X.H.S.H.H.X.S.HOX.H.S.H.H.XKS.H.",
        .bass = "1---..1.5--.8-5.1---..1.5--.3-5.",
        .lead = "3..2..1...4..3..5...4..3..2.1...",
        .leadTimbre = LeadTimbre::Bell,
        .padLevel = 0.7f,
        .swing = 0.08f,
        .echo = 0.35f,
        .seed = 11,
    };
    return loop;
}

// Dust: driving, bright, E minor.
const MusicLoop& dustTheme() {
    static const MusicLoop loop{
        .tempo = 118.0f,
        .chords = {{52, Q::Minor}, {48, Q::Major}, {55, Q::Major}, {50, Q::Major},
                   {52, Q::Minor}, {48, Q::Major}, {57, Q::Minor}, {47, Q::Dominant7}},
        .drums = "K.H.S.HKK.H.S.HHK.H.S.HKK.HKS.SH",
        .bass = "1.1.1.1.5.5.1.8.",
        .lead = "1.3.5.3.1.3.6.5.4.3.5.3.2.3.1...",
        .leadTimbre = LeadTimbre::Pluck,
        .padLevel = 0.45f,
        .swing = 0.0f,
        .echo = 0.3f,
        .seed = 23,
    };
    return loop;
}

// Ridge: open and hopeful, D major, a singing lead.
const MusicLoop& ridgeTheme() {
    static const MusicLoop loop{
        .tempo = 104.0f,
        .chords = {{50, Q::Major}, {47, Q::Minor}, {55, Q::Major}, {57, Q::Sus4},
                   {50, Q::Major}, {47, Q::Minor}, {55, Q::Major7}, {57, Q::Major}},
        .drums = "K...H.S.K.K.H.S.K...H.S.K.K.HOSH",
        .bass = "1-----5-1---8-5-",
        .lead = "5---3-2-1---2-3-4-----3-2---1---",
        .leadTimbre = LeadTimbre::Reed,
        .padLevel = 0.6f,
        .swing = 0.1f,
        .echo = 0.25f,
        .seed = 37,
    };
    return loop;
}

// Bog: slow, swung and swampy.
const MusicLoop& bogTheme() {
    static const MusicLoop loop{
        .tempo = 92.0f,
        .chords = {{50, Q::Minor7}, {50, Q::Minor7}, {55, Q::Dominant7}, {55, Q::Dominant7},
                   {50, Q::Minor7}, {50, Q::Minor7}, {57, Q::Minor7}, {57, Q::Dominant7}},
        .drums = "K..RS..K.KR.S.H.K..RS..K.KR.S.HO",
        .bass = "1-.1..5.8-.5.3..",
        .lead = "..3.2...1.......4.3...2.1.......",
        .leadTimbre = LeadTimbre::Pluck,
        .padLevel = 0.5f,
        .swing = 0.22f,
        .echo = 0.45f,
        .seed = 53,
    };
    return loop;
}

// The length asked for, not always the length used: 0.8 s at 2000 rpm is about 26.7 turns, so the
// engine clips take their real length from engineLoopSeconds.
constexpr float kEngineLoopSeconds = 0.8f;
constexpr float kSprayLoopSeconds = 2.0f;

// `synthesise` is a plain function pointer, so the lambdas passed here can't capture `loop` and
// name their theme a second time. Both must name the same theme, or the stated length won't match
// the samples.
AudioClip musicClip(const char* name, const MusicLoop& loop, Samples (*synthesise)()) {
    return AudioClip{name, loopSeconds(loop), kSynthesisRate, nullptr, synthesise};
}

}  // namespace

const AudioClip& menuMusicClip() {
    static const AudioClip clip = musicClip("menu_theme", menuTheme(), [] { return renderMusicLoop(menuTheme()); });
    return clip;
}

const std::vector<const AudioClip*>& levelMusicClips() {
    // The order matters: levelMusicFor picks from this array by index. The list holds pointers
    // into it, which stay good because the array is static and never resized.
    static const AudioClip clips[] = {
        musicClip("level_theme_dust", dustTheme(), [] { return renderMusicLoop(dustTheme()); }),
        musicClip("level_theme_ridge", ridgeTheme(), [] { return renderMusicLoop(ridgeTheme()); }),
        musicClip("level_theme_bog", bogTheme(), [] { return renderMusicLoop(bogTheme()); })};
    static const std::vector<const AudioClip*> list{&clips[0], &clips[1], &clips[2]};
    return list;
}

const AudioClip& levelMusicFor(std::string_view sceneName) {
    const auto& themes = levelMusicClips();  // dust, ridge, bog
    // Names must match exactly; "GamePlay3" and any unlisted name fall through to dust.
    if (sceneName == "GamePlay1") return *themes[2];
    if (sceneName == "GamePlay2" || sceneName == "GamePlay22") return *themes[1];
    return *themes[0];
}

const AudioClip& engineClip() {
    // The length and the render call take the same rpm and seconds; change them together.
    static const AudioClip clip{"engine_idle", engineLoopSeconds(kEngineIdleRpm, kEngineLoopSeconds), kSynthesisRate,
                                nullptr, [] { return renderEngineLoop(kEngineIdleRpm, kEngineLoopSeconds); }};
    return clip;
}

const AudioClip& engineHighClip() {
    static const AudioClip clip{"engine_high", engineLoopSeconds(kEngineHighRpm, kEngineLoopSeconds), kSynthesisRate,
                                nullptr, [] { return renderEngineLoop(kEngineHighRpm, kEngineLoopSeconds); }};
    return clip;
}

const AudioClip& sprayClip() {
    static const AudioClip clip{"wheel_spray", kSprayLoopSeconds, kSynthesisRate, nullptr,
                                [] { return renderSprayLoop(kSprayLoopSeconds); }};
    return clip;
}

const AudioClip& clickClip() {
    // renderClick takes no length, so the 0.04 s is stated separately here.
    static const AudioClip clip{"ui_click", 0.04f, kSynthesisRate, nullptr, [] { return renderClick(); }};
    return clip;
}

std::vector<const AudioClip*> allClips() {
    // Holds pointers to the shared clips, not copies; calling this builds all the clip
    // descriptions but renders no samples itself.
    std::vector<const AudioClip*> clips{&menuMusicClip()};
    for (const AudioClip* level : levelMusicClips()) clips.push_back(level);
    clips.insert(clips.end(), {&engineClip(), &engineHighClip(), &sprayClip(), &clickClip()});
    return clips;
}
