/*
 * Moves an object along a list of points and sends named messages on arrival. Each update turns
 * speed and frame time into a distance, which advance spends while arrive picks the next goal and
 * fire_events sends the messages. next_, playing_ and finished_ carry the state between frames. At
 * the end of a path that does not loop, next_ equals the number of points, so play or rewind has
 * to reset it before it can serve as an index again.
 */
#include "engine/camera_path.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace eng {

void CameraPathEvent::describe(DescribeStruct<CameraPathEvent>& d) {
    d.field("point", &CameraPathEvent::point);
    d.field("receiver", &CameraPathEvent::receiver);
    d.field("method", &CameraPathEvent::method);
}

void CameraPath::describe(Describe<CameraPath>& d) {
    d.field("target", &CameraPath::target);
    d.field("points", &CameraPath::points);
    d.field("speed", &CameraPath::speed);
    d.field("play_on_enable", &CameraPath::play_on_enable);
    d.field("stop_at_points", &CameraPath::stop_at_points);
    d.field("loop", &CameraPath::loop);
    d.field("face_direction", &CameraPath::face_direction);
    d.field("events", &CameraPath::events);
    d.method<&CameraPath::play>("play");
    d.method<&CameraPath::stop>("stop");
    d.method<&CameraPath::rewind>("rewind");
}

GameObject* CameraPath::mover() const {
    GameObject* t = target.get();
    return t ? t : &game_object();
}

// Every point must exist; a path with a hole would jump, so it does not run at all.
bool CameraPath::valid_points() {
    bool ok = !points.empty();
    for (const ObjectRef& p : points) ok = ok && p.alive();
    // warned_ is not set back to false, and update shares it for negative speed, so a component
    // logs one warning at most.
    if (!ok && !warned_) {
        warned_ = true;
        log_warning("CameraPath on " + game_object().name() +
                    (points.empty() ? ": no points; nothing moves" : ": a point is missing; nothing moves"));
    }
    return ok;
}

void CameraPath::on_enable() {
    if (play_on_enable) play();
}

void CameraPath::play() {
    if (finished_) {
        finished_ = false;
        next_ = 0;
    }
    playing_ = true;
}

void CameraPath::stop() { playing_ = false; }

void CameraPath::rewind() {
    playing_ = false;
    finished_ = false;
    next_ = 0;
    if (!valid_points()) return;
    mover()->transform().set_position(points[0]->transform().position());
    // The mover already stands on point 0, so it heads for point 1 and the events of point 0 do
    // not fire; a lone point stays its own goal.
    next_ = points.size() > 1 ? 1 : 0;
}

void CameraPath::update() {
    if (!playing_ || !valid_points()) return;
    // A negative step is below any distance, so advance could never reach a point.
    if (speed < 0.0f) {
        if (!warned_) log_warning("CameraPath on " + game_object().name() + ": negative speed; it stands still");
        warned_ = true;
        return;
    }
    advance(*mover(), speed * delta_time());
}

// Moves up to `step` along the path; what is left after a point goes on to the next.
void CameraPath::advance(GameObject& m, float step) {
    Transform& t = m.transform();
    // The bound ends the loop when a looping path has all its points in one place, where no step
    // is ever used up. With a step of 5 and 3 left to the goal, the first pass lands on the goal
    // and the second spends the other 2.
    for (int guard = 0; playing_ && guard <= static_cast<int>(points.size()); ++guard) {
        const Vec3 goal = points[next_]->transform().position();
        const Vec3 from = t.position();
        const float left = distance(from, goal);
        // A mover already on its goal has no direction to normalize, so it keeps its rotation.
        if (face_direction && left > zero_length) t.set_rotation(look_rotation(normalized(goal - from)));
        if (left > step) {
            t.set_position(move_towards(from, goal, step));
            return;
        }
        t.set_position(goal);
        step -= left;
        arrive();
        if (stop_at_points) playing_ = false;
    }
}

void CameraPath::arrive() {
    // Events need the index just reached, but next_ and the flags are settled before any message
    // goes out.
    const int reached = next_;
    ++next_;
    if (next_ >= static_cast<int>(points.size())) {
        if (loop) {
            next_ = 0;
        } else {
            finished_ = true;
            playing_ = false;
        }
    }
    fire_events(reached);
}

void CameraPath::fire_events(int point) {
    for (const CameraPathEvent& e : events) {
        if (e.point != point || e.method.empty()) continue;
        GameObject* to = e.receiver ? e.receiver.get() : &game_object();
        if (to) to->send_message(Name(e.method));
    }
}

float CameraPath::progress() const {
    if (finished_) return 1.0f;
    if (points.empty() || next_ <= 0) return 0.0f;
    float total = 0.0f, covered = 0.0f;
    // Points at 0, 4 and 10 on a line, with next_ 2 and the mover at 7, give a total of 10 and
    // covered 4 + (6 - 3) = 7, so 0.7. The way to the first point, also when looping back, counts
    // as 0.
    for (size_t i = 1; i < points.size(); ++i) {
        if (!points[i - 1] || !points[i]) return 0.0f;
        const float segment = distance(points[i - 1]->transform().position(), points[i]->transform().position());
        total += segment;
        if (static_cast<int>(i) < next_) covered += segment;
    }
    if (total <= 0.0f) return 0.0f;
    const float left = distance(mover()->transform().position(), points[next_]->transform().position());
    const float segment = distance(points[next_ - 1]->transform().position(), points[next_]->transform().position());
    // A mover further from the goal than the segment is long adds nothing, rather than a negative
    // share.
    covered += clamp(segment - left, 0.0f, segment);
    return clamp01(covered / total);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::CameraPath, "CameraPath")
