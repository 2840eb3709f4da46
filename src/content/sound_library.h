#pragma once
// The game's clips, made in code: music loops and noises, each synthesised the first time it is
// heard (see platform/sound_synthesis.h).

#include <string_view>
#include <vector>

#include "platform/audio.h"

const AudioClip& menuMusicClip();
// The level music that cargo levels draw from; never empty.
const std::vector<const AudioClip*>& levelMusicClips();
// The theme of a level scene whose music is only switched on or off, so each mode has its own
// sound: "GamePlay1" (timed cargo), "GamePlay2" and "GamePlay22" (parking), "GamePlay3" (stunt).
const AudioClip& levelMusicFor(std::string_view sceneName);

// The truck's engine at idle (kEngineIdleRpm); played at pitch rpm / kEngineIdleRpm.
constexpr float kEngineIdleRpm = 900.0f;
const AudioClip& engineClip();
// The same engine working hard at kEngineHighRpm, cross-faded in as the revolutions climb.
constexpr float kEngineHighRpm = 2000.0f;
const AudioClip& engineHighClip();
// Water thrown up by the wheels; a loop.
const AudioClip& sprayClip();
// Buttons; not a loop.
const AudioClip& clickClip();

// Every clip above, so the sound system can make them ahead of their first use.
std::vector<const AudioClip*> allClips();
