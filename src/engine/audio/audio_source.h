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

    void play();
    void stop();
    void play_one_shot(const AssetId& clip, float volume_scale = 1.0f);
    bool is_playing() const { return playing_; }

    AssetId clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool play_on_awake = false;

private:
    bool playing_ = false;
};

}  // namespace eng
