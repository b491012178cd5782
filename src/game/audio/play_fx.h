// Interface sounds and a few battle cues, played on the main camera's audio
// source when menus, the HUD and the store send it their named messages
// ("Click", "play_back_sound", "play_buy_sound", ...).
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "game/audio/clip_tools.h"

namespace eng {
template <class T>
class Describe;
}  // namespace eng

class play_fx : public eng::Component {
public:
    static void describe(eng::Describe<play_fx>& d);

    void Click() { play(click, 1.0f); }
    void play_back_sound() { play(back_btn, 0.8f); }
    void play_buy_sound() { play(buy_btn, 0.8f); }
    void play_upgrade_sound() { play(upgrade_btn, 0.8f); }
    void play_equip_sound() { play(weapon_equip_btn, 0.8f); }
    void play_medic_sound() { play(medic_sound, 0.3f); }
    void play_btn_pressed() { play(play_sound, 0.3f); }
    void play_request_air_strike() { play(request_air_strike, 1.0f); }
    void play_open_fire_sound() { play(open_fire, 1.0f); }
    void play_mission_accomplish_sound() { play(mission_accomplish, 1.0f); }
    void play_under_heavy_fire() { play(under_heavy_fire, 1.0f); }
    void play_player_killed_sound();

    eng::AssetId click;
    eng::AssetId back_btn;
    eng::AssetId buy_btn;
    eng::AssetId upgrade_btn;
    eng::AssetId weapon_equip_btn;
    eng::AssetId medic_sound;
    eng::AssetId request_air_strike;
    eng::AssetId open_fire;
    eng::AssetId mission_accomplish;
    eng::AssetId under_heavy_fire;
    std::vector<eng::AssetId> player_killed;
    eng::AssetId play_sound;

private:
    // Loudness follows the source's own volume (kept at the sound setting by StoredVolumeKeeper).
    static bool gate_open();
    void play(const eng::AssetId& clip, float volume_scale);

    sound::ClipPicker picker_;
    bool warned_no_source_ = false;
};
