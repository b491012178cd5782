// The loading screen: loads a scene in the background with its activation
// held back, shows the load's progress step by step as a bar and a percentage,
// then "100%" with a full bar as the scene switches. Used from the menu (into
// the mission) and from the mission HUD (home, next, restart).
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class Text;
class Image;
}  // namespace eng

class loading_text : public eng::Component {
public:
    static void describe(eng::Describe<loading_text>& d);
    void on_enable() override;

    // Named message with "1" (the mission) or "main_menu".
    void start_loading(std::string scene_name);
    // Loads the active scene again (restart).
    void start_loading_loaded();
    void onlick_next_pressed();

    eng::Ref<eng::Text> percentage_loaded;
    eng::Ref<eng::Image> loading_bar;
    std::vector<eng::ObjectRef> objs;  // hidden when the screen opens
    bool loaded = false;
    bool next_pressed = false;
    int changer = 0;
    int looper = 0;
    int bulluts_length = 0;
    eng::Ref<eng::Text> loading_string;

private:
    eng::Routine load(std::string scene_name);
    void show(const std::string& text);
    bool busy_ = false;
};

// "CRACKING SYSTEM" with its dots cycling, one step a frame.
class loading_effect : public eng::Component {
public:
    static void describe(eng::Describe<loading_effect>& d);
    void update() override;

    eng::Ref<eng::Text> loading_string;  // none: the text on its own object
    int changer = 0;
};
