// A self-contained enemy soldier driven by named clips: it keeps its own health,
// stands in its initial pose until alerted and then fires one bullet per loop of
// its shooting clip. As a paratrooper it floats down from 50 units above its place,
// lands, and opens fire half a second later. Its figure shows what it does.
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class Animation;
class Collider;
class Rigidbody;
}  // namespace eng
class dest_positions;

class enemy_controller : public eng::Component {
public:
    static void describe(eng::Describe<enemy_controller>& d);
    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;
    void on_trigger_enter(eng::Collider& other) override;

    // Named messages.
    void start_shooting();
    void damage_is(float damage);
    void die_with_air_strike();
    void die_with_barrel_explosion();
    void explode(eng::Vec3 point);
    void my_spawn_id(int id) { my_pos_id = id; }
    void damage();
    // A projectile tagged "Bullet" carrying `amount` damage entered the soldier.
    void projectile_hit(int amount, eng::GameObject& projectile);

    // Indexes into `animations`.
    static constexpr int death_clip = 4;
    static constexpr int shooting_clip = 5;
    static constexpr int explosion_death_clip = 6;
    static constexpr int initial_clip = 7;

    static constexpr float drop_height = 50.0f;
    static constexpr float landing_offset = 0.3f;
    static constexpr float descent_speed = 45.0f;   // per frame time, on every fifth frame
    static constexpr int descent_frame_step = 5;
    static constexpr float landed_within = 0.2f;
    static constexpr double open_fire_after_landing = 0.5;
    static constexpr float blast_radius = 15.0f;
    static constexpr int blast_damage = 100;
    static constexpr int default_projectile_damage = 50;
    static constexpr int projectile_blast_above = 80;
    static constexpr double body_lifetime = 4.0;
    static constexpr int arrow_up_to_mission = 9;

    int health_value = 100;
    bool is_dead = false;
    bool is_soldier_dead = false;
    eng::Ref<eng::Animation> anim;
    std::vector<std::string> animations;
    std::string current_animation;
    bool is_running = false;
    bool is_paratrooper = false;
    eng::ObjectRef parachute_obj;
    eng::Vec3 target_point{0.0f};
    eng::ObjectRef player;
    eng::Vec3 player_pos{0.0f};
    eng::ObjectRef cam_transform;
    eng::PrefabRef bullet_prefab;
    eng::ObjectRef bullet_fire_pos;
    int bullet_count = 0;
    eng::PrefabRef blood_prefab;
    eng::ObjectRef blood_ins_pos;
    eng::PrefabRef air_strike_explosion;
    eng::ObjectRef health_dis_contrl;
    eng::ObjectRef arrow_ptr;
    eng::Ref<eng::Rigidbody> gameobject_rigid;
    int my_pos_id = -1;
    eng::Ref<dest_positions> dest_script;
    eng::ObjectRef hud;  // the object tagged "ingamegui"
    int counter = 0;

private:
    // controller_soldiers.cpp
    bool in_play() const;
    void find_scene_objects();
    void keep_clip_playing();
    void fire_bullet();
    void hit(int amount, int clip_index, float clip_speed);
    void lose_health(int amount);
    void death_step();
    void make_physical();
    std::string clip_name(int index) const;
    void cross_fade(int index, float duration, float speed = 1.0f);
    const char* pose() const;
    // paratrooper.cpp
    void lift_to_drop_height();
    void descend();
    eng::Routine land();
    void fall_when_dead();

    std::vector<eng::ObjectRef> projectiles_taken_;  // projectiles already counted
    bool landing_ = false;
    bool fallen_ = false;
    mutable bool warned_clips_ = false;
};
