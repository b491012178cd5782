/*
 * Turns trigger messages into sounds by way of a table of cues. Each bound cue message reaches
 * play_cue(), which writes the subtitle, applies the rule of the cue's channel and then lets
 * follow() schedule what comes after. One-shots go through play(), so clock_ knows whether the
 * source is still sounding. Reminders, the waiting line and the music restore are routines of this
 * component; stopping them all therefore has to be paired with resetting is_queued and dealing
 * with restore_due_.
 */
#include "game/audio/interactive_sound_player.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/state/game_data.h"
#include "game/common/tags.h"
#include "game/audio/radio_subtitles.h"

using isp = interactive_sound_player;
using voice::Channel;
using voice::Cue;
using voice::Then;

// Expands to one binding per row of the cue table: row 0 binds its name to cue<0>, row 1 to
// cue<1>, and so on. A row added to the table is bound without a change here.
template <std::size_t... I>
void isp::describe_cues(eng::Describe<isp>& d, std::index_sequence<I...>) {
    (d.method<&isp::cue<I>>(voice::cue_table[I].name), ...);
}

void isp::describe(eng::Describe<isp>& d) {
    d.field("clips", &isp::clips);
    describe_cues(d, std::make_index_sequence<voice::cue_table.size()>{});
    d.method<&isp::start_random_sounds>("start_random_sounds");
    d.method<&isp::generic_player_named>("generic_player");
}

// ---------------------------------------------------------------- lifecycle

void isp::awake() {
    game_object().set_tag(tags::interactive_sound);
    audio_player = eng::Ref<eng::AudioSource>(get_component<eng::AudioSource>());
}

void isp::start() { main_menu_music = eng::ObjectRef(common::tagged(tags::ingame_music)); }

// Leaving (or switching the radio off) drops the reminders and a waiting line;
// the music is not left ducked behind.
void isp::on_disable() {
    stop_all_routines();
    is_queued = false;
    // The routine that would have unmuted the music was stopped above, so a pending restore is
    // carried out at once.
    if (restore_due_ >= 0.0) {
        restore_due_ = -1.0;
        set_music_ducked(false);
    }
}

// ---------------------------------------------------------------- cues

void isp::play_cue(const Cue& cue) {
    if (cue.channel == Channel::silent) return;
    // Written out when the player asked for subtitles, heard or not (they help most with the sound off).
    if (cue.channel != Channel::enemies_left || common::tagged(tags::enemy_soldier)) radio_subtitles::say(cue.name);
    if (cue.channel == Channel::queued) {
        const Clips& one = clips[cue.slot];
        // An empty slot hands on an empty id, which VoiceClock::play() drops without a sound.
        generic_player(one.empty() ? eng::AssetId{} : one.front());
        return;
    }
    // Returning here also skips follow() and the shot and hit counters, so with the sound at 0
    // these cues schedule nothing.
    if (cue.channel != Channel::always && !sound::sound_setting_on()) return;
    const float volume = volume_of(cue);
    const eng::AssetId* played = nullptr;
    switch (cue.channel) {
        case Channel::when_quiet:
            // The kill camera's line never talks over a line already sounding.
            if (eng::AudioSource* source = audio_player.get(); source && clock_.busy(*source)) return;
            played = play_from(cue, volume);
            break;
        case Channel::gun:
            if (gun_shot_turn()) played = play_from(cue, volume);
            break;
        case Channel::hit:
            // One hit sound per window of six hits: calls 1, 7, 13, ... are heard.
            ++counter;
            if (!agin) {
                played = play_from(cue, volume);
                agin = true;
            }
            // Call 1 plays and sets agin, calls 2 to 5 are only counted, and call 6 brings counter
            // to 6 and resets both, so call 7 plays again.
            if (counter == 6) {
                agin = false;
                counter = 0;
            }
            break;
        case Channel::keys: {
            // The last click of the list is kept out of the draw; a single click always plays.
            const Clips& keys = clips[cue.slot];
            const int count = static_cast<int>(keys.size());
            // With 4 clips the draw covers indexes 0 to 2. An empty list passes -1, for which
            // draw() warns and returns -1, so nothing is played.
            const int i = count == 1 ? 0 : picker_.draw(count - 1, voice::clip_slots[cue.slot].name);
            if (i >= 0) {
                played = &keys[static_cast<std::size_t>(i)];
                play(*played, volume);
            }
            break;
        }
        case Channel::enemies_left:
            // With no tagged enemy left the reminder has nothing to say. The waiting routines are
            // dropped and follow() is not reached, so this cue schedules no further one.
            if (!common::tagged(tags::enemy_soldier)) {
                drop_routines_keep_restore();
                return;
            }
            played = play_from(cue, volume);
            break;
        case Channel::line:
        case Channel::always:
            if (cue.then == Then::music_back) {
                // The music goes quiet before the line starts.
                played = pick(cue);
                // The restore is timed by the clip, so without one the music must not be muted:
                // nothing would bring it back.
                if (!played) return;
                set_music_ducked(true);
                play(*played, volume);
            } else {
                played = play_from(cue, volume);
            }
            break;
        case Channel::queued:
        case Channel::silent:
            return;  // handled above
    }
    // Runs even when the channel rule kept the sound back, so a skipped shot or hit can still have
    // a follow-up. Only the music restore depends on a clip.
    follow(cue, played);
}

// The generic flag wins over the numbers. A range whose high is not above its low is a fixed
// volume: low 0.5 with high 0 gives 0.5, while 0.5 and 0.9 give a random value between them.
float isp::volume_of(const Cue& cue) {
    if (cue.volume.generic) return generic_vol;
    if (cue.volume.high > cue.volume.low) return eng::random_range(cue.volume.low, cue.volume.high);
    return cue.volume.low;
}

// A one-clip slot plays its clip; a list draws one (an empty list warns once).
const eng::AssetId* isp::pick(const Cue& cue) {
    const Clips& list = clips[cue.slot];
    if (voice::clip_slots[cue.slot].kind == voice::Kind::one) return list.empty() ? nullptr : &list.front();
    return picker_.pick(list, voice::clip_slots[cue.slot].name);
}

const eng::AssetId* isp::play_from(const Cue& cue, float volume_scale) {
    const eng::AssetId* clip = pick(cue);
    if (clip) play(*clip, volume_scale);
    return clip;
}

void isp::follow(const Cue& cue, const eng::AssetId* played) {
    switch (cue.then) {
        case Then::nothing:
            break;
        case Then::enemies_left_now:
            // The result of the lookup is dereferenced directly, so the cue table must keep a row
            // of this name.
            play_cue(*voice::find_cue("play_mans_left"));
            break;
        case Then::enemies_left_later:
            start_routine(enemies_left_routine());
            break;
        case Then::under_attack_later:
            // The routine keeps this address through its wait, so the cue has to be one that lives
            // that long, as the table rows do.
            start_routine(under_attack_routine(&cue));
            break;
        case Then::music_back:
            if (played) {
                const double wait = sound::clip_seconds(*played);
                // A 4 s line started at game time 20 is due at 24. Keeping the due time, not just
                // the wait, lets drop_routines_keep_restore() work out what is left.
                restore_due_ = eng::time() + wait;
                start_routine(music_restore_routine(wait));
            }
            break;
    }
}

void isp::play(const eng::AssetId& clip, float volume_scale) {
    eng::AudioSource* source = audio_player.get();
    if (!source) {
        if (!warned_no_source_)
            eng::log_warning("interactive_sound_player: no AudioSource on '" + game_object().name() +
                             "'; voice lines are silent");
        warned_no_source_ = true;
        return;
    }
    clock_.play(*source, clip, volume_scale);
}

// Enemy and vehicle guns share one alternation: every second shot is heard.
bool isp::gun_shot_turn() {
    // temp starts at 0, so the first shot is the silent one and the second is heard.
    if (temp == 0) {
        temp = 1;
        return false;
    }
    temp = 0;
    return true;
}

// ---------------------------------------------------------------- music

eng::AudioSource* isp::music_source() {
    // The object is resolved on each call and may be gone by then. Callers get null in that case,
    // and the warning is logged once per component.
    eng::GameObject* music = main_menu_music.get();
    eng::AudioSource* source = music ? music->get_component<eng::AudioSource>() : nullptr;
    if (!source && !warned_no_music_) {
        eng::log_warning("interactive_sound_player: no music object tagged 'ingame_music' with an AudioSource");
        warned_no_music_ = true;
    }
    return source;
}

// Ducking mutes the music rather than zeroing its volume, so the volume the
// settings keep on it (StoredVolumeKeeper) neither undoes the duck nor gets lost.
void isp::set_music_ducked(bool ducked) {
    if (eng::AudioSource* source = music_source()) {
        source->mute = ducked;
        source->refresh_volume();
    }
}

// The music comes back at the volume it had, which is the player's music setting.
eng::Routine isp::music_restore_routine(double wait) {
    co_await eng::wait_seconds(wait);
    // Marks the restore as done, so that on_disable() and drop_routines_keep_restore() do not act
    // on it again.
    restore_due_ = -1.0;
    set_music_ducked(false);
}

// ---------------------------------------------------------------- reminders

void isp::drop_routines_keep_restore() {
    stop_all_routines();
    // The routine that would have cleared this flag is gone. Left set, it would keep
    // generic_player() from queuing another line.
    is_queued = false;
    // A restore due at 24 with the time at 21.5 waits another 2.5 s; one already overdue waits 0.
    if (restore_due_ >= 0.0) start_routine(music_restore_routine(std::max(0.0, restore_due_ - eng::time())));
}

void isp::start_random_sounds() {
    if (Iamstarted) return;
    Iamstarted = true;
    start_routine(enemies_left_routine());
}

// Goes through play_cue(), so whether another reminder follows is decided by the "then" value of
// that row.
eng::Routine isp::enemies_left_routine() {
    co_await eng::wait_seconds(5.0);
    play_cue(*voice::find_cue("play_mans_left"));
}

eng::Routine isp::under_attack_routine(const Cue* cue) {
    co_await eng::wait_seconds(10.0);
    // Checked after the wait, because the game can end during those ten seconds.
    if (!game_data::is_game_end) play_cue(*cue);
}

// ---------------------------------------------------------------- the queue

void isp::generic_player(const eng::AssetId& clip) {
    if (!sound::sound_setting_on()) return;
    eng::AudioSource* source = audio_player.get();
    // One line can wait at a time. If A is sounding, B is queued; a line C that arrives while B
    // waits is not queued but played at once.
    if (!current_clip.empty() && source && clock_.busy(*source) && !is_queued) {
        is_queued = true;
        queued_clip = clip;
        // The wait is the full length of the current clip counted from now, not its remainder: a
        // line queued 1 s into a 3 s clip starts 4 s after that clip did.
        start_routine(queued_line_routine(sound::clip_seconds(current_clip)));
        return;
    }
    current_clip = clip;
    play(clip, generic_vol);
}

void isp::generic_player_named(const std::string& clip_id) {
    eng::AssetId clip;
    if (!eng::AssetId::parse(clip_id, clip)) {
        eng::log_warning("interactive_sound_player: '" + clip_id + "' is not a clip id; nothing played");
        return;
    }
    generic_player(clip);
}

eng::Routine isp::queued_line_routine(double wait) {
    co_await eng::wait_seconds(wait);
    // Frees the slot, and the next statement makes this line the current one, so a later line can
    // queue behind it and wait for its length.
    is_queued = false;
    current_clip = queued_clip;
    play(queued_clip, generic_vol);
}

MM_COMPONENT(interactive_sound_player)
