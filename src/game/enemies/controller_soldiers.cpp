/*
 * Keeps one soldier going from its first pose to its removal. Each frame update either lets a
 * paratrooper descend or turns the alerted soldier to the player, then restarts an ended clip,
 * which is also what fires bullets. Damage messages go through hit and projectiles through
 * projectile_hit; both take health in lose_health and end in death_step at the first fall to zero.
 * is_running means "not shooting yet", and current_animation is the clip that update keeps alive.
 */
#include "game/enemies/controller_soldiers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/describe.h"
#include "engine/figure.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/projectile_damage.h"
#include "game/common/hud_link.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

namespace {
const eng::Name soldier_tag = tags::enemy_soldier;

template <class T>
eng::Ref<T> tagged_part(const char* tag) {
    eng::GameObject* o = enemies::tagged(eng::Name(tag));
    return eng::Ref<T>(o ? o->get_component<T>() : nullptr);
}

// Gives the fallback when the reference is empty or its object is gone, so a bullet or blood
// without a marker appears at the soldier itself.
eng::Vec3 position_of(const eng::ObjectRef& ref, eng::Vec3 fallback) {
    const eng::GameObject* o = ref.get();
    return o ? o->transform().position() : fallback;
}
}  // namespace

void enemy_controller::describe(eng::Describe<enemy_controller>& d) {
    d.field("health_value", &enemy_controller::health_value);
    d.field("anim", &enemy_controller::anim);
    d.field("animations", &enemy_controller::animations);
    d.field("is_paratrooper", &enemy_controller::is_paratrooper);
    d.field("parachute_obj", &enemy_controller::parachute_obj);
    d.field("bullet_prefab", &enemy_controller::bullet_prefab);
    d.field("bullet_fire_pos", &enemy_controller::bullet_fire_pos);
    d.field("blood_prefab", &enemy_controller::blood_prefab);
    d.field("blood_ins_pos", &enemy_controller::blood_ins_pos);
    d.field("air_strike_explosion", &enemy_controller::air_strike_explosion);
    d.field("health_dis_contrl", &enemy_controller::health_dis_contrl);
    d.field("arrow_ptr", &enemy_controller::arrow_ptr);
    d.field("my_pos_id", &enemy_controller::my_pos_id);
    // Messages reach a method by the name registered here: the msg::explode that projectile_hit
    // sends to other soldiers arrives in explode this way.
    d.method<&enemy_controller::start_shooting>(msg::start_shooting);
    d.method<&enemy_controller::damage_is>(msg::damage_is);
    d.method<&enemy_controller::die_with_air_strike>("die_with_air_strike");
    d.method<&enemy_controller::die_with_barrel_explosion>(msg::die_with_barrel_explosion);
    d.method<&enemy_controller::explode>(msg::explode);
    d.method<&enemy_controller::my_spawn_id>("my_spawn_id");
    d.method<&enemy_controller::damage>("damage");
}

void enemy_controller::awake() {
    if (is_paratrooper) lift_to_drop_height();
}

void enemy_controller::start() {
    find_scene_objects();
    // The soldier is not moving yet; the flag makes update leave its heading alone and lets the
    // first start_shooting through.
    is_running = true;
    if (!is_paratrooper) target_point = eng::Vec3(0.0f);
    cross_fade(initial_clip, 0.01f);
    current_animation = clip_name(initial_clip);
    if (eng::GameObject* arrow = arrow_ptr.get()) arrow->set_active(run::level_no <= arrow_up_to_mission);
    transform().set_euler_angles(eng::Vec3(0.0f, static_cast<float>(eng::random_range(0, 360)), 0.0f));
    if (!gameobject_rigid) gameobject_rigid = eng::Ref<eng::Rigidbody>(get_component<eng::Rigidbody>());
}

void enemy_controller::find_scene_objects() {
    player = eng::ObjectRef(enemies::tagged(tags::player));
    if (!player) eng::log_warning("enemy_controller on " + game_object().name() + ": no player to shoot at");
    player_pos = position_of(player, player_pos);  // where the player stands now; never refreshed
    cam_transform = eng::ObjectRef(enemies::tagged(tags::main_camera));
    dest_script = tagged_part<dest_positions>("dest_pos");
    hud = eng::ObjectRef(enemies::tagged(tags::ingamegui));
    if (!anim) anim = eng::Ref<eng::Animation>(game_object().get_component_in_children<eng::Animation>(true));
    const int places = dest_script ? static_cast<int>(dest_script->dest_pos.size()) : 0;
    // An index already in range is kept. With 4 places, 0 to 3 stay as they are, while -1 or 4 is
    // replaced by a random draw; with no places the index is left alone.
    if (places > 0 && (my_pos_id < 0 || my_pos_id >= places)) my_pos_id = eng::random_range(0, places);
}

// Without a HUD there is no pause or start panel: the soldier simply plays.
bool enemy_controller::in_play() const {
    const std::optional<int> mode = hud_link::mode(hud.get());
    return !mode || *mode == hud_link::in_play;
}

// While the game is paused a living soldier also takes the early return, so it neither turns nor
// fires.
void enemy_controller::update() {
    if (is_dead || !in_play()) {
        fall_when_dead();
        return;
    }
    if (is_running) {
        if (is_paratrooper) descend();
    } else {
        enemies::face_flat(transform(), player_pos);
    }
    keep_clip_playing();
}

// A clip that ended starts again; each new pass of the shooting clip fires a bullet.
void enemy_controller::keep_clip_playing() {
    eng::Animation* a = anim.get();
    // An empty name means the clip list is too short; returning here also keeps such a soldier
    // from firing.
    if (!a || current_animation.empty() || a->is_playing(eng::Name(current_animation))) return;
    a->cross_fade(eng::Name(current_animation), 0.01f);
    if (current_animation == clip_name(shooting_clip)) fire_bullet();
}

void enemy_controller::fire_bullet() {
    const eng::Vec3 from = position_of(bullet_fire_pos, transform().position());
    eng::GameObject* bullet = enemies::spawn_at(bullet_prefab, from);
    const int a = eng::random_range(-2, 2);
    const float b = eng::random_range(-1.5f, 0.5f);
    ++bullet_count;
    const eng::GameObject* cam = cam_transform.get();
    // Bullets 1 to 4 go near the camera with a random sideways and vertical offset, the 5th to
    // player_pos, the 6th near the camera again. Without a camera every bullet goes to player_pos.
    const bool at_player = bullet_count % 5 == 0 || !cam;
    const eng::Vec3 aim = at_player ? player_pos : cam->transform().position() + eng::Vec3(static_cast<float>(a), b, 0.0f);
    if (enemy_bullet_mover* mover = bullet ? bullet->get_component<enemy_bullet_mover>() : nullptr) mover->target = aim;
}

void enemy_controller::late_update() {
    if (eng::Figure* figure = get_component<eng::Figure>()) figure->pose = pose();
}

const char* enemy_controller::pose() const {
    // The body counts as falling until its death clip has finished, then as dead.
    if (is_dead) return anim && anim->is_playing() ? "fall" : "dead";
    if (is_running) return landing_ ? "aim" : "idle";
    return current_animation == clip_name(shooting_clip) ? "fire" : "aim";
}

// ---------------------------------------------------------------- alerts and damage

void enemy_controller::start_shooting() {
    if (is_paratrooper || is_dead || !is_running) return;
    is_running = false;
    // Only the name changes here. The next update in play finds this clip not playing, starts it
    // and fires the first bullet at once.
    current_animation = clip_name(shooting_clip);
}

void enemy_controller::damage_is(float damage) {
    if (!std::isfinite(damage)) {
        eng::log_warning("enemy_controller on " + game_object().name() + ": damage that is not a number is ignored");
        return;
    }
    // Clamping comes before the cast because converting a float outside the int range is
    // undefined. The fraction is dropped: 99.9 takes 99 and leaves a soldier of 100 health with 1.
    hit(static_cast<int>(std::trunc(std::clamp(damage, -1e9f, 1e9f))), death_clip, 1.0f);
}

void enemy_controller::die_with_air_strike() {
    if (is_soldier_dead) return;
    hit(1000, death_clip, 1.0f);
    // The explosion appears only if the hit killed; a soldier with more than 1000 health survives
    // without it. The check at the top keeps a body from exploding again.
    if (is_soldier_dead) enemies::spawn_at(air_strike_explosion, transform().position());
}

// A barrel going off beside the soldier throws the body.
void enemy_controller::die_with_barrel_explosion() {
    if (is_soldier_dead) return;
    make_physical();
    hit(1000, explosion_death_clip, 0.8f);
}

void enemy_controller::explode(eng::Vec3 point) {
    // A soldier exactly 15 units away is still hurt. The blast takes 100, so one with the default
    // 100 health lands on 0, which counts as dead in hit.
    if (is_soldier_dead || eng::distance(transform().position(), point) > blast_radius) return;
    make_physical();
    hit(blast_damage, explosion_death_clip, 0.8f);
}

void enemy_controller::damage() {
    hit(200, death_clip, 1.0f);
    eng::log_info("damage is called " + std::to_string(health_value));
}

void enemy_controller::on_trigger_enter(eng::Collider& other) {
    static const eng::Name bullet_tag("Bullet");
    eng::GameObject& o = other.game_object();
    if (!o.compare_tag(bullet_tag)) return;
    // The soldier's hit boxes ride on its body, so one projectile enters several of its
    // colliders at once; it hurts once.
    std::erase_if(projectiles_taken_, [](const eng::ObjectRef& r) { return !r.alive(); });
    // Entries of destroyed projectiles were dropped just before, so the list stays short and holds
    // only projectiles that still exist.
    if (std::find(projectiles_taken_.begin(), projectiles_taken_.end(), o.ref()) != projectiles_taken_.end()) return;
    projectiles_taken_.push_back(o.ref());
    const projectile_damage* carried = carried_damage(o);
    projectile_hit(carried ? carried->Damage : default_projectile_damage, o);
}

// A projectile subtracts even from a body; only the first fall to zero kills.
void enemy_controller::projectile_hit(int amount, eng::GameObject& projectile) {
    // 80 damage hurts this soldier alone; 81 also sends explode to the others, and each checks its
    // own distance. explode goes through hit, which sends nothing on, so the blast does not spread
    // from soldier to soldier.
    if (amount > projectile_blast_above) {
        std::vector<eng::ObjectRef> others;
        eng::world().find_all_with_tag(soldier_tag, others);
        for (const eng::ObjectRef& ref : others)
            if (eng::GameObject* s = ref.get(); s && s != &game_object()) s->send_message(msg::explode, transform().position());
    }
    lose_health(amount);
    // Health and blood were already handled above, even for a body. is_dead stops a later
    // projectile from running the death a second time and counting another kill.
    if (health_value > 0 || is_dead) return;
    is_dead = true;
    if (eng::Animation* a = anim.get()) a->stop();
    cross_fade(death_clip, 0.1f);
    death_step();
    projectile.send_message(msg::Active);
}

void enemy_controller::hit(int amount, int clip_index, float clip_speed) {
    // Unlike projectile_hit, this leaves a body untouched: no health change, no blood.
    if (is_soldier_dead) return;
    lose_health(amount);
    if (health_value > 0) return;
    is_dead = true;
    cross_fade(clip_index, 0.01f, clip_speed);
    death_step();
}

void enemy_controller::lose_health(int amount) {
    // Health may go below zero, as 100 - 1000 = -900 after an air strike, and the health bar is
    // sent that number unclamped.
    health_value -= amount;
    if (eng::GameObject* bar = health_dis_contrl.get()) bar->send_message(msg::change_health, health_value);
    enemies::spawn_at(blood_prefab, position_of(blood_ins_pos, transform().position()));
}

// Runs once per soldier because both callers check for an earlier death first. The new tag takes
// the body out of later searches for living soldiers, and the kill is counted before the HUD is
// told to update.
void enemy_controller::death_step() {
    is_soldier_dead = true;
    game_object().set_tag(tags::dead_soldier);
    if (eng::GameObject* arrow = arrow_ptr.get()) arrow->set_active(false);
    ++run::soldier_killed;
    if (eng::GameObject* o = hud.get()) o->send_message(msg::update_soldier_killed);
    eng::destroy(game_object(), body_lifetime);
}

// A kinematic body ignores gravity and forces, so both settings must change before a blast can
// move the soldier. Without a rigidbody nothing happens.
void enemy_controller::make_physical() {
    if (eng::Rigidbody* body = gameobject_rigid.get()) {
        body->is_kinematic = false;
        body->use_gravity = true;
    }
}

// ---------------------------------------------------------------- clips

std::string enemy_controller::clip_name(int index) const {
    if (index >= 0 && index < static_cast<int>(animations.size())) return animations[index];
    // pose and keep_clip_playing may ask for a name every frame, so the flag limits the warning to
    // one per soldier. Eight clips are needed because the highest index used is 7.
    if (!warned_clips_) {
        warned_clips_ = true;
        eng::log_warning("enemy_controller on " + game_object().name() + ": animations has " +
                         std::to_string(animations.size()) + " clips, 8 are needed; the soldier shows no clip");
    }
    return {};
}

void enemy_controller::cross_fade(int index, float duration, float speed) {
    const std::string name = clip_name(index);
    eng::Animation* a = anim.get();
    if (!a || name.empty()) return;
    // The clip keeps its own speed unless the caller asks for another, as the blast deaths do with
    // 0.8.
    if (speed != 1.0f) a->set_speed(eng::Name(name), speed);
    a->cross_fade(eng::Name(name), duration);
}

MM_COMPONENT(enemy_controller)
