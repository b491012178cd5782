// NavMeshAgent: moves its object over the navmesh towards a destination,
// steered with the other agents by the world's NavSystem (see nav_system.h for
// when in the frame it moves). While disabled it is out of the crowd.
//
// An agent that is disabled, has no navmesh to stand on, or stands off the mesh
// (no polygon near its object) ignores its calls and logs one warning, once per
// agent until it gets onto a mesh again. warp() is how to put it back on.
#pragma once
#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;
class NavSystem;
namespace nav_detail {
struct AgentDriver;
}

class NavMeshAgent : public Component {
public:
    static void describe(Describe<NavMeshAgent>& d);
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // Tuning; changes apply on the next crowd step.
    float speed = 3.5f;             // metres per second
    float angular_speed = 120.0f;   // degrees per second, turning to face the velocity
    float acceleration = 8.0f;      // metres per second squared
    float stopping_distance = 0.0f; // arrive (and brake) this far from the destination
    float radius = 0.4f;
    float height = 1.8f;
    float base_offset = 0.0f;       // the object's pivot above the surface
    bool update_position = true;    // false: simulate only, the object stays (root motion)
    bool update_rotation = true;

    // Plans a path to the point on the mesh nearest `target`; false when none is near.
    bool set_destination(Vec3 target);
    Vec3 destination() const { return destination_; }
    // Stopped: holds still at once, keeping the path; resuming follows it again.
    bool is_stopped() const { return stopped_; }
    void set_is_stopped(bool stopped);
    void stop() { set_is_stopped(true); }
    void resume() { set_is_stopped(false); }
    // A path has been computed (it stays until reset_path, also once arrived).
    bool has_path() const;
    bool path_pending() const;
    // The destination is unreachable; the path ends at the nearest reachable point.
    bool path_partial() const;
    // Along the path to its end; 0 without a path, infinity while pending.
    float remaining_distance() const;
    void reset_path();
    Vec3 velocity() const;
    Vec3 desired_velocity() const;
    // Where the simulation has the agent (the object's position while it is not on the mesh).
    Vec3 next_position() const;
    // Teleports onto the mesh at the nearest point (dropping the path) and moves the object.
    bool warp(Vec3 position);
    bool is_on_navmesh() const { return crowd_index_ >= 0; }

private:
    friend struct nav_detail::AgentDriver;
    bool usable() const;  // on the mesh; otherwise the one warning
    void warn_once(const char* what) const;

    NavSystem* system_ = nullptr;  // set while enabled
    int crowd_index_ = -1;         // slot in the crowd, -1 while not on the mesh
    Vec3 destination_{0.0f};
    bool has_destination_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    Vec3 written_position_{0.0f};  // where the agent last put its object
    Vec3 last_attempt_{0.0f};      // where joining the mesh last failed (infinite: retry each frame)
    mutable bool warned_ = false;
    mutable bool warned_destination_ = false;
};

}  // namespace eng
