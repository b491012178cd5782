// A promotion button's helper: opens another game's store page for its id, the Android store on
// Android and on the desktop, the iOS store on an iPhone.
#pragma once
#include <string>

#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class open_adv_games : public eng::Component {
public:
    static void describe(eng::Describe<open_adv_games>& d);
    void open_link(std::string pkg_id);
};
