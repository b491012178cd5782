/*
 * Runs the terminal as a chain of phases driven by two flags that update() polls. A trigger
 * contact leads to begin_hack(), which sets start_fill; the full gauge calls start_work(), which
 * sets timer_start; the countdown then ends in a loss or in stop_the_clock(). start() must run
 * first, because it settles the weapon number and looks up the HUD, player, fade and sound
 * references the later steps share. Those references are tested before use, so an absent object
 * skips its own step and the chain goes on.
 */
#include "game/vehicles/computer_controller.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"
#include "game/common/find_tagged.h"
#include "game/effects/hide_mesh.h"
#include "game/state/game_data.h"
#include "game/common/tags.h"
#include "game/vehicles/tower_alarms.h"

void computer_controller::describe(eng::Describe<computer_controller>& d) {
    d.field("dummy_player", &computer_controller::dummy_player);
    d.field("cam_obj", &computer_controller::cam_obj);
    d.field("hud_system", &computer_controller::hud_system);
    d.field("timeLeft", &computer_controller::timeLeft);
    d.field("typing_sound", &computer_controller::typing_sound);
    d.field("objective_complete", &computer_controller::objective_complete);
    d.field("alarm_sound", &computer_controller::alarm_sound);
    d.field("alarm_system", &computer_controller::alarm_system);
    d.method<&computer_controller::start_work>("start_work");
}

void computer_controller::start() {
    game_data* data = game_data::Instance();
    // Settled before dummy() is called below, since temp is the index of the figure. Without game
    // data it is 1; a stored 0 or less is raised to 1 and written back.
    temp = data ? data->get_ist_weapon_no() : 1;
    if (temp <= 0) {
        temp = 1;
        if (data) data->set_ist_weapon_no(temp);
    }
    audio_source = eng::Ref<eng::AudioSource>(get_component<eng::AudioSource>());
    // Must precede show_objective(): hud() drops a message without notice while hud_ is empty.
    hud_ = eng::ObjectRef(common::tagged(tags::ingamegui));
    show_objective("Disable All Security Cameras Using A Terminal");
    const int ignore = eng::layer_from_name("Ignore Raycast");
    game_object().set_layer(ignore);
    // Only direct children follow the object to this layer; deeper descendants keep theirs.
    for (int c = 0; c < transform().child_count(); ++c) transform().child(c)->set_layer(ignore);
    player = eng::ObjectRef(common::tagged(tags::player));
    // The animator comes from the one figure chosen by temp, the same one set_working_view()
    // switches on and off.
    if (eng::GameObject* figure = dummy()) anim_controller = eng::Ref<eng::Animator>(enemies::first_animator(*figure));
    fade_manager = eng::ObjectRef(common::tagged(tags::fade_manager));
}

// One figure per weapon number; a number past the list takes the last figure.
eng::GameObject* computer_controller::dummy() const {
    if (dummy_player.empty()) return nullptr;
    const int n = static_cast<int>(dummy_player.size());
    if (temp >= n) {
        // dummy() runs on every view change, so this flag, mutable because the method is const,
        // keeps the warning to one.
        if (!warned_dummy_)
            eng::log_warning("computer_controller on " + game_object().name() + ": no dummy_player for weapon " +
                             std::to_string(temp) + "; the last one works the terminal");
        warned_dummy_ = true;
    }
    // With three figures, temp 2 gives entry 2, and temp 3 or 5 gives entry 2 as well. As start()
    // leaves temp at 1 or more, entry 0 is used only when it is the sole one.
    return dummy_player[temp < n ? temp : n - 1].get();
}

void computer_controller::on_trigger_enter(eng::Collider& other) {
    const eng::GameObject& o = other.game_object();
    // The root is tested too, so a collider on a limb or weapon below the player also counts.
    if (!once_computer || !(o.compare_tag(tags::player) || o.transform().root().compare_tag(tags::player))) return;
    // Cleared before the hack begins, so a second collider of the same player cannot start it
    // again.
    once_computer = false;
    begin_hack();
}

void computer_controller::begin_hack() {
    play_once(objective_complete);
    flash();
    if (eng::GameObject* h = hud_system.get()) h->set_active(false);
    hud(msg::disable_obj);
    set_player_hidden(true);
    set_working_view(true);
    play_once(typing_sound);
    // From here update() drives the gauge; nothing else in this method waits for it.
    start_fill = true;
    if (eng::BoxCollider* box = get_component<eng::BoxCollider>()) eng::destroy(*box);
}

void computer_controller::update() {
    // The order matters on the last gauge frame: start_work() sets timer_start, so the countdown
    // takes off its first delta in that same update().
    if (start_fill) fill_step();
    if (timer_start) timer_step();
}

// Counted in whole frames so the gauge is full after exactly 200 of them.
void computer_controller::fill_step() {
    ++filled_frames_;
    // The cast avoids integer division: frame 50 gives 50 / 200 = 0.25, and frame 200 gives
    // exactly 1.
    total_time = static_cast<float>(filled_frames_) / fill_frames;
    hud(msg::update_fill_amount, total_time);
    if (filled_frames_ < fill_frames) return;
    start_fill = false;
    start_work();
}

// Reached from fill_step(), and also callable by its registered name. It undoes what begin_hack()
// set up: player visible, work camera and figure off.
void computer_controller::start_work() {
    if (eng::AudioSource* source = audio_source.get()) {
        // The alarm becomes the source's own looping clip, unlike the one-shots of play_once(), so
        // stop_the_clock() can end it with stop().
        source->clip = alarm_sound;
        source->loop = true;
        source->play();
    }
    flash();
    hud(msg::activate_obj);
    set_player_hidden(false);
    set_working_view(false);
    show_objective("Find The Tower And Disable All The Alarms");
    if (eng::GameObject* alarms = alarm_system.get()) alarms->send_message(alarm_msg::sound_alarm);
    timer_start = true;
    // A repeated call ends here, so the HUD moves on to the next objective only once.
    if (objective_advanced_) return;
    objective_advanced_ = true;
    hud(msg::HighlightNextObjective);
    hud(msg::Objective_Completed);
}

// The loss is reported once, when less than a second is left.
void computer_controller::timer_step() {
    // Tested before time is taken off, so alarms silenced in the very frame the time would run out
    // still count.
    if (tower_is_silent()) {
        stop_the_clock();
        return;
    }
    timeLeft -= eng::delta_time();
    // The cast drops the fraction: 42.9 is shown as 42. At 0.98 the display reads 0 and the loss
    // goes out in the same update().
    hud(msg::UpdateLevelTimer, static_cast<int>(timeLeft));
    if (timeLeft >= lost_below_seconds) return;
    timer_start = false;
    hud(msg::game_lost_called);
}

bool computer_controller::tower_is_silent() const {
    const eng::GameObject* tower = alarm_system.get();
    // The leading :: is needed because the member alarm_system hides the component type of the
    // same name. A missing tower or component counts as not silent, so the clock keeps running.
    const auto* alarms = tower ? tower->get_component<::alarm_system>() : nullptr;
    return alarms && alarms->silenced();
}

// The alarms are out: the siren loop ends and the objective is done.
void computer_controller::stop_the_clock() {
    timer_start = false;
    alarms_silenced = true;
    if (eng::AudioSource* source = audio_source.get()) source->stop();
    hud(msg::Objective_Completed);
}

// The HUD operations go by name to the HUD object, where InGameGUI and GameManager answer them.
void computer_controller::hud(eng::Name method, const eng::Arg& arg) {
    if (eng::GameObject* o = hud_.get()) o->send_message(method, arg);
}

// The view does not own its text; callers here pass string literals, which live as long as the
// program.
void computer_controller::show_objective(const char* text) { hud(msg::ShowObjectiveStatus, std::string_view(text)); }

void computer_controller::flash() {
    if (eng::GameObject* fade = fade_manager.get()) fade->send_message(msg::Fade_In_Out);
}

// Hidden, the player is no target ("Untagged") and its mesh hider keeps body and gun out of sight.
void computer_controller::set_player_hidden(bool hidden) {
    // Uses the reference taken in start(), because a search by the player tag would not find the
    // object while it is hidden.
    eng::GameObject* p = player.get();
    if (!p) return;
    p->set_tag(hidden ? "Untagged" : "Player");
    if (!hidden) {
        p->send_message(msg::show_mesh);
        return;
    }
    // Enabled before the message is sent, so the hider is already on when it arrives.
    if (HideMesh* hider = p->get_component<HideMesh>()) hider->set_enabled(true);
    p->send_message(msg::hide_meshs);
}

void computer_controller::set_working_view(bool on) {
    if (eng::GameObject* cam = cam_obj.get()) cam->set_active(on);
    // When switching on, the figure is made active before its animator gets the "work" flag.
    if (eng::GameObject* figure = dummy()) figure->set_active(on);
    if (eng::Animator* animator = anim_controller.get()) animator->set_bool("work", on);
}

void computer_controller::play_once(const eng::AssetId& clip) {
    eng::AudioSource* source = audio_source.get();
    // A missing source or an unset clip just means silence; the sequence does not depend on the
    // sound.
    if (source && !clip.empty()) source->play_one_shot(clip, 1.0f);
}

MM_COMPONENT(computer_controller)
