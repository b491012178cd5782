// Shows the mission countdown as minutes and seconds ("1:30") in a Text on
// the same object; it stops at "0:00". Without a countdown in the scene it
// leaves the text as authored.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class time_controller;

class timer_text : public eng::Component {
public:
    static void describe(eng::Describe<timer_text>& d);
    void start() override;
    void update() override;

    // Whole seconds left, rounded up; never below 0.
    static int whole_seconds(float seconds_left);
    // "m:ss" of the whole seconds left.
    static std::string format(float seconds_left);

    eng::Ref<time_controller> timer;  // the scene's countdown when not set

private:
    int shown_ = -1;
};
