#include "engine/audio/quiet_sound_backends.h"

#include <cstdlib>

#ifdef MUDHAUL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine {
namespace {

#ifdef MUDHAUL_HAVE_ALSA
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

void quietSoundBackends() {
    // Read by OpenAL Soft when it first starts, which is at the first device it opens.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifdef MUDHAUL_HAVE_ALSA
    // OpenAL Soft loads the same libasound, so its ALSA backend reports through this handler.
    snd_lib_error_set_handler(dropAlsaMessage);
#endif
}

}  // namespace engine
