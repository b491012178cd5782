/*
 * Keeps a mounted gun turned to a stored player position and, once can_fire is set, fires whenever
 * the current mode's interval has passed. start finds the player and HUD by tag and draws a first
 * mode for guns with rockets; update then either watches the player's distance or calls shoot.
 * Guns with rockets count their shots, and check_mode_change draws the mode anew at the limit.
 * Nothing here clears can_fire, so firing goes on while the game is in play.
 */
#include "game/enemies/enemy_weapon_controller.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_common.h"
#include "game/common/hud_link.h"
#include "game/common/tags.h"

void enemy_weapon_controller::describe(eng::Describe<enemy_weapon_controller>& d) {
    d.field("player", &enemy_weapon_controller::player);
    d.field("bullet_prefab", &enemy_weapon_controller::bullet_prefab);
    d.field("rocket_prefab", &enemy_weapon_controller::rocket_prefab);
    d.field("bullet_pos", &enemy_weapon_controller::bullet_pos);
    d.field("min_distance", &enemy_weapon_controller::min_distance);
    d.field("fire_rate", &enemy_weapon_controller::fire_rate);
    d.field("has_rocket", &enemy_weapon_controller::has_rocket);
    d.field("is_tank", &enemy_weapon_controller::is_tank);
    d.method<&enemy_weapon_controller::start_firing>(msg::start_firing);
    d.method<&enemy_weapon_controller::get_player_pos>("get_player_pos");
}

void enemy_weapon_controller::start() {
    static const eng::Name player_tag = tags::player, gui_tag("ingamegui");
    if (!player) player = eng::ObjectRef(enemies::tagged(player_tag));
    get_player_pos();
    if (has_rocket) {
        // The editor's rate must be saved before choose_mode overwrites fire_rate, or the bullet
        // interval would be lost.
        simple_fire_rate = fire_rate;
        rocket_fire_rate = rocket_rate;
        choose_mode();
    }
    hud = eng::ObjectRef(enemies::tagged(gui_tag));
}

// The gun aims at this copy, which changes only when this is called; with the player gone the last
// position stays.
void enemy_weapon_controller::get_player_pos() {
    if (eng::GameObject* p = player.get()) player_pos = p->transform().position();
}

void enemy_weapon_controller::choose_mode() {
    fire_rocket_on = eng::random_range(0, 2) == 1;
    fire_rate = fire_rocket_on ? rocket_fire_rate : simple_fire_rate;
}

// Without a HUD (a test scene) the gun counts as in play.
bool enemy_weapon_controller::playing() const {
    const std::optional<int> mode = hud_link::mode(hud.get());
    return !mode || *mode == hud_link::in_play;
}

void enemy_weapon_controller::update() {
    if (!playing()) return;
    transform().look_at(player_pos);
    if (can_fire) {
        shoot();
        return;
    }
    if (++counter < check_frames) return;
    counter = 0;
    eng::GameObject* p = player.get();
    // Measured from the root of the hierarchy to the player's live position, not to player_pos.
    if (p && eng::distance(p->transform().position(), transform().root().transform().position()) < min_distance)
        can_fire = true;
}

void enemy_weapon_controller::stop_turret() {
    const eng::ObjectRef* first = enemies::entry(bullet_pos, 0);
    // Climbs from the first barrel through its parents and disables only the nearest "rotate"
    // component.
    for (eng::GameObject* o = first ? first->get() : nullptr; o; o = o->transform().parent()) {
        for (int i = 0; i < o->component_count(); ++i) {
            eng::Component& c = o->component_at(i);
            if (c.type().name != "rotate") continue;
            c.set_enabled(false);
            return;
        }
    }
}

void enemy_weapon_controller::shoot() {
    if (is_tank) stop_turret();
    const float now = static_cast<float>(eng::time());
    // next_fire_time holds the time of the last shot: with a fire_rate of 3.0, a shot at 10 s
    // allows the next after 13 s.
    if (now <= next_fire_time + fire_rate) return;
    if (bullet_pos.empty()) {
        if (!warned_barrels_) eng::log_warning("enemy_weapon_controller on " + game_object().name() + ": no bullet_pos");
        warned_barrels_ = true;
        return;
    }
    next_fire_time = now;
    eng::GameObject* barrel = bullet_pos[eng::random_range(0, static_cast<int>(bullet_pos.size()))].get();
    const eng::Vec3 from = barrel ? barrel->transform().position() : transform().position();
    // Scatter adds 0 to 3 whole units in x and y, so a player at (10, 1, 5) draws fire no further
    // off than (13, 4, 5).
    const eng::Vec3 aim = player_pos + eng::Vec3(static_cast<float>(eng::random_range(0, 4)),
                                                 static_cast<float>(eng::random_range(0, 4)), 0.0f);
    const bool rocket = has_rocket && fire_rocket_on;
    eng::GameObject* shot = enemies::spawn_at(rocket ? rocket_prefab : bullet_prefab, from);
    if (shot) {
        if (auto* mover = shot->get_component<enemy_bullet_mover>()) mover->target = aim;
        if (rocket) shot->transform().look_at(aim);
    }
    if (rocket) {
        ++number_of_fire;
        check_mode_change(rocket_limit);
    } else if (has_rocket) {
        ++number_of_fire;
        static const eng::Name heavy_fire("play_under_heavy_fire"), camera("MainCamera");
        // The counter is 0 only at the first bullet, so the camera gets this message once per gun.
        if (bullet_counter++ == 0) common::send_to_first_tagged(camera, heavy_fire);
        check_mode_change(bullet_limit);
    } else {
        static const eng::Name heli_fire("play_heli_fire_sound"), voice("interactive_sound");
        common::send_to_first_tagged(voice, heli_fire);
    }
}

void enemy_weapon_controller::check_mode_change(int limit) {
    // The draw comes after each rocket or after 50 bullets, and may pick the same mode again.
    if (number_of_fire < limit) return;
    number_of_fire = 0;
    choose_mode();
}

MM_COMPONENT(enemy_weapon_controller)
