/*
 * Reads one stored volume, effects or music as isMusic selects, makes it usable, then writes it to
 * the shared settings and to the AudioSource on the same object. It repeats this on awake, start
 * and every update, so a changed stored value takes effect without any notification.
 */
#include "game/audio/audio_pause.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/state/stored_keys.h"

void StoredVolumeKeeper::describe(eng::Describe<StoredVolumeKeeper>& d) { d.field("isMusic", &StoredVolumeKeeper::isMusic); }

// A missing key reads as the first-run default 1; a value outside 0..1 is clamped.
void StoredVolumeKeeper::apply_stored_volume() {
    const keys::FloatKey& key = isMusic ? keys::music_value : keys::sound_value;
    const float stored = keys::get(eng::store(), key, key.initial);
    // A NaN or infinite value becomes 1, while 1.5 becomes 1 and -0.2 becomes 0. NaN also gets the
    // warning below, since it compares unequal to everything.
    float volume = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
    if (volume != stored && !warned_) {
        eng::log_warning("AudioPause1: stored \"" + std::string(key.name) + "\" = " + std::to_string(stored) +
                         " is outside 0..1; using " + std::to_string(volume));
        warned_ = true;
    }
    (isMusic ? SoundAndMenuSettings::music_volume : SoundAndMenuSettings::sound_volume) = volume;
    if (eng::AudioSource* source = get_component<eng::AudioSource>()) {
        // The shared setting is already written by now; only the source's refresh is skipped when
        // its volume has not changed.
        if (source->volume == volume) return;
        source->volume = volume;
        source->refresh_volume();
    }
}

void AudioPause::describe(eng::Describe<AudioPause>& d) { d.field("isMusic", &AudioPause::isMusic); }

MM_COMPONENT_NAMED(StoredVolumeKeeper, "AudioPause1")
MM_COMPONENT(AudioPause)
