// How a sniper gets to the security terminal beside his firing position: once
// the guards are down a button appears on screen, and pressing it walks the
// player over to the terminal, into its trigger, where the hack begins.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/name.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

namespace terminal_msg {
inline const eng::Name walk_to_terminal{"walk_to_terminal"};  // the terminal's button -> terminal_approach
}

class terminal_approach : public eng::Component {
public:
    static void describe(eng::Describe<terminal_approach>& d);
    void update() override;

    void walk_to_terminal();
    // The button is offered: the terminal waits, the mission is in play and no guard is left.
    bool offered() const;
    bool walking() const { return walking_; }

    static constexpr int check_frames = 6;
    static constexpr float ground_probe = 20.0f;  // how far below the player the ground is looked for

    eng::ObjectRef button;   // shown while the walk is offered
    eng::ObjectRef spot;     // where the player stands to work the terminal (inside its trigger)
    float walk_seconds = 1.2f;

private:
    bool terminal_waits() const;
    void walk_step();
    static float height_above_ground(eng::Vec3 at);

    bool walking_ = false;
    float walked_ = 0.0f;
    eng::Vec3 from_{0.0f};
    float eye_height_ = 0.0f;
    eng::ObjectRef player_;
    int counter_ = 0;
};
