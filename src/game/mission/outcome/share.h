// The share sheet: one per scene; on Android it hands the game's share text
// (an invitation with the store page link) to the phone's share dialog.
// Other platforms share nothing.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class Share : public eng::Component {
public:
    static void describe(eng::Describe<Share>& d);

    void share_game();
    // The scene's share component; null when the scene has none.
    static Share* in_scene();
};
