// Route vehicles: heli_movement brings a helicopter straight to the first way-point
// of its route and hands over to the follower; heli_route_follower (helicopters) and
// boat_route_follower (boats) loop over the way-points in curves, taking speed,
// alerts, mission failure and wave releases from each point's speed_giver.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class speed_giver;

class heli_movement : public eng::Component {
public:
    static void describe(eng::Describe<heli_movement>& d);
    void start() override;
    void update() override;

    static constexpr float reach_distance = 0.2f;
    static constexpr int check_frames = 5;

    float speed = 3.5f;
    eng::ObjectRef target_transform;
    int counter = 0;
    bool reached = false;
    std::vector<eng::ObjectRef> way_points;

private:
    void hand_over();
};

// The shared follower; the two kinds differ in their route container and in the
// wave release at every new point.
class route_follower : public eng::Component {
public:
    void start() override;
    void update() override;

    void increase_speed();
    void go_to_next_point();

    static constexpr float arrival_distance = 3.3f;
    static constexpr int check_frames = 5;
    static constexpr float boost_speed = 10.0f;

    std::vector<eng::ObjectRef> way_points;
    float chasing_speed = 10.0f;
    int current_pt = -1;
    eng::Vec3 current_target{0.0f};
    bool is_moving = false;
    int frame_counter = 0;
    float damping = 0.9f;
    int rand_pt = 0;
    bool can_alert_local = false;
    bool can_fail_level_local = false;
    bool slow_speed = false;
    bool increase_speed_bool = false;

protected:
    template <class T>
    static void describe_route(eng::Describe<T>& d);
    virtual const char* container_tag() const = 0;
    virtual bool releases_wave_at_each_point() const = 0;

private:
    void move();
    void check_arrival();
    void arrived();
    void read_marker(const speed_giver& marker, eng::GameObject& env);
    bool warned_short_route_ = false;
};

class heli_route_follower : public route_follower {
public:
    static void describe(eng::Describe<heli_route_follower>& d);

protected:
    const char* container_tag() const override { return "heli_wandering_pos"; }
    bool releases_wave_at_each_point() const override { return true; }
};

class boat_route_follower : public route_follower {
public:
    static void describe(eng::Describe<boat_route_follower>& d);

protected:
    const char* container_tag() const override { return "boat_wandering_pos"; }
    bool releases_wave_at_each_point() const override { return false; }
};
