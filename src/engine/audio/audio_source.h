// AudioSource: plays clips (assets/audio, "clip:..." ids) at a volume, pitch
// and loop setting. The playing backend is a world system; without one the
// source keeps its state so game logic behaves the same headless.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"

namespace eng {

template <class T>
class Describe;

class AudioSource : public Component {
public:
    static void describe(Describe<AudioSource>& d);
    void awake() override;
    void on_disable() override;

    void on_destroy() override;

    void play();
    void stop();
    // Plays a clip over whatever plays now, at volume x volume_scale.
    void play_one_shot(const AssetId& clip, float volume_scale = 1.0f);
    bool is_playing() const;
    // Applies volume and mute changes to the playing voice.
    void refresh_volume();

    AssetId clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool play_on_awake = false;

private:
    float effective_volume() const { return mute ? 0.0f : volume; }
    int voice_ = 0;
};

}  // namespace eng
