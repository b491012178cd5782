// Battle and interface sounds played once on the object's audio source, each at
// its own volume scale; silent while the game's sound volume is 0 or below.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class PlayFX : public eng::Component {
public:
    static void describe(eng::Describe<PlayFX>& d);

    void play_click_sound() { play(click, 0.3f); }
    void Click() { play(click, 0.3f); }
    void play_btn_pressed() { play(play_sound, 0.3f); }
    void play_air_strike_sound() { play(air_strike_sound, 1.0f); }
    void play_request_air_strike() { play(request_air_strike, 1.0f); }
    void play_open_fire_sound() { play(open_fire, 1.0f); }
    void play_mission_accomplish_sound() { play(mission_accomplish, 1.0f); }
    void play_under_heavy_fire() { play(under_heavy_fire, 1.0f); }
    void play_player_killed_sound();

    eng::AssetId click, play_sound, air_strike_sound, request_air_strike, open_fire, mission_accomplish,
        under_heavy_fire;
    std::vector<eng::AssetId> player_killed;

private:
    void play(const eng::AssetId& clip, float volume_scale);
    bool warned_no_source_ = false;
};
