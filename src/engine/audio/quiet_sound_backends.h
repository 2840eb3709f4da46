#pragma once
// OpenAL Soft and the ALSA library below it write their own complaints to stderr when there is
// no sound card (a dozen lines for one missing device). The game says it once, in its own words,
// so their chatter is switched off before the device is opened. A player's own ALSOFT_LOGLEVEL
// is left as it is.

namespace engine {

void quietSoundBackends();

}  // namespace engine
