/*
 * Measures clips, draws random ones and estimates when the one-shots started on a source will have
 * finished. VoiceClock::play() turns the clip's length and the source's pitch into an end time,
 * and busy() compares the latest such end with unscaled time.
 */
#include "game/audio/clip_tools.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/common/sound_and_menu_settings.h"

namespace sound {

double clip_seconds(const eng::AssetId& clip) {
    if (clip.empty()) return 0.0;
    const float len = eng::wav_length_seconds(eng::world().asset_dir() / "audio" / (clip.path + ".wav"));
    return len > 0.0f ? static_cast<double>(len) : 1.0;
}

int ClipPicker::draw(int count, const char* list_name) {
    if (count > 0) return eng::random_range(0, count);
    if (std::find(warned_.begin(), warned_.end(), list_name) == warned_.end()) {
        warned_.emplace_back(list_name);
        eng::log_warning(std::string("sound: clip list '") + list_name + "' is empty; nothing played");
    }
    return -1;
}

const eng::AssetId* ClipPicker::pick(const std::vector<eng::AssetId>& list, const char* list_name) {
    const int i = draw(static_cast<int>(list.size()), list_name);
    return i < 0 ? nullptr : &list[static_cast<std::size_t>(i)];
}

void VoiceClock::play(eng::AudioSource& source, const eng::AssetId& clip, float volume_scale) {
    if (clip.empty() || !source.is_active_and_enabled()) return;
    source.play_one_shot(clip, volume_scale);
    // A 3 s clip at pitch 1.5 ends 2 s from now. The floor of 0.01 keeps a zero pitch from
    // dividing by zero and a negative one from giving an end in the past.
    const double pitch = std::max(0.01, static_cast<double>(source.pitch));
    const double ends = eng::world().time().unscaled_time + clip_seconds(clip) / pitch;
    // A short clip started during a long one must not pull the end forward.
    sounding_until_ = std::max(sounding_until_, ends);
}

bool VoiceClock::busy(const eng::AudioSource& source) const {
    return source.is_playing() || eng::world().time().unscaled_time < sounding_until_;
}

bool sound_setting_on() { return SoundAndMenuSettings::sound_volume > 0.0f; }

}  // namespace sound
