#pragma once
// The game's clips, made once for the life of the process. The sound backend synthesises
// each from its name.

#include <vector>

#include "platform/audio.h"

const AudioClip& menuMusicClip();
// The level music that cargo levels draw from; never empty.
const std::vector<const AudioClip*>& levelMusicClips();
