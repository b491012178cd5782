// A HUD marker that hides itself a moment after it is shown, such as the
// head-shot blip; showing it again while it is up does not extend it.
#pragma once
#include "engine/component.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class flash_hide : public eng::Component {
public:
    static void describe(eng::Describe<flash_hide>& d);
    void on_enable() override;

    float seconds = 1.0f;  // real seconds, so slow motion does not stretch it

private:
    eng::Routine hide_later();
};
