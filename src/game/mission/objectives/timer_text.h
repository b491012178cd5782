// Shows the mission countdown as minutes and seconds ("1:30") in a Text on
// the same object; it stops at "0:00". While the player's planted bomb ticks it
// shows the bomb's time instead. Without either it leaves the text as authored.
#pragma once
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class time_controller;
class bomb_plant;

class timer_text : public eng::Component {
public:
    static void describe(eng::Describe<timer_text>& d);
    void start() override;
    void update() override;

    // Whole seconds left, rounded up; never below 0.
    static int whole_seconds(float seconds_left);
    // "m:ss" of the whole seconds left.
    static std::string format(float seconds_left);

    // Which seconds to show: a ticking bomb's, else the countdown's; none without either.
    static std::optional<float> seconds_to_show(const time_controller* countdown, const bomb_plant* bomb);

    eng::Ref<time_controller> timer;  // the scene's countdown when not set
    // Drawn only while something is timed (a finish with a time limit, or a ticking bomb)
    // and the mission is being played.
    bool only_when_timed = false;

private:
    bool something_is_timed(const bomb_plant* bomb) const;
    int shown_ = -1;
};
