// Feeds SDL's events to the engine's input: the mouse (as a finger too, so
// every touch path plays on a desktop), real touch screens, keys, the window size,
// and game controllers (opened as they are plugged in; buttons and triggers as the
// engine's pad keys, the right stick as its look stick).
#pragma once
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace eng {
class Input;
}

namespace render {

class SdlInputBridge {
public:
    explicit SdlInputBridge(eng::Input& input) : input_(input) {}
    void set_window_size(int width, int height);
    void handle(const SDL_Event& e);
    // Closes the controllers it opened.
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

    // A trigger counts as pressed once pulled this far (of 1) and as let go below release.
    static constexpr float trigger_press = 0.5f, trigger_release = 0.35f;

private:
    void controller_added(int device_index);
    void controller_removed(int instance_id);
    void controller_axis(int axis, float value);

    eng::Input& input_;
    int width_ = 1280, height_ = 800;
    std::map<int, _SDL_GameController*> controllers_;  // by SDL's instance id
    float stick_x_ = 0.0f, stick_y_ = 0.0f;
    bool left_trigger_ = false, right_trigger_ = false;
};

}  // namespace render
