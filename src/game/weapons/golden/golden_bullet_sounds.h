// The golden bullet's three sounds (fire, flight, hit) on one audio player that
// is left in the world so the hit sound outlives the bullet. They play only
// while the bullet sounds are on and the stored "Sound" setting is not "yes".
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class AudioSource;
}  // namespace eng

class golden_bullet_sounds : public eng::Component {
public:
    static void describe(eng::Describe<golden_bullet_sounds>& d);
    void awake() override;
    void start() override;

    void play_fire_sound();
    void play_moving_sound();
    void play_hit_sound();
    void set_repeating();
    void set_non_repeating();

    static constexpr double player_life_after_hit = 0.5;

    eng::AssetId bullet_fire_sound;
    eng::AssetId bullet_moving_sound;
    eng::AssetId bullet_hit_sound;
    eng::Ref<eng::AudioSource> audio_player;

private:
    static bool sounds_allowed();
    eng::AudioSource* player();

    bool warned_ = false;
};
