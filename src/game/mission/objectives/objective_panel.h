// The HUD's objective strip, beside InGameGUI on the HUD object: it shows the
// objective text that mission pieces send, a progress gauge while one fills
// (a terminal's hack) and a countdown while someone counts one down. It also
// hides the in-play controls while a cut-scene holds the view.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class objective_panel : public eng::Component {
public:
    static void describe(eng::Describe<objective_panel>& d);
    void update() override;

    void ShowObjectiveStatus(std::string status);
    void update_fill_amount(float amount);
    void UpdateLevelTimer(int total_seconds);
    void disable_obj();
    void activate_obj();

    // "m:ss"; negative seconds read as 0.
    static std::string clock_text(int total_seconds);

    // A countdown that has not been updated for this many frames has stopped: it is hidden.
    static constexpr int stale_frames = 10;

    eng::ObjectRef status;      // the objective's text
    eng::ObjectRef gauge;       // shown while a fill is below 1
    eng::ObjectRef gauge_fill;  // its filled image
    eng::ObjectRef timer;       // the countdown's text
    eng::ObjectRef controls;    // the in-play controls a cut-scene hides

private:
    static void set_label(const eng::ObjectRef& label, const std::string& text);
    int frames_since_timer_ = -1;
    int shown_seconds_ = -1;
};
