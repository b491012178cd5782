#include "engine/audio/audio_source.h"

#include "engine/describe.h"

namespace eng {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("volume", &AudioSource::volume);
    d.field("pitch", &AudioSource::pitch);
    d.field("loop", &AudioSource::loop);
    d.field("mute", &AudioSource::mute);
    d.field("play_on_awake", &AudioSource::play_on_awake);
    d.method("Play", &AudioSource::play);
    d.method("Stop", &AudioSource::stop);
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() { playing_ = false; }

void AudioSource::play() {
    if (!is_active_and_enabled()) return;
    playing_ = !clip.empty();
}

void AudioSource::stop() { playing_ = false; }

void AudioSource::play_one_shot(const AssetId&, float) {}

}  // namespace eng

MM_COMPONENT_NAMED(eng::AudioSource, "AudioSource")
