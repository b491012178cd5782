/*
 * Starts the track already set on the object's AudioSource and swaps it for clip2 when
 * change_music() first runs. flag_alarm turns later calls on the same component into no-ops. The
 * static is_alarm outlives the component, so both awake() and the registered statics reset clear
 * it.
 */
#include "game/audio/ingame_music.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/statics.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/common/find_tagged.h"
#include "game/mission/game_manager.h"
#include "game/common/tags.h"

bool ingame_music::is_alarm = false;

void ingame_music::describe(eng::Describe<ingame_music>& d) {
    d.field("clip1", &ingame_music::clip1);
    d.field("clip2", &ingame_music::clip2);
    d.method<&ingame_music::change_music>(msg::change_music);
}

// A new mission's music starts calm, whatever the last mission did.
void ingame_music::awake() { is_alarm = false; }

void ingame_music::start() {
    game_manager_script = eng::Ref<GameManager>(common::tagged_component<GameManager>(tags::ingamegui));
    if (eng::AudioSource* source = get_component<eng::AudioSource>()) source->play();
    else eng::log_warning("ingame_music: no AudioSource on '" + game_object().name() + "'; the mission is silent");
}

void ingame_music::change_music() {
    if (flag_alarm) return;
    // The alarm is recorded before the source is looked up, so the flags and the alarm manager are
    // updated even on an object without an AudioSource.
    is_alarm = true;
    flag_alarm = true;
    mission_alarm::note_music_alarmed();
    eng::AudioSource* source = get_component<eng::AudioSource>();
    if (!source) return;
    source->stop();
    source->clip = clip2;
    source->play();
}

MM_COMPONENT(ingame_music)

static void reset_ingame_music_statics() { ingame_music::is_alarm = false; }
MM_STATICS(reset_ingame_music_statics)
