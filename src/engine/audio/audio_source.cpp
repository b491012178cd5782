/*
 * Connects a component's clip settings to the world's audio backend. voice_ holds the id of the
 * one voice started by play(), with 0 meaning none; stop(), is_playing() and refresh_volume() act
 * on that voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/describe.h"

namespace eng {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("volume", &AudioSource::volume);
    d.field("pitch", &AudioSource::pitch);
    d.field("loop", &AudioSource::loop);
    d.field("mute", &AudioSource::mute);
    d.field("play_on_awake", &AudioSource::play_on_awake);
    d.method<&AudioSource::play>("Play");
    d.method<&AudioSource::stop>("Stop");
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }
void AudioSource::on_destroy() { stop(); }

void AudioSource::play() {
    // Returns before stop(), so a refused call leaves a voice that is already playing untouched.
    if (!is_active_and_enabled() || clip.empty()) return;
    stop();
    voice_ = audio().backend().play(clip, effective_volume(), pitch, loop);
}

void AudioSource::stop() {
    if (voice_) audio().backend().stop(voice_);
    voice_ = 0;
}

bool AudioSource::is_playing() const { return voice_ && audio().backend().is_playing(voice_); }

void AudioSource::refresh_volume() {
    if (voice_) audio().backend().set_volume(voice_, effective_volume());
}

void AudioSource::play_one_shot(const AssetId& one_shot, float volume_scale) {
    if (!is_active_and_enabled() || one_shot.empty()) return;
    // The returned id is dropped, so a later stop() or refresh_volume() does not reach this voice.
    audio().backend().play(one_shot, effective_volume() * volume_scale, pitch, false);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::AudioSource, "AudioSource")
