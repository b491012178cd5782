/*
 * Drives a soldier through patrol, alarm, attack and death, with AIHandler deciding afresh each
 * frame. Places are asked for from a distributor and arrive through a callback: next_position_is
 * for wandering, next_attacking_position_is for fighting. An alarm requests an attack place; on
 * arrival the soldier halts and fires, and a delayed make_firing_stop raises the alarm again,
 * which requests the next place. The flags request_for_position, attacking_bool and start_fire
 * carry the current phase between frames, so their order of change matters. start must run first
 * to find the companions and prepare the weapon.
 */
#include "game/ai_kit/ai_behaviour.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/ai_kit/ai_animator_handler.h"
#include "game/ai_kit/ai_field_of_view.h"
#include "game/ai_kit/physics_bullet.h"
#include "game/ai_kit/upool_manager.h"
#include "game/common/health_callbacks.h"
#include "game/common/messages.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

namespace Korvane {

namespace {
const eng::Name kit_tag = tags::ai;
}

void AIBehaviour::describe(eng::Describe<AIBehaviour>& d) {
    d.field("shootDistance", &AIBehaviour::shootDistance);
    d.field("maxFollowDistance", &AIBehaviour::maxFollowDistance);
    d.field("timeBeforeDestory", &AIBehaviour::timeBeforeDestory);
    d.field("attack", &AIBehaviour::attack);
    d.field("speed_for_moving_between_points", &AIBehaviour::speed_for_moving_between_points);
    d.field("blood_prefab", &AIBehaviour::blood_prefab);
    d.field("ragdoll", &AIBehaviour::ragdoll);
    d.field("explosion", &AIBehaviour::explosion);
    d.field("testing_ai_bool", &AIBehaviour::testing_ai_bool);
    d.field("updatePointDistance", &AIBehaviour::updatePointDistance);
    d.field("wandering_pos_distributor", &AIBehaviour::wandering_pos_distributor_ref);
    d.field("attackin_pos_distributor", &AIBehaviour::attackin_pos_distributor);
    d.field("wait_time_at_attacking_pos", &AIBehaviour::wait_time_at_attacking_pos);
    d.field("fire_point", &AIBehaviour::fire_point);
    d.field("custom_physical_bullet", &AIBehaviour::custom_physical_bullet);
    d.field("my_cover", &AIBehaviour::my_cover);
    d.field("agent_walk_speed", &AIBehaviour::agent_walk_speed);
    d.field("agent_attack_speed", &AIBehaviour::agent_attack_speed);
    d.field("noticeSeconds", &AIBehaviour::noticeSeconds);
    d.method<&AIBehaviour::alert_condition>("alert_condition");
    d.method<&AIBehaviour::start_firing>(msg::start_firing);
    d.method<&AIBehaviour::start_shooting>(msg::start_shooting);
    d.method<&AIBehaviour::blood_effect>("blood_effect");
    d.method<&AIBehaviour::create_ragdoll>("create_ragdoll");
    d.method<&AIBehaviour::airstrike_explosion>(msg::airstrike_explosion);
    // AIHandler's delayed call names this method by the same message, so the two must stay
    // matched.
    d.method<&AIBehaviour::make_firing_stop>(msg::make_firing_stop);
    d.method<&AIBehaviour::stop_movement>("stop_movement");
    d.method<&AIBehaviour::make_physical_bullet>("make_physical_bullet");
    d.method<&AIBehaviour::StartRagdoll>("StartRagdoll");
    d.method<&AIBehaviour::SetBoneKinematic>("SetBoneKinematic");
}

// ---------------------------------------------------------------- companions

IHealthCallbacks* AIBehaviour::health_component() const { return health_interface_of(game_object()); }

float AIBehaviour::current_health() const {
    const IHealthCallbacks* h = health_component();
    return h ? static_cast<float>(h->Health()) : 0.0f;
}

// A soldier without a health component counts as dead, and AIHandler would turn him into a ragdoll
// on his first frame.
bool AIBehaviour::alive() const {
    const IHealthCallbacks* h = health_component();
    return h && h->IsAlive();
}

eng::Vec3 AIBehaviour::player_position() const {
    const eng::GameObject* p = player_obj.get();
    // Without a player the point lies one unit straight ahead, so aiming at it keeps the soldier's
    // present facing.
    return p ? sight::head_of(*p) : transform().position() + transform().forward();
}

void AIBehaviour::let_agent_move() {
    if (eng::NavMeshAgent* a = navMeshAgent.get()) a->resume();
}
void AIBehaviour::stop_agent() {
    if (eng::NavMeshAgent* a = navMeshAgent.get()) a->stop();
}
void AIBehaviour::set_agent_speed(float speed) {
    if (eng::NavMeshAgent* a = navMeshAgent.get()) a->speed = speed;
}
void AIBehaviour::set_destination(eng::Vec3 p) {
    if (eng::NavMeshAgent* a = navMeshAgent.get()) a->set_destination(p);
}

// ---------------------------------------------------------------- frame

void AIBehaviour::start() {
    // alert_everybody finds soldiers by this tag, and AIAttack::SendDamage uses it to spare them.
    game_object().set_tag(kit_tag);
    fieldOfView = eng::Ref<AIFieldOfView>(get_component<AIFieldOfView>());
    animatorHandler = eng::Ref<AIAnimatorHandler>(get_component<AIAnimatorHandler>());
    navMeshAgent = eng::Ref<eng::NavMeshAgent>(get_component<eng::NavMeshAgent>());
    audioSource = eng::Ref<eng::AudioSource>(get_component<eng::AudioSource>());
    _collider = eng::Ref<eng::Collider>(get_component<eng::Collider>());
    // Has to follow the audio source lookup above, since the weapon keeps the source it is given
    // here.
    attack.Initialize(audioSource.get(), &game_object());
    // While the soldier lives the animation owns the bones; StartRagdoll hands them to physics.
    SetBoneKinematic(true);
    lastHealth = current_health();
    if (wandering_pos_distributor* w = wandering_pos_distributor_ref.get(); w && !request_for_position) {
        // Raised before the request, because next_position_is lowers it. If the distributor
        // answers within the call, raising it afterwards would leave it up and RandomPatrol would
        // never ask again.
        request_for_position = true;
        w->give_me_position(this);
    }
    if (AIAnimatorHandler* h = animatorHandler.get()) h->speed_for_moving_between_points = 0.3f;
    set_agent_speed(agent_walk_speed);
    // Looked up once; if no player exists at this moment, player_position uses its fallback point.
    player_obj = eng::ObjectRef(eng::find_with_tag(tags::player));
}

void AIBehaviour::update() {
    if (run::is_home_loading) return;
    AIHandler();
    if (testing_ai_bool) {
        testing_ai_bool = false;
        alert_condition();
    }
}

void AIBehaviour::AIHandler() {
    // True on reaching the attack place: closer than updatePointDistance while an alarm is being
    // acted on.
    if (attacking_bool && new_target_is &&
        eng::distance(transform().position(), new_target_is->transform().position()) < updatePointDistance) {
        start_fire = true;
        stop_agent();
        stop_movement();
        // Lowered so that this block runs once per arrival; otherwise each frame near the place
        // would schedule another make_firing_stop.
        attacking_bool = false;
        invoke(msg::make_firing_stop, wait_time_at_attacking_pos);
    }
    const bool is_alive = alive();
    // This fire does not depend on the field of view: it goes on at the player's head until
    // make_firing_stop, even if he is out of sight. Both calls below keep their own countdowns, so
    // calling them every frame does not mean a shot every frame.
    if (start_fire && is_alive) {
        const eng::Vec3 p = player_position();
        LootAt(p, 10.0f);
        attack.Shoot(p);
        make_physical_bullet();
    }
    if (!is_alive) {
        // c_Bool lets the death steps run once, while the return below keeps a dead soldier from
        // looking, turning or patrolling on later frames.
        if (!c_Bool) {
            stop_agent();
            if (eng::Collider* c = _collider.get()) c->set_enabled(false);
            StartRagdoll();
            c_Bool = true;
        }
        return;
    }
    const AIFieldOfView* fov = fieldOfView.get();
    target = fov ? fov->first_visible() : eng::ObjectRef();
    LookBehindByHit();
    eng::GameObject* t = target.get();
    if (!t) {
        notice.watch(false, 0.0f, eng::delta_time());
        RandomPatrol();
        let_agent_move();
        return;
    }
    const eng::Vec3 tp = t->transform().position();
    const float d = eng::distance(transform().position(), tp);
    if (!I_am_Alerted && notices(d)) alert_condition();
    // With the default distances, up to 15 the soldier only makes sure the alarm is raised, from
    // there to 30 he stops, turns and shoots, up to 45 he follows, and beyond that he lets the
    // target go.
    if (d <= shootDistance * 0.5f) {
        if (!I_am_Alerted) {
            alert_condition();
            I_am_Alerted = true;
        }
    } else if (d <= shootDistance) {
        LootAt(tp, 3.0f);
        stop_agent();
        attack.Shoot(sight::head_of(*t));
    } else if (d <= maxFollowDistance) {
        let_agent_move();
        // A player up on his post, off the walkable ground, is not followed there.
        if (const eng::NavMesh* mesh = eng::navigation().mesh(); mesh && mesh->nearest_point(tp)) set_destination(tp);
    } else {
        let_agent_move();
        target.reset();
    }
}

// A player kept in view long enough for his distance is noticed: the soldier raises the alarm.
bool AIBehaviour::notices(float distance) {
    const AIFieldOfView* fov = fieldOfView.get();
    // The view radius scales the waiting time; shootDistance stands in for it when there is no
    // field of view.
    const float radius = fov ? fov->viewRadius : shootDistance;
    const float needed = sight::notice_seconds(distance, radius, noticeSeconds, shootDistance * 0.5f);
    return notice.watch(true, needed, eng::delta_time());
}

void AIBehaviour::RandomPatrol() {
    eng::GameObject* goal = new_target_is.get();
    // A raised request flag means an answer is still awaited, or that an alarm has suspended
    // wandering.
    if (!goal || request_for_position) return;
    if (eng::distance(transform().position(), goal->transform().position()) >= updatePointDistance) return;
    request_for_position = true;
    stop_agent();
    if (wandering_pos_distributor* w = wandering_pos_distributor_ref.get()) w->give_me_position(this);
}

void AIBehaviour::LookBehindByHit() {
    const float h = current_health();
    // Hits are noticed by polling: health below the remembered value means damage since then.
    if (h >= lastHealth) return;
    LootAt(transform().forward() * -2.0f, 3.0f);
    lastHealth = h;
}

void AIBehaviour::LootAt(eng::Vec3 at, float damping) {
    eng::Vec3 dir = at - transform().position();
    // Height is dropped so the soldier turns about the vertical axis only and does not tilt toward
    // a higher or lower point.
    dir.y = 0.0f;
    if (eng::sq_magnitude(dir) < 1e-10f) return;
    const eng::Quat goal = eng::look_rotation(dir);
    // Covers a share of the remaining turn each frame: damping 10 at 0.02 s gives 20%, so the turn
    // starts fast and eases out.
    transform().set_rotation(eng::slerp(transform().rotation(), goal, eng::delta_time() * damping));
}

// ---------------------------------------------------------------- places

void AIBehaviour::next_position_is(eng::GameObject* position, int index) {
    new_target_is = position ? position->ref() : eng::ObjectRef();
    // Frees the place held until now, so it must come before my_id_is takes the new index. On the
    // first answer the index is still -1, meaning no place was held.
    if (wandering_pos_distributor* w = wandering_pos_distributor_ref.get()) w->free_the_position(my_id_is);
    if (position) set_destination(position->transform().position());
    my_id_is = index;
    // The request is answered, so RandomPatrol may ask again after the next arrival.
    request_for_position = false;
    let_agent_move();
}

void AIBehaviour::next_attacking_position_is(eng::GameObject* position, int index) {
    // make_firing_stop asks for a place without checking for life, so an answer can reach a dead
    // soldier, whose agent must not be set moving again.
    if (!alive()) return;
    new_target_is = position ? position->ref() : eng::ObjectRef();
    if (attacking_pos_distributor* a = attackin_pos_distributor.get()) a->free_the_position(my_id_for_attacking);
    if (position) set_destination(position->transform().position());
    // Also undoes the zero speed that stop_movement set at the previous place.
    set_agent_speed(agent_attack_speed);
    my_id_for_attacking = index;
    let_agent_move();
}

// ---------------------------------------------------------------- alarm and firing

void AIBehaviour::alarm(bool tell_everybody) {
    // Raised without a wander request being made: it keeps RandomPatrol from asking for wander
    // places during the fight, since next_position_is is what lowers it.
    request_for_position = true;
    I_am_Alerted = true;
    // The others are told through start_firing, which passes false, so the alarm does not bounce
    // back and forth between soldiers.
    if (tell_everybody) alert_everybody();
    if (AIAnimatorHandler* h = animatorHandler.get()) h->speed_for_moving_between_points = speed_for_moving_between_points;
    if (attacking_pos_distributor* a = attackin_pos_distributor.get()) a->give_me_position(this);
    attacking_bool = true;
}

void AIBehaviour::alert_condition() { alarm(true); }

void AIBehaviour::start_firing() { alarm(false); }

void AIBehaviour::start_shooting() {
    // A soldier already alerted is left alone, as a second alarm would request another attack
    // place for him.
    if (!I_am_Alerted) start_firing();
}

void AIBehaviour::alert_everybody() {
    std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(kit_tag, soldiers);
    for (const eng::ObjectRef& ref : soldiers) {
        eng::GameObject* o = ref.get();
        if (!o || o == &game_object()) continue;
        AIBehaviour* other = o->get_component<AIBehaviour>();
        // Only those not yet alerted are told, so soldiers already fighting keep their places.
        if (other && !other->I_am_Alerted) other->start_firing();
    }
}

void AIBehaviour::make_firing_stop() {
    start_fire = false;
    if (AIAnimatorHandler* h = animatorHandler.get()) h->isAiming = false;
    // Closes the attack cycle: the new alarm restores the animator's walking speed and requests
    // the next place, and it also reaches soldiers who are still unaware.
    alert_condition();
}

void AIBehaviour::stop_movement() {
    // Zero speed is what holds a firing soldier in place, because AIHandler may resume the agent
    // later in the same frame.
    set_agent_speed(0.0f);
    if (AIAnimatorHandler* h = animatorHandler.get()) {
        h->speed_for_moving_between_points = 0.0f;
        h->isAiming = true;
    }
}

void AIBehaviour::make_physical_bullet() {
    // This countdown shares temp_val with AIAttack::Delay_physical; using both in one frame would
    // run it down twice as fast.
    attack.temp_val -= eng::delta_time();
    if (attack.temp_val > 0.0f) return;
    attack.temp_val = attack.shoot.delay_physical;
    eng::GameObject* point = fire_point.get();
    if (!custom_physical_bullet || !point) return;
    UPoolManager* pool = UPoolManager::Instance();
    if (!pool) return;
    const eng::Vec3 from = point->transform().position();
    // The bullet's course is the vector from the fire point to the player's head, taken at launch.
    if (PhysicsBullet* b = pool->PopOrCreate<PhysicsBullet>(custom_physical_bullet, from, eng::quat_identity))
        b->launch(player_position() - from, &game_object());
    // The shot sound follows this countdown, not that of the rays: Shoot itself plays none.
    attack.play_bullet_sound();
}

// ---------------------------------------------------------------- body

void AIBehaviour::spawn_here(const eng::PrefabRef& prefab, bool keep_rotation) const {
    // An unset prefab simply spawns nothing, so each effect is optional.
    if (!prefab) return;
    eng::world().instantiate(prefab, transform().position(),
                             keep_rotation ? transform().rotation() : eng::quat_identity);
}

void AIBehaviour::blood_effect() { spawn_here(blood_prefab, false); }

void AIBehaviour::airstrike_explosion() { spawn_here(explosion, false); }

void AIBehaviour::create_ragdoll() {
    // Swaps the soldier for a separate ragdoll prefab, whereas StartRagdoll keeps this object and
    // frees its own bones. The spawn comes first because it reads this object's position and
    // rotation.
    spawn_here(ragdoll, true);
    eng::destroy(game_object());
}

void AIBehaviour::StartRagdoll() {
    // The animator goes off before the bones are released, so that it does not pose them against
    // the physics.
    if (AIAnimatorHandler* h = animatorHandler.get()) h->disable_animator();
    SetBoneKinematic(false);
}

void AIBehaviour::SetBoneKinematic(bool active) {
    std::vector<eng::Rigidbody*> bodies;
    game_object().get_components_in_children<eng::Rigidbody>(bodies, true);
    for (eng::Rigidbody* b : bodies) b->is_kinematic = active;
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::AIBehaviour, "AIBehaviour")
