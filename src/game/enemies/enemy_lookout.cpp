/*
 * Checks at intervals whether a soldier can see the player and raises the alarm once he has
 * watched him long enough. update gathers frame time, look feeds the result and the elapsed time
 * to the notice meter, and notice_player acts when the meter reports enough. heard_alarm and
 * noticed together decide whether the whole family is alerted, only this soldier wakes, or nothing
 * happens.
 */
#include "game/enemies/enemy_lookout.h"

#include "engine/describe.h"
#include "engine/world.h"
#include "game/common/hud_link.h"
#include "game/common/messages.h"
#include "game/common/tags.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/patrol_movement.h"

void enemy_lookout::describe(eng::Describe<enemy_lookout>& d) {
    d.field("viewRadius", &enemy_lookout::viewRadius);
    d.field("viewAngle", &enemy_lookout::viewAngle);
    d.field("eyeHeight", &enemy_lookout::eyeHeight);
    d.field("obstacleMask", &enemy_lookout::obstacleMask);
    d.field("noticeSeconds", &enemy_lookout::noticeSeconds);
    d.field("instantDistance", &enemy_lookout::instantDistance);
    d.method<&enemy_lookout::start_shooting>(msg::start_shooting);
    d.method<&enemy_lookout::notice_player>("notice_player");
}

void enemy_lookout::start() {
    static const eng::Name player_tag = tags::player;
    static const eng::Name gui_tag = tags::ingamegui;
    player = eng::ObjectRef(enemies::tagged(player_tag));
    gui_obj = eng::ObjectRef(enemies::tagged(gui_tag));
}

void enemy_lookout::update() {
    if (noticed) return;
    since_look += eng::delta_time();
    if (since_look < look_every) return;
    // The real time since the last look is passed on, not the nominal 0.2 s. With frames of 0.15 s
    // a look comes after 0.30 s and counts as 0.30 s.
    const float seconds = since_look;
    since_look = 0.0f;
    if (may_look()) look(seconds);
}

// A living soldier looks while the mission is in play.
bool enemy_lookout::may_look() const {
    static const eng::Name soldier_tag = tags::enemy_soldier;
    // enemy_damage retags a soldier at death, which ends his looking here.
    if (!game_object().compare_tag(soldier_tag)) return false;
    const eng::GameObject* gui = gui_obj.get();
    // A scene without the HUD object has no mission state to ask, so the soldier looks.
    if (!gui) return true;
    if (const std::optional<int> mode = hud_link::mode(gui); mode && *mode != hud_link::in_play) return false;
    return !hud_link::end_called(gui);
}

void enemy_lookout::look(float seconds) {
    const eng::GameObject* p = player.get();
    if (!p) return;
    const sight::View view{viewRadius, viewAngle, eyeHeight, static_cast<unsigned>(obstacleMask)};
    const eng::Vec3 at = sight::head_of(*p);
    const bool seen = sight::sees(transform(), view, at);
    const float d = eng::distance(sight::eye_of(transform(), view), at);
    // Called for unseen looks as well, so the meter learns of lost sight. The time needed is
    // worked out afresh from the present distance, so a player who comes closer changes it.
    if (meter.watch(seen, sight::notice_seconds(d, viewRadius, noticeSeconds, instantDistance), seconds))
        notice_player();
}

void enemy_lookout::notice_player() {
    // The method is also bound as a message, so it can be called without the meter and more than
    // once.
    if (noticed) return;
    // Set before the broadcast below, which goes to every object with the soldier tag, normally
    // this one too.
    noticed = true;
    // A soldier who has heard the alarm does not send it round again or change the music a second
    // time.
    if (!heard_alarm) {
        // The alarm every soldier of the family hears, the same as the player's first shot.
        eng::world().send_to_tagged(tags::enemy_soldier, msg::start_shooting);
        if (eng::GameObject* music = enemies::tagged(tags::ingame_music)) music->send_message(msg::change_music, 2);
    }
    // Runs whether or not the alarm was already out.
    wake_island_lookout();
}

// An island lookout hears no alarm; only his own eyes start him.
void enemy_lookout::wake_island_lookout() {
    auto* island = get_component<enemy_movement_tower_island>();
    if (island && island->enabled()) island->start_action();
}

MM_COMPONENT(enemy_lookout)
