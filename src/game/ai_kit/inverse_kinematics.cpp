/*
 * Writes foot and head goals to an animator. Init must come first: it stores the animator, finds
 * the foot bones and builds the ray masks, and without an animator FootIK and HeadIK do nothing.
 * FootIK reads each foot's weight from the animator and passes it to place_foot, which finds the
 * ground by ray or reuses the FootGround remembered for that foot. HeadIK works independently of
 * the feet and only needs a look target.
 */
#include "game/ai_kit/inverse_kinematics.h"

#include "engine/anim/animator.h"
#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "game/ai_kit/ai_attack.h"

namespace Korvane {

namespace {
// The animator parameters that carry each foot's IK weight.
const eng::Name ik_left_foot{"IK Left Foot"};
const eng::Name ik_right_foot{"IK Right Foot"};
}  // namespace

void InverseKinematics::describe(eng::DescribeStruct<InverseKinematics>& d) {
    d.field("leftFootPivot", &InverseKinematics::leftFootPivot);
    d.field("rightFootPivot", &InverseKinematics::rightFootPivot);
    d.field("offsetY", &InverseKinematics::offsetY);
    d.field("lookTarget", &InverseKinematics::lookTarget);
    d.field("upperBodyIKWeight", &InverseKinematics::upperBodyIKWeight);
    d.field("bodyIKWeight", &InverseKinematics::bodyIKWeight);
    d.field("headIKWeight", &InverseKinematics::headIKWeight);
    d.field("eyesIKWeight", &InverseKinematics::eyesIKWeight);
    d.field("clampWeight", &InverseKinematics::clampWeight);
    d.field("active", &InverseKinematics::active);
    d.field("footIKActive", &InverseKinematics::footIKActive);
    d.field("headIKActive", &InverseKinematics::headIKActive);
}

unsigned InverseKinematics::ground_mask_above(int player_layer) {
    if (player_layer < 0 || player_layer >= eng::layer_count) {
        eng::log_warning("InverseKinematics: there is no \"Player\" layer; the feet find the ground on every layer");
        return eng::default_raycast_layers & ~(1u << kit_body_layer);
    }
    if (player_layer == eng::layer_count - 1) return 0u;
    // The constant has bit 0 clear, so the player's own layer is left out: for layer 9 the result
    // is 0xFFFFFC00, bits 10 to 31.
    return 0xFFFFFFFEu << player_layer;
}

unsigned InverseKinematics::foot_mask(unsigned above, int ground_layer) {
    if (ground_layer < 0 || ground_layer >= eng::layer_count) return above;
    const unsigned ground = above & (1u << ground_layer);
    // With bits 10 to 31 in `above`, a ground layer of 12 gives 0x1000 alone, while a ground layer
    // of 5 is not among them and leaves `above` whole.
    return ground ? ground : above;
}

void InverseKinematics::Init(eng::Animator* a, eng::GameObject* body) {
    animator = eng::Ref<eng::Animator>(a);
    if (body) {
        leftFoot = eng::ObjectRef(body->transform().find("LeftFoot"));
        rightFoot = eng::ObjectRef(body->transform().find("RightFoot"));
    }
    // ignoreLayer holds the layers a ray may hit, not those it skips. It must be set before
    // footLayers, which narrows it.
    ignoreLayer = ground_mask_above(eng::layer_from_name("Player"));
    footLayers = foot_mask(ignoreLayer, eng::layer_from_name("Ground"));
    // Forgets the remembered ground, so the next FootIK casts afresh for both feet.
    leftGround_ = rightGround_ = FootGround{};
}

bool InverseKinematics::off_screen() const {
    const eng::Camera* cam = eng::Camera::main();
    const eng::Animator* a = animator.get();
    // Without a camera or animator the soldier counts as on screen, so the rays are still cast.
    if (!cam || !a) return false;
    // A margin of a tenth of the view, so that feet coming into view are already planted.
    const eng::Vec3 v = cam->world_to_viewport_point(a->transform().position());
    // z is the depth in front of the camera: at -1 the soldier still counts as visible, at -3 it
    // does not. The x and y limits are only tested for points in front.
    if (v.z <= 0.0f) return v.z < -2.0f;  // behind the camera, unless right beside it
    return v.x < -0.1f || v.x > 1.1f || v.y < -0.1f || v.y > 1.1f;
}

void InverseKinematics::FootIK() {
    eng::Animator* a = animator.get();
    if (!active || !footIKActive || !a) return;
    leftFootWeight = a->get_float(ik_left_foot);
    rightFootWeight = a->get_float(ik_right_foot);
    place_foot(static_cast<int>(eng::IkGoal::left_foot), leftFootPivot, leftFoot, leftFootWeight, leftGround_);
    place_foot(static_cast<int>(eng::IkGoal::right_foot), rightFootPivot, rightFoot, rightFootWeight, rightGround_);
}

void InverseKinematics::place_foot(int goal_index, const eng::ObjectRef& pivot, const eng::ObjectRef& foot,
                                   float weight, FootGround& ground) {
    eng::Animator* a = animator.get();
    const auto goal = static_cast<eng::IkGoal>(goal_index);
    // Weights are written before the early returns below, so they follow the animator even when no
    // new goal is set.
    a->set_ik_position_weight(goal, weight);
    a->set_ik_rotation_weight(goal, weight);
    const eng::GameObject* p = pivot.get();
    const eng::GameObject* f = foot.get();
    if (!p || !f) return;
    const eng::Vec3 from = p->transform().position();
    // Standing still or out of view: the ground under the foot is the one found last.
    const bool still = ground.known && eng::distance(from, ground.from) < foot_moved_tolerance;
    // Being off screen saves the ray only once some ground is known; the first call casts wherever
    // the soldier is.
    if (!still && !(ground.known && off_screen())) {
        const auto hit = eng::physics().raycast(from, eng::Vec3(0, -1, 0), foot_ray_length, footLayers);
        ++foot_rays_;
        // Updated only when a ray is cast, so slow drift adds up: steps of 0.004 reach 0.012 on
        // the third and trigger a new ray.
        ground.from = from;
        ground.known = true;
        // A miss is remembered too, so a still foot with nothing beneath it does not cast again
        // and its goal is left alone.
        ground.hit = hit.has_value();
        if (hit) {
            ground.point = hit->point;
            ground.normal = hit->normal;
        }
    }
    if (!ground.hit) return;
    const eng::Transform& ft = f->transform();
    eng::Quat rotation = eng::from_to_rotation(ft.up(), ground.normal) * ft.rotation();
    // This y is a quaternion component, not an angle. Replacing it breaks the unit length, which
    // is why the rotation is normalised before it is handed over.
    rotation.y = ft.rotation().y;
    // Only the height comes from the ground; x and z stay with the animated foot. Ground at 2.0
    // with the default offset puts the goal at 2.05.
    const eng::Vec3 at = eng::Vec3(ft.position().x, ground.point.y, ft.position().z) + eng::Vec3(0, offsetY, 0);
    a->set_ik_position(goal, at);
    a->set_ik_rotation(goal, glm::normalize(rotation));
}

void InverseKinematics::HeadIK() {
    eng::Animator* a = animator.get();
    const eng::GameObject* t = lookTarget.get();
    // active switches off feet and head together, headIKActive the head alone. A look target that
    // no longer exists also ends it here.
    if (!active || !headIKActive || !a || !t) return;
    a->set_look_at_weight(1.0f);
    a->set_look_at_weights({upperBodyIKWeight, bodyIKWeight, headIKWeight, eyesIKWeight, clampWeight});
    a->set_look_at_position(t->transform().position());
}

}  // namespace Korvane
