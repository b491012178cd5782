// CameraPath: carries an object (a camera, or a gizmo a camera follows) along a
// list of points at a steady speed while the path is active and playing. It can
// pause at every point, loop, and send a named message when a point is reached.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Describe;
template <class S>
class DescribeStruct;

// Reaching points[point] sends `method` to `receiver` (the path's own object when null).
struct CameraPathEvent {
    static void describe(DescribeStruct<CameraPathEvent>& d);
    int point = 0;
    ObjectRef receiver;
    std::string method;
};

class CameraPath : public Component {
public:
    static void describe(Describe<CameraPath>& d);
    void on_enable() override;
    void update() override;

    void play();    // goes on from where the mover is; after the end, from the first point again
    void stop();    // the mover stays where it is
    void rewind();  // the mover back on the first point, stopped
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    // The point the mover is heading for (points.size() once finished).
    int next_point() const { return next_; }
    // Share of the path's length covered, 0..1 (1 once finished).
    float progress() const;

    ObjectRef target;                // the moved object; null: the path's own object
    std::vector<ObjectRef> points;   // in travel order
    float speed = 5.0f;              // units per second of game time
    bool play_on_enable = true;      // activating the path (again) plays it
    bool stop_at_points = false;     // pause on each point until play() is called again
    bool loop = false;               // after the last point head for the first again
    bool face_direction = false;     // turn the mover along its travel
    std::vector<CameraPathEvent> events;

private:
    GameObject* mover() const;
    bool valid_points();
    void advance(GameObject& mover, float step);
    void arrive();
    void fire_events(int point);

    int next_ = 0;
    bool playing_ = false;
    bool finished_ = false;
    bool warned_ = false;
};

}  // namespace eng
