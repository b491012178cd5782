// Started with the mission ("custom_start" from the start button): keeps the main
// camera and, in missions 1 to 3, walks the enemy soldiers for a hint effect that
// draws nothing. stop_help() hides it.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class tut_manager : public eng::Component {
public:
    static void describe(eng::Describe<tut_manager>& d);

    void custom_start();
    void send_hint_effect();
    void stop_help();

    bool should_show_help = true;
    eng::ObjectRef main_camera_obj;
    eng::AssetId circle_tex;   // not used
    eng::Vec4 circle_texR{0.0f};  // not used
    eng::ObjectRef enemy_hint_obj;  // not used

    int hinted_soldiers = 0;  // soldiers the last hint walk found

private:
    std::vector<eng::ObjectRef> soldiers_;
};
