// Sits on the main menu's language button and hides it on devices in the
// excluded country, unless the country check is switched off for development.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class lang_button_on_off : public eng::Component {
public:
    static void describe(eng::Describe<lang_button_on_off>& d);
    void start() override;
};
