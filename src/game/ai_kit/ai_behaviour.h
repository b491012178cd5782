// The brain of a kit soldier: it wanders between shared wander positions on the
// navmesh, watches for the player through its field of view, raises the alarm
// for every kit soldier when it sees the player close or is hit, then runs from
// one shared attack position to the next, firing rays and visible bullets.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/ai_kit/ai_attack.h"
#include "game/enemies/kit_position_distributors.h"
#include "game/enemies/soldier_sight.h"

namespace eng {
template <class T>
class Describe;
class NavMeshAgent;
class AudioSource;
class Collider;
class GameObject;
}  // namespace eng
class IHealthCallbacks;

namespace Korvane {

class AIFieldOfView;
class AIAnimatorHandler;
class AIHealth;

class AIBehaviour : public eng::Component, public kit_position_user {
public:
    static void describe(eng::Describe<AIBehaviour>& d);
    void start() override;
    void update() override;

    virtual void AIHandler();
    virtual void RandomPatrol();
    virtual void LookBehindByHit();

    // kit_position_user
    void next_position_is(eng::GameObject* position, int index) override;
    void next_attacking_position_is(eng::GameObject* position, int index) override;
    bool is_alive_for_positions() const override { return alive(); }

    void alert_condition();
    void start_firing();
    void start_shooting();  // the player's first shot of the mission
    void blood_effect();
    void create_ragdoll();
    void airstrike_explosion();
    void make_firing_stop();
    void stop_movement();
    void make_physical_bullet();
    void StartRagdoll();
    void SetBoneKinematic(bool active);
    void LootAt(eng::Vec3 target, float damping);

    bool alive() const;
    IHealthCallbacks* health_component() const;

    float shootDistance = 30.0f;
    float maxFollowDistance = 45.0f;
    float timeBeforeDestory = 3.0f;
    AIAttack attack;
    float speed_for_moving_between_points = 0.5f;
    eng::PrefabRef blood_prefab;
    eng::PrefabRef ragdoll;
    eng::PrefabRef explosion;
    bool I_am_Alerted = false;
    bool testing_ai_bool = false;
    bool attacking_bool = false;
    bool start_fire = false;
    float updatePointDistance = 1.0f;
    eng::Ref<wandering_pos_distributor> wandering_pos_distributor_ref;
    eng::Ref<attacking_pos_distributor> attackin_pos_distributor;
    float wait_time_at_attacking_pos = 5.0f;
    int my_id_is = -1;
    int my_id_for_attacking = -1;
    eng::ObjectRef new_target_is;
    bool request_for_position = false;
    eng::ObjectRef target;
    float lastHealth = 0.0f;
    bool c_Bool = false;
    eng::ObjectRef player_obj;
    bool is_survival_level = false;
    eng::ObjectRef fire_point;
    eng::PrefabRef custom_physical_bullet;
    std::vector<eng::ObjectRef> my_cover;
    float agent_walk_speed = 1.0f;    // metres per second while patrolling
    float agent_attack_speed = 3.0f;  // metres per second running to an attack position
    // Seconds the player must stay in view at the edge of the view radius before the
    // soldier raises the alarm; nearer he is noticed sooner, within half the shooting
    // distance at once.
    float noticeSeconds = 3.0f;
    sight::NoticeMeter notice;

    eng::Ref<AIFieldOfView> fieldOfView;
    eng::Ref<AIAnimatorHandler> animatorHandler;
    eng::Ref<eng::NavMeshAgent> navMeshAgent;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::Collider> _collider;

private:
    void alarm(bool tell_everybody);
    bool notices(float distance);
    void alert_everybody();
    void let_agent_move();
    void stop_agent();
    void set_agent_speed(float speed);
    void set_destination(eng::Vec3 p);
    float current_health() const;
    eng::Vec3 player_position() const;
    void spawn_here(const eng::PrefabRef& prefab, bool keep_rotation) const;
};

}  // namespace Korvane
