// Couples a kit soldier's navigation agent with its animator and figure: the
// agent plans and simulates, the handler feeds the animator its walking speed
// and sideways direction, moves the body to the agent's next position, poses
// the figure from what the soldier does, and runs the IK pass.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/ai_kit/inverse_kinematics.h"

namespace eng {
template <class T>
class Describe;
class Animator;
class NavMeshAgent;
class Figure;
}  // namespace eng

namespace Korvane {

class AIBehaviour;

class AIAnimatorHandler : public eng::Component {
public:
    static void describe(eng::Describe<AIAnimatorHandler>& d);
    void awake() override;
    void update() override;
    void late_update() override;
    // The animator's IK pass (sent by the animator for layers with IK on).
    void OnAnimatorIK(int layer);

    void disable_animator();
    bool IsAiming() const { return isAiming; }
    bool IsCrouching() const { return isCrouching; }
    float Speed() const { return speed_for_moving_between_points; }
    float Direction() const { return velocity.x; }

    // Figure poses by the agent's speed, metres per second.
    static constexpr float walk_above = 0.2f;
    static constexpr float run_above = 2.0f;

    float speed_for_moving_between_points = 0.5f;
    InverseKinematics inverseKinematics;
    bool isAiming = false;
    bool isCrouching = false;
    eng::Vec2 smoothDeltaPosition{0.0f};
    eng::Vec2 velocity{0.0f};
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::NavMeshAgent> navMeshAgent;
    eng::Ref<AIBehaviour> behaviour;

private:
    void pose_figure(float moved);
    eng::Ref<eng::Figure> figure_;
};

}  // namespace Korvane
