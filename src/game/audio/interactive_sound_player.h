// The mission's radio: voice callouts and a few battle noises, played on the
// audio source of its own object (tagged "interactive_sound") when the game
// sends it one of the trigger messages of the cue table (voice_cues.h).
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "game/audio/clip_tools.h"
#include "game/audio/voice_cues.h"

namespace eng {
template <class T>
class Describe;
class AudioSource;
}  // namespace eng

class interactive_sound_player : public eng::Component {
public:
    using Clips = std::vector<eng::AssetId>;
    static void describe(eng::Describe<interactive_sound_player>& d);
    void awake() override;
    void start() override;
    void on_disable() override;

    // Handles one cue of the table, as its trigger message does.
    void play_cue(const voice::Cue& cue);
    // Starts the enemies-left reminder once in the player's life.
    void start_random_sounds();
    // The one-slot line queue.
    void generic_player(const eng::AssetId& clip);
    void generic_player_named(const std::string& clip_id);

    eng::Ref<eng::AudioSource> audio_player;
    voice::ClipBook clips;
    float generic_vol = 0.8f;
    bool is_queued = false;
    eng::AssetId queued_clip;
    eng::AssetId current_clip;
    eng::ObjectRef main_menu_music;
    int temp = 0;
    bool Iamstarted = false;
    bool agin = false;
    int counter = 0;

private:
    template <std::size_t I>
    void cue() {
        play_cue(voice::cue_table[I]);
    }
    template <std::size_t... I>
    static void describe_cues(eng::Describe<interactive_sound_player>& d, std::index_sequence<I...>);

    float volume_of(const voice::Cue& cue);
    const eng::AssetId* pick(const voice::Cue& cue);
    const eng::AssetId* play_from(const voice::Cue& cue, float volume_scale);
    void follow(const voice::Cue& cue, const eng::AssetId* played);
    void play(const eng::AssetId& clip, float volume_scale);
    bool gun_shot_turn();
    eng::AudioSource* music_source();
    void set_music_ducked(bool ducked);
    // Ends every routine; a music restore still due is started again for its remaining time.
    void drop_routines_keep_restore();

    eng::Routine enemies_left_routine();
    eng::Routine under_attack_routine(const voice::Cue* cue);
    eng::Routine queued_line_routine(double wait);
    eng::Routine music_restore_routine(double wait);

    sound::ClipPicker picker_;
    sound::VoiceClock clock_;
    bool warned_no_source_ = false;
    bool warned_no_music_ = false;
    double restore_due_ = -1.0;  // game time of a pending music restore; negative when none
};
