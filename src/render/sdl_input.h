// Feeds SDL's events to the engine's input: the mouse (as a finger too, so
// every touch path plays on a desktop), real touch screens, keys, the window size.
#pragma once

union SDL_Event;

namespace eng {
class Input;
}

namespace render {

class SdlInputBridge {
public:
    explicit SdlInputBridge(eng::Input& input) : input_(input) {}
    void set_window_size(int width, int height);
    void handle(const SDL_Event& e);

private:
    eng::Input& input_;
    int width_ = 1280, height_ = 800;
};

}  // namespace render
