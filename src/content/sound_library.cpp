#include "content/sound_library.h"

const AudioClip& menuMusicClip() {
    static const AudioClip clip{"menu_theme", 48.0f, 22050, nullptr};
    return clip;
}

const std::vector<const AudioClip*>& levelMusicClips() {
    static const AudioClip clips[] = {
        {"level_theme_dust", 64.0f, 22050, nullptr}, {"level_theme_ridge", 72.0f, 22050, nullptr}, {"level_theme_bog", 56.0f, 22050, nullptr}};
    static const std::vector<const AudioClip*> list{&clips[0], &clips[1], &clips[2]};
    return list;
}
