// The mission countdown: counts down in game time from its first frame and
// reports each whole second to the HUD. Reaching zero ends nothing; the
// components that own a timed objective decide what running out means.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class InGameGUI;

class time_controller : public eng::Component {
public:
    static void describe(eng::Describe<time_controller>& d);
    void start() override;
    void update() override;

    // Extends the countdown by time_to_add seconds.
    void add_time(float time_to_add);
    void time_finished() {}

    float total_time = 90.0f;  // seconds left
    float init_time = 0.0f;
    float end_time = 0.0f;
    float time_change_at = 0.0f;  // the next whole second to report
    eng::Ref<InGameGUI> gui_script;
    bool time_stop = false;

private:
    void report_second();
    bool started_ = false;
};
