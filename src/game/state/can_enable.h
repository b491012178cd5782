// The gate on advertising-related interface objects (more-games and promotion
// buttons, remove-ads buttons): on its first frame and whenever it is enabled
// it switches its object off while advertising is not released, is switched
// off, or the device is in the excluded country.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class can_enable : public eng::Component {
public:
    static void describe(eng::Describe<can_enable>& d);
    void on_enable() override;
    void start() override;

    // Switches the object off when advertising is switched off.
    void disable_obj();

    bool can_show_without_date = false;  // show even before the ads release
    bool can_show = false;               // not used
    bool is_remove_button = false;       // exempt from the release and country checks

private:
    void apply(bool first_frame);
    bool started_ = false;
};
