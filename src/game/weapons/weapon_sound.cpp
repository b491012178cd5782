/*
 * Reads the menu's sound settings afresh on each call, so a change applies to the next sound
 * started.
 */
#include "game/weapons/weapon_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "game/common/sound_and_menu_settings.h"

namespace weapon_sound {

float volume() {
    if (SoundAndMenuSettings::isSoundMute) return 0.0f;
    const float v = SoundAndMenuSettings::sound_volume;
    // NaN would pass through clamp unchanged, so a value that is not finite counts as silence.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void play_once(eng::AudioSource* source, const eng::AssetId& clip, float scale) {
    const float v = volume() * scale;
    // Written as !(v > 0) so that a NaN scale is turned away too.
    if (!source || clip.empty() || !(v > 0.0f)) return;
    source->play_one_shot(clip, v);
}

void play(eng::AudioSource* source) {
    const float v = volume();
    if (!source || !(v > 0.0f)) return;
    source->volume = v;
    source->play();
}

}  // namespace weapon_sound
