#include "game/player/player_damage_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/state/game_data.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void player_damage_controller::describe(eng::Describe<player_damage_controller>& d) {
    d.method<&player_damage_controller::make_damage>(msg::make_damage);
    d.method<&player_damage_controller::TakeDamage>(msg::TakeDamage);
    d.method<&player_damage_controller::use_medic_kit>(msg::use_medic_kit);
    d.method<&player_damage_controller::make_healing_true>(msg::make_healing_true);
    d.method<&player_damage_controller::kill_the_player>("kill_the_player");
    d.method<&player_damage_controller::show_damage>("show_damage");
    d.method<&player_damage_controller::make_false_hit_reaction>("make_false_hit_reaction");
    d.method<&player_damage_controller::die_things>("die_things");
}

float player_damage_controller::health_for(int weapon_number, int health_stat) {
    // In double and clamped: no stored level overflows it, nor the int the health is read as.
    const double health = double(weapon_number) * (double(health_stat) * 150.0 + 100.0);
    return static_cast<float>(std::clamp(health, 0.0, double(max_health)));
}

float player_damage_controller::invulnerability_for(int mission) {
    return eng::clamp(1.2f - 0.05f * static_cast<float>(mission), 0.1f, 0.3f);
}

float player_damage_controller::kit_bullet_damage(int mission) {
    // Missions below 1 are paid like mission 1. The first campaign adds 5 every five missions
    // (35 at 26-30); the second only every ten (40, 45, 50), since the player's health stops
    // growing at its top upgrade: at 5 every five missions a hit in mission 60 would take 65.
    const int m = std::max(mission, 1);
    if (m <= first_campaign_end) return static_cast<float>(10 + 5 * ((m - 1) / 5));
    return static_cast<float>(35 + 5 * ((m - first_campaign_end - 1) / 10 + 1));
}

void player_damage_controller::start() {
    game_data* data = game_data::Instance();
    total_health = health_for(data->get_ist_weapon_no(), data->get_ist_health());
    can_damage = true;
    if (eng::GameObject* overlay = eng::find("player_damage_texture"))
        damage_shower_texture = overlay->get_component<eng::Image>();
    if (eng::Image* image = damage_shower_texture.get()) {
        image->set_enabled(false);
        r = g = b = 41.0f;
    }
    gui_obj = eng::ObjectRef(common::tagged(tags::ingamegui));
    level_no = run::level_no;
    healed_time = invulnerability_for(level_no);
    show_damage();
}

// Only a mission in play hurts the player: not before the start, not while paused, and not once
// its end has been triggered (a won mission stays won while the soldiers' last bullets land).
bool player_damage_controller::mission_in_play() const {
    const eng::GameObject* gui = gui_obj.get();
    if (!gui) return true;
    if (const std::optional<int> mode = hud_link::mode(gui); mode && *mode != hud_link::in_play) return false;
    return !hud_link::end_called(gui);
}

void player_damage_controller::make_damage(float current_damage) {
    if (!mission_in_play()) return;
    if (can_damage && !is_player_dead && is_healed) {
        accept_hit(current_damage);
    } else if (!is_healed) {
        ++total_bullet_missed_during_healing;  // absorbed: paid later with the window's lump
        ++missed_this_window;
    }
}

void player_damage_controller::accept_hit(float damage) {
    is_healed = false;
    invoke(msg::make_healing_true, recovery_window);
    common::send_to_first_tagged(tags::interactive_sound, msg::player_hit);
    if (eng::GameObject* cam = common::tagged(tags::main_camera))
        if (eng::CameraShake* shake = cam->get_component<eng::CameraShake>()) shake->shake();
    can_damage = false;
    overall_damage += damage;
    if (total_health <= overall_damage) {
        is_player_dead = true;
        if (eng::GameObject* gui = gui_obj.get()) gui->send_message(msg::player_dead);
    }
    if (eng::Image* image = damage_shower_texture.get()) image->set_enabled(true);
    show_damage();
    start_routine(recover());
}

eng::Routine player_damage_controller::recover() {
    co_await eng::wait_seconds(healed_time);
    can_damage = true;
    if (eng::Image* image = damage_shower_texture.get()) {
        image->set_enabled(false);
        image->color = eng::Color{r, g, b, 1.0f};
    }
}

float player_damage_controller::lump_for(int absorbed_hits, float bullet_damage) {
    return std::min(lump_cap, std::max(0.0f, static_cast<float>(absorbed_hits) * bullet_damage));
}

// The window closes: the hits absorbed in it are paid in one capped lump, which is itself a hit
// (and opens the next window). A window without absorbed hits costs nothing and is no hit, so a
// player who is no longer shot at stops losing health.
void player_damage_controller::make_healing_true() {
    is_healed = true;
    const float lump = lump_for(missed_this_window, enemy_bullet_damage_recieved);
    missed_this_window = 0;
    if (lump > 0.0f) make_damage(lump);
}

void player_damage_controller::TakeDamage(int) {
    enemy_bullet_damage_recieved = kit_bullet_damage(level_no);
    const bool early_mission = level_no >= 1 && level_no <= 3;
    make_damage(early_mission ? enemy_bullet_damage_recieved / 2.0f : enemy_bullet_damage_recieved);
}

void player_damage_controller::use_medic_kit() {
    overall_damage = 0.0f;
    show_damage();
}

void player_damage_controller::kill_the_player() {
    if (eng::Animator* animator = get_component<eng::Animator>()) animator->set_bool("die", true);
}

void player_damage_controller::show_damage() {
    if (eng::GameObject* gui = gui_obj.get()) gui->send_message(msg::health_changes, static_cast<int>(overall_damage));
}

void player_damage_controller::update() { fade_overlay(); }

void player_damage_controller::fade_overlay() {
    eng::Image* image = damage_shower_texture.get();
    if (!image) return;
    if (eng::time_scale() < 0.1f && image->color.a > 0.0f) set_overlay_alpha(0.0f);
    if (!can_damage && !is_player_dead) set_overlay_alpha(eng::lerp(image->color.a, 0.0f, 0.05f));
}

void player_damage_controller::set_overlay_alpha(float alpha) {
    if (eng::Image* image = damage_shower_texture.get()) image->color = eng::Color{r, g, b, alpha};
}

MM_COMPONENT(player_damage_controller)
